/*
 * Builds one tappable child widget per annotation and places it by its page's share of the strip's
 * height. setItems replaces all ticks and then calls placeTicks, which runs again on each resize
 * because the positions depend on the height. A tap goes from the tick through a lambda made in
 * setItems to the strip's callback, with the page turned from 0-based to 1-based.
 */
#include "app/modules/notes_reader/view/annotation_density_strip.h"

#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

namespace {

// One annotation's tick: a block in its colour, inset by one point.
class AnnotationDensityTick : public Tappable {
public:
    AnnotationDensityTick(AnnotationOverlayItem item, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), item_(std::move(item)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("annotationTick"));
        // Reads item_, not the parameter, which was already moved from.
        const QString tip = AnnotationDensityStrip::tickTip(item_);
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(item_.resolveColor(AppTokens::accent(this), AppTokens::success(this), AppTokens::muted(this)));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
        paintFocusRing(p, QRectF(rect()), 2);
    }

private:
    AnnotationOverlayItem item_;
    std::function<void()> onTap_;
};

}  // namespace

AnnotationDensityStrip::AnnotationDensityStrip(std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("annotationDensityStrip"));
    setAccessibleName(QStringLiteral("Annotations by page"));
    setFixedWidth(kWidth);
}

double AnnotationDensityStrip::tickTop(int pageIndex, int pageCount, double height) {
    // At least 1, so the division below is defined for a zero or negative count. Page index 5 of
    // 10 in a strip 400 high gives 0.5 × 400 = 200.
    const int pages = std::clamp(pageCount, 1, kMaxPages);
    return std::clamp(double(pageIndex) / pages, 0.0, 1.0) * height;
}

QString AnnotationDensityStrip::tickTip(const AnnotationOverlayItem& item) {
    return QStringLiteral("p%1 \u00B7 %2").arg(item.pageIndex + 1).arg(item.type);
}

void AnnotationDensityStrip::setItems(const QList<AnnotationOverlayItem>& items, int pageCount) {
    items_ = items;
    pageCount_ = pageCount;
    // The ticks are deleted at once, so pointers got earlier from ticks() dangle after this call.
    qDeleteAll(ticks_);
    ticks_.clear();
    if (!items_.isEmpty() && pageCount_ >= 1) {
        for (const AnnotationOverlayItem& item : items_) {
            auto* tick = new AnnotationDensityTick(item, [this, page = item.pageIndex + 1] { if (onTap_) onTap_(page); }, this);
            // A child added to a parent that is already visible stays hidden until shown.
            tick->show();
            ticks_ << tick;
        }
    }
    placeTicks();
    update();
}

void AnnotationDensityStrip::placeTicks() {
    // A record at or past the last page would start at the very bottom, its whole box below the
    // strip where nobody can see or tap it: such a tick sits on the bottom edge instead.
    const int lowest = std::max(0, height() - kTickHeight);
    // ticks_[i] belongs to items_[i]: setItems fills both in the same order or leaves ticks_
    // empty.
    for (int i = 0; i < ticks_.size(); ++i) {
        // Page index 9 of 10 in a strip 50 high would start at 45; the lowest start is 50 - 8 =
        // 42, so it sits there.
        const int top = std::min(int(tickTop(items_[i].pageIndex, pageCount_, height())), lowest);
        ticks_[i]->setGeometry(0, top, kWidth, kTickHeight);
    }
}

void AnnotationDensityStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTicks();
}

void AnnotationDensityStrip::paintEvent(QPaintEvent*) {
    if (ticks_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor track = AppTokens::border(this);
    // Halves the token's own alpha instead of setting one, so a translucent border colour stays
    // lighter still.
    track.setAlphaF(track.alphaF() * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF((kWidth - 2) / 2.0, 4, 2, std::max(0, height() - 8)), 1, 1);
}
