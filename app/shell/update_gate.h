#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class ConnectivityBanner;
class QTimer;
class MaintenanceBanner;
class RestartHintBanner;
class UnifiedUpdateManager;

// The frame around every screen: the restart hint and the maintenance strip stacked above the
// content (each takes no room while it has nothing to say, and the page slides down under a strip
// as it grows), and the connectivity strip standing over the content's top rows. That one comes
// and goes often, for seconds at a time: had it room of its own, the page would jump under the
// pointer each time. It stands where the page shows nothing (the middle of a top bar, between
// its title and its actions or an exam's clock, else the first clear row under the bar, where
// its whole text reads when the bar's middle would cut it), so nothing it covers is out of reach.
// Once, after its first frame and while it is still on screen, it starts the desktop version
// check, the forced-update check and the code-patch launch check, without waiting for any of them.
// With no child the gate is the column of strips alone (the shell's slot holds the content).
class APP_EXPORT UpdateGate : public QWidget {
    Q_OBJECT
public:
    // The three checks, in the order they start (tests count them).
    struct Checks {
        std::function<void(QWidget* context)> desktopVersion;
        std::function<void(QWidget* context)> forceUpdate;
        std::function<void()> patchLaunch;
        static Checks app();
    };

    explicit UpdateGate(QWidget* child, QWidget* parent = nullptr, Checks checks = Checks::app(),
                        UnifiedUpdateManager* manager = nullptr);

    bool checksScheduled() const { return checksScheduled_; }
    QWidget* child() const { return child_; }
    RestartHintBanner* restartHint() const { return restart_; }
    MaintenanceBanner* maintenance() const { return maintenance_; }
    ConnectivityBanner* connectivity() const { return connectivity_; }

    // Schedules the checks for the end of the frame (does nothing the second time).
    void scheduleChecks();

    // The width the connectivity strip takes over a content `hostWidth` wide, for a text that
    // wants `wanted`: the text's own width, at most the middle left between the two kept corners.
    static int connectivityWidth(int hostWidth, int wanted);
    // What each corner of the content's top edge keeps clear of the connectivity strip.
    static int keptCorner(int hostWidth);
    // The narrowest the connectivity strip stands (its text wrapping onto two lines).
    static constexpr int kNarrowest = 220;
    // How far below the content's top edge the connectivity strip may look for a clear row.
    static constexpr int kSearchDepth = 140;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the connectivity strip over the top edge of the content, under the other strips.
    void placeConnectivity();
    // The rectangles of what the content shows from `top` down to where the strip may stand.
    QList<QRect> takenOnPage(int top) const;
    static constexpr int kBandMargin = 48;
    static constexpr int kFollowMs = 250;

    QWidget* child_;
    QPointer<QWidget> host_;  // what the connectivity strip stands over
    RestartHintBanner* restart_;
    MaintenanceBanner* maintenance_;
    ConnectivityBanner* connectivity_;
    QTimer* follow_ = nullptr;
    Checks checks_;
    bool checksScheduled_ = false;
};

// Puts the update gate's strips into every gate slot the root builds and starts reading remote
// configuration (production start only).
APP_EXPORT void installUpdateGate();
