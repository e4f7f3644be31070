#pragma once
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/modules/video_player/view/video_web_view.h"

class KitText;
class QFrame;

// The handle the embedded player gives its owner once it starts. The hosted player offers no
// commands the app could send, so it has no operations.
struct VimeoPlayerController1 {};

// A hosted video played by the video host's embed page inside the platform's web view (the
// featured video view places it in its player area).
//   ┌──────────────────────────────┐
//   │▀▀▀▀ loading bar (2 px) ▀▀▀▀▀▀│  while a page loads
//   │        the web view          │  transparent card, clipped
//   └──────────────────────────────┘
// Until the web view is set up it shows "Not Initialized". The page's full-screen changes go to
// the owner; the permissions it asks for are put to the student and denied unless allowed.
class WindowVimeoPlayer : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(VimeoPlayerController1)> onReady;
        std::function<void(bool)> onFullscreenChanged;
    };
    using WebViewFactory = std::function<VideoWebView*(QObject* owner)>;

    // `embedRoot` empty: the build setting's embed root. `webView` empty: the host's web view.
    WindowVimeoPlayer(QString videoId, Callbacks callbacks, WebViewFactory webView = {}, QString embedRoot = {},
                      QWidget* parent = nullptr);
    // Drops the web view's subscriptions, then releases the web view.
    ~WindowVimeoPlayer() override;

    // The embed address of `videoId` under this player's root (empty without a root), starting
    // at `startSeconds` when given.
    QUrl videoPage(const QString& videoId, std::optional<qint64> startSeconds = std::nullopt) const;
    // Plays the video from a second (a chapter's start): the hosted player takes no commands, so
    // its page loads again at that second. Before the set-up is done the first load starts there.
    void playFrom(qint64 seconds);
    // The web view's current address, as it last reported it.
    const QString& currentUrl() const { return currentUrl_; }
    bool initialized() const { return initialized_; }
    bool loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> initPlatformState();
    QCoro::Task<void> onPermissionRequested(qint64 requestId, QString origin, QString permission);
    void subscribe();
    void compositeView();
    void showSetupError(const QString& code, const QString& message);

    QCoro::Task<void> loadFrom(qint64 seconds);

    QString videoId_;
    std::optional<qint64> startSeconds_;
    Callbacks callbacks_;
    QString embedRoot_;
    VideoWebView* webView_ = nullptr;
    QList<QMetaObject::Connection> subscriptions_;
    QString currentUrl_;
    bool started_ = false;
    bool initialized_ = false;
    bool loading_ = false;
    KitText* notInitialized_ = nullptr;
    QFrame* card_ = nullptr;
    QWidget* loadingBar_ = nullptr;
};
