/*
 * Drives the mock analysis page, the result notice and the fixed KVR pages in a window against the
 * sandbox, and checks what a user would see and which pages open. MasterReportWorld sets this up:
 * it registers the module's routes and puts one ReportsCategoryStore in the app scope, which the
 * tests read as well. A typical test submits an attempt over HTTP with finishMock, hands the
 * resulting row to open, then looks widgets up by type and object name. Those lookups first let
 * pending events and deletions run, so a rebuilt page is not judged by its old widgets. The world
 * must report ready before anything else is used.
 */
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/report_by_category_model.h"
#include "app/modules/mock_report/view/ai_analysis_card.h"
#include "app/modules/report_lists/report_lists.h"
#include "app/modules/report_lists/view/master_report_main_screen.h"
#include "app/modules/report_lists/view/kvr_report_screens.h"
#include "app/widgets/shadow_underlay.h"
#include "app/modules/report_lists/view/master_report_sections.h"
#include "app/modules/report_lists/view/result_notice_screen.h"
#include "app/modules/report_lists/view/report_solutions_opener.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/support/test_registry.h"

namespace report_lists_module {
// Declared by hand so the test can call it directly; the namespace and parameter must match the
// module's definition, or the test program does not link.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The mock analysis page's window against the sandbox, with one submitted grand mock.
struct MasterReportWorld {
    testing_support::SandboxScreenWorld world;
    // Parent of the store: resetting it deletes the store, which lets the destructor choose the
    // moment.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    // Stays null when the sandbox is not ready, hence the check of world.ready() at the start of
    // each test.
    ReportsCategoryStore* store = nullptr;

    // The store is provided before any route can be opened, and the routes are read from the
    // registry only after registerModule has filled it.
    explicit MasterReportWorld(bool dark = false, QSize size = {1000, 760}) : world(QStringLiteral("report_lists"), dark, size) {
        if (!world.ready()) return;
        store = new ReportsCategoryStore({}, owner.get());
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        report_lists_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Takes the pages down before the store. The predicate is false for every route, so popping
    // does not stop at one of them, and the short wait runs the event loop so that deferred
    // deletions happen while the store still exists.
    ~MasterReportWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }
    // Sends one request to the sandbox and returns the parsed reply body. A default Json is null
    // and is sent as zero bytes, since dumping it would send the text "null".
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        // Without a stored token the header goes out empty; the token is sent bare, with no scheme
        // word in front.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path),
            HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Submits the first grand mock with 24 answers; its report row as the attempts list holds it.
    ReportByCategoryModel finishMock() {
        // The order matters: the attempt is created first because its "_id" goes into every
        // answer, and the store's list is loaded last so that it can hold the finished attempt.
        const Json created = call("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                  Json{{"exam_id", "mock-grand-1"}, {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T10:00:00.000Z"}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        const Json paper = call("GET", QStringLiteral("/Exam/getAllQuestion/mock-grand-1"));
        int n = 0;
        for (const Json& q : json_kit::asArray(paper)) {
            // The counter rises before the test, so the loop leaves at the 25th question with 24
            // answers sent; a shorter paper just sends fewer.
            if (++n > 24) break;
            // Every third question gets "B" and the others "A": with 24 questions, numbers 3, 6
            // and so on up to 24 make 8 times "B" and 16 times "A".
            call("POST", QStringLiteral("/UserAnswer/v2/createFullTestAnswer"),
                 Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")}, {"selected_option", n % 3 ? "A" : "B"},
                      {"timePerQuestion", "00:00:45"}});
        }
        // The reply is dropped; the row returned comes from the store's list, loaded by the next
        // call.
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + ue);
        testing_support::awaitTask(store->onMasterReportByCategoryApiCall(QStringLiteral("mock-grand-1")));
        // Matched by the new attempt's id, because the list may hold other attempts at the same
        // mock.
        for (const auto& row : store->masterreportscategory())
            if (row.userExamId == ue) return row;
        // No match gives a default row; submittedMock checks userExamId to catch that before it
        // opens the page.
        return {};
    }
    // Opens the analysis page and waits until it is visible and the store is idle. A missing
    // report or exam id leaves its key out of the arguments instead of passing an empty value. The
    // result is null if no page appeared, so callers check it.
    MasterReportMainScreen* open(const std::optional<ReportByCategoryModel>& report, bool withExam = true) {
        QVariantMap args{{QStringLiteral("title"), QStringLiteral("Grand Mock 1")}};
        if (report) args.insert(QStringLiteral("report"), QVariant::fromValue(*report));
        if (withExam) args.insert(QStringLiteral("examId"), QStringLiteral("mock-grand-1"));
        world.open(report_lists::mockMainRoute(), args);
        MasterReportMainScreen* page = nullptr;
        world.waitFor([&] {
            page = world.window()->findChild<MasterReportMainScreen*>();
            return page && page->isVisible() && !store->isLoading();
        });
        settle();
        return page;
    }
    static bool waitFor(const std::function<bool()>& done) { return testing_support::SandboxScreenWorld::waitFor(done); }
    // Runs pending events and deletions. processEvents alone can leave objects marked with
    // deleteLater alive, so those are sent explicitly, and several rounds are made because
    // handling one event may post another.
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Lists visible cards in the order of the object tree, not by screen position; the tests
    // compare that order too.
    QStringList sectionTitles() {
        settle();
        QStringList out;
        for (auto* c : world.window()->findChildren<MasterSectionCard*>())
            if (c->isVisible()) out << c->title();
        return out;
    }
    // Null when no visible card has the title. The tests that use the result unchecked pass titles
    // from sectionTitles or one already compared with it.
    MasterSectionCard* section(const QString& title) {
        settle();
        for (auto* c : world.window()->findChildren<MasterSectionCard*>())
            if (c->isVisible() && c->title() == title) return c;
        return nullptr;
    }
    // The first visible widget with this type and object name, or null, so a null result means
    // absent or hidden. Qt counts a widget that is merely scrolled out of view as visible.
    template <typename T>
    T* visible(const char* name) {
        settle();
        for (T* w : world.window()->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisible()) return w;
        return nullptr;
    }
};

// Keeps the two themes' pictures apart: "master_main" with dark set becomes "master_main_dark".
QString masterShot(const char* name, bool dark) { return QString::fromLatin1(name) + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")); }

}  // namespace

class MasterReportMainTest : public QObject {
    Q_OBJECT
private slots:
    // Shared rows for the tests that run once per theme. Qt Test does not run a slot ending in
    // "_data" as a test, so this one only serves the data slots that call it.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // A submitted mock's page: the overview from its row, the cards, every section closed in
    // order; a chosen topic shows its figures; the "Incorrect" count opens those solutions.
    void submittedMock_data() { theme_data(); }
    void submittedMock() {
        QFETCH(bool, dark);
        MasterReportWorld w(dark, {1000, 1900});
        QVERIFY(w.world.ready());
        const ReportByCategoryModel row = w.finishMock();
        QVERIFY(row.userExamId);
        MasterReportMainScreen* page = w.open(row);
        QVERIFY(page);
        // The merit list is waited for separately, because open returns as soon as the store is
        // idle once.
        QVERIFY(w.world.waitFor([&] { return !w.store->meritMasterList().isEmpty() && !w.store->isLoading(); }));
        // The count only ends the wait; the seven titles and their order are compared next.
        QVERIFY(w.world.waitFor([&] { return w.sectionTitles().size() >= 6; }));
        QCOMPARE(w.sectionTitles(), (QStringList{"Summit Scholars (Attempt 1)", "TopicWise Insights", "ZorOzezava", "Guess Analytics", "Answer Evolve",
                                                 "Strength Spotlight", "Weakness Watch"}));
        for (auto* c : w.world.window()->findChildren<MasterSectionCard*>()) QVERIFY(!c->expanded());
        QVERIFY(w.visible<AiAnalysisCard>("aiAnalysisCard"));
        QVERIFY(w.visible<QWidget>("attemptNarrativeCard"));
        // "Errors" and "Retake" are the accent on the soft accent; "Solutions" is filled.
        for (const char* name : {"masterOverviewErrors", "masterOverviewRetake"}) {
            auto* pill = w.visible<sheet_parts::CtaButton>(name);
            QVERIFY(pill);
            const QImage face = pill->grab().toImage();
            // The sample is taken near the left end at mid-height, to hit the fill and not the
            // label or a rounded corner. rgb() leaves transparency out of the comparison.
            QCOMPARE(face.pixelColor(9, face.height() / 2).rgb(), AppTokens::accentSoft(pill).rgb());
            QCOMPARE(pill->labelColour(), AppTokens::accent(pill));
        }
        auto* marks = w.visible<QWidget>("masterOverviewMarks");
        QVERIFY(marks);
        // Only the "marks/total" shape is checked here, as the figures depend on how the sandbox
        // scores the answers; withoutIds checks an exact value.
        QVERIFY(marks->property("cellValue").toString().contains(QLatin1Char('/')));
        QTest::qWait(50);
        QVERIFY(w.world.shot(masterShot("master_main", dark)));
        // The AI analysis of the sandbox's attempt, opened with its plan and topic rows.
        QVERIFY(w.world.waitFor([&] {
            auto* ai = w.visible<AiAnalysisCard>("aiAnalysisCard");
            return ai && !ai->loading();
        }));
        // The opened analysis is pictured only if its content card is there; its absence does not
        // fail the test.
        if (auto* shell = w.visible<CollapsibleInsightCard>("aiAnalysisContent")) {
            shell->header()->click();
            for (const char* toggle : {"aiPlanToggle", "aiTopicsToggle"})
                if (auto* t = w.visible<QAbstractButton>(toggle)) t->click();
            QTest::qWait(80);
            QVERIFY(w.world.shot(masterShot("master_ai", dark)));
        }

        // Open every section (the header is a button: Enter works as a click).
        for (const QString& t : w.sectionTitles()) {
            // The loop walks a list of titles taken once, and each card is looked up again by
            // title, so no card pointer is kept across clicks.
            auto* header = w.section(t)->findChild<HoverTapArea*>(QStringLiteral("sectionHeader"));
            QVERIFY(header);
            // Focus policies are bit flags: Qt::StrongFocus contains TabFocus, so masking accepts
            // any policy that Tab can reach.
            QCOMPARE(header->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
            header->click();
        }
        QVERIFY(w.visible<QWidget>("noTopic"));
        auto* chooser = w.visible<QComboBox>("topicChooser");
        QVERIFY(chooser && chooser->count() > 0);
        const QString topic = chooser->itemText(0);
        // A QPointer turns null when its card is deleted, so a new card built at the same address
        // could not pass for the old one.
        QPointer<AiAnalysisCard> aiBefore = w.visible<AiAnalysisCard>("aiAnalysisCard");
        // Emitted by hand to stand for a user's choice, because setting the index in code does not
        // make QComboBox emit activated.
        emit chooser->activated(0);
        QVERIFY(w.world.waitFor([&] { return page->chosenTopic() == topic && w.visible<QWidget>("topicFigures"); }));
        QVERIFY(!w.visible<QWidget>("noTopic"));
        // Only the sections were rebuilt: the cards above keep what they loaded.
        QVERIFY(aiBefore && aiBefore == w.visible<AiAnalysisCard>("aiAnalysisCard"));
        // The rebuild leaves the sections closed but the topic one.
        QVERIFY(w.section(QStringLiteral("TopicWise Insights"))->expanded());
        // Toggling an open section would close it, and the topic section is already open, so only
        // the closed ones are toggled.
        for (const QString& t : w.sectionTitles())
            if (!w.section(t)->expanded()) w.section(t)->toggle();
        QTest::qWait(400);
        QVERIFY(w.world.shot(masterShot("master_sections", dark)));
        auto* body = w.visible<QScrollArea>("masterReportBody");
        QVERIFY(body);
        body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
        QTest::qWait(50);
        QVERIFY(w.world.shot(masterShot("master_sections_end", dark)));

        auto* incorrect = w.visible<QAbstractButton>("incorrectCount");
        QVERIFY(incorrect);
        incorrect->click();
        // The world records each opened route as a name with its arguments. The page opens some
        // time after the click, so the record is polled, not read at once.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == QStringLiteral("solutionmasterreport"); }));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("filterVal")).toString(), QStringLiteral("Incorrect"));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userExamId")).toString(), *row.userExamId);
        // The solutions must already be in the shared store by the time their page has opened.
        QVERIFY(!w.store->masterSolutionReportCategory().isEmpty());
    }

    // Without a user-exam id there are no per-attempt cards or pills; "Solutions" still opens the
    // solutions (empty id). Without an exam id, no reflection card.
    void withoutIds() {
        MasterReportWorld w;
        QVERIFY(w.world.ready());
        // The row has no user-exam id, and its marks are negative: -3.5 of 100 must show as
        // "0/100", while the percentage "45" shows as "45.0".
        ReportByCategoryModel row = ReportByCategoryModel::fromJson(Json::parse(R"({"mymark": -3.5, "mark": 100, "percentage": "45"})"));
        MasterReportMainScreen* page = w.open(row, false);
        QVERIFY(page);
        QVERIFY(!w.visible<AiAnalysisCard>("aiAnalysisCard"));
        QVERIFY(!w.visible<sheet_parts::CtaButton>("masterOverviewErrors"));
        QVERIFY(!w.visible<sheet_parts::CtaButton>("masterOverviewRetake"));
        QCOMPARE(w.visible<QWidget>("masterOverviewMarks")->property("cellValue").toString(), QStringLiteral("0/100"));
        QCOMPARE(w.visible<QWidget>("masterOverviewPercentage")->property("cellValue").toString(), QStringLiteral("45.0"));
        // Compared with the seven titles in submittedMock, the attempt, strength and weakness
        // sections are gone and the other four keep their order.
        QCOMPARE(w.sectionTitles(), (QStringList{"TopicWise Insights", "ZorOzezava", "Guess Analytics", "Answer Evolve"}));
        w.visible<sheet_parts::CtaButton>("masterOverviewSolutions")->click();
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty() && w.world.opened.last().first == QStringLiteral("solutionmasterreport"); }));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("filterVal")).toString(), QStringLiteral("View all"));
        // Holds for a missing argument as well as an empty one, since an invalid QVariant also
        // reads as an empty string.
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userExamId")).toString(), QString());
    }

    // Offline, "Solutions" stays on the page and says a connection is needed.
    void solutionsOffline() {
        MasterReportWorld w;
        QVERIFY(w.world.ready());
        const ReportByCategoryModel row = w.finishMock();
        QVERIFY(w.open(row));
        // Set only after the page is open, so that submitting the mock and loading the page still
        // see the normal connection; from here on connectivity reads as "none".
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        // The later check is that this count has not grown, so entries recorded earlier do not
        // matter.
        const int before = int(w.world.opened.size());
        w.visible<sheet_parts::CtaButton>("masterOverviewSolutions")->click();
        // The toast proves that the click has been handled. Without waiting for it, the unchanged
        // count below could simply mean that nothing had happened yet.
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == report_solutions_opener::offlineMessage()) return true;
            return false;
        }));
        QCOMPARE(int(w.world.opened.size()), before);
    }

    // The title alone builds the page; a mistyped title or report, no title, or a value that is
    // not a map opens nothing.
    void oddArguments() {
        MasterReportWorld w;
        QVERIFY(w.world.ready());
        w.world.open(report_lists::mockMainRoute(), QVariantMap{{QStringLiteral("title"), QStringLiteral("Grand Mock 1")}});
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<MasterReportMainScreen*>() && !w.store->isLoading(); }));
        // Taken with the one good page open; each refused call must leave the navigator at this
        // depth.
        const int depth = w.world.navigator().depth();
        for (const QVariant& arguments : {QVariant(QVariantMap{{QStringLiteral("title"), 7}}),
                                          QVariant(QVariantMap{{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("report"), QStringLiteral("x")}}),
                                          QVariant(QVariantMap{}), QVariant(QStringLiteral("not a map"))}) {
            bool refused = false;
            try {
                w.world.open(report_lists::mockMainRoute(), arguments);
            } catch (const std::exception&) {
                refused = true;
            }
            QVERIFY(refused);
            // Throwing is not enough: the refusal has to leave no half-opened page on the stack.
            QCOMPARE(w.world.navigator().depth(), depth);
        }
        // The one page left is the one opened with the title alone.
        QCOMPARE(w.world.window()->findChildren<MasterReportMainScreen*>().size(), 1);
    }

    // The result notice and the fixed KVR pages: every card opens the same detail; arguments
    // change nothing.
    void noticeAndKvr_data() { theme_data(); }
    void noticeAndKvr() {
        QFETCH(bool, dark);
        MasterReportWorld w(dark);
        QVERIFY(w.world.ready());
        // 13:05 must come out on the 12-hour clock as "01:05 PM". Only the end of the sentence is
        // compared, so its opening words may change.
        w.world.open(report_lists::resultNoticeRoute(), QVariantMap{{QStringLiteral("declarationTime"), QStringLiteral("2024-08-07T13:05:00")}});
        auto* notice = w.world.window()->findChild<SolutionTestNotificationsScreen*>();
        QVERIFY(notice);
        QVERIFY(notice->notice().endsWith(QStringLiteral("07-Aug-2024 at 01:05 PM.")));
        // Under the title bar, a gap of 15 % of the window's height, then the picture; it follows
        // the window when it is resized.
        for (const int height : {760, 900}) {
            w.world.window()->resize(w.world.window()->width(), height);
            QTest::qWait(30);
            auto* bar = notice->findChild<QWidget*>(QStringLiteral("resultNoticeBar"));
            auto* picture = notice->findChild<QWidget*>(QStringLiteral("resultNoticePicture"));
            QVERIFY(bar && picture);
            // The gap is cut to whole pixels: a height of 760 gives 114 and 900 gives 135.
            QCOMPARE(notice->pictureGap(), int(w.world.window()->height() * 0.15));
            // Both positions are mapped into the notice's coordinates, so the distance from the
            // bar's lower edge to the picture's top is right even if the two have different
            // parents.
            QCOMPARE(picture->mapTo(notice, QPoint(0, 0)).y() - bar->mapTo(notice, QPoint(0, bar->height())).y(), notice->pictureGap());
        }
        // The declaration picture, 180 high, as the program ships it.
        QVERIFY(!SmartAssetImage::shippedImage(QStringLiteral("assets/image/declareImage.png")).isNull());
        QCOMPARE(notice->findChild<QWidget*>(QStringLiteral("resultNoticePicture"))->height(), 180);
        QTest::qWait(50);
        QVERIFY(w.world.shot(masterShot("result_notice", dark)));
        w.world.back();
        // A number in place of the time still opens the notice, unlike the analysis page, which
        // refuses a mistyped title.
        w.world.open(report_lists::resultNoticeRoute(), QVariantMap{{QStringLiteral("declarationTime"), 5}});
        QVERIFY(w.world.window()->findChild<SolutionTestNotificationsScreen*>());
        w.world.back();
        w.world.open(report_lists::kvrListRoute(), QVariantMap{{QStringLiteral("id"), QStringLiteral("ignored")}});
        auto* list = w.visible<KVRReportsListScreen>("KVRReportsListScreen");
        QVERIFY(list);
        const auto cards = list->findChildren<HoverTapArea*>(QStringLiteral("kvrCard"));
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards.last()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QTest::qWait(50);
        // Every card casts the kit's light shadow around it, under the card itself.
        QSet<QWidget*> shadowed;
        // An underlay counts for its card only if it is visible, covers the card's whole rectangle
        // and draws exactly the theme's shadow list. Collecting the targets in a set lets each
        // card be looked up afterwards.
        for (auto* u : list->findChildren<ShadowUnderlay*>())
            if (u->isVisible() && u->geometry().contains(u->target()->geometry()) && u->shownShadows() == AppTokens::shadow1(list))
                shadowed << u->target();
        // If the theme's list were empty, the comparison above would also accept underlays that
        // draw nothing.
        QVERIFY(!AppTokens::shadow1(list).isEmpty());
        for (auto* card : cards) QVERIFY(shadowed.contains(card));
        QVERIFY(w.world.shot(masterShot("kvr_list", dark)));
        // The last card is clicked; the detail's row and tile counts below are fixed numbers, not
        // taken from that card.
        cards.last()->click();
        auto* detail = w.visible<KVRReportDetailScreen>("KVRReportDetailScreen");
        QVERIFY(detail);
        QCOMPARE(detail->findChildren<QWidget*>(QStringLiteral("kvrTableRow")).size(), 10);
        QCOMPARE(detail->findChildren<QWidget*>(QStringLiteral("kvrTile")).size(), 4);
        for (const char* picture : {"assets/image/trophy_icon.svg", "assets/image/person_icon.svg", "assets/image/percentage_icon.svg"})
            QVERIFY2(!SmartAssetImage::shippedImage(QString::fromLatin1(picture)).isNull(), picture);
        QTest::qWait(50);
        QVERIFY(w.world.shot(masterShot("kvr_detail", dark)));
    }

    // A report about a mock question goes to the mock queries; only a report the server stored
    // counts as saved (the kit's forms then say "Query Successfully Submitted", else that it failed).
    void mockQueryReport() {
        MasterReportWorld w;
        QVERIFY(w.world.ready());
        const query_controls::QueryActions actions = kit_sheet_actions::mockQueries([] { return true; });
        // The callbacks are checked before use, so that the refusal below can be put down to the
        // call itself.
        QVERIFY(actions.createQuery && actions.facultyPhone && actions.userFullname);
        bool refused = false;
        try {
            // With neither question id nor text the report must end in an exception, which is how
            // the caller learns that nothing was stored.
            testing_support::awaitTask(actions.createQuery(QueryReport{QString(), QString(), false, false, false, true}));
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
        // Returning normally is the check here: a refusal would throw out of the test function and
        // fail it.
        testing_support::awaitTask(actions.createQuery(QueryReport{QStringLiteral("q-mock-query-1"), QStringLiteral("Key says B"), false, true, false, false}));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
REGISTER_TEST(MasterReportMainTest);
#include "master_report_main_test.moc"
