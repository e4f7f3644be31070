/*
 * Plays a hosted video by loading its embed page into a web view. Construction only builds the
 * widgets and subscribes to the view's signals; the first show starts the set-up, which creates
 * the view, makes its background transparent and loads the page, in that order. Two flags,
 * initialized and loading, decide which parts are visible. A start second asked for before the
 * view exists is kept for the first load, and a later one loads the page again. The coroutines
 * hold a `QPointer` to the player, since it can be destroyed while they wait.
 */
#include "app/modules/video_player/view/window_vimeo_player.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/video_player/store/vimeo_embed_page.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/view/channel_video_web_view.h"
#include "app/modules/video_player/view/web_alert_dialog.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_error.h"

namespace {

// An indeterminate bar: the secondary surface as the track and an accent segment sweeping
// across it while the page loads.
//   [░░░░░░████████░░░░░░░░░░░░░░]
class WindowVimeoLoadingBar : public QWidget {
public:
    explicit WindowVimeoLoadingBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("webLoadingBar"));
        setFixedHeight(2);
        // The bar lies over the web view in the same grid cell, so presses on it have to pass
        // through to what is below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        timer_.setInterval(30);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // 100 steps of 30 ms make one sweep last about 3 seconds.
            phase_ = (phase_ + 1) % 100;
            update();
        });
    }

protected:
    // The timer runs only while the bar is visible, so a hidden bar causes no wake-ups or
    // repaints.
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface2(this));
        const int segment = qMax(1, width() * 3 / 10);
        // The segment starts just outside the left edge and leaves at the right, so the wrap to
        // phase 0 shows no jump. For a width of 200 the segment is 60, and `left` goes from -60 at
        // phase 0 through 70 at phase 50 to 197 at phase 99.
        const int left = (width() + segment) * phase_ / 100 - segment;
        p.fillRect(QRect(left, 0, segment, height()), AppTokens::accent(this));
    }

private:
    QTimer timer_;
    int phase_ = 0;
};

// Shows an alert that needs no answer (its arguments are copies: it outlives the caller's frame).
QCoro::Task<void> windowVimeoAlert(QPointer<QWidget> context, WebAlertDialog::Content content) {
    if (!context) co_return;
    auto asked = WebAlertDialog::ask(context, std::move(content));
    co_await std::move(asked);
}

}  // namespace

// An empty `embedRoot` falls back to the build setting, and an empty factory to the platform's own
// web view.
WindowVimeoPlayer::WindowVimeoPlayer(QString videoId, Callbacks callbacks, WebViewFactory webView, QString embedRoot,
                                     QWidget* parent)
    : QWidget(parent), videoId_(std::move(videoId)), callbacks_(std::move(callbacks)),
      embedRoot_(embedRoot.isEmpty() ? AppBuildSettings::videoEmbedRoot() : std::move(embedRoot)) {
    setObjectName(QStringLiteral("WindowVimeoPlayer"));
    setAccessibleName(QStringLiteral("Hosted video"));
    webView_ = webView ? webView(this) : new ChannelVideoWebView(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    notInitialized_ = sheet_parts::text(
        QStringLiteral("Not Initialized"),
        [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c).withColor(AppTokens::muted(c)), 800); }, this,
        Qt::AlignCenter);
    notInitialized_->setObjectName(QStringLiteral("notInitializedText"));
    col->addWidget(notInitialized_, 1, Qt::AlignCenter);
    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("webPlayerCard"));
    card_->setAttribute(Qt::WA_TranslucentBackground);
    card_->setAutoFillBackground(false);
    auto* stack = new QGridLayout(card_);
    stack->setContentsMargins(0, 0, 0, 0);
    loadingBar_ = new WindowVimeoLoadingBar(card_);
    stack->addWidget(loadingBar_, 0, 0, Qt::AlignTop);
    // The card stays hidden until the web view is initialized; until then the "Not Initialized"
    // text takes the space.
    card_->hide();
    loadingBar_->hide();
    col->addWidget(card_, 1);
    // Comes last because a loading signal leads to `compositeView`, which touches the text, the
    // card and the bar made above.
    subscribe();
}

// The subscriptions go first, so that nothing the web view says while it is released reaches
// a half-destroyed player.
WindowVimeoPlayer::~WindowVimeoPlayer() {
    for (const auto& connection : std::as_const(subscriptions_)) disconnect(connection);
    subscriptions_.clear();
    // Deleted here and not left to the `QWidget` base, so the view is released while this player's
    // members still exist.
    delete webView_;
}

// The first load and later jumps both get their address here, so they share the same id and embed
// root. An empty result means there is no page to load, and both callers test for it.
QUrl WindowVimeoPlayer::videoPage(const QString& videoId, std::optional<qint64> startSeconds) const {
    return vimeo_embed_page::videoPage(videoId, embedRoot_, startSeconds);
}

// Before initialization the second is only remembered, and a later call replaces it:
// `playFrom(30)` followed by `playFrom(90)` starts at 90. Once initialized, the page is loaded
// again at the new second.
void WindowVimeoPlayer::playFrom(qint64 seconds) {
    if (!initialized_) {
        startSeconds_ = seconds;
        return;
    }
    startTask(QStringLiteral("hosted video from a second"), loadFrom(seconds));
}

// A page the platform refuses to load leaves the one that plays; nothing else is reported.
QCoro::Task<void> WindowVimeoPlayer::loadFrom(qint64 seconds) {
    QPointer<WindowVimeoPlayer> self(this);
    const QUrl page = videoPage(videoId_, seconds);
    if (page.isEmpty()) co_return;
    try {
        auto loaded = webView_->load(page);
        co_await std::move(loaded);
    } catch (const engine::ChannelError& error) {
        // The player may have been destroyed during the wait, so a late refusal is logged only
        // while it still exists.
        if (self) qCInfo(lcVideoPlayer).noquote() << "hosted video page not reloaded:" << error.code();
    }
}

void WindowVimeoPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come each time the widget is shown again, but the web view must be set up only
    // once.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("hosted video set-up"), initPlatformState());
    // Does not wait for the set-up task, so the owner can be told "ready" before the page has
    // loaded.
    if (callbacks_.onReady) callbacks_.onReady(VimeoPlayerController1{});
}

void WindowVimeoPlayer::subscribe() {
    // Each connection is kept in `subscriptions_` so that the destructor can cut it before
    // releasing the view.
    subscriptions_ << connect(webView_, &VideoWebView::urlChanged, this, [this](const QString& url) { currentUrl_ = url; });
    subscriptions_ << connect(webView_, &VideoWebView::fullScreenChanged, this, [this](bool fullScreen) {
        qCInfo(lcVideoPlayer).noquote() << "Contains fullscreen element:" << fullScreen;
        if (callbacks_.onFullscreenChanged) callbacks_.onFullscreenChanged(fullScreen);
    });
    subscriptions_ << connect(webView_, &VideoWebView::loadingChanged, this, [this](bool loading) {
        // Loading may be reported before set-up has finished; the flag is stored either way and
        // `compositeView` decides whether the bar shows.
        loading_ = loading;
        compositeView();
    });
    subscriptions_ << connect(webView_, &VideoWebView::permissionRequested, this,
                              [this](qint64 requestId, const QString& origin, const QString& permission, bool) {
                                  // Each request runs as its own task, and its id travels with it
                                  // so that the answer goes back to the right request.
                                  startTask(QStringLiteral("web view permission prompt"),
                                            onPermissionRequested(requestId, origin, permission));
                              });
}

// Each step waits for the one before; a step the platform refuses skips the rest and, after
// this frame, tells the student why.
QCoro::Task<void> WindowVimeoPlayer::initPlatformState() {
    QPointer<WindowVimeoPlayer> self(this);
    VideoWebView* web = webView_;
    try {
        auto initialized = web->initialize(card_);
        co_await std::move(initialized);
        // The player may have been destroyed during the wait, and `web` with it, so neither is
        // touched before this check. The same holds after each wait below.
        if (!self) co_return;
        initialized_ = true;
        if (QWidget* view = web->view()) {
            // The cast holds because the constructor gives the card a `QGridLayout`. The view
            // shares cell 0, 0 with the loading bar and, being added later, would cover it, hence
            // the `raise`.
            static_cast<QGridLayout*>(card_->layout())->addWidget(view, 0, 0);
            loadingBar_->raise();
        }
        compositeView();
        auto transparent = web->setTransparentBackground();
        co_await std::move(transparent);
        if (!self) co_return;
        // The start second is read only now, so a `playFrom` that came while the view was being
        // created still takes effect.
        const QUrl page = videoPage(videoId_, startSeconds_);
        if (!page.isEmpty()) {
            auto loaded = web->load(page);
            co_await std::move(loaded);
            if (!self) co_return;
        } else {
            qCInfo(lcVideoPlayer) << "hosted video without an embed root: no page loaded";
        }
    } catch (const engine::ChannelError& error) {
        // What stays on screen depends on the step that was refused: if `initialize` fails, the
        // "Not Initialized" text remains; if a later step fails, the card is already showing and
        // stays.
        if (self) showSetupError(error.code(), error.message());
        co_return;
    }
    compositeView();
}

// The one place that turns the flags into visibility, to be called after either changes. The text
// and the card are exact opposites, and the bar needs both flags, so loading before initialization
// does not show it.
void WindowVimeoPlayer::compositeView() {
    notInitialized_->setVisible(!initialized_);
    card_->setVisible(initialized_);
    loadingBar_->setVisible(initialized_ && loading_);
}

void WindowVimeoPlayer::showSetupError(const QString& code, const QString& message) {
    QPointer<WindowVimeoPlayer> self(this);
    // The zero timer lets the current event finish before the dialog opens. With `this` as its
    // context, the call is dropped if the player is destroyed first.
    QTimer::singleShot(0, this, [self, code, message] {
        if (!self) return;
        WebAlertDialog::Content content{QStringLiteral("Error"),
                                        {QStringLiteral("Code: ") + code, QStringLiteral("Message: ") + message},
                                        {{QStringLiteral("Continue"), QVariant()}}};
        startTask(QStringLiteral("hosted video set-up error"), windowVimeoAlert(self.data(), std::move(content)));
    });
}

// Only "Allow" grants; "Deny" and a dialog closed without a choice both leave the page without
// the permission.
QCoro::Task<void> WindowVimeoPlayer::onPermissionRequested(qint64 requestId, QString origin, QString permission) {
    QPointer<WindowVimeoPlayer> self(this);
    // Only the host of the origin goes into the log, not the full address.
    qCInfo(lcVideoPlayer).noquote() << "hosted video page asks for" << permission << "from" << QUrl(origin).host();
    WebAlertDialog::Content content{
        QStringLiteral("WebView Permission Requested"),
        {QStringLiteral("WebView has requested permission for '") + permission + QStringLiteral("'.")},
        {{QStringLiteral("Deny"), QStringLiteral("deny")}, {QStringLiteral("Allow"), QStringLiteral("allow")}}};
    auto asked = WebAlertDialog::ask(this, content);
    const QVariant answer = co_await std::move(asked);
    // If the player went away while the dialog was open, its web view is gone too and no answer is
    // sent.
    if (!self || !webView_) co_return;
    const QString choice = answer.toString();
    // A dismissed dialog gives a null value, whose string is empty; it matches neither word and is
    // answered with `none`, not as an explicit `deny`.
    webView_->answerPermission(requestId, choice == QLatin1String("allow")  ? VideoWebView::PermissionAnswer::allow
                                          : choice == QLatin1String("deny") ? VideoWebView::PermissionAnswer::deny
                                                                            : VideoWebView::PermissionAnswer::none);
}
