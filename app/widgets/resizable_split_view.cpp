/*
 * Splits a widget's width between two panes and lets a strip between them move the border. The
 * split is held as a fraction of the width left over after the strip, and pixel positions are
 * derived from it at each layout. The strip turns mouse moves into dragBy() calls, which change
 * the fraction and lay out again; endDrag() then stores it. A stored fraction is read back once,
 * after the constructor has returned to the event loop, and replaces the initial one.
 */
#include "app/widgets/resizable_split_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/desktop_ai_rail.h"

namespace {

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The 6-pixel strip between the panes: takes the drag over its whole width and shows the bar.
class SplitDivider : public QWidget {
public:
    // The view is also the parent and so owns the strip, which is why the plain view_ pointer
    // stays valid for the strip's lifetime.
    explicit SplitDivider(ResizableSplitView* view) : QWidget(view), view_(view), look_(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("SplitDivider"));
        setCursor(Qt::SplitHCursor);
        setMouseTracking(true);
        look_->setDuration(120);
        look_->setStartValue(0.0);
        look_->setEndValue(1.0);
        connect(look_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    // 0 idle … 1 hovered.
    double hoverT() const { return look_->currentValue().toDouble(); }

protected:
    void enterEvent(QEnterEvent*) override { setHover(true); }
    void leaveEvent(QEvent*) override { setHover(false); }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Global coordinates are needed because the strip moves under the pointer during a drag; a
        // local x would shift with it and distort the next step.
        lastX_ = e->globalPosition().x();
        dragging_ = true;
        moved_ = false;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Mouse tracking delivers moves without a pressed button too, so these must be filtered
        // out here.
        if (!dragging_) return;
        const double x = e->globalPosition().x();
        if (x == lastX_) return;
        view_->dragBy(x - lastX_);
        lastX_ = x;
        moved_ = true;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !dragging_) return;
        dragging_ = false;
        // A click or a double click without movement is no drag: nothing is stored.
        if (moved_) view_->endDrag();
    }
    // The default handler would forward to mousePressEvent and start a drag on the second press.
    // Accepting the event here prevents that, and the release that follows finds dragging_ false.
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

    // Sketch: a full-height bar (radius 2) centred in the strip; idle 1.5 px borderStrong with
    // three grip dots in the middle, hovered 4 px accent without dots.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = hoverT();
        // Halfway through the hover, t = 0.5 gives a bar of 1.5 + 2.5 * 0.5 = 2.75 pixels.
        const double barW = 1.5 + (4.0 - 1.5) * t;
        const QColor bar = mix(AppTokens::borderStrong(this), AppTokens::accent(this), t);
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(QRectF((width() - barW) / 2, 0, barW, height()), 2, 2);
        if (t >= 1.0) return;
        QColor dot = AppTokens::muted(this);
        dot.setAlphaF(dot.alphaF() * (1 - t));
        p.setBrush(dot);
        // With r = 1.5 the step is 6, so the dots sit at cy - 6, cy and cy + 6 with 3 pixels
        // between their edges.
        const double cx = width() / 2.0, cy = height() / 2.0, r = 1.5, step = 2 * r + 3;
        for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(cx, cy + i * step), r, r);
    }

private:
    // The animation restarts from the value currently shown, so leaving at 0.4 fades from 0.4 to 0
    // instead of jumping to 1 first.
    void setHover(bool on) {
        view_->setHovered(on);
        look_->stop();
        look_->setStartValue(hoverT());
        look_->setEndValue(on ? 1.0 : 0.0);
        look_->start();
    }

    ResizableSplitView* view_;
    QVariantAnimation* look_;
    double lastX_ = 0;
    bool dragging_ = false;
    bool moved_ = false;
};

}  // namespace

// Null panes are replaced by empty widgets, so left_ and right_ can be used without checks
// elsewhere. The initial fraction is stored as given; leftWidth() and dragBy() apply the limits.
ResizableSplitView::ResizableSplitView(QWidget* left, DesktopAIRail* right, QString id, double initialFraction,
                                       double minFraction, double maxFraction, QWidget* parent)
    : QWidget(parent), left_(left ? left : new QWidget), right_(right), id_(std::move(id)),
      leftFraction_(initialFraction), minFraction_(minFraction), maxFraction_(maxFraction) {
    setObjectName(QStringLiteral("ResizableSplitView"));
    left_->setParent(this);
    if (!right_) right_ = new QWidget;
    right_->setParent(this);
    divider_ = new SplitDivider(this);
    // The saved share arrives after the first layout, as a background read would.
    QPointer<ResizableSplitView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->restore();
    });
}

// For a view 1006 pixels wide, 1000 are shared, and a fraction of 0.55 gives 550. A view no wider
// than the divider gives 0.
int ResizableSplitView::leftWidth() const {
    const double a = available();
    if (a <= 0) return 0;
    return int(std::lround(std::clamp(leftFraction_ * a, minFraction_ * a, maxFraction_ * a)));
}

void ResizableSplitView::dragBy(double dx) {
    const double a = available();
    if (a <= 0) return;  // nothing to share: keep the fraction
    const double lo = minFraction_ * a, hi = maxFraction_ * a;
    // Starts from the clamped width, the one on screen, so a fraction outside the limits does not
    // swallow the first part of a drag. With 1000 pixels to share, limits 0.3 and 0.78 and a
    // current 550, a dx of 300 stops at 780 and stores 0.78.
    const double current = std::clamp(leftFraction_ * a, lo, hi);
    const double next = std::clamp(current + dx, lo, hi);
    leftFraction_ = next / a;
    layoutPanes();
    emit leftFractionChanged(leftFraction_);
}

// Saving here rather than in dragBy() avoids a preferences write for every mouse move.
void ResizableSplitView::endDrag() {
    Haptics::light();
    persist();
}

void ResizableSplitView::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    divider_->update();
}

void ResizableSplitView::restore() {
    const std::optional<double> saved = Preferences::instance().getDouble(prefsKey(id_));
    // A missing or non-finite value leaves the initial fraction in place. The finite test has to
    // come first, since clamp would let a NaN through into the layout.
    if (!saved || !std::isfinite(*saved)) return;
    leftFraction_ = std::clamp(*saved, minFraction_, maxFraction_);
    layoutPanes();
    emit leftFractionChanged(leftFraction_);
}

void ResizableSplitView::persist() {
    // A failed write keeps the value in memory; the view carries on with it.
    Preferences::instance().setDouble(prefsKey(id_), leftFraction_);
}

// The fraction is left alone here, so both panes grow and shrink in proportion.
void ResizableSplitView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanes();
}

void ResizableSplitView::setRightPane(DesktopAIRail* right) {
    QWidget* old = right_;
    right_ = right ? static_cast<QWidget*>(right) : new QWidget;
    right_->setParent(this);
    // Passing the current rail again must not delete it. Otherwise the old pane is hidden at once
    // and deleted later, so a call that started inside it can still finish.
    if (old && old != right_) {
        old->hide();
        old->deleteLater();
    }
    layoutPanes();
    // A child added to an already visible parent stays hidden until it is shown explicitly.
    right_->show();
}

void ResizableSplitView::layoutPanes() {
    const int h = height();
    const int a = std::max(0, width() - kDividerWidth);
    // The right pane gets the remainder instead of its own rounded share, so the three widths add
    // up exactly: 550 + 6 + 450 for 1006 pixels.
    const int l = leftWidth();
    left_->setGeometry(0, 0, l, h);
    divider_->setGeometry(l, 0, kDividerWidth, h);
    right_->setGeometry(l + kDividerWidth, 0, a - l, h);
}
