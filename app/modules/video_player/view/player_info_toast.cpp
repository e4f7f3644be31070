/*
 * Puts a short message at the foot of a window as a child widget that times, places and deletes
 * itself. The static show() hides the toasts already on that window and queues them for deletion,
 * then creates the new one with the text scale of the caller's context. An event filter on the
 * window runs place() again at a resize. textFont() serves both the measuring and the painting, so
 * the box fits what is drawn in it.
 */
#include "app/modules/video_player/view/player_info_toast.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/helpers/theme_context.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr int kPadH = 16;
constexpr int kPadV = 14;
}  // namespace

PlayerInfoToast::PlayerInfoToast(QString text, QWidget* window, double textScale, int shownMs) : QWidget(window), text_(std::move(text)), window_(window) {
    // The scale comes before place(), which measures the text through this widget's own tokens.
    theme_context::setTextScale(this, textScale);
    setObjectName(QStringLiteral("playerInfoToast"));
    setAccessibleName(text_);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    window->installEventFilter(this);
    place();
    raise();
    QWidget::show();
    Clock::singleShot(shownMs, this, [this] { deleteLater(); });
}

PlayerInfoToast* PlayerInfoToast::current(const QWidget* context) {
    if (!context) return nullptr;
    const QList<PlayerInfoToast*> shown = context->window()->findChildren<PlayerInfoToast*>(QString(), Qt::FindDirectChildrenOnly);
    // A toast just replaced is hidden but stays a child until the event loop deletes it, so hidden
    // ones are skipped.
    for (PlayerInfoToast* toast : shown)
        if (!toast->isHidden()) return toast;
    return nullptr;
}

PlayerInfoToast* PlayerInfoToast::show(QWidget* context, const QString& text, int shownMs) {
    if (!context) return nullptr;
    QWidget* window = context->window();
    // The message shown goes at once: the newer one tells what just happened.
    for (PlayerInfoToast* old : window->findChildren<PlayerInfoToast*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
    return new PlayerInfoToast(text, window, theme_context::textScale(context), shownMs);
}

QFont PlayerInfoToast::textFont() const {
    QFont font = AppTokens::body(this).font;
    font.setBold(true);
    return font;
}

// Across the window less the margin on each side, as tall as its wrapped text, the margin
// above the bottom edge.
void PlayerInfoToast::place() {
    if (!window_) return;
    const int width = std::max(0, window_->width() - 2 * kMargin);
    const QFontMetrics metrics(textFont());
    // A window 400 px wide gives a box of 368 px and 336 px for the text. The 10000 is only room
    // to grow downwards, and the 1 keeps the wrap width positive in a tiny window.
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, width - 2 * kPadH), 10000), Qt::TextWordWrap, text_);
    const int height = text.height() + 2 * kPadV;
    setGeometry(kMargin, window_->height() - kMargin - height, width, height);
}

bool PlayerInfoToast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void PlayerInfoToast::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(box, kit_color::at(Qt::black, 0.87));
    p.setFont(textFont());
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(kPadH, kPadV, -kPadH, -kPadV), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text_);
}
