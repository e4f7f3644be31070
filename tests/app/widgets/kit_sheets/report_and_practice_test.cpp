/*
 * Checks the bar under a finished attempt's report and the sheet that starts a practice run, from
 * a tap to the request, toast or route it causes. Some tests hand in lambdas or a PracticeStores
 * that answer without a network and record what was asked, whereas the table of kinds and drills
 * runs the app's own actions over a fake network to pin the exact paths. FakeKitHost collects
 * sheets, toasts and pushed routes, and the assertions read them by position, so their order is
 * part of what is tested. Where a click returns no task, the tests poll with QTRY macros until the
 * effect shows.
 */
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/app/widgets/kit_sheets/sheet_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;

namespace {

// Keeps a report load open until the test releases it. A load hears the signal only if it is
// already waiting, so release comes after the load has started.
class ReportGate : public QObject {
    Q_OBJECT
signals:
    void release();
};

// Counts the load before suspending, so loads is up to date as soon as the call returns. The
// result is a list with the single entry "row", which the test looks for again in the route's
// arguments.
QCoro::Task<QVariant> heldReport(ReportGate* gate, int* loads) {
    ++*loads;
    co_await qCoro(gate, &ReportGate::release);
    co_return QVariant::fromValue(QStringList{"row"});
}

// The main id is empty by default, the case in which the sheet falls back to the default custom
// test. The duration "01:30" is what later puts the end time 90 minutes after the start.
PracticeBottomSheet::Input bookmarkSet(QString mainId = {}) {
    return {QStringLiteral("exam-9"), std::move(mainId), QStringLiteral("McqBookmark"), QStringLiteral("01:30"),
            QStringLiteral("Cardio bookmarks"), true, false};
}

// Practice actions that answer at once and record what the practice sheet asked for.
struct PracticeStores {
    // Returned as the attempted and not visited counts when a sheet asks for them, so they must be
    // set before the sheet is shown.
    qint64 answered = 0, unanswered = 0;
    // Entries have the form "drill:id", for example "Unanswered:exam-9", so one string shows both
    // which drill was fetched and for which id.
    QStringList asked;
    QList<Json> bodies;
    // Set to nullopt to play a creation that failed.
    std::optional<Json> created = Json{{"_id", "ue-1"}};
    int handedOver = 0;
    // The lambdas keep a pointer to this object, so it must outlive the sheet and stay where it is
    // once they have been handed out. The tests declare it first for that reason.
    practice_sheet::PracticeActions actions() {
        practice_sheet::PracticeActions h;
        h.isOnline = [] { return true; };
        h.practiceCount = [this](QString, QString, bool) -> QCoro::Task<PracticeCountModel> {
            PracticeCountModel m;
            m.attempted = answered;
            m.notVisited = unanswered;
            co_return m;
        };
        // Records the list id, while the drill fetch below records the set's own id, so the tests
        // can tell which of the two was used. The empty list it returns does not keep a practice
        // run from starting.
        h.allQuestions = [this](QString drill, QString list, bool, bool, bool) -> QCoro::Task<QList<test_data::TestData>> {
            asked << drill + QLatin1Char(':') + list;
            co_return {};
        };
        h.drillQuestions = [this](QString drill, QString, QString id, bool, bool) -> QCoro::Task<QList<test_data::TestData>> {
            asked << drill + QLatin1Char(':') + id;
            co_return {};
        };
        h.createPracticeAttempt = [this](QString, Json body) -> QCoro::Task<std::optional<Json>> {
            bodies << body;
            co_return created;
        };
        // Counts the calls, so a test can check that the questions are passed on once for a
        // successful start and not at all after a failed one.
        h.handOverPracticeQuestions = [this](QList<test_data::TestData>, QString) { ++handedOver; };
        return h;
    }
};

}  // namespace

// The report action bar (bulk result texts, one review load at a time, revision modes) and the
// practice sheet (recommendations, durations, attempt bodies, the start).
class ReportAndPracticeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. The empty player keeps taps
    // from setting off real haptics.
    void init() { Haptics::setPlayer([](Haptics::Kind) {}); }

    void bulkResultText_data() {
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("updated");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("text");
        // Created and updated both count as added: 3 and 1 give 4.
        QTest::newRow("added") << 3 << 1 << 0 << "4 bookmarks added";
        QTest::newRow("one") << 1 << 0 << 0 << "1 bookmark added";
        // When nothing was added but some were skipped, the text names the skipped ones instead of
        // saying "0 bookmarks added".
        QTest::newRow("all known") << 0 << 0 << 5 << "Already bookmarked (5)";
        QTest::newRow("nothing") << 0 << 0 << 0 << "0 bookmarks added";
        QTest::newRow("mixed") << 2 << 0 << 3 << "2 bookmarks added · 3 already saved";
        // The singular goes by the sum: 0 created and 1 updated give "1 bookmark".
        QTest::newRow("one mixed") << 0 << 1 << 1 << "1 bookmark added · 1 already saved";
    }
    void bulkResultText() {
        QFETCH(int, created);
        QFETCH(int, updated);
        QFETCH(int, skipped);
        QFETCH(QString, text);
        QCOMPARE(report_action_bar::bulkResultText(Json{{"created", created}, {"updated", updated}, {"skipped", skipped}}), text);
        // Missing counts are read as 0, so an empty answer gives the same text as three zeros.
        QCOMPARE(report_action_bar::bulkResultText(Json::object()), QStringLiteral("0 bookmarks added"));
    }

    // Two quick taps start one load and push one route, with the loaded rows.
    void reviewLoadsOnce() {
        FakeKitHost host;
        ReportGate gate;
        int loads = 0;
        report_action_bar::ReportBarActions h;
        h.solutionReport = [&](QString) { return heldReport(&gate, &loads); };
        auto* bar = new ReportActionBar("ue-1", "Mock 3", "Master", [] {}, h, QString(), "Review answers", &host.window);
        bar->primaryButton()->click();
        bar->primaryButton()->click();
        // A third attempt that goes past the button, so the guard has to sit in openReview() and
        // not just in the button's state.
        auto again = bar->openReview();
        QVERIFY(bar->busy());
        // Read without a wait, since a load is counted the moment it is called.
        QCOMPARE(loads, 1);
        emit gate.release();
        // The bar stays busy until the released load has been dealt with; the route is looked at
        // only after that.
        QTRY_VERIFY(!bar->busy());
        QCOMPARE(host.routes.size(), 1);
        QCOMPARE(host.routes[0].first, QStringLiteral("solutionreport"));
        const QVariantMap args = host.routes[0].second.toMap();
        QCOMPARE(args.value("userExamId").toString(), QStringLiteral("ue-1"));
        QCOMPARE(args.value("filterVal").toString(), QString());
        QCOMPARE(args.value("solutionReport").toStringList(), QStringList{"row"});
    }

    void revisionModes() {
        FakeKitHost host;
        int retakes = 0;
        auto* bar = new ReportActionBar("ue-1", "Custom 2", "Custom", [&] { ++retakes; }, {}, QString(), "Review answers", &host.window);
        // The pills are, in order, Error book, Bookmark, Read mode and Retake. The test taps 0, 2
        // and 3 and leaves out Bookmark, which opens a sheet.
        QCOMPARE(bar->pills().size(), 4);
        bar->pills()[0]->tap();
        bar->pills()[2]->tap();
        bar->pills()[3]->tap();
        // Retake runs the callback and pushes no route, so three taps give one retake and two
        // routes.
        QCOMPARE(retakes, 1);
        QCOMPARE(host.routes.size(), 2);
        QCOMPARE(host.routes[0].first, QStringLiteral("attemptrevision"));
        QCOMPARE(host.routes[0].second.toMap().value("mode").toString(), QStringLiteral("errorBook"));
        QCOMPARE(host.routes[1].second.toMap().value("mode").toString(), QStringLiteral("read"));
        QCOMPARE(host.routes[1].second.toMap().value("type").toString(), QStringLiteral("Custom"));
        QCOMPARE(host.routes[1].second.toMap().value("examTitle").toString(), QStringLiteral("Custom 2"));
    }

    void bulkBookmark() {
        FakeKitHost host;
        QStringList sent;
        report_action_bar::ReportBarActions h;
        h.bulkBookmarkFromMock = [&](QString attempt, QString filter) -> QCoro::Task<std::optional<Json>> {
            sent << attempt + QLatin1Char('/') + filter;
            // Leaves out "updated", which counts as 0, so the toast expected at the end says 2
            // added and 3 already saved.
            co_return Json{{"created", 2}, {"skipped", 3}};
        };
        auto* bar = new ReportActionBar("ue-1", "Mock", "Master", [] {}, h, QString(), "Review answers", &host.window);
        // Dismissed without a choice: nothing is sent.
        auto first = bar->openBulkBookmark();
        // An invalid QVariant is how a sheet closed without a choice reports back. It must come
        // before the await, because the task is waiting for this sheet.
        host.last()->finish(QVariant());
        testing_support::awaitTask(std::move(first));
        QVERIFY(sent.isEmpty());
        QVERIFY(host.toasts().isEmpty());
        auto second = bar->openBulkBookmark();
        auto* sheet = host.lastAs<report_action_bar::BulkBookmarkSheet>();
        QCOMPARE(sheet->tiles().size(), 4);
        // The second tile is the guessed filter, so the request must carry "guessed" after the
        // attempt id.
        QTest::mouseClick(sheet->tiles()[1], Qt::LeftButton);
        testing_support::awaitTask(std::move(second));
        QCOMPARE(sent, QStringList{"ue-1/guessed"});
        QVERIFY(host.toasts().contains(QStringLiteral("2 bookmarks added · 3 already saved")));
    }

    // Each filter tile of the sheet, in order, with its texts and colour, sends its own key; a
    // failed request says so after the "Adding" line.
    void everyFilterTileSendsItsKey_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("colour");  // a token name or #rrggbb
        // The first column is the tile's position, so changing the order of the filters fails
        // these rows even if their keys and texts stay the same.
        QTest::newRow("wrong") << 0 << "wrong" << "Wrong answers" << "Highest revision value" << "danger";
        QTest::newRow("guessed") << 1 << "guessed" << "Guessed answers" << "Lucky guesses — confirm or re-learn" << "#e89b20";
        QTest::newRow("slow") << 2 << "slow" << "Slow answers" << "Over 90s — concept recall is fragile" << "#b78400";
        QTest::newRow("all") << 3 << "all" << "Every attempted question" << "Full mock bookmark" << "accent";
    }
    void everyFilterTileSendsItsKey() {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, colour);
        FakeKitHost host;
        const auto filters = report_action_bar::bookmarkFilters();
        QCOMPARE(filters.size(), 4);
        QCOMPARE(filters[index].key, key);
        QCOMPARE(filters[index].title, title);
        QCOMPARE(filters[index].subtitle, subtitle);
        // The two token names are looked up through the same widget that is passed to color()
        // below, so both sides of the comparison use the same theme; other values are parsed as
        // #rrggbb.
        const QColor wanted = colour == QLatin1String("danger") ? AppTokens::danger(&host.window)
                              : colour == QLatin1String("accent") ? AppTokens::accent(&host.window)
                                                                  : QColor(colour);
        QCOMPARE(filters[index].color(&host.window), wanted);
        QStringList sent;
        report_action_bar::ReportBarActions h;
        h.bulkBookmarkFromMock = [&](QString attempt, QString filter) -> QCoro::Task<std::optional<Json>> {
            sent << attempt + QLatin1Char('/') + filter;
            // No value means that the request failed, which leads to the "Could not bookmark"
            // toast.
            co_return std::nullopt;
        };
        auto* bar = new ReportActionBar("ue-7", "Mock", "Master", [] {}, h, QString(), "Review answers", &host.window);
        // Fixes the order of the pills that revisionModes relies on when it taps them by index.
        QCOMPARE((QStringList{bar->pills()[0]->label(), bar->pills()[1]->label(), bar->pills()[2]->label(), bar->pills()[3]->label()}),
                 (QStringList{"Error book", "Bookmark", "Read mode", "Retake"}));
        auto asked = bar->openBulkBookmark();
        auto* sheet = host.lastAs<report_action_bar::BulkBookmarkSheet>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->tiles()[index], Qt::LeftButton);
        testing_support::awaitTask(std::move(asked));
        // The full list is compared, so a tile that sends twice or sends another filter's key
        // fails.
        QCOMPARE(sent, QStringList{QStringLiteral("ue-7/") + key});
        QVERIFY(host.toasts().contains(QStringLiteral("Adding bookmarks…")));
        QVERIFY(host.toasts().contains(QStringLiteral("Could not bookmark — please try again.")));
    }

    void recommendations_data() {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<QList<bool>>("recommended");
        QTest::addColumn<int>("all");
        // The flags stand for all, answered and unanswered, in that order. With nothing answered
        // yet, both all and unanswered are recommended.
        QTest::newRow("fresh") << 0 << 5 << QList<bool>{true, false, true} << 5;
        QTest::newRow("done") << 4 << 0 << QList<bool>{false, true, false} << 4;
        // With 3 answered and 2 left, only the unanswered drill is recommended, and the count for
        // all is 3 + 2 = 5.
        QTest::newRow("mixed") << 3 << 2 << QList<bool>{false, false, true} << 5;
        QTest::newRow("empty") << 0 << 0 << QList<bool>{false, false, false} << 0;
    }
    void recommendations() {
        QFETCH(int, answered);
        QFETCH(int, unanswered);
        QFETCH(QList<bool>, recommended);
        QFETCH(int, all);
        const auto views = practice_sheet::optionViews(answered, unanswered);
        QCOMPARE(views[0].count, qint64(all));
        for (int i = 0; i < 3; ++i) QCOMPARE(views[i].recommended, recommended[i]);
    }

    void durations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        // One hour and 30 minutes make 1 × 60 + 30 = 90.
        QTest::newRow("hh:mm") << "01:30" << 90;
        QTest::newRow("hh:mm:ss") << "03:00:00" << 180;
        QTest::newRow("plain minutes") << "45" << 45;
        // Text that is no duration gives 0 and not an error.
        QTest::newRow("garbage") << "soon" << 0;
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(practice_sheet::durationMinutes(text), minutes);
    }

    // The default custom test stands in for an empty main id in the list request and the body,
    // while the route keeps the empty main id; only the answered drill carries "isCustom".
    void attemptBodies() {
        PracticeStores stores;
        PracticeBottomSheet sheet(bookmarkSet(), stores.actions());
        // The time is passed in instead of being read from a clock, so the start and end in the
        // body can be compared exactly.
        const QDateTime now(QDate(2024, 5, 1), QTime(9, 0));
        const Json all = sheet.attemptBody(0, now);
        QCOMPARE(QString::fromStdString(all["customTest_id"].get<std::string>()), practice_sheet::defaultPracticeCustomTestId());
        QCOMPARE(practice_sheet::defaultPracticeCustomTestId().size(), 24);
        QCOMPARE(all["start_time"].get<std::string>(), std::string("2024-05-01T09:00:00.000"));
        // 09:00 plus the set's "01:30" gives 10:30. The stamps carry milliseconds and no zone
        // suffix.
        QCOMPARE(all["end_time"].get<std::string>(), std::string("2024-05-01T10:30:00.000"));
        QCOMPARE(all["isAllQSolve"].get<bool>(), true);
        // Tests that the key is absent; sending it as false would fail.
        QVERIFY(!all.contains("isCustom"));
        const Json answered = sheet.attemptBody(1, now);
        // The answered drill names the set's own id and does not use the default custom test,
        // although the main id is empty here too.
        QCOMPARE(answered["customTest_id"].get<std::string>(), std::string("exam-9"));
        QVERIFY(answered.contains("isCustom"));
        QVERIFY(!sheet.attemptBody(2, now).contains("isCustom"));
        // A main id that is given wins over the fallback.
        QCOMPARE(PracticeBottomSheet(bookmarkSet("main-1"), stores.actions()).listId(), QStringLiteral("main-1"));
    }

    // Next without a choice asks for one; a choice fetches, creates the attempt, closes and opens
    // the player with the set's own fields.
    void practiceChoices() {
        PracticeStores stores;
        stores.answered = 3;
        stores.unanswered = 2;
        FakeKitHost host;
        auto shown = PracticeBottomSheet::show(&host.window, bookmarkSet(), stores.actions());
        auto* sheet = host.lastAs<PracticeBottomSheet>();
        // Needs no wait, because the stores' counts are ready without suspending.
        QCOMPARE(sheet->answered(), 3);
        QCOMPARE(sheet->rows()[0]->view().count, 5);
        QVERIFY(sheet->rows()[2]->view().recommended);
        // With no option chosen, next() ends at the toast, and the empty asked list shows that it
        // stopped before fetching.
        testing_support::awaitTask(sheet->next());
        QVERIFY(host.toasts().contains(QStringLiteral("Please selected one option")));
        QVERIFY(stores.asked.isEmpty());

        QTest::mouseClick(sheet->rows()[0], Qt::LeftButton);
        QCOMPARE(sheet->selectedOption(), std::optional<int>(0));
        // The click returns no task, so the pushed route is what the test polls for.
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QTRY_COMPARE(host.routes.size(), 1);
        // The main id is empty, so the request for all questions uses the default custom test's id
        // instead.
        QCOMPARE(stores.asked, QStringList{"All Questions:" + practice_sheet::defaultPracticeCustomTestId()});
        QVERIFY(host.shown[0]->closed);
        QCOMPARE(stores.handedOver, 1);
        const QVariantMap args = host.routes[0].second.toMap();
        QCOMPARE(host.routes[0].first, QStringLiteral("practicetestExams"));
        // Taken from the "_id" of the created attempt.
        QCOMPARE(args.value("userexamId").toString(), QStringLiteral("ue-1"));
        QCOMPARE(args.value("mainId").toString(), QString());
        QCOMPARE(args.value("isPracticeExam").toBool(), true);
        QCOMPARE(args.value("testData").toMap().value("examName").toString(), QStringLiteral("Cardio bookmarks"));
        QCOMPARE(args.value("testData").toMap().value("day").toString(), QStringLiteral("0"));
    }

    // The sheet over the app's own actions: for each kind of set and each drill, the counts,
    // question and creation requests go to the kind's own paths with their queries.
    void requestsByKindAndDrill_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("isCustom");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("counts");     // path?query
        QTest::addColumn<QString>("questions");  // path?query
        const QString list = practice_sheet::defaultPracticeCustomTestId();
        // Expected requests are written as path and encoded query, hence "All%20Questions". The
        // drill for all questions asks with the default custom test's id, the answered and
        // unanswered ones with the set's own "exam-9".
        QTest::newRow("MCQ bookmarks, all") << "McqBookmark" << false << 0 << "/getCustomCountTestMode/exam-9?type=McqPracticeBookmark"
                                            << "/getMcqBookmarkQList/" + list + "?type=All%20Questions&isAll=true";
        QTest::newRow("mock bookmarks, all") << "MockBookmark" << false << 0 << "/getCustomCountTestMode/exam-9?type=MockPracticeBookmark"
                                             << "/getMockBookmarkQList/" + list + "?type=All%20Questions&isAll=true";
        // For a custom module the request for all questions carries no isAll, unlike the bookmark
        // kinds; its answered drill does.
        QTest::newRow("custom module, all") << "Custom" << true << 0 << "/getCustomCountTestMode/exam-9?type=CustomPractice"
                                            << "/getCustomQuestionList/" + list + "?type=All%20Questions";
        QTest::newRow("MCQ bookmarks, answered") << "McqBookmark" << false << 1 << "/getCustomCountTestMode/exam-9?type=McqPracticeBookmark"
                                                 << "/getMcqPracticeQuestionList/exam-9?type=Answered&isAll=true";
        QTest::newRow("mock bookmarks, unanswered") << "MockBookmark" << false << 2
                                                    << "/getCustomCountTestMode/exam-9?type=MockPracticeBookmark"
                                                    << "/getMockPracticeQuestionList/exam-9?type=Unanswered&isAll=true";
        QTest::newRow("custom module, answered") << "Custom" << true << 1 << "/getCustomCountTestMode/exam-9?type=CustomPractice"
                                                 << "/getCustomPracticeQsList/exam-9?type=Answered&isAll=true";
    }
    void requestsByKindAndDrill() {
        QFETCH(QString, type);
        QFETCH(bool, isCustom);
        QFETCH(int, option);
        QFETCH(QString, counts);
        QFETCH(QString, questions);
        kit_sheets_testing::SheetWorld world;
        // Answers are registered by path alone, so the part from "?" on is cut off here and
        // checked later against the recorded requests.
        const auto pathOf = [](const QString& pathAndQuery) { return kit_sheets_testing::apiPath(pathAndQuery.section(QLatin1Char('?'), 0, 0)); };
        world.net.on("GET", pathOf(counts), testing_support::FakeTransport::Answer::json(200, R"({"attempted":2,"not_visited":3})"));
        world.net.on("GET", pathOf(questions), testing_support::FakeTransport::Answer::json(200, R"([{"_id":"q-1","question":"Stem"}])"));
        world.net.on("POST", kit_sheets_testing::apiPath("/customUserExamCreate"), testing_support::FakeTransport::Answer::json(201, R"({"_id":"ue-2"})"));
        FakeKitHost host;
        const PracticeBottomSheet::Input set{QStringLiteral("exam-9"), QString(), type, QStringLiteral("01:30"), QStringLiteral("Set"), true, isCustom};
        auto shown = PracticeBottomSheet::show(&host.window, set, world.practice());
        auto* sheet = host.lastAs<PracticeBottomSheet>();
        QVERIFY(sheet);
        // The counts come through the fake network, so they are waited for. This also makes sure
        // their request is recorded ahead of the question request.
        QTRY_COMPARE(sheet->answered(), 2);
        sheet->onOptionSelected(option);
        testing_support::awaitTask(sheet->next());
        QStringList sent;
        // Rebuilds each request as "METHOD path?query", with the common API prefix cut off by its
        // length, so it can be compared with the table.
        for (const HttpRequest& r : world.net.requests)
            sent << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.url.path().mid(kit_sheets_testing::apiPath(QString()).size()) +
                        (r.url.hasQuery() ? QLatin1Char('?') + r.url.query(QUrl::FullyEncoded) : QString());
        // The list must match in number and order: counts, questions, then the creation. The
        // creation carries the set's plain type, such as McqBookmark, where the counts request
        // uses McqPracticeBookmark.
        QCOMPARE(sent, (QStringList{"GET " + counts, "GET " + questions, "POST /customUserExamCreate?type=" + type}));
        QTRY_COMPARE(host.routes.size(), 1);
        QCOMPARE(host.routes[0].second.toMap().value("userexamId").toString(), QStringLiteral("ue-2"));
    }

    // The unanswered drill covers the screen while it waits; a failed creation closes the
    // sheet, opens nothing and says so on the page under it.
    void drillStartAndFailedCreation() {
        PracticeStores stores;
        stores.unanswered = 4;
        // The questions still arrive; it is the creation after them that fails.
        stores.created = std::nullopt;
        FakeKitHost host;
        auto shown = PracticeBottomSheet::show(&host.window, bookmarkSet(), stores.actions());
        auto* sheet = host.lastAs<PracticeBottomSheet>();
        sheet->onOptionSelected(2);
        testing_support::awaitTask(sheet->next());
        QCOMPARE(stores.asked, QStringList{"Unanswered:exam-9"});
        // Entry 0 is the sheet and entry 1 the cover shown during the wait.
        QCOMPARE(host.shown.size(), 2);
        // The user must not be able to dismiss the cover, as the request is still running under
        // it.
        QVERIFY(!host.shown[1]->dismissible);
        // The cover has to go on the failure path too, or it would be left blocking the page.
        QVERIFY(host.shown[1]->closed);
        QVERIFY(host.shown[0]->closed);
        QVERIFY(host.routes.isEmpty());
        // The questions were fetched but must not be passed on when there is no attempt for them
        // to belong to.
        QCOMPARE(stores.handedOver, 0);
        // Polled, because the message may appear only after next() has finished and the sheet is
        // gone.
        QTRY_VERIFY(host.toasts().contains(practice_sheet::practiceRefusedText()));
    }
};

// The moc include below supplies the meta-object code for the Q_OBJECT classes defined in this
// .cpp, among them the test class whose slots Qt Test finds through it.
REGISTER_TEST(ReportAndPracticeTest);
#include "report_and_practice_test.moc"
