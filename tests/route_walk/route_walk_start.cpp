#include "tests/route_walk/route_walk_start.h"

#include <QElapsedTimer>
#include <QTest>

#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "tests/main_road/main_road_world.h"

using main_road::MainRoadWorld;

namespace route_walk {
namespace {
Navigator* navigatorOf(const MainRoadWorld& world) { return qobject_cast<Navigator*>(world.navigator()); }
}  // namespace

bool signInAsTheDemoStudent(MainRoadWorld& world, int stepMs) {
    if (!world.enterTheDemoCode(stepMs)) return false;
    QWidget* last = world.named(QStringLiteral("Code digit 4"));
    if (!last) return false;
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    return QTest::qWaitFor([&] { return world.routes() == QStringList{QStringLiteral("home")}; }, stepMs);
}

void answerFirstRun(MainRoadWorld& world) {
    QElapsedTimer clock;
    clock.start();
    qint64 quietSince = 0;
    while (clock.elapsed() < 30000) {
        bool asked = false;
        for (const QString& answer : {QStringLiteral("Use Auto"), QStringLiteral("Skip"), QStringLiteral("Don't show again")})
            if (QWidget* w = world.named(answer)) {
                MainRoadWorld::click(w);
                asked = true;
                QTest::qWait(300);
            }
        if (asked) quietSince = clock.elapsed();
        if (clock.elapsed() - quietSince > 4000) return;
        QTest::qWait(50);
    }
}

void backHome(MainRoadWorld& world, std::vector<QCoro::Task<QVariant>>& pushed) {
    for (int i = 0; i < 6; ++i) {
        Navigator* nav = navigatorOf(world);
        if (!nav) break;
        while (Overlays::dismissTop(nav)) QTest::qWait(20);
        // A sheet that a student cannot put away (a setup wizard) is closed for them: left
        // up, it would take the next row's keys.
        for (OverlayLayer* layer : nav->window()->findChildren<OverlayLayer*>())
            if (layer->isVisible() && layer->content()) Overlays::close(layer->content());
        nav->popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
        if (navigatorOf(world) && navigatorOf(world)->depth() == 1 && Overlays::openCount(navigatorOf(world)) == 0) break;
    }
    // A row that replaced the whole stack (a splash, the sign-in page) leaves a page that is
    // not the home: it is put back, so the next row starts where a student would.
    if (world.top() != QLatin1String("home") && world.top() != QLatin1String("dashboard") && navigatorOf(world)) {
        pushed.push_back(navigatorOf(world)->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll()));
        (void)QTest::qWaitFor([&world] { return world.top() == QLatin1String("home"); }, 3000);
    }
}

}  // namespace route_walk
