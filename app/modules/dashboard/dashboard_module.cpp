#include "app/services/community/discussion_unread_service.h"
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/services/account/student_exam.h"
#include "app/services/assistant/duzeri_screen_context.h"

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/store/challenge_resume_check.h"
#include "app/modules/dashboard/view/about_screen.h"
#include "app/modules/dashboard/view/app_drawer.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/modules/dashboard/view/profile_screen.h"
#include "app/modules/dashboard/view/notifications_screen.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/empty_page.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/bottom_toast.h"

namespace dashboard_module_detail {

// The widget an action was started from, or the app's navigator when the caller gave none (or
// its screen has closed since).
QWidget* placeFor(QObject* context) {
    if (auto* widget = qobject_cast<QWidget*>(context)) return widget;
    return qobject_cast<QWidget*>(appNavigatorKey().currentContext());
}

HomeStore::Host homeStoreHost() {
    HomeStore::Host host;
    host.openRoute = [](QObject* context, const QString& route) {
        QWidget* place = placeFor(context);
        Navigator* navigator = place ? Navigator::of(place) : nullptr;
        if (!navigator) return;
        QPointer<Navigator> guard(navigator);
        startTask(QStringLiteral("home store opens ") + route, [guard, route]() -> QCoro::Task<void> {
            if (!guard) co_return;
            auto push = guard->pushNamed(route);
            co_await std::move(push);
        });
    };
    host.showErrorToast = [](QObject* context, const QString& message) {
        QWidget* place = placeFor(context);
        if (!place) return;
        startTask(QStringLiteral("home store toast"),
                  BottomToast::showBottomToastOverlay(QColor(0xFF, 0x59, 0x59), place, message));
    };
    return host;
}

// The home tells the tutor it is the home, and carries the tutor's Ask button, built after the
// home's first frame.
QWidget* withAskButton(QWidget* home) {
    duzeri_ask_button::attach(home, 140, 16, DuzeriScreenContext{QStringLiteral("home"), Json::object(), false, QStringLiteral("Home")});
    return home;
}

// The signed-in shell: the home on the first tab, the leaderboards on the second and the tutor on
// the fourth (by the route names of their modules, which load when the tab is first shown); the
// community tab shows the empty page until its feature exists.
QWidget* buildDashboard() {
    return new DashboardScreen(
        [](int index, DashboardScreen* shell) -> QWidget* {
            if (index == 0) return withAskButton(new HomeScreen(shell));
            if (index == 1) {
                if (QWidget* tab = Routes::buildPage(QStringLiteral("leaderboardCategoryTab"))) return tab;
            }
            // The tutor's home, by its route name (the tutor loads when the tab is first shown).
            // The community, by its route name (the discussion module loads with the tab).
            if (index == 2) {
                if (QWidget* tab = Routes::buildPage(QStringLiteral("discussionHome"))) return tab;
            }
            if (index == 3) {
                if (QWidget* tab = Routes::buildPage(QStringLiteral("duzeriHome"))) return tab;
            }
            return new EmptyPage(false);
        },
        [](DashboardScreen*) -> QWidget* { return new AppDrawer; });
}

}  // namespace dashboard_module_detail

namespace dashboard_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<StudentExam>(QStringLiteral("StudentExam"), [](AppScope&) { return new StudentExam; });
    registry.addStore<HomeStore>(QStringLiteral("HomeStore"), [](AppScope& scope) {
        auto* home = new HomeStore(dashboard_module_detail::homeStoreHost());
        // The profile is where the app learns which exam the student prepares for.
        if (StudentExam* exam = scope.get<StudentExam>())
            QObject::connect(home, &HomeStore::userDetailsChanged, exam, [home = QPointer<HomeStore>(home), exam] {
                exam->setStandard(home && home->userDetails() ? home->userDetails()->standerdFor.value_or(QString()) : QString());
            });
        return home;
    });
    ChallengeResumeCheck::registerName();
    // What a student left unsent at sign-out comes back at that student's next sign-in.
    AccountHold::watchSignIns();
    registry.addRoutes({
        // Both names open the same shell on its Home tab; any arguments are ignored.
        RouteRow{QStringLiteral("dashboard"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return dashboard_module_detail::buildDashboard(); }, {}},
        RouteRow{QStringLiteral("home"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return dashboard_module_detail::buildDashboard(); }, {}},
        // Its openers pass a map ({"fromhome": bool}); the list opens the same way with or
        // without the flag.
        RouteRow{QStringLiteral("notificationscreen"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new NotificationsScreen; }, {}},
        RouteRow{QStringLiteral("profilev2"), ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new ProfileScreenV2; }, {}},
        RouteRow{QStringLiteral("aboutuspage"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new AboutScreen; }, {}},
    });
}

}  // namespace dashboard_module
