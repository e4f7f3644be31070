/*
 * Draws a row of segments and one raised box that slides between them. The pill itself paints the
 * box, beneath its child segments, and each segment asks the pill through a callback whether it is
 * selected, so selected_ is the one record of the choice. A tap runs through the segment's
 * callback to setSelected and then emits chosen. The animation writes raisedAt_ on each step, and
 * raisedBox turns that number into the rectangle of the next paint.
 */
#include "app/modules/mock_catalogue/view/segmented_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

namespace {
namespace segmented_pill_view {

class Segment : public Tappable {
public:
    Segment(QString text, std::function<bool()> isSelected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), text_(std::move(text)), isSelected_(std::move(isSelected)), onTap_(std::move(onTap)) {
        setAccessibleName(text_);
        setCheckable(true);
        setMinimumHeight(36);
        // Adds 32 to the text width, 16 for either side of the centred label: a text 50 wide gives
        // a minimum of 82.
        setMinimumWidth(fontMetrics().horizontalAdvance(text_) + 32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {minimumWidth(), 36}; }

protected:
    void tap() override { onTap_(); }
    // A checkable button flips its own checked state on a click. The empty override leaves that
    // state to setSelected, so tapping the selected segment can't uncheck it.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isSelected_();
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        // The raised box under the selected label is the pill's own (it slides between segments).
        if (!on && hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::ink(this), 0.04));
            p.drawRoundedRect(box, 16, 16);
        }
        TextStyle style = AppTokens::titleSm(this);
        p.setFont(style.font);
        p.setPen(on ? AppTokens::accent(this) : AppTokens::muted(this));
        p.drawText(box, Qt::AlignCenter, text_);
        paintFocusRing(p, box, 16);
    }

private:
    QString text_;
    std::function<bool()> isSelected_;
    std::function<void()> onTap_;
};

}  // namespace segmented_pill_view
}  // namespace

SegmentedPill::SegmentedPill(QStringList labels, int selected, QWidget* parent)
    : QWidget(parent), selected_(selected), raisedAt_(selected) {
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        raisedAt_ = v.toDouble();
        update();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s2, Space::s2, Space::s2, Space::s2);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new segmented_pill_view::Segment(
            labels[i], [this, i] { return selected_ == i; },
            [this, i] {
                // Has to run before setSelected, which overwrites selected_.
                if (selected_ == i) return;
                setSelected(i);
                emit chosen(i);
            },
            this);
        segments_.append(segment);
        row->addWidget(segment, 1);
    }
    // The index equals selected_ here, so no slide starts; the call marks the matching segment as
    // checked.
    setSelected(selected);
}

void SegmentedPill::setSelected(int index) {
    // A new slide starts from where the box stands, not from the old segment: if it is at 1.3 on
    // its way to 2 and 0 is chosen, it runs from 1.3 back to 0 without a jump.
    if (index != selected_ && isVisible()) {
        slide_->stop();
        slide_->setStartValue(raisedAt_);
        slide_->setEndValue(double(index));
        slide_->start();
    } else if (slide_->state() != QAbstractAnimation::Running) {
        raisedAt_ = index;
    }
    selected_ = index;
    for (int i = 0; i < segments_.size(); ++i) segments_[i]->setChecked(i == index);
    update();
    for (Tappable* s : segments_) s->update();
}

void SegmentedPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 19, 19);
    if (segments_.isEmpty()) return;
    // The raised box: the surface over the first shadow step.
    BoxDecoration d;
    d.fill = AppTokens::surface(this);
    d.radius = 16;
    d.shadows = AppTokens::shadow1(this);
    DecorationPainter::paintBox(p, raisedBox(), d);
}

// The selected segment's box, or between two segments' while it slides.
QRectF SegmentedPill::raisedBox() const {
    // Needs at least one segment, which paintEvent checks first. With three segments and raisedAt_
    // at 1.25, from is 1, to is 2 and t is 0.25, so the box lies a quarter of the way from the
    // second to the third. At 2, from and to are both 2 and t is 0.
    const int last = int(segments_.size()) - 1;
    const int from = std::clamp(int(std::floor(raisedAt_)), 0, last);
    const int to = std::min(from + 1, last);
    const double t = std::clamp(raisedAt_ - from, 0.0, 1.0);
    const QRectF a = QRectF(segments_[from]->geometry()).adjusted(2, 2, -2, -2);
    const QRectF b = QRectF(segments_[to]->geometry()).adjusted(2, 2, -2, -2);
    return QRectF(a.left() + (b.left() - a.left()) * t, a.top(), a.width() + (b.width() - a.width()) * t, a.height());
}
