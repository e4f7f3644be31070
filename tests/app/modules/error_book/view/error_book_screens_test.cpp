#include <QApplication>
#include "app/modules/solutions/view/concept_progress_card.h"
#include <QLabel>
#include <QProgressBar>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/progress/student_activity.h"
#include "app/modules/error_book/store/quiz_me_cards.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_screen.h"
#include "app/modules/error_book/view/quiz_me_screen.h"
#include "app/modules/error_book/view/quiz_option_tile.h"
#include "app/modules/error_book/view/error_book_warmup_provider.h"
#include "app/modules/error_book/view/error_book_home_summary.h"
#include "app/modules/error_book/view/error_context_banner.h"
#include "app/modules/error_book/view/review_mode_screen.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/error_book/view/error_preview_row.h"
#include "app/helpers/haptics.h"
#include "app/modules/error_book/view/error_book_tree_renderer.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_filters_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/error_book_tour.h"
#include "app/modules/error_book/view/custom_drill_sheet.h"
#include "app/modules/error_book/view/scope_option_tile.h"
#include "app/modules/error_book/view/scope_picker_sheet.h"
#include "app/modules/error_book/view/daily_drill_tile.h"
#include "app/modules/error_book/view/error_patterns_section.h"
#include "app/modules/error_book/view/topic_mastery_section.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/widgets/query_controls.h"
#include "app/modules/error_book/store/quiz_me_text_scale.h"
#include "app/modules/error_book/view/quiz_me_sheets.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/platform/platform_http.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/api_service/error_book_api.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/shell/embedded_route_view.h"
#include "app/widgets/tour_host.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/modules/shared_attempt/view/q_palette_cell.h"
#include "app/modules/shared_attempt/view/question_palette.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/collapsible_section.h"
#include "app/services/search/offline_search_index.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace error_book_module {
void registerModule(ModuleRegistry& registry);
}
namespace sectioned_exam_module {
void registerModule(ModuleRegistry& registry);
}
namespace bookmarks_registration {
void registerModule(ModuleRegistry& registry);
}
namespace search_registration {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

using EbButton = sheet_parts::CtaButton;

// The error book's window against the sandbox: the service in scope, the module's routes, and
// one submitted test in which the demo student missed three questions.
struct BookWorld {
    SandboxScreenWorld world;
    ErrorBookService* service = nullptr;

    // `asTheAppMakesIt`: the service comes from the module's registration, beside the bookmark
    // and search services, instead of being put in scope by hand.
    explicit BookWorld(bool dark = false, bool asTheAppMakesIt = false) : world(QStringLiteral("error_book"), dark, {1000, 800}) {
        if (!world.ready()) return;
        CachedHttp::clearAll();
        // The tour question would cover the book in every test; the tour has its own test.
        WalkthroughService::instance().markTaken(QString::fromLatin1(ErrorBookTour::kTourId));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        if (asTheAppMakesIt) {
            bookmarks_registration::registerModule(registry);
            search_registration::registerModule(registry);
        } else {
            service = new ErrorBookService();
            world.scope()->provideInstance<ErrorBookService>(QStringLiteral("ErrorBookService"), service);
        }
        error_book_module::registerModule(registry);
        if (asTheAppMakesIt) service = world.scope()->get<ErrorBookService>();
        world.useRoutes(registry.routes());
    }
    ~BookWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        CachedHttp::clearAll();
    }

    Json call(QByteArray method, const QString& path, const Json& body = Json()) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        headers.set(QStringLiteral("Authorization"), Preferences::instance().getString(QStringLiteral("token")).value_or(QString()));
        const QUrl url(world.apiRoot().toString() + path);
        const HttpReply reply = awaitTask(resilient_http_shim::send(method, url, headers, method == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // A submitted test with `wrong` questions answered wrongly ("D"; the key is mostly "B") and
    // one right.
    // A practice attempt is judged as it goes, whatever paper it is on.
    QString submitTest(int wrong, const char* examId = "exam-card-t1", bool practice = false) {
        const QString ue = QString::fromStdString(call("POST", QStringLiteral("v2/UserExam/create"),
                                                       Json{{"exam_id", examId}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                            {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", practice}})
                                                      .value("_id", std::string()));
        // A subject's paper holds that subject's questions ("exam-neph-t1": "q-neph-001" …).
        const QString questionPrefix = QStringLiteral("q-") + QString::fromLatin1(examId).section(QLatin1Char('-'), 1, 1) + QLatin1Char('-');
        for (int i = 1; i <= wrong + 1; ++i)
            call("POST", QStringLiteral("UserAnswer/v2/createV2"),
                 Json{{"userExam_id", ue.toStdString()}, {"question_id", (questionPrefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))).toStdString()},
                      {"selected_option", i <= wrong ? "D" : "B"}, {"attempted", true}, {"time", "00:00:30"}});
        call("GET", QStringLiteral("v2/getReportBySubmitV2/") + ue);
        return ue;
    }

    template <typename W>
    QList<W*> shown(const QString& name) const {
        QList<W*> out;
        for (W* w : world.window()->findChildren<W*>(name))
            if (w->isVisibleTo(world.window())) out << w;
        return out;
    }
    template <typename W>
    W* one(const QString& name) const {
        const QList<W*> all = shown<W>(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    QString textOf(const QString& name) const {
        KitText* t = one<KitText>(name);
        return t ? t->text() : QString();
    }
    bool waitText(const QString& name, const QString& text) {
        return SandboxScreenWorld::waitFor([&] { return textOf(name).contains(text); });
    }
    // The player stands at question `number` of `total`.
    bool atQuestion(int number, int total) {
        return SandboxScreenWorld::waitFor([&] {
            return textOf(QStringLiteral("quizPosition")) == QStringLiteral("Q%1").arg(number) && textOf(QStringLiteral("idBadge")).startsWith(QStringLiteral("of %1").arg(total));
        });
    }
    bool waitExact(const QString& name, const QString& text) {
        return SandboxScreenWorld::waitFor([&] { return textOf(name) == text; });
    }
    // The shown ones that are laid out, so that a click lands on them.
    template <typename W>
    QList<W*> laidOut(const QString& name) const {
        QList<W*> out;
        for (W* w : shown<W>(name))
            if (SandboxScreenWorld::laidOut(w)) out << w;
        return out;
    }
    // The first laid-out one, once there is one (nothing after the wait).
    template <typename W>
    W* await(const QString& name) const {
        W* found = nullptr;
        SandboxScreenWorld::waitFor([&] {
            const QList<W*> all = laidOut<W>(name);
            found = all.isEmpty() ? nullptr : all.first();
            return found != nullptr;
        });
        return found;
    }
    // Any of the kit's buttons (call-to-action buttons, pills, tiles) by its object name.
    void click(const QString& name) {
        Tappable* b = await<Tappable>(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(50);
    }
    void openBook() {
        world.open(error_book::kBookRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}});
    }
    // Opens every folded panel on the page; the drill sections load once they are shown.
    void expandAll() {
        for (CollapsibleSection* section : world.window()->findChildren<CollapsibleSection*>())
            if (section->isVisibleTo(world.window()) && section->hydrated() && !section->expanded()) section->toggle();
    }
    // The book's page with its panels open and the section `name` loaded and drawn.
    template <typename S>
    S* loadedSection(const QString& name) {
        S* section = nullptr;
        SandboxScreenWorld::waitFor([&] {
            expandAll();
            section = one<S>(name);
            return section && !section->loading();
        });
        return section;
    }
};

}  // namespace

// The error book against the sandbox: the book after a submitted test, retries until an entry
// graduates, the bulk snooze, and the Quiz-Me route's own loading.
class ErrorBookScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The book made as the app makes it: its questions join the offline label index, and its
    // bookmark goes through the bookmark services' MCQ toggle to the server.
    void registeredBookIndexesAndBookmarks() {
        BookWorld w(false, true);
        QVERIFY(w.world.ready());
        ErrorBookService* service = w.service;
        QVERIFY(service);
        w.submitTest(2);
        const ErrorBookListResult listed = awaitTask(service->list(20, ScopeKind::all, QString(), SortKind::priority, QStringLiteral("active")));
        QVERIFY(!listed.entries.isEmpty());
        OfflineSearchIndex* index = w.world.scope()->get<OfflineSearchIndex>();
        QVERIFY(index);
        const QString questionId = listed.entries.first().questionId;
        bool found = false;
        for (const OfflineSearchHit& hit : index->search(listed.entries.first().mcqDisplayId))
            found = found || hit.refId == questionId;
        QVERIFY2(found, qPrintable(questionId));
        QCOMPARE(awaitTask(service->bookmark(questionId)), ErrorBookBookmark::taken);
    }

    void bookAfterSubmittedTest_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bookAfterSubmittedTest() {
        QFETCH(bool, dark);
        BookWorld w(dark);
        QVERIFY(w.world.ready());
        w.openBook();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("emptyState")) != nullptr; }));
        QVERIFY(w.one<EbButton>(QStringLiteral("practiceMcqsButton")));
        if (dark) QVERIFY(w.world.shot(QStringLiteral("book_empty_dark")));

        // The cached book is kept for half an hour; Refresh asks the server again.
        w.submitTest(3);
        IconButton* refresh = w.one<IconButton>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("entryCard")).size(), 3);
        QVERIFY(w.one<EbButton>(QStringLiteral("practiceAll")));
        // The summary: nothing graduated yet, so no weekly badge and nothing mastered.
        QCOMPARE(w.textOf(QStringLiteral("summaryTitle")), QStringLiteral("Error Summary"));
        QCOMPARE(w.textOf(QStringLiteral("statTotal")), QStringLiteral("3"));
        QCOMPARE(w.textOf(QStringLiteral("statGraduated")), QStringLiteral("0"));
        QCOMPARE(w.textOf(QStringLiteral("statMastered")), QStringLiteral("0%"));
        QVERIFY(!w.one<KitText>(QStringLiteral("graduatedThisWeek")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("book_dark") : QStringLiteral("book_light")));
    }

    // A book whose routes fail says so and offers a retry; it never reads as a clear or an empty
    // book, and the retry brings the entries once the server answers.
    void failedLoadOffersRetry_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("gateway") << QByteArray("502");
        QTest::newRow("html page") << QByteArray("html");
    }
    void failedLoadOffersRetry() {
        QFETCH(QByteArray, mode);
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.world.fault(QStringLiteral("/student/error-book"), mode.constData());
        w.openBook();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("loadFailedState")) != nullptr; }));
        QVERIFY(!w.one<QWidget>(QStringLiteral("emptyState")));
        QVERIFY(!w.one<EbButton>(QStringLiteral("practiceMcqsButton")));
        w.world.clearFaults();
        w.click(QStringLiteral("loadFailedRetry"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("entryCard")).size() == 3; }));
        QVERIFY(!w.one<QWidget>(QStringLiteral("loadFailedState")));
    }

    // Three correct retries in three plays graduate the entry; re-picking within one play
    // sends nothing more.
    void retryUntilGraduation() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(1);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("1")));
        for (int round = 1; round <= 3; ++round) {
            w.click(QStringLiteral("practiceEntry"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QuizMeScreen>(QStringLiteral("quizMeScreen")) != nullptr; }));
            w.click(QStringLiteral("optionB"));
            QVERIFY(w.waitText(QStringLiteral("verdictPill"), QStringLiteral("You got this correct")));
            QVERIFY2(w.waitText(QStringLiteral("streakLine"), round == 3 ? QStringLiteral("Graduated! 3 in a row — removed from active errors.")
                                                                         : QStringLiteral("Correct — streak %1/3").arg(round)),
                     qPrintable(w.textOf(QStringLiteral("streakLine"))));
            if (round == 3) {
                QVERIFY(w.world.shot(QStringLiteral("quiz_me_graduated")));
                // The solution cards under the verdict.
                QWidget* panel = nullptr;
                QVERIFY(SandboxScreenWorld::waitFor([&] { return (panel = w.one<QWidget>(QStringLiteral("SolutionPanel"))) != nullptr; }));
                if (auto* area = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"))->findChild<QScrollArea*>()) area->ensureWidgetVisible(panel, 0, 0);
                QVERIFY(w.world.shot(QStringLiteral("quiz_me_solution_light")));
            }
            w.click(QStringLiteral("nextButton"));
            QVERIFY(w.waitText(QStringLiteral("doneLine"), round == 3 ? QStringLiteral("1 of 1 graduated") : QStringLiteral("0 of 1 graduated")));
            w.click(QStringLiteral("backToBookButton"));
            if (round < 3) QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("1")));
        }
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("0")));
        QVERIFY(w.waitExact(QStringLiteral("statGraduated"), QStringLiteral("1")));
        // The mastered share follows the graduation.
        QCOMPARE(w.textOf(QStringLiteral("statMastered")),
                 QStringLiteral("%1%").arg(qRound(100.0 / w.textOf(QStringLiteral("statTotal")).toDouble())));
        // The graduated entry reviewed: read as answered right, its graduation line shown and
        // nothing sent.
        w.click(QStringLiteral("status_graduated"));
        w.click(QStringLiteral("practiceEntry"));
        QVERIFY(w.waitText(QStringLiteral("reviewBanner"), QStringLiteral("Review mode")));
        QVERIFY(w.waitText(QStringLiteral("verdictPill"), QStringLiteral("You got this correct")));
        QVERIFY(w.textOf(QStringLiteral("streakLine")).endsWith(QStringLiteral("Graduated! 3 in a row — removed from active errors.")));
    }

    void bulkSnooze() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        // Each selection draws the list anew: the second click waits for the new rows.
        const auto selects = [&] { return w.laidOut<EbButton>(QStringLiteral("selectEntry")); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return selects().size() == 3; }));
        QTest::mouseClick(selects()[0], Qt::LeftButton);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("1 selected")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return selects().size() == 3; }));
        QTest::mouseClick(selects()[1], Qt::LeftButton);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("2 selected")));
        QVERIFY(w.world.shot(QStringLiteral("book_selection")));
        w.click(QStringLiteral("bulkSnooze"));
        w.click(QStringLiteral("snooze7"));
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("1")));
        QVERIFY(!w.one<KitText>(QStringLiteral("selectedCount")));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("entryCard")).size(), 1);
    }

    // "Drill" plays the selected entries in the order they were picked and empties the
    // selection; the bar's close button clears a selection without a save.
    void bulkDrill() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        const auto cards = [&] { return w.laidOut<RoundedBox>(QStringLiteral("entryCard")); };
        const auto selects = [&] { return w.laidOut<EbButton>(QStringLiteral("selectEntry")); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return selects().size() == 3 && cards().size() == 3; }));
        const QString third = cards()[2]->property("entryId").toString(), first = cards()[0]->property("entryId").toString();
        QTest::mouseClick(selects()[2], Qt::LeftButton);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("1 selected")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return selects().size() == 3; }));
        QTest::mouseClick(selects()[0], Qt::LeftButton);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("2 selected")));
        auto* clear = w.await<Tappable>(QStringLiteral("clearSelection"));
        QVERIFY(clear);
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear selection"));
        QCOMPARE(w.await<Tappable>(QStringLiteral("bulkSnooze"))->toolTip(), QStringLiteral("Snooze"));
        w.click(QStringLiteral("bulkDrill"));
        QVERIFY(w.atQuestion(1, 2));
        QuizMeScreen* quiz = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (quiz = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"))) != nullptr; }));
        QStringList played;
        for (const ErrorBookEntry& e : quiz->play()->entries()) played << e.id;
        QCOMPARE(played, (QStringList{third, first}));
        w.click(QStringLiteral("saveExitButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3 && !w.one<KitText>(QStringLiteral("selectedCount")); }));
    }

    // The card itself: a long press (the menu key) starts a selection with a haptic; while
    // one is made a tap adds or drops a card; with none, a tap (or Enter) opens that question on
    // its own. A chosen or urgent card has the heavier edge.
    void cardTapAndLongPress() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        const auto cards = [&] { return w.laidOut<RoundedBox>(QStringLiteral("entryCard")); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3; }));
        for (RoundedBox* c : cards()) QVERIFY(c->outlineWidth() == 0.6 || c->outlineWidth() == 1.4);
        int medium = 0;
        Haptics::setPlayer([&medium](Haptics::Kind k) { medium += k == Haptics::Kind::medium; });
        const auto resetHaptics = qScopeGuard([] { Haptics::setPlayer({}); });
        // The long press (here its key; the pointer's hold is the kit's own test) selects.
        cards()[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cards()[0], Qt::Key_Menu);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("1 selected")));
        QCOMPARE(medium, 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3 && cards()[0]->outlineWidth() == 1.4; }));
        QTest::mouseClick(cards()[1], Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("2 selected")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3; }));
        QTest::mouseClick(cards()[1], Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("1 selected")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3; }));
        cards()[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cards()[2], Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(w.waitText(QStringLiteral("selectedCount"), QStringLiteral("2 selected")));
        QCOMPARE(medium, 2);
        w.click(QStringLiteral("clearSelection"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<KitText>(QStringLiteral("selectedCount")) && cards().size() == 3; }));
        // No selection: a tap opens the one question.
        QTest::mouseClick(cards()[0], Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.atQuestion(1, 1));
        w.click(QStringLiteral("saveExitButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cards().size() == 3; }));
        cards()[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cards()[1], Qt::Key_Return);
        QVERIFY(w.atQuestion(1, 1));
    }

    // The entry point's Quiz-Me loads the scope's most urgent errors itself.
    void quizMeRouteLoadsItsSet() {
        BookWorld w(true);
        QVERIFY(w.world.ready());
        w.submitTest(2);
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 2));
        QCOMPARE(w.textOf(QStringLiteral("counterAnswered")), QStringLiteral("0 Answered"));
        QCOMPARE(w.textOf(QStringLiteral("counterMarked")), QStringLiteral("0 Marked"));
        QCOMPARE(w.textOf(QStringLiteral("counterPending")), QStringLiteral("2 Pending"));
        QVERIFY(w.waitText(QStringLiteral("pageTitle"), QStringLiteral("Retake errors · All")));
        QVERIFY(w.waitText(QStringLiteral("lastTimeStrip"), QStringLiteral("Last time you chose D (Wrong)")));
        const auto tileEdge = [&](const char* name) {
            const auto tiles = w.shown<QuizOptionTile>(QLatin1String(name));
            return tiles.isEmpty() ? 0.0 : tiles.first()->outlineWidth();
        };
        QCOMPARE(tileEdge("optionA"), 1.0);
        // Each answer shows its letter in a badge and its text as content of its own.
        QuizOptionTile* tileA = w.one<QuizOptionTile>(QStringLiteral("optionA"));
        QCOMPARE(tileA->findChild<KitText*>(QStringLiteral("optionLetter"))->text(), QStringLiteral("A"));
        QVERIFY(tileA->findChild<QWidget*>(QStringLiteral("optionText")));
        w.click(QStringLiteral("optionA"));
        QVERIFY(w.waitText(QStringLiteral("verdictPill"), QStringLiteral("You got this wrong")));
        // Answered, every tile's edge grows heavier: the picked and the correct one in colour.
        for (const char* name : {"optionA", "optionB", "optionC"}) QVERIFY2(SandboxScreenWorld::waitFor([&] { return tileEdge(name) == 2.0; }), name);
        QCOMPARE(w.textOf(QStringLiteral("streakLine")), QStringLiteral("Wrong — streak resets to 0"));
        QCOMPARE(w.textOf(QStringLiteral("correctAnswerLine")), QStringLiteral("Correct answer: B"));
        // Each option shows the cohort's share once answered; the facts of the question as chips.
        QCOMPARE(w.shown<KitText>(QStringLiteral("optionShare")).size(), 4);
        QCOMPARE(w.textOf(QStringLiteral("pickedLine")), QStringLiteral("You picked this — see the correct answer above"));
        QVERIFY(!w.shown<KitText>(QStringLiteral("metaChip")).isEmpty());
        QVERIFY(w.waitText(QStringLiteral("whyWrong"), QStringLiteral("You picked D (aVL) where the answer is B (V4R).")));
        // The solution screens' cards under the answer; the concise version chosen is kept for
        // the next question of the play.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<ExplanationCard>(QStringLiteral("ExplanationCard")) != nullptr; }));
        QVERIFY(w.one<QWidget>(QStringLiteral("SolutionPanel"))->findChild<QWidget*>(QStringLiteral("metaChips")));
        // The concept card under the answer ends its loading line: the student's concepts, or
        // nothing when there are none to show.
        auto* concepts = w.one<QWidget>(QStringLiteral("SolutionPanel"))->findChild<ConceptProgressCard*>();
        QVERIFY(concepts);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !concepts->loading(); }));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_dark")));
        // The retry's reply rebuilds the question once; the card of the settled screen switches.
        QTest::qWait(200);
        QPointer<ExplanationCard> card;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (card = w.one<ExplanationCard>(QStringLiteral("ExplanationCard"))) != nullptr; }));
        card->setMode(ExplanationMode::concise);
        auto* player = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"));
        QVERIFY(player && player->conciseExplanation());
        w.click(QStringLiteral("nextButton"));
        w.click(QStringLiteral("optionB"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* next = w.one<ExplanationCard>(QStringLiteral("ExplanationCard"));
            return next && next != card;
        }));
        if (auto* area = player->findChild<QScrollArea*>()) area->ensureWidgetVisible(w.one<QWidget>(QStringLiteral("SolutionPanel")), 0, 0);
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_solution_dark")));
    }

    // "Last time" is the student's latest answer to the question, whichever screen took it: a
    // right retake here or a right practice answer of the same question after the test. The
    // retake's timing card reads the question's one cohort and its own estimated time, the
    // figures the practice shows for it.
    void lastTimeIsTheLatestAnswer_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("a right retake") << QStringLiteral("retake");
        QTest::newRow("a right practice answer") << QStringLiteral("practice");
    }
    // With more active errors than Quiz-Me plays: it gets the 25 of highest priority, in order.
    void quizMeRoutePlaysTheTwentyFiveMostUrgent() {
        BookWorld w;
        QVERIFY(w.world.ready());
        for (const char* paper : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) w.submitTest(9, paper);
        const Json book = w.call("GET", QStringLiteral("student/error-book?status=active&sort=priority&limit=100&offset=0"));
        QVERIFY(book["items"].size() >= 30);
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 25));
        auto* player = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"));
        QVERIFY(player);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return player->play() && player->play()->entries().size() == 25; }));
        for (int i = 0; i < 25; ++i) QCOMPARE(player->play()->entries().at(i).id, QString::fromStdString(book["items"][i].value("_id", std::string())));
    }

    void lastTimeIsTheLatestAnswer() {
        QFETCH(QString, then);
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(1);
        const QVariantMap all{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}};
        if (then == QLatin1String("practice")) {
            QTest::qWait(20);  // the practice answer comes after the test's, on the clock too
            w.submitTest(0, "exam-card-t1", true);
        } else {
            w.world.open(error_book::kQuizMeRoute, all);
            QVERIFY(w.atQuestion(1, 1));
            QVERIFY(w.waitText(QStringLiteral("lastTimeStrip"), QStringLiteral("Last time you chose D (Wrong)")));
            w.click(QStringLiteral("optionB"));
            QVERIFY(w.waitText(QStringLiteral("verdictPill"), QStringLiteral("You got this correct")));
            QVERIFY(w.waitText(QStringLiteral("streakLine"), QStringLiteral("Correct — streak 1/3")));
            w.click(QStringLiteral("saveExitButton"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QuizMeScreen>(QStringLiteral("quizMeScreen")); }));
        }
        w.world.open(error_book::kQuizMeRoute, all);
        QVERIFY(w.atQuestion(1, 1));
        QVERIFY2(w.waitText(QStringLiteral("lastTimeStrip"), QStringLiteral("Last time you chose B (Correct)")), qPrintable(w.textOf(QStringLiteral("lastTimeStrip"))));
        w.click(QStringLiteral("optionC"));
        QVERIFY(w.waitText(QStringLiteral("verdictPill"), QStringLiteral("You got this wrong")));
        // The practice's figures of the same question: its paper row's cohort time and estimate.
        const Json paper = w.call("GET", QStringLiteral("getPracticeQuestionList/exam-card-t1"));
        Json row;
        for (const Json& q : paper)
            if (q.value("_id", std::string()) == "q-card-001") row = q;
        QVERIFY(row.is_object());
        const qint64 avgSeconds = QuestionStats::wholeSeconds(row.value("cohort_avg_time_ms", qint64(0)));
        QVERIFY(avgSeconds > 0);
        QVERIFY(w.waitExact(QStringLiteral("recallAvg"), quiz_me_cards::duration(avgSeconds)));
        QCOMPARE(w.textOf(QStringLiteral("recallIdeal")), quiz_me_cards::duration(row.value("estimated_time_seconds", 0)));
    }

    // Signed out, the entry point's Quiz-Me says so and closes instead of loading.
    void quizMeRouteSignedOut() {
        BookWorld w;
        QVERIFY(w.world.ready());
        const std::optional<QString> token = Preferences::instance().getString(QStringLiteral("token"));
        Preferences::instance().remove(QStringLiteral("token"));
        const auto restore = qScopeGuard([&token] {
            if (token) Preferences::instance().setString(QStringLiteral("token"), *token);
        });
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (QLabel* label : w.world.window()->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == QLatin1String("Sign in required")) return true;
            return false;
        }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QuizMeScreen>(QStringLiteral("quizMeScreen")); }));
    }

    // A reviewed question's solution (q-card-001, "Which lead?") laid on the window's top page and
    // shown, as a review shows it; `page` receives that page.
    static SolutionQuestionPage* showSolutionCard(BookWorld& w, QWidget** page = nullptr) {
        w.world.window()->show();
        QWidget* top = w.world.navigator().topPage();
        auto* column = new QVBoxLayout(top);
        SolutionQuestion q;
        q.questionId = QStringLiteral("q-card-001");
        q.questionText = QStringLiteral("Which lead?");
        q.explanation = QStringLiteral("V4R shows right ventricular involvement.");
        SolutionQuestionPage::Inputs in;
        in.question = q;
        in.collection = QStringLiteral("masterquestion");
        in.totalQuestions = 1;
        auto* card = new SolutionQuestionPage(in, ContentEnv{}, false, top);
        column->addWidget(card);
        column->addStretch(1);
        card->show();
        if (page) *page = top;
        return card;
    }

    // Over a reviewed question's stem the book's banner tells what the student chose last time,
    // through the route name alone.
    void bannerUnderTheSolution() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(2);
        SolutionQuestionPage* card = showSolutionCard(w);
        QVERIFY(w.waitText(QStringLiteral("errorContextText"), QStringLiteral("Last time you chose D (Wrong)")));
        QVERIFY(card->findChild<ErrorContextBanner*>());
        QVERIFY(w.world.shot(QStringLiteral("solution_banner_light")));
    }

    // A retake taken from the review and Back: the review's banner reads the book again, and
    // tells the right answer just given and the streak it started.
    void bannerAfterARetake() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(1);
        SolutionQuestionPage* card = showSolutionCard(w);
        QVERIFY(w.waitText(QStringLiteral("errorContextText"), QStringLiteral("Last time you chose D (Wrong)")));
        QVERIFY(w.shown<QWidget>(QStringLiteral("streakDotFilled")).isEmpty());
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 1));
        w.click(QStringLiteral("optionB"));
        QVERIFY(w.waitText(QStringLiteral("streakLine"), QStringLiteral("Correct — streak 1/3")));
        w.click(QStringLiteral("saveExitButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QuizMeScreen>(QStringLiteral("quizMeScreen")) && card->isVisible(); }));
        QVERIFY2(w.waitText(QStringLiteral("errorContextText"), QStringLiteral("Last time you chose B (Correct)")), qPrintable(w.textOf(QStringLiteral("errorContextText"))));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("streakDotFilled")).size() == 1; }));
    }

    // Back to the book after a test handed in meanwhile (from a page opened over it): its count
    // holds the new errors without a pull.
    void bookCountsATestHandedInOverIt() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(1);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("1")));
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 1));
        w.submitTest(2, "exam-neph-t1");
        StudentActivity::instance().recordAttemptSubmitted();  // as the app's submission says
        QTest::qWait(50);
        w.click(QStringLiteral("saveExitButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QuizMeScreen>(QStringLiteral("quizMeScreen")); }));
        QVERIFY2(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")), qPrintable(w.textOf(QStringLiteral("activeCount"))));
    }

    // The banner takes its place over the stem without moving the question (its height is held
    // from the start), and stays as long as its question shows.
    void bannerKeepsTheQuestionStill() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(2);
        QWidget* page = nullptr;
        SolutionQuestionPage* card = showSolutionCard(w, &page);
        QWidget* stem = card->findChild<QWidget*>(QStringLiteral("StemInk"));
        QVERIFY(stem);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int before = stem->mapTo(page, QPoint()).y();
        QVERIFY(w.waitText(QStringLiteral("errorContextText"), QStringLiteral("Last time you chose D (Wrong)")));
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(stem->mapTo(page, QPoint()).y(), before);
        QTest::qWait(1500);
        auto* text = card->findChild<KitText*>(QStringLiteral("errorContextText"));
        QVERIFY(text && text->isVisible());
        QCOMPARE(stem->mapTo(page, QPoint()).y(), before);
    }

    // The player's palette strip, its filter sheet and its text-size sheet.
    void quizMeTools_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void quizMeTools() {
        QFETCH(bool, dark);
        BookWorld w(dark);
        QVERIFY(w.world.ready());
        Preferences::instance().remove(QString::fromLatin1(quiz_me_text_scale::kPrefsKey));
        w.submitTest(3);
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 3));
        auto* screen = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"));
        QVERIFY(screen);
        const auto palette = [&]() -> QuestionPalette* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return qobject_cast<QuestionPalette*>(w.one<QWidget>(QStringLiteral("quizPalette")));
        };
        const auto cellNames = [&] {
            QStringList names;
            if (QuestionPalette* p = palette())
                for (QPaletteCell* c : p->cells()) names << c->accessibleName();
            return names;
        };
        const auto chipNames = [&] {
            QStringList names;
            if (QuestionPalette* p = palette())
                for (Tappable* c : p->chips()) names << c->accessibleName();
            return names;
        };
        // The shared palette as one row, with the error book's own filter chips and no counts line.
        QVERIFY(palette() && palette()->scrollRow() && palette()->summaryTexts().isEmpty());
        QCOMPARE(cellNames(), (QStringList{"Question 1, current question", "Question 2, not attempted", "Question 3, not attempted"}));
        QCOMPARE(chipNames(), (QStringList{"All · 3, selected", "Correct · 0", "Incorrect · 0", "Bookmarked · 0"}));

        // One wrong, one right: the cells say so and the chip counts follow.
        w.click(QStringLiteral("optionA"));
        w.click(QStringLiteral("nextButton"));
        w.click(QStringLiteral("optionB"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cellNames().value(1) == QStringLiteral("Question 2, current question"); }));
        QCOMPARE(cellNames().value(0), QStringLiteral("Question 1, incorrect"));
        QCOMPARE(chipNames().mid(1, 2), (QStringList{"Correct · 1", "Incorrect · 1"}));
        // After the pick: the recall card and the cohort's dominant trap.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("instantRecallCard")) != nullptr; }));
        QVERIFY(w.waitText(QStringLiteral("recallSentence"), QStringLiteral("Lightning fast and correct")));
        QVERIFY2(w.textOf(QStringLiteral("aiReadLine")).endsWith(QStringLiteral("— the dominant trap")), qPrintable(w.textOf(QStringLiteral("aiReadLine"))));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_palette_%1").arg(dark ? "dark" : "light")));

        IconButton* filter = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (filter = w.one<IconButton>(QStringLiteral("filterTile"))) != nullptr; }));
        QVERIFY(filter->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(filter, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QuizMeFilterSheet>(QStringLiteral("quizMeFilterSheet")) != nullptr; }));
        QVERIFY(!w.one<EbButton>(QStringLiteral("quizFilter3"))->active());  // nothing bookmarked
        QCOMPARE(w.one<EbButton>(QStringLiteral("quizFilter2"))->accessibleName(), QStringLiteral("Wrong only, 1 question"));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_filter_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("quizFilter2"));
        QCOMPARE(screen->play()->filter(), QuizMeFilter::incorrect);
        QCOMPARE(screen->play()->position(), 0);  // the current question was not a wrong one
        QCOMPARE(filter->accessibleName(), QStringLiteral("Filter questions · Wrong only"));

        // Text size: a step is kept at once; the bounds hold.
        IconButton* size = w.await<IconButton>(QStringLiteral("textSizeButton"));
        QVERIFY(size);
        QCOMPARE(size->accessibleName(), QStringLiteral("Adjust text size (100%)"));
        QTest::mouseClick(size, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QuizMeTextSizeSheet>(QStringLiteral("quizMeTextSizeSheet")) != nullptr; }));
        w.click(QStringLiteral("textLarger"));
        QCOMPARE(w.textOf(QStringLiteral("textSizeValue")), QStringLiteral("105%"));
        QCOMPARE(Preferences::instance().getDouble(QString::fromLatin1(quiz_me_text_scale::kPrefsKey)).value_or(0), 1.05);
        QVERIFY(qFuzzyCompare(screen->textScale(), 1.05));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_text_size_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("textReset"));
        QCOMPARE(w.textOf(QStringLiteral("textSizeValue")), QStringLiteral("100%"));
        QTest::keyClick(w.world.window()->focusWidget() ? w.world.window()->focusWidget() : w.world.window(), Qt::Key_Escape);
        QTest::qWait(100);

        // Annotating lets the pen write on the stem; a stroke stays on the question.
        IconButton* annotate = w.await<IconButton>(QStringLiteral("annotateTile"));
        QVERIFY(annotate);
        auto* ink = w.await<InkAnnotationLayer>(QStringLiteral("quizInk"));
        QVERIFY(ink && !ink->drawingEnabled());
        QTest::mouseClick(annotate, Qt::LeftButton);
        QVERIFY(screen->annotating());
        QCOMPARE(annotate->accessibleName(), QStringLiteral("Stop annotating"));
        QVERIFY(ink->drawingEnabled());
        ink->pointerDown(1, QPointF(20, 10), InkAnnotationLayer::DeviceKind::mouse, 1.0);
        ink->pointerMove(1, QPointF(80, 14), 1.0);
        ink->pointerMove(1, QPointF(140, 12), 1.0);
        ink->pointerUp(1);
        QCOMPARE(ink->strokeCount(), 1);
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_ink_%1").arg(dark ? "dark" : "light")));
        QTest::mouseClick(annotate, Qt::LeftButton);
        QVERIFY(!ink->drawingEnabled());
        QCOMPARE(ink->strokeCount(), 1);

        // A chip picked on the palette stays through the screen's rebuilds; a cell still jumps,
        // whatever the screen's own filter.
        palette()->chips().at(2)->click();
        QCOMPARE(palette()->filter(), QPaletteFilter::incorrect);
        palette()->cells().at(2)->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cellNames().value(2) == QStringLiteral("Question 3, current question"); }));
        QCOMPARE(screen->play()->position(), 2);
        QCOMPARE(palette()->filter(), QPaletteFilter::incorrect);
    }

    // The stem takes highlights and ink, the options ink of their own: the pen's dock drives both
    // layers, and what the student marks reaches the server's annotation store.
    void quizMeHighlightsAndOptionsInk_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void quizMeHighlightsAndOptionsInk() {
        QFETCH(bool, dark);
        BookWorld w(dark);
        QVERIFY(w.world.ready());
        auto owner = std::make_unique<QObject>();
        auto* annotations = new solution_annotation::AnnotationService(PlatformHttp(), {}, owner.get());
        w.world.scope()->provideInstance<solution_annotation::AnnotationService>(QStringLiteral("SolutionAnnotationService"), annotations);
        w.submitTest(2);
        w.world.open(error_book::kQuizMeRoute, QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All")}});
        QVERIFY(w.atQuestion(1, 2));
        auto* screen = w.one<QuizMeScreen>(QStringLiteral("quizMeScreen"));
        const QString questionId = screen->play()->current()->questionId;
        HighlightedSmartContent* stem = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (stem = w.one<HighlightedSmartContent>(QStringLiteral("quizStemHighlights"))) && stem->loaded(); }));
        QVERIFY(stem->findChild<QWidget*>(QStringLiteral("questionStem")));

        // A highlight on the first words of the stem.
        const QString words = error_book_parts::plain(screen->play()->current()->questionText).section(QLatin1Char(' '), 0, 2);
        QVERIFY(!words.isEmpty());
        stem->setSelection(words);
        QVERIFY(stem->toolbarVisible());
        stem->applyHighlight();
        QCOMPARE(stem->highlights().size(), 1);
        QVERIFY(stem->renderSource().contains(QStringLiteral("<mark")));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_highlight_%1").arg(dark ? "dark" : "light")));
        stem->done();

        // Annotating: both layers take the pen and the stem's dock drives them together.
        w.click(QStringLiteral("annotateTile"));
        auto* stemInk = w.one<InkAnnotationLayer>(QStringLiteral("quizInk"));
        auto* optionsInk = w.one<InkAnnotationLayer>(QStringLiteral("quizOptionsInk"));
        QVERIFY(stemInk && optionsInk);
        QCOMPARE(optionsInk->address(), (InkAnnotationLayer::Address{QStringLiteral("masterquestion"), questionId, QStringLiteral("options")}));
        QVERIFY(stemInk->drawingEnabled() && optionsInk->drawingEnabled());
        QVERIFY(optionsInk->child()->findChild<QuizOptionTile*>(QStringLiteral("optionA")));
        InkAnnotationDock* dock = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dock = stemInk->ownDock()) != nullptr; }));
        QCOMPARE(dock->driven(), (QList<InkAnnotationLayer*>{stemInk, optionsInk}));
        optionsInk->pointerDown(1, QPointF(30, 12), InkAnnotationLayer::DeviceKind::mouse, 1.0);
        optionsInk->pointerMove(1, QPointF(90, 16), 1.0);
        optionsInk->pointerMove(1, QPointF(150, 14), 1.0);
        optionsInk->pointerUp(1);
        QCOMPARE(optionsInk->strokeCount(), 1);
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_options_ink_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("annotateTile"));
        QVERIFY(!optionsInk->drawingEnabled());

        // Both reach the server: a fresh service reads them back.
        awaitTask(annotations->flushPending());
        solution_annotation::AnnotationService fresh(PlatformHttp(), {});
        const auto stemBundle = awaitTask(fresh.fetch(QStringLiteral("masterquestion"), questionId, QStringLiteral("stem")));
        QVERIFY(stemBundle);
        QCOMPARE(stemBundle->highlights.size(), 1);
        const auto optionsBundle = awaitTask(fresh.fetch(QStringLiteral("masterquestion"), questionId, QStringLiteral("options")));
        QVERIFY(optionsBundle);
        QCOMPARE(optionsBundle->inks.size(), 1);

        // The next visit of the question shows the highlight again (in a view made anew).
        QPointer<HighlightedSmartContent> first(stem);
        w.click(QStringLiteral("nextButton"));
        w.click(QStringLiteral("previousButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* again = w.one<HighlightedSmartContent>(QStringLiteral("quizStemHighlights"));
            return !first && again && again->loaded() && again->highlights().size() == 1;
        }));
    }

    // The home's card counts the active errors and opens the book; the banner beside a question
    // shows only for a question in the book.
    void homeCardAndBanner() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(2);
        w.world.window()->show();
        QWidget* page = w.world.navigator().topPage();
        auto* column = new QVBoxLayout(page);
        column->addWidget(new ErrorBookHomeCard(w.service, page));
        auto* inBook = new ErrorContextBanner(QStringLiteral("q-card-001"), w.service, page);
        auto* outside = new ErrorContextBanner(QStringLiteral("q-card-009"), w.service, page);
        column->addWidget(inBook);
        column->addWidget(outside);
        column->addStretch(1);
        QVERIFY(w.waitText(QStringLiteral("homeActiveCount"), QStringLiteral("2 active")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !inBook->loading() && !outside->loading(); }));
        QCOMPARE(inBook->findChild<KitText*>(QStringLiteral("errorContextText"))->text(), QStringLiteral("Last time you chose D (Wrong)"));
        QVERIFY(!outside->context());
        QVERIFY(!outside->findChild<KitText*>(QStringLiteral("errorContextText")));
        QVERIFY(w.world.shot(QStringLiteral("home_card_light")));
        auto* card = w.one<ErrorBookHomeSummary>(QStringLiteral("errorBookHomeSummary"));
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().routeNames().contains(error_book::kBookRoute); }));
    }

    // The home card's chips: one per warning count above 0, in a fixed order; none, no row.
    void homeSummaryChips_data() {
        QTest::addColumn<QList<int>>("counts");  // high, stale, close
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("no warnings") << QList<int>{0, 0, 0} << QStringList{};
        QTest::newRow("all three") << QList<int>{4, 2, 1} << QStringList{"🔴 4 high", "⏰ 2 stale", "●●○ 1 close"};
        QTest::newRow("stale skipped") << QList<int>{1, 0, 3} << QStringList{"🔴 1 high", "●●○ 3 close"};
    }
    void homeSummaryChips() {
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, chips);
        ErrorBookHomeSummary card(5, counts[0], counts[1], counts[2]);
        QCOMPARE(card.findChild<KitText*>(QStringLiteral("homeActiveCount"))->text(), QStringLiteral("5 active"));
        QStringList shown;
        for (KitText* t : card.findChildren<KitText*>(QStringLiteral("homeChip"))) shown << t->text();
        QCOMPARE(shown, chips);
        QCOMPARE(card.findChild<QWidget*>(QStringLiteral("homeChips")) != nullptr, !chips.isEmpty());
        QVERIFY(card.findChild<KitText*>(QStringLiteral("homeClearLink")));
    }

    // The banner's streak: one filled dot per right retry in a row, never more than three.
    void bannerStreakDots_data() {
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<int>("filled");
        QTest::newRow("none") << qint64(0) << 0;
        QTest::newRow("one") << qint64(1) << 1;
        QTest::newRow("three") << qint64(3) << 3;
        QTest::newRow("beyond three") << qint64(5) << 3;
    }
    void bannerStreakDots() {
        QFETCH(qint64, streak);
        QFETCH(int, filled);
        QWidget host;
        QWidget* dots = error_book_parts::streakDotRow(streak, &host);
        QCOMPARE(dots->findChildren<QWidget*>(QStringLiteral("streakDotFilled")).size(), filled);
        QCOMPARE(dots->findChildren<QWidget*>(QStringLiteral("streakDotEmpty")).size(), 3 - filled);
        for (QWidget* dot : dots->findChildren<RoundedBox*>()) QCOMPARE(dot->size(), QSize(8, 8));
    }

    // Built by route name, as the home and the players build them: the home card only once the
    // light summary call finds an active error, and the banner following the question shown.
    void embeddedCardAndBanner() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.world.window()->show();
        QWidget* page = w.world.navigator().topPage();
        auto* column = new QVBoxLayout(page);
        const EmbeddedRouteView::Gate gate = []() -> QCoro::Task<bool> {
            const ErrorBookApi api;
            auto check = api.hasActiveErrors();
            co_return co_await std::move(check);
        };
        // A student without errors: the gate keeps the card (and the book) unbuilt.
        auto* none = new EmbeddedRouteView(error_book::kHomeCardRoute, {}, gate, page);
        column->addWidget(none);
        none->show();
        QTest::qWait(400);
        QVERIFY(!none->view());
        QCOMPARE(none->sizeHint().height(), 0);
        CachedHttp::clearAll();

        w.submitTest(2);
        auto* card = new EmbeddedRouteView(error_book::kHomeCardRoute, {}, gate, page);
        // As a player places it over its whole page: no room held, margins around a reminder.
        auto* banner = new EmbeddedRouteView(error_book::kContextBannerRoute,
                                             {{QStringLiteral("questionId"), QStringLiteral("q-card-009")}, {QStringLiteral("holdRoom"), false}}, {}, page);
        banner->setViewMargins(QMargins(16, 8, 16, 0));
        column->addWidget(card);
        column->addWidget(banner);
        column->addStretch(1);
        card->show();
        banner->show();
        QVERIFY(w.waitText(QStringLiteral("homeActiveCount"), QStringLiteral("2 active")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return banner->view() != nullptr; }));
        auto* shown = qobject_cast<ErrorContextBanner*>(banner->view());
        QVERIFY(shown);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shown->loading(); }));
        QVERIFY(!shown->context());
        // A question outside the book leaves no blank strip: neither the banner nor its margins
        // take room in the page.
        QCoreApplication::processEvents();
        QCOMPARE(banner->sizeHint().height(), 0);
        QTRY_COMPARE(banner->height(), 0);
        banner->setArgument(QStringLiteral("questionId"), QStringLiteral("q-card-001"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shown->context().has_value(); }));
        QVERIFY(w.waitText(QStringLiteral("errorContextText"), QStringLiteral("Last time you chose D (Wrong)")));
        // With a reminder the place gets its margins back.
        QTRY_VERIFY(banner->height() >= shown->sizeHint().height() + 8);
        QVERIFY(w.world.shot(QStringLiteral("embedded_card_banner_light")));
    }

    // The book's title-bar actions, filters sheet and chips, group-by sheet, tutor context,
    // handoff and guided tour.
    void bookChrome_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bookChrome() {
        QFETCH(bool, dark);
        BookWorld w(dark);
        QVERIFY(w.world.ready());
        auto* board = new DuzeriContextBoard(w.world.scope());
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        auto* handoff = new HandoffRegistry(w.world.scope());
        w.world.scope()->provideInstance<HandoffRegistry>(QStringLiteral("HandoffRegistry"), handoff);
        WalkthroughService::instance().markTaken(QString::fromLatin1(ErrorBookTour::kTourId));
        w.submitTest(3);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        auto* screen = w.world.window()->findChild<ErrorBookScreen*>();
        QVERIFY(screen);
        ErrorBookStore* store = screen->store();

        // The tutor reads what the book shows; another device is offered the book.
        QVERIFY(board->current().has_value());
        QCOMPARE(board->current()->screen, QStringLiteral("error_book"));
        QCOMPARE(board->current()->summary, QStringLiteral("Error Book · 3 loaded"));
        const Json extras = board->current()->extras;
        QCOMPARE(extras.value("total", 0), 3);
        QCOMPARE(extras["filter"].value("scope", std::string()), std::string("all"));
        QCOMPARE(extras["filter"].value("status", std::string()), std::string("active"));
        QCOMPARE(int(extras["hotspots"].size()), 3);
        QCOMPARE(handoff->current(), static_cast<const HandoffCapable*>(screen));
        const HandoffState offered = *screen->buildHandoffState();
        QCOMPARE(offered.type, HandoffType::errorBookReview);
        QCOMPARE(offered.previewText, QStringLiteral("Error Book"));
        QCOMPARE(offered.data.value("source", std::string()), std::string("error_book_screen"));

        // The insight cards: errors by concept, the reading that fixes them, the topper gap.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->conceptGroups().isEmpty() && !store->readingRecs().isEmpty(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<KitText*> chips = w.world.window()->findChildren<KitText*>(QStringLiteral("conceptChipText"));
            return !chips.isEmpty() && chips.first()->text() == QStringLiteral("Ischaemic heart disease · 3");
        }));
        QCOMPARE(w.world.window()->findChildren<KitText*>(QStringLiteral("readingFixes")).first()->text(), QStringLiteral("fixes 3"));
        QVERIFY(w.one<QWidget>(QStringLiteral("topperCard")));
        QVERIFY(w.textOf(QStringLiteral("topperGap")).startsWith(QLatin1Char('+')));
        for (CollapsibleSection* section : w.world.window()->findChildren<CollapsibleSection*>())
            if (section->objectName() == QStringLiteral("section_concept_groups") || section->objectName() == QStringLiteral("section_reading_recs"))
                if (!section->expanded()) section->toggle();
        QTest::qWait(50);
        if (auto* area = screen->findChild<QScrollArea*>()) area->ensureWidgetVisible(w.one<QWidget>(QStringLiteral("topperCard")));
        QVERIFY(w.world.shot(QStringLiteral("book_insights_%1").arg(dark ? "dark" : "light")));
        if (auto* area = screen->findChild<QScrollArea*>()) area->verticalScrollBar()->setValue(0);

        // "⚡" and the tutor open their features' routes.
        const auto press = [&](const QString& name) {
            QAbstractButton* b = nullptr;
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return (b = w.one<QAbstractButton>(name)) != nullptr; }), qPrintable(name));
            QVERIFY(!b->accessibleName().isEmpty());
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::qWait(50);
        };
        press(QStringLiteral("speedChallengeButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("challengeLauncher"));
        QCOMPARE(w.world.opened.last().second.value("kind").toString(), QStringLiteral("error_book"));
        QCOMPARE(w.world.opened.last().second.value("title").toString(), QStringLiteral("Error Book Challenge"));
        w.world.back();
        press(QStringLiteral("askTutorButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.opened.last().first == QStringLiteral("duzeriHome"); }));
        w.world.back();

        // The filters sheet works on a draft; applying it sets the filters and their chips.
        w.click(QStringLiteral("filtersButton"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<ErrorBookFiltersSheet>(QStringLiteral("errorBookFiltersSheet")) != nullptr; }));
        QVERIFY(w.one<EbButton>(QStringLiteral("filterType_0"))->accessibleName().startsWith(QStringLiteral("All 3")));
        // A type pill shows its emoji only where the font draws it; elsewhere its kit icon stands in.
        {
            EbButton* slow = w.one<EbButton>(QStringLiteral("filterType_2"));
            QVERIFY(slow);
            const bool drawn = error_book_parts::glyphsShown(error_type::emoji(ErrorType::slowWrong), slow->font());
            QCOMPARE(slow->label().startsWith(error_type::emoji(ErrorType::slowWrong)), drawn);
            QVERIFY(slow->label().contains(QStringLiteral("Slow + wrong")));
            QVERIFY(error_book_parts::glyphsShown(QStringLiteral("Slow + wrong"), slow->font()));
            // An unassigned code point: no font draws it.
            QVERIFY(!error_book_parts::glyphsShown(QString(QChar(0x0378)), slow->font()));
        }
        // Each section's pills wrap as one row packed from the left: on a line, each pill follows
        // the one before it by the row's spacing, none spread apart into columns.
        {
            QList<EbButton*> types;
            for (int i = 0; EbButton* pill = w.one<EbButton>(QStringLiteral("filterType_%1").arg(i)); ++i) types << pill;
            QCOMPARE(types.size(), 7);
            QTRY_VERIFY(types.last()->isVisible() && types.last()->width() > 0);
            for (int i = 1; i < types.size(); ++i) {
                const QRect before = types[i - 1]->geometry(), pill = types[i]->geometry();
                if (pill.top() != before.top()) {
                    QVERIFY2(pill.left() < before.left() && pill.top() > before.bottom(), qPrintable(types[i]->label()));
                    continue;
                }
                QVERIFY2(pill.left() - before.right() - 1 == Space::s6, qPrintable(types[i]->label() + QStringLiteral(": %1 px after the one before").arg(pill.left() - before.right() - 1)));
            }
        }
        w.click(QStringLiteral("filterSource_2"));
        w.click(QStringLiteral("filterSort_1"));
        QCOMPARE(store->sourceType(), QStringLiteral("all"));  // nothing applies before "Apply filters"
        QVERIFY(w.world.shot(QStringLiteral("filters_sheet_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("applyFilters"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->sourceType() == QStringLiteral("mock") && !store->loading(); }));
        QCOMPARE(store->sort(), SortKind::recency);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<EbButton>(QStringLiteral("activeFilterChip")).size() == 2; }));
        QCOMPARE(w.one<EbButton>(QStringLiteral("filtersButton"))->accessibleName(), QStringLiteral("Filters, 2 active"));
        // The status shown is the green pill; the filters button carries the tune icon before
        // its label (it is wider than the same pill without one).
        QCOMPARE(w.one<EbButton>(QStringLiteral("status_active"))->fillColour(), AppTokens::success(screen));
        QVERIFY(w.one<EbButton>(QStringLiteral("status_all"))->fillColour() != AppTokens::success(screen));
        {
            EbButton* filters = w.one<EbButton>(QStringLiteral("filtersButton"));
            const std::unique_ptr<EbButton> bare(error_book_parts::pill(filters->label(), true, [] {}, nullptr));
            QVERIFY(filters->sizeHint().width() > bare->sizeHint().width());
        }
        // A removable chip is wide enough for its whole label beside its close icon.
        for (EbButton* chip : w.shown<EbButton>(QStringLiteral("activeFilterChip"))) {
            QVERIFY2(chip->width() >= chip->sizeHint().width() + 26, qPrintable(chip->label()));
        }
        if (auto* area = screen->findChild<QScrollArea*>()) area->ensureWidgetVisible(w.one<EbButton>(QStringLiteral("activeFilterChip")));
        QVERIFY(w.world.shot(QStringLiteral("book_filters_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("activeFilterChip"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->activeFilterCount() == 1; }));

        // The topic chip shows the topic filter and removes it.
        store->setFilterTopic(QStringLiteral("Shock"));
        w.click(QStringLiteral("topicChip"));
        QVERIFY(store->filterTopic().isEmpty());

        // The tree's grouping comes from its sheet.
        store->setTreeView(true);
        press(QStringLiteral("groupByButton"));
        Tappable* topicTile = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (topicTile = w.one<Tappable>(QStringLiteral("groupBy_topic"))) != nullptr; }));
        QVERIFY(topicTile->accessibleName().endsWith(QStringLiteral("current grouping")));
        QVERIFY(topicTile->focusPolicy() & Qt::TabFocus);
        // The label over its description, inside the tile.
        KitText* tileLabel = topicTile->findChild<KitText*>(QStringLiteral("groupByLabel"));
        KitText* tileLine = topicTile->findChild<KitText*>(QStringLiteral("groupByDescription"));
        QVERIFY(tileLabel && tileLine && !tileLine->text().isEmpty());
        QVERIFY(tileLabel->geometry().bottom() <= tileLine->geometry().top());
        QVERIFY(w.world.shot(QStringLiteral("group_by_sheet_%1").arg(dark ? "dark" : "light")));
        w.click(QStringLiteral("groupBy_priority"));
        QCOMPARE(store->groupBy(), QStringLiteral("priority"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->treeLoading() && store->grouped().groupBy == QStringLiteral("priority"); }));
        // The two-level tree: a card per priority band with its topics.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.shown<QWidget>(QStringLiteral("groupCard")).isEmpty(); }));
        if (auto* fold = w.one<Tappable>(QStringLiteral("toggleGroup"))) QTest::mouseClick(fold, Qt::LeftButton);
        QTest::qWait(50);
        if (auto* tree = w.one<QWidget>(QStringLiteral("errorBookTree")))
            if (auto* area = screen->findChild<QScrollArea*>()) area->ensureWidgetVisible(tree);
        QVERIFY(w.world.shot(QStringLiteral("book_tree_priority_%1").arg(dark ? "dark" : "light")));
        store->setTreeView(false);
        store->clearFilter(ErrorBookFilterChip::Clears::sort);
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The tour walks the stops on screen in order; Escape ends it.
        TourHost* host = TourHost::of(screen);
        QVERIFY(host);
        for (const char* key : {"error_book.summary", "error_book.filter_bar", "error_book.quiz_me", "error_book.entry_list"})
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return host->isMounted(QString::fromLatin1(key)); }, 2000), key);
        ErrorBookTour::runNow(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->running(); }, 3000));
        QCOMPARE(host->currentKey(), QStringLiteral("error_book.summary"));
        QVERIFY(w.world.shot(QStringLiteral("book_tour_%1").arg(dark ? "dark" : "light")));
        QTest::keyClick(host, Qt::Key_Return);
        QCOMPARE(host->currentKey(), QStringLiteral("error_book.filter_bar"));
        QTest::keyClick(host, Qt::Key_Escape);
        QVERIFY(!host->running());

        // The handoff from another device opens the book under its page name.
        w.world.open(error_book::kHandoffRoute, QVariantMap{{"scopeKind", "all"}, {"scopeId", ""}, {"subtitle", "Mock Exam"}, {"showScopeToggle", true}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().routeNames().contains(error_book::kHandoffRoute); }));
        auto* handed = w.world.window()->findChildren<ErrorBookScreen*>().last();
        QCOMPARE(handed->store()->args().title, QStringLiteral("Mock Exam"));
        QCOMPARE(handed->store()->scope(), ScopeKind::all);
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
    }

    // With more entries than the tutor is told about: its hotspots are the first six loaded
    // entries, its total every loaded one; the tour, once taken, walks its stops in order and is
    // stored as seen at its version.
    void tutorContextCapAndTourWalk() {
        BookWorld w;
        QVERIFY(w.world.ready());
        auto* board = new DuzeriContextBoard(w.world.scope());
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        w.submitTest(8);
        w.openBook();
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("8")));
        auto* screen = w.world.window()->findChild<ErrorBookScreen*>();
        QVERIFY(screen);
        const QList<ErrorBookEntry>& loaded = screen->store()->entries();
        QCOMPARE(loaded.size(), 8);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return board->current().has_value() && board->current()->extras.value("total", 0) == 8; }));
        QCOMPARE(board->current()->summary, QStringLiteral("Error Book · 8 loaded"));
        const Json hotspots = board->current()->extras["hotspots"];
        QCOMPARE(int(hotspots.size()), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(QString::fromStdString(hotspots[i].value("mcq_id", std::string())), loaded[i].mcqDisplayId);
            QCOMPARE(QString::fromStdString(hotspots[i].value("topic", std::string())), loaded[i].topicName);
        }

        TourHost* host = TourHost::of(screen);
        QVERIFY(host);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->isMounted(QStringLiteral("error_book.entry_list")); }, 2000));
        QStringList expected;
        for (const QString& key : ErrorBookTour::orderedKeys())
            if (host->isMounted(key)) expected << key;
        QCOMPARE(expected.first(), QStringLiteral("error_book.summary"));
        Preferences::instance().remove(QStringLiteral("walkthrough_v1:error_book"));
        ErrorBookTour::runNow(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->running(); }, 3000));
        QStringList walked;
        while (host->running() && walked.size() <= expected.size()) {
            walked << host->currentKey();
            QTest::keyClick(host, Qt::Key_Return);
        }
        QCOMPARE(walked, expected);
        QCOMPARE(Preferences::instance().getString(QStringLiteral("walkthrough_v1:error_book")).value_or(QString()), QStringLiteral("2"));
    }

    // The tools sheet lists the book's tools; its "Bookmark" goes through the MCQ toggle with an
    // empty exam id.
    void toolsSheetBookmark() {
        BookWorld w;
        QVERIFY(w.world.ready());
        QStringList calls;
        w.service->setBookmarkToggle([&calls](QString examId, QString questionId) -> QCoro::Task<ErrorBookBookmark> {
            calls << examId + QLatin1Char('|') + questionId;
            co_return ErrorBookBookmark::queued;
        });
        w.submitTest(1);
        w.openBook();
        w.click(QStringLiteral("practiceEntry"));
        IconButton* more = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (more = w.one<IconButton>(QStringLiteral("moreActions"))) != nullptr; }));
        QTest::mouseClick(more, Qt::LeftButton);
        // The solution screens' tools sheet with the error book's rows; no thread, no "Discuss".
        const auto toolRows = [&] {
            QStringList names;
            for (Tappable* row : w.shown<Tappable>(QStringLiteral("ToolRow"))) names << row->accessibleName();
            return names;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !toolRows().isEmpty(); }));
        QCOMPARE(toolRows(), (QStringList{"Bookmark", "Ask faculty", "Report an issue", "Sticky notes"}));
        QVERIFY(w.world.shot(QStringLiteral("quiz_me_tools_light")));
        Tappable* bookmarkRow = nullptr;
        for (Tappable* row : w.shown<Tappable>(QStringLiteral("ToolRow")))
            if (row->accessibleName() == QStringLiteral("Bookmark")) bookmarkRow = row;
        QVERIFY(bookmarkRow);
        QTest::mouseClick(bookmarkRow, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !calls.isEmpty(); }));
        QCOMPARE(calls, QStringList{"|q-card-001"});
        QCOMPARE(QuizMeScreen::bookmarkMessage(ErrorBookBookmark::taken), QStringLiteral("Bookmarked for review"));
        QVERIFY(QuizMeScreen::bookmarkMessage(ErrorBookBookmark::queued).contains(QStringLiteral("pending")));
        QVERIFY(!QuizMeScreen::bookmarkMessage(ErrorBookBookmark::refused).contains(QStringLiteral("Bookmarked")));
    }

    // The ask-faculty sheet gets a stem of up to 200 characters whole, a longer one cut to 200
    // and "…".
    void facultyPreview_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << 12 << 12 << false;
        QTest::newRow("exactly 200") << 200 << 200 << false;
        QTest::newRow("201") << 201 << 200 << true;
    }
    void facultyPreview() {
        QFETCH(int, length);
        QFETCH(int, kept);
        QFETCH(bool, cut);
        const QString stem(length, QLatin1Char('x'));
        const QString preview = QuizMeScreen::facultyPreview(stem);
        QCOMPARE(preview, stem.left(kept) + (cut ? QStringLiteral("…") : QString()));
    }

    // From a mock's solutions: the picker offers the series and the mock; the mock's book shows
    // the toggle to its series. Knowing neither opens the whole book at once.
    // The scope picker offers the series when the category is known and the mock when both its
    // attempt id and title are; the series choice is titled "This series" without a name.
    void pickerOptions_data() {
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("categoryName");
        QTest::addColumn<QString>("mockTitle");
        QTest::addColumn<QString>("attemptId");
        QTest::addColumn<QString>("seriesSubtitle");  // empty: no series option
        QTest::addColumn<QString>("seriesTitle");
        QTest::addColumn<bool>("mock");
        QTest::newRow("both") << "cat-1" << "Cardiology" << "Grand Mock 1" << "ue-1" << "Cardiology" << "Cardiology" << true;
        QTest::newRow("series without a name") << "cat-1" << "" << "" << "" << "Series-wide scope" << "This series" << false;
        QTest::newRow("mock without a title") << "" << "" << "" << "ue-1" << "" << "" << false;
        QTest::newRow("mock only") << "" << "" << "Grand Mock 1" << "ue-1" << "" << "" << true;
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << "" << false;
    }
    void pickerOptions() {
        QFETCH(QString, categoryId);
        QFETCH(QString, categoryName);
        QFETCH(QString, mockTitle);
        QFETCH(QString, attemptId);
        QFETCH(QString, seriesSubtitle);
        QFETCH(QString, seriesTitle);
        QFETCH(bool, mock);
        const ScopePickerSheet::Input in{QStringLiteral("Open Error Book"), categoryId, categoryName, mockTitle, attemptId};
        ScopePickerSheet sheet(in);
        auto* series = sheet.findChild<QWidget*>(QStringLiteral("pickSeries"));
        QCOMPARE(series != nullptr, !seriesSubtitle.isEmpty());
        if (series) {
            QCOMPARE(series->accessibleName(), QStringLiteral("All mocks in this series, ") + seriesSubtitle);
            QCOMPARE(ScopePickerSheet::seriesChoice(in).value(QStringLiteral("title")).toString(), seriesTitle);
        }
        if (series) {
            // The series tile is the highlighted one: title over subtitle, an icon box of 40.
            auto* tile = qobject_cast<ScopeOptionTile*>(series);
            QVERIFY(tile && tile->highlighted());
            QCOMPARE(tile->findChild<KitText*>(QStringLiteral("scopeOptionTitle"))->text(), QStringLiteral("All mocks in this series"));
            QCOMPARE(tile->findChild<KitText*>(QStringLiteral("scopeOptionSubtitle"))->text(), seriesSubtitle);
            QCOMPARE(tile->findChild<QWidget*>(QStringLiteral("scopeOptionIconBox"))->size(), QSize(40, 40));
        }
        auto* mockTile = sheet.findChild<ScopeOptionTile*>(QStringLiteral("pickMock"));
        QCOMPARE(mockTile != nullptr, mock);
        if (mockTile) {
            QVERIFY(!mockTile->highlighted());
            QCOMPARE(mockTile->findChild<KitText*>(QStringLiteral("scopeOptionSubtitle"))->text(), mockTitle);
        }
        QCOMPARE(sheet.findChild<QWidget*>(QStringLiteral("pickerNothing")) != nullptr, !series && !mock);
    }

    void pickerOpensScopedBook() {
        BookWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.submitTest(2);
        w.world.window()->show();
        ErrorBookEntryPoints::openErrorBookWithPicker(w.world.navigator().topPage(), QStringLiteral("cat-card"), QString(),
                                                      QStringLiteral("Cardiology Test 1"), ue);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<ScopeOptionTile>(QStringLiteral("pickMock")) != nullptr; }));
        QVERIFY(w.one<ScopeOptionTile>(QStringLiteral("pickSeries"))->accessibleName().endsWith(QStringLiteral("Series-wide scope")));
        QVERIFY(w.one<QWidget>(QStringLiteral("pickerGrabHandle")));
        QVERIFY(w.world.shot(QStringLiteral("scope_picker")));
        w.click(QStringLiteral("pickMock"));
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("2")));
        QVERIFY(w.waitText(QStringLiteral("pageSubtitle"), QStringLiteral("Cardiology Test 1")));
        w.click(QStringLiteral("scopeSeries"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* screen = w.one<ErrorBookScreen>(QStringLiteral("errorBookScreen"));
            return screen && screen->store()->scope() == ScopeKind::series && screen->store()->scopeId() == QLatin1String("cat-card");
        }));
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("2")));
        w.world.back();

        const int depth = w.world.navigator().depth();
        ErrorBookEntryPoints::openErrorBookWithPicker(w.world.navigator().topPage());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().depth() == depth + 1; }));
        QVERIFY(!w.one<QWidget>(QStringLiteral("scopePickerSheet")));
    }

    // Review mode over a mock's solutions: the filter strip narrows the blocks, and where reading
    // stopped comes back the next time.
    // Twelve questions of a mock: every third wrong, odd ones on "Valves", even ones on "Shock".
    static SolutionReviewBundle reviewBundle() {
        SolutionReviewBundle bundle;
        bundle.examType = SolutionExamType::mock;
        bundle.userExamId = QStringLiteral("ue-review-1");
        bundle.examTitle = QStringLiteral("Grand Mock 1");
        for (int i = 0; i < 12; ++i) {
            SolutionQuestion q;
            q.questionId = QStringLiteral("q-%1").arg(i);
            q.questionText = QStringLiteral("Question %1: a patient presents with chest pain radiating to the left arm; which investigation comes first?").arg(i);
            q.status = i % 3 == 0 ? AttemptStatus::incorrect : AttemptStatus::correct;
            q.topicName = i % 2 ? QStringLiteral("Valves") : QStringLiteral("Shock");
            for (const char* key : {"A", "B", "C", "D"}) {
                SolutionOption o;
                o.key = QString::fromLatin1(key);
                o.text = QStringLiteral("Option %1").arg(o.key);
                o.isCorrect = o.key == QLatin1String("B");
                o.isSelected = o.key == (q.status == AttemptStatus::incorrect ? QLatin1String("C") : QLatin1String("B"));
                q.options << o;
            }
            bundle.questions << q;
        }
        return bundle;
    }

    void reviewModeFromSolutions() {
        BookWorld w;
        QVERIFY(w.world.ready());
        const SolutionReviewBundle bundle = reviewBundle();
        w.world.open(error_book::kReviewModeRoute, QVariantMap{{QStringLiteral("bundle"), QVariant::fromValue(bundle)}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<ReviewModeScreen>(QStringLiteral("reviewModeScreen")) != nullptr; }));
        ReviewModeScreen* screen = w.one<ReviewModeScreen>(QStringLiteral("reviewModeScreen"));
        QCOMPARE(w.shown<QWidget>(QStringLiteral("reviewBlock")).size(), 12);
        QVERIFY(w.world.shot(QStringLiteral("review_mode_light")));
        w.click(QStringLiteral("filter_wrong_only"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("reviewBlock")).size() == 4; }));
        w.click(QStringLiteral("filter_all"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("reviewBlock")).size() == 12; }));
        QScrollBar* bar = screen->findChild<QScrollArea*>(QStringLiteral("reviewList"))->verticalScrollBar();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return bar->maximum() > 0; }));
        bar->setValue(bar->maximum());
        QCOMPARE(screen->readingIndex(), 11);
        QVERIFY(w.waitText(QStringLiteral("readingProgress"), QStringLiteral("Reading 12 of 12")));
        QTest::qWait(300);
        w.world.back();

        w.world.open(error_book::kReviewModeRoute, QVariantMap{{QStringLiteral("bundle"), QVariant::fromValue(bundle)}});
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* again = w.one<ReviewModeScreen>(QStringLiteral("reviewModeScreen"));
            return again && again->readingIndex() == 11;
        }));
    }

    // A focus survives a filter that still holds its topic and goes with one that does not; a new
    // order or focus starts reading again at the top, and the bar follows the reading index.
    void reviewModeFocusAndOrder() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.world.open(error_book::kReviewModeRoute, QVariantMap{{QStringLiteral("bundle"), QVariant::fromValue(reviewBundle())}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<ReviewModeScreen>(QStringLiteral("reviewModeScreen")) != nullptr; }));
        ReviewModeScreen* screen = w.one<ReviewModeScreen>(QStringLiteral("reviewModeScreen"));
        auto* readingBar = screen->findChild<QProgressBar*>(QStringLiteral("readingBar"));
        QVERIFY(readingBar);
        QScrollBar* bar = screen->findChild<QScrollArea*>(QStringLiteral("reviewList"))->verticalScrollBar();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return bar->maximum() > 0; }));
        bar->setValue(bar->maximum());
        QCOMPARE(screen->readingIndex(), 11);
        QCOMPARE(readingBar->maximum(), 1000);
        QCOMPARE(readingBar->value(), 917);  // 11 of 12

        screen->toggleMode();
        QCOMPARE(screen->readingIndex(), 0);
        QCOMPARE(readingBar->value(), 0);
        QVERIFY(w.waitText(QStringLiteral("readingProgress"), QStringLiteral("Reading 1 of 12")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return bar->value() == 0; }));
        screen->toggleMode();

        screen->setTopicFocus(QStringLiteral("Valves"));
        QCOMPARE(screen->shown().size(), 6);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("activeTopicChip")) != nullptr; }));
        w.click(QStringLiteral("filter_wrong_only"));  // questions 3 and 9 are wrong Valves questions
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->filter() == ReviewFilter::wrongOnly; }));
        QCOMPARE(screen->shown().size(), 2);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("activeTopicChip")) != nullptr; }));
        w.click(QStringLiteral("filter_changed"));  // keeps no question, so no topic either
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->filter() == ReviewFilter::changed; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QWidget>(QStringLiteral("activeTopicChip")); }));
        w.click(QStringLiteral("filter_all"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->shown().size() == 12; }));
    }

    // Today's drill from the server's set; a pattern's drill plays its topic's active errors.
    void dailyDrillAndPatternDrill() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.openBook();
        QVERIFY(w.loadedSection<DailyDrillTile>(QStringLiteral("dailyDrillTile")));
        QVERIFY(w.waitText(QStringLiteral("dailyDrillLine"), QStringLiteral("3 due today")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.one<QWidget>(QStringLiteral("heatmapCard")) != nullptr; }));
        QCOMPARE(w.textOf(QStringLiteral("heatmapTitle")), QStringLiteral("Activity (last 6 weeks)"));
        QStringList legend;
        for (KitText* t : w.shown<KitText>(QStringLiteral("heatmapLegend"))) legend << t->text();
        QCOMPARE(legend, (QStringList{"New errors", "Graduated"}));
        QVERIFY(w.world.window()->findChild<QWidget*>(QStringLiteral("impactCard")));
        auto* quizCard = w.world.window()->findChild<Tappable*>(QStringLiteral("quizMeCard"));
        QVERIFY(quizCard);
        QCOMPARE(quizCard->accessibleName(), QStringLiteral("Quiz Me on Errors"));
        QCOMPARE(quizCard->accessibleDescription(), QStringLiteral("Active recall — answer your top errors and graduate them"));
        QVERIFY(w.world.shot(QStringLiteral("book_drills_light")));
        w.click(QStringLiteral("startDailyDrill"));
        QVERIFY(w.atQuestion(1, 3));
        w.click(QStringLiteral("saveExitButton"));
        QVERIFY(w.waitExact(QStringLiteral("activeCount"), QStringLiteral("3")));
        auto* patterns = w.world.window()->findChild<CollapsibleSection*>();
        QVERIFY(patterns);
        for (CollapsibleSection* section : w.world.window()->findChildren<CollapsibleSection*>())
            if (section->isVisibleTo(w.world.window()) && !section->expanded()) section->toggle();
        QVERIFY(w.loadedSection<ErrorPatternsSection>(QStringLiteral("errorPatternsSection")));
        w.click(QStringLiteral("patternCard"));
        QVERIFY(w.atQuestion(1, 3));
        w.click(QStringLiteral("saveExitButton"));
        w.click(QStringLiteral("quizMeCard"));
        QVERIFY(w.atQuestion(1, 3));
        w.click(QStringLiteral("saveExitButton"));
        // Browse by scope: the server builds a drill over the category.
        for (CollapsibleSection* section : w.world.window()->findChildren<CollapsibleSection*>())
            if (section->isVisibleTo(w.world.window()) && !section->expanded()) section->toggle();
        w.click(QStringLiteral("drillCategory"));
        QVERIFY(w.atQuestion(1, 3));
        w.click(QStringLiteral("saveExitButton"));

        // The custom drill over ticked scopes: the footer counts them, the server builds the set.
        for (CollapsibleSection* section : w.world.window()->findChildren<CollapsibleSection*>())
            if (section->isVisibleTo(w.world.window()) && !section->expanded()) section->toggle();
        QVERIFY(w.waitExact(QStringLiteral("browseTitle"), QStringLiteral("Browse by topic")));
        QCOMPARE(w.textOf(QStringLiteral("browseCaption")), QStringLiteral("Drill a Category, Subcategory, Topic, or paper from your errors."));
        w.click(QStringLiteral("browseByTopic"));
        CustomDrillSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.one<CustomDrillSheet>(QStringLiteral("customDrillSheet"))) != nullptr; }));
        // It opens at 85 % of the window's height, whatever the tree measures, with a grip to drag.
        QWidget* sheetCard = sheet->parentWidget();
        QCOMPARE(sheetCard->height(), qRound(sheetCard->parentWidget()->height() * 0.85));
        QVERIFY(sheetCard->findChild<QWidget*>(QStringLiteral("sheetGrip")));
        // The grip is drawn: a short bar in the border colour above the title.
        auto* handle = sheet->findChild<sheet_parts::GrabHandle*>(QStringLiteral("drillGrabHandle"));
        QVERIFY(handle);
        QCOMPARE(handle->size(), QSize(36, 4));
        QVERIFY(w.waitText(QStringLiteral("drillScope"), QStringLiteral("3 in scope")));
        QCOMPARE(w.textOf(QStringLiteral("drillCount")), QStringLiteral("20 questions"));
        // The count, its slider and the start button stand together on the footer's panel.
        {
            QWidget* footer = sheet->findChild<QWidget*>(QStringLiteral("drillFooter"));
            QVERIFY(footer);
            for (const char* name : {"drillCount", "drillCountSlider", "startCustomDrill"})
                QVERIFY2(footer->isAncestorOf(sheet->findChild<QWidget*>(QLatin1String(name))), name);
            QCOMPARE(sheet->findChild<QSlider*>(QStringLiteral("drillCountSlider"))->toolTip(), QStringLiteral("20"));
        }
        query_controls::FlagCheck* tick = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (tick = w.one<query_controls::FlagCheck>(QStringLiteral("drillTick"))) != nullptr; }));
        QCOMPARE(tick->accessibleName(), QStringLiteral("Include Cardiology"));
        QVERIFY(tick->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(tick, Qt::LeftButton);
        QCOMPARE(sheet->selection().ids[CustomDrillSelection::category].size(), 1);
        QVERIFY(w.waitText(QStringLiteral("drillScope"), QStringLiteral("3 in scope")));
        // A press on the row beside its check box unfolds the category, and a second folds it.
        QWidget* categoryRow = w.one<QWidget>(QStringLiteral("drillRow0"));
        QVERIFY(categoryRow && categoryRow->findChild<QWidget*>(QStringLiteral("drillCategoryBar")));
        QVERIFY(w.shown<QWidget>(QStringLiteral("drillRow1")).isEmpty());
        QTest::mouseClick(categoryRow, Qt::LeftButton, {}, QPoint(categoryRow->width() / 2, categoryRow->height() / 2));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.shown<QWidget>(QStringLiteral("drillRow1")).isEmpty(); }));
        QCOMPARE(sheet->selection().ids[CustomDrillSelection::category].size(), 1);
        QVERIFY(w.world.shot(QStringLiteral("custom_drill_light")));
        categoryRow = w.one<QWidget>(QStringLiteral("drillRow0"));
        QTest::mouseClick(categoryRow, Qt::LeftButton, {}, QPoint(categoryRow->width() / 2, categoryRow->height() / 2));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("drillRow1")).isEmpty(); }));
        // A second press while the set is being built starts nothing more: one player opens.
        auto* start = w.await<Tappable>(QStringLiteral("startCustomDrill"));
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(sheet->building());
        QTest::mouseClick(start, Qt::LeftButton);
        startTask(QStringLiteral("second custom drill"), sheet->build());
        QVERIFY(w.atQuestion(1, 3));
        QTest::qWait(300);
        QCOMPARE(w.world.window()->findChildren<QuizMeScreen*>().size(), 1);
    }

    // A list card: topic and priority band, the student's and the correct key, the streak and
    // when it was last seen, and its four actions.
    void entryCardFaces() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(3);
        w.openBook();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("entryCard")).size() == 3; }));
        QWidget* card = w.shown<QWidget>(QStringLiteral("entryCard")).first();
        auto textIn = [card](const QString& name) {
            KitText* t = card->findChild<KitText*>(name);
            return t ? t->text() : QStringLiteral("<none>");
        };
        QVERIFY(!textIn(QStringLiteral("entryTopic")).isEmpty());
        QVERIFY2(QStringList({QStringLiteral("🔴 High"), QStringLiteral("🟡 Med"), QStringLiteral("🟢 Low")}).contains(textIn(QStringLiteral("entryPriority"))),
                 qPrintable(textIn(QStringLiteral("entryPriority"))));
        QCOMPARE(textIn(QStringLiteral("entryYourAnswer")), QStringLiteral("D"));
        QCOMPARE(textIn(QStringLiteral("entryCorrectAnswer")), QStringLiteral("B"));
        QVERIFY2(textIn(QStringLiteral("entryMeta")).startsWith(QStringLiteral("○○○  🕐 today")), qPrintable(textIn(QStringLiteral("entryMeta"))));
        QVERIFY(!card->findChild<KitText*>(QStringLiteral("entryStale")));
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("selectionMark")));
        auto* read = card->findChild<IconButton*>(QStringLiteral("readTextbookEntry"));
        QVERIFY(read);
        QCOMPARE(read->toolTip(), QStringLiteral("Read textbook"));
        // The hotspots: one row per topic with its count; a tap focuses the list on that topic.
        KitText* hint = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (hint = w.world.window()->findChild<KitText*>(QStringLiteral("hotspotsHint"))) != nullptr; }));
        QCOMPARE(hint->text(), QStringLiteral("Where your errors cluster. Tap to focus."));
        // The list may be drawn again once its later replies land: the topic is read off the
        // first card shown at the time, beside the hotspot row of the same drawing.
        QString topic;
        EbButton* hotspot = nullptr;
        SandboxScreenWorld::waitFor([&] {
            const QList<QWidget*> cards = w.shown<QWidget>(QStringLiteral("entryCard"));
            KitText* shownTopic = cards.isEmpty() ? nullptr : cards.first()->findChild<KitText*>(QStringLiteral("entryTopic"));
            topic = shownTopic ? shownTopic->text() : QString();
            hotspot = w.world.window()->findChild<EbButton*>(QStringLiteral("hotspotRow"));
            return hotspot && !topic.isEmpty() && hotspot->label().startsWith(topic + QStringLiteral("  3"));
        });
        QVERIFY(hotspot);
        QVERIFY2(hotspot->label().startsWith(topic + QStringLiteral("  3")), qPrintable(hotspot->label() + QStringLiteral(" / ") + topic));
        card = w.shown<QWidget>(QStringLiteral("entryCard")).first();
        // Once one entry is selected every card shows its check mark.
        QTest::mouseClick(card->findChild<EbButton*>(QStringLiteral("selectEntry")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("selectionMark")).size() == 3; }));
    }

    // Up to five topics: the section lists them all and offers no full list.
    void topicMasteryRows() {
        BookWorld w;
        QVERIFY(w.world.ready());
        w.submitTest(9, "exam-card-t1", true);
        w.openBook();
        auto* section = w.loadedSection<TopicMasterySection>(QStringLiteral("topicMasterySection"));
        QVERIFY(section);
        const int topics = int(section->rows().size());
        QVERIFY(topics > 1 && topics <= 5);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.shown<QWidget>(QStringLiteral("masteryRow")).size() == topics; }));
        QVERIFY(!w.one<EbButton>(QStringLiteral("allMasteryTopics")));
        QStringList subtitles;
        for (KitText* t : section->findChildren<KitText*>(QStringLiteral("drillSectionSubtitle"))) subtitles << t->text();
        QCOMPARE(subtitles, QStringList{QStringLiteral("How many errors you've actually fixed per topic.")});
        // Each row: its percentage with no decimals, and the fixed / active caption.
        const TopicMasteryRow first = section->rows().first();
        QWidget* row = w.shown<QWidget>(QStringLiteral("masteryRow")).first();
        QCOMPARE(row->findChild<KitText*>(QStringLiteral("masteryTopic"))->text(), first.topicName);
        QCOMPARE(row->findChild<KitText*>(QStringLiteral("masteryPercent"))->text(), QStringLiteral("%1%").arg(qRound(first.recoveryPct)));
        QCOMPARE(row->findChild<KitText*>(QStringLiteral("masteryCaption"))->text(),
                 QStringLiteral("%1 fixed · %2 still active").arg(first.graduated).arg(first.active));
    }

    // More than five topics: the section shows five and its "All N topics" sheet lists every one,
    // each with its drill.
    void topicMasteryAllTopicsSheet_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void topicMasteryAllTopicsSheet() {
        QFETCH(bool, dark);
        BookWorld w(dark);
        QVERIFY(w.world.ready());
        // Two subjects' papers practised: their topics together are more than five.
        w.submitTest(9, "exam-card-t1", true);
        w.submitTest(9, "exam-neph-t1", true);
        w.openBook();
        auto* section = w.loadedSection<TopicMasterySection>(QStringLiteral("topicMasterySection"));
        QVERIFY(section);
        const int topics = int(section->rows().size());
        QVERIFY2(topics > 5, qPrintable(QString::number(topics)));
        QCOMPARE(section->findChildren<QWidget*>(QStringLiteral("masteryRow")).size(), 5);
        auto* all = w.await<EbButton>(QStringLiteral("allMasteryTopics"));
        QVERIFY(all);
        QCOMPARE(all->label(), QStringLiteral("All %1 topics").arg(topics));
        w.click(QStringLiteral("allMasteryTopics"));
        QWidget* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.one<QWidget>(QStringLiteral("topicMasterySheet"))) != nullptr; }));
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("masteryRow")).size(), topics);
        // The long list opens at 85 % of the window with a drawn handle, and drags by its top edge.
        QWidget* sheetCard = sheet->parentWidget();
        QCOMPARE(sheetCard->height(), qRound(sheetCard->parentWidget()->height() * 0.85));
        QVERIFY(sheetCard->findChild<QWidget*>(QStringLiteral("sheetGrip")));
        QVERIFY(sheet->findChild<sheet_parts::GrabHandle*>(QStringLiteral("sheetHandle")));
        QStringList names;
        for (KitText* row : sheet->findChildren<KitText*>(QStringLiteral("masteryTopic"))) names << row->text();
        QVERIFY2(names.filter(QStringLiteral("Nephrotic syndrome")).size() == 1, qPrintable(names.join(u'|')));
        QVERIFY(w.world.shot(QStringLiteral("topic_mastery_sheet_%1").arg(dark ? "dark" : "light")));
        // A topic's drill from the sheet closes it and plays that topic's active errors.
        QList<EbButton*> drills = sheet->findChildren<EbButton*>(QStringLiteral("drillTopic"));
        QVERIFY(!drills.isEmpty());
        QTest::mouseClick(drills.last(), Qt::LeftButton);
        QVERIFY(w.waitExact(QStringLiteral("quizPosition"), QStringLiteral("Q1")));
        QVERIFY(!w.one<QWidget>(QStringLiteral("topicMasterySheet")));
    }

    // A preview's marks: the dot and strip by the list's priority bands, the streak glyph, and
    // the display id only when there is one.
    void previewMarks_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("colour");
        QTest::newRow("80 is high") << R"({"mcq_display_id":"M-7","priority_score":80,"retry_streak":2})" << "M-7 🔴 ●●○" << "#e76f51";
        QTest::newRow("79 is medium") << R"({"priority_score":79,"retry_streak":1})" << "🟡 ●○○" << "#d97706";
        QTest::newRow("60 is medium") << R"({"priority_score":60})" << "🟡 ○○○" << "#d97706";
        QTest::newRow("59 is low") << R"({"mcq_display_id":"","priority_score":59,"retry_streak":3,"is_graduated":true})" << "🟢 🎓" << "#059669";
    }
    void previewMarks() {
        QFETCH(QString, json);
        QFETCH(QString, head);
        QFETCH(QString, colour);
        const GroupedErrorPreview p = GroupedErrorPreview::fromJson(json_kit::parse(json.toStdString()));
        QCOMPARE(ErrorPreviewRow::headLine(p), head);
        QCOMPARE(ErrorPreviewRow::priorityColour(p.priorityScore).name(), colour);
    }

    // A stem longer than 110 characters is cut there with an ellipsis.
    void previewStemCut() {
        GroupedErrorPreview p;
        p.questionText = QString(120, QLatin1Char('a'));
        ErrorPreviewRow row(p, false, {});
        const QList<KitText*> stems = row.findChildren<KitText*>(QStringLiteral("previewStem"));
        QCOMPARE(stems.size(), 1);
        QCOMPARE(stems.first()->text(), QString(110, QLatin1Char('a')) + QStringLiteral("…"));
    }

    // A two-level tree: a topic opened under one group stays closed under another.
    void treeRendererTwoLevel() {
        const Json reply = json_kit::parse(std::string(R"({"group_by": "priority", "total_entries": 3, "tree": {
            "A": {"name": "High priority", "total": 2, "high_priority": 2, "topics": {"x": {"count": 2, "preview": [{"question_id": "q1", "question_text": "First"}]}}},
            "B": {"name": "Low", "total": 1, "topics": {"x": {"count": 1, "preview": [{"question_id": "q2", "question_text": "Second"}]}}}}})"));
        QString practised, opened;
        ErrorBookTreeRenderer::Actions actions;
        actions.onPracticeTopic = [&practised](const QString& topic, qint64 n) { practised = topic + QString::number(n); };
        actions.onOpenEntry = [&opened](const GroupedErrorPreview& p) { opened = p.questionId; };
        ErrorBookTreeRenderer tree(ErrorBookGroupedResult::fromJson(reply), actions);
        tree.resize(600, 500);
        tree.show();
        QCOMPARE(tree.findChildren<QWidget*>(QStringLiteral("groupCard")).size(), 2);
        tree.toggleKey(QStringLiteral("p:A"));
        tree.toggleKey(QStringLiteral("p:B"));
        tree.toggleKey(QStringLiteral("c:A:x"));
        QVERIFY(tree.isExpandedKey(QStringLiteral("c:A:x")) && !tree.isExpandedKey(QStringLiteral("c:B:x")));
        QTest::qWait(20);
        // The topic's preview in the compact form; a click opens its entry.
        QList<ErrorPreviewRow*> previews;
        for (ErrorPreviewRow* r : tree.findChildren<ErrorPreviewRow*>(QStringLiteral("previewRow")))
            if (r->isVisibleTo(&tree)) previews << r;
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first()->stripHeight(), 28);
        QTest::mouseClick(previews.first(), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("q1"));
        QList<EbButton*> practice;
        for (EbButton* b : tree.findChildren<EbButton*>(QStringLiteral("practiceTopic")))
            if (b->isVisibleTo(&tree)) practice << b;
        QCOMPARE(practice.size(), 1);
        QTest::mouseClick(practice.first(), Qt::LeftButton);
        QCOMPARE(practised, QStringLiteral("x2"));
        tree.toggleKey(QStringLiteral("c:A:x"));
        QVERIFY(!tree.isExpandedKey(QStringLiteral("c:A:x")));
    }

    // A node's whole header is its fold control: a click or Enter on it toggles the node with a
    // selection tick each time, so two presses leave it closed after two ticks. A group holding a
    // high-priority error is edged in light red, 1.2 wide; the others in the border token at 0.6.
    void treeHeadersFoldWithATick() {
        const Json reply = json_kit::parse(std::string(R"({"group_by": "source", "total_entries": 3, "tree": {
            "quiz": {"name": "Quiz", "total": 2, "high_priority": 1, "stale_count": "4", "topics": {"x": {"count": 2, "stale_count": 1}}},
            "manual": {"total": 1, "high_priority": 0, "topics": {}}}})"));
        ErrorBookTreeRenderer tree(ErrorBookGroupedResult::fromJson(reply), {});
        tree.resize(600, 500);
        tree.show();
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const auto quiet = qScopeGuard([] { Haptics::setPlayer({}); });
        const auto headerOf = [&tree](const QString& key) -> Tappable* {
            for (Tappable* t : tree.findChildren<Tappable*>(QStringLiteral("toggleGroup")))
                if (t->isVisibleTo(&tree) && t->property("groupKey").toString() == key) return t;
            return nullptr;
        };
        Tappable* quiz = headerOf(QStringLiteral("p:quiz"));
        QVERIFY(quiz);
        QCOMPARE(quiz->accessibleName(), QStringLiteral("Unfold Quiz of the day"));
        // The chips under the name: high in red; a stale count sent as text reads as 0.
        QStringList chips;
        for (KitText* t : quiz->findChildren<KitText*>(QStringLiteral("topicChipText"))) chips << t->text();
        QCOMPARE(chips, QStringList{QStringLiteral("🔴 1 high")});
        QCOMPARE(quiz->findChild<KitText*>(QStringLiteral("groupTotal"))->text(), QStringLiteral("2"));
        QTest::mouseClick(quiz, Qt::LeftButton, {}, QPoint(20, quiz->height() / 2));
        QVERIFY(tree.isExpandedKey(QStringLiteral("p:quiz")));
        // Widgets added to a shown tree show at the next turn of the event loop.
        Tappable* topic = nullptr;
        QTRY_VERIFY((topic = headerOf(QStringLiteral("c:quiz:x"))) != nullptr);
        chips.clear();
        for (KitText* t : topic->findChildren<KitText*>(QStringLiteral("topicChipText"))) chips << t->text();
        QCOMPARE(chips, QStringList{QStringLiteral("⏰ 1 stale")});
        QTRY_VERIFY((quiz = headerOf(QStringLiteral("p:quiz"))) != nullptr);
        QCOMPARE(quiz->accessibleName(), QStringLiteral("Fold Quiz of the day"));
        quiz->setFocus(Qt::TabFocusReason);
        QTest::keyClick(quiz, Qt::Key_Return);
        QVERIFY(!tree.isExpandedKey(QStringLiteral("p:quiz")));
        QCOMPARE(ticks, (QList<Haptics::Kind>{Haptics::Kind::selection, Haptics::Kind::selection}));
        QList<RoundedBox*> cards;
        QTRY_VERIFY([&] {
            cards.clear();
            for (RoundedBox* b : tree.findChildren<RoundedBox*>(QStringLiteral("groupCard")))
                if (b->isVisibleTo(&tree)) cards << b;
            return cards.size() == 2;
        }());
        QCOMPARE(cards[0]->outlineWidth(), 1.2);
        QCOMPARE(cards[1]->outlineWidth(), 0.6);
        QTRY_VERIFY(headerOf(QStringLiteral("p:manual")) != nullptr);
        QCOMPARE(headerOf(QStringLiteral("p:manual"))->accessibleName(), QStringLiteral("Unfold Added manually"));
    }

    // A narrow topic card wraps its six chips onto more lines, in their order.
    void topicChipsWrap() {
        const Json reply = json_kit::parse(std::string(R"({"group_by": "topic", "total_entries": 9, "tree": [
            {"topic": "Shock", "count": 9, "high_priority": 1, "stale_count": 2, "almost_graduated": 3, "from_mock": 4,
             "wrong_count": 5, "changed_wrong_count": 6}]})"));
        ErrorBookTreeRenderer tree(ErrorBookGroupedResult::fromJson(reply), {});
        tree.resize(320, 400);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QList<QWidget*> chips = tree.findChildren<QWidget*>(QStringLiteral("topicChip"));
        QCOMPARE(chips.size(), 6);
        QStringList texts;
        for (QWidget* chip : chips) texts << chip->findChild<KitText*>(QStringLiteral("topicChipText"))->text();
        QCOMPARE(texts, (QStringList{"🔴 1 high", "⏰ 2 stale", "●●○ 3 close", "🏆 4 mock", "✗ 5 wrong", "🔄 6 flipped"}));
        QTRY_VERIFY(chips.last()->geometry().top() > chips.first()->geometry().top());
        QVERIFY(chips.last()->mapTo(&tree, QPoint(chips.last()->width(), 0)).x() <= tree.width());
    }

    // The topic cards start closed; an opened one lists its previews and practises its topic.
    void treeRendererTopics() {
        const Json reply = json_kit::parse(std::string(R"({"group_by": "topic", "total_entries": 3, "tree": [
            {"topic": "Shock", "count": 2, "high_priority": 1, "preview": [{"question_id": "q1", "question_text": "First"}, {"question_id": "q2", "question_text": "Second"}]},
            {"topic": "Valves", "count": "1"}]})"));
        QString practised;
        ErrorBookTreeRenderer::Actions actions;
        actions.onPracticeTopic = [&practised](const QString& topic, qint64 n) { practised = topic + QString::number(n); };
        ErrorBookTreeRenderer tree(ErrorBookGroupedResult::fromJson(reply), actions);
        tree.resize(600, 400);
        tree.show();
        QCOMPARE(tree.findChildren<QWidget*>(QStringLiteral("topicGroupCard")).size(), 2);
        QVERIFY(!tree.isExpanded(QStringLiteral("Shock")));
        tree.toggle(QStringLiteral("Shock"));
        QTest::qWait(20);
        QList<ErrorPreviewRow*> previews;
        for (ErrorPreviewRow* b : tree.findChildren<ErrorPreviewRow*>(QStringLiteral("previewRow")))
            if (b->isVisibleTo(&tree)) previews << b;
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews.first()->stripHeight(), 40);  // the full-size row of a topic card
        EbButton* practice = nullptr;
        for (EbButton* b : tree.findChildren<EbButton*>(QStringLiteral("practiceTopic")))
            if (b->isVisibleTo(&tree)) practice = b;
        QVERIFY(practice);
        QCOMPARE(practice->label(), QStringLiteral("Practice 2 errors"));
        // Two previews of two errors: nothing more to show.
        QVERIFY(tree.findChildren<EbButton*>(QStringLiteral("showAllTopic")).isEmpty());
        QTest::mouseClick(practice, Qt::LeftButton);
        QCOMPARE(practised, QStringLiteral("Shock2"));
        // Fewer previews than errors: "Show all" with the count.
        const Json more = json_kit::parse(std::string(R"({"group_by": "topic", "total_entries": 12, "tree": [
            {"topic": "Renal", "count": 12, "preview": [{"question_id": "q1", "question_text": "First"}]}]})"));
        ErrorBookTreeRenderer bigger(ErrorBookGroupedResult::fromJson(more), {});
        bigger.toggle(QStringLiteral("Renal"));
        const QList<EbButton*> showAll = bigger.findChildren<EbButton*>(QStringLiteral("showAllTopic"));
        QCOMPARE(showAll.size(), 1);
        QCOMPARE(showAll.first()->label(), QStringLiteral("Show all 12"));
        ErrorBookTreeRenderer empty(ErrorBookGroupedResult::empty(), {});
        QVERIFY(empty.findChildren<QWidget*>(QStringLiteral("topicGroupCard")).isEmpty());
    }

    // The section-wise mock finds the error book's warm-up once both modules registered, the
    // mock's placeholder first (the error book depends on it, so it always loads after).
    void warmupProviderReachesTheSectionedMock() {
        StartupSteps steps;
        ModuleRegistry registry(steps);
        sectioned_exam_module::registerModule(registry);
        AppScope before;
        QVERIFY(!before.get<SectionWarmupProvider>());
        error_book_module::registerModule(registry);
        AppScope after;
        QVERIFY(qobject_cast<ErrorBookWarmupProvider*>(after.get<SectionWarmupProvider>()));
    }

    // The warm-up the section-wise mock offers: none before any mistake, then a pass over the
    // past errors whose every exit starts the mock once.
    // A category with more errors than a warm-up holds: five cards.
    void warmupHoldsFive() {
        BookWorld w;
        QVERIFY(w.world.ready());
        ErrorBookWarmupProvider provider(w.service);
        w.submitTest(8);
        w.world.window()->show();
        int started = 0;
        provider.openWarmup(w.world.navigator().topPage(), QStringLiteral("cat-card"), QStringLiteral("Grand Mock 1"), [&started] { ++started; });
        QVERIFY(w.waitText(QStringLiteral("cardCounter"), QStringLiteral("Card 1 of 5")));
        QVERIFY(w.waitText(QStringLiteral("reviewedCounter"), QStringLiteral("0/5 reviewed")));
        QCOMPARE(started, 0);
        // The page leaves by its close mark; each option carries its letter in a badge, the
        // correct one and the earlier answer ("D") marked, the others plain.
        QCOMPARE(w.one<QWidget>(QStringLiteral("backButton"))->accessibleName(), QStringLiteral("Close"));
        QMap<QString, QStringList> byRole;
        for (QWidget* row : w.shown<QWidget>(QStringLiteral("warmupOption")))
            byRole[row->property("optionRole").toString()] << row->findChild<KitText*>(QStringLiteral("warmupLetterText"))->text();
        QCOMPARE(byRole.value(QStringLiteral("correct")).size(), 1);
        QCOMPARE(byRole.value(QStringLiteral("theirs")), QStringList{QStringLiteral("D")});
        QVERIFY(!byRole.value(QStringLiteral("neutral")).isEmpty());
        for (QWidget* row : w.shown<QWidget>(QStringLiteral("warmupOption")))
            QVERIFY(!row->findChild<KitText*>(QStringLiteral("warmupOptionText"))->text().contains(QStringLiteral("your answer")));
    }

    void warmupBeforeMock() {
        BookWorld w;
        QVERIFY(w.world.ready());
        ErrorBookWarmupProvider provider(w.service);
        QVERIFY(!awaitTask(provider.hasWarmupMaterial(QStringLiteral("cat-card"))));
        w.submitTest(2);
        QVERIFY(awaitTask(provider.hasWarmupMaterial(QStringLiteral("cat-card"))));
        QVERIFY(!awaitTask(provider.hasWarmupMaterial(QStringLiteral("cat-none"))));

        int started = 0;
        w.world.window()->show();
        provider.openWarmup(w.world.navigator().topPage(), QStringLiteral("cat-card"), QStringLiteral("Grand Mock 1"), [&started] { ++started; });
        QVERIFY(w.waitText(QStringLiteral("cardCounter"), QStringLiteral("Card 1 of 2")));
        QVERIFY(w.waitText(QStringLiteral("warmupStem"), QString()));
        QVERIFY(w.world.shot(QStringLiteral("warmup_light")));
        const auto gotIt = [&w] { return w.one<sheet_parts::CtaButton>(QStringLiteral("gotIt")); };
        const auto progress = [&w] { return w.one<QProgressBar>(QStringLiteral("warmupProgress")); };
        QVERIFY(gotIt() && progress());
        QCOMPARE(gotIt()->label(), QStringLiteral("Got it · Next"));
        QCOMPARE(progress()->value(), 0);
        QVERIFY(!w.one<QWidget>(QStringLiteral("warmupBack")));
        w.click(QStringLiteral("gotIt"));
        QVERIFY(w.waitText(QStringLiteral("reviewedCounter"), QStringLiteral("1/2 reviewed")));
        QVERIFY(w.waitText(QStringLiteral("cardCounter"), QStringLiteral("Card 2 of 2")));
        QCOMPARE(gotIt()->label(), QStringLiteral("Got it · Finish"));
        // Back to the first card and confirming it again counts it once and moves on.
        w.click(QStringLiteral("warmupBack"));
        QVERIFY(w.waitText(QStringLiteral("cardCounter"), QStringLiteral("Card 1 of 2")));
        w.click(QStringLiteral("gotIt"));
        QVERIFY(w.waitText(QStringLiteral("cardCounter"), QStringLiteral("Card 2 of 2")));
        QVERIFY(w.waitText(QStringLiteral("reviewedCounter"), QStringLiteral("1/2 reviewed")));
        w.click(QStringLiteral("gotIt"));
        QVERIFY(w.waitText(QStringLiteral("reviewedCounter"), QStringLiteral("2/2 reviewed")));
        QCOMPARE(progress()->value(), progress()->maximum());
        QVERIFY(!gotIt());
        w.click(QStringLiteral("startMock"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return started == 1; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.one<QWidget>(QStringLiteral("warmupScreen")); }));

        // Nothing to warm up: the page closes by itself and the mock starts.
        provider.openWarmup(w.world.navigator().topPage(), QStringLiteral("cat-none"), QStringLiteral("Other"), [&started] { ++started; });
        QVERIFY(SandboxScreenWorld::waitFor([&] { return started == 2; }));
        QTest::qWait(100);
        QCOMPARE(started, 2);
    }
};

REGISTER_TEST(ErrorBookScreensTest);
#include "error_book_screens_test.moc"
