/*
 * Shows the bar as a plain child widget laid over the window, with the window's own children
 * serving as the record of what is on screen. Showing a message first takes away any visible bar
 * found there by name, then makes a new one that places and shows itself. A filter on the window
 * has the bar placed again when the window is resized. "Manage" and the close button hide the bar
 * at once but leave its deletion to the event loop, because the press is still being handled
 * inside one of its children.
 */
#include "app/modules/video_player/view/video_queued_snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/theme_context.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {

// Works as the look-up key too: the constructor gives the bar this name and `current` searches for
// it, so both have to use the same constant.
constexpr auto kBarName = "videoQueuedSnackBar";
// The action's amber, on the bar's ink. The dark theme's ink is pale, where the bright amber
// would all but vanish (about 1.3:1): there it takes the amber's deep shade.
constexpr QRgb kAmberAccent = 0xFFFFD740;
constexpr QRgb kAmberAccentDeep = 0xFF8A5A00;

// The bar's action: a bold amber word.
class SnackBarAction : public Tappable {
public:
    SnackBarAction(QString label, std::function<void()> onTap, QWidget* parent) : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("queuedSnackManage"));
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
    }
    // As wide as the label in the current font plus `Space::s12` on either side, at a fixed height
    // of 36. The width follows the font, so it changes when the font does.
    QSize sizeHint() const override {
        return {QFontMetrics(font()).horizontalAdvance(label_) + 2 * Space::s12, 36};
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 30));
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        p.setFont(font());
        p.setPen(VideoQueuedSnackBar::actionColour(this));
        p.drawText(rect(), Qt::AlignCenter, label_);
        paintFocusRing(p, QRectF(rect()), 8);
    }
    // The constructor of the bar sets the font after this widget exists, and the size hint depends
    // on it. Without `updateGeometry` the layout would keep the width measured with the old font.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) updateGeometry();
        Tappable::changeEvent(event);
    }

private:
    QString label_;
    std::function<void()> onTap_;
};

}  // namespace

VideoQueuedSnackBar::VideoQueuedSnackBar(QWidget* window, const QString& message, std::function<void()> manage, double textScale)
    : QWidget(window), window_(window) {
    // Set before the children are made: the action's font is worked out from the tokens only once,
    // further down.
    theme_context::setTextScale(this, textScale);
    setObjectName(QLatin1String(kBarName));
    setAccessibleName(message);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::ink, {}, 14, this);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(QStringLiteral("cloud_download"), 20, [](const QObject* o) { return AppTokens::scaffold(o); }, box));
    text_ = new KitText(message, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700).withColor(AppTokens::scaffold(o)); }, box);
    text_->setObjectName(QStringLiteral("queuedSnackText"));
    text_->setMaxLines(2);
    text_->setProperty("textMayBeCut", true);
    row->addWidget(text_, 1);
    QPointer<VideoQueuedSnackBar> self(this);
    auto* action = new SnackBarAction(QStringLiteral("Manage"), [self, manage] {
        if (!self) return;
        // Hidden before `manage` runs, so `current` already passes over this bar if `manage` shows
        // another. Deleting it directly would destroy the action, and this very lambda, in the
        // middle of its own press.
        self->hide();
        self->deleteLater();
        if (manage) manage();
    }, box);
    action->setFont(sheet_parts::weighted(AppTokens::body(action), 800).font);
    row->addWidget(action);
    auto* close = new player_chrome_parts::ChromeIcon(QStringLiteral("close"), QStringLiteral("queuedSnackClose"), 18, false, [self] {
        if (!self) return;
        self->hide();
        self->deleteLater();
    }, box);
    close->setColor([](const QObject* o) { return AppTokens::scaffold(o); });
    close->setAccessibleName(QStringLiteral("Dismiss"));
    row->addWidget(close);
    // The window's layout knows nothing of the bar, so its resizes have to be watched to keep the
    // bar at the bottom edge.
    window->installEventFilter(this);
    place();
    // Qualified because the static `show` of this class hides the inherited one. A child added to
    // a window that is already visible stays hidden until it is shown, and `raise` puts it above
    // its siblings.
    QWidget::show();
    raise();
}

QColor VideoQueuedSnackBar::actionColour(const QObject* context) {
    return QColor(AppTokens::isDark(context) ? kAmberAccentDeep : kAmberAccent);
}

VideoQueuedSnackBar* VideoQueuedSnackBar::current(const QWidget* context) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window) return nullptr;
    // Hidden bars are passed over: they have been dismissed and only wait for deletion. Only
    // direct children count, as the bar's parent is the window itself.
    for (auto* bar : window->findChildren<VideoQueuedSnackBar*>(QLatin1String(kBarName), Qt::FindDirectChildrenOnly))
        if (bar->isVisible()) return bar;
    return nullptr;
}

void VideoQueuedSnackBar::hideCurrent(const QWidget* context) {
    // Ends because a hidden bar is no longer found by `current`; `deleteLater` alone would leave
    // it visible and the loop would find it for ever.
    while (VideoQueuedSnackBar* bar = current(context)) {
        bar->hide();
        bar->deleteLater();
    }
}

// Returns null and shows nothing without a context. The window owns the new bar as its parent,
// while the text scale is read from `context`, since the window has none of its own.
VideoQueuedSnackBar* VideoQueuedSnackBar::show(QWidget* context, const QString& message, std::function<void()> manage) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window) return nullptr;
    hideCurrent(window);
    return new VideoQueuedSnackBar(window, message, std::move(manage), theme_context::textScale(context));
}

QString VideoQueuedSnackBar::message() const { return text_->text(); }

bool VideoQueuedSnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) place();
    // The event is only observed, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// 16 px in from the window's sides and bottom edge, as high as its two lines need.
void VideoQueuedSnackBar::place() {
    if (!window_) return;
    // A window 400 wide and 800 high gives a bar 368 wide at x = 16; if it needs 60 in height, its
    // top is at 800 - 16 - 60 = 724. A window narrower than the two margins gives 0 instead of a
    // negative width.
    const int width = std::max(0, window_->width() - 2 * Space::s16);
    // `heightForWidth` is -1 for a layout whose height does not depend on its width; the size hint
    // then decides.
    const int height = std::max(layout()->heightForWidth(width), sizeHint().height());
    setGeometry(Space::s16, window_->height() - Space::s16 - height, width, height);
}
