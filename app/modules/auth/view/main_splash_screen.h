#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/auth/store/start_route.h"

class KitText;

// The branded splash: the logo, the product name and the remote tagline and subtitle on the
// remote background colour, fading in over 800 ms; calls `elapsed` once after the hold time.
class APP_EXPORT DartSplashView : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor background;
        QString tagline;
        QString subtitle;
        int holdMs = 800;
        // The remote logo's address, trimmed; empty draws the shipped logo.
        QString logoUrl;
        static Look fromRemoteConfig();
    };
    DartSplashView(Look look, std::function<void()> elapsed, QWidget* parent = nullptr);
    const Look& look() const { return look_; }
    // Calls `callback` once, a turn after the view's first frame on screen (a frame drawn off
    // screen while the window is still hidden does not count).
    void onFirstFrame(std::function<void()> callback);
    // Near-black title on a light background, white on a dark one.
    bool lightBackground() const;
    // The logo view: the remote picture (a `MorventaImage`) or the shipped one.
    QWidget* logo() const { return logo_; }
    // The shipped logo: the brand's icon, or the app icon when that cannot be drawn.
    static QString localLogoAsset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QWidget* logo_ = nullptr;
    std::function<void()> firstFrame_;
};

// The first page of every launch: holds the splash and meanwhile decides where the student
// goes; then replaces the whole stack with the dashboard (after the app lock), the demo landing
// or sign-in.
class APP_EXPORT MainSplashScreen : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        start_route::Services startRoute = start_route::Services::app();
        DartSplashView::Look look = DartSplashView::Look::fromRemoteConfig();
        // The app-lock gate; null lets the dashboard open (no lock service in the scope).
        std::function<QCoro::Task<bool>(QWidget* screen)> bootGate;
    };
    explicit MainSplashScreen(QWidget* parent = nullptr);
    MainSplashScreen(Dependencies deps, QWidget* parent = nullptr);

    bool navigated() const { return navigated_; }
    DartSplashView* splash() const { return splash_; }

private:
    void startResolving();
    QCoro::Task<void> resolveDestination();
    QCoro::Task<void> tryNavigate();
    void open(const QString& route);

    Dependencies deps_;
    DartSplashView* splash_;
    std::optional<QString> destination_;
    bool holdElapsed_ = false;
    bool resolving_ = false;
    bool navigated_ = false;
    bool waiting_ = false;
};
