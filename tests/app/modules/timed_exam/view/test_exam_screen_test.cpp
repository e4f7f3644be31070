#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <csignal>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/services/engagement/walkthrough_service.h"
#include <QScopeGuard>
#include <QTime>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/http_transport.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "tests/support/page_keys_check.h"
#include "tests/support/await_task.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/shared_attempt/view/q_palette_cell.h"
#include "app/modules/timed_exam/view/question_pallet.h"
#include "app/modules/timed_exam/view/question_pallet_drawer.h"
#include "app/modules/timed_exam/view/pallet_circle_cell.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/attempt/attempt_palette_button.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/modules/timed_exam/view/test_exam_screen.h"
#include "app/modules/test_report/view/test_report_screen.h"
#include "app/widgets/report_action_bar.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/update_gate.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/connectivity_banner.h"
#include "app/widgets/kit_text.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/helpers/app_tokens.h"
#include <QVBoxLayout>
#include "app/shell/terminate_request.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/app/modules/timed_exam/view/timed_exam_sandbox.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;
using test_data::TestData;
using timed_exam_testing::SandboxSession;
using timed_exam_testing::waitFor;

namespace {

QuestionPalleteModel entry(const QString& id, QList<std::optional<bool>> flags) {
    QuestionPalleteModel e;
    e.questionId = id;
    e.attempted = flags.value(0);
    e.markedForReview = flags.value(1);
    e.attemptedMarkedForReview = flags.value(2);
    e.skipped = flags.value(3);
    e.guess = flags.value(4);
    return e;
}

QStringList rowTexts(const QList<exam_screen_content::SummaryRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.label + QLatin1Char(' ') + r.count;
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<QuestionPalleteModel>)

// What the classic test screen shows, without widgets: the sheets' counts, the cell states of
// the two palettes, the layout by window size and the help sheets' texts.
class ClassicTestViewRulesTest : public QObject {
    Q_OBJECT
private slots:
    void sheetCounts() {
        QuestionPalleteCountModel c;
        c.attempted = 3;
        c.markedForReview = 0;
        c.attemptedMarkedForReview = 12;
        c.skipped = 5;
        c.guess = 1;
        // "not_visited" left out by the server.
        QCOMPARE(rowTexts(classic_test_view::sheetRows(c)),
                 (QStringList{"Attempted 03", "Marked for Review 00", "Attempted and Marked for Review 12", "Skipped 05", "Guess 01",
                              "Not Visited 0"}));
        QCOMPARE(rowTexts(classic_test_view::sheetRows(std::nullopt)),
                 (QStringList{"Attempted 0", "Marked for Review 0", "Attempted and Marked for Review 0", "Skipped 0", "Guess 0",
                              "Not Visited 0"}));
    }

    // The same entry reads differently on the palette sheet, the side palette and the slide-in
    // drawer (primary state, then its flag and guess marks).
    void cellStates_data() {
        QTest::addColumn<std::optional<QuestionPalleteModel>>("entry");
        QTest::addColumn<bool>("paperSkipped");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("drawer");
        QTest::addColumn<int>("primary");
        QTest::addColumn<QString>("marks");
        using S = PalletStatus;
        using P = ::QPrimaryStatus;
        QTest::newRow("answered guess") << std::optional(entry("q1", {true, {}, {}, {}, true})) << false << int(S::guess) << int(S::answered)
                                        << int(P::answered) << "guess";
        QTest::newRow("answered and flagged beats all")
            << std::optional(entry("q1", {true, true, true, {}, true})) << false << int(S::answeredFlagged) << int(S::answered)
            << int(P::answered) << "flag guess";
        QTest::newRow("marked") << std::optional(entry("q1", {false, true})) << false << int(S::markedForReview) << int(S::markedForReview)
                                << int(P::markedForReview) << "flag";
        QTest::newRow("answered and marked only")
            << std::optional(entry("q1", {{}, {}, true})) << false << int(S::answeredFlagged) << int(S::answeredFlagged)
            << int(P::markedForReview) << "flag";
        QTest::newRow("skipped") << std::optional(entry("q1", {false, false, false, true})) << false << int(S::skipped) << int(S::skipped)
                                 << int(P::skipped) << "";
        QTest::newRow("guess only") << std::optional(entry("q1", {{}, {}, {}, {}, true})) << false << int(S::guess) << int(S::guess)
                                    << int(P::guessed) << "guess";
        QTest::newRow("no flag set") << std::optional(entry("q1", {false, false, false, false, false})) << false << int(S::unseen)
                                     << int(S::unseen) << int(P::unattempted) << "";
        QTest::newRow("no entry") << std::optional<QuestionPalleteModel>() << false << int(S::unseen) << int(S::unseen)
                                  << int(P::unattempted) << "";
        QTest::newRow("no entry, paper says skipped") << std::optional<QuestionPalleteModel>() << true << int(S::skipped) << int(S::unseen)
                                                      << int(P::unattempted) << "";
    }
    void cellStates() {
        QFETCH(std::optional<QuestionPalleteModel>, entry);
        QFETCH(bool, paperSkipped);
        QFETCH(int, sheet);
        QFETCH(int, drawer);
        QFETCH(int, primary);
        QFETCH(QString, marks);
        TestData q;
        q.sId = QStringLiteral("q1");
        q.skipped = paperSkipped;
        const QList<QuestionPalleteModel> palette = entry ? QList<QuestionPalleteModel>{*entry} : QList<QuestionPalleteModel>{};
        const auto found = classic_test_view::entryOf(palette, q);
        QCOMPARE(int(classic_test_view::sheetStatus(found, q)), sheet);
        QCOMPARE(int(classic_test_view::drawerStatus(found)), drawer);
        const QPaletteItem item = classic_test_view::palletItem(11, q, found);
        QCOMPARE(item.number, 12);
        QCOMPARE(int(item.status), primary);
        QStringList got;
        if (item.marked) got << QStringLiteral("flag");
        if (item.guessed) got << QStringLiteral("guess");
        QCOMPARE(got.join(QLatin1Char(' ')), marks);
    }

    // The drawer offers the shared palette's test-mode filters, in their order, and they pick
    // its cells by primary state or by mark; a question without an id never takes an entry
    // that has none either.
    void drawerFilters() {
        QStringList labels;
        const QList<QPaletteFilter> offered = QPaletteVisibility::availableFilters(QPaletteContext::testMode);
        for (QPaletteFilter f : offered) labels << q_palette::filterLabel(f);
        QCOMPARE(labels, (QStringList{"All", "Answered", "Unattempted", "Skipped", "Marked", "Guessed"}));
        TestData q;
        q.sId = QStringLiteral("q1");
        const QList<std::pair<std::optional<QuestionPalleteModel>, QStringList>> cases{
            {entry("q1", {true, {}, {}, {}, true}), {"All", "Answered", "Guessed"}},
            {entry("q1", {{}, {}, true}), {"All", "Marked"}},
            {entry("q1", {false, false, false, true}), {"All", "Skipped"}},
            {std::nullopt, {"All", "Unattempted"}},
        };
        for (const auto& [e, matching] : cases) {
            const QPaletteItem item = classic_test_view::palletItem(0, q, e);
            QStringList got;
            for (QPaletteFilter f : offered)
                if (q_palette::keeps(f, item)) got << q_palette::filterLabel(f);
            QCOMPARE(got, matching);
        }
        // In the test's palette an answered guess shows as answered, with the guess mark.
        const QPaletteItem guess = classic_test_view::palletItem(0, q, entry("q1", {true, {}, {}, {}, true}));
        QCOMPARE(q_palette::displayStatus(guess, QPaletteContext::testMode, false), QPrimaryStatus::answered);
        QVERIFY(q_palette::showsGuessMarker(guess, QPaletteContext::testMode));
        TestData noId;
        const QPaletteItem blank = classic_test_view::palletItem(0, noId, entry(QString(), {true}));
        QCOMPARE(blank.status, QPrimaryStatus::unattempted);
    }

    void layout_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        QTest::newRow("1280 x 720") << QSize(1280, 720) << true << 8;
        QTest::newRow("1200 x 700") << QSize(1200, 700) << true << 8;
        QTest::newRow("1100 x 800") << QSize(1100, 800) << false << 8;
        QTest::newRow("1160 x 800") << QSize(1160, 800) << false << 8;
        QTest::newRow("1300 x 690") << QSize(1300, 690) << false << 8;
        QTest::newRow("1400 wide") << QSize(1400, 900) << true << 10;
        QTest::newRow("1399 wide") << QSize(1399, 900) << true << 8;
        QTest::newRow("1000 wide") << QSize(1000, 600) << false << 8;
        QTest::newRow("999 wide") << QSize(999, 600) << false << 7;
        QTest::newRow("800 wide") << QSize(800, 600) << false << 7;
        QTest::newRow("768 wide") << QSize(768, 600) << false << 7;
        QTest::newRow("767 wide") << QSize(767, 600) << false << 6;
        QTest::newRow("600 wide") << QSize(600, 600) << false << 6;
        QTest::newRow("599 wide") << QSize(599, 600) << false << 5;
        QTest::newRow("500 wide") << QSize(500, 600) << false << 5;
    }
    void layout() {
        QFETCH(QSize, window);
        QFETCH(bool, wide);
        QFETCH(int, columns);
        QCOMPARE(classic_test_view::isWide(window), wide);
        QCOMPARE(classic_test_view::drawerColumns(window.width(), std::nullopt), columns);
        // The low tier clamps the grid.
        QCOMPARE(classic_test_view::drawerColumns(window.width(), 5), qMin(columns, 5));
    }

    // The side palette's colours follow the state a palette entry gives: an answered guess is
    // painted answered; an empty palette leaves every question not visited.
    void drawerColours() {
        using S = PalletStatus;
        const QList<std::tuple<S, quint32, quint32>> rule{{S::answered, 0xFF32A545, 0xFFFFFFFF},      {S::markedForReview, 0xFF2196F3, 0xFFFFFFFF},
                                                          {S::answeredFlagged, 0xFFFFAB40, 0xFFFFFFFF}, {S::skipped, 0xFFF44336, 0xFFFFFFFF},
                                                          {S::guess, 0xFF795548, 0xFFFFFFFF},           {S::unseen, 0xFFE5E4FA, 0xFFB3B3B3}};
        for (const auto& [state, fill, number] : rule) {
            QCOMPARE(classic_test_view::drawerColors(state, false).fill, fill);
            QCOMPARE(classic_test_view::drawerColors(state, false).number, number);
        }
        QCOMPARE(classic_test_view::drawerColors(S::unseen, true).fill, 0xFF6C3FFFu);
        QList<TestData> questions(3);
        questions[0].sId = QStringLiteral("q1");
        questions[1].sId = QStringLiteral("q2");
        questions[2].sId = QStringLiteral("q3");
        const QList<QuestionPalleteModel> palette{entry("q1", {true, {}, {}, {}, true}), entry("q2", {{}, true})};
        classic_test_view::paintDrawerStates(questions, palette, false);
        QCOMPARE(questions[0].statusColor, std::optional<qint64>(0xFF32A545));  // answered, guessed
        QCOMPARE(questions[1].statusColor, std::optional<qint64>(0xFF2196F3));  // marked for review
        QCOMPARE(questions[2].statusColor, std::optional<qint64>(0xFFE5E4FA));  // no entry
        classic_test_view::paintDrawerStates(questions, {}, true);
        QCOMPARE(questions[0].statusColor, std::optional<qint64>(0xFF6C3FFF));
        QCOMPARE(questions[0].txtColor, std::optional<qint64>(0xFFB3B3B3));
    }

    // The sheets' row dots in the side palette's colours; not visited black, light grey on a
    // dark page.
    void sheetDots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("notVisited");
        QTest::newRow("light") << false << 0xFF000000u;
        QTest::newRow("dark") << true << 0xFFD3D3D3u;
    }
    void sheetDots() {
        QFETCH(bool, dark);
        using A = AnswerCountState;
        const QList<std::pair<A, quint32>> dots{{A::answered, 0xFF32A545},       {A::marked, 0xFF2196F3}, {A::answeredMarked, 0xFFFFAB40},
                                                {A::skipped, 0xFFF44336},        {A::guessed, 0xFF795548}};
        for (const auto& [state, colour] : dots) QCOMPARE(classic_test_view::sheetDotColor(state, dark), colour);
        QTEST(classic_test_view::sheetDotColor(A::notVisited, dark), "notVisited");
    }

    void texts() {

        const TestData q = TestData::fromJson(Json{{"_id", "q7"},
                                                   {"question_number", 3},
                                                   {"question_text", "Which drug?"},
                                                   {"options", Json::array({{{"value", "A"}, {"answer_title", "Aspirin"}},
                                                                            {{"value", "B"}, {"answer_title", "Heparin"}}})}});
        const auto help = classic_test_view::helpTexts(q);
        QCOMPARE(help.id, QStringLiteral("q7"));
        QCOMPARE(help.question, QStringLiteral("Which drug?"));
        QCOMPARE(help.options, QStringLiteral("A) Aspirin\nB) Heparin"));
        QCOMPARE(classic_test_view::helpTexts(TestData{}).options, QString());
        QCOMPARE(classic_test_view::counterText(&q, 5), QStringLiteral("3 / 05"));
        QCOMPARE(classic_test_view::countdownText(3725), QStringLiteral(" 01:02:05"));
    }
};

// The classic timed test in a window against the sandbox: answers saved one by one as they are
// given, restored on the way back, the palettes, the exit question, and both ways to the report.
class TestExamScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxSession> sandbox_;
    std::unique_ptr<AttemptViewsWorld> world_;
    QPointer<TestExamScreen> screen_;
    QList<TestData> questions_;
    QString userExamId_;

    static constexpr const char* kExam = "exam-card-t1";

    void makeWorld(bool dark, QSize size) {
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        HttpTransport::setCurrent(nullptr);
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(sandbox_->token) : QVariant();
                                        });
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) { return QVariant(QStringList{QStringLiteral("wifi")}); });
        AppScope* scope = AppScope::of(world_->window());
        scope->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, scope));
        scope->provideInstance<ExamStore>(QStringLiteral("ExamStore"), new ExamStore(ExamStoreBackend::production(), scope));
        scope->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), scope));
        world_->window()->resize(size);
        world_->showPage(new QWidget);
    }
    // A fresh attempt of the sandbox's ten-question test.
    void createAttempt() {
        const Json created = sandbox_->send("POST", QStringLiteral("v2/UserExam/create"),
                                            Json{{"exam_id", kExam}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}});
        userExamId_ = QString::fromStdString(created.value("_id", std::string()));
        QVERIFY2(!userExamId_.isEmpty(), created.dump().c_str());
        questions_.clear();
        for (const Json& q : sandbox_->send("GET", QStringLiteral("getMcqQuestionList/%1").arg(kExam))) questions_ << TestData::fromJson(q);
        QCOMPARE(questions_.size(), 10);
    }
    // `moduleId`: the test is a custom module's, whose paper has no id of its own.
    // A timed test's openers say it is not practice; `practice` absent opens it as one that never said.
    void open(const QString& duration, std::optional<qint64> queNo = std::nullopt, const QString& moduleId = QString(),
              std::optional<bool> practice = false) {
        ClassicTestLaunch launch;
        launch.isPracticeExam = practice;
        if (moduleId.isEmpty()) launch.paper.sId = QString::fromLatin1(kExam);
        launch.id = moduleId;
        if (!moduleId.isEmpty()) launch.type = QStringLiteral("Custom");
        launch.paper.examName = QStringLiteral("Cardiology Test 1");
        launch.paper.timeDuration = duration;
        launch.paper.test = questions_;
        launch.userExamId = userExamId_;
        launch.queNo = queNo;
        screen_ = new TestExamScreen(launch);
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("testExams"), {}},
                                                 [page = screen_.data()] { return page; });
        startTask(QStringLiteral("test push"),
                  [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world_->navigator()->push(route)));
        AttemptViewsWorld::settle();
        QVERIFY(waitFor([this] { return screen_ && !screen_->optionCards().isEmpty() && !screen_->busyShown(); }));
    }
    Json serverAnswer(int question) {
        return sandbox_->send("GET", QStringLiteral("UserAnswer/getquestionAns/%1/%2").arg(userExamId_, questions_[question].sId.value()));
    }
    std::string answerField(int question, const char* key) {
        const Json a = serverAnswer(question);
        const Json v = a.value(key, Json());
        return v.is_string() ? v.get<std::string>() : v.is_boolean() ? (v.get<bool>() ? "true" : "false") : std::string();
    }
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/timed_exam"));
        QDir().mkpath(dir);
        QTest::qWait(80);
        QVERIFY(testing_support::saveShot(world_->window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    bool settled() { return waitFor([this] { return screen_ && !screen_->busyShown(); }); }
    // The attempt's paused session as the next start lists it.
    std::optional<McqSessionState> kept() {
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.sessionId == userExamId_) return s;
        return std::nullopt;
    }
    static QString optionOf(const McqSessionState& s, int index) {
        for (const McqQuestionAnswer& a : s.answers)
            if (a.questionIndex == index) return a.selectedOptionId.value_or(QString());
        return QString();
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxSession>();
        QVERIFY(sandbox_->started);
    }
    void init() {
        OfflineQueue::instance().resetForTesting();
        sandbox_->resetAndSignIn();
    }
    void cleanup() {
        world_.reset();
        OfflineQueue::instance().resetForTesting();
    }
    void cleanupTestCase() { sandbox_.reset(); }

    // Answer, guess, mark and walk back on a narrow window: every option tap and Next reaches
    // the server as the state shown, and the way back restores it. Then Submit: the sheet with
    // the server's counts, and its Submit opens the report with the attempt.
    // The connection strip, shown over a module's test (the link lost), stands clear of its
    // clock and of every control of its top bar at the default window and at the smallest; the
    // test does not move for it.
    void theConnectionStripLeavesTheClockClear_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void theConnectionStripLeavesTheClockClear() {
        QFETCH(QSize, size);
        makeWorld(false, size);
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QWidget* window = world_->window();
        const auto at = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
        KitText* clock = nullptr;
        for (KitText* t : screen_->findChildren<KitText*>())
            if (t->isVisible() && t->accessibleName() == QLatin1String("Time left")) clock = t;
        QVERIFY(clock);
        QWidget* bar = clock->parentWidget();
        const QRect screenBefore = at(screen_);
        auto* gate = new UpdateGate(nullptr, window, UpdateGate::Checks{}, new UnifiedUpdateManager(window));
        auto* column = static_cast<QVBoxLayout*>(window->layout());
        column->setSpacing(0);
        column->insertWidget(0, gate);
        ConnectivityBanner* strip = gate->connectivity();
        QVERIFY(QMetaObject::invokeMethod(strip, "onLinksChanged", Q_ARG(QStringList, QStringList{QStringLiteral("none")})));
        QTRY_VERIFY(strip->showing() && strip->height() >= 28);
        QTest::qWait(ConnectivityBanner::kSizeMs + 300);
        shot(QStringLiteral("module_test_connection_strip_%1x%2").arg(size.width()).arg(size.height()));
        QCOMPARE(at(screen_.data()), screenBefore);
        QList<QWidget*> kept{clock};
        for (QWidget* w : bar->findChildren<QWidget*>())
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) kept << w;
        QVERIFY(kept.size() >= 3);
        const QRect over = at(strip);
        for (QWidget* w : kept)
            QVERIFY2(!over.intersects(at(w)), qPrintable(QStringLiteral("the strip covers \"%1\"").arg(w->accessibleName())));
        // Its whole text reads: no word given up for an ellipsis, every line within its height.
        QVERIFY2(!strip->textCut(), qPrintable(QStringLiteral("the strip's text is cut at %1 wide").arg(over.width())));
        const KitText* label = strip->findChild<KitText*>();
        QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
    }

    // A question too long for the window at 800 x 600: Page Down and End bring its options into
    // sight, Page Up and Home go back, from the option card, the Mark button or the palette icon.
    void pageKeysScrollTheQuestion_data() {
        testing_support::addPageKeyRows({QStringLiteral("option card"), QStringLiteral("mark"), QStringLiteral("palette icon")});
    }
    void pageKeysScrollTheQuestion() {
        QFETCH(QString, place);
        const QString& focus = place;
        QFETCH(int, key);
        QFETCH(bool, down);
        makeWorld(false, QSize(800, 600));
        createAttempt();
        questions_[0].questionText = QStringLiteral("Study the rhythm strip recorded at 25 mm/s. ").repeated(60);
        questions_[0].questionTextFormatted.reset();
        open(QStringLiteral("00:15:00"));
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        QScrollArea* area = nullptr;
        for (QScrollArea* a : screen_->findChildren<QScrollArea*>())
            if (a->isVisible() && a->isAncestorOf(screen_->optionCards().first())) area = a;
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(waitFor([bar] { return bar->maximum() > 0; }));
        QWidget* target = focus == QLatin1String("option card") ? static_cast<QWidget*>(screen_->optionCards().first())
                        : focus == QLatin1String("mark")        ? static_cast<QWidget*>(screen_->markButton())
                                                                : static_cast<QWidget*>(screen_->paletteIcon());
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const QString fault = testing_support::pageKeyFault(target, bar, key, down);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(screen_->counterText(), QStringLiteral("1 / 10"));
    }

    // The question's header line: its number, then the two round help buttons, then the counter;
    // each button opens its own sheet for the current question.
    void theHeaderDrawsTheHelpButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("ask faculty") << 0 << QStringLiteral("Ask Faculty");
        QTest::newRow("report issue") << 1 << QStringLiteral("Report issue");
    }
    void theHeaderDrawsTheHelpButtons() {
        QFETCH(int, button);
        QFETCH(QString, name);
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        auto* help = screen_->findChild<AttemptHelpButtons*>();
        QVERIFY(help && help->isVisible());
        QAbstractButton* b = help->buttons().value(button);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), name);
        KitText* counter = nullptr;
        for (KitText* t : screen_->findChildren<KitText*>())
            if (t->isVisible() && t->text() == screen_->counterText()) counter = t;
        QVERIFY(counter);
        QVERIFY(help->mapTo(screen_, QPoint(help->width(), 0)).x() <= counter->mapTo(screen_, QPoint()).x());
        QTest::mouseClick(b, Qt::LeftButton);
        if (button == 0)
            QVERIFY(waitFor([&] { return findIn<AskFacultyForm>(world_->window()) != nullptr; }));
        else
            QVERIFY(waitFor([&] { return findIn<ReportIssueForm>(world_->window()) != nullptr; }));
    }

    void answerAndSubmit() {
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QCOMPARE(screen_->headerText(), QStringLiteral("1."));
        QCOMPARE(screen_->counterText(), QStringLiteral("1 / 10"));
        QVERIFY(screen_->paletteIcon()->isVisible());
        // The narrow window's palette button is the shipped palette picture, 25 wide.
        auto* picture = qobject_cast<AssetImageButton*>(static_cast<QWidget*>(screen_->paletteIcon()));
        QVERIFY(picture && picture->hasPicture());
        QCOMPARE(picture->assetPath(), QStringLiteral("assets/image/questionplatte.png"));
        QCOMPARE(screen_->paletteIcon()->x() - (screen_->backButton()->x() + screen_->backButton()->width()), 22);
        QVERIFY(!screen_->sideDrawer()->isVisible());
        QVERIFY(!screen_->previousButton()->active());
        // Every control is named and takes the keyboard focus (Previous once it is on).
        for (QWidget* w : QList<QWidget*>{screen_->backButton(), screen_->paletteIcon(), screen_->submitButton(), screen_->markButton(),
                                          screen_->guessButton(), screen_->nextButton(), screen_->optionCards().first()}) {
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->accessibleName()));
        }

        // Q1: B, then Guess and Next: the guess travels alone.
        QTest::mouseClick(screen_->optionCards()[1], Qt::LeftButton);
        QVERIFY(screen_->optionCards()[1]->chosen());
        QVERIFY(settled());
        QCOMPARE(answerField(0, "selected_option"), std::string("B"));
        shot(QStringLiteral("classic_test_light"));
        screen_->guessButton()->click();
        QVERIFY(screen_->guessButton()->props().active);
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("2 / 10"); }));
        QVERIFY(settled());
        QCOMPARE(answerField(0, "guess"), std::string("B"));
        QVERIFY(screen_->previousButton()->active());
        QVERIFY(screen_->previousButton()->focusPolicy() & Qt::TabFocus);
        QCOMPARE(screen_->previousButton()->accessibleName(), QStringLiteral("Previous question"));
        QCOMPARE(answerField(0, "selected_option"), std::string());

        // Q2: marked without an answer, then Guess asks for an option first.
        screen_->markButton()->click();
        QVERIFY(screen_->markButton()->props().active);
        screen_->guessButton()->click();
        QVERIFY(!screen_->guessButton()->props().active);
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("3 / 10"); }));
        QVERIFY(settled());
        QCOMPARE(answerField(1, "marked_for_review"), std::string("true"));

        // Back by Esc: Q2 comes back marked, Q1 with B chosen and Guess lit; nothing is posted.
        screen_->setFocus();
        QTest::keyClick(screen_, Qt::Key_Escape);
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("2 / 10") && !screen_->busyShown(); }));
        QVERIFY(screen_->markButton()->props().active);
        QTest::keyClick(screen_, Qt::Key_Escape);
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("1 / 10") && !screen_->busyShown(); }));
        QVERIFY(screen_->optionCards()[1]->chosen());
        QVERIFY(screen_->guessButton()->props().active);
        // At the first question Esc asks whether to leave; "No" stays.
        QTest::keyClick(screen_, Qt::Key_Escape);
        CustomTestCancelDialogBox* exit = nullptr;
        QVERIFY(waitFor([&] { return (exit = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
        exit->answerNo();
        QVERIFY(waitFor([&] { return !findIn<CustomTestCancelDialogBox>(world_->window()); }));
        QVERIFY(screen_);

        // Submit: the counts as the server has them, then the report.
        screen_->submitButton()->click();
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        const QStringList rows = sheet->rowTexts();
        QVERIFY2(rows.contains(QStringLiteral("Guess 01")) && rows.contains(QStringLiteral("Marked for Review 01")), qPrintable(rows.join('|')));
        QVERIFY(sheet->cancelButton());
        // "Time Left" is the list's first row, above the counts, and scrolls with them.
        auto* list = sheet->findChild<QScrollArea*>();
        QVERIFY(list && list->widget());
        KitText* timeLeft = nullptr;
        for (auto* text : sheet->findChildren<KitText*>())
            if (text->text() == QLatin1String("Time Left")) timeLeft = text;
        QVERIFY(timeLeft && list->widget()->isAncestorOf(timeLeft));
        QCOMPARE(timeLeft->mapTo(list->widget(), QPoint()).y() < 36, true);
        // The panel is 60 % of the window's height, also after the window changes.
        for (const int height : {760, 600}) {
            world_->window()->resize(900, height);
            QWidget* card = sheet->parentWidget();
            QVERIFY2(waitFor([&] { return std::abs(card->height() - int(height * 0.6)) <= 1; }, 1000), qPrintable(QString::number(card->height())));
        }
        world_->window()->resize(900, 760);
        QVERIFY(waitFor([&] { return std::abs(sheet->parentWidget()->height() - 456) <= 1; }, 1000));
        shot(QStringLiteral("classic_test_submission_light"));
        world_->opened.clear();
        QPointer<SubmissionSummaryDialog> submitted(sheet);
        sheet->submitButton()->click();
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }, 8000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("testreportscreen"));
        // The sheet closes with the submission: the report is not left under it.
        QVERIFY(waitFor([&] { return !submitted || !submitted->isVisible(); }, 3000));
        const QVariantMap args = world_->opened.last().second;
        QCOMPARE(args.value(QStringLiteral("userexamId")).toString(), userExamId_);
        QCOMPARE(args.value(QStringLiteral("examId")).toString(), QString::fromLatin1(kExam));
        QCOMPARE(args.value(QStringLiteral("title")).toString(), QStringLiteral("Cardiology Test 1"));
        QCOMPARE(args.value(QStringLiteral("report")).value<ReportByCategoryModel>().userExamId.value_or(QString()), userExamId_);
        QVERIFY(!screen_->engine()->timer()->isActive());
        // Handed in: nothing offers it to resume.
        QVERIFY(!kept());
        QVERIFY(!world_->services().sessions().currentSession());
    }

    // The report's request is the hand-in. One the server refuses leaves the attempt resumable
    // with its answer, and the report page opens without a report (it asks again itself), naming
    // the test it retakes: a module's test by the module, with its kind. The submission sheet's
    // time left is the header's clock while it is read.
    void aRefusedHandInKeepsTheAttempt_data() {
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("type");
        QTest::newRow("a bank test") << QString() << QString::fromLatin1(kExam) << QString();
        QTest::newRow("a module's test") << QStringLiteral("module-7") << QStringLiteral("module-7") << QStringLiteral("Custom");
    }
    void aRefusedHandInKeepsTheAttempt() {
        QFETCH(QString, moduleId);
        QFETCH(QString, examId);
        QFETCH(QString, type);
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"), std::nullopt, moduleId);
        QTest::mouseClick(screen_->optionCards()[1], Qt::LeftButton);
        QVERIFY(settled());
        QCOMPARE(answerField(0, "selected_option"), std::string("B"));
        sandbox_->refuse(QStringLiteral("/api/v2/getReportBySubmitV2"));
        const auto guard = qScopeGuard([this] { sandbox_->clearFaults(); });

        screen_->submitButton()->click();
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        const auto sheetTime = [&]() -> QString {
            for (auto* text : sheet->findChildren<KitText*>())
                if (text->accessibleName().startsWith(QLatin1String("Time Left "))) return text->text();
            return QStringLiteral("<none>");
        };
        const QString first = sheetTime();
        QVERIFY(waitFor([&] { return screen_->countdownLabel().trimmed() != first; }, 3000));
        QVERIFY(waitFor([&] { return sheetTime() == screen_->countdownLabel().trimmed(); }, 1500));

        world_->opened.clear();
        sheet->submitButton()->click();
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }, 20000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("testreportscreen"));
        const QVariantMap args = world_->opened.last().second;
        QVERIFY(!args.value(QStringLiteral("report")).isValid());
        QCOMPARE(args.value(QStringLiteral("userexamId")).toString(), userExamId_);
        QCOMPARE(args.value(QStringLiteral("examId")).toString(), examId);
        QCOMPARE(args.value(QStringLiteral("type")).toString(), type);
        // Not handed in: the attempt is still one to resume, with its answer.
        const std::optional<McqSessionState> s = kept();
        QVERIFY(s);
        QCOMPARE(optionOf(*s, 0), QStringLiteral("B"));
    }

    // "Retake" on the report of a classic test starts a practice of what was sat: a bank test's
    // paper in the practice player, a custom module's test (the module's id, the kind "Custom")
    // the module as a custom test's practice.
    void theReportsRetakeStartsAPracticeOfTheTest_data() {
        QTest::addColumn<bool>("modulesTest");
        QTest::addColumn<QString>("route");
        QTest::newRow("a bank test") << false << QStringLiteral("practicetestExams");
        QTest::newRow("a module's test") << true << QStringLiteral("PracticeCustomTestExamScreen");
    }
    void theReportsRetakeStartsAPracticeOfTheTest() {
        QFETCH(bool, modulesTest);
        QFETCH(QString, route);
        makeWorld(false, QSize(900, 760));
        createAttempt();
        QString examId = QString::fromLatin1(kExam);
        if (modulesTest) {
            const Json ids{questions_[0].sId->toStdString(), questions_[1].sId->toStdString(), questions_[2].sId->toStdString()};
            const Json made = sandbox_->send("POST", QStringLiteral("custom-module/quick-create-from-ids"), Json{{"question_ids", ids}});
            examId = QString::fromStdString(made.value("custom_test", Json::object()).value("_id", std::string()));
            QVERIFY2(!examId.isEmpty(), made.dump().c_str());
        }
        QVariantMap args{{QStringLiteral("title"), QStringLiteral("Cardiology Test 1")},
                         {QStringLiteral("userexamId"), userExamId_},
                         {QStringLiteral("examId"), examId},
                         {QStringLiteral("report"), QVariant::fromValue(ReportByCategoryModel{})}};
        if (modulesTest) args.insert(QStringLiteral("type"), QStringLiteral("Custom"));
        auto* report = new TestReportScreen(TestReportArgs::from(args));
        world_->showPage(report);
        report_action_bar::SecondaryPill* retake = nullptr;
        QVERIFY(waitFor([&] {
            if (auto* bar = report->findChild<ReportActionBar*>())
                for (auto* pill : bar->pills())
                    if (pill->accessibleName() == QStringLiteral("Retake") && pill->isVisible()) retake = pill;
            return retake != nullptr;
        }));
        world_->opened.clear();
        retake->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retake, Qt::Key_Return);
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }, 15000));
        QCOMPARE(world_->opened.last().first, route);
        const QVariantMap sent = world_->opened.last().second;
        QCOMPARE(sent.value(QStringLiteral("id")).toString(), examId);
        QCOMPARE(sent.value(QStringLiteral("isCustom")).toBool(), modulesTest);
        QVERIFY(!sent.value(QStringLiteral("userexamId")).toString().isEmpty());
        QVERIFY(!sent.value(QStringLiteral("testData")).value<TestExamPaperListModel>().test.value_or(QList<TestData>()).isEmpty());
    }

    // The window closed in the middle of the test (as a custom module's test is left when the
    // student closes the program): the attempt stays paused with its answers, the question on
    // screen and the time used, no longer held by the closed window, and a resume opens it in the
    // timed exam with the time it had left.
    void closingTheWindowKeepsTheAttemptPaused() {
        makeWorld(false, QSize(1200, 800));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QTest::mouseClick(screen_->optionCards()[1], Qt::LeftButton);
        QVERIFY(settled());
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("2 / 10") && !screen_->busyShown(); }));
        QTest::mouseClick(screen_->optionCards()[2], Qt::LeftButton);
        QVERIFY(settled());
        screen_->guessButton()->click();
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("3 / 10") && !screen_->busyShown(); }));
        // Some seconds on the clock: the saved time is what it showed, not the last checkpoint.
        QTest::qWait(2300);
        const qint64 left = screen_->engine()->remainingTime()->seconds();
        QVERIFY(left <= 898);
        world_->closeWindow();
        QVERIFY(screen_.isNull());

        QVERIFY(!world_->services().sessions().currentSession());
        const std::optional<McqSessionState> s = kept();
        QVERIFY2(s, "the attempt left with the window is not offered to resume");
        QCOMPARE(s->sessionType, McqSessionType::test);
        QCOMPARE(s->currentQuestionIndex, 2);
        QCOMPARE(optionOf(*s, 0), QStringLiteral("B"));
        QCOMPARE(optionOf(*s, 1), QStringLiteral("C"));
        QCOMPARE(s->totalTimeLimitSeconds, qint64(900));
        QVERIFY2(std::abs(s->elapsedSeconds - (900 - left)) <= 1, qPrintable(QString::number(s->elapsedSeconds)));
        // Resumed from any place that lists it: the timed exam, at its time left.
        const ResumeOutcome o = testing_support::awaitTask(world_->services().resumer().resume(*s, nullptr));
        QCOMPARE(o.kind, ResumeOutcome::Kind::route);
        QCOMPARE(o.routeName, QStringLiteral("examScreen"));
        QCOMPARE(o.arguments.value(QStringLiteral("userexamId")).toString(), userExamId_);
        QCOMPARE(o.arguments.value(QStringLiteral("remainingTime")).toString(), s->remainingTimeText());
    }

    // A request from the system to end the program (a `kill`, the desktop session ending) in the
    // middle of the test: the program quits in order at once, and the attempt is kept paused with
    // its answer, its question and the time it had used when the request came. Sat in a child
    // process of this executable (the next function), as the program runs.
    void aKillQuitsInOrderAndKeepsTheAttempt() {
        if (qEnvironmentVariableIsSet("CLASSIC_QUIT_CHILD")) QSKIP("this process is the child");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLASSIC_QUIT_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-class"), QStringLiteral("TestExamScreenTest"), QStringLiteral("sitsUntilTheSystemEndsIt")});
        QVERIFY(child.waitForStarted(10000));
        QByteArray out;
        QVERIFY2(waitFor([&] {
            out += child.readAll();
            return out.contains("ready\n") || child.state() == QProcess::NotRunning;
        }, 90000), out.right(2000).constData());
        QVERIFY2(out.contains("ready\n"), out.right(2000).constData());
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(child.processId()), SIGTERM);
        const bool ended = child.waitForFinished(10000);
        const qint64 ms = ending.elapsed();
        out += child.readAll();
        QVERIFY2(ended, out.right(2000).constData());
        QVERIFY2(ms < 2000, qPrintable(QStringLiteral("the program took %1 ms to end").arg(ms)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // The child's word on what its attempt services keep once the window has gone.
        QByteArray kept;
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("kept ")) kept = line;
        QVERIFY2(!kept.isEmpty(), out.right(2000).constData());
        const QList<QByteArray> f = kept.split(' ');
        QCOMPARE(f.value(1), QByteArray("2"));   // the question on screen (from 0)
        QCOMPARE(f.value(2), QByteArray("B"));   // the first question's answer
        QVERIFY2(std::abs(f.value(3).toLongLong() - f.value(4).toLongLong()) <= 1, kept.constData());  // saved vs shown
        QVERIFY2(f.value(3).toLongLong() >= 1, kept.constData());
    }
    // The child of the test above: a test open at its third question, the first answered, until
    // the system asks the program to end; then what is kept of it.
    void sitsUntilTheSystemEndsIt() {
        if (!qEnvironmentVariableIsSet("CLASSIC_QUIT_CHILD")) QSKIP("the child of aKillQuitsInOrderAndKeepsTheAttempt");
        makeWorld(false, QSize(1200, 800));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QTest::mouseClick(screen_->optionCards()[1], Qt::LeftButton);
        QVERIFY(settled());
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("2 / 10") && !screen_->busyShown(); }));
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("3 / 10") && !screen_->busyShown(); }));
        QTest::qWait(1500);
        // The program's own handling of the request: its main loop ends as the window's close ends it.
        TerminateRequest::install();
        auto guard = qScopeGuard([] { TerminateRequest::uninstall(); });
        QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
        std::printf("ready\n");
        std::fflush(stdout);
        const int rc = QCoreApplication::exec();
        QCOMPARE(rc, 0);
        QVERIFY(screen_);
        const qint64 shown = 900 - screen_->engine()->remainingTime()->seconds();
        // As the program's start does after its loop: the window goes.
        world_->closeWindow();
        const std::optional<McqSessionState> s = kept();
        QVERIFY(s);
        std::printf("kept %d %s %lld %lld\n", s->currentQuestionIndex, qPrintable(optionOf(*s, 0)), qlonglong(s->elapsedSeconds),
                    qlonglong(shown));
        std::fflush(stdout);
    }

    // The screen opened on the resume the student chose takes it up: at its question, with its
    // countdown at the time left, the session this one (not a new one over it).
    void aHeldResumeIsTakenUp() {
        makeWorld(false, QSize(900, 760));
        createAttempt();
        ClassicTestLaunch launch;
        launch.paper.sId = QString::fromLatin1(kExam);
        launch.paper.timeDuration = QStringLiteral("00:15:00");
        launch.paper.test = questions_;
        launch.userExamId = userExamId_;
        McqSessionState paused = ClassicTestSession::newRecord(launch);
        paused.currentQuestionIndex = 3;
        paused.elapsedSeconds = paused.wallClockElapsedSeconds = 300;
        McqQuestionAnswer a;
        a.questionId = questions_[0].sId.value();
        a.selectedOptionId = QStringLiteral("A");
        paused.answers << a;
        world_->services().sessions().startSession(paused);
        world_->services().sessions().releaseSession(paused.sessionId);
        world_->services().resume().setPendingResume(kept());
        open(QStringLiteral("00:15:00"));
        QCOMPARE(screen_->counterText(), QStringLiteral("4 / 10"));
        const qint64 left = screen_->engine()->remainingTime()->seconds();
        QVERIFY2(left <= 600 && left >= 598, qPrintable(QString::number(left)));
        const auto& current = world_->services().sessions().currentSession();
        QVERIFY(current && current->sessionId == userExamId_);
        QCOMPARE(optionOf(*current, 0), QStringLiteral("A"));
        QVERIFY(!world_->services().resume().pendingResume());
    }

    // "Yes" to leaving a custom module's test goes back to the page the test was started from
    // (the module's page, which the start replaced with the test), not to a category page; the
    // test page is gone and its clock stopped. The attempt is kept paused, as "Your progress
    // will be saved" tells: its answer, its question and the time it used, listed as the custom
    // test it is and resumed as one (in this screen, under its type, for its module).
    void leavingGoesBackToTheModulesPage() {
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"), std::nullopt, QStringLiteral("mod-renal"));
        QCOMPARE(world_->navigator()->depth(), 2);
        QTest::mouseClick(screen_->optionCards()[1], Qt::LeftButton);
        QVERIFY(settled());
        QCOMPARE(answerField(0, "selected_option"), std::string("B"));
        // The clock has moved before the student leaves.
        QVERIFY(waitFor([this] { return screen_->engine()->remainingTime()->seconds() <= 898; }, 4000));
        world_->opened.clear();
        screen_->setFocus();
        QTest::keyClick(screen_, Qt::Key_Escape);
        CustomTestCancelDialogBox* exit = nullptr;
        QVERIFY(waitFor([&] { return (exit = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
        QTest::mouseClick(exit->yesButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        QCOMPARE(world_->navigator()->depth(), 1);
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(!findIn<CustomTestCancelDialogBox>(world_->window()));
        const std::optional<McqSessionState> s = kept();
        QVERIFY2(s, "the attempt left part-way is kept to resume");
        QCOMPARE(optionOf(*s, 0), QStringLiteral("B"));
        QCOMPARE(s->currentQuestionIndex, 0);
        QVERIFY2(s->elapsedSeconds >= 2 && s->elapsedSeconds <= 10, qPrintable(QString::number(s->elapsedSeconds)));
        QCOMPARE(s->examType.value_or(QString()), QStringLiteral("Custom"));
        QCOMPARE(resume_meta::resolveResumeMeta(*s).typeLabel, QStringLiteral("CUSTOM"));
        // Not held by a page any more: the next place that lists it can open it.
        QVERIFY(!world_->services().sessions().currentSession() || world_->services().sessions().currentSession()->sessionId != userExamId_);
        auto resuming = world_->services().resumer().resume(*s, &world_->services().questionStore());
        const ResumeOutcome o = testing_support::awaitTask(std::move(resuming));
        // It goes on in this screen, under its type and for its module.
        QCOMPARE(o.routeName, QStringLiteral("testExams"));
        const ClassicTestLaunch resumed = ClassicTestLaunch::fromArguments(o.arguments);
        QCOMPARE(resumed.type, QStringLiteral("Custom"));
        QCOMPARE(resumed.id, QStringLiteral("mod-renal"));
        QCOMPARE(resumed.userExamId, userExamId_);
        QCOMPARE(resumed.questions().size(), questions_.size());

        // Resumed, answered on and handed in: the module's report opens, as it does for the test
        // handed in without a pause (it used to fall back to the home with no report at all).
        screen_ = new TestExamScreen(resumed);
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("testExams"), {}},
                                                 [page = screen_.data()] { return page; });
        startTask(QStringLiteral("resumed push"),
                  [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world_->navigator()->push(route)));
        AttemptViewsWorld::settle();
        QVERIFY(waitFor([this] { return screen_ && !screen_->optionCards().isEmpty() && !screen_->busyShown(); }));
        // On the question it was left on, its answer chosen.
        QVERIFY(waitFor([this] { return screen_->optionCards()[1]->chosen(); }));
        QCOMPARE(screen_->counterText(), QStringLiteral("1 / 10"));
        const qint64 left = screen_->engine()->remainingTime()->seconds();
        QVERIFY2(left <= 900 - s->elapsedSeconds && left >= 900 - s->elapsedSeconds - 2, qPrintable(QString::number(left)));
        screen_->nextButton()->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("2 / 10") && !screen_->busyShown(); }));
        QTest::mouseClick(screen_->optionCards()[0], Qt::LeftButton);
        QVERIFY(settled());
        world_->opened.clear();
        screen_->submitButton()->click();
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        sheet->submitButton()->click();
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }, 8000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("testreportscreen"));
        const QVariantMap args = world_->opened.last().second;
        QCOMPARE(args.value(QStringLiteral("userexamId")).toString(), userExamId_);
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("Custom"));
        QCOMPARE(args.value(QStringLiteral("examId")).toString(), QStringLiteral("mod-renal"));
        const ReportByCategoryModel report = args.value(QStringLiteral("report")).value<ReportByCategoryModel>();
        QCOMPARE(report.userExamId.value_or(QString()), userExamId_);
        // Handed in: no longer offered to resume.
        QVERIFY(!kept());
    }

    // The palette sheet moves the running test to the tapped question in place: no second page
    // with a second engine, countdown and claim over this one.
    void paletteSheetMovesInPlace() {
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        // The clock has moved, so a restarted countdown would show.
        const auto secondsLeft = [this] { return QTime::fromString(screen_->countdownText().trimmed(), QStringLiteral("hh:mm:ss")).msecsSinceStartOfDay() / 1000; };
        QVERIFY(waitFor([&] { return secondsLeft() < 900; }, 3000));
        const int before = secondsLeft();
        const int depth = world_->navigator()->depth();
        world_->opened.clear();
        screen_->paletteIcon()->click();
        McqQuestionPallet* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<McqQuestionPallet>(world_->window())) != nullptr; }));
        QCOMPARE(sheet->cells().size(), 10);
        sheet->cells()[4]->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("5 / 10"); }));
        QVERIFY(world_->opened.isEmpty());
        QCOMPARE(world_->navigator()->depth(), depth);
        QVERIFY(secondsLeft() <= before);
        QVERIFY(screen_->engine()->timer()->isActive());
    }

    // The slide-in drawer, opened by a drag from the left edge: the attempt's states as the
    // server holds them, the counts, a filter that dims the others, and a tap that moves the
    // test in place and closes the drawer. Narrow light and wide dark.
    void slideInPalletDrawer_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrow light") << false << QSize(900, 760);
        QTest::newRow("wide dark") << true << QSize(1280, 760);
    }
    void slideInPalletDrawer() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        makeWorld(dark, size);
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QTest::mouseClick(screen_->optionCards()[0], Qt::LeftButton);
        QVERIFY(settled());
        screen_->nextButton()->click();
        QVERIFY(settled());
        screen_->markButton()->click();
        QVERIFY(settled());
        screen_->nextButton()->click();  // the mark goes out with the move
        QVERIFY(settled());
        QVERIFY(!screen_->slideDrawer());

        // A drag from the window's left edge.
        const auto send = [this](QEvent::Type type, QPoint at) {
            QMouseEvent e(type, at, screen_->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(screen_, &e);
        };
        send(QEvent::MouseButtonPress, QPoint(4, size.height() / 2));
        send(QEvent::MouseMove, QPoint(40, size.height() / 2));
        QVERIFY(!screen_->slideDrawer());
        send(QEvent::MouseMove, QPoint(90, size.height() / 2));
        send(QEvent::MouseButtonRelease, QPoint(90, size.height() / 2));
        QuestionPallet* drawer = nullptr;
        QVERIFY(waitFor([&] { return (drawer = screen_->slideDrawer()) != nullptr; }));
        QCOMPARE(drawer->cells().size(), 10);
        QVERIFY(waitFor([&] { return drawer->items().value(0).status == QPrimaryStatus::answered && drawer->items().value(1).marked; }));
        // The shared palette's test-mode counts and filter chips, in its order.
        auto* counts = drawer->palette()->findChild<QWidget*>(QStringLiteral("QPaletteSummary"));
        QVERIFY(counts);
        QCOMPARE(counts->accessibleName(), QStringLiteral("1 Answered, 8 Unattempted, 1 Marked"));
        QStringList chipNames;
        for (QAbstractButton* chip : drawer->filterChips()) chipNames << chip->accessibleName();
        QCOMPARE(chipNames, (QStringList{"All · 10, selected", "Answered · 1", "Unattempted · 8", "Skipped · 0", "Marked · 1", "Guessed · 0"}));
        // The load wrote the states' colours into the screen's own paper, which both palettes read.
        QCOMPARE(screen_->paper().test->value(0).statusColor, std::optional<qint64>(0xFF32A545));
        QCOMPARE(screen_->paper().test->value(0).txtColor, std::optional<qint64>(0xFFFFFFFF));
        QVERIFY(waitFor([&] { return drawer->panel()->x() == 0; }));
        shot(QStringLiteral("classic_test_pallet_drawer_%1").arg(dark ? "dark" : "light"));
        // Every control of the drawer says what it is.
        for (QWidget* w : drawer->findChildren<QWidget*>())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->inherits("QAbstractScrollArea"))
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());

        drawer->filterChips()[4]->click();  // "Marked"
        QCOMPARE(drawer->filter(), QPaletteFilter::marked);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the cells of before the pick
        QCOMPARE(drawer->cells().size(), 10);
        QVERIFY(waitFor([&] { return qobject_cast<QPaletteCell*>(drawer->cells()[0])->strength() < 1; }));
        QCOMPARE(qobject_cast<QPaletteCell*>(drawer->cells()[1])->strength(), 1.0);

        world_->opened.clear();
        const int depth = world_->navigator()->depth();
        drawer->cells()[6]->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("7 / 10"); }));
        QVERIFY(!screen_->slideDrawer());
        QVERIFY(world_->opened.isEmpty());
        QCOMPARE(world_->navigator()->depth(), depth);
        QVERIFY(screen_->engine()->timer()->isActive());

        // Escape closes it without a move.
        screen_->openPalletDrawer();
        QVERIFY(screen_->slideDrawer());
        QTest::keyClick(screen_->slideDrawer(), Qt::Key_Escape);
        QVERIFY(!screen_->slideDrawer());
        QCOMPARE(screen_->counterText(), QStringLiteral("7 / 10"));
    }

    // Only an opener that says the test is not practice keeps a palette's jump on this screen:
    // without the flag, the slide-in drawer goes on in the practice player, with the flag left
    // out as it came.
    void aTestWithoutThePracticeFlagJumpsToPractice() {
        QVERIFY(!ClassicTestLaunch::fromArguments({}).isPracticeExam);
        QCOMPARE(ClassicTestLaunch::fromArguments({{"isPracticeExam", false}}).isPracticeExam, std::optional<bool>(false));
        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"), std::nullopt, QString(), std::nullopt);
        QVERIFY(screen_->engine()->timer()->isActive());  // still a timed attempt
        screen_->openPalletDrawer();
        QuestionPallet* drawer = screen_->slideDrawer();
        QVERIFY(drawer);
        QCOMPARE(drawer->cells().size(), 10);
        world_->opened.clear();
        drawer->cells()[2]->click();
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }));
        QCOMPARE(world_->opened.last().first, QStringLiteral("practicetestExams"));
        const QVariantMap sent = world_->opened.last().second;
        QCOMPARE(sent.value("queNo").toLongLong(), questions_[2].questionNumber.value_or(3));
        QVERIFY(!sent.contains("isPracticeExam"));
        QCOMPARE(sent.value("fromPallete").toBool(), true);
    }

    // A wide window keeps the side palette: it paints the attempt's states as the server has
    // them, and a tap moves this screen in place, with no new page. Dark theme.
    void sidePaletteMovesInPlace() {
        makeWorld(true, QSize(1280, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        QuestionPalletDrawer* drawer = screen_->sideDrawer();
        QVERIFY(drawer->isVisible());
        QVERIFY(!screen_->paletteIcon()->isVisible());
        QTest::mouseClick(screen_->optionCards()[0], Qt::LeftButton);
        QVERIFY(settled());
        QVERIFY(waitFor([&] { return drawer->states().value(0) == PalletStatus::answered; }));
        QCOMPARE(drawer->cells().size(), 10);
        // The window's width sets the columns; the circles carry the colours written into the
        // paper's questions: answered green with a white number, the rest violet (dark) in grey.
        QCOMPARE(drawer->columns(), 8);
        QCOMPARE(drawer->questions()[0].statusColor, std::optional<qint64>(0xFF32A545));
        QCOMPARE(drawer->questions()[0].txtColor, std::optional<qint64>(0xFFFFFFFF));
        QCOMPARE(drawer->questions()[1].statusColor, std::optional<qint64>(0xFF6C3FFF));
        QCOMPARE(drawer->cells()[0]->fill(), QColor::fromRgba(0xFF32A545));
        QCOMPARE(drawer->cells()[1]->numberColor(), QColor::fromRgba(0xFFB3B3B3));
        QVERIFY(drawer->cells()[0]->width() <= 50 && drawer->cells()[7]->geometry().right() < drawer->width());
        // Its legend is the fixed one, and what it calls "Answered" is the green of the answered
        // circle, not another colour.
        auto* legend = drawer->findChild<PaletteLegend*>();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->shownLabels(), PaletteLegend::labels());
        const QColor legendAnswered = legend->swatchColors(0).fill;
        QCOMPARE(legendAnswered, QColor::fromRgba(0xFF34C759));
        QVERIFY(qAbs(legendAnswered.hslHue() - drawer->cells()[0]->fill().hslHue()) < 12);
        shot(QStringLiteral("classic_test_wide_dark"));
        world_->opened.clear();
        drawer->cells()[6]->click();
        QVERIFY(waitFor([this] { return screen_->counterText() == QLatin1String("7 / 10"); }));
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(screen_->previousButton()->active());
        QVERIFY(screen_->engine()->timer()->isActive());
    }

    // The time runs out: the time-up sheet, without "Cancel" or the time left, hands over to
    // the report.
    // A custom module's timed test puts no tour question over itself: its countdown runs from
    // the first second, and the tour stays unseen and undeclined.
    void theTimedTestAsksNoTourQuestion() {
        makeWorld(false, QSize(900, 760));
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_attempt"));
        const auto retake = qScopeGuard([] { WalkthroughService::instance().markTaken(QStringLiteral("mcq_attempt")); });
        createAttempt();
        open(QStringLiteral("00:15:00"));
        const QString start = screen_->countdownText();
        QTest::qWait(2'500);
        QVERIFY(!findIn<TutorialPromptDialog>(world_->window()));
        QVERIFY(screen_->countdownText() != start);
        QVERIFY(testing_support::awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("mcq_attempt"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("mcq_attempt")));
    }

    // The submission sheet's dots, in the order of its rows, as the theme in force draws them.
    void theSubmissionSheetDotsFollowTheTheme_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("notVisited");
        QTest::newRow("light") << false << 0xFF000000u;
        QTest::newRow("dark") << true << 0xFFD3D3D3u;
    }
    void theSubmissionSheetDotsFollowTheTheme() {
        QFETCH(bool, dark);
        QFETCH(quint32, notVisited);
        makeWorld(dark, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        screen_->submitButton()->click();
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QList<quint32> fills;
        for (const PaletteCellColors& mark : sheet->rowMarks()) fills << mark.fill.rgba();
        QCOMPARE(fills, (QList<quint32>{0xFF32A545, 0xFF2196F3, 0xFFFFAB40, 0xFFF44336, 0xFF795548, notVisited}));
        shot(QStringLiteral("classic_test_submission_dots_%1").arg(dark ? "dark" : "light"));
        sheet->cancelButton()->click();
    }

    // The question follows the window and the device: the stem at 20 from a window 1300 wide
    // (16 below), the stem's picture asked for at the performance tier's width and spread across
    // the column, each option's text held to 70 % of the window's width.
    void theQuestionFollowsTheWindowAndTheTier_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<double>("stem");
        QTest::addColumn<int>("decode");
        QTest::newRow("1299 low") << 1299 << false << "low" << 16.0 << 80;
        QTest::newRow("1300 medium dark") << 1300 << true << "medium" << 20.0 << 150;
        QTest::newRow("1400 high") << 1400 << false << "high" << 20.0 << 300;
        QTest::newRow("900 high dark") << 900 << true << "high" << 16.0 << 300;
    }
    void theQuestionFollowsTheWindowAndTheTier() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, tier);
        QFETCH(double, stem);
        QFETCH(int, decode);
        testing_support::awaitTask(DevicePerformance::setOverride(tier));
        const auto autoTier = qScopeGuard([] { testing_support::awaitTask(DevicePerformance::setOverride(QStringLiteral("auto"))); });
        makeWorld(dark, QSize(width, 800));
        auto* images = new FakeImageLoader;
        AppScope::of(world_->window())->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        createAttempt();
        int pictured = -1;
        for (int i = 0; i < questions_.size() && pictured < 0; ++i)
            if (!questions_[i].questionImage.value_or(QStringList()).isEmpty()) pictured = i;
        QVERIFY2(pictured >= 0, "the sandbox test has a question with a picture");
        open(QStringLiteral("00:15:00"));
        for (int i = 0; i < pictured; ++i) {
            screen_->nextButton()->click();
            QVERIFY(waitFor([&] { return screen_->counterText().startsWith(QStringLiteral("%1 /").arg(i + 2)); }));
            QVERIFY(settled());
        }
        auto* question = screen_->findChild<QuestionWidget*>();
        QVERIFY(question && question->isVisible());
        QCOMPARE(question->stemFontSize(), stem);
        auto* picture = question->findChild<ZoomableExamImage*>();
        QVERIFY(picture);
        QVERIFY(picture->fitsWidth());
        QCOMPARE(picture->decodeWidth(), decode);
        QVERIFY(std::any_of(images->requests.begin(), images->requests.end(), [&](const FakeImageLoader::Request& r) { return r.decodeWidth == decode; }));
        for (ExamOptionCard* card : screen_->optionCards()) {
            auto* text = card->findChild<KitText*>();
            QVERIFY(text);
            QCOMPARE(text->maximumWidth(), int(world_->window()->width() * 0.7));
        }
        shot(QStringLiteral("classic_question_look_%1%2").arg(width).arg(dark ? "_dark" : "_light"));
    }

    // The chosen option is filled with the accent and its text drawn light on it; Mark for review
    // is blue on a question without an answer and orange on an answered one, Guess brown, each
    // with a white label, in either theme.
    void theAnswerStatesKeepTheirColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theAnswerStatesKeepTheirColours() {
        QFETCH(bool, dark);
        makeWorld(dark, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:15:00"));
        MarkGuessButton* mark = screen_->markButton();
        QVERIFY(!mark->props().active);
        mark->click();
        mark = screen_->markButton();
        QVERIFY(mark->props().active);
        QCOMPARE(mark->props().color(mark), QColor::fromRgba(0xFF2196F3));
        mark->click();
        QVERIFY(!screen_->markButton()->props().active);

        ExamOptionCard* card = screen_->optionCards()[1];
        QTest::mouseClick(card, Qt::LeftButton);
        QVERIFY(settled());
        QVERIFY(card->chosen());
        QCoreApplication::processEvents();
        const QImage drawn = card->grab().toImage();
        const QColor fill = drawn.pixelColor(drawn.width() - 12, drawn.height() / 2);
        QCOMPARE(fill.rgb(), AppTokens::accent(card).rgb());
        auto* label = card->findChild<KitText*>();
        QCOMPARE(label->textStyle().color, AppTokens::onAccent(card));
        if (!dark) QCOMPARE(label->textStyle().color, QColor(Qt::white));
        const QColor plain = screen_->optionCards()[0]->grab().toImage().pixelColor(drawn.width() - 12, drawn.height() / 2);
        QCOMPARE(plain.rgb(), AppTokens::surface(card).rgb());

        screen_->markButton()->click();
        mark = screen_->markButton();
        QVERIFY(mark->props().active);
        QCOMPARE(mark->props().color(mark), QColor::fromRgba(0xFFFFAB40));
        shot(QStringLiteral("classic_answered_marked_%1").arg(dark ? "dark" : "light"));
        screen_->guessButton()->click();
        MarkGuessButton* guess = screen_->guessButton();
        QVERIFY(guess->props().active);
        QVERIFY(!screen_->markButton()->props().active);
        QCOMPARE(guess->props().color(guess), QColor::fromRgba(0xFF795548));
        shot(QStringLiteral("classic_guess_%1").arg(dark ? "dark" : "light"));
    }

    void timeUp() {

        makeWorld(false, QSize(900, 760));
        createAttempt();
        open(QStringLiteral("00:00:01"));
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }, 6000));
        QVERIFY(!sheet->cancelButton());
        QVERIFY(screen_->engine()->timedOut());
        QCOMPARE(screen_->countdownText(), QStringLiteral(" 00:00:00"));
        // The app bar followed the ticks.
        QCOMPARE(screen_->countdownLabel(), QStringLiteral(" 00:00:00"));
        shot(QStringLiteral("classic_test_time_up_light"));
        world_->opened.clear();
        sheet->submitButton()->click();
        QVERIFY(waitFor([this] { return !world_->opened.isEmpty(); }, 8000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("testreportscreen"));
    }
};

REGISTER_TEST(ClassicTestViewRulesTest);
REGISTER_TEST(TestExamScreenTest);
#include "test_exam_screen_test.moc"
