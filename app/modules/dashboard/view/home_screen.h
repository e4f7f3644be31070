#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/home_page_watching_model.h"

class UpNextStrip;
class EmbeddedRouteView;
class DashboardScreen;
class HomeActionShelf;
class HomePausedRow;
class HomeStart;
class HomeStore;
class Navigator;
class QGridLayout;
class QStackedLayout;
class QVBoxLayout;
namespace home_cards { class BannerCard; }
namespace home_top_bar { class HomeTopBar; }

// The first tab of the dashboard: one scrolling page that greets the student and lays out the
// day's ways into study — search, the Essentials grid, the Daily band, the Sharpen group, paused
// attempts and the continue-learning strip. Built anew each time the tab is shown; on its first
// show it starts all its loads at once and, after the first frame, offers the one-time prompts
// (resume, theme, what's new, the page tour). Offline, the whole page is the offline screen.
class APP_EXPORT HomeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPromptDelayMs = 250;
    // The first-run sheets wait for the toasts on screen at most this long: a toast that comes
    // after another never holds them back for good.
    static constexpr int kToastWaitMs = 6000;
    // While a page stands over the home, its offers look again this often whether it has left.
    static constexpr int kOnScreenLookMs = 100;
    static constexpr int kTourPromptDelayMs = 1800;
    // The empty space that ends the page, under the 20 that follows its last row.
    static constexpr int kEndSpace = 96;
    static constexpr int kShortcutsDelayMs = 1500;
    static constexpr const char* kTourId = "home_dashboard";
    static constexpr int kTourVersion = 2;

    // `shell` is the dashboard whose drawer the Menu button opens (none: the button does nothing).
    explicit HomeScreen(DashboardScreen* shell = nullptr, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // Opens `route` (no arguments) after starting the request that warms its first screen;
    // completes when the opened page closes.
    QCoro::Task<void> gatedNavigate(QString route);
    // Starts the cached request that warms `route`'s first screen (nothing without a token).
    void prefetchForRoute(const QString& route);
    // Starts the page tour over the desktop steps.
    void runHomeWalkthroughNow();
    // Every step of the page tour in the page's order (a tour that is not a desktop one walks it).
    static const QStringList& fullTourKeys();

    // The continue strip's actions.
    void openContinueItem(const HomePageWatchingModel& item);
    QCoro::Task<void> removeContinueItem(HomePageWatchingModel item);
    QCoro::Task<void> markContinueComplete(HomePageWatchingModel item);

    HomeStart* start() const { return start_; }
    home_top_bar::HomeTopBar* topBar() const { return topBar_; }
    UpNextStrip* continueStrip() const { return strip_; }
    bool offlineShown() const;
    bool wideLayout() const { return wide_; }
    int dailyColumns() const { return dailyColumns_; }
    int maxContentWidth() const { return maxWidth_; }

signals:
    // The older dark-system theme panel of the first visit has closed.
    void legacyThemeClosed();
    // The launch-time resume offer moved on (answered, or the resumed attempt's page closed).
    void resumeOfferChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // F5 or Ctrl+R loads the whole page again, as showing the tab does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followStudentWork();
    HomeStore* store() const;
    void buildPage();
    QWidget* limited(QWidget* child, int sides = 0);
    QWidget* buildMidShelf();
    void arrangeMidShelf();
    QWidget* buildActionShelf();
    QWidget* buildContinueSection();
    void arrangeForWidth();
    void refreshGreeting();
    void refreshContinue();
    void showContinueSectionWhenDue();
    void refreshConnection();
    void registerTourSteps();
    void startLoads();
    // The store forgot what it held (the sign-in changed hands while this page stayed, under a
    // page the same student comes back to): its loads run again, at once when the page is in
    // view, else when it shows again.
    void reloadForgottenStore();
    void afterFirstFrame();
    QCoro::Task<void> offerResume();
    // True while the student can see the home: no page stands over it (nor slides over it or
    // away), and the link the program was started with has already opened its page.
    bool onScreen() const;
    Navigator* pageNavigator() const;
    // Resolves once the home is on screen; at once when it is.
    QCoro::Task<void> waitUntilOnScreen();
    // Resolves once the resume offer is over: answered, and when the student resumed, the
    // attempt's page closed again (no prompt stands over the attempt).
    QCoro::Task<void> waitForResumeOffer();
    QCoro::Task<void> offerPrompts();
    QCoro::Task<void> offerTour();
    // The keyboard shortcuts help that follows the page tour, once no tour step or dialog
    // stands over the page.
    QCoro::Task<void> showShortcutsHelp();
    QCoro::Task<void> loadResumableChallenge();
    // The coach card's line: the student's most pressing error pattern, once per page.
    QCoro::Task<void> fetchTopPattern();
    // Resolves once no toast is over the window (the prompts wait for the sign-in's).
    QCoro::Task<void> waitForToasts();
    // The theme sheet and the intro have closed: a tour question that waited comes now.
    void promptsClosed();
    void offerTourWhenStill();
    QCoro::Task<void> setTheme();
    QCoro::Task<void> reloadContinue();
    QCoro::Task<void> openDestination(QString route, QVariantMap arguments, bool reloadAfter);
    QCoro::Task<void> dropContinueItem(HomePageWatchingModel item, bool complete);
    void open(const QString& route);

    QPointer<DashboardScreen> shell_;
    QStackedLayout* stack_ = nullptr;
    QWidget* online_ = nullptr;
    QWidget* offline_ = nullptr;
    home_top_bar::HomeTopBar* topBar_ = nullptr;
    UpNextStrip* strip_ = nullptr;
    QPointer<QWidget> continueSection_;  // the "Continue learning" heading and its strip
    QPointer<QWidget> continueElsewhere_;  // the line in the strip's place when it has no card
    QPointer<HomePausedRow> pausedRow_;
    home_cards::BannerCard* coach_ = nullptr;
    home_cards::BannerCard* dailyChallenge_ = nullptr;
    // The mid shelf's cards of other features, by route name (their views are the tour's steps).
    EmbeddedRouteView* vozazaCard_ = nullptr;
    EmbeddedRouteView* errorBookCard_ = nullptr;
    // The coach and error-book cards: side by side on a wide window while the error book's card
    // is shown, else one over the other.
    QVBoxLayout* midShelf_ = nullptr;
    QGridLayout* midCards_ = nullptr;
    // The number of papers the server had taken when the error book's card was last built.
    int papersAtErrorBookCard_ = 0;
    // Work was recorded while the page was under another one: what is in progress has moved.
    bool continueStale_ = false;
    bool storeForgotten_ = false;
    QList<QWidget*> limitedBoxes_;
    // The Essentials, Daily and Sharpen groups (built once, placed by the width).
    HomeActionShelf* actionShelf_ = nullptr;
    HomeStart* start_ = nullptr;
    bool started_ = false;
    // Where the launch-time resume offer is: not yet made, on screen, answered by resuming (its
    // attempt's page is over the home), or over.
    enum class ResumeOffer { pending, open, awayForResume, over };
    ResumeOffer resumeOffer_ = ResumeOffer::pending;
    bool legacyThemeOpen_ = false;  // the older dark-system theme panel is up
    bool promptsOpen_ = false;  // the theme sheet or the what's-new intro is being offered
    bool tourWaiting_ = false;  // the tour question's time came while they were open
    bool wide_ = false;
    bool arranged_ = false;
    int dailyColumns_ = 0;
    int maxWidth_ = 0;
};
