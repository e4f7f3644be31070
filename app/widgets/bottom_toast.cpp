#include "app/widgets/bottom_toast.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/ink_on_fill.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/toast_floor.h"

namespace {

constexpr double kInsetShare = 0.10;
constexpr double kWidthShare = 0.80;
constexpr double kRiseShare = 0.075;
constexpr int kPadH = 16;
constexpr int kPadV = 12;

// The ease-in-out-circular curve, cubic Bézier (0.785, 0.135), (0.15, 0.86).
QEasingCurve slideCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.785, 0.135), QPointF(0.15, 0.86), QPointF(1, 1));
    return curve;
}

// The message in white where it reads on the caller's colour, else the deepest ink (a grey
// toast in the dark theme is light).
TextStyle messageStyle(const QWidget* w, const QColor& background) {
    TextStyle s = AppTokens::caption(w);
    s.font.setWeight(QFont::DemiBold);
    s.color = inkOnFill(background);
    return s;
}

// Outlives the toast, so the waiter still hears of a removal that ends in the toast's deletion.
class RemovalNotice : public QObject {
    Q_OBJECT
signals:
    void done();
};

QCoro::Task<void> awaitRemoval(QPointer<BottomToastOverlayContainer> toast) {
    if (!toast) co_return;
    auto notice = std::make_shared<RemovalNotice>();
    QObject::connect(toast.data(), &BottomToastOverlayContainer::removed, notice.get(), &RemovalNotice::done);
    SignalWait gone(notice.get(), &RemovalNotice::done);
    co_await gone;
}

QCoro::Task<void> present(QColor background, QWidget* context, QString message, qint64 lifetimeMs) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window) return awaitRemoval(nullptr);
    auto* toast = new BottomToastOverlayContainer(std::move(message), background, window);
    // The toast stands on the window, beside the root that carries the student's text size:
    // it reads its message at the size in force where it was asked for.
    theme_context::setTextScale(toast, theme_context::textScale(context));
    toast->setLifetimeMs(lifetimeMs);
    QPointer<BottomToastOverlayContainer> guard(toast);
    // Leaving and removal are the toast's own timers: closing the screen that showed it does
    // not cut it short, and a window torn down first takes the toast with it.
    Clock::singleShot(std::max<qint64>(0, lifetimeMs - BottomToastOverlayContainer::kSlideMs), toast, [guard] {
        if (guard && guard->isVisible()) guard->leave();
    });
    Clock::singleShot(lifetimeMs, toast, [guard] {
        if (guard) guard->remove();
    });
    return awaitRemoval(guard);
}

}  // namespace

BottomToastOverlayContainer::BottomToastOverlayContainer(QString message, QColor background, QWidget* window)
    : QWidget(window), message_(std::move(message)), background_(background), window_(window),
      animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("BottomToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kSlideMs);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    window->installEventFilter(this);
    setGeometry(window->rect());
    show();
    raise();
    animation_->start();
}

double BottomToastOverlayContainer::slideValue() const {
    const double t = animation_->currentValue().toDouble();
    return -0.5 + 1.5 * slideCurve().valueForProgress(std::clamp(t, 0.0, 1.0));
}

double BottomToastOverlayContainer::boxOpacity() const { return std::clamp(slideValue(), 0.0, 1.0); }

double BottomToastOverlayContainer::boxHeight(double width) const {
    const TextStyle s = messageStyle(this, background_);
    const QFontMetricsF fm(s.font);
    const QRectF text = fm.boundingRect(QRectF(0, 0, std::max(1.0, width - 2 * kPadH), 1e6),
                                        Qt::AlignHCenter | Qt::TextWordWrap, message_);
    return std::max(text.height(), fm.height()) + 2 * kPadV;
}

QRectF BottomToastOverlayContainer::boxRect() const {
    const double w = width(), h = height();
    const double boxW = w * kWidthShare;
    const double inset = w * kInsetShare;
    const double left = layoutDirection() == Qt::RightToLeft ? w - inset - boxW : inset;
    const double boxH = boxHeight(boxW);
    // Where the window keeps a bar at its bottom (the dashboard's tabs), the toast rises higher,
    // to stand clear of it.
    const double restBottom = h - h * kRiseShare;
    const double rise = h * kRiseShare + ToastFloor::liftFor(window_, QRectF(left, restBottom - boxH, boxW, boxH));
    const double bottom = h - rise * slideValue();
    return QRectF(left, bottom - boxH, boxW, boxH);
}

BottomToastOverlayContainer::~BottomToastOverlayContainer() {
    if (!removedAnnounced_) {
        removedAnnounced_ = true;
        // Hidden first: a listener that looks at the shown toasts when told (the home's first-run
        // questions wait for them to go) must not find this one still among them, and wait for a
        // second removal that never comes.
        hide();
        emit removed();
    }
}

void BottomToastOverlayContainer::remove() {
    hide();
    if (!removedAnnounced_) {
        removedAnnounced_ = true;
        emit removed();
    }
    deleteLater();
}

void BottomToastOverlayContainer::leave() {
    if (leaving_) return;
    leaving_ = true;
    animation_->stop();
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->setCurrentTime(kSlideMs);
    animation_->start();
}

// Sketch: the whole window is the canvas; only the rounded box is painted:
//   ┌────────────── window ──────────────┐
//   │                                    │
//   │   ╭────────── 80 % W ─────────╮    │
//   │   │        message (white)    │    │  ← bottom at 7.5 % H × v
//   │   ╰───────────────────────────╯    │
//   └────────────────────────────────────┘
void BottomToastOverlayContainer::paintEvent(QPaintEvent*) {
    const double opacity = boxOpacity();
    if (opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    const QRectF box = boxRect();
    BoxDecoration d;
    d.fill = background_;
    d.radius = 12;
    QColor shade(Qt::black);
    shade.setAlphaF(0.18);
    d.shadows = {BoxShadow{shade, QPointF(0, 6), 16, 0}};
    DecorationPainter::paintBox(p, box, d);
    const TextStyle s = messageStyle(this, background_);
    p.setFont(s.font);
    p.setPen(s.color);
    p.drawText(box.adjusted(kPadH, kPadV, -kPadH, -kPadV), Qt::AlignCenter | Qt::TextWordWrap, message_);
}

bool BottomToastOverlayContainer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) setGeometry(window_->rect());
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> BottomToast::showBottomToastOverlay(QColor background, QWidget* context, QString message) {
    return present(background, context, std::move(message), kLifetimeMs);
}

QCoro::Task<void> BottomToast::showSnackBar(QWidget* context, QString message, QColor background, qint64 durationMs) {
    return present(background, context, std::move(message), durationMs);
}

QList<BottomToastOverlayContainer*> BottomToast::visibleToasts(const QWidget* context) {
    QList<BottomToastOverlayContainer*> out;
    QWidget* window = context ? const_cast<QWidget*>(context)->window() : nullptr;
    if (!window) return out;
    for (auto* t : window->findChildren<BottomToastOverlayContainer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->isVisible()) out << t;
    return out;
}

void BottomToast::hideAll(const QWidget* context) {
    for (BottomToastOverlayContainer* t : visibleToasts(context)) t->remove();
}

#include "bottom_toast.moc"
