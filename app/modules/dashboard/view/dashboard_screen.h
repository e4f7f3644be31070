#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/dashboard/view/liquid_glass_bar.h"
#include "app/services/engagement/desktop_shortcuts.h"

// The main screen after sign-in: one full-window page at a time, chosen by the floating bar at
// the bottom, and the app drawer sliding in from the right edge. Only the current page exists:
// switching tabs builds the new page from scratch, so each tab loads its data again when shown.
// Leaving the app takes two back requests (Back key, Alt+Left, the mouse's back button, or
// Escape when no page lies under the shell) within two seconds, from whichever tab.
class APP_EXPORT DashboardScreen : public QWidget {
    Q_OBJECT
public:
    // Builds the page of tab `index` (the shell is the parent it will be given).
    using PageBuilder = std::function<QWidget*(int index, DashboardScreen* shell)>;
    // Builds the drawer's content each time it opens.
    using DrawerBuilder = std::function<QWidget*(DashboardScreen* shell)>;

    static const QList<NavTab>& tabs();
    static constexpr int kBackWindowMs = 2000;
    static constexpr int kSnackMs = 4000;

    DashboardScreen(PageBuilder pages, DrawerBuilder drawer, QWidget* parent = nullptr);
    ~DashboardScreen() override;
    // The shell above `context` (null when it is not inside one).
    static DashboardScreen* of(const QWidget* context);

    int currentTab() const { return current_; }
    QWidget* currentPage() const { return page_; }
    LiquidGlassBar* bar() const { return bar_; }
    // Shows tab `index`; a different tab gives a selection tick, the same one only rebuilds.
    void selectTab(int index);

    // Opens the drawer over every tab (built afresh), and closes it.
    void openEndDrawer();
    void closeEndDrawer();
    bool drawerOpen() const { return drawer_ != nullptr; }
    QWidget* drawer() const { return drawer_; }

    // A request to leave: closes the drawer when it is open; otherwise the first request shows
    // "Press back again to exit" and the second within two seconds closes the window.
    // Answers whether the window was closed.
    bool handleBackRequest();
    int backPresses() const { return backPresses_; }

    // The global keys it takes while it is the page on show: the search, the drawer and the tabs
    // (Ctrl+1 … Ctrl+5 choose the tabs in order; a key past the last tab is not taken).
    bool handleShortcut(ShortcutAction action);
    // Whether the shell is the page in view: shown, and no page pushed over it.
    bool inView() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeChildren();
    QWidget* stopPastPage(bool next) const;
    // The shell's navigator has a page under it to go back to.
    bool poppable() const;

    PageBuilder pages_;
    DrawerBuilder drawerBuilder_;
    LiquidGlassBar* bar_ = nullptr;
    QPointer<QWidget> page_;
    QPointer<QWidget> scrim_;
    QPointer<QWidget> drawer_;
    QPointer<QWidget> focusBeforeDrawer_;
    bool drawerOpenedByKeys_ = false;
    int current_ = 0;
    int backPresses_ = 0;
    quint64 backRound_ = 0;
    QPointer<ShortcutBus> shortcuts_;
    int shortcutId_ = 0;
};
