/*
 * Opens the quick launch route of the coach module in a sandbox app and follows where it leads.
 * Each launch sets up the services in the scope, registers the module, hands its routes to the
 * world and only then opens the route with a preset and question ids. The outcome is read from
 * three places: the routes the world saw opened, the links the router handed off, and the
 * navigator's route names. presets() checks the table behind those launches without opening
 * anything.
 */
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/quick_launch_plan.h"
#include "app/services/coach/brain_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/helpers/http/http_transport.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

namespace coach_module {
// Declared by hand instead of through a header, so the parameter type has to match the definition
// or linking fails.
void registerModule(ModuleRegistry& registry);
}

// Named, not anonymous: the area's test files are compiled as one unit.
namespace quick_launch_screen_test {

using testing_support::SandboxScreenWorld;
namespace ql = quick_launch_plan;

// The quick launch against the sandbox: a custom test made from the coach's question ids, the
// ids carried into a topic link when none of them exists, and the manual creator when no plan
// can be read.
class QuickLaunchScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The title names a custom test, the words go into the waiting text, and the search word picks
    // the topic from the plan. A time of 0 leaves the time out of a topic link.
    void presets_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("search");
        QTest::newRow("spaced_review") << "spaced_review" << 10 << 0 << "review" << "Spaced Review" << "spaced review" << "review";
        QTest::newRow("timed_mixed") << "timed_mixed" << 20 << 45 << "practice" << "Timed Mixed" << "timed mixed practice" << "practice";
        // The one preset here whose search word differs from its mode: it looks for a review link
        // but opens practice.
        QTest::newRow("strong_topics") << "strong_topics" << 10 << 0 << "practice" << "Confidence Practice" << "confidence practice" << "review";
        QTest::newRow("quick_practice") << "quick_practice" << 5 << 0 << "practice" << "Streak Save" << "quick practice" << "practice";
        QTest::newRow("similar_mcqs") << "similar_mcqs" << 10 << 0 << "practice" << "Similar MCQs" << "similar MCQs" << "practice";
        // An unknown name shares its texts with quick_practice, but its count is 10 instead of 5.
        QTest::newRow("any other") << "sprint" << 10 << 0 << "practice" << "Streak Save" << "quick practice" << "practice";
    }
    void presets() {
        QFETCH(QString, preset);
        const ql::Preset p = ql::presetFor(preset);
        QTEST(p.config.count, "count");
        QTEST(p.config.time, "time");
        QTEST(p.config.mode, "mode");
        QTEST(p.title, "title");
        QTEST(p.words, "words");
        QTEST(p.searchWord, "search");
        // A preset brings no ids of its own; they come from the route's arguments.
        QVERIFY(p.config.questionIds.isEmpty());
    }

    void launches_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("planReadable");
        QTest::addColumn<QString>("opens");  // a route, or "link" for the router
        QTest::addColumn<QString>("title");  // of the test made of the ids
        // The sandbox knows these two ids, so a test can be made of them and the plan is not
        // needed.
        QTest::newRow("ids make a custom test") << "quick_practice" << QStringList{"q-card-001", "q-card-002"} << true << "bookmarkExamScreen"
                                                << "Streak Save";
        // A solution's similar MCQs: the test is called what the student tapped.
        QTest::newRow("similar MCQs") << "similar_mcqs" << QStringList{"q-card-001", "q-card-002"} << true << "bookmarkExamScreen" << "Similar MCQs";
        // The sandbox has neither id, so no test can be made and both go into the topic link.
        // timed_mixed is used so that the time has to travel as well.
        QTest::newRow("unknown ids travel in the topic link") << "timed_mixed" << QStringList{"zz-1", "zz-2"} << true << "link" << "";
        // With no ids and no readable plan there is neither a test nor a topic to open.
        QTest::newRow("no plan: the manual creator") << "sprint" << QStringList{} << false << "testcategory" << "";
    }
    void launches() {
        QFETCH(QString, preset);
        QFETCH(QStringList, ids);
        QFETCH(bool, planReadable);
        QFETCH(QString, opens);
        SandboxScreenWorld world(QStringLiteral("coach"), false, {800, 600});
        QVERIFY(world.ready());
        // An unreadable plan: the coach's service on a transport that answers nothing but 404.
        // The fake installs itself as everyone's transport; the rest of the app keeps the sandbox.
        HttpTransport* sandbox = HttpTransport::installed();
        // Built only when needed, because constructing it replaces the installed transport. It is
        // declared out here because the service is given its address after the if block has ended.
        std::optional<testing_support::FakeTransport> nowhere;
        if (!planReadable) {
            nowhere.emplace();
            // The pointer was read before emplace; asked for afterwards, installed() would give
            // the fake.
            HttpTransport::setCurrent(sandbox);
        }
        // The services have to be in the scope before the route is opened below.
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"),
                                                     planReadable ? new BrainService() : new BrainService(PlatformHttp(&*nowhere)));
        QList<QUrl> links;
        DeepLinkRouter::Dependencies deps;
        // Reports success and records nothing; the links this test looks at arrive through
        // handOff.
        deps.push = [](const QString&, const std::optional<QVariantMap>&) { return true; };
        deps.privateRoutesOpen = [] { return true; };
        deps.handOff = [&links](const QUrl& url) {
            links << url;
            return true;
        };
        world.scope()->provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), new DeepLinkRouter(deps));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        // The routes are read after registerModule has filled the registry; the other way round
        // there would be no quick launch to open.
        world.useRoutes(registry.routes());

        QVariantList idList;
        for (const QString& id : ids) idList << id;
        world.open(coach::quickLaunchRoute(), QVariantMap{{"preset", preset}, {"question_ids", idList}, {"source", "coach"}});
        if (opens == QLatin1String("testcategory")) {
            // Hidden widgets of the same name may exist, so only a visible one is kept.
            KitText* text = nullptr;
            for (auto* t : world.window()->findChildren<KitText*>(QStringLiteral("quickLaunchText")))
                if (t->isVisible()) text = t;
            QVERIFY(text);
            const QString message = QStringLiteral("No specific topic available for \"sprint\". Opening manual custom-test creator instead.");
            // Waits on the same widget, so the launcher has to change its text in place. The long
            // limit leaves room for the failed reads that come first.
            QVERIFY(world.waitFor([&] { return text->text() == message; }, 15000));
            // This line is looked up by its text across the whole window, as only the main message
            // is found by name.
            bool redirecting = false;
            for (auto* t : world.window()->findChildren<KitText*>())
                if (t->isVisible() && t->text() == QStringLiteral("Redirecting in a moment\u2026")) redirecting = true;
            QVERIFY(redirecting);
            QVERIFY(world.opened.isEmpty());  // 800 ms of message first
            world.shot(QStringLiteral("quick_launch_message"));
        }
        if (opens == QLatin1String("link")) {
            QVERIFY(world.waitFor([&] { return !links.isEmpty(); }, 15000));
            const QString link = links.last().toString();
            // The topic comes from the sandbox's plan, so only the two ends are compared. Count is
            // 2 for the two ids, and 45 is the time of timed_mixed.
            QVERIFY2(link.startsWith(QStringLiteral("morventazqd://mcq/topic/")) && link.endsWith(QStringLiteral("/practice?count=2&time=45&question_ids=zz-1,zz-2")),
                     qPrintable(link));
            // The hand-off alone is not enough: the quick launch must also leave the top of the
            // stack. This row ends here, since the link went to the router and the checks below
            // are about opened routes.
            QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() != coach::quickLaunchRoute(); }));
            return;
        }
        // For the manual creator this waits out the message; for a custom test it waits until the
        // test has been made.
        QVERIFY(world.waitFor([&] { return !world.opened.isEmpty(); }, 15000));
        QCOMPARE(world.opened.last().first, opens);
        const QVariantMap args = world.opened.last().second;
        if (opens == QLatin1String("testcategory")) {
            QCOMPARE(args.value(QStringLiteral("tabIndex")).toInt(), 1);
        } else {
            QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("Custom"));
            QTEST(args.value(QStringLiteral("title")).toString(), "title");
            // The id is given out when the test is made, so it can only be checked for being
            // there.
            QVERIFY(!args.value(QStringLiteral("testId")).toString().isEmpty());
            QCOMPARE(args.value(QStringLiteral("questionCount")).toString(), QStringLiteral("2"));
            QCOMPARE(args.value(QStringLiteral("isCustom")).toBool(), true);
            QCOMPARE(args.value(QStringLiteral("isAll")).toBool(), false);
        }
        // In place of the quick launch, never on top of it.
        QVERIFY(!world.navigator().routeNames().contains(coach::quickLaunchRoute()));
    }
};

REGISTER_TEST(QuickLaunchScreenTest);

}  // namespace quick_launch_screen_test

#include "quick_launch_screen_test.moc"
