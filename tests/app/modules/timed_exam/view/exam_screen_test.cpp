#include <algorithm>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QAbstractScrollArea>
#include <QScopeGuard>
#include <ctime>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QUrlQuery>
#include <QTimer>
#include <QCoroTimer>
#include <QWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include "app/services/engagement/analytics_service.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/http_headers.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/helpers/clock.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/exam_pallet.h"
#include "app/modules/timed_exam/view/exam_pause_dialog.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/modules/timed_exam/view/exam_submission.h"
#include "app/modules/timed_exam/view/question_swipe.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/api_service/api_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/update_gate.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/connectivity_banner.h"
#include "app/modules/timed_exam/view/exam_app_bar.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/mcq_question_pallet.h"
#include <QVBoxLayout>
#include "app/shell/overlay_layer.h"
#include "app/shell/shortcut_help_key.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_desktop_right_panel.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_answer_body.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/keyboard_focus.h"
#include "app/shell/no_thumb_scroll_behavior.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/resume_card_labels.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/attempt_engine/store/continue_session_item.h"
#include "app/modules/attempt_engine/store/session_local_attempts.h"
#include "app/services/handoff/handoff_detector.h"
#include "app/modules/attempt_engine/view/resume_prompt_content.h"
#include "app/modules/test_hub/store/show_test_rules.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/services/engagement/walkthrough_service.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/build_paths.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"
#include "tests/app/modules/timed_exam/view/timed_exam_sandbox.h"
#include "tests/support/save_shot.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;
using test_data::TestData;

using timed_exam_testing::SandboxSession;
using timed_exam_testing::waitFor;

namespace {

const QString kExam = QStringLiteral("exam-card-t1");

qint64 cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

// Time that passes before a page's first frame reaches the screen (a slow start of the program,
// a page that takes long to build): the virtual clock moves on once, as that frame is drawn.
class SlowFirstFrame : public QObject {
public:
    SlowFirstFrame(VirtualClock& clock, qint64 ms, QWidget* page) : QObject(page), clock_(clock), ms_(ms) { page->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && ms_ > 0) {
            clock_.advance(std::exchange(ms_, 0));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    VirtualClock& clock_;
    qint64 ms_;
};

// The mock attempt's leave question, answering as told and counting the times it was asked.
class FakeMockExit : public MockExitDialogProvider {
public:
    using MockExitDialogProvider::MockExitDialogProvider;
    QCoro::Task<bool> confirmLeave(QWidget*, std::optional<LiveFigures> live, std::function<void()> onLeave) override {
        ++asked;
        figures = live;
        if (leave && onLeave) onLeave();
        // The real dialog resets the exam store once the student leaves.
        if (leave && resetAfterLeave) resetAfterLeave->disposeStore();
        co_return leave;
    }
    QCoro::Task<bool> confirmLeaveTo(QWidget* context, std::optional<LiveFigures> live, std::function<void()> onLeave,
                                     QString route) override {
        returnRoute = route;
        return confirmLeave(context, std::move(live), std::move(onLeave));
    }
    int asked = 0;
    bool leave = false;
    QString returnRoute;  // where the leave was to land
    QPointer<ExamStore> resetAfterLeave;
    std::optional<LiveFigures> figures;
};

ExamStoreBackend idleExamBackend() {
    ExamStoreBackend b;
    b.saveAnswers = [](QList<ExamAnsModel>, QString) -> QCoro::Task<AnswerBatchOutcome> { co_return AnswerBatchOutcome::saved; };
    b.isOnline = []() -> QCoro::Task<bool> { co_return true; };
    return b;
}

// An answer batch the server takes long after it is sent: once `released`, or after 30 s.
QCoro::Task<AnswerBatchOutcome> answeredOnceReleased(std::shared_ptr<bool> released) {
    for (int waited = 0; !*released && waited < 30'000; waited += 50) {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(50);
        co_await qCoro(wait).waitForTimeout();
    }
    co_return AnswerBatchOutcome::saved;
}

// A paper as `load` reads it, changed by `alter` on its way (the frame keeps its own copies).
QCoro::Task<QList<TestData>> alteredPaper(std::function<QCoro::Task<QList<TestData>>(QString, QString)> load,
                                          std::function<void(QList<TestData>&)> alter, QString type, QString examId) {
    auto loading = load(std::move(type), std::move(examId));
    QList<TestData> paper = co_await std::move(loading);
    alter(paper);
    co_return paper;
}

TestExamPaperListModel paperOf(const QString& id, const QString& duration, const QList<TestData>& questions) {
    TestExamPaperListModel p;
    p.sId = id;
    p.sid = id;
    p.examName = QStringLiteral("Cardiology Test 1");
    p.timeDuration = duration;
    p.test = questions;
    return p;
}

QList<TestData> localPaper(int n) {
    QList<TestData> out;
    for (int i = 0; i < n; ++i) {
        Json options = Json::array();
        for (const char* v : {"a", "b", "c", "d"})
            options.push_back({{"value", v}, {"answer_title", std::string("Choice ") + v}});
        out << TestData::fromJson(Json{{"_id", "q" + std::to_string(i)},
                                       {"question_text", "Question " + std::to_string(i + 1) + ": which finding fits best?"},
                                       {"options", options},
                                       {"correct_option", "b"}});
    }
    return out;
}

}  // namespace

// The timed exam screen in a window with the attempt services, the exam store and a navigator:
// answering by keys and clicks, the palettes, pause and resume, time-up and submission.
class ExamScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxSession> sandbox_;
    std::unique_ptr<AttemptViewsWorld> world_;
    ExamStore* store_ = nullptr;
    QPointer<ExamScreen> screen_;

    void makeWorld(bool dark, ExamStoreBackend backend, QSize size = QSize(900, 760)) {
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        AppScope* scope = AppScope::of(world_->window());
        store_ = new ExamStore(std::move(backend), scope);
        scope->provideInstance<ExamStore>(QStringLiteral("ExamStore"), store_);
        scope->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), scope));
        world_->window()->resize(size);
        world_->showPage(new QWidget);
        // The page under the exam: the test's hub (the instruction page gave the exam its place),
        // unless the exam is resumed straight over the home.
        if (overItsPaperPage_) push(QStringLiteral("ShowTestScreen"), new QWidget);
    }
    bool overItsPaperPage_ = true;
    // What a proxy changes in the sandbox's paper before the exam opens it.
    std::function<void(QList<TestData>&)> alterPaper_;
    bool offersTour_ = false;  // the sandbox's exam offers its tour
    void push(const QString& name, QWidget* page) {
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{name, {}}, [page] { return page; });
        startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world_->navigator()->push(route)));
        AttemptViewsWorld::settle();
    }
    // Opens the exam as an instruction screen does: the questions go into the store first.
    void openExam(const ExamLaunch& launch) {
        store_->disposeStore();
        store_->setData(launch.questions(), launch.type);
        screen_ = new ExamScreen(launch);
        push(QStringLiteral("testExams"), screen_);
        QVERIFY(waitFor([this] { return screen_ && screen_->countdown() && !screen_->optionCards().isEmpty(); }));
    }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), k);
        QTest::qWait(30);
    }
    ExamOptionCard* card(int i) const { return screen_->optionCards().value(i); }
    // The exam's window for the signed-in student of the sandbox: the real network, the student's
    // token, a connection; `pausedBefore_` attempts already paused on the device.
    void makeSandboxWorld(bool dark, QSize size) {
        // A mock's paper is read again when its exam opens: the proxy changes that copy too.
        ExamStoreBackend backend = ExamStoreBackend::production();
        if (alterPaper_)
            backend.loadExamQuestions = [load = backend.loadExamQuestions, alter = alterPaper_](QString t, QString id) {
                return alteredPaper(load, alter, std::move(t), std::move(id));
            };
        makeWorld(dark, std::move(backend), size);
        for (int i = 0; i < pausedBefore_; ++i)
            world_->store(AttemptViewsWorld::session(QStringLiteral("ue-paused-%1").arg(i), McqSessionType::test, QStringLiteral("Paused test")));
        // The real network to the sandbox instead of the window's fake transport (put back
        // when the world goes).
        HttpTransport::setCurrent(nullptr);
        // The signed-in student's token where the app keeps it.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("read")) return sandbox_->token;
                                            return {};
                                        });
        // On the network: a mock's paper is read from the server when its exam opens.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) { return QVariant(QStringList{QStringLiteral("wifi")}); });
    }
    int pausedBefore_ = 0;
    // The time left the exam is opened with (empty: the paper's).
    QString remainingTime_;
    // A fresh attempt of the test on the sandbox, signed in as the demo student, open in the
    // exam on the real network; its questions in `questions`.
    ExamLaunch openSandboxExam(QList<TestData>* questions, QSize size = QSize(900, 760), bool dark = false, const QString& exam = kExam,
                               const QString& type = QStringLiteral("McqExam"), const QString& duration = QStringLiteral("00:15:00")) {
        sandbox_ = std::make_unique<SandboxSession>();
        if (!sandbox_->started) return {};
        sandbox_->resetAndSignIn();
        // A mock's attempt and paper come as a mock's do; a test's as a test's.
        const bool mock = type == QLatin1String("MockExam");
        const Json created = sandbox_->send("POST", mock ? QStringLiteral("UserExam/createFullTestUserExam") : QStringLiteral("v2/UserExam/create"),
                                            Json{{"exam_id", exam.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}});
        const QString ue = QString::fromStdString(created.value("_id", std::string()));
        if (ue.isEmpty() || sandbox_->token.isEmpty()) return {};
        const QString paper = mock ? QStringLiteral("Exam/getAllQuestion/%1") : QStringLiteral("getMcqQuestionList/%1");
        const Json list = sandbox_->send("GET", paper.arg(exam));
        for (const Json& q : json_kit::asArray(list.contains("data") ? list["data"] : list)) *questions << TestData::fromJson(q);
        if (questions->isEmpty() || (exam == kExam && questions->size() != 10)) return {};

        makeSandboxWorld(dark, size);
        // The attempt's tour is offered when asked for (the world marks it taken).
        if (offersTour_) Preferences::instance().remove(WalkthroughService::seenKey(mock ? QStringLiteral("mock_attempt") : QStringLiteral("mcq_attempt")));
        if (alterPaper_) alterPaper_(*questions);
        ExamLaunch launch;
        launch.paper = paperOf(exam, duration, *questions);
        launch.id = exam;
        launch.userexamId = ue;
        launch.type = type;
        launch.remainingTime = remainingTime_;
        openExam(launch);
        return launch;
    }
    // The window takes the keys (they reach its focused control only while it is active).
    void activate() {
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
    }
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/timed_exam"));
        QDir().mkpath(dir);
        QTest::qWait(80);
        QVERIFY(testing_support::saveShot(world_->window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    Json serverAnswer(const QString& userExamId, const QString& questionId) {
        return sandbox_->send("GET", QStringLiteral("UserAnswer/getquestionAns/%1/%2").arg(userExamId, questionId));
    }
    // The seconds the server books for an attempt (what its report says it took); -1 when unknown.
    int heldSeconds(const QString& userExamId) {
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + kExam), {}));
        for (const Json& ue : json_kit::parse(reply.body).value("data", Json::array()))
            if (ue.value("id", std::string()) == userExamId.toStdString()) return ue.value("seconds", -1);
        return -1;
    }
    // The option the server holds for a question of an attempt, whoever asks (the sandbox's own
    // record; empty when none arrived).
    QString heldOption(const QString& userExamId, const QString& questionId) {
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + kExam), {}));
        for (const Json& ue : json_kit::parse(reply.body).value("data", Json::array()))
            if (ue.value("id", std::string()) == userExamId.toStdString())
                return QString::fromStdString(ue.value("answers", Json::object()).value(questionId.toStdString(), Json::object()).value("selected", std::string()));
        return QString();
    }

    // A three-question test `id` of `duration` and `type`, opened on a server that answers nothing
    // back (offering the attempt's tour when `tour`: the world marks it taken); its clock chip.
    ExamTimerChip* openIdleExam(const QString& id, const QString& duration, const QString& type, bool tour = false) {
        makeWorld(false, idleExamBackend());
        // Only the world's mark is taken back: an answer given earlier in this run still holds.
        if (tour) Preferences::instance().remove(WalkthroughService::seenKey(QStringLiteral("mcq_attempt")));
        ExamLaunch launch;
        launch.paper = paperOf(id, duration, localPaper(3));
        launch.id = id;
        launch.userexamId = QStringLiteral("ue-") + id.mid(2);
        launch.type = type;
        openExam(launch);
        return screen_ ? screen_->findChild<ExamTimerChip*>() : nullptr;
    }

private slots:
    void init() {
        OfflineQueue::instance().resetForTesting();
        overItsPaperPage_ = true;
        offersTour_ = false;
    }

    // A question too long for the window (its options below the fold): Page Down and End bring
    // the options into sight, Page Up and Home go back to the stem, wherever the focus is (the
    // exam's keys, an option card, the top bar's button); the option letters and the arrows keep
    // their meaning beside them.
    void pageKeysScrollTheQuestion_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("moves");  // "down": off the top; "bottom": to the end; "top": back to 0
        for (const char* focus : {"exam keys", "option card", "top bar"}) {
            QTest::addRow("%s, Page Down", focus) << focus << int(Qt::Key_PageDown) << "down";
            QTest::addRow("%s, End", focus) << focus << int(Qt::Key_End) << "bottom";
            QTest::addRow("%s, Page Up", focus) << focus << int(Qt::Key_PageUp) << "top";
            QTest::addRow("%s, Home", focus) << focus << int(Qt::Key_Home) << "top";
        }
    }
    void pageKeysScrollTheQuestion() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, moves);
        makeWorld(false, idleExamBackend(), QSize(1280, 480));
        QList<TestData> paper = localPaper(3);
        paper[0].questionText = QStringLiteral("Study the rhythm strip recorded at 25 mm/s. ").repeated(60);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("e-long"), QStringLiteral("00:15:00"), paper);
        launch.id = QStringLiteral("e-long");
        launch.userexamId = QStringLiteral("ue-long");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        QVERIFY(screen_);
        activate();
        auto* pane = screen_->findChild<AttemptQuestionPane*>();
        QVERIFY(pane);
        QScrollBar* bar = pane->verticalScrollBar();
        QVERIFY(waitFor([bar] { return bar->maximum() > 0; }));
        if (focus == QLatin1String("option card")) card(3)->setFocus(Qt::TabFocusReason);
        if (focus == QLatin1String("top bar")) screen_->appBarAction()->setFocus(Qt::TabFocusReason);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && screen_->isAncestorOf(focused));
        // The keys down start from the top of the question, those back up from its end.
        bar->setValue(moves == QLatin1String("top") ? bar->maximum() : 0);
        const int before = bar->value();
        QTest::keyClick(focused, Qt::Key(key));
        QTest::qWait(30);
        if (moves == QLatin1String("down")) QVERIFY2(bar->value() > before, qPrintable(QString::number(bar->value())));
        if (moves == QLatin1String("bottom")) QCOMPARE(bar->value(), bar->maximum());
        if (moves == QLatin1String("top")) QVERIFY2(bar->value() < before, qPrintable(QString::number(bar->value())));
        if (key == Qt::Key_Home) QCOMPARE(bar->value(), 0);
        // Still on the first question, and the letters still answer it.
        QCOMPARE(store_->currentQuestionIndex(), 0);
        QTest::keyClick(focused, Qt::Key_C);
        QTest::qWait(30);
        QVERIFY(card(2)->chosen());
        QTest::keyClick(focused, Qt::Key_Right);
        QTest::qWait(30);
        QCOMPARE(store_->currentQuestionIndex(), 1);
    }

    // The end speed of a drag decides: faster than 300 px/s moves, slower does nothing.
    void swipeDirection_data() {
        QTest::addColumn<QList<QuestionSwipe::Sample>>("samples");
        QTest::addColumn<int>("direction");
        using S = QuestionSwipe::Sample;
        const auto none = int(QuestionSwipe::Direction::none);
        const auto next = int(QuestionSwipe::Direction::next);
        const auto previous = int(QuestionSwipe::Direction::previous);
        QTest::newRow("350 px/s to the left") << QList<S>{{0, {400, 100}}, {100, {365, 100}}, {200, {330, 100}}} << next;
        QTest::newRow("250 px/s to the left") << QList<S>{{0, {400, 100}}, {100, {375, 100}}, {200, {350, 100}}} << none;
        QTest::newRow("350 px/s to the right") << QList<S>{{0, {100, 100}}, {100, {135, 100}}, {200, {170, 100}}} << previous;
        // A fast start that comes to rest: only the end counts.
        QTest::newRow("fast then still") << QList<S>{{0, {400, 100}}, {50, {200, 100}}, {300, {198, 100}}, {400, {197, 100}}} << none;
        QTest::newRow("mostly vertical") << QList<S>{{0, {400, 100}}, {100, {360, 300}}} << none;
        QTest::newRow("a click") << QList<S>{{0, {400, 100}}} << none;
    }
    void swipeDirection() {
        QFETCH(QList<QuestionSwipe::Sample>, samples);
        QFETCH(int, direction);
        QCOMPARE(int(QuestionSwipe::directionOf(samples)), direction);
    }

    // A quick drag over an option moves to the next question without choosing the option; a
    // quick drag back returns; a slow one stays.
    void swipeMovesQuestions() {
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:10:00"), localPaper(5));
        launch.id = QStringLiteral("t-local");
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = QStringLiteral("McqBookmark");
        openExam(launch);
        const auto drag = [&](int dx, int steps, int stepMs) {
            QWidget* target = card(1);
            QPoint at = target->rect().center();
            const auto send = [&](QEvent::Type type, QPoint pos) {
                QMouseEvent e(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &e);
            };
            send(QEvent::MouseButtonPress, at);
            for (int i = 0; i < steps; ++i) {
                QTest::qWait(stepMs);
                at.rx() += dx / steps;
                send(QEvent::MouseMove, at);
            }
            QTest::qWait(stepMs);
            send(QEvent::MouseButtonRelease, at);
            QTest::qWait(30);
        };
        drag(-160, 4, 20);
        QCOMPARE(store_->currentQuestionIndex(), 1);
        QVERIFY(!store_->answerFor(launch.questions()[0].sId.value()) || store_->answerFor(launch.questions()[0].sId.value())->selectedOption.isEmpty());
        drag(160, 4, 20);
        QCOMPARE(store_->currentQuestionIndex(), 0);
        drag(-40, 4, 60);
        QCOMPARE(store_->currentQuestionIndex(), 0);
    }

    // Five attempts already paused: a new one cannot keep a session; the student is told, and
    // "Back" leaves the exam.
    void pauseLimitDialog() {
        makeWorld(false, idleExamBackend());
        for (int i = 0; i < 5; ++i)
            world_->store(AttemptViewsWorld::session(QStringLiteral("ue-paused-%1").arg(i), McqSessionType::test, QStringLiteral("Paused test")));
        const int depth = world_->navigator()->depth();
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:10:00"), localPaper(3));
        launch.id = QStringLiteral("t-local");
        launch.userexamId = QStringLiteral("ue-new");
        launch.type = QStringLiteral("McqBookmark");
        store_->disposeStore();
        store_->setData(launch.questions(), launch.type);
        screen_ = new ExamScreen(launch);
        push(QStringLiteral("testExams"), screen_);
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(waitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QCOMPARE(dialog->accessibleName(), QStringLiteral("You've hit the pause limit"));
        shot(QStringLiteral("exam_pause_limit_light"));
        emit dialog->decided(false);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        QCOMPARE(world_->navigator()->depth(), depth);
    }
    void cleanup() {
        world_.reset();
        sandbox_.reset();
        OfflineQueue::instance().resetForTesting();
        Preferences::instance().remove(QStringLiteral("user_id"));
    }

    // The whole road against the sandbox: answers by keys and clicks, mark, guess, a palette
    // jump, pause, a new screen that resumes the saved session, and the submission; the answers
    // the server holds are the ones given.
    void attemptEndToEnd() {
        QHash<QString, QVariantMap> answerEvents;  // the last "mcq_answer" of each question
        AnalyticsService::setEventSink([&answerEvents](const QString& event, const AnalyticsService::Params& params) {
            if (event != QStringLiteral("mcq_answer")) return;
            const QVariantMap sent = AnalyticsService::asMap(params);
            answerEvents.insert(sent.value(QStringLiteral("question_id")).toString(), sent);
        });
        const auto unsink = qScopeGuard([] { AnalyticsService::setEventSink({}); });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        QCOMPARE(screen_->headerLeftText(), QStringLiteral("1."));
        QCOMPARE(screen_->headerRightText(), QStringLiteral("1 / 10"));
        QCOMPARE(screen_->appBarAction()->accessibleName(), QStringLiteral("Pause & Exit"));
        QVERIFY(!screen_->guessButton()->isEnabled());
        QVERIFY(!screen_->prevNextRow()->previous()->props().enabled);

        // Q1: B by key, then C by a click (a change of mind).
        key(Qt::Key_B);
        QVERIFY(card(1)->chosen());
        QVERIFY(screen_->guessButton()->isEnabled());
        QTest::mouseClick(card(2), Qt::LeftButton);
        QVERIFY(card(2)->chosen());
        QCOMPARE(store_->answerFor(questions[0].sId.value())->previousSelected, std::optional<QString>(QStringLiteral("B")));
        // Q2: marked for review without an answer.
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 1);
        // Each answer's event says whether the choice on screen is right, as 1 or 0: Q1's last
        // choice against its key; a question left unanswered is not right.
        QVERIFY(waitFor([&] { return !answerEvents.isEmpty(); }));
        const QVariantMap q1Event = answerEvents.value(questions[0].sId.value());
        QVERIFY(q1Event.contains(QStringLiteral("correct")));
        QCOMPARE(q1Event.value(QStringLiteral("correct")).toInt(), questions[0].correctOption == QStringLiteral("C") ? 1 : 0);
        QCOMPARE(q1Event.value(QStringLiteral("guessed")).toInt(), 0);
        key(Qt::Key_R);
        QVERIFY(waitFor([&] { return answerEvents.contains(questions[1].sId.value()); }));
        QCOMPARE(answerEvents.value(questions[1].sId.value()).value(QStringLiteral("correct")), QVariant(0));
        // Another device is told where the attempt has got to: Q2, one of ten answered.
        const std::optional<HandoffState> offered = screen_->buildHandoffState();
        QVERIFY(offered);
        QVERIFY2(offered->previewText.endsWith(QStringLiteral(" · Q2/10 · 10% done")), qPrintable(offered->previewText));
        QCOMPARE(json_kit::integer(offered->data, "question_index").value_or(-1), 1);
        QCOMPARE(json_kit::integer(offered->data, "answered_count").value_or(-1), 1);
        // Q3: A as a guess; Mark afterwards clears the guess.
        QTest::mouseClick(screen_->prevNextRow()->forward(), Qt::LeftButton);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        key(Qt::Key_A);
        key(Qt::Key_G);
        QVERIFY(store_->isGuess());
        QCOMPARE(store_->answerFor(questions[2].sId.value())->guess, QStringLiteral("A"));
        // Jump through the palette drawer to Q7 and answer D.
        screen_->openPalletDrawer();
        QVERIFY(screen_->pallet()->isVisible());
        QTest::mouseClick(screen_->pallet()->cells().at(6), Qt::LeftButton);
        QVERIFY(!screen_->pallet()->isVisible());
        QCOMPARE(store_->currentQuestionIndex(), 6);
        key(Qt::Key_D);
        shot(QStringLiteral("exam_screen_light"));

        // Pause through the dialog, read for two seconds (the clock stands still under it); the
        // screen closes and the session stays resumable.
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        // The keys stand on "Keep going": an Enter meant for the exam does not end the sitting.
        QVERIFY(waitFor([&] { return QApplication::focusWidget() == pause->keepGoingButton(); }));
        const int shownAtPause = screen_->findChild<ExamTimerChip*>()->remainingSeconds();
        QTest::qWait(2000);
        QCOMPARE(screen_->findChild<ExamTimerChip*>()->remainingSeconds(), shownAtPause);
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        const QList<McqSessionState> saved = world_->services().sessions().listResumable();
        QVERIFY(std::any_of(saved.begin(), saved.end(), [&](const McqSessionState& s) { return s.userExamId == ue; }));

        // Resume as the banner does: the pending session is attached and the answers return,
        // with the time it had left.
        ExamLaunch resumed = launch;
        for (const McqSessionState& s : saved)
            if (s.userExamId == ue) {
                world_->services().resume().setPendingResume(s);
                resumed.remainingTime = s.remainingTimeText();
            }
        // The resumed clock starts at the very second the chip showed when the pause was asked.
        QCOMPARE(resumed.remainingTime, hms_text::format(shownAtPause));
        openExam(resumed);
        QVERIFY(waitFor([&] { return screen_ && screen_->countdown(); }));
        QCOMPARE(screen_->countdown()->initialDurationMs(), qint64(shownAtPause) * 1000);
        QVERIFY(waitFor([&] { return store_->currentQuestionIndex() == 6; }));
        QVERIFY(card(3)->chosen());
        QCOMPARE(store_->answerFor(questions[0].sId.value())->selectedOption, QStringLiteral("C"));
        QVERIFY(store_->answerFor(questions[1].sId.value())->markedForReview);

        // The last question: "Submit" in place of "Next", then the confirmation, read for a
        // second and a half.
        QTest::qWait(1500);
        screen_->jump(9);
        key(Qt::Key_B);
        QVERIFY(screen_->prevNextRow()->forward()->props().label.contains(QStringLiteral("Submit")));
        QTest::mouseClick(screen_->prevNextRow()->forward(), Qt::LeftButton);
        SubmitConfirmDialog* confirm = nullptr;
        QVERIFY(waitFor([&] { return (confirm = findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }));
        QTest::qWait(1500);
        const int used = 900 - int(exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime()));
        emit confirm->decided(true);
        QVERIFY(waitFor([&] { return screen_.isNull(); }, 8000));
        // The report of this attempt opens over the hub.
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }));
        QCOMPARE(world_->opened.last().first, QStringLiteral("examReportScreen"));
        QCOMPARE(world_->opened.last().second.value(QStringLiteral("userExamId")).toString(), ue);
        QCOMPARE(world_->navigator()->depth(), 3);
        // The submitted attempt is no longer offered for resuming.
        const QList<McqSessionState> left = world_->services().sessions().listResumable();
        QVERIFY(std::none_of(left.begin(), left.end(), [&](const McqSessionState& s) { return s.userExamId == ue; }));

        const struct {
            int index;
            const char* selected;
            bool marked;
            const char* guess;
        } expected[] = {{0, "C", false, ""}, {1, "", true, ""}, {2, "A", false, "A"}, {6, "D", false, ""}, {9, "B", false, ""}};
        for (const auto& e : expected) {
            const Json a = serverAnswer(ue, questions[e.index].sId.value());
            QCOMPARE(QString::fromStdString(a.value("selected_option", std::string("?"))), QString::fromLatin1(e.selected));
            QCOMPARE(a.value("marked_for_review", false), e.marked);
            QCOMPARE(QString::fromStdString(a.value("guess", std::string("?"))), QString::fromLatin1(e.guess));
        }
        // Questions never shown were not written.
        QVERIFY(serverAnswer(ue, questions[4].sId.value()).value("question_id", std::string()).empty());
        // The time the server books for the attempt (its report, rank and study time) is the
        // time its clock used over both openings, the confirmation's reading included (the
        // pause question's counted nowhere).
        const int booked = heldSeconds(ue);
        QVERIFY2(booked >= used && booked <= used + 1, qPrintable(QStringLiteral("booked %1 s, the clock used %2 s").arg(booked).arg(used)));
    }

    // The sign-in expires in the middle of the attempt: the answer given then is refused (401)
    // and kept in the queue; the student is asked to sign in again and goes to the sign-in page.
    // When the same student signs in, they come back to the same question of the same running
    // attempt and the kept answer reaches the server with the new sign-in. When another account
    // signs in, the attempt is not handed to it: the exam page closes for that account's home,
    // nothing of the attempt is sent with its token, and the kept answer waits for its owner.
    void signInExpiredDuringAttempt_data() {
        QTest::addColumn<bool>("sameStudent");
        QTest::newRow("the same student signs in") << true;
        QTest::newRow("another student signs in") << false;
    }
    void signInExpiredDuringAttempt() {
        QFETCH(bool, sameStudent);
        sandbox_ = std::make_unique<SandboxSession>();
        QVERIFY(sandbox_->started);
        sandbox_->resetAndSignIn();
        const Json created = sandbox_->send("POST", QStringLiteral("v2/UserExam/create"),
                                            Json{{"exam_id", kExam.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}});
        const QString ue = QString::fromStdString(created.value("_id", std::string()));
        QVERIFY(!ue.isEmpty());
        QList<TestData> questions;
        for (const Json& q : sandbox_->send("GET", QStringLiteral("getMcqQuestionList/%1").arg(kExam))) questions << TestData::fromJson(q);
        QVERIFY(questions.size() >= 3);

        makeWorld(false, ExamStoreBackend::production());
        HttpTransport::setCurrent(nullptr);
        // The app reads whatever token is current: the first sign-in's, later the new one's.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(sandbox_->token) : QVariant();
                                        });
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
        // The home page learned who is signed in (the queues tag writes with it).
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        ExamLaunch launch;
        launch.paper = paperOf(kExam, QStringLiteral("00:15:00"), questions);
        launch.id = kExam;
        launch.userexamId = ue;
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        const QString q1 = questions[0].sId.value(), q2 = questions[1].sId.value();

        key(Qt::Key_B);
        key(Qt::Key_Right);
        QVERIFY(waitFor([&] { return serverAnswer(ue, q1).value("selected_option", std::string()) == "B"; }));

        // The sign-in expires; the next answer is refused and kept.
        QVERIFY(sandbox_->expireToken());
        key(Qt::Key_C);
        ExitConfirmDialog* ask = nullptr;
        QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QCOMPARE(ask->accessibleName(), QStringLiteral("Sign in again"));
        QVERIFY(OfflineQueue::instance().pendingCount() >= 1);
        QVERIFY(screen_->countdown()->isRunning());
        if (sameStudent) shot(QStringLiteral("exam_sign_in_again_light"));
        emit ask->decided(true);
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty() && world_->opened.last().first == QStringLiteral("login"); }));
        QCOMPARE(SignInReturn::waiting(), screen_.data());

        if (!sameStudent) {
            // A cohort student signs in on the sign-in pages (as they finish): the way back is
            // taken over, and ends on that student's home with the exam page closed.
            sandbox_->signIn(QString::fromLatin1(SandboxSession::kOtherPhone));
            testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
            QVERIFY(SignInReturn::returnToWaiting());
            QVERIFY(waitFor([&] { return world_->opened.last().first == QStringLiteral("home") && world_->navigator()->depth() == 1; }));
            QVERIFY(world_->navigator()->topPage() != screen_.data());
            QVERIFY(!SignInReturn::waiting());
            // That home names its student; the demo student's kept answer is not theirs to send.
            Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-c01"));
            SignInSession::instance().confirmOwner(QStringLiteral("u-c01"));
            testing_support::awaitTask(OfflineQueue::instance().flush());
            QCOMPARE(OfflineQueue::instance().pendingCount(), 0);
            QTest::qWait(300);
            QVERIFY(heldOption(ue, q2).isEmpty());
            QCOMPARE(heldOption(ue, q1), QStringLiteral("B"));
            // Its owner signs in later: the answer goes out then.
            Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
            sandbox_->signIn();
            testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
            SignInSession::instance().confirmOwner(QStringLiteral("u-demo"));
            QVERIFY(OfflineQueue::instance().pendingCount() >= 1);
            testing_support::awaitTask(OfflineQueue::instance().flush());
            QVERIFY(waitFor([&] { return heldOption(ue, q2) == QStringLiteral("C"); }, 8000));
            return;
        }

        // The student signs in (as the sign-in pages finish): the new token, then the way back.
        sandbox_->signIn();
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
        QVERIFY(SignInReturn::returnToWaiting());
        QVERIFY(waitFor([&] { return world_->navigator()->topPage() == screen_.data() && screen_->isVisible(); }));
        QCOMPARE(store_->currentQuestionIndex(), 1);
        QVERIFY(card(2)->chosen());
        QVERIFY(screen_->countdown()->isRunning());
        QVERIFY(waitFor([&] { return serverAnswer(ue, q2).value("selected_option", std::string()) == "C"; }, 8000));
        QCOMPARE(QString::fromStdString(serverAnswer(ue, q1).value("selected_option", std::string())), QStringLiteral("B"));
        QVERIFY(waitFor([] { return OfflineQueue::instance().pendingCount() == 0; }));
        // Answering goes on with the new sign-in, without another question.
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        key(Qt::Key_A);
        QVERIFY(card(0)->chosen());
        QVERIFY(waitFor([&] { return serverAnswer(ue, questions[2].sId.value()).value("selected_option", std::string()) == "A"; }));
        QVERIFY(!findIn<ExitConfirmDialog>(world_->window()));
    }

    // Paused at 13:55 of 15:00: the saved session keeps the 65 s used and each question's time.
    // Resumed from the dashboard's resume paths (their route, with the exam store empty as the
    // dashboard leaves it), the timed exam comes back, not the practice player: its countdown
    // goes on from 13:55, with Guess and the marks, at the question it was paused on, and each
    // question's clock goes on from its saved time.
    void pauseKeepsTheTimeAndTheResumeOpensTheTimedExam() {
        VirtualClock clock;
        Clock::setSource(&clock);
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-time"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("t-time");
        launch.userexamId = QStringLiteral("ue-time");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        clock.advance(40'000);
        key(Qt::Key_B);
        key(Qt::Key_G);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 1);
        clock.advance(25'000);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:13:55"));
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));

        std::optional<McqSessionState> saved;
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == QStringLiteral("ue-time")) saved = s;
        QVERIFY(saved);
        QCOMPARE(saved->elapsedSeconds, qint64(65));
        QVERIFY(saved->pausedAt);
        QCOMPARE(saved->remainingTimeText(), QStringLiteral("00:13:55"));
        QHash<int, qint64> spent;
        for (const McqQuestionAnswer& a : saved->answers) spent.insert(a.questionIndex, a.timeSpentSeconds);
        QCOMPARE(spent.value(0), qint64(40));
        QCOMPARE(spent.value(1), qint64(25));

        // The program quits and starts again later: the wall clock moved on, the test's time did not.
        clock.advance(600'000);
        resumeOnScreen(*saved, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:13:55"));
        QCOMPARE(screen_->appBarAction()->accessibleName(), QStringLiteral("Pause & Exit"));
        QVERIFY(screen_->guessButton());
        QCOMPARE(store_->currentQuestionIndex(), 1);
        const ExamAnsModel* first = store_->answerFor(QStringLiteral("q0"));
        QVERIFY(first);
        QCOMPARE(first->selectedOption, QStringLiteral("b"));
        QCOMPARE(first->guess, QStringLiteral("b"));
        QCOMPARE(first->timePerQuestion, QStringLiteral("00:00:40"));
        clock.advance(5'000);
        QCOMPARE(store_->tracker().getCurrentTime(), QStringLiteral("00:00:30"));
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:13:50"));
        screen_->deleteLater();
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        Clock::setSource(nullptr);
    }

    // A test another device handed over, with nothing of it kept here, opens on the question the
    // other device was on: the session the accepted offer stages is the one the exam takes up.
    void aHandedOverTestOpensOnTheOtherDevicesQuestion() {
        makeWorld(false, idleExamBackend());
        HandoffOffer offer;
        offer.state = HandoffState::fromJson(json_kit::parse(QByteArray(
            R"({"type":"mcq_test","session_id":"ue-hand","data":{"exam_id":"t-hand","session_id":"ue-hand","question_index":2,"total_questions":4,"title":"Cardio"}})")));
        const std::optional<HandoffDestination> destination = HandoffDetector(PlatformHttp(), {}).destinationFor(offer);
        QVERIFY(destination && destination->resumeSession);
        SessionLocalAttempts(world_->services().sessions(), nullptr, &world_->services().resume()).stageHandedOverSession(*destination->resumeSession);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-hand"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("t-hand");
        launch.userexamId = QStringLiteral("ue-hand");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        QTRY_COMPARE(store_->currentQuestionIndex(), 2);
        QVERIFY(!world_->services().resume().pendingResume());  // taken once, by this screen
        screen_->deleteLater();
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
    }

    // A mock left in the timed exam and resumed later goes on in the same screen, as the mock it
    // is: its questions come from the server after the screen opens, and the saved answer, the
    // mark for review and the question it was left on are laid on them once they are in. Its
    // clock ran on while it was left (a mock's timer keeps running), so the countdown goes on
    // from the attempt's start, not from the time the session booked.
    void aResumedMockGoesOnWhereItWasLeft() {
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamStoreBackend backend = idleExamBackend();
        // The paper arrives a moment after the screen asks for it, as the server's does.
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> {
            QTimer wait;
            wait.setSingleShot(true);
            wait.start(60);
            co_await qCoro(wait).waitForTimeout();
            co_return localPaper(4);
        };
        makeWorld(false, backend);
        auto* mockExit = new FakeMockExit(world_->scope());
        world_->scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), mockExit);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("mock-left"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("mock-left");
        launch.userexamId = QStringLiteral("ue-mock-left");
        launch.type = QStringLiteral("MockExam");
        openExam(launch);
        clock.advance(30'000);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        QVERIFY(screen_->markButton());
        QTest::mouseClick(screen_->markButton(), Qt::LeftButton);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        QVERIFY(store_->answerFor(QStringLiteral("q1")) && store_->answerFor(QStringLiteral("q1"))->markedForReview);
        clock.advance(30'000);
        // Sat from its mock's page, leaving lands there.
        screen_->jump(0);
        QTRY_COMPARE(store_->currentQuestionIndex(), 0);
        QTest::keyClick(screen_, Qt::Key_Escape);
        QTRY_COMPARE(mockExit->asked, 1);
        QCOMPARE(mockExit->returnRoute, QStringLiteral("allselecttestlist"));
        screen_->jump(2);
        QTRY_COMPARE(store_->currentQuestionIndex(), 2);
        // The screen closes with the mock on screen (as when the window does).
        world_->navigator()->pop();
        QVERIFY(waitFor([this] { return screen_.isNull(); }));
        std::optional<McqSessionState> saved;
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == QStringLiteral("ue-mock-left")) saved = s;
        QVERIFY(saved);
        QCOMPARE(saved->sessionType, McqSessionType::mock);

        // A minute later the program starts again and the mock is resumed.
        clock.advance(60'000);
        resumeOnScreen(*saved, false);
        if (QTest::currentTestFailed()) return;
        QVERIFY(waitFor([this] { return screen_ && store_->currentQuestionIndex() == 2; }));
        QCOMPARE(store_->questionList().size(), 4);
        const ExamAnsModel* first = store_->answerFor(QStringLiteral("q0"));
        QVERIFY(first);
        QCOMPARE(first->selectedOption, QStringLiteral("b"));
        const ExamAnsModel* second = store_->answerFor(QStringLiteral("q1"));
        QVERIFY(second && second->markedForReview);
        // Two minutes since the attempt began, the last of them with the mock closed.
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:13:00"));
        QCOMPARE(screen_->appBarAction()->accessibleName(), QStringLiteral("Review"));
        QVERIFY(screen_->markButton());
        // Resumed over another page than its mock's, leaving lands back on that page.
        screen_->jump(0);
        QTRY_COMPARE(store_->currentQuestionIndex(), 0);
        QTest::keyClick(screen_, Qt::Key_Escape);
        QTRY_COMPARE(mockExit->asked, 2);
        QCOMPARE(mockExit->returnRoute, QStringLiteral("ShowTestScreen"));
    }

    // The report's time is the time the clock used: the questions' times the batches carry add
    // up to it at submission, across a pause read for ten seconds before it is confirmed (the
    // chip and the question's time stand still under the question, and the pause keeps what the
    // chip showed), the time on the question left on screen since its last change, and the resume.
    void theQuestionsTimesAddUpToTheClockUsed() {
        VirtualClock clock;
        Clock::setSource(&clock);
        // However the test ends, the screen goes while the test's clock is still there.
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        auto sent = std::make_shared<QHash<QString, QString>>();
        ExamStoreBackend backend = idleExamBackend();
        backend.saveAnswers = [sent](QList<ExamAnsModel> records, QString) -> QCoro::Task<AnswerBatchOutcome> {
            for (const ExamAnsModel& r : records) sent->insert(r.questionId, r.timePerQuestion);
            co_return AnswerBatchOutcome::saved;
        };
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-used"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("t-used");
        launch.userexamId = QStringLiteral("ue-used");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        auto* chip = screen_->findChild<ExamTimerChip*>();
        QVERIFY(chip);
        clock.advance(10'000);
        key(Qt::Key_B);
        clock.advance(5'000);
        key(Qt::Key_Right);
        clock.advance(20'000);
        key(Qt::Key_C);
        clock.advance(30'000);
        // 65 s used; the pause question is read for ten more, which count nowhere.
        screen_->appBarAction()->setFocus(Qt::TabFocusReason);
        startTask(QStringLiteral("test pause"), screen_->onPauseTap());
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        clock.advance(10'000);
        QTest::qWait(50);
        QCOMPARE(chip->remainingSeconds(), 900 - 65);
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        std::optional<McqSessionState> saved;
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == QStringLiteral("ue-used")) saved = s;
        QVERIFY(saved);
        QCOMPARE(saved->elapsedSeconds, qint64(65));
        QHash<int, qint64> spent;
        for (const McqQuestionAnswer& a : saved->answers) spent.insert(a.questionIndex, a.timeSpentSeconds);
        QCOMPARE(spent.value(0), qint64(15));
        QCOMPARE(spent.value(1), qint64(50));

        clock.advance(600'000);
        resumeOnScreen(*saved, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:13:55"));
        QTRY_COMPARE(screen_->findChild<ExamTimerChip*>()->remainingSeconds(), 900 - 65);
        clock.advance(7'000);
        key(Qt::Key_Right);
        clock.advance(3'000);
        key(Qt::Key_D);
        const qint64 used = 900 - exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime());
        QCOMPARE(used, qint64(75));
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return sent->contains(QStringLiteral("q2")); }, 8000));
        qint64 total = 0;
        for (const QString& t : *sent) total += exam_type_rules::parseHmsToSeconds(t);
        QCOMPARE(total, used);
        QCOMPARE(sent->value(QStringLiteral("q1")), QStringLiteral("00:00:57"));
        Clock::setSource(nullptr);
    }

    // A chapter test against the sandbox: answered, paused ("Take a break?" read for a while, then
    // Pause), resumed from its paused session after the program was away, answered on and handed
    // in. The report's time is the time the clock used over both openings, not more: the time
    // under the pause question and the time away count nowhere.
    void aPausedTestsReportTakesTheTimeItsClockUsed_data() {
        QTest::addColumn<int>("readPauseMs");
        QTest::newRow("paused at once") << 0;
        QTest::newRow("pause question read for 20 s") << 20'000;
    }
    void aPausedTestsReportTakesTheTimeItsClockUsed() {
        QFETCH(int, readPauseMs);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        clock.advance(10'000);
        key(Qt::Key_B);
        clock.advance(5'000);
        key(Qt::Key_Right);
        clock.advance(8'000);
        key(Qt::Key_C);
        clock.advance(6'000);
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        clock.advance(readPauseMs);
        QTest::qWait(50);
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        const std::optional<McqSessionState> saved = pausedSession(ue);
        QVERIFY(saved);
        QCOMPARE(saved->elapsedSeconds, qint64(29));

        // Away for five minutes, then resumed as the paused card does.
        clock.advance(300'000);
        resumeOnScreen(*saved, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(store_->currentQuestionIndex(), 1);
        clock.advance(4'000);
        key(Qt::Key_Right);
        clock.advance(6'000);
        key(Qt::Key_A);
        const int used = 900 - int(exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime()));
        QCOMPARE(used, 39);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        QCOMPARE(world_->opened.last().first, QStringLiteral("examReportScreen"));
        const Json report = sandbox_->send("GET", QStringLiteral("v2/getReportBySubmitV2/%1").arg(ue));
        QCOMPARE(QString::fromStdString(report.value("Time", std::string())), hms_text::format(used));
        QCOMPARE(heldSeconds(ue), used);
    }

    // A test left part-way comes back at the time it was left with, whatever its paper says of
    // its time: a paper without one (as search hands it over) runs 90 s a question, and its
    // resume goes on from the time left, not from the whole 15 minutes again. Left by "Take a
    // break?" (read for a while: the clock stands still under it) or by Escape and "Yes" (the
    // clock runs under that question, and the time at "Yes" is kept), resumed from the home a few
    // minutes later: the first time shown is the time it was left with, the clock counts down a
    // second a second, and the report's time is the time the clock used over both sittings.
    void aResumedClockGoesOnFromTheTimeItWasLeftWith_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("byTheExitQuestion");
        QTest::addColumn<QString>("leftWith");
        QTest::addColumn<int>("beforeFirstFrameMs");
        QTest::newRow("15-minute paper, paused") << QStringLiteral("00:15:00") << false << QStringLiteral("00:14:39") << 0;
        QTest::newRow("paper without a time, paused") << QString() << false << QStringLiteral("00:14:39") << 0;
        QTest::newRow("paper without a time, Escape and Yes") << QString() << true << QStringLiteral("00:14:35") << 0;
        QTest::newRow("15-minute paper, paused, 3 s before the resumed test shows")
            << QStringLiteral("00:15:00") << false << QStringLiteral("00:14:39") << 3'000;
    }
    void aResumedClockGoesOnFromTheTimeItWasLeftWith() {
        QFETCH(QString, duration);
        QFETCH(bool, byTheExitQuestion);
        QFETCH(QString, leftWith);
        QFETCH(int, beforeFirstFrameMs);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, kExam, QStringLiteral("McqExam"), duration);
        QVERIFY(screen_);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:15:00"));
        const QString ue = launch.userexamId;
        auto* chip = screen_->findChild<ExamTimerChip*>();
        QVERIFY(chip);
        clock.advance(10'000);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        clock.advance(11'000);
        key(Qt::Key_C);
        if (byTheExitQuestion) {
            QTest::keyClick(screen_, Qt::Key_Escape);
            CustomTestCancelDialogBox* dialog = nullptr;
            QVERIFY(waitFor([&] { return (dialog = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
            clock.advance(4'000);
            QTRY_COMPARE(chip->remainingSeconds(), int(exam_type_rules::parseHmsToSeconds(leftWith)));
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
            ExamPauseDialog* pause = nullptr;
            QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
            clock.advance(20'000);
            QTest::qWait(50);
            QCOMPARE(chip->remainingSeconds(), int(exam_type_rules::parseHmsToSeconds(leftWith)));
            QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        }
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }));
        AttemptViewsWorld::settle();
        const std::optional<McqSessionState> saved = pausedSession(ue);
        QVERIFY(saved);
        QCOMPARE(saved->totalTimeLimitSeconds, qint64(900));
        QCOMPARE(saved->remainingTimeText(), leftWith);

        // Resumed from the home five minutes later.
        clock.advance(300'000);
        resumeOnScreen(*saved, true, [&](ExamScreen* resumed) { new SlowFirstFrame(clock, beforeFirstFrameMs, resumed); });
        if (QTest::currentTestFailed()) return;
        AttemptViewsWorld::settle();
        chip = screen_->findChild<ExamTimerChip*>();
        const int left = int(exam_type_rules::parseHmsToSeconds(leftWith));
        QCOMPARE(screen_->countdown()->getCurrentTime(), leftWith);
        QCOMPARE(chip->remainingSeconds(), left);
        for (int second = 1; second <= 5; ++second) {
            clock.advance(1'000);
            QTRY_COMPARE(chip->remainingSeconds(), left - second);
        }
        key(Qt::Key_Right);
        clock.advance(4'000);
        key(Qt::Key_A);
        const int used = 900 - int(exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime()));
        QCOMPARE(used, 900 - left + 9);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const Json report = sandbox_->send("GET", QStringLiteral("v2/getReportBySubmitV2/%1").arg(ue));
        QCOMPARE(QString::fromStdString(report.value("Time", std::string())), hms_text::format(used));
        QCOMPARE(heldSeconds(ue), used);
    }

    // Every question of a paused test comes back as the palette showed it when the test was left:
    // answered, marked, answered and marked, a guess, skipped (opened and left without an answer,
    // at once or after a while) and not visited. The saved session carries them over the program
    // quitting; a question left within its first second has booked no time, and still was seen.
    // The report's time taken is the time the attempt ran, whatever limit the paper was read
    // with: a paper handed over with another limit than the server's (a shorter one, or none, the
    // clock then running out a second after opening) books the seconds its clock ran, never the
    // server's limit less the time left on another clock.
    void theTimeTakenIsTheTimeTheAttemptRan_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("ranMs");
        QTest::addColumn<int>("booked");
        QTest::newRow("a 5-minute paper of a 15-minute test") << QStringLiteral("00:05:00") << 10'000 << 10;
        QTest::newRow("a paper of 00:00:00") << QStringLiteral("00:00:00") << 0 << -1;
    }
    void theTimeTakenIsTheTimeTheAttemptRan() {
        QFETCH(QString, duration);
        QFETCH(int, ranMs);
        QFETCH(int, booked);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, kExam, QStringLiteral("McqExam"), duration);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        clock.advance(ranMs);
        key(Qt::Key_B);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty(); }, 8000));
        const int held = heldSeconds(ue);
        // A clock that ran out at once books what the server saw the attempt run (a few seconds
        // of this test at most), not the server's 15 minutes.
        if (booked < 0) QVERIFY2(held >= 0 && held < 60, qPrintable(QString::number(held)));
        else QCOMPARE(held, booked);
        const Json report = sandbox_->send("GET", QStringLiteral("v2/getReportBySubmitV2/%1").arg(ue));
        QCOMPARE(QString::fromStdString(report.value("Time", std::string())), hms_text::format(held));
    }

    void aResumedTestShowsEachQuestionAsItWasLeft_data() {
        QTest::addColumn<int>("dwellOnSkippedMs");
        QTest::newRow("skipped question left at once") << 0;
        QTest::newRow("skipped question read for 3 s") << 3'000;
    }
    void aResumedTestShowsEachQuestionAsItWasLeft() {
        QFETCH(int, dwellOnSkippedMs);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        // Q1 answered, Q2 marked, Q3 answered and marked, Q4 a guess, Q5 skipped, Q6 answered and
        // on screen at the pause, Q7 to Q10 never opened.
        const QList<QList<Qt::Key>> keys{{Qt::Key_B}, {Qt::Key_R}, {Qt::Key_A, Qt::Key_R}, {Qt::Key_C, Qt::Key_G}, {}, {Qt::Key_D}};
        for (int i = 0; i < keys.size(); ++i) {
            clock.advance(i == 4 ? dwellOnSkippedMs : 2'000);
            for (Qt::Key k : keys[i]) key(k);
            if (i + 1 < keys.size()) key(Qt::Key_Right);
        }
        QCOMPARE(store_->currentQuestionIndex(), 5);
        const auto shown = [this, &questions] {
            QList<ExamAnswerState> states;
            for (const TestData& q : questions) states << answerStateOf(store_->answerFor(q.sId.value_or(QString())));
            return states;
        };
        const auto cells = [this] {
            QList<std::tuple<QuestionStatus, bool, bool>> looks;
            for (PaletteCellButton* cell : screen_->miniPalette()->cellButtons())
                looks << std::make_tuple(cell->look().status, cell->look().guess, cell->look().hasAnswer);
            return looks;
        };
        const QList<ExamAnswerState> before = shown();
        QCOMPARE(before.mid(0, 5), (QList<ExamAnswerState>{ExamAnswerState::attempted, ExamAnswerState::markedForReview,
                                                           ExamAnswerState::attemptedMarkedForReview, ExamAnswerState::attempted,
                                                           ExamAnswerState::skipped}));
        QCOMPARE(before.at(6), ExamAnswerState::notVisited);
        QVERIFY(store_->answerFor(questions[3].sId.value()) && !store_->answerFor(questions[3].sId.value())->guess.isEmpty());
        QTRY_COMPARE(screen_->miniPalette()->cellButtons().at(4)->look().status, QuestionStatus::skipped);
        const auto cellsBefore = cells();

        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        const std::optional<McqSessionState> saved = pausedSession(ue);
        QVERIFY(saved);

        // The program starts again later and the test is resumed from its card.
        clock.advance(120'000);
        resumeOnScreen(*saved, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(store_->currentQuestionIndex(), 5);
        QCOMPARE(shown(), before);
        QTRY_COMPARE(cells(), cellsBefore);
        QVERIFY(!store_->answerFor(questions[3].sId.value())->guess.isEmpty());
    }

    // Three answers given while the server is away wait on the device; the test is paused with
    // the three counted. The server comes back and refuses the first held answer (a 400): the
    // queue drops it and says so, but the paused session keeps all three, its card and its
    // resume both: the refused answer comes back chosen and unsent, to go to the server again.
    void aRefusedHeldAnswerStaysWithThePausedSession() {
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        const QUrl faults(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/", "mode": "reset"})"));
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        key(Qt::Key_Right);
        key(Qt::Key_A);
        const QString answerKey = QStringLiteral(":%1:").arg(ue);
        QVERIFY(waitFor([&] { return OfflineQueue::instance().pendingCountMatching(answerKey) >= 3; }, 30000));
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        const auto paused = [&]() -> std::optional<McqSessionState> {
            for (const McqSessionState& s : world_->services().sessions().listResumable())
                if (s.userExamId == ue) return s;
            return std::nullopt;
        };
        QVERIFY(paused());
        QCOMPARE(paused()->answeredCount(), 3);

        // The server is back and refuses the first answer it is given again.
        testing_support::awaitTask(resilient_http_shim::del(faults));
        testing_support::awaitTask(resilient_http_shim::post(
            faults, HttpHeaders{{"Content-Type", "application/json"}},
            R"({"path_prefix": "/api/UserAnswer/v2/createV2", "method": "POST", "mode": "reject", "count": 1})"));
        QSignalSpy told(&OfflineQueue::instance(), &OfflineQueue::writesRefused);
        testing_support::awaitTask(OfflineQueue::instance().flush());
        QVERIFY(waitFor([&] { return OfflineQueue::instance().pendingCountMatching(answerKey) == 0; }, 20000));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toInt(), 1);
        QCOMPARE(heldOption(ue, questions[0].sId.value()), QString());
        QCOMPARE(heldOption(ue, questions[1].sId.value()), QStringLiteral("C"));
        QCOMPARE(heldOption(ue, questions[2].sId.value()), QStringLiteral("A"));
        QTest::qWait(300);
        QVERIFY(paused());
        compareShownCounts(*paused(), 3);
        QCOMPARE(chosenIn(*paused(), questions[0].sId.value()), QStringLiteral("B"));

        // Resumed, the refused answer is back on its question, unsent, and the resume's batch
        // gives it to the server, which takes it now; the two the server holds stand.
        const McqSessionState saved = *paused();
        resumeOnScreen(saved, true);
        if (QTest::currentTestFailed()) return;
        const ExamAnsModel* refused = store_->answerFor(questions[0].sId.value());
        QVERIFY(refused);
        QCOMPARE(refused->selectedOption, QStringLiteral("B"));
        QCOMPARE(store_->answerFor(questions[1].sId.value())->selectedOption, QStringLiteral("C"));
        QCOMPARE(store_->answerFor(questions[2].sId.value())->selectedOption, QStringLiteral("A"));
        screen_->jump(0);
        QTRY_COMPARE(store_->currentQuestionIndex(), 0);
        const QList<ExamOptionCard*> cards = screen_->optionCards();
        QCOMPARE(std::count_if(cards.begin(), cards.end(), [](ExamOptionCard* c) { return c->chosen(); }), 1);
        testing_support::awaitTask(store_->saveUnsaved());
        QVERIFY(waitFor([&] { return heldOption(ue, questions[0].sId.value()) == QStringLiteral("B"); }, 20000));
        delete screen_.data();
    }

private:
    // The server's switch that refuses every answer write at once (a 400, no connection lost),
    // on or off.
    void refuseAnswerWrites(bool on) {
        const QUrl faults(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        if (!on) {
            testing_support::awaitTask(resilient_http_shim::del(faults));
            return;
        }
        const HttpHeaders json{{"Content-Type", "application/json"}};
        for (const char* prefix : {"/api/UserAnswer", "/api/createUserAnswerByType"})
            testing_support::awaitTask(resilient_http_shim::post(
                faults, json, QStringLiteral(R"({"path_prefix": "%1", "mode": "reject", "count": 1000})").arg(QLatin1String(prefix)).toUtf8()));
    }

    // The session of `userExamId` the device keeps paused, if any.
    // The paused session resumed as its card resumes it (`asPending`: as the start-up sheet
    // hands it over): the screen the resume opens, on the page with its question and clock up.
    // `beforeShown` sees the new screen before it is first drawn.
    void resumeOnScreen(const McqSessionState& saved, bool asPending, const std::function<void(ExamScreen*)>& beforeShown = {}) {
        if (asPending) world_->services().resume().setPendingResume(saved);
        const ResumeOutcome out = testing_support::awaitTask(world_->services().resumer().resume(saved, nullptr));
        QCOMPARE(out.routeName, QStringLiteral("examScreen"));
        store_->disposeStore();
        screen_ = new ExamScreen(ExamLaunch::fromArguments(out.arguments));
        if (beforeShown) beforeShown(screen_);
        push(QStringLiteral("examScreen"), screen_);
        QVERIFY(waitFor([this] { return screen_ && screen_->countdown() && !screen_->optionCards().isEmpty(); }));
    }

    std::optional<McqSessionState> pausedSession(const QString& userExamId) {
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == userExamId) return s;
        return std::nullopt;
    }

    // "Pause & Exit", then "Pause": the screen goes and its session is kept paused.
    void pauseAndExit() {
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }));
    }

    static QString chosenIn(const McqSessionState& session, const QString& questionId) {
        for (const McqQuestionAnswer& a : session.answers)
            if (a.questionId == questionId) return a.selectedOptionId.value_or(QString());
        return QString();
    }

    // The paused session's count as its card, the start-up sheet and the continue row read it.
    static void compareShownCounts(const McqSessionState& session, int answered) {
        QCOMPARE(session.answeredCount(), answered);
        QVERIFY2(ResumePromptContent::from(session, Clock::nowMs()).countLine.startsWith(QStringLiteral("%1 of ").arg(answered)),
                 qPrintable(ResumePromptContent::from(session, Clock::nowMs()).countLine));
        QVERIFY2(show_test_rules::pausedProgressLine(session).startsWith(QStringLiteral("%1/").arg(answered)),
                 qPrintable(show_test_rules::pausedProgressLine(session)));
        QCOMPARE(ContinueLearningBuilder::fromMcqSession(session).answeredCount.value_or(-1), qint64(answered));
    }

private slots:
    // The server refuses every answer save at once: the two answers given then stay with the
    // paused attempt on this device (the session, its card, the start-up sheet count them) while
    // the server holds none, the minute's batch does not send them again, and the student is
    // told once, not once per refused write.
    void answersRefusedAtOnceStayWithThePausedAttempt() {
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        // The student was last told of a refusal in an earlier sitting: a write taken since
        // makes the next refusal worth telling again.
        OfflineQueue::instance().noteWriteAccepted();
        refuseAnswerWrites(true);
        QSignalSpy told(&OfflineQueue::instance(), &OfflineQueue::writesRefused);
        QSignalSpy refused(&OfflineQueue::instance(), &OfflineQueue::writeRefused);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        // Each save sends the answer on screen (the save before a move too): every one is refused.
        QVERIFY(waitFor([&] { return refused.size() >= 3; }, 20000));
        QTest::qWait(1000);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toInt(), 1);
        QCOMPARE(OfflineQueue::instance().pendingCountMatching(QStringLiteral(":%1:").arg(ue)), 0);
        QCOMPARE(world_->services().sessions().currentSession()->answeredCount(), 2);
        // The batch has nothing to send: the refused answers are not tried again every minute.
        for (const ExamAnsModel& r : store_->unsavedRecords()) QVERIFY2(r.selectedOption.isEmpty(), qPrintable(r.questionId));
        QVERIFY(!testing_support::awaitTask(store_->saveUnsaved()).has_value());

        // Paused with the server still refusing: the save of the question on screen is refused
        // too, and the kept session still holds both answers once its refusal is back.
        const qsizetype before = refused.size();
        pauseAndExit();
        QVERIFY(pausedSession(ue));
        QCOMPARE(pausedSession(ue)->answeredCount(), 2);
        QVERIFY(waitFor([&] { return refused.size() > before; }, 20000));
        QTest::qWait(300);
        QVERIFY(pausedSession(ue));
        compareShownCounts(*pausedSession(ue), 2);
        QCOMPARE(chosenIn(*pausedSession(ue), questions[0].sId.value()), QStringLiteral("B"));
        QCOMPARE(chosenIn(*pausedSession(ue), questions[1].sId.value()), QStringLiteral("C"));
        QCOMPARE(heldOption(ue, questions[0].sId.value()), QString());
        QCOMPARE(heldOption(ue, questions[1].sId.value()), QString());
        QCOMPARE(told.size(), 1);
        refuseAnswerWrites(false);
        if (screen_) delete screen_.data();
    }

    // Once the server takes answers again, a new answer is kept and counted with the paused
    // session, as is a refused one the student's next save of it sends again; one never sent
    // again stays out of the server's record and out of the batch, but the paused session on
    // this device keeps it for the resume to send.
    void answersGivenOnceTheServerTakesThemAgainAreKept() {
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        const QString q1 = questions[0].sId.value(), q2 = questions[1].sId.value(), q3 = questions[2].sId.value();
        refuseAnswerWrites(true);
        QSignalSpy told(&OfflineQueue::instance(), &OfflineQueue::writesRefused);
        QSignalSpy refused(&OfflineQueue::instance(), &OfflineQueue::writeRefused);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        QVERIFY(waitFor([&] { return refused.size() >= 3; }, 20000));
        QTest::qWait(1000);

        refuseAnswerWrites(false);
        // Leaving the second question saves its answer again, and the server takes it now.
        key(Qt::Key_Right);
        key(Qt::Key_A);
        QVERIFY(waitFor([&] { return heldOption(ue, q3) == QStringLiteral("A"); }, 20000));
        QVERIFY(waitFor([&] { return heldOption(ue, q2) == QStringLiteral("C"); }, 20000));
        QCOMPARE(heldOption(ue, q1), QString());
        QTest::qWait(500);
        // The first is still held back from the batch; the second, taken, goes with it again.
        bool secondInBatch = false;
        for (const ExamAnsModel& r : store_->unsavedRecords()) {
            QVERIFY(r.questionId != q1);
            secondInBatch = secondInBatch || r.questionId == q2;
        }
        QVERIFY(secondInBatch);
        pauseAndExit();
        QVERIFY(waitFor([&] { return pausedSession(ue).has_value(); }));
        QTest::qWait(500);
        const McqSessionState kept = *pausedSession(ue);
        QCOMPARE(chosenIn(kept, q1), QStringLiteral("B"));
        QCOMPARE(chosenIn(kept, q2), QStringLiteral("C"));
        QCOMPARE(chosenIn(kept, q3), QStringLiteral("A"));
        compareShownCounts(kept, 3);
        QCOMPARE(heldOption(ue, q1), QString());
        QCOMPARE(told.size(), 1);
        if (screen_) delete screen_.data();
    }

    // "Take a break?" read for twenty seconds and turned down, by its button or by Escape: the
    // clock and the question's time stood still under it, and go on from where they stood.
    void keepGoingAfterThePauseQuestionGoesOnFromTheHeldTime_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Keep going") << false;
        QTest::newRow("Escape") << true;
    }
    void keepGoingAfterThePauseQuestionGoesOnFromTheHeldTime() {
        QFETCH(bool, byEscape);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamTimerChip* chip = openIdleExam(QStringLiteral("t-held"), QStringLiteral("00:15:00"), QStringLiteral("McqExam"));
        QVERIFY(chip);
        clock.advance(30'000);
        QTRY_COMPARE(chip->remainingSeconds(), 900 - 30);
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        clock.advance(20'000);
        QTest::qWait(50);
        QCOMPARE(chip->remainingSeconds(), 900 - 30);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:30"));
        QCOMPARE(store_->tracker().getCurrentTime(), QStringLiteral("00:00:30"));
        if (byEscape) QTest::keyClick(pause, Qt::Key_Escape);
        else QTest::mouseClick(pause->keepGoingButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_ && screen_->countdown()->isTicking(); }));
        QVERIFY(!findIn<ExamPauseDialog>(world_->window()) || !findIn<ExamPauseDialog>(world_->window())->isVisible());
        clock.advance(5'000);
        QTRY_COMPARE(chip->remainingSeconds(), 900 - 35);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:25"));
        QCOMPARE(store_->tracker().getCurrentTime(), QStringLiteral("00:00:35"));
    }

    // The exam's time runs on while a submission sheet is open (the server counts it), and the
    // sheet and the chip show it running: fifteen seconds later both read fifteen seconds less.
    void theClockRunsUnderTheSubmitSheets_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("the confirmation") << QStringLiteral("McqExam");
        QTest::newRow("the summary") << QStringLiteral("Custom");
    }
    void theClockRunsUnderTheSubmitSheets() {
        QFETCH(QString, type);
        VirtualClock clock;
        Clock::setSource(&clock);
        // However the test ends, the screen goes while the test's clock is still there.
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamTimerChip* chip = openIdleExam(QStringLiteral("t-sheet"), QStringLiteral("00:15:00"), type);
        QVERIFY(chip);
        clock.advance(7'000);
        const bool summary = type == QLatin1String("Custom");
        startTask(QStringLiteral("test sheet"), summary ? screen_->openBottomSheet() : screen_->showSubmitConfirmation());
        SubmitConfirmDialog* confirm = nullptr;
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] {
            return summary ? (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr
                           : (confirm = findIn<SubmitConfirmDialog>(world_->window())) != nullptr;
        }));
        const auto shown = [&] {
            if (!summary) return confirm->timeLineText();
            for (auto* t : sheet->findChildren<QWidget*>())
                if (t->accessibleName().startsWith(QLatin1String("Time Left "))) return t->accessibleName();
            return QString();
        };
        QCOMPARE(shown(), summary ? QStringLiteral("Time Left 00:14:53") : SubmitConfirmDialog({0, 3, 893}).timeLineText());
        clock.advance(15'000);
        QTRY_COMPARE(chip->remainingSeconds(), 900 - 22);
        QCOMPARE(shown(), summary ? QStringLiteral("Time Left 00:14:38") : SubmitConfirmDialog({0, 3, 878}).timeLineText());
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:38"));
        screen_->deleteLater();
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        Clock::setSource(nullptr);
    }

    // A custom module's test is handed in with the time its clock ran (73 s here), not left for
    // the server to add up from the answers it got: the last answer's save may still be on its
    // way, and its question's time with it.
    void aCustomTestIsHandedInWithItsClock() {
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamTimerChip* chip = openIdleExam(QStringLiteral("t-clock"), QStringLiteral("00:03:00"), QStringLiteral("Custom"));
        QVERIFY(chip);
        // A signed-in student: the hand-in goes with a token.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(QStringLiteral("tok-clock")) : QVariant();
                                        });
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(QStringLiteral("tok-clock")));
        clock.advance(73'000);
        QTRY_COMPARE(chip->remainingSeconds(), 180 - 73);
        startTask(QStringLiteral("test sheet"), screen_->openBottomSheet());
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        const auto handIn = [this]() -> std::optional<QUrl> {
            for (const HttpRequest& r : world_->net().requests)
                if (r.url.path().contains(QLatin1String("/getCustomReportBySubmit/ue-clock"))) return r.url;
            return std::nullopt;
        };
        QVERIFY(waitFor([&] { return handIn().has_value(); }));
        QCOMPARE(QUrlQuery(*handIn()).queryItemValue(QStringLiteral("time_used_seconds")), QStringLiteral("73"));
    }

    // A mock's leave question asked by the timed exam itself (without the mock's own question)
    // quotes the time left as the clock runs on while it is read: the mock's time does not
    // stop for the question.
    void theMocksPlainLeaveQuestionRunsWithTheClock_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("a mock") << QStringLiteral("MockExam");
        QTest::newRow("a master test") << QStringLiteral("MasterTest");
    }
    void theMocksPlainLeaveQuestionRunsWithTheClock() {
        QFETCH(QString, type);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(3); };
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-plain"), QStringLiteral("00:10:00"), localPaper(3));
        launch.id = QStringLiteral("t-plain");
        launch.userexamId = QStringLiteral("ue-plain");
        launch.type = type;
        openExam(launch);
        auto* chip = screen_ ? screen_->findChild<ExamTimerChip*>() : nullptr;
        QVERIFY(chip);
        clock.advance(30'000);
        QTRY_COMPARE(chip->remainingSeconds(), 570);
        QTest::keyClick(screen_, Qt::Key_Escape);
        ExitConfirmDialog* ask = nullptr;
        QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        const auto texts = [&] {
            QStringList all;
            for (KitText* t : ask->findChildren<KitText*>()) all << t->text();
            return all.join(QLatin1Char('|'));
        };
        QVERIFY2(texts().contains(QStringLiteral("00:09:30 left")), qPrintable(texts()));
        clock.advance(5'000);
        QTRY_COMPARE(chip->remainingSeconds(), 565);
        QTRY_VERIFY2(texts().contains(QStringLiteral("00:09:25 left")), qPrintable(texts()));
        emit ask->decided(false);
    }

    // While the leave question of a test the student made is read, the clock beside it shows
    // the time the question quotes; leaving keeps that time, staying shows the running clock.
    void theLeaveQuestionAndTheClockAgree_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("leave");
        QTest::newRow("a custom test, left") << QStringLiteral("Custom") << true;
        QTest::newRow("a custom test, stayed") << QStringLiteral("Custom") << false;
        QTest::newRow("a test of bookmarks, left") << QStringLiteral("McqBookmark") << true;
    }
    void theLeaveQuestionAndTheClockAgree() {
        QFETCH(QString, type);
        QFETCH(bool, leave);
        VirtualClock clock;
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([this] {
            delete screen_.data();
            Clock::setSource(nullptr);
        });
        ExamTimerChip* chip = openIdleExam(QStringLiteral("t-shown"), QStringLiteral("00:10:00"), type);
        QVERIFY(chip);
        clock.advance(30'000);
        QTRY_COMPARE(chip->remainingSeconds(), 570);
        QTest::keyClick(screen_, Qt::Key_Escape);
        ExitConfirmDialog* ask = nullptr;
        QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QStringList texts;
        for (KitText* t : ask->findChildren<KitText*>()) texts << t->text();
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("00:09:30 left")), qPrintable(texts.join(QLatin1Char('|'))));
        // Read for a few seconds: the clock still shows what the question says.
        clock.advance(3'000);
        QTest::qWait(20);
        QCOMPARE(chip->remainingSeconds(), 570);
        QPointer<QWidget> shown(ask);
        emit ask->decided(leave);
        if (!leave) {
            QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
            QVERIFY(waitFor([&] { return screen_ && screen_->countdown()->isTicking(); }));
            clock.advance(1'000);
            QTRY_COMPARE(chip->remainingSeconds(), 566);
            return;
        }
        QVERIFY(waitFor([&] { return !screen_ || !screen_->isVisible(); }));
        std::optional<McqSessionState> saved;
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == QStringLiteral("ue-shown")) saved = s;
        QVERIFY(saved);
        QCOMPARE(saved->elapsedSeconds, qint64(30));
    }

    // The timed exam puts no tour question over itself, bank test or a test the student made
    // alike: its clock runs from the first second, so there is no moment free of the exam. The
    // tour stays unseen and undeclined for the screens that ask at their start.
    void theExamAsksNoTourQuestion_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("a bank test") << QStringLiteral("McqExam");
        QTest::newRow("a test the student made") << QStringLiteral("Custom");
    }
    void theExamAsksNoTourQuestion() {
        QFETCH(QString, type);
        WalkthroughService& tours = WalkthroughService::instance();
        tours.clearOne(QStringLiteral("mcq_attempt"));
        const auto restore = qScopeGuard([this] {
            WalkthroughService::instance().markTaken(QStringLiteral("mcq_attempt"));
            delete screen_.data();
        });
        ExamTimerChip* chip = openIdleExam(QStringLiteral("t-tour"), QStringLiteral("00:10:00"), type, true);
        QVERIFY(chip);
        activate();
        QTest::qWait(2'500);
        QVERIFY(!findIn<TutorialPromptDialog>(world_->window()));
        QVERIFY(screen_->countdown()->isTicking());
        QVERIFY(chip->remainingSeconds() < 600);
        QVERIFY(testing_support::awaitTask(tours.shouldShow(QStringLiteral("mcq_attempt"))));
        QVERIFY(!tours.declinedForNow(QStringLiteral("mcq_attempt")));
    }

    // A paused exam lets go of its session: when the program is started again (while the first
    // one has not quite gone) and the attempt is resumed and submitted there, nothing of the first
    // program writes the paused session back, so the test's page lists the attempt.
    void aPausedExamLetsGoOfItsSession() {
        VirtualClock clock;
        Clock::setSource(&clock);
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-let-go"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("t-let-go");
        launch.userexamId = QStringLiteral("ue-let-go");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        key(Qt::Key_B);
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(pause->pauseButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        const auto pausedHere = [](McqSessionPersistence& sessions) {
            const QList<McqSessionState> listed = sessions.listResumable();
            return std::any_of(listed.begin(), listed.end(), [](const McqSessionState& s) { return s.userExamId == QStringLiteral("ue-let-go"); });
        };
        QVERIFY(pausedHere(world_->services().sessions()));

        // The second program over the same stores resumes the attempt and submits it.
        McqSessionPersistence second(BoxStore::instance(), Preferences::instance(), world_->services().lifecycle());
        std::optional<McqSessionState> paused;
        for (const McqSessionState& s : second.listResumable())
            if (s.userExamId == QStringLiteral("ue-let-go")) paused = s;
        QVERIFY(paused);
        second.attachExistingSession(*paused);
        second.completeSession();
        QVERIFY(!pausedHere(second));

        // Well past the periodic saves of the first program: the attempt stays submitted.
        for (int i = 0; i < 4; ++i) {
            clock.advance(McqSessionPersistence::kSaveMs);
            QTest::qWait(20);
        }
        QVERIFY(!pausedHere(second));
        QVERIFY(!pausedHere(world_->services().sessions()));
        Clock::setSource(nullptr);
    }

    // The window closed in the middle of the exam (the student closes the program): the attempt
    // stays paused with its answer, the question on screen and the time the clock showed, and
    // the closed window holds it no longer, so the next start offers it.
    void closingTheWindowKeepsTheExamPaused() {
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-closed"), QStringLiteral("00:15:00"), localPaper(4));
        launch.id = QStringLiteral("t-closed");
        launch.userexamId = QStringLiteral("ue-closed");
        launch.type = QStringLiteral("McqExam");
        openExam(launch);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        QVERIFY(waitFor([&] { return store_->currentQuestionIndex() == 1; }));
        QTest::qWait(2200);
        const qint64 shown = 900 - exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime());
        QVERIFY(shown >= 2);
        store_ = nullptr;  // it goes with the window
        world_->closeWindow();
        QVERIFY(screen_.isNull());
        McqSessionPersistence& sessions = world_->services().sessions();
        QVERIFY(!sessions.currentSession());
        std::optional<McqSessionState> kept;
        for (const McqSessionState& s : sessions.listResumable())
            if (s.sessionId == QLatin1String("ue-closed")) kept = s;
        QVERIFY2(kept, "the exam left with the window is not offered to resume");
        QCOMPARE(kept->currentQuestionIndex, 1);
        QVERIFY(std::any_of(kept->answers.begin(), kept->answers.end(),
                            [](const McqQuestionAnswer& a) { return a.questionIndex == 0 && a.selectedOptionId == QStringLiteral("b"); }));
        QVERIFY2(std::abs(kept->elapsedSeconds - shown) <= 1, qPrintable(QString::number(kept->elapsedSeconds)));
    }

    // A mock (a Grand Mock) sat when the window is asked to close (Alt+F4, the close box): the
    // window waits until the answers the server does not hold yet have been sent, then closes,
    // and the attempt is offered again with its answers.
    void closingTheWindowSendsTheMocksAnswers() {
        QList<QStringList> batches;
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(4); };
        backend.saveAnswers = [&batches](QList<ExamAnsModel> records, QString) -> QCoro::Task<AnswerBatchOutcome> {
            QStringList sent;
            for (const ExamAnsModel& r : records) sent << r.questionId + QLatin1Char('=') + r.selectedOption;
            batches << sent;
            // The server answers a moment later, as it does.
            QTimer wait;
            wait.setSingleShot(true);
            wait.start(80);
            co_await qCoro(wait).waitForTimeout();
            co_return AnswerBatchOutcome::saved;
        };
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("mock-grand-1"), QStringLiteral("01:00:00"), localPaper(4));
        launch.id = QStringLiteral("mock-grand-1");
        launch.userexamId = QStringLiteral("ue-grand-closed");
        launch.type = QStringLiteral("MockExam");
        openExam(launch);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        QVERIFY(waitFor([&] { return store_->currentQuestionIndex() == 1; }));
        key(Qt::Key_C);
        QVERIFY(batches.isEmpty());
        QWidget* win = world_->window();
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(win->isVisible());
        QVERIFY(waitFor([&] { return !win->isVisible(); }));
        QCOMPARE(batches, (QList<QStringList>{{"q0=b", "q1=c"}}));
        QCOMPARE(store_->unsavedCount(), 0);
        store_ = nullptr;  // it goes with the window
        world_->closeWindow();
        QVERIFY(screen_.isNull());
        std::optional<McqSessionState> kept;
        for (const McqSessionState& st : world_->services().sessions().listResumable())
            if (st.userExamId == QLatin1String("ue-grand-closed")) kept = st;
        QVERIFY2(kept, "the mock left with the window is not offered to resume");
        QCOMPARE(kept->sessionType, McqSessionType::mock);
        QCOMPARE(kept->currentQuestionIndex, 1);
        QCOMPARE(kept->answeredCount(), 2);
    }

    // A Grand Mock started with five attempts already paused keeps no copy on the device. It goes
    // on (the student is told; "Back" puts the question away, not the exam), each answer reaches
    // the server as it is given, and no paused session holds it. Taken up again from the server
    // after the program was closed, it shows those answers, held as the server's (none is sent
    // again), and its clock goes on from where the answers left it, not afresh, and not from a
    // time left that the device's own record of the attempt (kept at a crash) overstates.
    void aGrandMockOverThePauseLimitGoesOnAndIsTakenUpFromTheServer_data() {
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("from the mock's page") << QString();
        QTest::newRow("after a crash") << QStringLiteral("00:14:00");
    }
    void aGrandMockOverThePauseLimitGoesOnAndIsTakenUpFromTheServer() {
        QFETCH(QString, handedOver);
        pausedBefore_ = 5;
        remainingTime_ = QStringLiteral("00:10:00");
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, QStringLiteral("mock-grand-1"), QStringLiteral("MockExam"));
        pausedBefore_ = 0;
        remainingTime_.clear();
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(waitFor([&] { return (dialog = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QCOMPARE(dialog->accessibleName(), QStringLiteral("You've hit the pause limit"));
        emit dialog->decided(false);
        QTest::qWait(300);
        QVERIFY2(screen_ && screen_->isVisible(), "the mock was left at the pause limit");
        activate();
        key(Qt::Key_B);
        const QString first = card(1)->value();
        key(Qt::Key_Right);
        QVERIFY(waitFor([&] { return store_->currentQuestionIndex() == 1; }));
        key(Qt::Key_C);
        const QString second = card(2)->value();
        const QString q0 = questions[0].sId.value(), q1 = questions[1].sId.value();
        const auto held = [&](const QString& qid) { return QString::fromStdString(serverAnswer(ue, qid).value("selected_option", std::string())); };
        QVERIFY(waitFor([&] { return held(q0) == first && held(q1) == second; }, 15000));
        QVERIFY(!pausedSession(ue));

        // The program closes and starts again; the attempt is opened from what the server holds.
        store_ = nullptr;  // it goes with the window
        world_->closeWindow();
        QVERIFY(screen_.isNull());
        world_.reset();
        pausedBefore_ = 5;  // still at the limit: going on with this attempt starts nothing new
        makeSandboxWorld(false, QSize(900, 760));
        pausedBefore_ = 0;
        ExamLaunch again;
        again.paper = paperOf(QStringLiteral("mock-grand-1"), QStringLiteral("00:15:00"), questions);
        again.id = QStringLiteral("mock-grand-1");
        again.userexamId = ue;
        again.type = QStringLiteral("MockExam");
        again.remainingTime = handedOver;
        again.answersOnServer = true;
        openExam(again);
        QVERIFY(screen_);
        const auto chosen = [&](const QString& qid) {
            const ExamAnsModel* a = store_->answerFor(qid);
            return a ? a->selectedOption : QString();
        };
        QVERIFY(waitFor([&] { return chosen(q0) == first && chosen(q1) == second; }));
        QVERIFY2(!findIn<ExitConfirmDialog>(world_->window()), "the attempt taken up again was told it is a new one");
        QCOMPARE(store_->unsavedCount(), 0);
        QVERIFY(waitFor([&] { return card(1) && card(1)->chosen(); }));
        // Ten minutes were left when the answers were given, a few seconds ago.
        const qint64 left = exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime());
        QVERIFY2(left <= 600 && left >= 570, qPrintable(screen_->countdown()->getCurrentTime()));
    }

    // The server is gone in the middle of the attempt: answers wait in the offline queue and
    // the badge says so instead of "Saved"; the submission does not go ahead without them: it
    // is held on the device, the exam closes back to the test's page without a report, and the
    // attempt is no longer offered as paused. With the server back the held submission goes,
    // answers first, and the server has the attempt submitted with every answer.
    void submissionWithTheServerGoneIsHeld() {
        sandbox_ = std::make_unique<SandboxSession>();
        QVERIFY(sandbox_->started);
        sandbox_->resetAndSignIn();
        const Json created = sandbox_->send("POST", QStringLiteral("v2/UserExam/create"),
                                            Json{{"exam_id", kExam.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}});
        const QString ue = QString::fromStdString(created.value("_id", std::string()));
        QVERIFY(!ue.isEmpty());
        QList<TestData> questions;
        for (const Json& q : sandbox_->send("GET", QStringLiteral("getMcqQuestionList/%1").arg(kExam))) questions << TestData::fromJson(q);
        makeWorld(false, ExamStoreBackend::production());
        HttpTransport::setCurrent(nullptr);
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(sandbox_->token) : QVariant();
                                        });
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), world_->window());
        AppScope::of(world_->window())->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        ExamLaunch launch;
        launch.paper = paperOf(kExam, QStringLiteral("00:15:00"), questions);
        launch.id = kExam;
        launch.userexamId = ue;
        launch.type = QStringLiteral("McqExam");
        QElapsedTimer sitting;
        sitting.start();
        openExam(launch);
        key(Qt::Key_B);
        QVERIFY(waitFor([&] { return heldOption(ue, questions[0].sId.value()) == QStringLiteral("B"); }));
        QVERIFY(waitFor([&] { return screen_->saveIndicator()->label() == QStringLiteral("Saved"); }));

        // The server goes away: the next answer waits on the device, and the badge says so.
        const QUrl faults(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/", "mode": "reset"})"));
        key(Qt::Key_Right);
        key(Qt::Key_C);
        QVERIFY(waitFor([] { return OfflineQueue::instance().pendingCount() >= 1; }, 20000));
        QVERIFY(waitFor([&] { return screen_->saveIndicator()->label() == QStringLiteral("Saved offline"); }));
        QVERIFY(screen_->saveIndicator()->accessibleName().contains(QStringLiteral("waiting for the server")));
        shot(QStringLiteral("exam_saved_offline_light"));

        screen_->jump(int(questions.size()) - 1);
        QTest::mouseClick(screen_->prevNextRow()->forward(), Qt::LeftButton);
        SubmitConfirmDialog* confirm = nullptr;
        QVERIFY(waitFor([&] { return (confirm = findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }));
        const qint64 onTheClock = 900 - exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime());
        emit confirm->decided(true);
        // The wait says at once that the answers are safe, whatever the server does.
        QWidget* wait = nullptr;
        QVERIFY(waitFor([&] { return (wait = world_->window()->findChild<QWidget*>(QStringLiteral("LoadingBox"))) != nullptr; }, 3000));
        QCOMPARE(wait->accessibleName(), QStringLiteral("Submitting your test… Your answers are kept on this device until the server has them."));
        QVERIFY(waitFor([&] { return screen_.isNull(); }, 30000));
        const qint64 usedSeconds = sitting.elapsed() / 1000 + 1;
        // Back on the test's page, no report; the submission waits, the attempt is not paused.
        QVERIFY(std::none_of(world_->opened.begin(), world_->opened.end(),
                             [](const auto& o) { return o.first == QLatin1String("examReportScreen"); }));
        QCOMPARE(held->heldFor(kExam), QStringList{ue});
        const QList<McqSessionState> resumable = world_->services().sessions().listResumable();
        QVERIFY(std::none_of(resumable.begin(), resumable.end(), [&](const McqSessionState& s) { return s.userExamId == ue; }));

        // The server is back: the answers go, then the submission.
        testing_support::awaitTask(resilient_http_shim::del(faults));
        QVERIFY(testing_support::awaitTask(held->send(ue)));
        QVERIFY(held->heldFor(kExam).isEmpty());
        QCOMPARE(heldOption(ue, questions[1].sId.value()), QStringLiteral("C"));
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + kExam), {}));
        bool submitted = false;
        for (const Json& a : json_kit::parse(reply.body).value("data", Json::array()))
            if (a.value("id", std::string()) == ue.toStdString()) submitted = a.value("submitted", false);
        QVERIFY(submitted);
        // The time taken is the time the sitting used, on the report and on the merit list,
        // however the answers and the submission travelled (never the countdown's reading).
        const Json report = sandbox_->send("GET", QStringLiteral("v2/getReportBySubmitV2/%1").arg(ue));
        const qint64 reported = exam_type_rules::parseHmsToSeconds(QString::fromStdString(report.value("Time", std::string())));
        QVERIFY2(reported >= 1 && reported <= usedSeconds, qPrintable(QStringLiteral("%1 s reported after %2 s").arg(reported).arg(usedSeconds)));
        // To the second: the time the countdown had used when the student submitted.
        QVERIFY2(reported >= onTheClock && reported <= onTheClock + 1,
                 qPrintable(QStringLiteral("%1 s reported, %2 s on the clock").arg(reported).arg(onTheClock)));
        bool ranked = false;
        for (const Json& row : sandbox_->send("GET", QStringLiteral("v2/getMeritList2/%1").arg(kExam)))
            if (row.value("isMyRank", false)) {
                ranked = true;
                QCOMPARE(row.value("time", std::string()), report.value("Time", std::string()));
            }
        QVERIFY(ranked);
    }

    // A paper whose question ids hold quotes and brackets (valid JSON from a hostile proxy): each
    // answer goes out with its id intact (the refusal that comes back names that very id), the
    // server refuses them (it knows no such question), and the hand-in does not pass for one:
    // no report opens, the student is told, and the test (or the Grand Mock, with its time left)
    // stays paused with its answers. A Grand Mock whose time ran out is handed in as the server
    // holds it, and no report is shown as the student's result; the student is told.
    void aHandInAfterRefusedAnswersIsNoSuccess_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("a test") << kExam << QStringLiteral("McqExam") << QString();
        QTest::newRow("a grand mock") << QStringLiteral("mock-grand-1") << QStringLiteral("MockExam") << QString();
        QTest::newRow("a grand mock whose time ran out") << QStringLiteral("mock-grand-1") << QStringLiteral("MockExam") << QStringLiteral("00:00:08");
    }
    void aHandInAfterRefusedAnswersIsNoSuccess() {
        QFETCH(QString, exam);
        QFETCH(QString, type);
        QFETCH(QString, remaining);
        const bool mock = type == QLatin1String("MockExam");
        const bool ranOut = !remaining.isEmpty();
        remainingTime_ = remaining;
        alterPaper_ = [](QList<TestData>& paper) {
            for (TestData& q : paper) q.sId = q.sId.value_or(QString()) + QStringLiteral("\"]}, {\"x");
        };
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, exam, type);
        alterPaper_ = {};
        remainingTime_.clear();
        QVERIFY(screen_);
        const QString ue = launch.userexamId;
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        QVERIFY(waitFor([&] { return store_ && store_->refusedCount() == 2; }, 30000));
        QVERIFY(store_->heldBack(questions[0].sId.value(), QStringLiteral("B")));
        if (!ranOut) startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return screen_.isNull(); }, 30000));
        QVERIFY(std::none_of(world_->opened.begin(), world_->opened.end(), [](const auto& o) { return o.first == QLatin1String("examReportScreen"); }));
        const bool onItsPage = std::any_of(world_->opened.begin(), world_->opened.end(),
                                           [](const auto& o) { return o.first == QLatin1String("allselecttestlist"); });
        QCOMPARE(onItsPage, ranOut);
        QCOMPARE(pausedSession(ue).has_value(), !ranOut);
        const QString notice = ranOut ? ExamSubmission::handedInWithoutNotice(2) : ExamSubmission::refusedAnswersNotice(2, mock);
        QVERIFY(waitFor([&] {
            const QList<BottomToastOverlayContainer*> shown = BottomToast::visibleToasts(world_->window());
            return std::any_of(shown.begin(), shown.end(), [&](auto* t) { return t->message() == notice; });
        }));
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + exam), {}));
        bool listed = false;
        for (const Json& a : json_kit::parse(reply.body).value("data", Json::array()))
            if (a.value("id", std::string()) == ue.toStdString()) {
                listed = true;
                QCOMPARE(a.value("submitted", false), ranOut);
            }
        QVERIFY(listed);
    }

    // A custom test handed in while the server refuses the answer saves waits for its answers:
    // the hand-in is held on the device (no report, the attempt no longer offered as paused, the
    // student told), and once the server takes answers again they go first and the hand-in after
    // them, so the report counts the answers that waited.
    void aCustomTestsHandInWaitsForItsAnswers() {
        sandbox_ = std::make_unique<SandboxSession>();
        QVERIFY(sandbox_->started);
        sandbox_->resetAndSignIn();
        makeWorld(false, ExamStoreBackend::production());
        HttpTransport::setCurrent(nullptr);
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(sandbox_->token) : QVariant();
                                        });
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(sandbox_->token));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), world_->window());
        AppScope::of(world_->window())->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        // The student's own test of three questions and an attempt of it.
        const ApiService api;
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Renal mix");
        request.description = QStringLiteral("Revision");
        request.numberOfQuestions = 3;
        request.timeDuration = QStringLiteral("00:05:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const QString testId = testing_support::awaitTask(api.createCustomTest(request)).sId.value_or(QString());
        QVERIFY(!testId.isEmpty());
        const Json attempt = testing_support::awaitTask(api.onCreateCustomeExamCreate(
            QStringLiteral("Custom"), Json{{"customTest_id", testId.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:05:00"}, {"isCustom", true}}));
        const QString ue = json_kit::textForm(json_kit::valueAt(attempt, "_id"));
        QVERIFY(!ue.isEmpty());
        QList<TestData> questions;
        for (const auto& d : testing_support::awaitTask(api.customTestList()).data.value_or(QList<my_custom_test_list_model::Data>{}))
            if (d.sId == testId)
                for (const my_custom_test_list_model::TestData& q : d.test.value_or(QList<my_custom_test_list_model::TestData>{}))
                    questions << TestData::fromJson(q.toJson());
        QVERIFY(questions.size() >= 2);
        ExamLaunch launch;
        launch.paper = paperOf(testId, QStringLiteral("00:05:00"), questions);
        launch.id = launch.customTestId = testId;
        launch.userexamId = ue;
        launch.type = QStringLiteral("Custom");
        openExam(launch);
        activate();
        screen_->setFocus();
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);

        // The server refuses the answer saves: the answers, which go when the test is handed in,
        // wait on the device.
        const QUrl faults(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        auto lift = qScopeGuard([faults] { testing_support::awaitTask(resilient_http_shim::del(faults)); });
        testing_support::awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/", "method": "POST", "mode": "503"})"));
        const QString keyPart = QLatin1Char(':') + ue + QLatin1Char(':');
        startTask(QStringLiteral("test sheet"), screen_->openBottomSheet());
        SubmissionSummaryDialog* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull(); }, 30000));
        QVERIFY(OfflineQueue::instance().pendingCountMatching(keyPart) >= 1);
        QVERIFY(held->isHeld(ue));
        const QList<McqSessionState> resumable = world_->services().sessions().listResumable();
        QVERIFY(std::none_of(resumable.begin(), resumable.end(), [&](const McqSessionState& s) { return s.userExamId == ue; }));
        QVERIFY(waitFor([&] {
            const QList<BottomToastOverlayContainer*> shown = BottomToast::visibleToasts(world_->window());
            return std::any_of(shown.begin(), shown.end(), [](auto* t) { return t->message() == HeldTestSubmissions::customNotice(); });
        }));

        // The server takes answers again: the answers, then the hand-in.
        lift.dismiss();
        testing_support::awaitTask(resilient_http_shim::del(faults));
        QVERIFY(testing_support::awaitTask(held->send(ue)));
        QVERIFY(!held->isHeld(ue));
        const CustomTestReportByCategoryModel report = testing_support::awaitTask(api.reportsByCustomTestExam(ue));
        QCOMPARE(report.correctAnswers.value_or(0) + report.incorrectAnswers.value_or(0), qint64(2));
    }

    // Time-up: the dialog and the 10 s grace race; whichever comes first submits, once.
    void timeUpRace_data() {
        QTest::addColumn<bool>("confirmAtOnce");
        QTest::newRow("dialog left alone") << false;
        QTest::newRow("confirmed at once") << true;
    }
    void timeUpRace() {
        QFETCH(bool, confirmAtOnce);
        VirtualClock clock;
        Clock::setSource(&clock);
        int saves = 0;
        ExamStoreBackend backend = idleExamBackend();
        backend.saveAnswers = [&saves](QList<ExamAnsModel>, QString) -> QCoro::Task<AnswerBatchOutcome> {
            ++saves;
            co_return AnswerBatchOutcome::saved;
        };
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:00:05"), localPaper(5));
        launch.id = QStringLiteral("t-local");
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = QStringLiteral("McqBookmark");
        openExam(launch);
        key(Qt::Key_A);
        clock.advance(5'000);
        QTest::qWait(30);
        QVERIFY(screen_->expired());
        SubmitConfirmDialog* dialog = nullptr;
        QVERIFY(waitFor([&] { return (dialog = findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }));
        if (confirmAtOnce) {
            emit dialog->decided(true);
            QVERIFY(waitFor([&] { return screen_.isNull(); }));
        } else {
            clock.advance(9'000);
            QTest::qWait(30);
            QVERIFY(screen_);
            clock.advance(1'000);
            QVERIFY(waitFor([&] { return screen_.isNull(); }));
        }
        clock.advance(20'000);
        QTest::qWait(50);
        QCOMPARE(saves, 1);
        QVERIFY(!findIn<SubmitConfirmDialog>(world_->window()));
        Clock::setSource(nullptr);
    }

    // The summary a "Review" opens and what its buttons offer, by type and time left.
    void reviewSummary_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QSize>("window");
        QTest::newRow("mock with time left") << QStringLiteral("MockExam") << true << true << QSize(900, 760);
        QTest::newRow("mock, 1280 x 720") << QStringLiteral("MockExam") << true << true << QSize(1280, 720);
        QTest::newRow("mock, 1024 x 700") << QStringLiteral("MockExam") << true << true << QSize(1024, 700);
        QTest::newRow("mock, 800 x 600") << QStringLiteral("MockExam") << true << true << QSize(800, 600);
        QTest::newRow("bookmark test") << QStringLiteral("McqBookmark") << true << true << QSize(900, 760);
        QTest::newRow("bookmark test, low window") << QStringLiteral("McqBookmark") << true << true << QSize(800, 480);
    }
    void reviewSummary() {
        QFETCH(QString, type);
        QFETCH(bool, cancel);
        QFETCH(bool, submit);
        QFETCH(QSize, window);
        // A mock loads its own paper: here the store's loader answers with the local one.
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(5); };
        makeWorld(false, backend, window);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:10:00"), localPaper(5));
        launch.id = QStringLiteral("t-local");
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = type;
        openExam(launch);
        QCOMPARE(screen_->appBarAction()->accessibleName(), QStringLiteral("Review"));
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        SubmissionSummaryDialog* summary = nullptr;
        QVERIFY(waitFor([&] { return (summary = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QCOMPARE(summary->cancelButton() != nullptr, cancel);
        QCOMPARE(summary->submitButton() != nullptr, submit);
        // At most 468 wide and 60 % of the window high, its card included.
        AttemptViewsWorld::settle();
        QWidget* card = summary->parentWidget();
        QVERIFY(summary->width() <= 468);
        QVERIFY2(card->height() <= int(window.height() * 0.6), qPrintable(QString::number(card->height())));
        if (submit) {
            // Whole and inside the window: a button pushed below the card's edge cannot be pressed.
            QWidget* button = summary->submitButton();
            QVERIFY(button->isVisible() && button->height() > 0);
            const QRect inWindow(button->mapTo(world_->window(), QPoint(0, 0)), button->size());
            const QRect inCard(button->mapTo(card, QPoint(0, 0)), button->size());
            QVERIFY2(world_->window()->rect().contains(inWindow) && card->rect().contains(inCard), qPrintable(QString::number(inWindow.bottom())));
        }
        if (type == QLatin1String("McqBookmark")) shot(QStringLiteral("exam_summary_%1_light").arg(window.height()));
        QTest::keyClick(summary, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !findIn<SubmissionSummaryDialog>(world_->window()); }));
        QVERIFY(screen_);
    }

    // The summary of a custom module's test counts each question once, in its cell's state: two
    // answers, an answer tagged as a guess (a guess only), a question marked without an answer,
    // and the fifth question, open on screen, seen and so not "not visited"; the rows add up to
    // the paper. The answers are given by keys.
    void theSummaryCountsEachQuestionOnce() {
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:10:00"), localPaper(10));
        launch.id = launch.userexamId = QStringLiteral("ue-module");
        launch.type = QStringLiteral("Custom");
        launch.customTestId = QStringLiteral("mod-1");
        openExam(launch);
        activate();
        screen_->setFocus();
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        key(Qt::Key_Right);
        key(Qt::Key_A);
        key(Qt::Key_G);
        QVERIFY(store_->isGuess());
        key(Qt::Key_Right);
        key(Qt::Key_R);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 4);

        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        SubmissionSummaryDialog* summary = nullptr;
        QVERIFY(waitFor([&] { return (summary = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QCOMPARE(summary->rowTexts(), (QStringList{QStringLiteral("Attempted 02"), QStringLiteral("Marked for Review 01"),
                                                   QStringLiteral("Attempted and Marked for Review 00"), QStringLiteral("Skipped 01"),
                                                   QStringLiteral("Guess 01"), QStringLiteral("Not Visited 05")}));
        QTest::keyClick(summary, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !findIn<SubmissionSummaryDialog>(world_->window()); }));
    }

    // A bookmark or custom test's submission refreshes that test's analysis through the bookmark
    // builder's refresher; without its test id nothing is refreshed (never another test's).
    void customAnalysisRefresh_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("customTestId");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("custom test") << QStringLiteral("Custom") << QStringLiteral("ct-9") << QStringList{"Custom ct-9 all"};
        QTest::newRow("custom test without its id") << QStringLiteral("Custom") << QString() << QStringList{};
        QTest::newRow("bookmark test") << QStringLiteral("MockBookmark") << QStringLiteral("bm-2") << QStringList{"MockBookmark bm-2 all"};
        QTest::newRow("hub test") << QStringLiteral("McqExam") << QStringLiteral("ct-9") << QStringList{};
    }
    void customAnalysisRefresh() {
        QFETCH(QString, type);
        QFETCH(QString, customTestId);
        QFETCH(QStringList, calls);
        struct Recording : CustomAnalysisRefresher {
            QStringList calls;
            void refreshCustomAnalysis(const QString& t, const QString& id, bool all) override {
                calls << QStringLiteral("%1 %2 %3").arg(t, id, all ? QStringLiteral("all") : QStringLiteral("unsolved"));
            }
        };
        makeWorld(false, idleExamBackend());
        // The server takes the hand-in (a refused one refreshes nothing: the attempt stays open).
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(QStringLiteral("tok-local")) : QVariant();
                                        });
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(QStringLiteral("tok-local")));
        const QString api = QUrl(ServiceRoots::apiRoot()).path();
        world_->net().on("GET", api + QStringLiteral("/getCustomReportBySubmit/ue-local"), testing_support::FakeTransport::Answer::json(200, R"({})"));
        // Every bookmark's pool (the test sat is all of it) is read under its own id.
        world_->net().on("GET", api + QStringLiteral("/getCustomUserExamList/") + ApiService::allBookmarksId(), testing_support::FakeTransport::Answer::json(200, R"({})"));
        auto* refresher = new Recording;
        AppScope::of(world_->window())->provideInstance<CustomAnalysisRefresher>(QStringLiteral("CustomAnalysisRefresher"), refresher);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:10:00"), localPaper(3));
        launch.id = QStringLiteral("t-local");
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = type;
        launch.customTestId = customTestId;
        launch.isAllQSolve = true;
        openExam(launch);
        key(Qt::Key_A);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return !screen_ || !screen_->isVisible(); }, 8000));
        QCOMPARE(refresher->calls, calls);
    }

    // A mock handed in in the timed screen is handed to the server: its submission waits in the
    // queue (here no server takes it) under its attempt, saying whether its clock ended it.
    void mockSubmissionGoesToTheServer_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("submitted with time left") << QStringLiteral("00:10:00") << false;
        QTest::newRow("its clock ran out") << QStringLiteral("00:00:02") << true;
    }
    void mockSubmissionGoesToTheServer() {
        QFETCH(QString, time);
        QFETCH(bool, timeUp);
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(3); };
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("mock-local"), time, localPaper(3));
        launch.id = QStringLiteral("mock-local");
        launch.userexamId = QStringLiteral("ue-mock-local");
        launch.type = QStringLiteral("MockExam");
        openExam(launch);
        key(Qt::Key_A);
        if (timeUp) QTest::qWait(2600);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return !screen_ || !screen_->isVisible(); }, 8000));
        std::optional<PendingMockSubmission> queued;
        QVERIFY(waitFor([&] {
            for (const PendingMockSubmission& row : world_->services().pendingSubmissions().rows())
                if (row.sessionId == QLatin1String("ue-mock-local")) queued = row;
            return queued.has_value();
        }));
        QCOMPARE(queued->mockExamId, QStringLiteral("mock-local"));
        QCOMPARE(json_kit::textForm(json_kit::valueAt(queued->payload, "userExam_id")), QStringLiteral("ue-mock-local"));
        const Json& automatic = json_kit::valueAt(queued->payload, "auto_submitted");
        QVERIFY(automatic.is_boolean());
        QCOMPARE(automatic.get<bool>(), timeUp);
        // No server has the attempt: the mock's page shows it as waiting, and no report opens.
        QVERIFY(std::none_of(world_->opened.begin(), world_->opened.end(),
                             [](const auto& o) { return o.first == QLatin1String("examReportScreen"); }));
    }

    // The window is closed while a mock's hand-in waits for a slow server to take its answers:
    // the hand-in the student made is kept on the device (the pending queue holds it, to go once
    // the answers have gone), and the mock is not kept as one to resume.
    void aMockClosedWhileBeingHandedInIsNotOfferedToResume() {
        const auto answered = std::make_shared<bool>(false);
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(3); };
        backend.saveAnswers = [answered](QList<ExamAnsModel>, QString) { return answeredOnceReleased(answered); };
        const auto release = qScopeGuard([answered] { *answered = true; });
        makeWorld(false, backend);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("mock-slow"), QStringLiteral("00:10:00"), localPaper(3));
        launch.id = QStringLiteral("mock-slow");
        launch.userexamId = QStringLiteral("ue-mock-slow");
        launch.type = QStringLiteral("MockExam");
        openExam(launch);
        key(Qt::Key_B);
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return store_ && store_->isSubmit(); }));
        QTest::qWait(200);
        QVERIFY(screen_ && screen_->isVisible());
        const auto queued = [&] {
            const QList<PendingMockSubmission> rows = world_->services().pendingSubmissions().rows();
            return std::any_of(rows.begin(), rows.end(), [](const PendingMockSubmission& r) { return r.sessionId == QLatin1String("ue-mock-slow"); });
        };
        QVERIFY(!queued());
        QWidget* win = world_->window();
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(waitFor([&] { return !win->isVisible(); }, 8000));
        QVERIFY2(queued(), "the hand-in the student made is lost with the window");
        for (const McqSessionState& st : world_->services().sessions().listResumable())
            QVERIFY2(st.userExamId != QLatin1String("ue-mock-slow"), "a mock handed in is offered to resume");
        *answered = true;
        store_ = nullptr;  // it goes with the window
        world_->closeWindow();
    }

    // One clock for a timed mock: the time its report gives is the time its countdown ran,
    // however it was sat and handed in: straight through, by its clock running out on screen,
    // left and taken up again (its clock ran on meanwhile), or left until its time ran out and
    // handed in when its report is asked for.
    void aMocksReportTakesTheTimeItsClockRan_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("sat straight through") << QStringLiteral("straight");
        QTest::newRow("its time ran out on screen") << QStringLiteral("time up");
        QTest::newRow("left and resumed") << QStringLiteral("resumed");
        QTest::newRow("left until its time ran out") << QStringLiteral("ran out while left");
    }
    void aMocksReportTakesTheTimeItsClockRan() {
        QFETCH(QString, road);
        const QString mock = QStringLiteral("mock-grand-1");
        const bool runsOut = road == QLatin1String("time up") || road == QLatin1String("ran out while left");
        const int limit = runsOut ? 8 : 900;
        const QString duration = QTime(0, 0).addSecs(limit).toString(QStringLiteral("HH:mm:ss"));
        const auto restore = qScopeGuard([this] { delete screen_.data(); });
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, mock, QStringLiteral("MockExam"), duration);
        QVERIFY(screen_);
        const HttpReply set = testing_support::awaitTask(resilient_http_shim::post(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/tests/duration")), HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"exam", mock.toStdString()}, {"seconds", limit}}.dump())));
        QCOMPARE(set.statusCode, 200);
        activate();
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        QVERIFY(waitFor([&] { return !screen_->optionCards().isEmpty(); }));
        key(Qt::Key_B);
        QTest::qWait(1200);
        const auto clockRan = [&] { return limit - int(exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime())); };
        int ran = -1;
        if (road == QLatin1String("resumed") || road == QLatin1String("ran out while left")) {
            // The screen closes with the mock on it (as when the window does), and it is resumed later.
            world_->navigator()->pop();
            QVERIFY(waitFor([this] { return screen_.isNull(); }));
            const std::optional<McqSessionState> saved = pausedSession(launch.userexamId);
            QVERIFY(saved);
            QTest::qWait(road == QLatin1String("resumed") ? 2000 : int(limit * 1000 - sinceOpen.elapsed() + 500));
            const ResumeOutcome out = testing_support::awaitTask(world_->services().resumer().resume(*saved, nullptr));
            if (road == QLatin1String("ran out while left")) {
                // Its report is asked for: that hands it in, with all of its time used.
                QCOMPARE(out.routeName, QStringLiteral("mastertestreportscreen"));
                sandbox_->send("GET", QStringLiteral("v2/getReportBySubmitV2/") + launch.userexamId);
                ran = limit;
            } else {
                QCOMPARE(out.routeName, QStringLiteral("examScreen"));
                store_->disposeStore();
                screen_ = new ExamScreen(ExamLaunch::fromArguments(out.arguments));
                push(QStringLiteral("examScreen"), screen_);
                QVERIFY(waitFor([this] { return screen_ && screen_->countdown() && !screen_->optionCards().isEmpty(); }));
                QTest::qWait(1200);
            }
        }
        if (road == QLatin1String("time up")) {
            SubmitConfirmDialog* dialog = nullptr;
            QVERIFY(waitFor([&] { return (dialog = findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }, limit * 1000 + 2000));
            ran = clockRan();
            emit dialog->decided(true);
        } else if (ran < 0) {
            ran = clockRan();
            startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        }
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }, 15000));
        int held = -1;
        QVERIFY(waitFor([&] {
            const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(
                QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + mock), {}));
            for (const Json& ue : json_kit::parse(reply.body).value("data", Json::array()))
                if (ue.value("id", std::string()) == launch.userexamId.toStdString() && ue.value("submitted", false)) held = ue.value("seconds", -1);
            return held >= 0;
        }, 8000));
        QVERIFY2(std::abs(held - ran) <= 1, qPrintable(QStringLiteral("report %1 s, clock %2 s").arg(held).arg(ran)));
    }

    // A mock handed in in the timed screen and taken by the server opens the attempt's report,
    // the same one the mock's page opens as "Analysis", over the mock's page (back lands there);
    // the server holds it submitted with the answers given. An attempt with too few answers to
    // be scored (under a fifth of the paper) has no analysis: the mock's page shows it.
    void aSubmittedMockOpensItsReport_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("reported");
        QTest::newRow("a fifth of the paper answered") << 8 << true;
        QTest::newRow("too few answers") << 7 << false;
    }
    void aSubmittedMockOpensItsReport() {
        QFETCH(int, answers);
        QFETCH(bool, reported);
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, QStringLiteral("mock-grand-1"), QStringLiteral("MockExam"));
        QVERIFY(screen_);
        QCOMPARE(questions.size(), 40);
        activate();
        for (int n = 0; n < answers; ++n) {
            if (n > 0) screen_->jump(n);
            QVERIFY(waitFor([&] { return store_->currentQuestionIndex() == n && !screen_->optionCards().isEmpty(); }));
            key(Qt::Key_B);
            QVERIFY(card(1)->chosen());
        }
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }, 15000));
        QVERIFY(waitFor([&] { return !world_->opened.isEmpty() && world_->opened.last().first != QLatin1String("testExams"); }));
        QTest::qWait(300);
        QStringList routes;
        for (const auto& o : world_->opened) routes << o.first;
        QCOMPARE(routes.contains(QStringLiteral("examReportScreen")), reported);
        if (!reported) {
            QCOMPARE(routes.last(), QStringLiteral("allselecttestlist"));
            return;
        }
        QCOMPARE(routes.mid(routes.size() - 2), (QStringList{QStringLiteral("allselecttestlist"), QStringLiteral("examReportScreen")}));
        const QVariantMap report = world_->opened.last().second;
        QCOMPARE(report.value(QStringLiteral("userExamId")).toString(), launch.userexamId);
        QCOMPARE(report.value(QStringLiteral("paper")).value<TestExamPaperListModel>().sId, std::optional<QString>(QStringLiteral("mock-grand-1")));
        const HttpReply held = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=mock-grand-1")), {}));
        bool submitted = false;
        for (const Json& ue : json_kit::parse(held.body).value("data", Json::array()))
            if (ue.value("id", std::string()) == launch.userexamId.toStdString()) submitted = ue.value("submitted", false);
        QVERIFY(submitted);
    }

    // A slow server: the hand-in says it has begun the moment it is asked for, before the last
    // answers have gone, and the mock is still handed in.
    void aSlowHandInSaysSoAtOnce() {
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(900, 760), false, QStringLiteral("mock-grand-1"), QStringLiteral("MockExam"));
        QVERIFY(screen_);
        activate();
        key(Qt::Key_B);
        QVERIFY(card(1)->chosen());
        const QUrl faults(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}},
                                                             R"({"path_prefix": "/api/", "mode": "slow_body", "duration_ms": 2500})"));
        startTask(QStringLiteral("test submit"), screen_->doFinalSubmit());
        QTest::qWait(150);
        QWidget* box = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("LoadingBox") && w->isVisible()) box = w;
        QVERIFY2(box, "nothing said the hand-in had begun");
        QCOMPARE(box->accessibleName(), QStringLiteral("Submitting your mock…"));
        testing_support::awaitTask(resilient_http_shim::del(faults));
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }, 20000));
        QVERIFY(waitFor([&] {
            const HttpReply held = testing_support::awaitTask(resilient_http_shim::get(
                QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=mock-grand-1")), {}));
            for (const Json& ue : json_kit::parse(held.body).value("data", Json::array()))
                if (ue.value("id", std::string()) == launch.userexamId.toStdString()) return ue.value("submitted", false);
            return false;
        }, 15000));
    }

    // A mock with time left is handed in from its "Review" at any window size: its summary's
    // "Submit" finishes the attempt on the server and the report follows.
    void aMockIsHandedInFromItsReview_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void aMockIsHandedInFromItsReview() {
        QFETCH(QSize, window);
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, window, false, QStringLiteral("mock-grand-1"), QStringLiteral("MockExam"));
        QVERIFY(screen_);
        activate();
        QVERIFY(waitFor([&] { return !screen_->optionCards().isEmpty(); }));
        key(Qt::Key_B);
        QVERIFY(card(1)->chosen());
        QCOMPARE(screen_->appBarAction()->accessibleName(), QStringLiteral("Review"));
        QTest::mouseClick(screen_->appBarAction(), Qt::LeftButton);
        SubmissionSummaryDialog* summary = nullptr;
        QVERIFY(waitFor([&] { return (summary = findIn<SubmissionSummaryDialog>(world_->window())) != nullptr; }));
        QVERIFY(summary->submitButton());
        AttemptViewsWorld::settle();
        QTest::mouseClick(summary->submitButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return screen_.isNull() || !screen_->isVisible(); }, 15000));
        const HttpReply held = testing_support::awaitTask(resilient_http_shim::get(
            QUrl(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=mock-grand-1")), {}));
        bool submitted = false;
        for (const Json& ue : json_kit::parse(held.body).value("data", Json::array()))
            if (ue.value("id", std::string()) == launch.userexamId.toStdString()) submitted = ue.value("submitted", false);
        QVERIFY(submitted);
    }

    // A mock with time left is handed in from the desktop panel. In a window too narrow for that
    // panel, the last question's "Submit" opens the same confirmation, and confirming hands the
    // mock in; with the panel on screen the bottom bar only says when the mock ends.
    void aMockIsHandedInWithoutTheDesktopPanel_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("narrow window") << QSize(900, 760) << true;
        QTest::newRow("wide window") << QSize(1700, 900) << false;
    }
    void aMockIsHandedInWithoutTheDesktopPanel() {
        QFETCH(QSize, window);
        QFETCH(bool, confirms);
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(3); };
        makeWorld(false, backend, window);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("mock-narrow"), QStringLiteral("00:10:00"), localPaper(3));
        launch.id = QStringLiteral("mock-narrow");
        launch.userexamId = QStringLiteral("ue-mock-narrow");
        launch.type = QStringLiteral("MockExam");
        openExam(launch);
        AttemptViewsWorld::settle();
        QCOMPARE(screen_->isWide(), !confirms);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        key(Qt::Key_A);
        QVERIFY(screen_->prevNextRow()->forward()->props().label.contains(QStringLiteral("Submit")));
        QTest::mouseClick(screen_->prevNextRow()->forward(), Qt::LeftButton);
        SubmitConfirmDialog* confirm = nullptr;
        const bool opened = waitFor([&] { return (confirm = findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }, confirms ? 3000 : 600);
        QCOMPARE(opened, confirms);
        if (!confirms) return;
        emit confirm->decided(true);
        QVERIFY(waitFor([&] { return !screen_ || !screen_->isVisible(); }, 8000));
        QVERIFY(waitFor([&] {
            const QList<PendingMockSubmission> rows = world_->services().pendingSubmissions().rows();
            return std::any_of(rows.begin(), rows.end(), [](const PendingMockSubmission& r) { return r.sessionId == QLatin1String("ue-mock-narrow"); });
        }));
    }

    // The time limits a paper may give, hostile ones too. A paper that gives no time at all (as
    // search hands one over) runs 90 s a question on both clocks; one that gives "00:00:00" times
    // up a second after the exam opens, while the engine's section runs 90 s a question and the
    // saved session keeps the limit of 0; a given time left is kept; the clock's longest limit
    // runs, a longer one is refused as too long to run; a negative limit or one that is no "HH:MM:SS" runs no
    // clock and says so.
    void timeLimits_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<qint64>("countdownSeconds");  // -1: refused, no clock
        QTest::addColumn<qint64>("engineSeconds");
        QTest::addColumn<qint64>("sessionSeconds");
        QTest::addColumn<bool>("timesUpAtOnce");
        QTest::newRow("no duration") << QString() << QString() << qint64(9000) << qint64(9000) << qint64(9000) << false;
        QTest::newRow("00:00:00") << QStringLiteral("00:00:00") << QString() << qint64(0) << qint64(9000) << qint64(0) << true;
        QTest::newRow("45 minutes left") << QStringLiteral("01:00:00") << QStringLiteral("00:45:00") << qint64(2700) << qint64(2700) << qint64(2700)
                                         << false;
        QTest::newRow("one-digit hours") << QString() << QStringLiteral("1:05:30") << qint64(3930) << qint64(3930) << qint64(3930) << false;
        QTest::newRow("the clock's longest") << QStringLiteral("99:59:59") << QString() << qint64(359'999) << qint64(359'999) << qint64(359'999)
                                             << false;
        QTest::newRow("100 hours") << QStringLiteral("100:00:00") << QString() << qint64(-1) << qint64(0) << qint64(0) << false;
        QTest::newRow("277777777 hours") << QStringLiteral("277777777:46:40") << QString() << qint64(-1) << qint64(0) << qint64(0) << false;
        QTest::newRow("negative") << QStringLiteral("-01:00:00") << QString() << qint64(-1) << qint64(0) << qint64(0) << false;
        QTest::newRow("seconds alone") << QStringLiteral("900") << QString() << qint64(-1) << qint64(0) << qint64(0) << false;
        QTest::newRow("letters") << QStringLiteral("ab:01:00") << QString() << qint64(-1) << qint64(0) << qint64(0) << false;
    }
    void timeLimits() {
        QFETCH(QString, duration);
        QFETCH(QString, remaining);
        QFETCH(qint64, countdownSeconds);
        QFETCH(qint64, engineSeconds);
        QFETCH(qint64, sessionSeconds);
        QFETCH(bool, timesUpAtOnce);
        makeWorld(false, idleExamBackend());
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-100"), duration, localPaper(100));
        if (duration.isEmpty()) launch.paper->timeDuration.reset();
        launch.remainingTime = remaining;
        launch.userexamId = QStringLiteral("ue-100");
        if (countdownSeconds < 0) {
            store_->disposeStore();
            store_->setData(launch.questions(), launch.type);
            screen_ = new ExamScreen(launch);
            push(QStringLiteral("testExams"), screen_);
            QVERIFY(waitFor([this] { return screen_ && screen_->refusedForItsTimeLimit(); }));
            QVERIFY(!screen_->countdown());
            const QList<ExamOptionCard*> cards = screen_->optionCards();
            QVERIFY(std::none_of(cards.begin(), cards.end(), [](ExamOptionCard* c) { return c->isVisible(); }));
            QVERIFY(!world_->services().engine().state());
            QVERIFY(!world_->services().sessions().currentSession());
            const QList<KitText*> texts = screen_->findChildren<KitText*>();
            // A limit past the clock is told as such, an unreadable one as unreadable.
            const QString told = ExamDuration::tooLong(duration) ? ExamDuration::kTooLongToStart : ExamScreen::kUnreadableTimeLimit;
            QVERIFY(std::any_of(texts.begin(), texts.end(), [&](KitText* t) { return t->text() == told && t->isVisible(); }));
            QTest::qWait(1200);
            QVERIFY(!screen_->expired());
            return;
        }
        openExam(launch);
        QCOMPARE(screen_->countdown()->initialDurationMs(), countdownSeconds * 1000);
        QVERIFY(world_->services().engine().state());
        QCOMPARE(world_->services().engine().state()->totalSeconds, engineSeconds);
        const auto& session = world_->services().sessions().currentSession();
        QVERIFY(session);
        QCOMPARE(session->totalTimeLimitSeconds, sessionSeconds);
        // The chip reads the whole limit, however long.
        QCOMPARE(screen_->findChild<ExamTimerChip*>()->remainingSeconds(), timesUpAtOnce ? qint64(0) : countdownSeconds);
        // The offer to another device names the paper, at its first question with none answered.
        const std::optional<HandoffState> offer = screen_->buildHandoffState();
        QVERIFY(offer);
        QCOMPARE(offer->previewText, QStringLiteral("Cardiology Test 1 · Q1/100 · 0% done"));
        QCOMPARE(offer->sessionId, QStringLiteral("ue-100"));
        if (timesUpAtOnce) {
            QTRY_VERIFY_WITH_TIMEOUT(screen_->expired(), 2500);
        } else {
            QTest::qWait(1200);
            QVERIFY(!screen_->expired());
        }
    }

    // Which types post each answer at once, where, with which keys; a changed choice carries
    // the one it replaced, the save before a move carries none.
    void perAnswerPost_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withTimePerQuestion");
        QTest::newRow("mock") << QStringLiteral("MockExam") << QStringLiteral("UserAnswer/v2/createFullTestAnswer") << true;
        QTest::newRow("test") << QStringLiteral("McqExam") << QStringLiteral("UserAnswer/v2/createV2") << false;
        QTest::newRow("bookmark test") << QStringLiteral("McqBookmark") << QString() << false;
    }
    void perAnswerPost() {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(bool, withTimePerQuestion);
        ExamStoreBackend backend = idleExamBackend();
        // The mock types load their own questions: this store hands back the paper's.
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(3); };
        makeWorld(false, std::move(backend));
        // A signed-in student: the answer writes carry a token.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSecureStorage),
                                        [](const engine::MethodCall& call) -> QVariant {
                                            return call.method == QLatin1String("read") ? QVariant(QStringLiteral("token-1")) : QVariant();
                                        });
        world_->net().on("POST", QStringLiteral("UserAnswer/v2/createFullTestAnswer"), testing_support::FakeTransport::Answer::json(200, R"({"data":{}})"));
        world_->net().on("POST", QStringLiteral("UserAnswer/v2/createV2"), testing_support::FakeTransport::Answer::json(200, R"({"data":{}})"));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-post"), QStringLiteral("00:30:00"), localPaper(3));
        launch.id = QStringLiteral("t-post");
        launch.userexamId = QStringLiteral("ue-post");
        launch.type = type;
        openExam(launch);
        const auto posts = [&] {
            QList<Json> out;
            for (const HttpRequest& r : world_->net().requests)
                if (r.method == "POST" && r.url.path().contains(QStringLiteral("UserAnswer/v2/"))) out << json_kit::parse(r.body);
            return out;
        };
        QTest::mouseClick(card(1), Qt::LeftButton);
        QTest::mouseClick(card(2), Qt::LeftButton);
        QVERIFY(card(2)->chosen());
        screen_->next();
        if (path.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(posts().size(), 0);
            return;
        }
        const bool allSent = waitFor([&] { return posts().size() >= 3; });
        if (!allSent)
            for (const HttpRequest& r : world_->net().requests) qWarning() << r.method << r.url.toString();
        QVERIFY(allSent);
        for (const HttpRequest& r : world_->net().requests)
            if (r.method == "POST" && r.url.path().contains(QStringLiteral("UserAnswer/v2/"))) QVERIFY2(r.url.path().endsWith(path), qPrintable(r.url.path()));
        const QList<Json> sent = posts();
        QCOMPARE(sent[0].value("selected_option", std::string()), std::string("b"));
        QCOMPARE(sent[0].value("previousSelected", std::string("?")), std::string(""));
        QCOMPARE(sent[1].value("selected_option", std::string()), std::string("c"));
        QCOMPARE(sent[1].value("previousSelected", std::string()), std::string("b"));
        QCOMPARE(sent[2].value("previousSelected", std::string("?")), std::string(""));
        QCOMPARE(sent[2].value("userExam_id", std::string()), std::string("ue-post"));
        for (const Json& body : sent) QCOMPARE(body.contains("timePerQuestion"), withTimePerQuestion);
    }

    // Option texts come HTML-escaped like the stems and read as the stems do.
    void optionTextReadsItsEntities() {
        makeWorld(false, idleExamBackend());
        QList<TestData> questions = localPaper(2);
        Json options = Json::array({{{"value", "a"}, {"answer_title", "Valve area &lt;1.5 cm², gradient &gt;20 mmHg"}},
                                    {{"value", "b"}, {"answer_title", "Valve area &lt;1.0 cm²"}}});
        questions[0] = TestData::fromJson(Json{{"_id", "q0"}, {"question_text", "Which defines severe aortic stenosis?"}, {"options", options}});
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), questions);
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        QVERIFY(card(1));
        QCOMPARE(card(0)->text(), QStringLiteral("a. Valve area <1.5 cm², gradient >20 mmHg"));
        QCOMPARE(card(1)->text(), QStringLiteral("b. Valve area <1.0 cm²"));
    }

    // Wide and compact layouts, drawn light and dark.
    void layouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("wide");
        QTest::newRow("compact light") << QSize(900, 760) << false << true << false;
        QTest::newRow("1200x700 not compact") << QSize(1200, 700) << false << false << false;
        QTest::newRow("1280x720 default") << QSize(1280, 720) << false << false << false;
        QTest::newRow("wide dark") << QSize(1500, 900) << true << false << true;
    }
    void layouts() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(bool, compact);
        QFETCH(bool, wide);
        makeWorld(dark, idleExamBackend(), size);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(12));
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_R);
        QTest::qWait(50);
        QCOMPARE(screen_->isCompact(), compact);
        QCOMPARE(screen_->paletteIcon()->isVisible(), compact);
        QCOMPARE(screen_->isWide(), wide);
        QCOMPARE(screen_->desktopPanel()->isVisible(), wide);
        QVERIFY(screen_->miniPalette()->isVisible());
        // The strip's colours are explained at every width, in the strip's own colours: the
        // answered question's cell is drawn as the legend's "Answered", and a guess differs.
        PaletteLegend* legend = screen_->paletteLegend();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->shownLabels(), PaletteLegend::cellLabels());
        const PaletteCellColors answered = screen_->miniPalette()->cellButtons().at(0)->colors();
        QCOMPARE(legend->swatchColors(0).fill, answered.fill);
        QCOMPARE(legend->swatchColors(0).border, answered.border);
        QVERIFY(legend->swatchColors(int(PaletteLegend::cellLabels().indexOf(QStringLiteral("Guess")))).fill != answered.fill);
        shot(QStringLiteral("exam_screen_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light"));
        // Every control the Tab key reaches says what it is.
        for (QWidget* w : screen_->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractScrollArea*>(w)) continue;
            if (w->inherits("ExamKeyboardShortcuts")) continue;
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        }
    }

    // The connection strip, shown over the exam (offline: the one strip an exam shows), stands
    // clear of the exam's clock and of every control of its top bar, at the default window and
    // at the smallest; the exam does not move for it.
    void theConnectionStripLeavesTheClockAndTheBarClear_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void theConnectionStripLeavesTheClockAndTheBarClear() {
        QFETCH(QSize, size);
        makeWorld(false, idleExamBackend(), size);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(12));
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        QWidget* window = world_->window();
        ExamAppBar* bar = screen_->findChild<ExamAppBar*>();
        QVERIFY(bar);
        const auto at = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
        const QRect barBefore = at(bar);
        // As the shell's slot does: the strips' column above the pages, the strip over them.
        auto* gate = new UpdateGate(nullptr, window, UpdateGate::Checks{}, new UnifiedUpdateManager(window));
        auto* column = static_cast<QVBoxLayout*>(window->layout());
        column->setSpacing(0);
        column->insertWidget(0, gate);
        ConnectivityBanner* strip = gate->connectivity();
        QVERIFY(QMetaObject::invokeMethod(strip, "onLinksChanged", Q_ARG(QStringList, QStringList{QStringLiteral("none")})));
        QTRY_VERIFY(strip->showing() && strip->height() >= 28);
        QTest::qWait(ConnectivityBanner::kSizeMs + 300);
        shot(QStringLiteral("exam_screen_connection_strip_%1x%2").arg(size.width()).arg(size.height()));
        QCOMPARE(at(bar), barBefore);
        QList<QWidget*> kept{bar->timerChip(), bar->saveIndicator()};
        for (QWidget* w : bar->findChildren<QWidget*>())
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) kept << w;
        QVERIFY(kept.size() >= 4);
        const QRect over = at(strip);
        for (QWidget* w : kept)
            QVERIFY2(!over.intersects(at(w)), qPrintable(QStringLiteral("the strip %1,%2 %3x%4 covers %5 \"%6\"")
                                                              .arg(over.x()).arg(over.y()).arg(over.width()).arg(over.height())
                                                              .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName())));
        QVERIFY(over.left() >= 0 && over.right() < size.width());
        // Its whole text reads: no word given up for an ellipsis, every line within its height.
        QVERIFY2(!strip->textCut(), qPrintable(QStringLiteral("the strip's text is cut at %1 wide").arg(over.width())));
        const KitText* label = strip->findChild<KitText*>();
        QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
    }

    // The palette sheet shows the exam's questions as they stand: a skipped question, one not
    // visited and the answered question on screen take the colours of their cell in the strip on
    // the page; an answered question marked for review is drawn in the sheet as a mark (the strip
    // draws it apart) and says it holds an answer; the one on screen is ringed on its accent fill.
    void thePaletteSheetShowsEachQuestionAsItStands() {
        makeWorld(false, idleExamBackend(), QSize(800, 600));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(12));
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        key(Qt::Key_A);
        key(Qt::Key_R);      // 1: answered and marked
        key(Qt::Key_Right);  // 2: left without an answer
        key(Qt::Key_Right);
        key(Qt::Key_B);      // 3: answered, on screen; 4 on: not visited
        QTest::qWait(50);
        QVERIFY(screen_->paletteIcon()->isVisible());
        QTest::mouseClick(screen_->paletteIcon(), Qt::LeftButton);
        McqQuestionPallet* sheet = nullptr;
        QVERIFY(waitFor([&] { return (sheet = world_->window()->findChild<McqQuestionPallet*>()) && sheet->isVisible(); }));
        QTest::qWait(80);
        const auto strip = screen_->miniPalette()->cellButtons();
        QVERIFY(strip.size() >= 4 && sheet->cells().size() == strip.size());
        const QStringList spoken{"answered and marked for review", "skipped", "answered", "not visited"};
        for (int i = 0; i < spoken.size(); ++i) {
            const mcq_pallet::PalletCell* cell = sheet->cells()[i];
            const QString which = QStringLiteral("question %1").arg(i + 1);
            QVERIFY2(cell->accessibleName().endsWith(spoken[i]), qPrintable(which + ": " + cell->accessibleName()));
            if (i == 0) continue;
            const PaletteCellColors inSheet = cell->colors(), inStrip = strip[i]->colors();
            QVERIFY2(inSheet.fill == inStrip.fill, qPrintable(which + ": fill " + inSheet.fill.name() + " vs " + inStrip.fill.name()));
            QVERIFY2(inSheet.border == inStrip.border, qPrintable(which + ": border " + inSheet.border.name() + " vs " + inStrip.border.name()));
            QCOMPARE(inSheet.borderWidth, inStrip.borderWidth);
        }
        const PaletteCellColors flagged = sheet->cells()[0]->colors();
        const PaletteCellColors mark = ExamPaletteColors::forStatus(sheet, false, QuestionStatus::marked, false, false);
        QCOMPARE(flagged.fill, mark.fill);
        QCOMPARE(flagged.border, mark.border);
        QVERIFY(flagged.marker.has_value());
        QCOMPARE(sheet->legendColors(int(sheet->legendCaptions().indexOf(QStringLiteral("Marked for review")))).fill, flagged.fill);
        QCOMPARE(sheet->legendColors(int(sheet->legendCaptions().indexOf(QStringLiteral("Answered")))).fill, sheet->cells()[2]->colors().fill);
        QVERIFY(sheet->cells()[2]->isCurrent() && strip[2]->look().current);
        QVERIFY(sheet->legendCaptions().contains(QStringLiteral("Currently viewing")));
        // The ring shows on the accent fill: the cell's outer edge is not drawn in its fill.
        const QImage current = sheet->cells()[2]->grab().toImage();
        const int mid = current.height() / 2;
        const QColor edge = current.pixelColor(1, mid), inside = current.pixelColor(current.width() / 2 - 10, mid);
        QVERIFY2(edge != inside, qPrintable(QStringLiteral("edge %1, inside %2").arg(edge.name(QColor::HexArgb), inside.name(QColor::HexArgb))));
        shot(QStringLiteral("exam_palette_sheet_800x600"));
    }

    // The exam's clock keeps its place while the save badge beside it changes its label.
    void theClockStaysPutAsTheSaveBadgeChanges_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void theClockStaysPutAsTheSaveBadgeChanges() {
        QFETCH(QSize, size);
        makeWorld(false, idleExamBackend(), size);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(12));
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        ExamAppBar* bar = screen_->findChild<ExamAppBar*>();
        QVERIFY(bar);
        SaveIndicator* badge = screen_->saveIndicator();
        QWidget* window = world_->window();
        const auto clockX = [&] {
            QTest::qWait(40);
            return bar->timerChip()->mapTo(window, QPoint()).x();
        };
        const int first = clockX();
        QStringList seen{badge->label()};
        const auto stays = [&](const QString& label) {
            seen << badge->label();
            QVERIFY2(badge->label() == label, qPrintable(badge->label()));
            QVERIFY2(clockX() == first, qPrintable(QStringLiteral("the clock moved from %1 to %2 with \"%3\"").arg(first).arg(clockX()).arg(label)));
        };
        key(Qt::Key_A);
        QVERIFY(waitFor([&] { return badge->state() == SaveIndicator::State::justSaved; }));
        stays(QStringLiteral("Saved"));
        badge->setWaiting(2);
        stays(QStringLiteral("Saved offline"));
        badge->setWaiting(0);
        stays(QStringLiteral("Saved"));
        key(Qt::Key_B);
        QCOMPARE(badge->state(), SaveIndicator::State::saving);
        stays(QStringLiteral("Saving"));
    }

    // A short test in a window neither compact nor wide shows no palette icon, panel or strip:
    // its palette is the drawer a drag from the window's left edge pulls out.
    void aShortTestsPaletteIsPulledFromTheLeftEdge() {
        makeWorld(false, idleExamBackend(), QSize(1380, 860));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:03:00"), localPaper(3));
        launch.userexamId = QStringLiteral("ue-local");
        openExam(launch);
        QTest::qWait(50);
        QVERIFY(!screen_->paletteIcon()->isVisible());
        QVERIFY(!screen_->desktopPanel()->isVisible());
        QVERIFY(!screen_->miniPalette()->isVisible());
        QVERIFY(!screen_->pallet()->isVisible());
        const QPoint from(4, screen_->height() / 2);
        QWidget* under = screen_->childAt(from) ? screen_->childAt(from) : screen_.data();
        const QPoint local = under->mapFrom(screen_, from);
        QTest::mousePress(under, Qt::LeftButton, {}, local);
        QMouseEvent move(QEvent::MouseMove, QPointF(local + QPoint(80, 0)), under->mapToGlobal(QPointF(local + QPoint(80, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        QTest::mouseRelease(under, Qt::LeftButton, {}, local + QPoint(80, 0));
        QVERIFY(waitFor([this] { return screen_->pallet()->isVisible(); }));
    }

    // The device's Back steps to the previous question without asking; on the first question it
    // asks whether to leave: a bank test its own question, whose "No" keeps the exam, a test the
    // student made a question of its own, whose "Continue Exam" keeps it too (the mock's is never
    // asked).
    void backStepsThenAsksToLeave_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("test, No") << "McqExam";
        QTest::newRow("mock bookmark test, Continue Exam") << "MockBookmark";
    }
    void backStepsThenAsksToLeave() {
        QFETCH(QString, type);
        makeWorld(false, idleExamBackend());
        auto* mockExit = new FakeMockExit(world_->scope());
        world_->scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), mockExit);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(6));
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = type;
        openExam(launch);
        screen_->jump(2);
        QTRY_COMPARE(store_->currentQuestionIndex(), 2);
        for (int expected : {1, 0}) {
            QTest::keyClick(screen_, Qt::Key_Back);
            QTRY_COMPARE(store_->currentQuestionIndex(), expected);
        }
        QVERIFY(!findIn<CustomTestCancelDialogBox>(world_->window()));
        QVERIFY(!findIn<ExitConfirmDialog>(world_->window()));

        QTest::keyClick(screen_, Qt::Key_Back);
        if (type == QLatin1String("McqExam")) {
            CustomTestCancelDialogBox* dialog = nullptr;
            QVERIFY(waitFor([&] { return (dialog = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
            QPointer<QWidget> shown(dialog);
            QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
            QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        } else {
            ExitConfirmDialog* ask = nullptr;
            QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
            QPointer<QWidget> shown(ask);
            emit ask->decided(false);
            QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        }
        QCOMPARE(mockExit->asked, 0);
        QVERIFY(screen_ && screen_->isVisible());
        QCOMPARE(store_->currentQuestionIndex(), 0);
        QCOMPARE(store_->questionList().size(), 6);
        QVERIFY(screen_->countdown()->isTicking());
    }

    // A bank test left with "Yes" to "Do you want to exit the exam?" closes: the student lands
    // where the test was opened from (its paper's page, or the home it was resumed over), and
    // no emptied exam stays beneath to be reopened by the next Back. All by keys, on the sandbox.
    void aLeftTestLeavesNoExamBehind_data() {
        QTest::addColumn<bool>("overItsPaperPage");
        QTest::addColumn<QString>("landsOn");
        QTest::newRow("opened from its paper's page") << true << "ShowTestScreen";
        QTest::newRow("resumed over the home") << false << "";
    }
    void aLeftTestLeavesNoExamBehind() {
        QFETCH(bool, overItsPaperPage);
        QFETCH(QString, landsOn);
        overItsPaperPage_ = overItsPaperPage;
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions);
        QVERIFY(screen_);
        activate();
        const int pagesUnder = world_->navigator()->routeNames().size() - 1;
        key(Qt::Key_B);
        key(Qt::Key_Right);
        key(Qt::Key_C);
        const QList<ExamAnsModel> answers = store_->ansList();
        QCOMPARE(int(std::count_if(answers.begin(), answers.end(), [](const ExamAnsModel& a) { return a.attempted; })), 2);

        QTest::keyClick(screen_, Qt::Key_Escape);
        CustomTestCancelDialogBox* dialog = nullptr;
        QVERIFY(waitFor([&] { return (dialog = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
        QVERIFY(waitFor([&] { return QApplication::focusWidget() == dialog->noButton(); }));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->yesButton());
        key(Qt::Key_Return);

        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        AttemptViewsWorld::settle();
        const QStringList routes = world_->navigator()->routeNames();
        QCOMPARE(routes.size(), pagesUnder);
        if (!landsOn.isEmpty()) QCOMPARE(routes.last(), landsOn);
        QVERIFY2(!routes.contains(QStringLiteral("testExams")) && !routes.contains(QStringLiteral("examScreen")), qPrintable(routes.join(',')));
        for (const auto& [name, arguments] : world_->opened) QVERIFY2(name != QLatin1String("testcategory"), qPrintable(name));
        QVERIFY(!findIn<ExamScreen>(world_->window()));
        QVERIFY(!findIn<CustomTestCancelDialogBox>(world_->window()));
        Q_UNUSED(launch);
    }

    // Escape and Alt+Left (the desktop's Back) never step between questions nor leave on the key
    // alone: from the third question they ask the exam's leave question, and answering "stay"
    // keeps the exam on that question with its clock running.
    void leaveKeysAskFromAnyQuestion_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char* type : {"MockExam", "McqExam", "Custom"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(QLatin1String(type)))) << type << int(Qt::Key_Escape) << int(Qt::NoModifier);
            QTest::newRow(qPrintable(QStringLiteral("%1, Alt+Left").arg(QLatin1String(type)))) << type << int(Qt::Key_Left) << int(Qt::AltModifier);
        }
    }
    void leaveKeysAskFromAnyQuestion() {
        QFETCH(QString, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // A mock loads its own paper: here the store's loader answers with the local one.
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(6); };
        makeWorld(false, backend);
        auto* mockExit = new FakeMockExit(world_->scope());
        world_->scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), mockExit);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-local"), QStringLiteral("00:45:00"), localPaper(6));
        launch.userexamId = QStringLiteral("ue-local");
        launch.type = type;
        openExam(launch);
        screen_->jump(2);
        QTRY_COMPARE(store_->currentQuestionIndex(), 2);
        QTest::keyClick(screen_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (type == QLatin1String("MockExam")) {
            QVERIFY(waitFor([&] { return mockExit->asked == 1; }));
        } else if (type == QLatin1String("McqExam")) {
            CustomTestCancelDialogBox* dialog = nullptr;
            QVERIFY(waitFor([&] { return (dialog = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
            QPointer<QWidget> shown(dialog);
            QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
            QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        } else {
            ExitConfirmDialog* ask = nullptr;
            QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
            QPointer<QWidget> shown(ask);
            emit ask->decided(false);
            QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        }
        QVERIFY(screen_ && screen_->isVisible());
        QCOMPARE(store_->currentQuestionIndex(), 2);
        QVERIFY(screen_->countdown()->isTicking());
    }

    // Leaving by a key from the seventh question keeps the seventh question: the leave dialog
    // resets the exam store, and the saved session still says where the student left, with the
    // answer given there, for a mock and for a test alike.
    void aLeaveByKeyKeepsTheQuestion_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("mock") << QStringLiteral("MockExam");
        QTest::newRow("test") << QStringLiteral("McqExam");
    }
    void aLeaveByKeyKeepsTheQuestion() {
        QFETCH(QString, type);
        ExamStoreBackend backend = idleExamBackend();
        backend.loadExamQuestions = [](QString, QString) -> QCoro::Task<QList<TestData>> { co_return localPaper(8); };
        makeWorld(false, backend);
        auto* mockExit = new FakeMockExit(world_->scope());
        mockExit->leave = true;
        world_->scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), mockExit);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-leave"), QStringLiteral("00:45:00"), localPaper(8));
        launch.id = QStringLiteral("t-leave");
        launch.userexamId = QStringLiteral("ue-leave");
        launch.type = type;
        openExam(launch);
        mockExit->resetAfterLeave = store_;
        for (int i = 0; i < 6; ++i) key(Qt::Key_Right);
        QTRY_COMPARE(store_->currentQuestionIndex(), 6);
        key(Qt::Key_C);
        QTest::keyClick(screen_, Qt::Key_Escape);
        if (type == QLatin1String("McqExam")) {
            CustomTestCancelDialogBox* dialog = nullptr;
            QVERIFY(waitFor([&] { return (dialog = findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
            QVERIFY(waitFor([&] { return !screen_ || !screen_->isVisible(); }));
        } else {
            // The mock's dialog opens the categories over the screen, which lets go of the attempt.
            QVERIFY(waitFor([&] { return mockExit->asked == 1 && store_->currentQuestionIndex() == 0; }));
        }
        QTest::qWait(50);
        std::optional<McqSessionState> saved;
        for (const McqSessionState& s : world_->services().sessions().listResumable())
            if (s.userExamId == QStringLiteral("ue-leave")) saved = s;
        QVERIFY(saved);
        QCOMPARE(saved->currentQuestionIndex, 6);
        bool answered = false;
        for (const McqQuestionAnswer& a : saved->answers) answered = answered || (a.questionIndex == 6 && a.isResolved());
        QVERIFY2(answered, "the seventh question's answer is saved");
    }

    // A test the student made (a custom module's test, a test of bookmarks) is left as a pause:
    // its question says the time left is kept and the clock stops, and so it is: resumed ten
    // minutes later its countdown goes on from where it was left. Leaving lands on the page the
    // test was started from (its page under the instruction page), whose Back goes where it
    // always went, and the paused card names the test as the test it is, with that time left.
    void leavingATestItMadeKeepsItsTime_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("card");
        QTest::newRow("custom module test") << "Custom" << "CUSTOM";
        QTest::newRow("test of bookmarks") << "McqBookmark" << "BOOKMARKS";
    }
    void leavingATestItMadeKeepsItsTime() {
        QFETCH(QString, type);
        QFETCH(QString, card);
        VirtualClock clock;
        Clock::setSource(&clock);
        // Such a test posts no answer on its own: what the batches carried reached the server.
        auto batches = std::make_shared<QList<QList<ExamAnsModel>>>();
        ExamStoreBackend backend = idleExamBackend();
        backend.saveAnswers = [batches](QList<ExamAnsModel> answers, QString) -> QCoro::Task<AnswerBatchOutcome> {
            batches->append(answers);
            co_return AnswerBatchOutcome::saved;
        };
        makeWorld(false, std::move(backend));
        push(QStringLiteral("bookmarkExamScreen"), new QWidget);
        push(QStringLiteral("bookmarkInstructionScreen"), new QWidget);
        auto* mockExit = new FakeMockExit(world_->scope());
        world_->scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), mockExit);
        ExamLaunch launch;
        launch.id = launch.userexamId = QStringLiteral("ue-made-") + type;
        launch.remainingTime = QStringLiteral("00:15:00");
        launch.examName = QStringLiteral("Daily practice");
        launch.type = type;
        launch.customTestId = type == QLatin1String("Custom") ? QStringLiteral("mod-1") : QString();
        store_->disposeStore();
        store_->setData(localPaper(4), launch.type);
        screen_ = new ExamScreen(launch);
        push(QStringLiteral("examScreen"), screen_);
        QVERIFY(waitFor([this] { return screen_ && screen_->countdown() && !screen_->optionCards().isEmpty(); }));
        clock.advance(40'000);
        key(Qt::Key_B);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:20"));

        QTest::keyClick(screen_, Qt::Key_Escape);
        ExitConfirmDialog* ask = nullptr;
        QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QStringList said;
        for (KitText* t : ask->findChildren<KitText*>()) said << t->text();
        const QString words = said.join(QLatin1Char(' '));
        QVERIFY2(words.contains(QStringLiteral("1 of 4 answered")) && words.contains(QStringLiteral("14:20")), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("the clock stops while you are away")), qPrintable(words));
        QVERIFY2(!words.contains(QStringLiteral("keeps running")), qPrintable(words));
        QVERIFY(batches->isEmpty());
        // The question is read for a while: the attempt is left with the time it showed.
        clock.advance(14'000);
        emit ask->decided(true);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        QCOMPARE(mockExit->asked, 0);
        QCOMPARE(world_->navigator()->routeNames().last(), QStringLiteral("bookmarkExamScreen"));
        // The answer went as the student left, not a minute later.
        QVERIFY(waitFor([&] { return !batches->isEmpty(); }));
        QCOMPARE(batches->first().size(), 1);
        QCOMPARE(batches->first().first().userExamId, launch.userexamId);
        QVERIFY(!batches->first().first().selectedOption.isEmpty());

        const std::optional<McqSessionState> saved = pausedSession(launch.userexamId);
        QVERIFY(saved);
        QVERIFY(saved->pausedAt);
        QCOMPARE(saved->remainingTimeText(), QStringLiteral("00:14:20"));
        const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(*saved);
        QCOMPARE(ResumeCardLabels::modeLabel(item), card);
        QCOMPARE(ResumeCardLabels::timerLabel(item), QStringLiteral("14m left"));

        // Ten minutes away: the clock stood still, as the question said.
        clock.advance(600'000);
        resumeOnScreen(*saved, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:20"));
        clock.advance(5'000);
        QCOMPARE(screen_->countdown()->getCurrentTime(), QStringLiteral("00:14:15"));
        screen_->deleteLater();
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        Clock::setSource(nullptr);
    }

    // A test the student made has the Back and the pause of the other attempt players in its bar
    // (not the Escape key alone): Back asks the leave question, "Pause & Exit" the practice's pause
    // question; confirmed, the test is left and kept for resuming. A bank test keeps its own bar.
    void aTestItMadeHasBackAndPause_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("title");  // empty: the bar has no such control
        QTest::newRow("custom module test, Back") << "Custom" << "Back" << "Leave this exam?";
        QTest::newRow("custom module test, pause") << "Custom" << "Pause & Exit" << "Pause attempt?";
        QTest::newRow("test of bookmarks, pause") << "McqBookmark" << "Pause & Exit" << "Pause attempt?";
        QTest::newRow("bank test, no Back") << "McqExam" << "Back" << "";
    }
    void aTestItMadeHasBackAndPause() {
        QFETCH(QString, type);
        QFETCH(QString, control);
        QFETCH(QString, title);
        makeWorld(false, idleExamBackend());
        push(QStringLiteral("bookmarkExamScreen"), new QWidget);
        ExamLaunch launch;
        launch.id = launch.userexamId = QStringLiteral("ue-bar-") + type;
        launch.remainingTime = QStringLiteral("00:15:00");
        launch.examName = QStringLiteral("Daily practice");
        launch.type = type;
        launch.customTestId = type == QLatin1String("Custom") ? QStringLiteral("mod-1") : QString();
        store_->disposeStore();
        store_->setData(localPaper(4), launch.type);
        screen_ = new ExamScreen(launch);
        push(QStringLiteral("examScreen"), screen_);
        QVERIFY(waitFor([this] { return screen_ && screen_->countdown() && !screen_->optionCards().isEmpty(); }));
        QWidget* button = nullptr;
        for (QWidget* w : screen_->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == control) button = w;
        if (title.isEmpty()) {
            QVERIFY(!button);
            screen_->deleteLater();
            QVERIFY(waitFor([&] { return screen_.isNull(); }));
            return;
        }
        QVERIFY2(button, qPrintable(control));
        QTest::mouseClick(button, Qt::LeftButton);
        ExitConfirmDialog* ask = nullptr;
        QVERIFY(waitFor([&] { return (ask = findIn<ExitConfirmDialog>(world_->window())) != nullptr; }));
        QCOMPARE(ask->accessibleName(), title);
        QVERIFY(waitFor([&] { return QApplication::focusWidget() && ask->isAncestorOf(QApplication::focusWidget()); }));
        // The staying button has the focus: an Enter keeps the test; Tab reaches the leaving one.
        QCOMPARE(QApplication::focusWidget()->accessibleName(),
                 title == QLatin1String("Pause attempt?") ? QStringLiteral("Keep going") : QStringLiteral("Continue Exam"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(waitFor([&] { return screen_.isNull(); }));
        QCOMPARE(world_->navigator()->routeNames().last(), QStringLiteral("bookmarkExamScreen"));
        bool kept = false;
        for (const McqSessionState& s : world_->services().sessions().listResumable()) kept = kept || (s.userExamId == launch.userexamId && s.pausedAt);
        QVERIFY(kept);
    }

    // Tab follows reading order on every question of a test and of a mock: from the strip's
    // number of the question on screen, and from the page's keys (where they wait on the
    // question), it reaches the question's options, then the buttons under them (Mark, Previous,
    // Next); after Next the new question has the keys, not an option of it, and Tab goes
    // through it in the same order.
    void tabFollowsReadingOrder_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("type");
        QTest::newRow("test") << QString() << QString();
        QTest::newRow("grand mock") << QStringLiteral("mock-grand-1") << QStringLiteral("MockExam");
    }
    void tabFollowsReadingOrder() {
        QFETCH(QString, exam);
        QFETCH(QString, type);
        QList<TestData> questions;
        if (exam.isEmpty()) openSandboxExam(&questions, QSize(1280, 720), false);
        else openSandboxExam(&questions, QSize(1280, 720), false, exam, type);
        QVERIFY(screen_);
        activate();
        auto* body = screen_->findChild<AttemptAnswerBody*>();
        QVERIFY(body);
        // The column's stops by Tab from `first` (or from the page's keys): options as "option".
        const auto stopsFrom = [&](QWidget* first) {
            QStringList names;
            if (first) {
                first->setFocus(Qt::TabFocusReason);
            } else {
                screen_->setFocus();
                first = QApplication::focusWidget();
                if (!first) return names;
                key(Qt::Key_Tab);
            }
            for (int i = 0; i < 80; ++i) {
                QWidget* at = QApplication::focusWidget();
                // The page's keys hold the whole column: passed through, they name no stop.
                if (at && at->isAncestorOf(body) && at != first) {
                    key(Qt::Key_Tab);
                    continue;
                }
                if (!at || !body->isAncestorOf(at) || (i > 0 && at == first)) break;
                names << (qobject_cast<ExamOptionCard*>(at) ? QStringLiteral("option") : at->accessibleName());
                key(Qt::Key_Tab);
            }
            return names;
        };
        const auto currentCell = [&]() -> QWidget* {
            if (MiniPaletteStrip* strip = screen_->miniPalette(); strip && strip->isVisible())
                for (QWidget* cell : strip->cellButtons())
                    if (cell->accessibleName().contains(QLatin1String("current"))) return cell;
            return nullptr;
        };
        for (int question = 0; question < 2; ++question) {
            for (QWidget* from : {currentCell(), static_cast<QWidget*>(nullptr)}) {
                QStringList order = stopsFrom(from);
                // From a number of the strip, what follows it first: the numbers after it.
                while (from && !order.isEmpty() && order.first().startsWith(QLatin1String("Question "))) order.removeFirst();
                const QString seen = order.join(QStringLiteral(" → "));
                const qsizetype options = screen_->optionCards().size();
                QVERIFY(options >= 2);
                const qsizetype firstOption = order.indexOf(QStringLiteral("option"));
                QVERIFY2(firstOption == 0, qPrintable(seen));
                QVERIFY2(order.mid(firstOption, options) == QStringList(options, QStringLiteral("option")), qPrintable(seen));
                const QStringList below = order.mid(firstOption + options);
                QVERIFY2(!below.isEmpty() && below.first().startsWith(QLatin1String("Mark for review")), qPrintable(seen));
                QVERIFY2(below.last() == QLatin1String("Next") || below.contains(QStringLiteral("Next")), qPrintable(seen));
                QVERIFY2(!below.contains(QStringLiteral("option")), qPrintable(seen));
                if (question > 0) QVERIFY2(below.indexOf(QStringLiteral("Previous")) < below.indexOf(QStringLiteral("Next")), qPrintable(seen));
            }
            // Answered, as a student goes: the strip's cells change with it.
            screen_->setFocus();
            key(Qt::Key_A);
            // To Next and through it: the new question has the keys, none of its options.
            for (int i = 0; i < 100 && QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() != QLatin1String("Next"); ++i)
                key(Qt::Key_Tab);
            key(Qt::Key_Return);
            QCOMPARE(store_->currentQuestionIndex(), question + 1);
            QVERIFY(!qobject_cast<ExamOptionCard*>(QApplication::focusWidget()));
        }
    }

    // On a question whose picture puts its options below the fold, the option Tab reaches from
    // outside the question's scroll area comes into its view: the first one from the strip's
    // number of the question, the last one back from Mark for review under the question.
    void tabIntoTheQuestionShowsTheOption_data() {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab from the strip") << false;
        QTest::newRow("Shift+Tab from Mark for review") << true;
    }
    void tabIntoTheQuestionShowsTheOption() {
        QFETCH(bool, backward);
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(900, 600));
        QVERIFY(screen_);
        activate();
        int pictured = -1;
        for (int i = 0; i < questions.size() && pictured < 0; ++i)
            if (!questions[i].questionImage.value_or(QStringList()).isEmpty()) pictured = i;
        QVERIFY2(pictured >= 0, "the paper has no question with a picture");
        screen_->setFocus();
        for (int i = 0; i < pictured; ++i) key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), pictured);
        AttemptQuestionPane* pane = screen_->findChild<AttemptAnswerBody*>()->pane();
        const auto inView = [pane](QWidget* w) {
            return pane->viewport()->rect().contains(QRect(w->mapTo(pane->viewport(), QPoint(0, 0)), w->size()));
        };
        QWidget* option = backward ? card(int(screen_->optionCards().size()) - 1) : card(0);
        // The picture in, the option out of sight at the top of the question.
        QVERIFY(waitFor([&] { return option && !inView(option) && pane->verticalScrollBar()->value() == 0; }));
        // Tab from the strip (on the current question's number) passes the numbers after it, and
        // the page's keys that wait on the question, on to the question.
        QWidget* from = backward ? static_cast<QWidget*>(screen_->findChild<AttemptAnswerBar*>()->mark())
                                 : screen_->miniPalette()->cellButtons().value(pictured);
        QVERIFY(from && from->isVisible());
        from->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 0; i < questions.size() + 2 && QApplication::focusWidget() != option; ++i) key(backward ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), option);
        QVERIFY2(inView(option), "the option took the keys out of sight");
    }

    // A question's picture is a stop of its own, in reading order between the stem and the
    // options: Tab from the strip's number reaches it with its ring shown, Enter opens the
    // enlarged view, and Escape closes it with the keys back on the picture.
    void theQuestionsPictureZoomsByTheKeys() {
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(1280, 720), false);
        QVERIFY(screen_);
        activate();
        // To the rhythm strip's question, moved to as a student does (the stem is built anew).
        int withPicture = -1;
        for (int i = 0; i < questions.size() && withPicture < 0; ++i)
            if (!questions[i].questionImage.value_or(QStringList()).isEmpty()) withPicture = i;
        QVERIFY(withPicture > 0);
        screen_->setFocus();
        for (int i = 0; i < withPicture; ++i) key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), withPicture);
        ZoomableExamImage* picture = nullptr;
        QVERIFY(waitFor([&] {
            for (ZoomableExamImage* image : screen_->findChildren<ZoomableExamImage*>())
                if (image->isVisible()) picture = image;
            return picture != nullptr;
        }));
        QWidget* cell = nullptr;
        for (QWidget* c : screen_->miniPalette()->cellButtons())
            if (c->accessibleName().contains(QLatin1String("current"))) cell = c;
        QVERIFY(cell);
        cell->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != picture && !qobject_cast<ExamOptionCard*>(QApplication::focusWidget()); ++i)
            key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picture));
        QVERIFY(Tappable::focusRingShown(picture));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card(0)));
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picture));
        key(Qt::Key_Return);
        ImageLightbox* viewer = nullptr;
        QVERIFY(waitFor([&] { return (viewer = findIn<ImageLightbox>(world_->window())) != nullptr && viewer->isVisible(); }));
        QPointer<ImageLightbox> open(viewer);
        key(Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !open || !open->isVisible(); }));
        QVERIFY(waitFor([&] { return QApplication::focusWidget() == picture; }));
        QCOMPARE(store_->selectedOptionIndex(), -1);
    }

    // Where the keys act the focus shows. From the page, each Tab stops on a named control with
    // its ring shown (never a scroll area such as the palette strip); Enter there acts on what
    // the ring is on. After a click the card keeps the focus unseen: Enter and Space then leave
    // the answer as it is.
    void keysActOnlyWhereTheFocusShows_data() {
        QTest::addColumn<Qt::Key>("press");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Enter") << Qt::Key_Return << false;
        QTest::newRow("Space, dark") << Qt::Key_Space << true;
    }
    void keysActOnlyWhereTheFocusShows() {
        QFETCH(Qt::Key, press);
        QFETCH(bool, dark);
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(1280, 720), dark);
        QVERIFY(screen_);
        activate();
        QTest::mouseClick(card(1), Qt::LeftButton);
        QVERIFY(card(1)->chosen());
        key(press);
        QVERIFY2(card(1)->chosen() && !card(0)->chosen(), "a key changed the answer the click gave");
        QCOMPARE(store_->selectedOptionIndex(), 1);

        // Back to the page's keys (as after a move), then Tab by Tab. The move leaves no option
        // of the new question pointed at: Enter there answers nothing.
        key(Qt::Key_Right);
        QVERIFY2(!qobject_cast<ExamOptionCard*>(QApplication::focusWidget()), "the focus stayed on an option");
        key(Qt::Key_Return);
        QCOMPARE(store_->selectedOptionIndex(), -1);
        key(Qt::Key_Left);
        screen_->setFocus();
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(!qobject_cast<QAbstractScrollArea*>(focus) && !focus->accessibleName().isEmpty() && Tappable::focusRingShown(focus),
                     focus->metaObject()->className());
        }
        // The third stop is option C: Enter chooses what the ring is on.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card(2)));
        key(press);
        QVERIFY(card(2)->chosen());
        QCOMPARE(store_->selectedOptionIndex(), 2);
        shot(dark ? QStringLiteral("exam_screen_focus_ring_dark") : QStringLiteral("exam_screen_focus_ring_light"));
        // Enter presses the buttons below the options as well: "Next" moves on.
        for (int i = 0; i < 6 && QApplication::focusWidget()->accessibleName() != QLatin1String("Next"); ++i) key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Next"));
        shot(dark ? QStringLiteral("exam_screen_next_focused_dark") : QStringLiteral("exam_screen_next_focused_light"));
        key(Qt::Key_Return);
        QCOMPARE(store_->currentQuestionIndex(), 1);
        // The keys stay on "Next", ring and all, not on the new question's options: another
        // Enter, meant as "next" again, moves on and answers nothing; the arrows still move.
        QWidget* after = QApplication::focusWidget();
        QVERIFY2(after && after->accessibleName() == QLatin1String("Next") && Tappable::focusRingShown(after),
                 after ? qPrintable(after->accessibleName()) : "no focus");
        key(Qt::Key_Return);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        QCOMPARE(store_->selectedOptionIndex(), -1);
        key(Qt::Key_Left);
        QCOMPARE(store_->currentQuestionIndex(), 1);
        // A palette cell with the focus leaves ←/→ to the exam: they move on and back.
        QList<PaletteCellButton*> cells;
        if (auto* map = screen_->findChild<ExamDesktopRightPanel*>(); map && map->isVisible()) cells = map->cellButtons();
        else if (screen_->miniPalette() && screen_->miniPalette()->isVisible()) cells = screen_->miniPalette()->cellButtons();
        QVERIFY(cells.size() > 4);
        cells.at(4)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        // The keys go with the move: one cell shows the focus, the current question's.
        const auto focusedCells = [&] {
            int n = 0;
            for (PaletteCellButton* c : cells) n += c->hasFocus() ? 1 : 0;
            return n;
        };
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cells.at(2)));
        QVERIFY(Tappable::focusRingShown(cells.at(2)));
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        QCOMPARE(store_->currentQuestionIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cells.at(0)));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 2);
        // Into the palette from the question by Shift+Tab, and back in by Tab: on the current
        // question's cell, not on the first or last one.
        for (int backwards : {1, 0}) {
            card(0)->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 40 && !qobject_cast<PaletteCellButton*>(QApplication::focusWidget()); ++i)
                key(backwards ? Qt::Key_Backtab : Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cells.at(2)));
            QVERIFY(Tappable::focusRingShown(cells.at(2)));
            QCOMPARE(focusedCells(), 1);
        }
        // Inside the palette Tab goes from cell to cell.
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cells.at(3)));
    }

    // "Mark" and "Guess" pressed by the keys keep them, ring and all, so a second press takes the
    // flag off again and Tab goes on from there; after a click the exam's own keys act again.
    void markAndGuessKeepTheKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("press");
        QTest::newRow("Enter on Mark") << QStringLiteral("Mark for review") << int(Qt::Key_Return);
        QTest::newRow("Space on Guess") << QStringLiteral("Guess") << int(Qt::Key_Space);
    }
    void markAndGuessKeepTheKeys() {
        QFETCH(QString, control);
        QFETCH(int, press);
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(1280, 720));
        QVERIFY(screen_);
        activate();
        key(Qt::Key_B);  // Guess needs an answer
        QVERIFY(card(1)->chosen());
        const auto flag = [&] { return control == QLatin1String("Guess") ? store_->isGuess() : store_->isMarkedForReview(); };
        const auto onControl = [&] {
            const QWidget* f = QApplication::focusWidget();
            return f && f->accessibleName().startsWith(control) && Tappable::focusRingShown(f);
        };
        for (int i = 0; i < 30 && !onControl(); ++i) key(Qt::Key_Tab);
        QVERIFY(onControl());
        key(Qt::Key(press));
        QVERIFY(flag());
        QVERIFY2(onControl(), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
        key(Qt::Key(press));
        QVERIFY(!flag());
        QVERIFY(onControl());
        // A click: the letters answer again at once.
        QTest::mouseClick(control == QLatin1String("Guess") ? static_cast<QWidget*>(screen_->guessButton()) : screen_->markButton(), Qt::LeftButton);
        QTest::qWait(30);
        QVERIFY(flag());
        key(Qt::Key_C);
        QVERIFY(card(2)->chosen());
    }

    // A dialog opened from the exam keeps Tab among its own controls (the question under it is
    // out of the keys' reach); closed with Escape, it hands the keys back: the next key acts on
    // the question at once, without a click.
    void keysActAgainWhenADialogCloses_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the keys' help") << QStringLiteral("help");
        QTest::newRow("the pause question") << QStringLiteral("pause");
    }
    void keysActAgainWhenADialogCloses() {
        QFETCH(QString, dialog);
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(1280, 720));
        QVERIFY(screen_);
        activate();
        QWidget* open = nullptr;
        if (dialog == QLatin1String("help")) {
            startTask(QStringLiteral("test help"), showExamShortcutsHelp(screen_));
            QVERIFY(waitFor([&] { return (open = findIn<ExamShortcutsHelpPanel>(world_->window())) != nullptr; }));
        } else {
            screen_->appBarAction()->setFocus(Qt::TabFocusReason);
            key(Qt::Key_Return);
            QVERIFY(waitFor([&] { return (open = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        }
        QPointer<QWidget> shown(open);
        QWidget* layer = open;
        while (layer && !qobject_cast<OverlayLayer*>(layer)) layer = layer->parentWidget();
        QVERIFY(layer);
        for (int i = 0; i < 6; ++i) {
            key(Qt::Key_Tab);
            QVERIFY2(layer->isAncestorOf(QApplication::focusWidget()), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        }
        key(Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        QVERIFY(screen_);
        key(Qt::Key_B);
        QVERIFY(card(1)->chosen());
        key(Qt::Key_Right);
        QCOMPARE(store_->currentQuestionIndex(), 1);
    }

    // "Take a break?" answers the keys as it opens, as the other leaving questions do: the keys
    // stand on "Keep going", so an Enter meant for the exam keeps it going; Tab reaches "Pause",
    // whose Enter closes the test (it stays resumable); Escape keeps going.
    void pauseQuestionAnswersTheKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("paused");
        QTest::newRow("Enter keeps going") << QList<int>{Qt::Key_Return} << false;
        QTest::newRow("Tab then Enter pauses") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << true;
        QTest::newRow("Escape keeps going") << QList<int>{Qt::Key_Escape} << false;
    }
    void pauseQuestionAnswersTheKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(bool, paused);
        QList<TestData> questions;
        const ExamLaunch launch = openSandboxExam(&questions, QSize(1280, 720));
        QVERIFY(screen_);
        activate();
        screen_->appBarAction()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ExamPauseDialog* pause = nullptr;
        QVERIFY(waitFor([&] { return (pause = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        QPointer<QWidget> shown(pause);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pause->keepGoingButton()));
        for (int k : keys) key(Qt::Key(k));
        QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        QTest::qWait(300);
        QCOMPARE(screen_.isNull(), paused);
        const QList<McqSessionState> saved = world_->services().sessions().listResumable();
        if (paused)
            QVERIFY(std::any_of(saved.begin(), saved.end(), [&](const McqSessionState& s) { return s.userExamId == launch.userexamId; }));
        else
            QCOMPARE(store_->currentQuestionIndex(), 0);
    }

    // Under the keys' help the app bar's chip counts on with the countdown (the exam's time runs
    // on there); under the pause question both stand still (the break starts when it is asked
    // for). Either way the chip shows the countdown once the dialog closes.
    void chipRunsUnderADialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("runs");
        QTest::newRow("the keys' help") << QStringLiteral("help") << true;
        QTest::newRow("the pause question") << QStringLiteral("pause") << false;
    }
    void chipRunsUnderADialog() {
        QFETCH(QString, dialog);
        QFETCH(bool, runs);
        QList<TestData> questions;
        openSandboxExam(&questions, QSize(1280, 720));
        QVERIFY(screen_);
        activate();
        auto* chip = screen_->findChild<ExamTimerChip*>();
        QVERIFY(chip);
        const auto left = [this] { return int(exam_type_rules::parseHmsToSeconds(screen_->countdown()->getCurrentTime())); };
        QTRY_COMPARE(chip->remainingSeconds(), left());
        QWidget* open = nullptr;
        if (dialog == QLatin1String("help")) {
            startTask(QStringLiteral("test help"), showExamShortcutsHelp(screen_));
            QVERIFY(waitFor([&] { return (open = findIn<ExamShortcutsHelpPanel>(world_->window())) != nullptr; }));
        } else {
            screen_->appBarAction()->setFocus(Qt::TabFocusReason);
            key(Qt::Key_Return);
            QVERIFY(waitFor([&] { return (open = findIn<ExamPauseDialog>(world_->window())) != nullptr; }));
        }
        const int atOpen = chip->remainingSeconds();
        if (runs) {
            QVERIFY(waitFor([&] { return left() <= atOpen - 2; }, 6000));
            QVERIFY(waitFor([&] { return chip->remainingSeconds() == left(); }, 1500));
            QVERIFY(chip->remainingSeconds() <= atOpen - 2);
        } else {
            QTest::qWait(2500);
            QCOMPARE(chip->remainingSeconds(), atOpen);
            QCOMPARE(left(), atOpen);
        }
        QPointer<QWidget> shown(open);
        key(Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !shown || !shown->isVisible(); }));
        QVERIFY(waitFor([&] { return chip->remainingSeconds() == left(); }, 3000));
    }

    // Ctrl+/ lists the keys that act where it is pressed: over the timed exam its own key list,
    // over any other page the app's shortcuts. Closed, the exam's keys act again.
    void helpKeyListsTheKeysOfThePage_data() {
        QTest::addColumn<bool>("exam");
        QTest::newRow("the timed exam") << true;
        QTest::newRow("another page") << false;
    }
    void helpKeyListsTheKeysOfThePage() {
        QFETCH(bool, exam);
        QList<TestData> questions;
        if (exam) {
            openSandboxExam(&questions, QSize(1280, 720));
            QVERIFY(screen_);
        } else {
            makeWorld(false, idleExamBackend(), QSize(1280, 720));
        }
        ShortcutHelpKey::attach(world_->window(), [this] { return static_cast<QWidget*>(world_->navigator()); });
        activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_Slash, Qt::ControlModifier);
        QVERIFY(waitFor([&] { return findIn<ExamShortcutsHelpPanel>(world_->window()) || findIn<DesktopShortcutsDialog>(world_->window()); }));
        QCOMPARE(findIn<ExamShortcutsHelpPanel>(world_->window()) != nullptr, exam);
        QCOMPARE(findIn<DesktopShortcutsDialog>(world_->window()) != nullptr, !exam);
        shot(exam ? QStringLiteral("exam_screen_help_key_light") : QStringLiteral("exam_screen_help_key_other_page_light"));
        key(Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !findIn<ExamShortcutsHelpPanel>(world_->window()) && !findIn<DesktopShortcutsDialog>(world_->window()); }));
        if (!exam) return;
        key(Qt::Key_C);
        QVERIFY(card(2)->chosen());
    }

    // The app's shortcuts help says what the timed exam's keys do: each "Timed Exam" row, its key
    // pressed on the exam, has the effect its label names (the letters pick, the digits jump),
    // and the section holds no row left unchecked.
    void appHelpRowsDoWhatTheySay_data() {
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Qt::Key>("press");
        QTest::addColumn<QString>("effect");
        QTest::newRow("letters") << "A / B / C / D" << "Pick option A / B / C / D" << Qt::Key_B << "option 1";
        QTest::newRow("digits") << QStringLiteral("1 \u2026 9") << "Jump to a question" << Qt::Key_4 << "question 3";
        QTest::newRow("arrows") << QStringLiteral("\u2190 / \u2192") << "Previous / Next question" << Qt::Key_Right << "question 1";
        QTest::newRow("review") << "R" << "Mark for review" << Qt::Key_R << "review";
        QTest::newRow("guess") << "G" << "Mark as a guess" << Qt::Key_G << "guess";
    }
    void appHelpRowsDoWhatTheySay() {
        QFETCH(QString, caps);
        QFETCH(QString, label);
        QFETCH(Qt::Key, press);
        QFETCH(QString, effect);
        QMap<QString, QString> rows;
        for (const DesktopShortcut& s : kDesktopShortcuts())
            if (s.section == QLatin1String("Timed Exam")) rows.insert(s.keys, s.label);
        QCOMPARE(rows.value(caps), label);
        QStringList checked{"A / B / C / D", QStringLiteral("1 \u2026 9"), QStringLiteral("\u2190 / \u2192"), "R", "G"};
        checked.sort();
        QCOMPARE(rows.keys(), checked);

        makeWorld(false, idleExamBackend(), QSize(1280, 720));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-keys"), QStringLiteral("00:45:00"), localPaper(6));
        launch.userexamId = QStringLiteral("ue-keys");
        openExam(launch);
        activate();
        QWindow* window = world_->window()->windowHandle();
        // A guess is a mark on an answer: the question is answered first.
        if (effect == QLatin1String("guess")) QTest::keyClick(window, Qt::Key_C);
        QTest::keyClick(window, press);
        QApplication::processEvents();
        QStringList seen;
        if (store_->currentQuestionIndex() != 0) seen << QStringLiteral("question %1").arg(store_->currentQuestionIndex());
        else if (store_->selectedOptionIndex() >= 0 && effect.startsWith(QLatin1String("option"))) seen << QStringLiteral("option %1").arg(store_->selectedOptionIndex());
        if (store_->isMarkedForReview()) seen << QStringLiteral("review");
        if (store_->isGuess()) seen << QStringLiteral("guess");
        QCOMPARE(seen.join(QLatin1Char(',')), effect);
    }

    // A student fresh from practice presses Space to move on: in a timed exam it moves nowhere
    // and the pick stays, and the help says so; the practice rows of Space and of the digits say
    // they are practice keys, so the next letter is not taken for the next question's.
    void spaceStaysAndTheHelpSaysWhere() {
        QMap<QString, QString> practice, timed;
        for (const DesktopShortcut& s : kDesktopShortcuts()) {
            if (s.section == QLatin1String("MCQ Attempt")) practice.insert(s.keys, s.description);
            if (s.section == QLatin1String("Timed Exam")) timed.insert(s.keys, s.description);
        }
        for (const QString& keys : {QStringLiteral("Space"), QStringLiteral("1 / 2 / 3 / 4")})
            QVERIFY2(practice.value(keys).startsWith(QStringLiteral("In practice")), qPrintable(keys + QStringLiteral(": ") + practice.value(keys)));
        QVERIFY2(timed.value(QStringLiteral("\u2190 / \u2192")).contains(QStringLiteral("Space does not move on")),
                 qPrintable(timed.value(QStringLiteral("\u2190 / \u2192"))));

        makeWorld(false, idleExamBackend(), QSize(1280, 720));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-space"), QStringLiteral("00:45:00"), localPaper(5));
        launch.userexamId = QStringLiteral("ue-space");
        openExam(launch);
        activate();
        QWindow* window = world_->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_Space);
        QApplication::processEvents();
        QCOMPARE(store_->currentQuestionIndex(), 0);
        QCOMPARE(store_->selectedOptionIndex(), 0);
    }

    // Every key and click that follows a move reaches the new question, however quickly: the
    // keys go in through the window as a keyboard's do (to whatever has the focus then), with
    // no pause after the move, and a click lands on the card drawn for the new question.
    void inputRightAfterAMove_data() {
        QTest::addColumn<QString>("move");
        QTest::newRow("arrow key") << QStringLiteral("key");
        QTest::newRow("Next clicked") << QStringLiteral("next");
        QTest::newRow("palette cell clicked") << QStringLiteral("cell");
        QTest::newRow("digit key") << QStringLiteral("digit");
    }
    void inputRightAfterAMove() {
        QFETCH(QString, move);
        makeWorld(false, idleExamBackend(), QSize(1280, 720));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-quick"), QStringLiteral("00:45:00"), localPaper(8));
        launch.userexamId = QStringLiteral("ue-quick");
        openExam(launch);
        activate();
        QWindow* window = world_->window()->windowHandle();
        const auto moveOn = [&](int to) {
            if (move == QLatin1String("key")) QTest::keyClick(window, Qt::Key_Right);
            else if (move == QLatin1String("next")) QTest::mouseClick(screen_->prevNextRow()->forward(), Qt::LeftButton);
            else if (move == QLatin1String("cell")) QTest::mouseClick(screen_->miniPalette()->cellButtons().at(to), Qt::LeftButton);
            else QTest::keyClick(window, Qt::Key(Qt::Key_1 + to));
        };
        for (int to = 1; to <= 3; ++to) {
            moveOn(to);
            QCOMPARE(store_->currentQuestionIndex(), to);
            // At once: the key before anything else runs.
            QTest::keyClick(window, Qt::Key_C);
            QVERIFY2(store_->selectedOptionIndex() == 2, qPrintable(QStringLiteral("C after moving to %1 (%2) chose %3, the focus on %4")
                                                                      .arg(to + 1).arg(move).arg(store_->selectedOptionIndex())
                                                                      .arg(QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()) : QStringLiteral("nothing"))));
            QCOMPARE(store_->answerFor(QStringLiteral("q%1").arg(to))->selectedOption, QStringLiteral("c"));
            QApplication::processEvents();
            QVERIFY(card(2)->chosen());
        }
        // A first click on the next question's card, straight after the move.
        moveOn(4);
        QCOMPARE(store_->currentQuestionIndex(), 4);
        QTest::mouseClick(card(1), Qt::LeftButton);
        QCOMPARE(store_->selectedOptionIndex(), 1);
        QCOMPARE(store_->answerFor(QStringLiteral("q4"))->selectedOption, QStringLiteral("b"));
        // The earlier questions kept their own answers.
        for (int i = 1; i <= 3; ++i) QCOMPARE(store_->answerFor(QStringLiteral("q%1").arg(i))->selectedOption, QStringLiteral("c"));
    }

    // A move shows the next question in the views already on screen: the stem, the option cards
    // and the bottom controls take the new content; none is built again.
    void movesReuseTheViews() {
        makeWorld(false, idleExamBackend(), QSize(1500, 900));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-reuse"), QStringLiteral("00:45:00"), localPaper(12));
        launch.userexamId = QStringLiteral("ue-reuse");
        openExam(launch);
        const QList<ExamOptionCard*> cards = screen_->optionCards();
        QCOMPARE(cards.size(), 4);
        auto* question = screen_->findChild<QuestionWidget*>();
        QVERIFY(question);
        MarkGuessButton* mark = screen_->markButton();
        PrevNextRow* row = screen_->prevNextRow();
        key(Qt::Key_B);
        QVERIFY(cards[1]->chosen());
        screen_->next();
        AttemptViewsWorld::settle(60);
        QCOMPARE(screen_->optionCards(), cards);
        QCOMPARE(screen_->findChildren<QuestionWidget*>(), QList<QuestionWidget*>{question});
        QCOMPARE(question->segments(), QStringList{QStringLiteral("Question 2: which finding fits best?")});
        QVERIFY(!cards[1]->chosen());
        QCOMPARE(cards[0]->accessibleName(), QStringLiteral("Option a: Choice a"));
        QCOMPARE(screen_->markButton(), mark);
        QCOMPARE(screen_->prevNextRow(), row);
        QVERIFY(row->previous()->props().enabled);
        // Back on the first question its answer shows on the same card.
        screen_->previous();
        AttemptViewsWorld::settle(60);
        QVERIFY(cards[1]->chosen());
        QCOMPARE(cards[1]->accessibleName(), QStringLiteral("Option b: Choice b, chosen"));
        QVERIFY(!row->previous()->props().enabled);
        // The last question: the same row offers Submit.
        screen_->jump(11);
        AttemptViewsWorld::settle(60);
        QCOMPARE(screen_->prevNextRow(), row);
        QCOMPARE(row->forward()->props().label, QStringLiteral("Submit"));
        QCOMPARE(row->forward()->accessibleName(), QStringLiteral("Submit"));
    }

    // A window made smaller keeps the current question's cell in the strip's view: question 32
    // of 40, chosen on a wide window, still shows at 800 x 600 (it was left off the strip's end).
    void theCurrentCellStaysInViewAfterAResize_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("1280 to 800") << QSize(1280, 720) << QSize(800, 600);
        QTest::newRow("1600 to 900") << QSize(1600, 900) << QSize(900, 700);
    }
    void theCurrentCellStaysInViewAfterAResize() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        makeWorld(false, idleExamBackend(), from);
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-resize"), QStringLiteral("00:45:00"), localPaper(40));
        launch.userexamId = QStringLiteral("ue-resize");
        openExam(launch);
        AttemptViewsWorld::settle();
        screen_->jump(31);
        AttemptViewsWorld::settle(60);
        MiniPaletteStrip* strip = screen_->miniPalette();
        strip->finishScroll();
        world_->window()->resize(to);
        AttemptViewsWorld::settle(60);
        strip->finishScroll();
        QVERIFY(strip->isVisible());
        const QRect current(strip->cellButtons().at(31)->mapTo(strip->viewport(), QPoint()), QSize(36, 36));
        QVERIFY2(strip->viewport()->rect().contains(current),
                 qPrintable(QStringLiteral("cell 32 at x %1 in a view %2 wide").arg(current.x()).arg(strip->viewport()->width())));
    }

    // The wheel over the palette strip moves it along to the questions beyond its edge (the
    // thirtieth on of 40 at 1280 wide), turned down and back up; the question stays.
    void theWheelMovesThePaletteStrip() {
        NoThumbScrollBehavior::install();
        makeWorld(false, idleExamBackend(), QSize(1280, 720));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-wheel"), QStringLiteral("00:45:00"), localPaper(40));
        launch.userexamId = QStringLiteral("ue-wheel");
        openExam(launch);
        AttemptViewsWorld::settle(60);
        MiniPaletteStrip* strip = screen_->miniPalette();
        QVERIFY(strip->isVisible());
        QScrollBar* sideways = strip->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        QCOMPARE(sideways->value(), 0);
        const auto turn = [strip](int angle) {
            const QPointF at = strip->viewport()->rect().center();
            for (QWidget* w = strip->viewport(); w; w = w->parentWidget()) {
                const QPointF p = strip->viewport()->mapTo(w, at);
                QWheelEvent wheel(p, w->mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                if ((QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) || w->isWindow()) return;
            }
        };
        for (int i = 0; i < 20 && sideways->value() < sideways->maximum(); ++i) turn(-120);
        QCOMPARE(sideways->value(), sideways->maximum());
        const QRect last(strip->cellButtons().at(39)->mapTo(strip->viewport(), QPoint()), QSize(36, 36));
        QVERIFY2(strip->viewport()->rect().contains(last), "question 40's cell is still out of sight");
        turn(120);
        QVERIFY(sideways->value() < sideways->maximum());
        QCOMPARE(store_->currentQuestionIndex(), 0);
    }

    // The question palettes are whole from the first frame, before any answer or move, on a
    // fresh start and on a resume: the strip's row has the cells' height, every cell its size,
    // and the current cell lies in view; the wide window's map shows every cell too.
    void palettesShowFromTheFirstFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("compact, fresh") << QSize(900, 760) << false;
        QTest::newRow("compact, resumed") << QSize(900, 760) << true;
        QTest::newRow("wide, fresh") << QSize(1500, 900) << false;
        QTest::newRow("wide, resumed") << QSize(1500, 900) << true;
    }
    void palettesShowFromTheFirstFrame() {
        QFETCH(QSize, size);
        QFETCH(bool, resumed);
        makeWorld(false, idleExamBackend(), size);
        const QString ue = QStringLiteral("ue-palette");
        if (resumed)
            world_->services().resume().setPendingResume(AttemptViewsWorld::session(ue, McqSessionType::test, QStringLiteral("Cardiology Test 1")));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-palette"), QStringLiteral("00:45:00"), localPaper(40));
        launch.userexamId = ue;
        openExam(launch);
        AttemptViewsWorld::settle();
        QCOMPARE(store_->currentQuestionIndex(), resumed ? 11 : 0);
        MiniPaletteStrip* strip = screen_->miniPalette();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->cellButtons().size(), 40);
        QVERIFY2(strip->widget()->height() >= 36, qPrintable(QStringLiteral("strip row %1 px high").arg(strip->widget()->height())));
        for (PaletteCellButton* cell : strip->cellButtons()) {
            QVERIFY(cell->isVisible());
            QCOMPARE(cell->size(), QSize(36, 36));
        }
        strip->finishScroll();
        const QRect current(strip->cellButtons().at(store_->currentQuestionIndex())->mapTo(strip->viewport(), QPoint()), QSize(36, 36));
        QVERIFY(strip->viewport()->rect().contains(current));
        if (screen_->isWide()) {
            QCOMPARE(screen_->desktopPanel()->cellButtons().size(), 40);
            for (PaletteCellButton* cell : screen_->desktopPanel()->cellButtons()) {
                QVERIFY(cell->isVisible());
                QVERIFY(cell->width() >= 32);
            }
        }
        shot(QStringLiteral("exam_palette_first_frame_%1_%2").arg(size.width()).arg(resumed ? "resumed" : "fresh"));
    }

    // Moving to the next question of a 200-question paper (the stem and options drawn, both
    // palettes updated, the answer saved locally), measured in CPU time of this process, so a
    // busy machine does not count against it.
    void nextQuestionCost() {
        makeWorld(false, idleExamBackend(), QSize(1500, 900));
        ExamLaunch launch;
        launch.paper = paperOf(QStringLiteral("t-200"), QStringLiteral("03:00:00"), localPaper(200));
        launch.userexamId = QStringLiteral("ue-200");
        openExam(launch);
        // The screen's own work (the save, the question view, both palettes) and, apart, the
        // software painting of the whole window that follows.
        QList<qint64> costs, painted;
        for (int i = 0; i < 60; ++i) {
            key(Qt::Key_B);
            const qint64 before = cpuMicros();
            screen_->next();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            costs << cpuMicros() - before;
            world_->window()->repaint();
            painted << cpuMicros() - before;
        }
        std::sort(costs.begin(), costs.end());
        std::sort(painted.begin(), painted.end());
        const qint64 p95 = costs.at(int(costs.size() * 0.95) - 1);
        qInfo("next question, 200 questions: median %lld us, p95 %lld us of CPU; with painting p95 %lld us", costs.at(costs.size() / 2),
              p95, painted.at(int(painted.size() * 0.95) - 1));
        // The goal is one frame (16 ms), measured by bench/timed_exam on a real 200-question
        // paper. The bound here catches a move that gets several times slower (a move that
        // writes the whole attempt out again, say), not the goal.
        QVERIFY2(p95 < 100'000, qPrintable(QStringLiteral("p95 %1 us").arg(p95)));
    }
};

REGISTER_TEST(ExamScreenTest);
#include "exam_screen_test.moc"
