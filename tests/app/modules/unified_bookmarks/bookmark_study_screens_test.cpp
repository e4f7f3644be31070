/*
 * Checks the bookmark study features on two levels: stores, rules and views driven directly over a
 * fake transport, and whole screens opened in a sandbox window. The fake-transport tests register
 * a reply per method and path, build a service and then a store or screen on it, act, and read
 * back the signals, the state and the recorded requests. Tests of delays put a virtual clock
 * behind the global clock source, which has to be handed back before that local clock dies. The
 * sandbox tests share one fixture that supplies the service and the module's routes, and they skip
 * when the sandbox is not ready. In those, steps build on what earlier ones changed on the server,
 * so their order matters.
 */
#include <QPointer>
#include <QTest>
#include "app/modules/unified_bookmarks/store/unified_bookmarks_rules.h"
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
#include "app/modules/unified_bookmarks/view/exam_digest_views.h"
#include "app/modules/unified_bookmarks/view/smart_revision_views.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/unified_bookmarks/view/smart_revision_screen.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/bookmarks/unified_bookmark.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/status_strip.h"
#include "app/modules/unified_bookmarks/view/practice_filter_parts.h"
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"
#include "app/services/platform/platform_http.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace unified_bookmarks_module {
// Declared by hand, so the signature has to stay equal to the module's own definition; a mismatch
// shows up at link time, not here.
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// Keeps just the path of the API root, dropping scheme and host, and appends the endpoint. Fake
// replies are registered and counted by method and path, so a root that has a path of its own
// still matches.
QString studyTestPath(const QString& api) { return QUrl(ServiceRoots::apiRoot()).path() + api; }

// Three bookmarked MCQs, the second without a question id.
const QByteArray kThreeMcqs = R"({"success":true,"data":{"stats":{"total":3},"bookmarks":[
    {"id":"b1","type":"mcq","source":"mcq_bank","question_id":"q1","is_correct":false},
    {"id":"b2","type":"mcq","source":"mcq_bank"},
    {"id":"b3","type":"mcq","source":"mock_exam","question_id":"q3","was_guessed":true}]}})";

// The bookmark screens' window against the sandbox, with the module's routes.
struct BookmarkStudyWorld {
    // Public because the tests drive the window, take shots and read the log of opened routes
    // straight from it.
    SandboxScreenWorld world;
    // Leaves early when the sandbox is not ready, so neither the service nor the routes exist
    // then. A test therefore checks world.ready() and skips before it opens a screen.
    explicit BookmarkStudyWorld(bool dark) : world(QStringLiteral("unified_bookmarks"), dark, {1000, 860}) {
        if (!world.ready()) return;
        // The service is put into the scope under its type name before the routes are handed over,
        // so screens opened later resolve this instance. cleanupAgainstSandbox fetches the same
        // one from the scope to compare server state with what the screen shows.
        auto* service = new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, world.scope());
        world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), service);
        // The registry is filled by this one module, so the window knows the bookmark routes and
        // whatever else the module registers, not those of the whole app.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        unified_bookmarks_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Looks through the whole log of opened routes, so an open from an earlier step counts too. A
    // test that waits for a new open of the same route clears world.opened first.
    bool openedRoute(const QString& route) const {
        return std::any_of(world.opened.begin(), world.opened.end(), [&](const auto& o) { return o.first == route; });
    }
    // Gives the arguments of the earliest open of that route, not the latest, which is a second
    // reason to clear the log between steps. A route that was not opened gives an empty map, whose
    // values read as empty strings or false.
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
        // The rows fix an order of precedence: a stated "success" decides, and the id counts when
        // "success" is absent. A null id is no id, and a body that does not parse is an ordinary
        // false instead of an error.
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
        // QTEST reads the expected value from the named column of the current row itself, which is
        // why "created" has no QFETCH.
        QTEST(bookmarkModuleCreated(body), "created");
    }

    // Review opens the solution walk with the exam under "id"; resume only with an attempt.
    void dashboardRoutes() {
        const auto dashboard = BookmarkPracticeDashboard::fromJson(json_kit::parse(QByteArray(
            R"({"practice":{"total":4,"resume_userexam_id":"ue9","resume_index":2},"test_attempts":[{"user_exam_id":"ue1","exam_id":"ex1"}]})")));
        // The attempt carries two ids that are easy to swap: exam_id "ex1" must travel as "id" and
        // user_exam_id "ue1" as "userexamId".
        const QVariantMap review = practice_dashboard_routes::reviewArguments(dashboard.testAttempts.first());
        QCOMPARE(review.value("id").toString(), QStringLiteral("ex1"));
        QCOMPARE(review.value("userexamId").toString(), QStringLiteral("ue1"));
        QCOMPARE(review.value("isPracticeExam").toBool(), false);
        // The attempt in the reply has no title, so this is the fallback text.
        QCOMPARE(dashboard.testAttempts.first().title, QStringLiteral("Bookmarked MCQs"));
        // resume_index counts from zero and goes to the player unchanged, while the label counts
        // from one: index 2 is queNo 2 and reads "Q3".
        QCOMPARE(practice_dashboard_routes::resumeArguments(dashboard.practice)->value("queNo").toInt(), 2);
        QCOMPARE(practice_dashboard_routes::resumeLabel(dashboard.practice), QStringLiteral("Resume from Q3"));
        // A default practice block has no attempt to resume, so there are no arguments at all, not
        // a map with empty values.
        QVERIFY(!practice_dashboard_routes::resumeArguments({}).has_value());
        QVERIFY(practice_dashboard_routes::isEmpty(BookmarkPracticeDashboard::empty()));

        // "Analyse" hands the analysis page its paper the way that page reads it.
        const RouteArgs analysis(practice_dashboard_routes::analysisArguments(dashboard.testAttempts.first()));
        // Reading the map back through RouteArgs tests the key and the stored type together; a
        // paper stored under another key or in another form would come back as no value.
        const std::optional<TestExamPaperListModel> paper = analysis.optModel<TestExamPaperListModel>(QStringLiteral("testExamPaperListModel"));
        QVERIFY(paper.has_value());
        QCOMPARE(paper->sId.value_or(QString()), QStringLiteral("ex1"));
        QCOMPARE(paper->examName.value_or(QString()), QStringLiteral("Bookmarked MCQs"));
        // The reply has no day, yet the paper must carry one, and as the text "0" since the model
        // holds it as a string.
        QCOMPARE(paper->day.value_or(QString()), QStringLiteral("0"));
        QCOMPARE(analysis.text(QStringLiteral("userExamId")), QStringLiteral("ue1"));
    }

    // The summary over the start button counts as wrong only the questions answered and not
    // correct (never answered is not wrong), the guessed and slow ones, and a minute a question.
    void resolvedSummary_data() {
        // Both expected texts are compared whole, so wording, separators and the "~" are part of
        // what the rows fix.
        QTest::addColumn<QByteArray>("bookmarks");
        QTest::addColumn<QString>("matching");
        QTest::addColumn<QString>("breakdown");
        QTest::newRow("none") << QByteArray("[]") << "0 questions match your filters" << "Wrong 0 · Guessed 0 · Slow 0 · Estimated ~0 min";
        // With is_correct absent the question counts as neither right nor wrong, but it still adds
        // its minute. The text has no singular form: one match reads "1 questions".
        QTest::newRow("never answered") << QByteArray(R"([{"id":"a"}])") << "1 questions match your filters"
                                        << "Wrong 0 · Guessed 0 · Slow 0 · Estimated ~1 min";
        // The groups overlap: a is wrong and guessed, b is correct yet slow, c was not answered, d
        // is wrong and slow. That makes Wrong 2 (a, d), Guessed 1 (a), Slow 2 (b, d), and four
        // questions give ~4 min.
        QTest::newRow("mixed") << QByteArray(R"([{"id":"a","is_correct":false,"was_guessed":true},{"id":"b","is_correct":true,"is_slow":true},
                                                 {"id":"c"},{"id":"d","is_correct":false,"is_slow":true}])")
                               << "4 questions match your filters" << "Wrong 2 · Guessed 1 · Slow 2 · Estimated ~4 min";
    }
    void resolvedSummary() {
        QFETCH(QByteArray, bookmarks);
        QList<UnifiedBookmark> list;
        // The parsed value has a name of its own so that it stays alive while the loop walks its
        // elements.
        const Json parsed = json_kit::parse(bookmarks);
        for (const Json& b : json_kit::asArray(parsed)) list << UnifiedBookmark::fromJson(b);
        // summaryOf works on a plain list, so the counting is tested without a store, a service or
        // a request.
        const BookmarkPracticeFilterStore::Summary summary = BookmarkPracticeFilterStore::summaryOf(list);
        QTEST(summary.matching, "matching");
        QTEST(summary.breakdown, "breakdown");
    }

    // Route arguments are loosely typed, and parts of the wrong type are dropped without failing
    // the rest: the 3 among the tags disappears while its neighbours stay, and the text "x" where
    // a list of topics belongs leaves the topics empty.
    void practiceInputsAndTitle() {
        const auto in = BookmarkPracticeFilterStore::Inputs::fromRoute(QVariantMap{
            {"preselect_tags", QVariantList{"wrong", 3, "guessed"}}, {"preselect_topic", "Shock"}, {"stats_topics", "x"}});
        QCOMPARE(in.preselectTags, (QStringList{"wrong", "guessed"}));
        QVERIFY(in.statsTopics.isEmpty());
        // The title is "Bookmarked" followed by the status names and then the topics, joined with
        // " · ". With neither it falls back to "Bookmarked MCQs".
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({"wrong", "guessed"}, {"Shock"}), QStringLiteral("Bookmarked Wrong · Guessed · Shock"));
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({}, {}), QStringLiteral("Bookmarked MCQs"));
        // "slow" and "correct" add no words to the title, so a choice of just these two reads like
        // no choice.
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({"slow", "correct"}, {}), QStringLiteral("Bookmarked MCQs"));
        QCOMPARE(BookmarkPracticeFilterStore::defaultTitle({"guessed"}, {"Renal"}), QStringLiteral("Bookmarked Guessed · Renal"));
        // An empty topic ticks nothing.
        const auto blank = BookmarkPracticeFilterStore::Inputs::fromRoute(QVariantMap{{"preselect_topic", ""}});
        UnifiedBookmarksService service;
        // The constructor alone takes over the preselected topic, so the check needs neither
        // open() nor a reply. An empty string kept as a topic would narrow the list to nothing.
        QVERIFY(BookmarkPracticeFilterStore(&service, blank).topics().isEmpty());
    }

    // Status chips reload 400 ms after the last change, facets and list together.
    void refreshDebounce() {
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        // The clock source is global and points at a local object. It has to be installed before
        // the store starts its timers and removed before the local clock is destroyed.
        Clock::setSource(&clock);
        // A shared_ptr runs its deleter even for a null pointer, so this serves as a scope guard.
        // QVERIFY and QCOMPARE return from the function on failure, and the guard still restores
        // the clock then. Declared after the clock, it is destroyed before it.
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{}})"));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        UnifiedBookmarksService service;
        // open() is not called, so the store sends no first load and each recorded request comes
        // from the status changes.
        BookmarkPracticeFilterStore store(&service, {});
        // The second change restarts the wait. The first at 0 ms would fire at 400, the second at
        // 300 moves that to 700; 300 + 399 = 699 must still be silent, and the last millisecond
        // releases the requests.
        store.toggleStatus(QStringLiteral("wrong"));
        clock.advance(300);
        store.toggleStatus(QStringLiteral("slow"));
        clock.advance(399);
        QCOMPARE(net.requests.size(), 0);
        clock.advance(1);
        // The clock has reached the deadline, but sending goes through the event loop, hence the
        // wait. Two requests, not four, show that the two changes were merged.
        QVERIFY(QTest::qWaitFor([&] { return net.requests.size() == 2; }, 2000));
        // The order of the two requests is not fixed, so the list request is recognised by its
        // path ending in "unified"; the other ends in "filter-facets".
        const HttpRequest& list = net.requests.first().url.path().endsWith("unified") ? net.requests.first() : net.requests.last();
        // The tags go out sorted, not in the order of the clicks, which was wrong and then slow.
        QCOMPARE(QUrlQuery(list.url).queryItemValue("tags", QUrl::FullyDecoded), QStringLiteral("slow,wrong"));
        Clock::setSource(nullptr);
    }

    // Handed question ids, the screen starts a practice over them at once and loads nothing
    // else; a failed start leaves it empty (0 questions, button off) until pulled to refresh.
    void preselectedStart_data() {
        // The title depends on the number of ids handed over: one gives a fixed singular text, two
        // give "2 bookmarks".
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("startOk");
        QTest::addColumn<QString>("title");
        QTest::newRow("one id") << QStringList{"q1"} << true << "Bookmarked MCQ";
        QTest::newRow("two ids") << QStringList{"q1", "q2"} << true << "2 bookmarks";
        QTest::newRow("start fails") << QStringList{"q1", "q2"} << false << "2 bookmarks";
    }
    void preselectedStart() {
        QFETCH(QStringList, ids);
        QFETCH(bool, startOk);
        QFETCH(QString, title);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The refusal comes with HTTP status 200, so the store has to read "success" in the body
        // to notice the failure.
        net.on("POST", studyTestPath("/bookmarks/unified/start-practice"),
               Answer::json(200, startOk ? R"({"success":true,"data":{"userExamId":"ue7"}})" : R"({"success":false})"));
        // This reply exists so that a stray list request would succeed and put a bookmark into the
        // store, where the checks on the request count and the empty list would notice it.
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{"bookmarks":[{"id":"b1","question_id":"q1"}]}})"));
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore::Inputs in;
        in.preselectIds = ids;
        BookmarkPracticeFilterStore store(&service, in);
        QStringList messages;
        QVariantMap opened;
        // Both signals are connected before open(), because open() itself starts the practice on
        // this road.
        connect(&store, &BookmarkPracticeFilterStore::message, this, [&](const QString& m, bool) { messages << m; });
        connect(&store, &BookmarkPracticeFilterStore::opened, this, [&](const QString&, const QVariantMap& a) { opened = a; });
        store.open();
        // loaded() is already true when open() returns, as there is no list to wait for. It does
        // not mean that bookmarks are present.
        QVERIFY(store.loaded());
        QVERIFY(QTest::qWaitFor([&] { return !store.busy(); }, 3000));
        // Gives a late extra request or message time to arrive before they are counted below.
        QTest::qWait(50);
        // The first request must be the start itself, so its body holds the title and mode the
        // store chose.
        const Json sent = json_kit::parse(net.requests.first().body);
        QCOMPARE(QString::fromStdString(sent.value("title", "")), title);
        QCOMPARE(QString::fromStdString(sent.value("mode", "")), QStringLiteral("practice"));
        QCOMPARE(net.requests.size(), 1);  // no facet or list request on this road
        if (startOk) {
            QCOMPARE(opened.value("userexamId").toString(), QStringLiteral("ue7"));
            QCOMPARE(opened.value("isPracticeExam").toBool(), true);
        } else {
            // The whole list is compared, so the failure is reported once and nothing else is
            // said.
            QCOMPARE(messages, QStringList{"Could not start session — please retry."});
            QCOMPARE(store.ctaLabel(), QStringLiteral("Start practice (0 Qs) →"));
            QVERIFY(store.finalBookmarks().isEmpty());
        }
    }

    // Each mode's button text, what the server is asked for and how the player opens.
    void startModes_data() {
        // Labels count the three loaded bookmarks. The player's time counts those with a question:
        // in test mode q1 and q3 give 2 × 60 = 120 seconds. Only the test row opens the player
        // with isPracticeExam false; reading counts as practice there.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("practiceExam");
        QTest::addColumn<int>("seconds");  // the time the player is given; 0 for none
        QTest::newRow("practice") << int(BookmarkPracticeFilterStore::Mode::practice) << "Start practice (3 Qs) →" << "practice" << true << 0;
        QTest::newRow("test") << int(BookmarkPracticeFilterStore::Mode::test) << "Start test (3 Qs) →" << "test" << false << 120;  // two of the three have a question
        QTest::newRow("read") << int(BookmarkPracticeFilterStore::Mode::read) << "Read mode (3 Qs) →" << "read" << true << 0;
    }
    void startModes() {
        QFETCH(int, mode);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, kThreeMcqs));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        // The two answers are served in turn: the first start gets a session, the second a success
        // without one, for the end of the test.
        net.on("POST", studyTestPath("/bookmarks/unified/start-practice-from-filters"),
               {Answer::json(200, R"({"success":true,"data":{"userExamId":"ue3"}})"), Answer::json(200, R"({"success":true,"data":{}})")});
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore store(&service, {});
        QVariantMap opened;
        QStringList messages;
        connect(&store, &BookmarkPracticeFilterStore::opened, this, [&](const QString&, const QVariantMap& a) { opened = a; });
        connect(&store, &BookmarkPracticeFilterStore::message, this, [&](const QString& m, bool) { messages << m; });
        store.open();
        // loaded() alone is not enough, because it says nothing about how many bookmarks are in;
        // the label below needs the three.
        QVERIFY(QTest::qWaitFor([&] { return store.loaded() && store.finalBookmarks().size() == 3; }, 3000));
        // The mode is changed after the load, so label and request follow the current mode and not
        // the one the store was opened with.
        store.setMode(BookmarkPracticeFilterStore::Mode(mode));
        QTEST(store.ctaLabel(), "label");
        store.start();
        // The opened signal brings the player's arguments, so a filled map means that the server
        // gave a session.
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
        QTEST(opened.value("isPracticeExam").toBool(), "practiceExam");
        QFETCH(int, seconds);
        // Without a time limit the key must be absent; a 0 under it would fail here.
        QCOMPARE(opened.contains(QStringLiteral("remainingTime")), seconds > 0);
        // toInt() below would also convert the text "120", so the type is checked separately.
        if (seconds > 0) QCOMPARE(opened.value(QStringLiteral("remainingTime")).typeId(), QMetaType::Int);
        // In the rows without a limit the missing key gives an invalid value, which converts to 0
        // and equals the column.
        QCOMPARE(opened.value(QStringLiteral("remainingTime")).toInt(), seconds);
        QCOMPARE(opened.value("title").toString(), QStringLiteral("Bookmarked MCQs"));
        const Json body = json_kit::parse(net.requests.last().body);
        QTEST(QString::fromStdString(body.value("mode", "")), "sent");
        // The default of -1 tells a missing key from the 0 that has to be sent.
        QVERIFY(body.value("max_questions", -1) == 0);
        // A second start the server gives no session for says so and leaves the screen as it was.
        store.start();
        QVERIFY(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 3000));
        // A success without a userExamId is read as "nothing matched", not as a failed connection.
        QCOMPARE(messages.last(), QStringLiteral("No bookmarks matched your filters — adjust them or pick a different topic."));
        // The store has to leave its busy state after the refusal too, so that another start is
        // possible.
        QVERIFY(!store.busy());
    }

    // The source switches leave other sources in; topics and books narrow the loaded list; a
    // single topic travels with the requests, two do not.
    void localNarrowing() {
        // The four bookmarks are built so that the narrowings differ: a and c share a topic, a
        // alone has a book, and c and d come from sources without a switch of their own.
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, R"({"success":true,"data":{"bookmarks":[
            {"id":"a","source":"mcq_bank","topic_name":"Shock","question_id":"q1","book_source":"Harrison"},
            {"id":"b","source":"mock_exam","topic_name":"Renal","question_id":"q2"},
            {"id":"c","source":"custom_module","topic_name":"Shock","question_id":"q3"},
            {"id":"d","source":"daily_quiz","topic_name":"Sepsis","question_id":"q4"}]}})"));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        net.on("POST", studyTestPath("/bookmarks/unified/start-practice-from-filters"), Answer::json(200, R"({"success":true,"data":{}})"));
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        // The virtual clock moves by itself here, so the quiet time before a reload passes without
        // explicit steps.
        clock.setAutoAdvance(true);
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore store(&service, {});
        store.open();
        QVERIFY(QTest::qWaitFor([&] { return store.finalBookmarks().size() == 4; }, 3000));
        // With no facet counts the source rows count the loaded list.
        QCOMPARE(store.sourceCount(QStringLiteral("mcq_bank")), 1);
        // Takes a (mcq_bank) and b (mock_exam) out; c and d have other sources and stay.
        store.setIncludeMcqBank(false);
        store.setIncludeMock(false);
        QStringList ids;
        for (const UnifiedBookmark& b : store.finalBookmarks()) ids << b.id;
        QCOMPARE(ids, (QStringList{"c", "d"}));
        store.start();
        QVERIFY(QTest::qWaitFor([&] { return net.count("POST", studyTestPath("/bookmarks/unified/start-practice-from-filters")) == 1; }, 3000));
        // With both switches off, "sources" goes out as an empty array. The default is null, so a
        // missing key would fail the comparison.
        QVERIFY(json_kit::parse(net.requests.last().body).value("sources", Json()) == Json::array());
        // The start has to be finished before the filters change again, so its request is not
        // mixed up with the counts that follow.
        QVERIFY(QTest::qWaitFor([&] { return !store.busy(); }, 3000));
        store.setIncludeMcqBank(true);
        store.setIncludeMock(true);
        // From here the reloads are counted relative to this number, since earlier requests stay
        // in the record.
        const int first = int(net.requests.size());
        store.toggleTopic(QStringLiteral("Shock"));
        // Checked before waiting for a reply: the loaded list is narrowed at once to a and c, and
        // the reload follows.
        QCOMPARE(store.finalBookmarks().size(), 2);
        QVERIFY(QTest::qWaitFor([&] { return net.requests.size() == first + 2; }, 3000));
        // List and facets must carry the same topic, in whichever order they were sent.
        for (int i = first; i < first + 2; ++i)
            QCOMPARE(QUrlQuery(net.requests[i].url).queryItemValue("topic", QUrl::FullyDecoded), QStringLiteral("Shock"));
        // The reload has to end before the next count is taken, or a late request would be
        // credited to the wrong change.
        QVERIFY(QTest::qWaitFor([&] { return !store.loadingIds(); }, 3000));
        const int before = int(net.requests.size());
        store.toggleTopic(QStringLiteral("Renal"));
        QVERIFY(QTest::qWaitFor([&] { return net.requests.size() == before + 2; }, 3000));
        // With Shock and Renal chosen neither is sent; the store asks without a topic and narrows
        // the reply itself.
        for (int i = before; i < before + 2; ++i) QVERIFY(!QUrlQuery(net.requests[i].url).hasQueryItem("topic"));
        QVERIFY(QTest::qWaitFor([&] { return !store.loadingIds(); }, 3000));
        // The fake server returns the same four bookmarks whatever the query, so dropping d
        // (Sepsis) is the store's own work.
        QCOMPARE(store.finalBookmarks().size(), 3);  // Shock twice and Renal
        // The book adds to the topics instead of replacing them. Of a, b and c only a has
        // "Harrison"; a bookmark without a book source drops out.
        store.toggleBook(QStringLiteral("Harrison"));
        QCOMPARE(store.finalBookmarks().size(), 1);
        QCOMPARE(store.ctaLabel(), QStringLiteral("Start practice (1 Qs) →"));  // the button's short form counts in "Qs" alone
        QCOMPARE(net.requests.size(), before + 2);  // a book source only narrows what is loaded
    }

    // A custom module is made of the matching questions that carry an id; how each reply reads.
    void customModule_data() {
        // A refusal and an unreadable reply are told apart. The server's own "nope" is not shown
        // but replaced by a fixed text, while a body that is not JSON is reported like a lost
        // connection.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("transportFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opensList");
        QTest::newRow("an id, no success") << QByteArray(R"({"_id":"m1"})") << false << "Custom module created." << true;
        QTest::newRow("success") << QByteArray(R"({"success":true})") << false << "Custom module created." << true;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"nope"})") << false
                                 << "Couldn't create module — try again or contact support." << false;
        QTest::newRow("not json") << QByteArray("<html>") << false << "Network issue — please retry." << false;
        // The body is unused in this row, because the transport fails before there is a reply.
        QTest::newRow("no connection") << QByteArray() << true << "Network issue — please retry." << false;
    }
    void customModule() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, transportFails);
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        // Delays on the store's clock pass by themselves, so the longer real-time wait below does
        // not have to sit them out.
        clock.setAutoAdvance(true);
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, kThreeMcqs));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        net.on("POST", studyTestPath("/customTest/create"),
               transportFails ? Answer::fail(testing_support::FakeTransport::Fault::Connection) : Answer::json(200, reply));
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore store(&service, {});
        QStringList messages;
        QString route;
        connect(&store, &BookmarkPracticeFilterStore::message, this, [&](const QString& m, bool) { messages << m; });
        // Records the route alone; it stays empty in the failing rows, which is what "opensList"
        // false compares with.
        connect(&store, &BookmarkPracticeFilterStore::opened, this, [&](const QString& r, const QVariantMap&) { route = r; });
        store.open();
        QVERIFY(QTest::qWaitFor([&] { return store.finalBookmarks().size() == 3; }, 3000));
        store.setMode(BookmarkPracticeFilterStore::Mode::customModule);
        // A title of blanks counts as none: the request below must carry the default "Bookmarked
        // MCQs".
        store.setTitle(QStringLiteral("   "));
        QCOMPARE(store.ctaLabel(), QStringLiteral("Create module (3 Qs) →"));  // the one without an id counts here
        store.start();
        QVERIFY(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
        QTEST(messages.last(), "message");
        // The list of modules opens on success alone; after a failure the student stays on the
        // filter with the choices intact.
        QTEST(route == QLatin1String("customtestlist"), "opensList");
        QVERIFY(!store.busy());
        // The request is recorded even when the transport fails, so the body is checked in the
        // failing rows as well.
        const Json body = json_kit::parse(net.requests.last().body);
        QCOMPARE(QString::fromStdString(body.value("testName", "")), QStringLiteral("Bookmarked MCQs"));
        // The number is that of the questions sent, not of the matching bookmarks: b2 has no
        // question id, so three bookmarks make a module of 2.
        QCOMPARE(QString::fromStdString(body.value("Description", "")), QStringLiteral("Created from 2 bookmarked questions"));
        QVERIFY(body.value("NumberOfQuestions", 0) == 2);
        // The duration is the text "2", a minute a question, while NumberOfQuestions is a number.
        // JSON comparison keeps the two types apart, so sending 2 here would fail.
        QVERIFY(body.value("time_duration", Json()) == Json("2"));
        // The ids keep the order of the list, with the bookmark that lacks one left out instead of
        // sent as null.
        QVERIFY(body.value("question_ids", Json()) == Json::array({"q1", "q3"}));
        QCOMPARE(QString::fromStdString(body.value("source", "")), QStringLiteral("bookmarks"));
    }

    // Asked for a module before the list is in, the screen says it is loading and makes the
    // module once the list arrives; with nothing matching it makes none.
    void customModuleWaitsForTheList() {
        testing_support::TempAppDirs dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        const std::shared_ptr<void> restoreClock(nullptr, [](void*) { Clock::setSource(nullptr); });
        testing_support::FakeTransport net;
        // The reply is held back for 1000 ms so that start() below is called while the list is
        // still on its way. Auto-advance stays off until the waiting itself has been checked.
        net.on("GET", studyTestPath("/bookmarks/unified"), Answer::json(200, kThreeMcqs).after(1000));
        net.on("GET", studyTestPath("/bookmarks/unified/filter-facets"), Answer::json(200, R"({"success":true,"data":{}})"));
        net.on("POST", studyTestPath("/customTest/create"), Answer::json(200, R"({"success":true})"));
        UnifiedBookmarksService service;
        BookmarkPracticeFilterStore store(&service, {});
        QStringList messages;
        connect(&store, &BookmarkPracticeFilterStore::message, this, [&](const QString& m, bool) { messages << m; });
        store.open();
        store.setMode(BookmarkPracticeFilterStore::Mode::customModule);
        store.start();
        // The message is there as soon as start() returns, without a turn of the event loop.
        QCOMPARE(messages, QStringList{"Loading bookmarks…"});
        // 800 ms stays short of the 1000 ms reply, so a module request at this point would mean
        // that the store did not wait for the list.
        clock.advance(800);
        QCOMPARE(net.count("POST", studyTestPath("/customTest/create")), 0);
        clock.setAutoAdvance(true);
        // The second message is the outcome. The student does not have to press start again once
        // the list is in.
        QVERIFY(QTest::qWaitFor([&] { return messages.size() == 2; }, 5000));
        QCOMPARE(messages.last(), QStringLiteral("Custom module created."));
        // Exactly one request: the waiting start must not create the module twice when the list
        // arrives.
        QCOMPARE(net.count("POST", studyTestPath("/customTest/create")), 1);
    }

    // One walk through the real screens, run in both themes: filter, player and back, then the
    // digest and smart revision. The parts share one window and its log of opened routes, so what
    // an earlier part opened is still there for the later ones.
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
        // Becomes null if the screen is destroyed while the player is open, which is what the
        // check after the start looks for. A plain pointer could not tell.
        const QPointer<BookmarkPracticeFilterScreen> held(filter);
        // The store is checked for null first because the screen may be found before it has one.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return filter->store() && filter->store()->loaded() && !filter->store()->finalBookmarks().isEmpty(); }));
        QVERIFY(w.world.shot(QStringLiteral("practice_filter_") + theme));
        // The filter screen gives way to the player: its bookmarks are read before the start.
        QStringList bookmarked;
        for (const UnifiedBookmark& b : filter->store()->finalBookmarks())
            if (b.questionId) bookmarked << *b.questionId;
        QStringList titles;
        // Only the texts on display count, since the name in the player's question must be one the
        // student can see.
        for (KitText* t : filter->findChildren<KitText*>())
            if (t->isVisible()) titles << t->text();
        filter->store()->start();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("practicetestExams")); }));
        // The session id is the link between the parts: the paper is read by it and the answer is
        // filed under it.
        const QString session = w.argumentsOf(QStringLiteral("practicetestExams")).value("userexamId").toString();
        QVERIFY(!session.isEmpty());
        // The player's leave question sends the student back to this screen, the one whose
        // progress block resumes the practice, by the title it shows.
        const QString place = w.argumentsOf(QStringLiteral("practicetestExams")).value("resumeFrom").toString();
        QCOMPARE(place, QStringLiteral("the Practice bookmarked MCQs screen"));
        // Cuts the four characters of "the " from the front and, with them, the seven of " screen"
        // from the end, 11 in total. That leaves "Practice bookmarked MCQs", which must be among
        // the visible titles.
        QVERIFY2(titles.contains(place.mid(4, place.size() - 11)), qPrintable(titles.join(QLatin1Char('|'))));
        // The player reads the session's questions by its id: they are the bookmarked MCQs.
        const QList<ExamPaperDataModel> paper =
            testing_support::awaitTask(ApiService().examPracticeQuestionPaperData(session, QStringLiteral("All Questions"), true));
        // Two at least, because one gets answered and another has to remain for the practice to be
        // resumable.
        QVERIFY(paper.size() >= 2);
        for (const ExamPaperDataModel& q : paper) QVERIFY2(bookmarked.contains(q.sId.value_or(QString())), qPrintable(q.sId.value_or(QString())));
        // The student answers the first question and leaves the rest for later.
        const Json answer{{"customUserExam_id", session.toStdString()}, {"question_id", paper[0].sId.value_or(QString()).toStdString()},
                          {"selected_option", "A"}, {"attempted", true}, {"time", "00:00:20"}};
        // Sent straight to the server in place of a click in the player, so this test depends on
        // the stored answer and not on the player's own screen.
        const std::optional<HttpReply> answered = testing_support::awaitTask(
            PlatformHttp().send(PlatformRequest::post(QStringLiteral("/CustomUserAnswer/create"), QByteArray::fromStdString(answer.dump()))));
        QVERIFY2(answered && answered->statusCode < 300, answered ? answered->body.constData() : "no reply");
        // ...and it is there to come back to: the player opened over it, so leaving the player
        // ("Save & Exit" closes it) shows this screen, not the one before it, whose progress block
        // now offers that practice from the question after the answered one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The line above carries out pending deletions first. Without it a screen already marked
        // for deletion would still look alive here.
        QVERIFY(held);
        w.world.back();
        // The pointer is tested again in the wait, as going back runs events that could delete the
        // screen.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return held && held->isVisible(); }));
        // The button appears once the progress block has fetched its data anew after the return,
        // so it is polled and not expected at once.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* resume = held->dashboard()->findChild<sheet_parts::CtaButton*>(QStringLiteral("resumePractice"));
            return resume && resume->isVisible();
        }));
        // One question is answered, so the resume position is index 1, shown counting from one as
        // Q2.
        QCOMPARE(held->dashboard()->findChild<sheet_parts::CtaButton*>(QStringLiteral("resumePractice"))->label(), QStringLiteral("Resume from Q2"));
        QCOMPARE(held->dashboard()->findChild<KitText*>(QStringLiteral("practiceHint"))->text(),
                 QStringLiteral("Session in progress — resume where you left off"));

        // The digest answers every window; a topic block opens that topic's smart revision, the
        // confidence scan opens nothing.
        w.world.open(QStringLiteral("bookmarksexamdigest"), QVariantMap{{"days_to_exam", 10}});
        auto* digest = w.world.window()->findChild<ExamWeekDigestScreen*>();
        QVERIFY(digest);
        // The days label is drawn after the reply has arrived, so its presence marks the digest as
        // loaded.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return digest->findChild<KitText*>(QStringLiteral("digestDays")); }));
        QCOMPARE(digest->findChild<KitText*>(QStringLiteral("digestDays"))->text(), QStringLiteral("10 days to exam"));
        // Ten days is not one of the windows on offer, so no chip may be marked. Widgets without
        // the property read as false, which lets the loop go over all children without picking out
        // the chips.
        for (QWidget* chip : digest->findChildren<QWidget*>()) QVERIFY(!chip->property("current").toBool());
        QTest::mouseClick(digest->findChild<QWidget*>(QStringLiteral("window_3")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            // Choosing a window redraws the digest. Pending deletions are carried out inside the
            // wait, or findChild could keep returning the replaced label with the old number.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* s = digest->findChild<KitText*>(QStringLiteral("digestDays"));
            return s && s->text() == QStringLiteral("3 days to exam");
        }));
        QCOMPARE(digest->findChild<QWidget*>(QStringLiteral("window_3"))->property("current").toBool(), true);
        // The digest has one card for each day of the window, so three days give three cards.
        QCOMPARE(digest->findChildren<QWidget*>(QStringLiteral("dayCard")).size(), 3);
        QVERIFY(digest->findChild<QWidget*>(QStringLiteral("confidenceScan")));
        // The scan must not even be a button, so there is nothing to click and no route for it to
        // open.
        QVERIFY(!qobject_cast<QAbstractButton*>(digest->findChild<QWidget*>(QStringLiteral("confidenceScan"))));
        QVERIFY(w.world.shot(QStringLiteral("digest_") + theme));
        w.world.opened.clear();
        QCoreApplication::processEvents();
        auto* block = digest->findChild<QAbstractButton*>(QStringLiteral("topicBlock"));
        QVERIFY(block->isVisible());
        QVERIFY(block);
        QTest::mouseClick(block, Qt::LeftButton);
        const QString topic = block->accessibleName();
        // The block's accessible name is its topic, and the wait ends when a revision screen
        // exists for exactly that topic.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* plan = w.world.window()->findChild<SmartRevisionScreen*>();
            return plan && plan->topic() == topic;
        }));

        // Smart revision: a practice step starts an attempt of its questions.
        w.world.open(QStringLiteral("bookmarkssmartrevision"), QVariantMap{{"topic", QVariant()}});
        auto* revision = w.world.window()->findChild<SmartRevisionScreen*>();
        QVERIFY(revision);
        // The plan stays without a value until the reply is in; the steps are read below.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return revision->plan().has_value(); }));
        QVERIFY(w.world.shot(QStringLiteral("smart_revision_") + theme));
        // The quiz is expected as the last step, and the next line confirms it, so a plan in
        // another order fails here and not later in a confusing way.
        const int quiz = int(revision->plan()->steps.size()) - 1;
        QCOMPARE(revision->plan()->steps[quiz].kind, QStringLiteral("quiz"));
        // The filter part already opened the same player route. Without clearing, the wait would
        // end at once and the first match would be that older practice.
        w.world.opened.clear();
        revision->openStep(quiz);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("practicetestExams")); }));
        // A quiz runs as a test, unlike the practice started from the filter, so the flag is false
        // here.
        QCOMPARE(w.argumentsOf(QStringLiteral("practicetestExams")).value("isPracticeExam").toBool(), false);
    }

    // The digest's window from the route: a number truncated, anything else 7.
    void digestDaysFromRoute_data() {
        // The column is a QVariant, not a map, so the rows can pass no arguments at all or
        // arguments of another kind.
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<int>("days");
        QTest::newRow("none") << QVariant() << 7;
        QTest::newRow("no key") << QVariant(QVariantMap{}) << 7;
        QTest::newRow("10") << QVariant(QVariantMap{{"days_to_exam", 10}}) << 10;
        QTest::newRow("12.7") << QVariant(QVariantMap{{"days_to_exam", 12.7}}) << 12;
        // Digits in a string are not converted: "14" counts as no number and gives the default 7.
        QTest::newRow("text") << QVariant(QVariantMap{{"days_to_exam", "14"}}) << 7;
        QTest::newRow("not a map") << QVariant(QVariantList{14}) << 7;
    }
    void digestDaysFromRoute() {
        QFETCH(QVariant, args);
        QTEST(ExamWeekDigestScreen::daysFromRoute(args), "days");
    }

    // A count of zero disappears together with its icon and separator: 3 notes, 0 videos and 12
    // MCQs read "📝 3 · 📋 12" with no gap for the videos. When all three are zero the line is
    // empty.
    void digestBlockCounts_data() {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("videos");
        QTest::addColumn<int>("mcqs");
        QTest::addColumn<QString>("line");
        QTest::newRow("notes and MCQs") << 3 << 0 << 12 << "📝 3 · 📋 12";
        QTest::newRow("all three") << 1 << 2 << 3 << "📝 1 · 🎥 2 · 📋 3";
        QTest::newRow("videos only") << 0 << 4 << 0 << "🎥 4";
        QTest::newRow("none") << 0 << 0 << 0 << "";
    }
    void digestBlockCounts() {
        DigestBlock block;
        QFETCH(int, notes);
        QFETCH(int, videos);
        QFETCH(int, mcqs);
        block.notes = notes;
        block.videos = videos;
        block.mcqs = mcqs;
        QTEST(exam_digest_views::blockCounts(block), "line");
    }

    // With no digest, or one without days, only the empty text shows: no header, no window.
    void digestEmpty_data() {
        // Two causes lead to one text. In the first row the total of 9 bookmarks does not matter,
        // since it is the empty list of days that decides; in the second a server error is shown
        // the same way, without a message of its own.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no days") << 200 << QByteArray(R"({"success":true,"data":{"total_bookmarks":9,"days":[]}})");
        QTest::newRow("failed") << 500 << QByteArray("{}");
    }
    void digestEmpty() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        net.on("GET", studyTestPath("/bookmarks/unified/exam-digest"), Answer::json(status, body));
        // Service and transport are declared before the screen, so they are still there when the
        // screen is destroyed.
        UnifiedBookmarksService service;
        ExamWeekDigestScreen screen(7, &service);
        screen.resize(600, 500);
        screen.show();
        // The empty text is drawn after the reply, so finding it also shows that loading has
        // ended.
        QVERIFY(QTest::qWaitFor([&] { return screen.findChild<KitText*>(QStringLiteral("digestEmpty")); }, 3000));
        QCOMPARE(screen.findChild<KitText*>(QStringLiteral("digestEmpty"))->text(),
                 QStringLiteral("No digest available yet — bookmark a few items and we'll generate your personalised revision plan."));
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("digestHeader")));
        // The window given to the constructor goes out with the request even though nothing of it
        // shows on the empty screen.
        QCOMPARE(QUrlQuery(net.requests.first().url).queryItemValue("days_to_exam"), QStringLiteral("7"));
    }

    // Each step kind's icon and tint, the kind compared exactly.
    void revisionStepLooks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("tint");
        // The accent is looked up through a widget, so a bare one is made to ask for it; the other
        // tints are fixed colours.
        QWidget probe;
        const QColor accent = AppTokens::accent(&probe);
        QTest::newRow("notes") << "notes" << "menu_book" << QColor(0xFFFFA000);
        QTest::newRow("video") << "video" << "play_circle_outline" << QColor(0xFFE52A2A);
        QTest::newRow("mcq practice") << "mcq_practice" << "checklist" << accent;
        QTest::newRow("quiz") << "quiz" << "flash_on" << QColor(0xFF14A38B);
        // A kind without a look of its own gets the general bookmark icon in the accent colour, so
        // a new kind from the server still draws.
        QTest::newRow("flashcards") << "flashcards" << "bookmark_border" << accent;
        QTest::newRow("Notes with a capital") << "Notes" << "bookmark_border" << accent;
    }
    void revisionStepLooks() {
        QFETCH(QString, kind);
        QWidget probe;
        const smart_revision_views::StepLook look = smart_revision_views::stepLook(kind);
        QTEST(look.icon, "icon");
        // The tint is a function of a widget, not a stored colour, and has to be called before it
        // can be compared.
        QTEST(look.tint(&probe), "tint");
    }

    // The plan drawn from a reply, and what tapping its steps does.
    void revisionPlanScreen() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The steps leave fields out on purpose: the first has an empty link, the second neither
        // duration nor questions, and the plan itself has no topic, total or explanation.
        net.on("GET", studyTestPath("/bookmarks/unified/revision-plan"), Answer::json(200, R"({"success":true,"data":{"steps":[
            {"kind":"notes","title":"Read","subtitle":"one\ntwo\nthree","duration_min":10,"deep_link":""},
            {"kind":"mcq_practice","title":"Empty practice"},
            {"kind":"quiz","title":"Quiz","question_ids":["q1","q2"],"duration_min":5}]}})"));
        net.on("POST", studyTestPath("/bookmarks/unified/start-practice"), Answer::json(200, R"({"success":false})"));
        UnifiedBookmarksService service;
        // The window owns the screen through Qt's parent link and is declared after the service,
        // so the screen is gone before the service it uses.
        QWidget window;
        window.resize(700, 700);
        auto* screen = new SmartRevisionScreen(QString(), &service, &window);
        screen->resize(700, 700);
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return screen->plan().has_value(); }, 3000));
        QCoreApplication::processEvents();
        // An empty topic is left out of the query altogether, and the heading says "Your
        // bookmarks" in its place.
        QVERIFY(!QUrlQuery(net.requests.first().url).hasQueryItem("topic"));
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("revisionTopic"))->text(), QStringLiteral("Your bookmarks"));
        // The total comes from the reply, which has none, so it reads 0; the 10 and 5 minutes of
        // the steps are not added up.
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("revisionTotal"))->text(), QStringLiteral("Total ~0 minutes"));
        QStringList minutes, icons;
        for (auto* m : screen->findChildren<KitText*>(QStringLiteral("stepMinutes"))) minutes << m->text();
        for (auto* t : screen->findChildren<QWidget*>(QStringLiteral("stepTile"))) icons << t->property("icon").toString();
        // The step without a duration still shows a label, "0 min", so the labels stay in line
        // with the cards.
        QCOMPARE(minutes, (QStringList{"10 min", "0 min", "5 min"}));
        QCOMPARE(icons, (QStringList{"menu_book", "checklist", "flash_on"}));
        // The accessible name joins the step's position, counted from one, with its title.
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("stepCard")).first()->accessibleName(), QStringLiteral("1. Read"));
        // An empty explanation leaves the heading alone in its card.
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("whyCard")));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("whyText")));
        const QList<QWidget*> cards = screen->findChildren<QWidget*>(QStringLiteral("stepCard"));
        // A notes step without a link does nothing; a practice step without questions says so
        // and sends nothing; a quiz the server does not start says so.
        QTest::mouseClick(cards[0], Qt::LeftButton);
        QTest::mouseClick(cards[1], Qt::LeftButton);
        // Checked after both clicks: neither the notes step nor the practice without questions may
        // reach the server.
        QCOMPARE(net.count("POST", studyTestPath("/bookmarks/unified/start-practice")), 0);
        QStringList toasts;
        for (auto* t : BottomToast::visibleToasts(screen)) toasts << t->message();
        // Two clicks but one message: the notes step stays silent, and the text belongs to the
        // practice step.
        QCOMPARE(toasts, QStringList{"No questions in this step yet."});
        QTest::mouseClick(cards[2], Qt::LeftButton);
        // The first toast is still on show when the second comes, so two are expected and the last
        // is the newer.
        QVERIFY(QTest::qWaitFor([&] { return BottomToast::visibleToasts(screen).size() == 2; }, 3000));
        QCOMPARE(BottomToast::visibleToasts(screen).last()->message(), QStringLiteral("Could not start this step — try again from MCQ Bank."));
        const Json sent = json_kit::parse(net.requests.last().body);
        // A quiz is started in "test" mode, and the attempt takes the title of the step.
        QCOMPARE(QString::fromStdString(sent.value("mode", "")), QStringLiteral("test"));
        QCOMPARE(QString::fromStdString(sent.value("title", "")), QStringLiteral("Quiz"));
    }

    // The filter screen driven by clicks: source rows, status and topic chips (six, then all),
    // the mode picker with the module name, and the start button's text.
    void practiceFilterClicks() {
        BookmarkStudyWorld w(false);
        if (!w.world.ready()) QSKIP("sandbox not available");
        QVariantList topics;
        // Twelve topics are twice the six that the collapsed row shows, so both states of the row
        // can be told apart.
        for (int i = 1; i <= 12; ++i) topics << QStringLiteral("Topic %1").arg(i);
        w.world.open(QStringLiteral("bookmarkspracticefilter"), QVariantMap{{"stats_topics", topics}, {"preselect_tags", QVariantList{"wrong"}},
                                                                             {"preselect_topic", "Topic 2"}});
        auto* filter = w.world.window()->findChild<BookmarkPracticeFilterScreen*>();
        QVERIFY(filter);
        // Both conditions are needed: the store may have loaded while the request for the matching
        // bookmarks is still running, and its reply would redraw the chips under the test.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return filter->store() && filter->store()->loaded() && !filter->store()->loadingIds(); }));
        using Chip = practice_filter_parts::FilterChip;
        // A redraw's new widgets show, and those it replaced go, on the next turn of the event loop.
        const auto settle = [] {
            // Both steps are needed, in this order. processEvents() shows the new widgets but can
            // leave objects marked with deleteLater() in place, and findChild would then still
            // return the old ones; the second call removes them.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Returns the texts of a row's chips in order, with "*" before a chosen one, so state and
        // text can be compared together. It settles first, and a row that is not there gives an
        // empty list.
        const auto chipsOf = [&](const QString& row) {
            settle();
            QStringList out;
            if (auto* box = filter->findChild<QWidget*>(row))
                for (Chip* c : box->findChildren<Chip*>()) out << (c->chosen() ? QStringLiteral("*") : QString()) + c->text();
            return out;
        };
        QCOMPARE(chipsOf(QStringLiteral("topicChips")).size(), 6);
        QVERIFY(chipsOf(QStringLiteral("topicChips")).contains(QStringLiteral("*Topic 2")));
        // The text goes on with a count that depends on the sandbox data, so just the fixed
        // beginning is compared.
        QVERIFY(chipsOf(QStringLiteral("statusChips")).first().startsWith(QStringLiteral("*Wrong · ")));
        // The field exists and holds the default title even while it is hidden outside
        // custom-module mode, so its text can be read here.
        QCOMPARE(filter->findChild<KitTextField*>(QStringLiteral("moduleName"))->text(), QStringLiteral("Bookmarked Wrong · Topic 2"));
        settle();
        // Looked up again after each redraw, because a pointer from before it may refer to a
        // replaced button.
        auto* more = filter->findChild<PillButton*>(QStringLiteral("topicsShowAll"));
        QVERIFY(more);
        QCOMPARE(more->accessibleName(), QStringLiteral("Show all"));
        QTest::mouseClick(more, Qt::LeftButton);
        QCOMPARE(chipsOf(QStringLiteral("topicChips")).size(), 12);
        settle();
        QCOMPARE(filter->findChild<PillButton*>(QStringLiteral("topicsShowAll"))->accessibleName(), QStringLiteral("Show less"));

        // A status chip is chosen at once and asked for after the quiet time.
        settle();
        QTest::mouseClick(filter->findChild<Chip*>(QStringLiteral("statusChips_slow")), Qt::LeftButton);
        // Read straight after the click, before the reload, so the chip follows the choice and not
        // the server's reply.
        QVERIFY(chipsOf(QStringLiteral("statusChips")).at(2).startsWith(QStringLiteral("*Slow > 90s · ")));
        // Waits for the delayed reload to end, so that its redraw does not replace the source rows
        // during the next step.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return filter->store()->statusTags().contains(QStringLiteral("slow")) && !filter->store()->loadingIds(); }));

        // The source rows flip their switch.
        settle();
        auto* bank = filter->findChild<practice_filter_parts::CheckRow*>(QStringLiteral("sourceMcqBank"));
        QVERIFY(bank->label().startsWith(QStringLiteral("MCQ Bank (")));
        QTest::mouseClick(bank, Qt::LeftButton);
        // The store changes within the click itself. The row on the screen is compared after
        // settling, through a fresh lookup, since the redraw replaces it.
        QVERIFY(!filter->store()->includeMcqBank());
        settle();
        QVERIFY(!filter->findChild<practice_filter_parts::CheckRow*>(QStringLiteral("sourceMcqBank"))->checked());

        // The mode picker: the module name only in custom-module mode; the button follows.
        QVERIFY(!filter->findChild<KitTextField*>(QStringLiteral("moduleName"))->isVisible());
        settle();
        // The number in the name is the position of the mode in the picker; the store's mode is
        // checked next to confirm that position 3 is the custom module.
        QTest::mouseClick(filter->findChild<QWidget*>(QStringLiteral("mode_3")), Qt::LeftButton);
        settle();
        QCOMPARE(filter->store()->mode(), BookmarkPracticeFilterStore::Mode::customModule);
        QVERIFY(filter->findChild<KitTextField*>(QStringLiteral("moduleName"))->isVisible());
        auto* start = filter->findChild<CustomButton*>(QStringLiteral("startButton"));
        // The number of questions depends on the sandbox, so the comparison stops at the opening
        // bracket.
        QVERIFY(start->props().text.startsWith(QStringLiteral("Create module (")));
        QVERIFY(filter->findChild<KitText*>(QStringLiteral("resolvedCount"))->text().endsWith(QStringLiteral(" questions match your filters")));
        QVERIFY(w.world.shot(QStringLiteral("practice_filter_module_light")));
    }

    // Clean-up pre-selects every candidate and removes the confirmed selection in one request.
    void cleanupAgainstSandbox() {
        BookmarkStudyWorld w(false);
        if (!w.world.ready()) QSKIP("sandbox not available");
        // A correct, unguessed answer makes a bookmark a clean-up candidate.
        UnifiedBookmarksService& service = *w.world.scope()->get<UnifiedBookmarksService>();
        // The state before the clean-up; the count after the removal is compared with it.
        const UnifiedBookmarksPage before = testing_support::awaitTask(service.list({}));
        // A failed load would otherwise look like a student without bookmarks.
        QVERIFY(!before.loadFailed);
        // A question opened with its answer (the bookmark card's preview) is not "never reviewed".
        const UnifiedBookmark* looked = nullptr;
        // The bookmark must be stale, so that it would be proposed if left alone, and must have a
        // question id, since the preview is fetched by it. The loop does not stop at the first
        // match, so the last one is used. The pointer refers into "before", which lives until the
        // end of the test.
        for (const UnifiedBookmark& b : before.bookmarks)
            if (b.questionId && !b.questionId->isEmpty() && !b.isCorrect && unified_bookmarks_rules::isStale(b, QDateTime::currentDateTime())) looked = &b;
        QVERIFY(looked);
        // Done before the clean-up screen opens, as the candidates must be worked out with this
        // look already recorded.
        QVERIFY(testing_support::awaitTask(service.fetchMcqPreview(*looked->questionId)).has_value());
        w.world.open(QStringLiteral("bookmarkscleanup"));
        auto* cleanup = w.world.window()->findChild<BookmarkCleanupScreen*>();
        QVERIFY(cleanup);
        // Either outcome ends the wait, so an empty clean-up fails at the check of the selection
        // and not by running out of time.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return cleanup->findChild<QWidget*>(QStringLiteral("cleanupEmpty")) || cleanup->findChild<KitText*>(QStringLiteral("cleanupCount"));
        }));
        QVERIFY(w.world.shot(QStringLiteral("cleanup_light")));
        // The demo student's bookmarks of two weeks and more, never answered since, are proposed.
        QVERIFY(cleanup->selected().size() >= 2);
        // The looked-at bookmark would have been a candidate by its age; the preview alone keeps
        // it out.
        QVERIFY(!cleanup->selected().contains(looked->id));
        // The hub's "getting stale" count is the clean-up's "Old & never reviewed" group.
        const UnifiedBookmarksPage now = testing_support::awaitTask(service.list({}));
        // Asked from the server directly, because the screen shows the groups but the test needs
        // each candidate's type.
        const std::optional<Json> offered = testing_support::awaitTask(service.cleanupCandidates());
        QVERIFY(offered.has_value());
        int oldNeverReviewed = 0;
        for (const Json& c : (*offered)["candidates"]) oldNeverReviewed += c.value("type", "") == "ancient_unreviewed";
        // Without this the comparison below could pass as 0 equal to 0 and prove nothing.
        QVERIFY(oldNeverReviewed > 0);
        QCOMPARE(unified_bookmarks_rules::staleCount(now.bookmarks, QDateTime::currentDateTime()), oldNeverReviewed);
        // One candidate kept: the others go, the outcome comes as a snack bar, and the list
        // loaded again does not offer the kept one (pre-selected) a second time.
        const QString kept = *cleanup->selected().begin();
        // Every candidate starts selected, so toggling one takes it out, and n below counts those
        // left to be removed.
        cleanup->toggle(kept);
        const int n = int(cleanup->selected().size());
        // Stands for the student's yes to the confirmation and acts on the current selection.
        cleanup->applyConfirmed();
        const auto toasts = [&] {
            QStringList out;
            for (auto* t : BottomToast::visibleToasts(cleanup)) out << t->message();
            return out;
        };
        // Builds the text in the number that fits: n = 1 gives "Removed 1 bookmark." and n = 3
        // gives "Removed 3 bookmarks."
        const QString removed = QStringLiteral("Removed %1 bookmark%2.").arg(n).arg(n == 1 ? "" : "s");
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return toasts().contains(removed); }), qPrintable(toasts().join(QLatin1Char('|'))));
        // The colour tells success from failure, so it is checked as well as the words.
        QCOMPARE(BottomToast::visibleToasts(cleanup).last()->background(), AppTokens::success(cleanup));
        const UnifiedBookmarksPage after = testing_support::awaitTask(service.list({}));
        // The server's own list must have shrunk by exactly n, so the kept bookmark and those
        // outside the selection survived.
        QCOMPARE(after.bookmarks.size(), before.bookmarks.size() - n);
        // The list is loaded again after the removal.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !cleanup->loading() && cleanup->selected().size() != n; }) || cleanup->selected().isEmpty());
        QVERIFY(!cleanup->selected().contains(kept));
        w.world.back();
        // Opened a second time to show that keeping a bookmark outlasts the screen on which it was
        // kept.
        w.world.open(QStringLiteral("bookmarkscleanup"));
        auto* again = w.world.window()->findChild<BookmarkCleanupScreen*>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return again && !again->loading(); }));
        QVERIFY(!again->selected().contains(kept));
    }
};

// Makes the test class known to the shared runner. The .moc include has to come after the class,
// because Q_OBJECT is used in a source file and the generated code needs the full definition.
REGISTER_TEST(BookmarkStudyScreensTest);
#include "bookmark_study_screens_test.moc"
