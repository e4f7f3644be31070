#include <QTest>
#include <QUrlQuery>

#include "app/api_service/api_service.h"
#include "app/models/exam_paper_data_model.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/unified_bookmarks/store/bookmark_practice_filter_store.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include "app/core/route_args.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/unified_bookmarks/view/bookmark_cleanup_screen.h"
#include "app/modules/unified_bookmarks/view/bookmark_practice_filter_screen.h"
#include "app/modules/unified_bookmarks/view/exam_week_digest_screen.h"
#include "app/modules/unified_bookmarks/view/smart_revision_screen.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace unified_bookmarks_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {
QString studyTestPath(const QString& api) { return QUrl(ServiceRoots::apiRoot()).path() + api; }

// The bookmark screens' window against the sandbox, with the module's routes.
struct BookmarkStudyWorld {
    SandboxScreenWorld world;
    explicit BookmarkStudyWorld(bool dark) : world(QStringLiteral("unified_bookmarks"), dark, {1000, 860}) {
        if (!world.ready()) return;
        auto* service = new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, world.scope());
        world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), service);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        unified_bookmarks_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    bool openedRoute(const QString& route) const {
        return std::any_of(world.opened.begin(), world.opened.end(), [&](const auto& o) { return o.first == route; });
    }
    QVariantMap argumentsOf(const QString& route) const {
        for (const auto& o : world.opened)
            if (o.first == route) return o.second;
        return {};
    }
};
}  // namespace

// The practice filter, clean-up, exam-week digest and smart revision: their rules over the fake
// transport and their screens through QTest against the sandbox.
class BookmarkStudyScreensTest : public QObject {
    Q_OBJECT
private slots:
    // A creation that says "success": false is no module, whatever it carries.
    void moduleCreated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("created");
        QTest::newRow("success") << QByteArray(R"({"success":true})") << true;
        QTest::newRow("refused with an id") << QByteArray(R"({"success":false,"_id":"m1"})") << false;
        QTest::newRow("refused with data") << QByteArray(R"({"success":false,"data":{"_id":"m1"}})") << false;
        QTest::newRow("id, no success") << QByteArray(R"({"_id":"m1"})") << true;
        QTest::newRow("null id") << QByteArray(R"({"_id":null})") << false;
        QTest::newRow("not json") << QByteArray("oops") << false;
    }
    void moduleCreated() {
        QFETCH(QByteArray, body);
        QTEST(bookmarkModuleCreated(body), "created");
    }

    // Review opens the solution walk with the exam under "id"; resume only with an attempt.
    void dashboardRoutes() {
        const auto dashboard = BookmarkPracticeDashboard::fromJson(json_kit::parse(QByteArray(
            R"({"practice":{"total":4,"resume_userexam_id":"ue9","resume_index":2},"test_attempts":[{"user_exam_id":"ue1","exam_id":"ex1"}]})")));
        const QVariantMap review = practice_dashboard_routes::reviewArguments(dashboard.testAttempts.first());
        QCOMPARE(review.value("id").toString(), QStringLiteral("ex1"));
        QCOMPARE(review.value("userexamId").toString(), QStringLiteral("ue1"));
        QCOMPARE(review.value("isPracticeExam").toBool(), false);
        QCOMPARE(dashboard.testAttempts.first().title, QStringLiteral("Bookmarked MCQs"));
        QCOMPARE(practice_dashboard_routes::resumeArguments(dashboard.practice)->value("queNo").toInt(), 2);
        QCOMPARE(practice_dashboard_routes::resumeLabel(dashboard.practice), QStringLiteral("Resume from Q3"));
        QVERIFY(!practice_dashboard_routes::resumeArguments({}).has_value());
        QVERIFY(practice_dashboard_routes::isEmpty(BookmarkPracticeDashboard::empty()));

        // "Analyse" hands the analysis page its paper the way that page reads it.
        const RouteArgs analysis(practice_dashboard_routes::analysisArguments(dashboard.testAttempts.first()));
        const std::optional<TestExamPaperListModel> paper = analysis.optModel<TestExamPaperListModel>(QStringLiteral("testExamPaperListModel"));
        QVERIFY(paper.has_value());
        QCOMPARE(paper->sId.value_or(QString()), QStringLiteral("ex1"));
        QCOMPARE(paper->examName.value_or(QString()), QStringLiteral("Bookmarked MCQs"));
        QCOMPARE(paper->day.value_or(QString()), QStringLiteral("0"));
        QCOMPARE(analysis.text(QStringLiteral("userExamId")), QStringLiteral("ue1"));
    }

    void practiceInputsAndTitle() {
        const auto in = BookmarkPracticeFilterStore::Inputs::fromRoute(QVariantMap{
            {"preselect_tags", QVariantList{"wrong", 3, "guessed"}}, {"preselect_topic", "Shock"}, {"stats_topics", "x"}});
        QCOMPARE(in.preselectTags, (QStringList{"wrong", "guessed"}));
        QVERIFY(in.statsTopics.isEmpty());
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({"wrong", "guessed"}, {"Shock"}), QStringLiteral("Bookmarked Wrong · Guessed · Shock"));
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({}, {}), QStringLiteral("Bookmarked MCQs"));
    }

    // Status chips reload 400 ms after the last change, facets and list together.
    void refreshDebounce() {
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{}})"));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore store(&service, {});
        store.toggleStatus(QStringLiteral("wrong"));
        clock.advance(300);
        store.toggleStatus(QStringLiteral("slow"));
        clock.advance(399);
        QCOMPARE(net.requests.size(), 0);
        clock.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return net.requests.size() == 2; }, 2000));
        const HttpRequest& list = net.requests.first().url.path().endsWith("unified") ? net.requests.first() : net.requests.last();
        QCOMPARE(QUrlQuery(list.url).queryItemValue("tags", QUrl::FullyDecoded), QStringLiteral("slow,wrong"));
        Clock::setSource(nullptr);
    }

    // A failed preselected start leaves an ordinary filter screen: facets and questions load.
    void failedPreselectedStartLoads() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("POST", studyTestPath("/bookmarks/unified/start-practice"), Answer::json(200, R"({"success":false})"));
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{"bookmarks":[{"id":"b1","question_id":"q1"}]}})"));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore::Inputs in;
        in.preselectIds = {"q1", "q2"};
        BookmarkPracticeFilterStore store(&service, in);
        QStringList messages;
        connect(&store, &BookmarkPracticeFilterStore::message, this, [&](const QString& m, bool) { messages << m; });
        store.open();
        QVERIFY(QTest::qWaitFor([&] { return store.page().bookmarks.size() == 1; }, 3000));
        QCOMPARE(messages, QStringList{"Could not start session — please retry."});
        QVERIFY(!store.busy());
    }

    void screensAgainstSandbox_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screensAgainstSandbox() {
        QFETCH(bool, dark);
        BookmarkStudyWorld w(dark);
        if (!w.world.ready()) QSKIP("sandbox not available");
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        // Practice from filters starts a session over the bookmarked MCQs.
        w.world.open(QStringLiteral("bookmarkspracticefilter"), QVariantMap{{"stats_topics", QVariantList{"Acute coronary syndromes"}}});
        auto* filter = w.world.window()->findChild<BookmarkPracticeFilterScreen*>();
        QVERIFY(filter);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return filter->store() && filter->store()->loaded() && !filter->store()->finalBookmarks().isEmpty(); }));
        QVERIFY(w.world.shot(QStringLiteral("practice_filter_") + theme));
        // The filter screen gives way to the player: its bookmarks are read before the start.
        QStringList bookmarked;
        for (const UnifiedBookmark& b : filter->store()->finalBookmarks())
            if (b.questionId) bookmarked << *b.questionId;
        filter->store()->start();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("practicetestExams")); }));
        const QString session = w.argumentsOf(QStringLiteral("practicetestExams")).value("userexamId").toString();
        QVERIFY(!session.isEmpty());
        // The player reads the session's questions by its id: they are the bookmarked MCQs.
        const QList<ExamPaperDataModel> paper =
            testing_support::awaitTask(ApiService().examPracticeQuestionPaperData(session, QStringLiteral("All Questions"), true));
        QVERIFY(!paper.isEmpty());
        for (const ExamPaperDataModel& q : paper) QVERIFY2(bookmarked.contains(q.sId.value_or(QString())), qPrintable(q.sId.value_or(QString())));

        // The digest answers every window.
        w.world.open(QStringLiteral("bookmarksexamdigest"));
        auto* digest = w.world.window()->findChild<ExamWeekDigestScreen*>();
        QVERIFY(digest);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return digest->findChild<KitText*>(QStringLiteral("digestSummary")); }));
        digest->setWindow(3);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* s = digest->findChild<KitText*>(QStringLiteral("digestSummary"));
            return s && s->text().startsWith(QStringLiteral("3 days"));
        }));
        QCOMPARE(digest->findChildren<QWidget*>(QStringLiteral("dayCard")).size() > 0, true);
        QVERIFY(w.world.shot(QStringLiteral("digest_") + theme));

        // Smart revision: a practice step starts an attempt of its questions.
        w.world.open(QStringLiteral("bookmarkssmartrevision"), QVariantMap{{"topic", QVariant()}});
        auto* revision = w.world.window()->findChild<SmartRevisionScreen*>();
        QVERIFY(revision);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return revision->plan().has_value(); }));
        QVERIFY(w.world.shot(QStringLiteral("smart_revision_") + theme));
        const int quiz = int(revision->plan()->steps.size()) - 1;
        QCOMPARE(revision->plan()->steps[quiz].kind, QStringLiteral("quiz"));
        w.world.opened.clear();
        revision->openStep(quiz);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("practicetestExams")); }));
        QCOMPARE(w.argumentsOf(QStringLiteral("practicetestExams")).value("isPracticeExam").toBool(), false);
    }

    // Clean-up pre-selects every candidate and removes the confirmed selection in one request.
    void cleanupAgainstSandbox() {
        BookmarkStudyWorld w(false);
        if (!w.world.ready()) QSKIP("sandbox not available");
        // A correct, unguessed answer makes a bookmark a clean-up candidate.
        UnifiedBookmarksService& service = *w.world.scope()->get<UnifiedBookmarksService>();
        const UnifiedBookmarksPage before = testing_support::awaitTask(service.list({}));
        QVERIFY(!before.loadFailed);
        w.world.open(QStringLiteral("bookmarkscleanup"));
        auto* cleanup = w.world.window()->findChild<BookmarkCleanupScreen*>();
        QVERIFY(cleanup);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return cleanup->findChild<QWidget*>(QStringLiteral("cleanupEmpty")) || cleanup->findChild<KitText*>(QStringLiteral("cleanupCount"));
        }));
        QVERIFY(w.world.shot(QStringLiteral("cleanup_light")));
        // The demo student's bookmarks of two weeks and more, never answered since, are proposed.
        QVERIFY(!cleanup->selected().isEmpty());
        const int n = int(cleanup->selected().size());
        cleanup->applyConfirmed();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cleanup->findChild<KitText*>(QStringLiteral("cleanupMessage"))->isVisible(); }));
        QCOMPARE(cleanup->findChild<KitText*>(QStringLiteral("cleanupMessage"))->text(),
                 QStringLiteral("Removed %1 bookmark%2.").arg(n).arg(n == 1 ? "" : "s"));
        const UnifiedBookmarksPage after = testing_support::awaitTask(service.list({}));
        QCOMPARE(after.bookmarks.size(), before.bookmarks.size() - n);
    }
};

REGISTER_TEST(BookmarkStudyScreensTest);
#include "bookmark_study_screens_test.moc"
