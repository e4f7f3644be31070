#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/coach/coach.h"
#include "app/services/coach/brain_service.h"
#include "app/services/coach/learning_techniques_service.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/fit_text_label.h"
#include "app/widgets/status_strip.h"
#include <QVBoxLayout>
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace coach_module {
void registerModule(ModuleRegistry& registry);
}

// Named, not anonymous: the area's test files are compiled as one unit.
namespace coach_small_window_test {

using testing_support::SandboxScreenWorld;

// The planner, projections, digest and techniques in the smallest window the app allows, light
// and dark, against the sandbox: each comes up with its content, nothing cut (the test run's
// cut-text check), screenshots to look at.
class CoachSmallWindowTest : public QObject {
    Q_OBJECT
private slots:
    void screens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("content");  // a child that shows once loaded
        QTest::addColumn<bool>("dark");
        const QList<std::tuple<QString, QString, QString>> rows{
            {coach::smartPlannerRoute(), "smartPlannerScreen", "plannerGenerate"},
            {coach::projectionsRoute(), "brainProjectionsScreen", "projectionsSummary"},
            {coach::weeklyDigestRoute(), "weeklyDigestScreen", "digestHeader"},
            {coach::techniquesRoute(), "learningTechniquesScreen", "mood_focused"},
        };
        for (const auto& [route, screen, content] : rows)
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(route + (dark ? QStringLiteral(" dark") : QStringLiteral(" light")))) << route << screen << content << dark;
    }
    void screens() {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, content);
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("coach"), dark, {800, 600});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        world.scope()->provideInstance<LearningTechniquesService>(QStringLiteral("LearningTechniquesService"), new LearningTechniquesService());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(route);
        QVERIFY(world.waitFor([&] {
            for (QWidget* w : world.window()->findChildren<QWidget*>(content))
                if (w->isVisible() && SandboxScreenWorld::laidOut(w)) return true;
            return false;
        }, 15000));
        QCoreApplication::processEvents();
        QVERIFY(world.shot(screen + QStringLiteral("_800") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
    }

    // The coach app bar: the title and subtitle keep their natural size while the bar has room
    // and shrink together to fit beside the back button and three trailing icons when it has
    // not; the icons keep their full size inside the bar either way.
    void appBarTitleScalesDownToFit_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("800 wide") << 800 << false;
        QTest::newRow("260 wide") << 260 << true;
        QTest::newRow("200 wide") << 200 << true;
    }
    void appBarTitleScalesDownToFit() {
        QFETCH(int, width);
        QFETCH(bool, shrunk);
        QWidget screen;
        auto* outer = new QVBoxLayout(&screen);
        outer->setContentsMargins(0, 0, 0, 0);
        coach_parts::Page page = coach_parts::page(&screen, QStringLiteral("Corvane"), QStringLiteral("AI study coach"), outer);
        QList<IconButton*> icons;
        for (const char* icon : {"refresh", "calendar_month", "more_vert"}) {
            icons << new IconButton(QString::fromLatin1(icon), &AppTokens::ink2, QString::fromLatin1(icon), page.bar);
            page.actions->addWidget(icons.last());
        }
        screen.resize(width, 400);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* title = page.bar->findChild<FitTextLabel*>(QStringLiteral("coachTitle"));
        QVERIFY(title);
        QCOMPARE(title->lineText(0), QStringLiteral("Corvane"));
        QCOMPARE(title->lineText(1), QStringLiteral("AI study coach"));
        QCOMPARE(title->shownScale() < 1.0, shrunk);
        QVERIFY(title->naturalWidth() * title->shownScale() <= title->width() + 0.001);
        for (IconButton* icon : icons) {
            QCOMPARE(icon->size(), icon->minimumSize());
            QVERIFY(page.bar->rect().contains(icon->geometry()));
        }
    }
};

REGISTER_TEST(CoachSmallWindowTest);

}  // namespace coach_small_window_test

#include "coach_small_window_test.moc"
