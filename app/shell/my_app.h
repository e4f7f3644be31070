#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class AppScope;
class DebugOverlay;
class ClosedPageRelease;
class DebugRouteObserver;
class Navigator;
class UpdateGateSlot;

// The root view: provides the theme notifier, the app-wide stores and what the kit needs (its
// host and image loader), themes the window from the tokens, scales text, wraps the
// navigator's content in the update gate and the debug overlay, opens "mainsplash" first and,
// after its first frame, attaches the link handlers.
class APP_EXPORT MyApp : public QWidget {
    Q_OBJECT
public:
    // What runs once after the root's first frame; each is filled by the feature that owns it.
    struct PostFrameHooks {
        std::function<void()> attachDeepLinks;             // DeepLinkInit.attach(appNavigatorKey)
        std::function<void()> attachDiscussionDeepLinks;   // DiscussionDeepLinkService.attach
        std::function<QCoro::Task<void>()> presenceInitialize;  // DevicePresence.initialize
        std::function<void()> handoffSourceInitialize;     // HandoffSourceHandler.initialize
        std::function<void(QWidget*)> handoffCheckAndShow;  // HandoffDetector.checkAndShow
    };
    static void setPostFrameHooks(PostFrameHooks hooks);
    // The analytics route observer, listed after the debug route observer (not owned).
    static void setAnalyticsObserver(class NavigatorObserver* observer);

    // `scope` lets tests pass their own stores; by default the root makes the app scope.
    explicit MyApp(QWidget* parent = nullptr, AppScope* scope = nullptr);
    ~MyApp() override;

    AppScope* scope() const { return scope_; }
    Navigator* navigator() const { return navigator_; }
    DebugOverlay* debugOverlay() const { return overlay_; }
    UpdateGateSlot* updateGate() const { return gate_; }

    // System text scale × the user's preference, kept within 0.5 to 3.0.
    static double effectiveTextScale(double systemScale, double userScale);
    double textScaleFactor() const { return textScale_; }
    void setSystemTextScale(double scale);
    // The user's text-size preference (the text-scale preference notifies through this).
    void setUserTextScale(double scale);

    // Re-applies theme, text scale and style sheet to the whole window (cross-faded).
    void applyTheme(bool animate = true);

signals:
    void firstFrameDrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runPostFrameHook();
    QCoro::Task<void> startPresence();
    void crossFadeFrom(const QPixmap& before);

    AppScope* scope_;
    Navigator* navigator_ = nullptr;
    UpdateGateSlot* gate_ = nullptr;
    DebugOverlay* overlay_ = nullptr;
    std::unique_ptr<DebugRouteObserver> routeObserver_;
    std::unique_ptr<ClosedPageRelease> closedPages_;
    double systemScale_ = 1.0;
    double userScale_ = 1.0;
    double textScale_ = 1.0;
    bool painted_ = false;
};
