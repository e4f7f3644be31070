/*
 * Shows a short message as a bar along the bottom of the window that holds the context widget.
 * Each tone function plays its haptic and hands a colour and icon to show(), which retires the
 * visible bar, adds a new one and sets a timer to remove it. The bar computes its own height from
 * the wrapped message and is placed again whenever the window resizes.
 */
#include "app/widgets/shared_views/app_feedback.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"

namespace {

constexpr int kEdge = 16;
constexpr int kFeedbackPadH = 16;
constexpr int kFeedbackPadV = 14;
constexpr int kIcon = 18;
constexpr int kFeedbackGap = 8;

// Used for both measuring and painting; if the two fonts differed, the text would not fit the
// height worked out for it.
QFont messageFont(const QObject* context) {
    QFont f = AppTokens::body(context).font;
    f.setWeight(QFont::Medium);
    return f;
}

}  // namespace

FeedbackBar::FeedbackBar(QString message, QColor (*color)(const QObject*), QString icon, QWidget* window)
    : QWidget(window), message_(std::move(message)), color_(color), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("FeedbackBar"));
    // Clicks pass through to the page, so the bar never blocks the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar is in no layout, so watching the window's resize events is what keeps it at the
    // bottom edge.
    window->installEventFilter(this);
    place();
    show();
    raise();
}

void FeedbackBar::place() {
    QWidget* window = parentWidget();
    if (!window) return;
    const int w = std::max(0, window->width() - 2 * kEdge);
    const QFontMetricsF fm(messageFont(this));
    // Kept at 1 or more so that a very narrow window still gives a valid wrapping width. In a
    // window 400 wide the bar is 368 and the text gets 368 - 32 - 18 - 8 = 310.
    const double textWidth = std::max(1, w - 2 * kFeedbackPadH - kIcon - kFeedbackGap);
    const QRectF bounds = fm.boundingRect(QRectF(0, 0, textWidth, 10000), Qt::TextWordWrap, message_);
    // The icon sets the least height: 18 + 28 = 46. Text 40 high gives 68, and in a window 800
    // high the bar then starts at 800 - 16 - 68 = 716.
    const int h = int(std::ceil(std::max<double>(bounds.height(), kIcon))) + 2 * kFeedbackPadV;
    setGeometry(kEdge, window->height() - kEdge - h, w, h);
}

bool FeedbackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

// [■ (icon) message ……………………]  tone fill, radius 12, a soft shadow for the elevation.
void FeedbackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration d;
    // The colour function is called at each paint, so a visible bar takes the new tone when it
    // repaints after a theme change.
    d.fill = color_(this);
    d.radius = 12;
    DecorationPainter::paintBox(p, QRectF(rect()), d);
    // The tones turn light in the dark theme (the ink near-white, the greens and ambers pale):
    // the icon and message take whatever reads on the fill, never white on a pale tone.
    const QColor onFill = inkOnFill(d.fill);
    const QRectF iconRect(kFeedbackPadH, (height() - kIcon) / 2.0, kIcon, kIcon);
    KitIcon::paint(p, iconRect, icon_, onFill, kIcon);
    p.setPen(onFill);
    p.setFont(messageFont(this));
    // Must mirror the paddings, icon and gap subtracted in place(), or the message would wrap
    // differently from how it was measured.
    const QRectF textRect(kFeedbackPadH + kIcon + kFeedbackGap, kFeedbackPadV, width() - 2 * kFeedbackPadH - kIcon - kFeedbackGap, height() - 2 * kFeedbackPadV);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, message_);
}

void AppFeedback::success(QWidget* context, const QString& message, qint64 durationMs) {
    Haptics::light();
    show(context, message, &AppTokens::success, QStringLiteral("check_circle"), durationMs);
}

void AppFeedback::info(QWidget* context, const QString& message, qint64 durationMs) {
    Haptics::light();
    show(context, message, &AppTokens::ink, QStringLiteral("info_outline"), durationMs);
}

void AppFeedback::warning(QWidget* context, const QString& message, qint64 durationMs) {
    Haptics::medium();
    show(context, message, &AppTokens::warning, QStringLiteral("warning_amber"), durationMs);
}

void AppFeedback::error(QWidget* context, const QString& message, qint64 durationMs) {
    Haptics::heavy();
    show(context, message, &AppTokens::danger, QStringLiteral("error_outline"), durationMs);
}

QWidget* AppFeedback::currentBar(const QWidget* context) {
    if (!context) return nullptr;
    // A replaced bar remains a child of the window until its deferred deletion runs; being hidden,
    // it is skipped here.
    for (FeedbackBar* bar : context->window()->findChildren<FeedbackBar*>(Qt::FindDirectChildrenOnly))
        if (!bar->isHidden()) return bar;
    return nullptr;
}

void AppFeedback::show(QWidget* context, const QString& message, ColorFor color, const QString& icon, qint64 durationMs) {
    if (!context) return;
    QWidget* window = context->window();
    if (!window) return;
    if (QWidget* old = currentBar(context)) {
        // Hidden at once because deleteLater() acts only when control returns to the event loop;
        // until then two bars would overlap.
        old->hide();
        old->deleteLater();
    }
    auto* bar = new FeedbackBar(message, color, icon, window);
    // The bar stands on the window, beside the root that carries the student's text size: it
    // reads its message at the size in force where it was asked for, and measures again.
    theme_context::setTextScale(bar, theme_context::textScale(context));
    bar->place();
    QPointer<FeedbackBar> guard(bar);
    // Each timer holds its own bar, so an earlier message's timer cannot remove a newer one; the
    // guard turns null if the bar has already been deleted.
    Clock::singleShot(durationMs, bar, [guard] {
        if (guard) {
            guard->hide();
            guard->deleteLater();
        }
    });
}
