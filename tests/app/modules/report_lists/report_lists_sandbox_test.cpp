/*
 * Drives the report list screens in a window against a sandbox server and checks the widgets, the
 * store and the pages asked for. Each test builds its own ReportListsWorld, which holds one store
 * for all its pages, and opens a route. It then waits until the store is idle or the page has its
 * content before it looks at them. Where a list needs attempts, they are made over HTTP before the
 * page that shows them is opened. Screens are often looked up again through top() after a
 * navigation, since several of one type can be stacked.
 */
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/report_lists/report_lists.h"
#include "app/modules/report_lists/view/attempt_revision_screen.h"
#include "app/modules/report_lists/store/attempt_revision.h"
#include "app/modules/report_lists/view/report_attempts_screen.h"
#include "app/widgets/tappable.h"
#include "app/modules/report_lists/view/report_level_screen.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/report_lists/view/report_list_screen.h"
#include "app/modules/report_lists/view/report_main_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"
#include "tests/support/fake_channels.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "app/modules/report_lists/view/report_solutions_opener.h"
#include "app/widgets/band_button.h"
#include "app/widgets/bottom_toast.h"
#include "tests/support/await_task.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/storage/preferences.h"
#include <QDateTime>

namespace report_lists_module {
// Declared here so that the world below can register this module alone. The definition must keep
// this signature and namespace, or the link fails.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The report lists' window against the sandbox: the reports store in scope and the module's routes.
struct ReportListsWorld {
    testing_support::SandboxScreenWorld world;
    // Parent of the store, so resetting it deletes the store at the moment the destructor chooses.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    // Not owned through this pointer. It stays null when the sandbox is not ready, which is why
    // the tests check world.ready() before they use it.
    ReportsCategoryStore* store = nullptr;

    explicit ReportListsWorld(bool dark = false) : world(QStringLiteral("report_lists"), dark, {1000, 760}) {
        if (!world.ready()) return;
        // This one instance is what the screens load into and what the tests watch through
        // isLoading(). It goes into the scope before the routes are handed over, so it is there
        // for the first page opened.
        store = new ReportsCategoryStore({}, owner.get());
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        report_lists_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ReportListsWorld() {
        // The predicate never accepts a page, so the popping does not stop early. The pages have
        // to go before the store they use; the wait then runs the event loop, which carries out
        // deferred deletions, and only after that is the store deleted.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // Blocks until the reply is there and returns its body as JSON. The status is not looked at,
    // so a refused request shows itself only in what the body lacks, such as an empty id in
    // finishAttempt.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        // Read anew at each call, so the token stored at that moment is used; without one the
        // header is sent empty.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        // A null body sends no bytes at all instead of the text null, which is what the GET calls
        // below rely on.
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path),
            HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // A submitted attempt of the ten-question cardiology test: `right` questions answered with the
    // key, one wrong, the rest left.
    QString finishAttempt(int right) {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"),
                                  Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        // A reply without _id gives an empty string, which several callers check for.
        const std::string id = created.value("_id", std::string());
        auto answer = [&](const std::string& question, const char* option) {
            call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                 Json{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", "00:00:40"},
                      {"attempted", true}});
        };
        // Takes q-card-001 upwards, so right must stay at 8 or below: question 009 is kept for the
        // wrong answer, and the two leading zeros fit one-digit numbers only. finishAttempt(3)
        // answers 001 to 003 with B and 009 with A, which leaves six of the ten open.
        for (int i = 1; i <= right; ++i) answer("q-card-00" + std::to_string(i), "B");
        answer("q-card-009", "A");
        // Asked for after the last answer, so that the report covers all of them. The reply is
        // dropped; the request itself is what matters here.
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
        return QString::fromStdString(id);
    }
    // A submitted attempt of the first grand mock (24 questions answered); its id.
    QString finishMock() {
        const Json created = call("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                  Json{{"exam_id", "mock-grand-1"}, {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T10:00:00.000Z"}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        // The paper is fetched for its question ids, which are not fixed here as they are for the
        // cardiology test.
        const Json paper = call("GET", QStringLiteral("/Exam/getAllQuestion/mock-grand-1"));
        int n = 0;
        for (const Json& q : json_kit::asArray(paper)) {
            // n counts from 1 and the loop ends at the 25th question, so at most 24 are answered.
            if (++n > 24) break;
            // Each third question gets B and the others A: with 24 questions that is 8 times B and
            // 16 times A.
            call("POST", QStringLiteral("/UserAnswer/v2/createFullTestAnswer"),
                 Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")}, {"selected_option", n % 3 ? "A" : "B"},
                      {"timePerQuestion", "00:00:45"}});
        }
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + ue);
        return ue;
    }
    // Makes the sandbox answer the next `count` requests under an API path with `mode` ("503").
    void fault(const QString& path, const char* mode, int count) {
        // The fault switch sits at the server's root, outside the API path, so the path of the URL
        // is replaced. The API path itself goes in front of the prefix instead: were the root
        // /api/, then /getreportlist would be sent as /api/getreportlist, the slash at the end
        // being cut to avoid a double one.
        QUrl url = world.apiRoot();
        QString base = url.path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        url.setPath(QStringLiteral("/__sandbox/faults"));
        // The fault wears off after count requests. revisionStates uses 1 so that its Retry gets a
        // true reply; a larger count also covers repeats of the same request.
        const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        testing_support::awaitTask(resilient_http_shim::send("POST", url, HttpHeaders{{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(body.dump())));
    }
    // Returns the last visible match, or null. findChildren lists siblings in their order under
    // the parent, so of several stacked screens of one type the one added last wins.
    template <typename T>
    T* top() {
        T* found = nullptr;
        for (T* w : world.window()->findChildren<T*>())
            if (w->isVisible()) found = w;
        return found;
    }
    // Waits for a screen of this level that has rows. After a timeout s can still hold another
    // level's screen, so the conditions are tested again and null is returned instead. An empty
    // list counts as a failure here; tests that expect one wait by themselves.
    ReportLevelScreen* level(ReportLevelScreen::Level l) {
        ReportLevelScreen* s = nullptr;
        world.waitFor([&] { return (s = top<ReportLevelScreen>()) && s->level() == l && !store->isLoading() && !s->rows().isEmpty(); });
        return s && s->level() == l && !s->rows().isEmpty() ? s : nullptr;
    }
};

QString reportListsShotName(const char* name, bool dark) { return QString::fromLatin1(name) + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")); }

}  // namespace

// Exact numbers such as "Attempt 2" or two cards hold only while a world starts without attempts
// from earlier tests or from the other theme's run.
class ReportListsSandboxTest : public QObject {
    Q_OBJECT
private slots:
    // QTest does not run a slot whose name ends in _data as a test; the _data slots of the themed
    // tests call this one.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Category → subcategory → topic → test → attempts → overview, each step from the one before,
    // with the search filtering the categories as typed.
    void walkTheChain_data() { theme_data(); }
    void walkTheChain() {
        QFETCH(bool, dark);
        ReportListsWorld w(dark);
        QVERIFY(w.world.ready());
        // The order counts: the second attempt becomes Attempt 2 and leads the attempts page, so
        // its four right answers are the figures expected there.
        QVERIFY(!w.finishAttempt(2).isEmpty());
        QVERIFY(!w.finishAttempt(4).isEmpty());
        w.world.open(report_lists::categoryRoute(), QVariantMap{});
        ReportLevelScreen* cat = w.level(ReportLevelScreen::Level::category);
        QVERIFY(cat && !cat->rows().isEmpty());
        QCOMPARE(cat->title(), QStringLiteral("Analysis & Solutions"));
        QVERIFY(w.world.shot(reportListsShotName("categories", dark)));
        // Typing filters; the caption quotes the query as typed.
        const QString first = cat->rows().first().name;
        // The keys go to the inner line edit, as a user's would, and are typed in capitals to show
        // that the filter ignores case while query() keeps the text unchanged.
        QTest::keyClicks(cat->searchField()->lineEdit(), first.left(3).toUpper());
        QCOMPARE(cat->query(), first.left(3).toUpper());
        QVERIFY(!cat->visibleRows().isEmpty());
        for (const auto& r : cat->visibleRows()) QVERIFY(r.name.toLower().contains(first.left(3).toLower()));
        QCOMPARE(cat->resultsCaption(), QStringLiteral("Results for \u201C") + first.left(3).toUpper() + QStringLiteral("\u201D"));
        // Every row is a button reached by Tab and named after the row.
        auto* card = cat->findChild<report_list_parts::LevelRowCard*>();
        // & binds tighter than &&, so this reads as card && (policy & TabFocus).
        QVERIFY(card && card->focusPolicy() & Qt::TabFocus);
        QCOMPARE(card->accessibleName(), cat->visibleRows().first().name);
        QTest::keyClick(card, Qt::Key_Return);

        ReportLevelScreen* sub = w.level(ReportLevelScreen::Level::subcategory);
        QVERIFY(sub);
        // The filter is still set on cat, so the card just opened is the first visible row, which
        // need not be the first of rows().
        QCOMPARE(sub->title(), cat->visibleRows().first().name);
        sub->openRow(0);
        ReportLevelScreen* topic = w.level(ReportLevelScreen::Level::topic);
        QVERIFY(topic);
        QTest::keyClicks(topic->searchField()->lineEdit(), QStringLiteral("zzzz"));
        QVERIFY(topic->visibleRows().isEmpty());
        // This level puts straight quotes around the query where the category level uses curly
        // ones; both captions are compared exactly.
        QCOMPARE(topic->resultsCaption(), QStringLiteral("Results for \"zzzz\""));
        // Clearing the query brings all topics back, so that the loop below can go through them by
        // index.
        topic->setQuery(QString());
        // Find a topic whose test list holds an attempted test.
        ReportLevelScreen* tests = nullptr;
        for (int i = 0; i < topic->rows().size() && !tests; ++i) {
            topic->openRow(i);
            ReportLevelScreen* t = nullptr;
            // level() would not do here: it waits for rows, and a topic without an attempted test
            // is a normal result of this search. Such a page is closed again to have the topic
            // list on top for the next index.
            w.world.waitFor([&] { return (t = w.top<ReportLevelScreen>()) && t->level() == ReportLevelScreen::Level::test && !w.store->isLoading(); });
            if (t && !t->rows().isEmpty()) tests = t;
            else w.world.back();
        }
        QVERIFY2(tests, "no topic of the first subcategory lists an attempted test");
        QCOMPARE(tests->title(), QStringLiteral("Choose Test Report"));
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("tests", dark)));
        const QString examName = tests->rows().first().name;
        auto* pill = tests->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportViewAnalysis"));
        QVERIFY(pill);
        QTest::keyClick(pill, Qt::Key_Space);

        ReportAttemptsScreen* attempts = nullptr;
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<ReportAttemptsScreen>()) && !w.store->isLoading() && attempts->cardCount() > 0; }));
        // The highest attempt first.
        const auto& rows = w.store->reportscategory();
        // An absent attempt number counts as 0 and would sort last.
        for (int i = 1; i < rows.size(); ++i) QVERIFY(rows[i - 1].isAttemptcount.value_or(0) >= rows[i].isAttemptcount.value_or(0));
        // The newest attempt (four right, one wrong of ten) on top, each count in its cell.
        QStringList cells;
        // findChildren goes through the cards from the top, so the first four cells belong to the
        // newest attempt. Its figures add up: 4 right, 1 wrong and 10 - 4 - 1 = 5 left.
        for (auto* cell : attempts->findChildren<QWidget*>(QStringLiteral("reportCountCell"))) cells << cell->accessibleName();
        QCOMPARE(cells.mid(0, 4), (QStringList{QStringLiteral("Right Questions: 4"), QStringLiteral("Left Questions: 5"),
                                               QStringLiteral("Wrong Questions: 1"), QStringLiteral("Max Questions: 10")}));
        QVERIFY(attempts->findChild<KitText*>(QStringLiteral("reportAttemptSubtitle"))->text().startsWith(QStringLiteral("Attempt 2 | ")));
        // Analysis is the quiet button, on the surface with a semibold ink label; Solutions the bold gradient one.
        auto* analysisButton = attempts->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportAttemptAnalysis"));
        // The tokens are read through the button, so the same lines hold in the light and the dark
        // theme.
        QCOMPARE(analysisButton->fillColour(), AppTokens::surface(analysisButton));
        QCOMPARE(analysisButton->labelColour(), AppTokens::ink(analysisButton));
        QCOMPARE(analysisButton->labelFont().weight(), QFont::DemiBold);
        QCOMPARE(attempts->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportAttemptSolutions"))->labelFont().weight(), QFont::Bold);
        QCOMPARE(attempts->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportAttemptSolutions"))->kind(), sheet_parts::CtaButton::Kind::gradient);
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("attempts", dark)));
        // Analysis hands on the whole row with the test's id and title.
        attempts->openAnalysis(0);
        // opened holds pairs of route name and arguments, the newest last. The analysis entry is
        // there at once, without a wait.
        QVERIFY(!w.world.opened.isEmpty());
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testreportdetailsscreen"));
        const QVariantMap details = w.world.opened.last().second;
        QCOMPARE(details.value(QStringLiteral("title")).toString(), examName);
        QCOMPARE(details.value(QStringLiteral("examId")).toString(), tests->rows().first().arguments.value(QStringLiteral("id")).toString());
        QCOMPARE(details.value(QStringLiteral("userexamId")).toString(), rows.first().userExamId.value_or(QString()));
        // value() on a QVariant of another type would give a default model without complaint, so
        // the type is checked first.
        QVERIFY(details.value(QStringLiteral("report")).canConvert<ReportByCategoryModel>());
        QCOMPARE(details.value(QStringLiteral("report")).value<ReportByCategoryModel>().userExamId, rows.first().userExamId);
        w.world.back();
        // Solutions loads this attempt's rows and opens them.
        attempts = w.top<ReportAttemptsScreen>();
        attempts->openSolutions(0);
        // Solutions are loaded before their page opens. Until then the last entry is still the
        // analysis page, so the wait is on the route's name.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == QStringLiteral("solutionreport"); }));
        const QVariantMap sol = w.world.opened.last().second;
        QCOMPARE(sol.value(QStringLiteral("filterVal")).toString(), QStringLiteral("View all"));
        QCOMPARE(sol.value(QStringLiteral("userExamId")).toString(), rows.first().userExamId.value_or(QString()));
        QVERIFY(!sol.value(QStringLiteral("solutionReport")).value<QList<solution_reports_model::SolutionReportsModel>>().isEmpty());
        w.world.back();

        // The overview of the same attempt.
        w.world.open(report_lists::mainRoute(), QVariantMap{{QStringLiteral("report"), QVariant::fromValue(rows.first())},
                                                            {QStringLiteral("title"), examName},
                                                            {QStringLiteral("examId"), tests->rows().first().arguments.value(QStringLiteral("id"))}});
        ReportMainScreen* main = nullptr;
        QVERIFY(w.world.waitFor([&] { return (main = w.top<ReportMainScreen>()) && !w.store->isLoading(); }));
        QTest::qWait(80);
        // Order of the texts: 0 the title, 1 the attempt line, 2 the rank, 3 the marks. Other
        // tests below use the same positions.
        const QStringList texts = main->overviewTexts();
        QCOMPARE(texts[0], examName);
        QVERIFY(texts[1].startsWith(QStringLiteral("Attempt ")));
        auto* marks = main->findChild<KitText*>(QStringLiteral("reportMainMarks"));
        QVERIFY(marks && marks->text() == texts[3]);
        auto* mainSolutions = main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainSolutions"));
        QCOMPARE(mainSolutions->fillColour(), AppTokens::surface(mainSolutions));
        QCOMPARE(mainSolutions->labelColour(), AppTokens::ink(mainSolutions));
        QCOMPARE(mainSolutions->labelFont().weight(), QFont::DemiBold);
        QCOMPARE(main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainDetails"))->labelFont().weight(), QFont::Bold);
        QVERIFY(w.world.shot(reportListsShotName("overview", dark)));
    }

    // The flat list: labels, search and the narrowest level as the target; back opens the dashboard.
    void flatList_data() { theme_data(); }
    void flatList() {
        QFETCH(bool, dark);
        ReportListsWorld w(dark);
        QVERIFY(w.world.ready());
        QVERIFY(!w.finishAttempt(3).isEmpty());
        // fromhome is what gives this page its back arrow; flatListWithoutHome opens the same
        // route without it.
        w.world.open(report_lists::allReportsRoute(), QVariantMap{{QStringLiteral("fromhome"), true}});
        ReportListScreen* list = nullptr;
        QVERIFY(w.world.waitFor([&] { return (list = w.top<ReportListScreen>()) && !w.store->isLoading() && !list->visibleLabels().isEmpty(); }));
        QVERIFY(list->hasBackButton());
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("solutions", dark)));
        const QString label = list->visibleLabels().first();
        // The end of the label, in capitals, must find it too: the search looks anywhere in the
        // text and ignores case, so a label ending in "Cardiology" is found by "LOGY".
        list->setQuery(label.right(4).toUpper());
        QVERIFY(list->visibleLabels().contains(label));
        list->setQuery(QStringLiteral("no such report"));
        QVERIFY(list->visibleLabels().isEmpty());
        list->setQuery(QString());
        list->openRow(0);
        // The row goes straight to the tests, past the levels in between.
        QCOMPARE(w.top<ReportLevelScreen>()->level(), ReportLevelScreen::Level::test);
        w.world.back();
        list = w.top<ReportListScreen>();
        // Escape asks for the dashboard here, unlike on the deeper levels, where it closes the
        // page.
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("dashboard"));
    }

    // Opened without "fromhome": no back arrow, yet a back request opens the dashboard; a failed
    // load shows the empty state whose "Start a Test" opens the test catalogue; the column keeps
    // to the content width on a wide window.
    void flatListWithoutHome() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        w.world.window()->resize(1400, 760);
        // Set before the page opens, because the load starts with it. Six failures leave room for
        // the request being sent more than once.
        w.fault(QStringLiteral("/getreportlist"), "503", 6);
        w.world.open(report_lists::allReportsRoute(), QVariantMap{});
        ReportListScreen* list = nullptr;
        // An idle store alone would not do, as it can also be idle before a load begins. The empty
        // text shows that the failed load has reached the page.
        QVERIFY(w.world.waitFor([&] { return (list = w.top<ReportListScreen>()) && !w.store->isLoading() && list->findChild<KitText*>(QStringLiteral("reportListEmptyText")); }));
        QVERIFY(!list->hasBackButton());
        QVERIFY(!list->findChild<Tappable*>(QStringLiteral("reportBack")));
        auto* column = list->findChild<QWidget*>(QStringLiteral("reportListColumn"));
        // The window is 1400 wide, so a column of at most 1100 proves the limit; the check for
        // more than 0 makes sure that it has been laid out.
        QVERIFY(column && column->width() <= 1100 && column->width() > 0);
        auto* start = list->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportStartTest"));
        QVERIFY(start);
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testcategory"));
        QVERIFY(w.world.opened.last().second.isEmpty());
        w.world.back();
        list = w.top<ReportListScreen>();
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("dashboard"));
        QVERIFY(w.world.opened.last().second.isEmpty());
    }

    // The revision of a finished attempt: the error book lists the one wrong answer, read mode all
    // ten numbered from 1, and the handoff follows the mode.
    void revision_data() { theme_data(); }
    void revision() {
        QFETCH(bool, dark);
        ReportListsWorld w(dark);
        QVERIFY(w.world.ready());
        // Three right, one wrong and six left: this gives the error book its single card and the
        // other modes all ten.
        const QString attempt = w.finishAttempt(3);
        w.world.open(report_lists::revisionRoute(), QVariantMap{{QStringLiteral("userExamId"), attempt},
                                                                {QStringLiteral("examTitle"), QStringLiteral("Cardiology 1")},
                                                                {QStringLiteral("mode"), QStringLiteral("errorBook")}});
        AttemptRevisionScreen* rev = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rev = w.top<AttemptRevisionScreen>()) && !rev->loading(); }));
        QVERIFY(!rev->errorText());
        // questions() holds the whole attempt whatever the mode; cardCount() follows the mode.
        QCOMPARE(rev->questions().size(), 10);
        QCOMPARE(rev->cardCount(), 1);
        QCOMPARE(rev->modeTiles().size(), 3);
        // The tile's name carries its state and its count, the one wrong answer; tile 0 is the
        // error book and tile 2 the review.
        QCOMPARE(rev->modeTiles()[0]->accessibleName(), QStringLiteral("Error book, selected, 1"));
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("revision_errors", dark)));
        QTest::keyClick(rev->modeTiles()[2], Qt::Key_Space);
        QCOMPARE(int(rev->mode()), int(attempt_revision::Mode::review));
        // The surface moves to the tapped tile over a short ease, not at once.
        QVERIFY(rev->modeTiles()[2]->property("fill").toDouble() < 1.0);
        // Both fill values are read straight after the key press. Running the event loop first
        // would give the ease time to finish.
        QVERIFY(rev->modeTiles()[0]->property("fill").toDouble() > 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(rev->modeTiles()[2]->property("fill").toDouble(), 1.0, 1000);
        // Both tiles move together, so once the new one is full the old one must be empty without
        // a further wait.
        QCOMPARE(rev->modeTiles()[0]->property("fill").toDouble(), 0.0);
        QCOMPARE(rev->cardCount(), 10);
        // There is a wrong option to find because finishAttempt answered question 009 with A.
        QVERIFY(rev->findChild<QWidget*>(QStringLiteral("revisionOptionWrong")));
        // The key's edge is the heaviest; the wrong pick, the other options and the explanation box keep hairlines.
        QCOMPARE(rev->findChild<RoundedBox*>(QStringLiteral("revisionOptionCorrect"))->outlineWidth(), 1.4);
        QCOMPARE(rev->findChild<RoundedBox*>(QStringLiteral("revisionOptionWrong"))->outlineWidth(), 0.8);
        QCOMPARE(rev->findChild<RoundedBox*>(QStringLiteral("revisionOption"))->outlineWidth(), 0.8);
        if (auto* ex = rev->findChild<RoundedBox*>(QStringLiteral("revisionExplanation"))) QCOMPARE(ex->outlineWidth(), 0.5);
        // The card's small type: the number pill and the explanation's heading in extra-bold, spaced out.
        const TextStyle number = rev->findChild<KitText*>(QStringLiteral("revisionNumber"))->textStyle();
        QCOMPARE(number.font.weight(), QFont::ExtraBold);
        // 0.2 px is 12.8 sixty-fourths, so the stored spacing is off by less than one of them,
        // about 0.016, well within 0.05. The same goes for 0.6 below, which is 38.4 of them.
        QVERIFY(qAbs(number.font.letterSpacing() - 0.2) < 0.05);  // Qt keeps spacing in 1/64 px
        if (auto* heading = rev->findChild<KitText*>(QStringLiteral("revisionExplanationHeading"))) {
            QCOMPARE(heading->textStyle().font.weight(), QFont::ExtraBold);
            QVERIFY(qAbs(heading->textStyle().font.letterSpacing() - 0.6) < 0.05);
            QVERIFY(heading->textStyle().font.pixelSize() < number.font.pixelSize());
        }
        // The stem reads at 1.45 lines, the options at 1.4 and the explanation at 1.5.
        const QList<SmartContent*> texts = rev->findChild<QWidget*>(QStringLiteral("revisionCard"))->findChildren<SmartContent*>();
        QVERIFY(texts.size() >= 3);
        for (SmartContent* text : texts) {
            // Size 13.5 marks the stem. The prefix revisionOption takes in the correct, the wrong
            // and the plain options alike, and whatever is left is the explanation; another text
            // set at 13.5 would be measured as a stem.
            const double expected = text->props().fontSize == 13.5 ? 1.45 : text->parentWidget()->objectName().startsWith(QLatin1String("revisionOption")) ? 1.4 : 1.5;
            QCOMPARE(text->props().prose.lineHeight, expected);
        }
        // The key's words are drawn heavier than the other options'.
        for (SmartContent* text : texts) {
            const QString row = text->parentWidget()->objectName();
            if (!row.startsWith(QLatin1String("revisionOption")) || text->textViews().isEmpty()) continue;
            // The weight is read from the first run of characters in the text document, so from
            // what is drawn and not from the properties asked for.
            const QTextCharFormat drawn = text->textViews().first()->document()->begin().begin().fragment().charFormat();
            // The wrong pick belongs to the lighter group as well: 700 is for the key alone.
            QCOMPARE(drawn.fontWeight(), row == QLatin1String("revisionOptionCorrect") ? 700 : 500);
        }
        // The handoff is built from the mode at this moment, so it says review although the page
        // was opened with errorBook.
        const auto state = rev->buildHandoffState();
        QVERIFY(state);
        QCOMPARE(json_kit::textForm(state->data["mode"]), QStringLiteral("review"));
        QCOMPARE(state->previewText, QStringLiteral("Cardiology 1 \u00B7 review"));
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("revision_review", dark)));
        // Without arguments: the default title, no handoff.
        w.world.open(report_lists::revisionRoute());
        // The earlier revision page lies beneath this one, so the empty id is what identifies the
        // new page.
        QVERIFY(w.world.waitFor([&] { return (rev = w.top<AttemptRevisionScreen>()) && rev->userExamId().isEmpty() && !rev->loading(); }));
        QCOMPARE(rev->examTitle(), QStringLiteral("Attempt revision"));
        QVERIFY(!rev->buildHandoffState());
    }

    // A failed load shows "Couldn't load attempt" with the failure and "Retry", which loads again;
    // read mode lists the skipped questions with their chip; an attempt with every answer right
    // has nothing in the error book and no count on its tile.
    void revisionStates() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt(3);
        // One broken reply only: the first load fails and the Retry further down gets the true
        // one.
        w.fault(QStringLiteral("/v2/getSolutionV2"), "html", 1);
        w.world.open(report_lists::revisionRoute(), QVariantMap{{QStringLiteral("userExamId"), attempt}, {QStringLiteral("mode"), QStringLiteral("read")}});
        AttemptRevisionScreen* rev = nullptr;
        QVERIFY(w.world.waitFor([&] { return (rev = w.top<AttemptRevisionScreen>()) && !rev->loading(); }));
        QCOMPARE(int(rev->mode()), int(attempt_revision::Mode::read));
        QVERIFY(rev->errorText());
        QVERIFY(rev->findChild<KitText*>() != nullptr);
        bool titled = false;
        for (auto* t : rev->findChildren<KitText*>()) titled = titled || t->text() == QStringLiteral("Couldn't load attempt");
        QVERIFY(titled);
        auto* retry = rev->findChild<sheet_parts::CtaButton*>(QStringLiteral("revisionRetry"));
        QVERIFY(retry);
        QVERIFY(w.world.shot(reportListsShotName("revision_error", false)));
        QTest::keyClick(retry, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !rev->loading() && !rev->errorText() && rev->cardCount() == 10; }));
        // Read mode: the six left questions carry "Skipped".
        int skipped = 0;
        // A match adds 1, true being 1 as an int. Ten questions less three right and one wrong
        // leaves six.
        for (auto* t : rev->findChildren<KitText*>()) skipped += t->text() == QStringLiteral("Skipped");
        QCOMPARE(skipped, 6);

        // finishAttempt cannot make this attempt, as it adds a wrong answer each time. Here one
        // question is right and the other nine are left, so nothing is wrong and the error book is
        // empty.
        const QString perfect = [&] {
            const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
            const Json created = w.call("POST", QStringLiteral("/v2/UserExam/create"),
                                        Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
            const std::string id = created.value("_id", std::string());
            w.call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                   Json{{"userExam_id", id}, {"question_id", "q-card-001"}, {"selected_option", "B"}, {"timePerQuestion", "00:00:40"}, {"attempted", true}});
            w.call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
            return QString::fromStdString(id);
        }();
        // Mode names are matched by exact case. "Review" with a capital is none of them, so the
        // page falls back to the error book.
        w.world.open(report_lists::revisionRoute(), QVariantMap{{QStringLiteral("userExamId"), perfect}, {QStringLiteral("mode"), QStringLiteral("Review")}});
        QVERIFY(w.world.waitFor([&] { return (rev = w.top<AttemptRevisionScreen>()) && rev->userExamId() == perfect && !rev->loading(); }));
        QCOMPARE(int(rev->mode()), int(attempt_revision::Mode::errorBook));
        QCOMPARE(rev->cardCount(), 0);
        bool none = false;
        for (auto* t : rev->findChildren<KitText*>()) none = none || t->text() == QStringLiteral("No errors to revise");
        QVERIFY(none);
        // With nothing to count, the name ends after its state; with one error it reads "Error
        // book, selected, 1".
        QCOMPARE(rev->modeTiles()[0]->accessibleName(), QStringLiteral("Error book, selected"));

        // While the attempt loads: five placeholder cards of shimmering bars.
        w.fault(QStringLiteral("/v2/getSolutionV2"), "slow_body", 1);
        // No mode is given, so the error book is shown, hence the single card at the end. The
        // slowed reply holds the page in its loading state long enough for the placeholders to be
        // seen.
        w.world.open(report_lists::revisionRoute(), QVariantMap{{QStringLiteral("userExamId"), attempt}});
        // A page for the same attempt was opened earlier in this test; loading() makes sure that
        // this is the new one.
        QVERIFY(w.world.waitFor([&] { return (rev = w.top<AttemptRevisionScreen>()) && rev->userExamId() == attempt && rev->loading(); }));
        QCOMPARE(rev->findChildren<QWidget*>(QStringLiteral("revisionPlaceholder")).size(), 5);
        const QList<SkeletonLine*> bars = rev->findChildren<SkeletonLine*>(QStringLiteral("revisionSkeletonBar"));
        QCOMPARE(bars.size(), 25);
        QCOMPARE(bars.first()->sizeHint().height(), 11);
        QVERIFY(w.world.waitFor([&] { return !rev->loading() && rev->cardCount() == 1; }));
    }

    // The mock road: categories → mocks of the series (with its actions) → the mock's attempts →
    // analysis and solutions of the attempt.
    void mockRoad_data() { theme_data(); }
    void mockRoad() {
        QFETCH(bool, dark);
        ReportListsWorld w(dark);
        QVERIFY(w.world.ready());
        // The category list is empty for a student without a finished mock, as
        // mockCategoriesEmptyAndSearch shows, so this has to come before the first page opens.
        const QString ue = w.finishMock();
        QVERIFY(!ue.isEmpty());
        w.world.open(report_lists::mockCategoryRoute(), QVariantMap{{QStringLiteral("fromhome"), true}});
        ReportLevelScreen* cat = w.level(ReportLevelScreen::Level::mockCategory);
        QVERIFY(cat);
        QCOMPARE(cat->title(), QStringLiteral("Mock Exam Analysis & Solutions"));
        QCOMPARE(cat->rows().first().route, QStringLiteral("selectmasterexamreportlist"));
        QCOMPARE(cat->rows().first().arguments.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
        // Each row holds its own route and arguments; showPredictive has to be among them, since
        // the series route refuses to open without it.
        QVERIFY(cat->rows().first().arguments.contains(QStringLiteral("showPredictive")));
        QCOMPARE(cat->findChild<report_list_parts::LevelRowCard*>()->asset(), QStringLiteral("assets/image/mockExamCategory.svg"));
        QVERIFY(cat->searchField()->lineEdit()->findChild<QAction*>(QStringLiteral("reportSearchIcon")));
        // The name of a picture proves little, so this checks that it can be loaded from the
        // shipped files.
        QVERIFY(!SmartAssetImage::shippedImage(QStringLiteral("assets/image/mockExamCategory.svg")).isNull());
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("mock_categories", dark)));
        cat->openRow(0);
        ReportLevelScreen* series = w.level(ReportLevelScreen::Level::mockSeries);
        QVERIFY(series);
        QCOMPARE(series->title(), QStringLiteral("Choose Exam"));
        QCOMPARE(series->findChildren<sheet_parts::CtaButton*>(QStringLiteral("seriesAction")).size(), 3);
        // The mock is found by its id, not by its place, as the series can list others beside it.
        // -1 stands for not found.
        int at = -1;
        for (int i = 0; i < series->rows().size(); ++i)
            if (series->rows()[i].arguments.value(QStringLiteral("id")).toString() == QStringLiteral("mock-grand-1")) at = i;
        QVERIFY(at >= 0);
        // A mock row hands on exactly its id, its name and the series' predictive flag.
        const QVariantMap rowArgs = series->rows()[at].arguments;
        // keys() of a QVariantMap come in sorted order, so the expected list has to be
        // alphabetical.
        QCOMPARE(QStringList(rowArgs.keys()), (QStringList{"id", "showPredictive", "title"}));
        QVERIFY(w.world.waitFor([&] { return series->findChild<QWidget*>(QStringLiteral("reportTestCard")); }));
        QCOMPARE(series->findChild<QWidget*>(QStringLiteral("reportTestCard"))->findChild<report_list_parts::LevelTile*>()->asset(),
                 QStringLiteral("assets/image/reportsubCate.svg"));
        // The three series pills sit on the accent tint inside their accent outline (read past the
        // keyboard ring's halo, which the pill holding the keys draws inside its outline).
        for (auto* pill : series->findChildren<sheet_parts::CtaButton*>(QStringLiteral("seriesAction"))) {
            const QImage face = pill->grab().toImage();
            QCOMPARE(face.pixelColor(9, face.height() / 2).rgb(), AppTokens::accentSoft(pill).rgb());
            QCOMPARE(pill->kind(), sheet_parts::CtaButton::Kind::outline);
        }
        QTest::qWait(50);
        QVERIFY(w.world.shot(reportListsShotName("mock_series", dark)));
        series->openRow(at);
        ReportAttemptsScreen* attempts = nullptr;
        // isMock() tells this page from the ordinary attempts page, which is the same class.
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<ReportAttemptsScreen>()) && attempts->isMock() && !w.store->isLoading() && attempts->cardCount() > 0; }));
        QVERIFY(attempts->findChild<QWidget*>(QStringLiteral("masterReportMore")));
        QTest::qWait(50);
        // A mock attempt's Analysis is the plain card-style button too: its face on the surface
        // inside the border's outline, its label semibold in ink, never the accent outline.
        auto* mockAnalysis = attempts->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportAttemptAnalysis"));
        QCOMPARE(mockAnalysis->kind(), sheet_parts::CtaButton::Kind::ghost);
        const QImage analysisFace = mockAnalysis->grab().toImage();
        QCOMPARE(analysisFace.pixelColor(9, analysisFace.height() / 2).rgb(), AppTokens::surface(mockAnalysis).rgb());
        QCOMPARE(mockAnalysis->labelColour(), AppTokens::ink(mockAnalysis));
        QCOMPARE(mockAnalysis->labelFont().weight(), QFont::DemiBold);
        QVERIFY(w.world.shot(reportListsShotName("mock_attempts", dark)));
        attempts->openAnalysis(0);
        // Mocks have their own analysis and solutions routes, other than those seen in
        // walkTheChain.
        QCOMPARE(w.world.opened.last().first, QStringLiteral("mastertestreportdetailsscreen"));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("examId")).toString(), QStringLiteral("mock-grand-1"));
        QVERIFY(w.world.opened.last().second.value(QStringLiteral("report")).canConvert<ReportByCategoryModel>());
        w.world.back();
        attempts = w.top<ReportAttemptsScreen>();
        attempts->openSolutions(0);
        QVERIFY(w.world.waitFor([&] { return w.world.opened.last().first == QStringLiteral("solutionmasterreport"); }));
        // Mock attempts are read through an accessor of their own, separate from
        // reportscategory().
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userExamId")).toString(), w.store->masterreportscategory().first().userExamId.value_or(QString()));
        QVERIFY(!w.store->masterSolutionReportCategory().isEmpty());
    }

    // "Review Mode" pressed twice: its notice twice, the second once the first has gone (never
    // two at once); the list under it stays as it was.
    void seriesReviewNotices() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        w.world.open(report_lists::mockSeriesRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("cat-grand")},
                                                                  {QStringLiteral("showPredictive"), false},
                                                                  {QStringLiteral("type"), QStringLiteral("topic")}});
        ReportLevelScreen* series = nullptr;
        // No mock has been finished in this world, so the series may have no rows; level() would
        // insist on them and is not used.
        QVERIFY(w.world.waitFor([&] {
            return (series = w.top<ReportLevelScreen>()) && series->level() == ReportLevelScreen::Level::mockSeries && !w.store->isLoading();
        }));
        const int rows = int(series->rows().size());
        sheet_parts::CtaButton* review = nullptr;
        // The pills share one object name and are told apart by their labels.
        for (auto* pill : series->findChildren<sheet_parts::CtaButton*>(QStringLiteral("seriesAction")))
            if (pill->label() == QStringLiteral("Review Mode")) review = pill;
        QVERIFY(review);
        QTest::keyClick(review, Qt::Key_Space);
        // Pressed again at once, while the first notice is still due or on show, so that the
        // second one has to wait its turn.
        QTest::keyClick(review, Qt::Key_Space);
        // Toasts met so far, held weakly: a later toast may take a gone one's address.
        QList<QPointer<QObject>> met;
        // appeared counts the different notices seen, most the largest number seen at one moment.
        int appeared = 0, most = 0;
        // Each call takes one look at the window and updates appeared and most; waitFor calls it
        // over and over, so the notices are followed for as long as a wait lasts. Toasts with
        // another message are ignored.
        const auto notices = [&] {
            int shown = 0;
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == ReportLevelScreen::reviewNoticeText()) {
                    ++shown;
                    if (!met.contains(QPointer<QObject>(t))) {
                        met << QPointer<QObject>(t);
                        ++appeared;
                    }
                }
            most = std::max(most, shown);
            return shown;
        };
        QVERIFY(w.world.waitFor([&] { return notices() == 1; }));
        // The order within the condition matters: notices() runs first and brings appeared up to
        // date before it is compared. The longer limit leaves time for the first notice to go and
        // the second to come.
        QVERIFY(w.world.waitFor([&] { return notices() == 1 && appeared == 2; }, 12000));
        QVERIFY(w.world.waitFor([&] { return notices() == 0; }, 12000));
        // Looked at once more after the last has gone: 2 means that no third notice was seen, and
        // most at 1 that no two were seen together.
        QCOMPARE(appeared, 2);
        QCOMPARE(most, 1);
        QCOMPARE(int(series->rows().size()), rows);
    }

    // A mock's attempts opened with its category: the band carries the series' "Error Book" as a
    // translucent white chip (the band shows through it), and each attempt's "More" menu names
    // its two entries with their pictures.
    void mockAttemptsHeaderAndMenu() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(!w.finishMock().isEmpty());
        // category_id is what brings the Error Book chip onto the band; neededKeysAloneOpen opens
        // the same page without it and finds no chip.
        w.world.open(report_lists::mockAttemptsRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-grand-1")},
                                                                    {QStringLiteral("title"), QStringLiteral("Grand Mock 1")},
                                                                    {QStringLiteral("category_id"), QStringLiteral("cat-grand")}});
        ReportAttemptsScreen* attempts = nullptr;
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<ReportAttemptsScreen>()) && !w.store->isLoading() && attempts->cardCount() > 0; }));
        auto* chip = attempts->findChild<BandButton*>(QStringLiteral("masterReportErrorBook"));
        QVERIFY(chip);
        QCOMPARE(chip->label(), QStringLiteral("Error Book"));
        QCOMPARE(chip->icon(), QStringLiteral("auto_stories"));
        QTest::qWait(30);
        const QImage page = attempts->grab().toImage();
        // Two points at one height, 3 pixels below the chip's top edge: this one on the chip at
        // half its width, the next one on the band, 4 pixels to the left of the chip.
        const QPoint at = chip->mapTo(attempts, QPoint(chip->width() / 2, 3));
        // A fifth of white moves a channel c to c + (255 - c) / 5: a band red of 50 becomes 91, a
        // rise of 41. The rise stays above 20 as long as the band's red is below 155, and blue
        // stays ahead of red because both are mixed in the same proportion.
        const QColor face = page.pixelColor(at), band = page.pixelColor(chip->mapTo(attempts, QPoint(-4, 3)));
        // White at a fifth over the blue band: lighter than the band beside it, still blue.
        QVERIFY2(face.red() > band.red() + 20 && face.blue() > face.red(), qPrintable(face.name() + QStringLiteral(" on ") + band.name()));
        QVERIFY(w.world.shot(QStringLiteral("mock_attempts_of_series")));

        auto* more = attempts->findChild<sheet_parts::CtaButton*>(QStringLiteral("masterReportMore"));
        QVERIFY(more);
        QStringList labels, values;
        bool pictured = true;
        // The menu runs its own loop: it is read (and closed) from a timer once it has opened.
        QTimer poll;
        poll.setInterval(20);
        // The lambda writes to the locals declared above by reference. They are still alive
        // whenever it runs, because the key press below does not return until the menu has closed.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            poll.stop();
            for (QAction* a : menu->actions()) {
                labels << a->text();
                values << a->data().toString();
                pictured = pictured && !a->icon().isNull();
            }
            // Closing the menu ends its loop and lets the keyClick below return.
            menu->close();
        });
        // Started before the key press, since nothing after that line runs while the menu is open.
        poll.start();
        QTest::keyClick(more, Qt::Key_Space);
        // For the case that no menu came up and the timer is still running.
        poll.stop();
        QCOMPARE(labels, (QStringList{QStringLiteral("Error Book"), QStringLiteral("Retake errors only")}));
        QCOMPARE(values, (QStringList{QStringLiteral("error_book"), QStringLiteral("quiz_me")}));
        QVERIFY(pictured);
    }

    // Offline, "Solutions" stays on the attempts and says a connection is needed: the store then
    // still holds the solutions of whatever attempt was loaded before.
    void solutionsOffline() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        w.finishAttempt(2);
        // The later attempt is listed first, so it has index 0 and the older one index 1.
        const QString second = w.finishAttempt(5);
        w.world.open(report_lists::attemptsRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("exam-card-t1")},
                                                                {QStringLiteral("title"), QStringLiteral("Cardiology 1")}});
        ReportAttemptsScreen* attempts = nullptr;
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<ReportAttemptsScreen>()) && !w.store->isLoading() && attempts->cardCount() == 2; }));
        // Load the newest attempt's solutions, then lose the connection and ask for the older one.
        attempts->openSolutions(0);
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == QStringLiteral("solutionreport"); }));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userExamId")).toString(), second);
        w.world.back();
        const int before = int(w.world.opened.size());
        // Only the answer to the connectivity question changes; the sandbox itself can still be
        // reached. If the opener went ahead without asking, the older attempt's solutions could
        // load and open.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        attempts = w.top<ReportAttemptsScreen>();
        attempts->openSolutions(1);
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == report_solutions_opener::offlineMessage()) return true;
            return false;
        }));
        QCOMPARE(int(w.world.opened.size()), before);
        QVERIFY(w.top<ReportAttemptsScreen>());
    }

    // Each level's rows carry its picture; the category's Back (button, Escape, Alt+Left) opens
    // the dashboard over the list; the topic field drops any selection; a test card reacts only
    // through its pill; a failed topic load shows the empty state, not the topics held before;
    // offline over held rows the page says so.
    void levelRules() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(!w.finishAttempt(3).isEmpty());
        // The category list opens with no argument map at all, as with an empty one.
        w.world.open(report_lists::categoryRoute());
        ReportLevelScreen* cat = w.level(ReportLevelScreen::Level::category);
        QVERIFY(cat);
        auto* card = cat->findChild<report_list_parts::LevelRowCard*>();
        QVERIFY(card);
        QCOMPARE(card->asset(), QStringLiteral("assets/image/noteCategory.svg"));
        // A running total: going back takes nothing off opened, which is why three ways to the
        // dashboard are expected to give before + 3 in the end.
        const qsizetype before = w.world.opened.size();
        QTest::keyClick(cat->findChild<Tappable*>(QStringLiteral("reportBack")), Qt::Key_Space);
        QCOMPARE(w.world.opened.size(), before + 1);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("dashboard"));
        w.world.back();
        cat = w.level(ReportLevelScreen::Level::category);
        QVERIFY(cat);
        QTest::keyClick(cat, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("dashboard"));
        w.world.back();
        cat = w.level(ReportLevelScreen::Level::category);
        QTest::keyClick(cat, Qt::Key_Escape);
        QCOMPARE(w.world.opened.size(), before + 3);
        w.world.back();
        QVERIFY(w.level(ReportLevelScreen::Level::category));

        w.level(ReportLevelScreen::Level::category)->openRow(0);
        ReportLevelScreen* sub = w.level(ReportLevelScreen::Level::subcategory);
        QVERIFY(sub);
        QCOMPARE(sub->findChild<report_list_parts::LevelRowCard*>()->asset(), QStringLiteral("assets/image/reportsubCate.svg"));
        const QVariantMap firstSub = sub->rows().first().arguments;
        sub->openRow(0);
        ReportLevelScreen* topic = w.level(ReportLevelScreen::Level::topic);
        QVERIFY(topic);
        QCOMPARE(topic->findChild<report_list_parts::LevelRowCard*>()->asset(), QStringLiteral("assets/image/reportTopic.svg"));
        QStringList topicIds;
        // Taken now, while the store holds the topics; the failing load below leaves the page
        // without them. An absent id becomes empty text.
        for (const auto& t : w.store->bookmarkTopic()) topicIds << t.topicId.value_or(QString());
        QLineEdit* edit = topic->searchField()->lineEdit();
        QTest::keyClicks(edit, QStringLiteral("card"));
        // Ctrl+A and Shift+Home both select text in an ordinary line edit. Here the selection must
        // be gone again straight away, with the query untouched.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(topic->query(), QStringLiteral("card"));
        topic->setQuery(QString());
        // Escape on a deeper level closes it.
        QTest::keyClick(topic, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.top<ReportLevelScreen>() && w.top<ReportLevelScreen>()->level() == ReportLevelScreen::Level::subcategory; }));
        // The topics of the same subcategory again, this time failing: nothing held is shown.
        w.fault(QStringLiteral("/getreportListByTopic"), "503", 6);
        w.world.open(report_lists::topicRoute(), firstSub);
        ReportLevelScreen* failed = nullptr;
        // The same subcategory was loaded with success a moment ago, so rows kept from that visit
        // would show up here.
        QVERIFY(w.world.waitFor([&] { return (failed = w.top<ReportLevelScreen>()) && failed->level() == ReportLevelScreen::Level::topic && !w.store->isLoading() && failed->findChild<KitText*>(QStringLiteral("reportListEmptyText")); }));
        QVERIFY(failed->rows().isEmpty());
        QVERIFY(!failed->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportStartTest")));
        w.world.back();

        // The test list of a topic with an attempted test: the card body does nothing.
        ReportLevelScreen* tests = nullptr;
        // Goes through the saved ids until a topic has a test with an attempt; pages that stay
        // empty are closed again.
        for (const QString& id : topicIds) {
            w.world.open(report_lists::testListRoute(), QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("type"), QStringLiteral("topic")}});
            w.world.waitFor([&] { return w.top<ReportLevelScreen>() && w.top<ReportLevelScreen>()->level() == ReportLevelScreen::Level::test && !w.store->isLoading(); });
            if (!w.top<ReportLevelScreen>()->rows().isEmpty()) {
                tests = w.top<ReportLevelScreen>();
                break;
            }
            w.world.back();
        }
        QVERIFY(tests);
        QVERIFY(w.world.waitFor([&] { return tests->findChild<QWidget*>(QStringLiteral("reportTestCard")); }));
        auto* testCard = tests->findChild<QWidget*>(QStringLiteral("reportTestCard"));
        QCOMPARE(testCard->findChild<report_list_parts::LevelTile*>()->asset(), QStringLiteral("assets/image/reportsubCate.svg"));
        const qsizetype opened = w.world.opened.size();
        // 8 pixels from the right edge at half height lies on the card but outside its pill.
        QTest::mouseClick(testCard, Qt::LeftButton, {}, QPoint(testCard->width() - 8, testCard->height() / 2));
        QTest::qWait(50);
        QCOMPARE(w.world.opened.size(), opened);
        QVERIFY(w.top<ReportLevelScreen>() == tests);
        // Offline over the held rows: the offline page in place of the list.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        // The store has the rows of the previous test list at this point, and the offline page
        // must come up all the same. t != tests makes sure that the new page is the one looked at.
        w.world.open(report_lists::testListRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("other")}, {QStringLiteral("type"), QStringLiteral("topic")}});
        QVERIFY(w.world.waitFor([&] {
            auto* t = w.top<ReportLevelScreen>();
            return t && t != tests && !w.store->isLoading() && t->findChild<NoInternetWidget*>();
        }));
    }

    // The overview of an odd row: negative marks and percentage, no rank, a UTC evening date.
    // "Solutions" shows the loading page until the attempt's rows arrive and then opens them;
    // "Detailed Analytics" hands the row on with empty ids where the row has none; Back and
    // Escape leave the page.
    void overviewButtons() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        const QString attempt = w.finishAttempt(4);
        // Built by hand for values that a real attempt would rarely have. The expected texts
        // follow from it: -3 of 200 gives "0/200", "-5" gives "0%", the rank left out gives "Rank
        // #", and 18:30 UTC stays on 5 March.
        ReportByCategoryModel row;
        row.isAttemptcount = 2;
        row.Date = QStringLiteral("2024-03-05T18:30:00Z");
        row.mymark = Json(-3);
        row.mark = Json(200);
        row.percentage = QStringLiteral("-5");
        // A real id, because Solutions fetches the rows of this attempt from the sandbox.
        row.userExamId = attempt;
        w.world.open(report_lists::mainRoute(), QVariantMap{{QStringLiteral("report"), QVariant::fromValue(row)},
                                                            {QStringLiteral("title"), QStringLiteral("Cardiology 1")},
                                                            {QStringLiteral("examId"), QStringLiteral("exam-card-t1")}});
        ReportMainScreen* main = nullptr;
        QVERIFY(w.world.waitFor([&] { return (main = w.top<ReportMainScreen>()) && !w.store->isLoading() && main->findChild<KitText*>(QStringLiteral("reportMainMarks")); }));
        // The merit list of the test was asked for on open.
        QVERIFY(!w.store->meritList().isEmpty());
        auto shown = [&](const char* name) {
            auto* t = w.top<ReportMainScreen>()->findChild<KitText*>(QString::fromLatin1(name));
            return t ? t->text() : QStringLiteral("<none>");
        };
        QCOMPARE(shown("reportMainSubtitle"), QStringLiteral("Attempt 2 | 05 Mar, 2024"));
        QCOMPARE(shown("reportMainRank"), QStringLiteral("Rank #"));
        QCOMPARE(shown("reportMainMarks"), QStringLiteral("0/200"));
        QCOMPARE(shown("reportMainPercentage"), QStringLiteral("0%"));
        auto* band = main->findChild<KitText*>(QStringLiteral("reportBandTitle"));
        QVERIFY(band && band->text() == QStringLiteral("Analysis & Solutions"));
        QVERIFY(main->findChild<QWidget*>(QStringLiteral("reportAwardBadge")));
        QVERIFY(!SmartAssetImage::shippedImage(QStringLiteral("assets/image/award.svg")).isNull());
        // The three stat pictures are the shipped ones.
        int shipped = 0;
        for (auto* picture : main->findChildren<SmartAssetImage*>()) shipped += picture->source() == SmartAssetImage::Source::shipped;
        QCOMPARE(shipped, 3);

        auto* solutions = main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainSolutions"));
        QVERIFY(solutions && solutions->isEnabled());
        bool sawLoading = false;
        // The loading page lasts only as long as the load and can be missed by polling. So the
        // window is read at the moment the store starts loading, after processEvents has let the
        // page put its text up.
        QMetaObject::Connection watch = QObject::connect(w.store, &ReportsCategoryStore::isLoadingChanged, [&] {
            if (!w.store->isLoading()) return;
            QCoreApplication::processEvents();
            for (auto* t : w.world.window()->findChildren<KitText*>())
                if (t->text() == QStringLiteral("Getting everything ready for you... Just a moment!")) sawLoading = true;
        });
        QTest::keyClick(solutions, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == QStringLiteral("solutionreport"); }));
        // The watch has done its work; later loads in this test need not run it.
        QObject::disconnect(watch);
        QVERIFY(sawLoading);
        const QVariantMap sol = w.world.opened.last().second;
        QCOMPARE(sol.value(QStringLiteral("filterVal")).toString(), QStringLiteral("View all"));
        QCOMPARE(sol.value(QStringLiteral("userExamId")).toString(), attempt);
        // All ten questions arrive, not only the five answered ones.
        QCOMPARE(sol.value(QStringLiteral("solutionReport")).value<QList<solution_reports_model::SolutionReportsModel>>().size(), 10);
        w.world.back();

        main = w.top<ReportMainScreen>();
        QVERIFY(w.world.waitFor([&] { return main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainDetails")); }));
        QTest::keyClick(main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainDetails")), Qt::Key_Space);
        QCOMPARE(w.world.opened.last().first, QStringLiteral("testreportdetailsscreen"));
        QVariantMap details = w.world.opened.last().second;
        QCOMPARE(details.value(QStringLiteral("title")).toString(), QStringLiteral("Cardiology 1"));
        QCOMPARE(details.value(QStringLiteral("userexamId")).toString(), attempt);
        QCOMPARE(details.value(QStringLiteral("examId")).toString(), QStringLiteral("exam-card-t1"));
        QCOMPARE(details.value(QStringLiteral("report")).value<ReportByCategoryModel>().userExamId, row.userExamId);
        w.world.back();

        // A row without ids: both travel as the empty text.
        w.world.open(report_lists::mainRoute(), QVariantMap{{QStringLiteral("report"), QVariant::fromValue(ReportByCategoryModel{})},
                                                            {QStringLiteral("title"), QStringLiteral("Bare")}});
        QVERIFY(w.world.waitFor([&] { return (main = w.top<ReportMainScreen>()) && !w.store->isLoading() && main->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportMainDetails")); }));
        main->openDetails();
        details = w.world.opened.last().second;
        // The type is checked as well, since a missing key would give empty text through
        // toString() too.
        QVERIFY(details.value(QStringLiteral("userexamId")).typeId() == QMetaType::QString && details.value(QStringLiteral("userexamId")).toString().isEmpty());
        QVERIFY(details.value(QStringLiteral("examId")).typeId() == QMetaType::QString && details.value(QStringLiteral("examId")).toString().isEmpty());
        w.world.back();
        // The very same page object is back on top, not a fresh copy.
        QVERIFY(w.world.waitFor([&] { return w.top<ReportMainScreen>() == main && main->findChild<Tappable*>(QStringLiteral("reportBack")); }));
        // Back leaves the bare page for the first one; Escape leaves that too.
        auto* back = main->findChild<Tappable*>(QStringLiteral("reportBack"));
        QVERIFY(back && back->accessibleName() == QStringLiteral("Back"));
        QTest::keyClick(back, Qt::Key_Space);
        // Two overview pages are stacked here, so a changed pointer is what shows that the bare
        // one has gone.
        QVERIFY(w.world.waitFor([&] { return w.top<ReportMainScreen>() && w.top<ReportMainScreen>() != main; }));
        QCOMPARE(w.top<ReportMainScreen>()->overviewTexts()[0], QStringLiteral("Cardiology 1"));
        QTest::keyClick(w.top<ReportMainScreen>(), Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !w.top<ReportMainScreen>(); }));
    }

    // A route opened without a key it needs, or with one of another type, is the caller's slip:
    // the navigation fails and the stack stays as it was. An absent optional key opens the page.
    void oddArgumentsAreRefused_data() {
        // Two kinds of slip: a key given with the wrong type, and a needed key left out. Accepted
        // counterparts are in neededKeysAloneOpen.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("main report, title a number") << report_lists::mainRoute()
                                                   << QVariantMap{{QStringLiteral("title"), 42}};
        QTest::newRow("main report, report a text") << report_lists::mainRoute()
                                                    << QVariantMap{{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("report"), QStringLiteral("x")}};
        QTest::newRow("attempts without id and title") << report_lists::attemptsRoute() << QVariantMap{};
        QTest::newRow("attempts without title") << report_lists::attemptsRoute() << QVariantMap{{QStringLiteral("id"), QStringLiteral("exam-card-t1")}};
        QTest::newRow("subjects, category name a number") << report_lists::subcategoryRoute()
                                                          << QVariantMap{{QStringLiteral("categoryName"), 3}};
        QTest::newRow("topics without the subject id") << report_lists::topicRoute()
                                                       << QVariantMap{{QStringLiteral("subCateName"), QStringLiteral("Cardiology")}};
        QTest::newRow("tests without type") << report_lists::testListRoute() << QVariantMap{{QStringLiteral("id"), QStringLiteral("t")}};
        QTest::newRow("mock attempts without title") << report_lists::mockAttemptsRoute() << QVariantMap{{QStringLiteral("id"), QStringLiteral("m")}};
        QTest::newRow("mock series without showPredictive") << report_lists::mockSeriesRoute()
                                                            << QVariantMap{{QStringLiteral("id"), QStringLiteral("c")}, {QStringLiteral("type"), QStringLiteral("topic")}};
    }
    void oddArgumentsAreRefused() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        // Taken beforehand, so that a page pushed before the failure would be noticed.
        const int depth = w.world.navigator().depth();
        bool refused = false;
        // open has to throw while it is being called; the flag is checked outside the handler so
        // that a route that opens after all fails the test.
        try {
            w.world.open(route, arguments);
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(w.world.navigator().depth(), depth);
    }

    // A student with no mock yet: the report icon, "No Analysis & Solutions Found!" and a
    // "Start a Test" that opens the mock catalogue. A search matches regardless of case.
    void mockCategoriesEmptyAndSearch() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        w.world.open(report_lists::mockCategoryRoute(), QVariantMap{});
        ReportLevelScreen* cat = nullptr;
        // level() cannot be used, as it waits for rows and this list has none.
        QVERIFY(w.world.waitFor([&] {
            return (cat = w.top<ReportLevelScreen>()) && !w.store->isLoading() && cat->findChild<KitText*>(QStringLiteral("reportListEmptyText"));
        }));
        QCOMPARE(cat->findChild<KitText*>(QStringLiteral("reportListEmptyText"))->text(), QStringLiteral("No Analysis & Solutions Found!"));
        QCOMPARE(cat->findChild<KitIconView*>(QStringLiteral("reportListEmptyIcon"))->name(), QStringLiteral("assessment"));
        auto* start = cat->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportStartTest"));
        QVERIFY(start);
        QTest::keyClick(start, Qt::Key_Space);
        // The mock catalogue has a route of its own; the flat list's button opens testcategory.
        QCOMPARE(w.world.opened.last().first, QStringLiteral("alltestcategory"));
        w.world.back();
        QVERIFY(!w.finishMock().isEmpty());
        // The page is opened afresh to load again, now that there is a mock to list.
        w.world.open(report_lists::mockCategoryRoute(), QVariantMap{});
        cat = w.level(ReportLevelScreen::Level::mockCategory);
        QVERIFY(cat);
        const QString name = cat->rows().first().name;
        cat->setQuery(name.toUpper());
        QCOMPARE(cat->visibleRows().size(), 1);
        QCOMPARE(cat->resultsCaption(), QStringLiteral("Results for “") + name.toUpper() + QStringLiteral("”"));
        cat->setQuery(QStringLiteral("zzz-no-such"));
        QVERIFY(cat->visibleRows().isEmpty());
        // A search without a hit keeps the caption and leaves the empty state out; that one is for
        // a list with nothing in it to search.
        QVERIFY(cat->findChild<QWidget*>(QStringLiteral("reportResultsCaption"))->isVisible());
        QVERIFY(!cat->findChild<KitText*>(QStringLiteral("reportListEmptyText")));
    }

    // Only the needed keys given: the optional ones may be absent.
    void neededKeysAloneOpen() {
        ReportListsWorld w;
        QVERIFY(w.world.ready());
        w.world.open(report_lists::mainRoute(), QVariantMap{{QStringLiteral("title"), QStringLiteral("Cardiology 1")}});
        ReportMainScreen* main = nullptr;
        QVERIFY(w.world.waitFor([&] { return (main = w.top<ReportMainScreen>()) && !w.store->isLoading(); }));
        // Position 2 is the rank; without a report row there is no number behind the sign.
        QCOMPARE(main->overviewTexts()[2], QStringLiteral("Rank #"));
        w.world.open(report_lists::subcategoryRoute(), QVariantMap{{QStringLiteral("categoryName"), QStringLiteral("Nowhere")}});
        // The page is expected to end up empty, so the wait asks for an idle store and not for
        // rows.
        QVERIFY(w.world.waitFor([&] { return w.top<ReportLevelScreen>() && !w.store->isLoading(); }));
        // The empty state of a deeper level has no "Start a Test".
        QVERIFY(!w.top<ReportLevelScreen>()->findChild<sheet_parts::CtaButton*>(QStringLiteral("reportStartTest")));
        // A mock's attempts with its id and name alone: no trend flag, no category.
        w.world.open(report_lists::mockAttemptsRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-grand-1")}, {QStringLiteral("title"), QStringLiteral("Grand Mock 1")}});
        QVERIFY(w.world.waitFor([&] { return w.top<ReportAttemptsScreen>() && !w.store->isLoading(); }));
        QVERIFY(!w.top<ReportAttemptsScreen>()->findChild<QWidget*>(QStringLiteral("masterReportErrorBook")));
        // The mock categories with no argument map at all, as the analytics screen opens them.
        w.world.open(report_lists::mockCategoryRoute(), QVariantMap{});
        // No mock has been finished here, so only the level is waited for and not its rows.
        QVERIFY(w.world.waitFor([&] { return w.top<ReportLevelScreen>() && w.top<ReportLevelScreen>()->level() == ReportLevelScreen::Level::mockCategory; }));
    }
};

REGISTER_TEST(ReportListsSandboxTest);
#include "report_lists_sandbox_test.moc"
