#pragma once
// The signed-in dashboard as the program opens it, with the real pages of its tabs.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/reading_order_tab.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"

namespace leaderboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace discussion_module {
void registerModule(ModuleRegistry& registry);
}
namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

namespace dashboard_views_testing {

// Where the keys are when the back key comes: on the shell itself (nothing in the tab has
// them), on the tab page's first stop (one Tab from the shell), or on a control inside the
// page that reads keys of its own (its text field, or else its last stop).
enum Focus { onShell, firstTab, inner };

// The signed-in shell as the program opens it after sign-in, alone on the stack, with the real
// pages of every tab (the leaderboards, the community and the tutor, by their modules' routes).
struct TabsRig {
    DashboardViewsWorld& world;
    DashboardScreen* shell = nullptr;

    // `overPage`: the shell is opened over another page (as a notice's link opens it) instead.
    explicit TabsRig(DashboardViewsWorld& w, bool overPage = false) : world(w) {
        StartupSteps steps;
        ModuleRegistry registry(steps);
        leaderboard_module::registerModule(registry);
        discussion_module::registerModule(registry);
        tutor_module::registerModule(registry);
        Routes::addRows(registry.routes());
        DashboardViewsWorld::quietFirstRun();
        for (const QString tour : {QStringLiteral("community_home"), QStringLiteral("duzeri_home")})
            Preferences::instance().setString(WalkthroughService::seenKey(tour), QStringLiteral("2"));
        world.open(overPage ? QStringLiteral("profilev2") : QStringLiteral("home"));
        if (overPage) world.push(QStringLiteral("dashboard"));
        shell = world.window()->findChild<DashboardScreen*>();
    }
    // Waits for the tab's page to load, putting away whatever prompt it opened with as a student
    // would.
    void quiet() {
        for (int i = 0; i < 6 || (i < 60 && !ReadingOrderTab::edgeStop(shell->currentPage(), false)); ++i) {
            DashboardViewsWorld::settle(100);
            while (Overlays::dismissTop(world.navigator())) DashboardViewsWorld::settle(50);
        }
    }
    // The page's text field, the control that keeps most keys to itself (the tutor's message);
    // the home has none.
    QWidget* field() const {
        for (QWidget* w : shell->currentPage()->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisible() && w->isEnabled()) return w;
        return nullptr;
    }
    QWidget* place(int focus) const {
        QWidget* page = shell->currentPage();
        shell->setFocus(Qt::OtherFocusReason);
        if (focus == onShell) return shell;
        if (focus == firstTab) {
            QTest::keyClick(shell, Qt::Key_Tab);
            return QApplication::focusWidget();
        }
        if (QWidget* edit = field()) {
            edit->setFocus(Qt::TabFocusReason);
            return edit;
        }
        QWidget* last = ReadingOrderTab::edgeStop(page, false);
        if (last) last->setFocus(Qt::TabFocusReason);
        return last;
    }
    bool hinted() const {
        for (auto* toast : BottomToast::visibleToasts(world.window()))
            if (toast->message() == QLatin1String("Press back again to exit")) return true;
        return false;
    }
};

}  // namespace dashboard_views_testing
