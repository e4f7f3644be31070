#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/http/http_transport.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/models/get_section_list_model.h"
#include "app/modules/timed_exam/view/regular_section_preview.h"
#include "app/modules/timed_exam/view/test_instruction_content.h"
#include "app/modules/timed_exam/view/test_instruction_screen.h"
#include "app/modules/timed_exam/view/test_instruction_views.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/kit_text.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/search_key.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/app/modules/timed_exam/view/timed_exam_sandbox.h"
#include "tests/app/support/sectioned_attempt_clock.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using attempt_views_testing::AttemptViewsWorld;
using timed_exam_testing::SandboxSession;
using timed_exam_testing::waitFor;

namespace {

const QString kInstructionExam = QStringLiteral("exam-card-t1");

// The test as the hub hands it over (its questions are loaded by the start).
TestExamPaperListModel hubPaper() {
    TestExamPaperListModel p;
    p.sId = kInstructionExam;
    p.sid = kInstructionExam;
    p.examName = QStringLiteral("Cardiology Test 1: Coronary disease and heart failure");
    p.timeDuration = QStringLiteral("00:15:00");
    p.totalQuestions = 10;
    p.marksAwarded = 4;
    p.marksDeducted = 1;
    p.negativeMarking = true;
    p.instruction = QStringLiteral("<ul><li>Each correct answer scores +4; each wrong answer costs 1 mark.</li><li>Unanswered questions score 0.</li></ul>");
    return p;
}

QStringList ruleTexts(const QList<InstructionRule>& rules) {
    QStringList out;
    for (const auto& r : rules) out << r.text + (r.emphasis ? QStringLiteral(" [!]") : QString());
    return out;
}

QStringList statTexts(const QList<InstructionStat>& stats) {
    QStringList out;
    for (const auto& s : stats) out << s.value + QLatin1Char(' ') + s.label;
    return out;
}

}  // namespace

// What the page shows for a paper: rules, statistics and the mode picker's presence.
class TestInstructionContentTest : public QObject {
    Q_OBJECT
private slots:
    // The instructions' bottom bar keeps its controls to the page's column on a desktop-wide
    // window, centred, its surface across the whole width; below one it keeps its own sides.
    // A section's name takes up to two lines on its row; a longer one is cut at the end of the
    // second with an ellipsis, and a short one stays on one line.
    void sectionRowNameLines() {
        GetSectionListModel section;
        section.numberOfQuestions = 20;
        section.timeDuration = QStringLiteral("00:30:00");
        section.section = QStringLiteral("Cardiology");
        RegularSectionRow shortRow(section, 0, false, {});
        shortRow.resize(420, 60);
        QCOMPARE(shortRow.nameLines(), QStringList{QStringLiteral("Cardiology")});
        section.section = QStringLiteral("Cardiology, nephrology, neurology, endocrinology, gastroenterology and haematology with a very long tail");
        RegularSectionRow longRow(section, 0, false, {});
        longRow.resize(420, 60);
        const QStringList lines = longRow.nameLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.first().startsWith(QStringLiteral("Cardiology,")));
        QVERIFY2(lines.last().endsWith(QStringLiteral("…")), qPrintable(lines.last()));
    }

    void bottomBarKeepsThePageColumn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");  // the row's width inside the bar's sides
        QTest::newRow("3840") << 3840 << 1100;
        QTest::newRow("1000") << 1000 << 1000 - 2 * 16;
    }
    void bottomBarKeepsThePageColumn() {
        QFETCH(int, width);
        QFETCH(int, expected);
        QWidget window;
        window.resize(width, 400);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        QWidget* bar = createBottomBar(&window);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 8, 16, 8);
        auto* start = new QWidget(bar);
        start->setMinimumHeight(40);
        row->addWidget(start, 1);
        column->addWidget(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QCOMPARE(bar->width(), width);
        QCOMPARE(start->width(), expected);
        QCOMPARE(start->mapTo(&window, QPoint()).x(), (width - expected) / 2);
    }

    void rulesAndStats_data() {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<std::optional<qint64>>("marks");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QStringList>("stats");
        QTest::newRow("nothing given") << QString() << std::optional<qint64>() << false << QString()
                                       << QStringList{"Read each question carefully before answering."} << QStringList{"10 questions"};
        QTest::newRow("three lines, penalty") << "One\n\nTwo\r\nThree" << std::optional<qint64>(4) << true << "01:30:00"
                                              << QStringList{"One", "Two", "Three", "Marking scheme: +4 for correct, –1 for incorrect. [!]"}
                                              << QStringList{"10 questions", "01:30:00 duration", "+4 per Q", "–1 incorrect"};
        QTest::newRow("no penalty, zero time") << "Be calm" << std::optional<qint64>(2) << false << "00:00:00"
                                               << QStringList{"Be calm", "Marking scheme: +2 for each correct answer. No penalty for incorrect."}
                                               << QStringList{"10 questions", "+2 per Q"};
    }
    void rulesAndStats() {
        QFETCH(QString, instruction);
        QFETCH(std::optional<qint64>, marks);
        QFETCH(bool, negative);
        QFETCH(QString, duration);
        QFETCH(QStringList, rules);
        QFETCH(QStringList, stats);
        TestExamPaperListModel paper;
        paper.totalQuestions = 10;
        if (!instruction.isNull()) paper.instruction = instruction;
        paper.marksAwarded = marks;
        paper.negativeMarking = negative;
        if (!duration.isNull()) paper.timeDuration = duration;
        QCOMPARE(ruleTexts(test_instruction_content::instructionRules(paper)), rules);
        QCOMPARE(statTexts(test_instruction_content::instructionStats(paper)), stats);
        // The mode picker only for a paper with a time.
        const McqInstructionShell::Props props = test_instruction_content::shellProps(paper, std::nullopt, false, {});
        const bool timed = !duration.isEmpty() && duration != QLatin1String("00:00:00");
        QCOMPARE(props.extra != nullptr, timed);
        QVERIFY(props.requireAcknowledgement);
        QCOMPARE(props.startLabel, QStringLiteral("Start Exam"));
        delete props.extra;
    }
};

// The page in a window against the sandbox: the start creates the attempt and the page gives way
// to the exam; a paused attempt is resumed as it was; the sectioned briefing asks for the
// agreement first.
class TestInstructionScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxSession> sandbox_;
    std::unique_ptr<AttemptViewsWorld> world_;
    QPointer<TestInstructionScreen> page_;
    ExamStore* exams_ = nullptr;
    HeldTestSubmissions* held_ = nullptr;

    void makeWorld(bool dark) {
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
        exams_ = new ExamStore(ExamStoreBackend::production(), scope);
        scope->provideInstance<ExamStore>(QStringLiteral("ExamStore"), exams_);
        scope->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), scope));
        held_ = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), scope);
        scope->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held_);
        world_->window()->resize(900, 860);
        world_->showPage(new QWidget);
    }
    void push(const QString& name, QWidget* page) {
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{name, {}}, [page] { return page; });
        startTask(QStringLiteral("test push"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(world_->navigator()->push(route)));
        AttemptViewsWorld::settle();
    }
    void openPage(TestExamPaperListModel paper, const QString& userExamId = QString()) {
        world_->opened.clear();
        page_ = new TestInstructionScreen({QStringLiteral("topic"), std::move(paper), QStringLiteral("top-card-acs"), userExamId});
        push(QStringLiteral("testInstructionScreen"), page_);
    }
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/timed_exam"));
        QDir().mkpath(dir);
        QTest::qWait(80);
        QVERIFY(testing_support::saveShot(world_->window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    QStringList toasts() const {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(world_->window())) out << t->message();
        return out;
    }
    std::pair<QString, QVariantMap> waitOpened() {
        if (!waitFor([&] { return !world_->opened.isEmpty(); }, 8000)) return {};
        return world_->opened.last();
    }

    // ---- the section-wise attempt ----

    // "Start Exam" in section-wise mode, acknowledged, on a freshly opened page.
    void startSectionWise() {
        openPage(hubPaper());
        QTest::mouseClick(page_->shell()->findChildren<ModeOptionCard*>().at(1), Qt::LeftButton);
        AttemptViewsWorld::settle();
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
    }
    SectionedAttemptPage* sectioned() const {
        auto* p = qobject_cast<SectionedAttemptPage*>(world_->navigator()->topPage());
        return p && p->isVisible() && p->screen()->bundle().current() ? p : nullptr;
    }
    // Answers the first question of the section on screen with option B and waits until the
    // server has it under the attempt.
    bool answerB(SectionedAttemptPage* page) const {
        const QString attempt = page->screen()->bundle().sessionId;
        const std::string question = page->screen()->bundle().questions.first().id.toStdString();
        QTest::keyClick(page->screen(), Qt::Key_2);
        return waitFor([&] {
            for (const Json& a : attempts())
                if (a.value("id", std::string()) == attempt.toStdString())
                    return a.value("answers", Json::object()).value(question, Json::object()).value("selected", std::string()) == "B";
            return false;
        }, 8000);
    }
    // The confirmation dialog on screen titled `title`.
    ExitConfirmDialog* dialog(const QString& title) const {
        ExitConfirmDialog* found = nullptr;
        waitFor([&] {
            for (auto* d : world_->window()->findChildren<ExitConfirmDialog*>())
                for (KitText* t : d->findChildren<KitText*>())
                    if (d->isVisible() && t->text() == title) found = d;
            return found != nullptr;
        });
        return found;
    }
    int visibleDialogs() const {
        int n = 0;
        for (auto* d : world_->window()->findChildren<ExitConfirmDialog*>()) n += d->isVisible();
        for (auto* d : world_->window()->findChildren<SubmitConfirmDialog*>()) n += d->isVisible();
        return n;
    }
    // What the sandbox keeps of the test's attempts.
    Json attempts() const {
        const QUrl url(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/attempts?exam=") + kInstructionExam);
        return json_kit::valueAt(json_kit::parse(testing_support::awaitTask(resilient_http_shim::get(url, {})).body), "data");
    }
    // Adds a sandbox fault; without one, clears them all.
    void fault(const std::optional<Json>& body) const {
        const QUrl url(sandbox_->process.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        if (body) testing_support::awaitTask(resilient_http_shim::post(url, {{"Content-Type", "application/json"}}, QByteArray::fromStdString(body->dump())));
        else testing_support::awaitTask(resilient_http_shim::send("DELETE", url, {}, {}));
    }
    static std::optional<SectionedAttemptKeep::Saved> kept() { return TestSectionedResume(Preferences::instance()).peek(kInstructionExam); }
    int reportsOpened() const {
        int n = 0;
        for (const auto& [route, args] : world_->opened) n += route == QLatin1String("examReportScreen");
        return n;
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

    // Start by keyboard: the agreement first, then the attempt is created on the server and the
    // exam takes the page's place with the loaded questions. The exam's saved session then makes
    // the page offer "Resume Test", which reopens that same attempt with the time it has left.
    void startThenResume() {
        makeWorld(false);
        openPage(hubPaper());
        McqInstructionShell* shell = page_->shell();
        QVERIFY(shell);
        QCOMPARE(shell->titleText(), QStringLiteral("Practice Test"));
        QCOMPARE(ruleTexts(shell->props().rules),
                 (QStringList{"Each correct answer scores +4; each wrong answer costs 1 mark.", "Unanswered questions score 0.",
                              "Marking scheme: +4 for correct, –1 for incorrect. [!]"}));
        // The rule badges read as their place, the penalty rule as important; never a bare
        // number or an icon's name.
        QStringList badgeNames;
        for (QWidget* badge : shell->ruleBadges()) badgeNames << badge->accessibleName();
        QCOMPARE(badgeNames, (QStringList{"Rule 1", "Rule 2", "Rule 3, important"}));
        QVERIFY(shell->findChild<QWidget*>(QStringLiteral("ExamModePicker")));
        QVERIFY(!shell->canStart());
        shell->acknowledgementRow()->setFocus();
        QTest::keyClick(shell->acknowledgementRow(), Qt::Key_Space);
        QVERIFY(shell->canStart());
        shot(QStringLiteral("test_instructions_light"));
        shell->startButton()->setFocus();
        QTest::keyClick(shell->startButton(), Qt::Key_Return);

        const auto [route, args] = waitOpened();
        QCOMPARE(route, QStringLiteral("examScreen"));
        const ExamLaunch launch = ExamLaunch::fromArguments(args);
        QCOMPARE(launch.type, QStringLiteral("McqExam"));
        QCOMPARE(launch.id, kInstructionExam);
        QVERIFY(!launch.userexamId.isEmpty());
        QCOMPARE(launch.totalQuestions(), 10);
        QCOMPARE(exams_->questionList().size(), 10);
        QVERIFY(waitFor([&] { return page_.isNull(); }));
        // The server knows the attempt: its answers can be read back under the new id.
        const Json answers = sandbox_->send("GET", QStringLiteral("UserAnswer/getquestionAns/%1/%2").arg(launch.userexamId, launch.questions()[0].sId.value()));
        QVERIFY2(!answers.contains("err"), answers.dump().c_str());

        // The exam as the route opens it: it saves its session under the attempt.
        auto* exam = new ExamScreen(launch);
        push(QStringLiteral("examScreen"), exam);
        QVERIFY(waitFor([&] { return exam->countdown() && !exam->optionCards().isEmpty(); }));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_B);
        QTest::qWait(100);
        world_->navigator()->pop();
        AttemptViewsWorld::settle();

        openPage(hubPaper(), launch.userexamId);
        QVERIFY(waitFor([&] { return page_ && page_->pausedSession().has_value(); }));
        shell = page_->shell();
        QCOMPARE(shell->props().startLabel, QStringLiteral("Resume Test"));
        QVERIFY(!shell->acknowledgementRow());
        auto* banner = shell->findChild<PausedBanner*>();
        QVERIFY(banner);
        QVERIFY2(banner->line().startsWith(QStringLiteral("1 / 10 answered")), qPrintable(banner->line()));
        shot(QStringLiteral("test_instructions_paused_light"));
        QTest::mouseClick(shell->startButton(), Qt::LeftButton);
        const auto [again, resumed] = waitOpened();
        QCOMPARE(again, QStringLiteral("examScreen"));
        const ExamLaunch resumedLaunch = ExamLaunch::fromArguments(resumed);
        QCOMPARE(resumedLaunch.userexamId, launch.userexamId);
        QVERIFY(!resumedLaunch.remainingTime.isEmpty());
        QVERIFY(exam_type_rules::parseHmsToSeconds(resumedLaunch.remainingTime) <= 15 * 60);
        // The saved session waits for the exam that opens next.
        const auto pending = world_->services().resume().consumePendingResume();
        QVERIFY(pending && pending->userExamId == launch.userexamId);
    }

    // The keyboard alone, from the page as it opens: each Tab stops on a named control with its
    // ring shown (never on the page or its scroll area), Space ticks the agreement, the next Tab
    // is "Start Exam", and Enter or Space there, or Enter on the ticked agreement, starts.
    void startByKeyboardAlone_data() {
        QTest::addColumn<bool>("onStart");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Enter on Start Exam") << true << Qt::Key_Return << false;
        QTest::newRow("Space on Start Exam, dark") << true << Qt::Key_Space << true;
        QTest::newRow("Enter on the agreement") << false << Qt::Key_Return << false;
    }
    void startByKeyboardAlone() {
        QFETCH(bool, onStart);
        QFETCH(Qt::Key, key);
        QFETCH(bool, dark);
        makeWorld(dark);
        openPage(hubPaper());
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        McqInstructionShell* shell = page_->shell();
        const auto press = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), k);
            QTest::qWait(20);
        };
        const auto tabStopShows = [](QWidget* focus) {
            return focus && !focus->accessibleName().isEmpty() && Tappable::focusRingShown(focus);
        };
        for (int i = 0; i < 8 && QApplication::focusWidget() != shell->acknowledgementRow(); ++i) {
            press(Qt::Key_Tab);
            QVERIFY2(tabStopShows(QApplication::focusWidget()), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        }
        QCOMPARE(QApplication::focusWidget(), shell->acknowledgementRow());
        press(Qt::Key_Space);
        QVERIFY(shell->acknowledged());
        if (onStart) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shell->startButton()));
            QVERIFY(Tappable::focusRingShown(shell->startButton()));
            shot(dark ? QStringLiteral("test_instructions_start_focused_dark") : QStringLiteral("test_instructions_start_focused_light"));
        }
        press(key);
        QCOMPARE(waitOpened().first, QStringLiteral("examScreen"));
    }

    // The mode picker: a click chooses section-wise and the redrawn card shows it; Tab reaches
    // both cards.
    void modePickerDark() {
        makeWorld(true);
        openPage(hubPaper());
        auto cards = page_->shell()->findChildren<ModeOptionCard*>();
        QCOMPARE(cards.size(), 2);
        QVERIFY(cards[0]->selected());
        // Ten questions in fifteen minutes: the split the attempt gets, adding up to the paper.
        QCOMPARE(cards[1]->chips(), (QStringList{"Per section: 4 + 3 + 3 Q", "Section time: 6m + 4m 30s + 4m 30s"}));
        QTest::mouseClick(cards[1], Qt::LeftButton);
        AttemptViewsWorld::settle();
        QCOMPARE(page_->modeChoice(), TestInstructionScreen::ExamModeChoice::sectionWise);
        cards = page_->shell()->findChildren<ModeOptionCard*>();
        QVERIFY(cards[1]->selected() && !cards[0]->selected());
        QCOMPARE(cards[1]->focusPolicy(), Qt::StrongFocus);
        QTest::keyClick(cards[1], Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        AttemptViewsWorld::settle();
        QCOMPARE(page_->modeChoice(), TestInstructionScreen::ExamModeChoice::normal);
        shot(QStringLiteral("test_instructions_dark"));
    }

    // Section-wise: the attempt is created, the page gives way to the section-by-section player
    // with three sections, and an answer given there reaches the server under the new attempt.
    void sectionWiseStart() {
        makeWorld(false);
        openPage(hubPaper());
        auto cards = page_->shell()->findChildren<ModeOptionCard*>();
        QTest::mouseClick(cards[1], Qt::LeftButton);
        AttemptViewsWorld::settle();
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] {
            QWidget* top = world_->navigator()->topPage();
            return top && top->objectName() == QLatin1String("SectionedAttemptPage");
        }, 8000));
        QVERIFY(waitFor([&] { return page_.isNull(); }));
        auto* tests = AppScope::of(world_->window())->get<TestCategoryStore>();
        QVERIFY(tests->startExam() && tests->startExam()->sId);
        const QString userExamId = *tests->startExam()->sId;
        const QString firstQuestion = exams_->questionList().at(0).sId.value();
        QWidget* player = world_->navigator()->topPage();
        QList<AttemptOptionCard*> options;
        QVERIFY(waitFor([&] {
            options.clear();
            for (auto* o : player->findChildren<AttemptOptionCard*>())
                if (o->isVisible()) options << o;
            return options.size() >= 2;
        }));
        QTest::mouseClick(options.at(1), Qt::LeftButton);
        QVERIFY(waitFor([&] {
            const Json saved = sandbox_->send("GET", QStringLiteral("UserAnswer/getquestionAns/%1/%2").arg(userExamId, firstQuestion));
            return saved.value("selected_option", std::string()) == "B";
        }, 8000));
        shot(QStringLiteral("test_sectioned_player_light"));

        // Left part-way: the next start offers to pick it up, and Resume reopens that attempt
        // without creating another.
        world_->navigator()->pop();
        AttemptViewsWorld::settle();
        openPage(hubPaper());
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        SectionedResumePrompt* prompt = nullptr;
        QVERIFY(waitFor([&] { return (prompt = attempt_views_testing::findIn<SectionedResumePrompt>(world_->window())) != nullptr; }));
        shot(QStringLiteral("test_sectioned_resume_prompt_light"));
        QTest::mouseClick(prompt->resumeButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] {
            QWidget* top = world_->navigator()->topPage();
            return top && top->objectName() == QLatin1String("SectionedAttemptPage");
        }, 8000));
        QCOMPARE(*tests->startExam()->sId, userExamId);
    }

    // A section-wise attempt ends in a submission whether the last section's clock runs out or
    // the student submits the final section (one question asked): the answer reaches the
    // server, the attempt is scored there and its report takes the player's place; nothing of
    // it is kept to continue.
    void sectionWiseEndsInASubmission_data() {
        QTest::addColumn<bool>("byClock");
        QTest::newRow("the last section's clock") << true;
        QTest::newRow("the final section submitted") << false;
    }
    void sectionWiseEndsInASubmission() {
        QFETCH(bool, byClock);
        makeWorld(false);
        sectioned_attempt_testing::AttemptClock clock;
        startSectionWise();
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        SectionedAttemptPage* player = sectioned();
        const QString userExamId = player->screen()->bundle().sessionId;
        QVERIFY(answerB(player));
        sectioned_attempt_testing::runOutSections(player, clock, byClock ? 0 : 1);
        if (!byClock) {
            QVERIFY(waitFor([&] { return sectioned() && sectioned()->state().sectionIndex() == 2; }));
            // The section's last question, then the bottom bar's Submit: one question.
            const AttemptBundle section = player->screen()->bundle();
            section.callbacks.onNavigate(int(section.questions.size()) - 1);
            AttemptViewsWorld::settle();
            auto* bar = attempt_views_testing::findIn<AttemptBottomBar>(world_->window());
            QVERIFY(bar && bar->prevNext());
            QTest::mouseClick(bar->prevNext()->forward(), Qt::LeftButton);
            ExitConfirmDialog* confirm = dialog(QStringLiteral("Submit exam?"));
            QVERIFY(confirm);
            QCOMPARE(visibleDialogs(), 1);
            emit confirm->decided(true);
        }
        QVERIFY(waitFor([&] { return player->state().isFinished(); }));
        QVERIFY(sectioned_attempt_testing::passUntil(clock, [&] { return reportsOpened() == 1; }));
        QCOMPARE(world_->opened.last().second.value(QStringLiteral("userExamId")).toString(), userExamId);
        const Json list = attempts();
        QCOMPARE(int(list.size()), 1);
        QVERIFY(list.at(0).value("submitted", false));
        QCOMPARE(list.at(0).value("answers", Json::object()).value("q-card-001", Json::object()).value("selected", std::string()), "B");
        QVERIFY(!kept());
        QVERIFY(!sectioned_resume::peek(world_->services().smartResume(), kInstructionExam));
    }

    // Back in the player asks first and keeps the attempt; the test's page then offers it, and
    // Resume continues that same attempt with its answer, section and time left.
    void sectionWiseLeftIsContinued() {
        makeWorld(false);
        sectioned_attempt_testing::AttemptClock clock;
        startSectionWise();
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        const QString userExamId = sectioned()->screen()->bundle().sessionId;
        QVERIFY(answerB(sectioned()));
        clock.advance(10'000);
        QTest::qWait(20);
        QTest::keyClick(sectioned()->screen(), Qt::Key_Escape);
        ExitConfirmDialog* pause = dialog(ExitConfirmDialog::pauseTexts().title);
        QVERIFY(pause);
        emit pause->decided(true);
        QVERIFY(waitFor([&] { return !sectioned(); }));
        const auto left = kept();
        QVERIFY(left);
        QCOMPARE(left->userExamId, userExamId);
        QCOMPARE(left->progress.answers.value(0), QStringLiteral("B"));
        QCOMPARE(left->progress.sectionIndex, 0);

        openPage(hubPaper());
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        SectionedResumePrompt* prompt = nullptr;
        QVERIFY(waitFor([&] { return (prompt = attempt_views_testing::findIn<SectionedResumePrompt>(world_->window())) != nullptr; }));
        QTest::mouseClick(prompt->resumeButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        QCOMPARE(sectioned()->screen()->bundle().sessionId, userExamId);
        QCOMPARE(sectioned()->state().remainingSeconds(), left->progress.sectionRemainingSeconds);
        QCOMPARE(sectioned()->screen()->bundle().questions.first().selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(int(attempts().size()), 1);
    }

    // A section-wise attempt left with two answers by the window's close is the paused attempt
    // the launch prompt and the home's paused attempts offer, as what it is (a timed test, its
    // two answers), before an older practice of the same paper; either way back, it opens the
    // test's page, which goes on with that attempt at once, in its section, its answers kept.
    void aLeftSectionWiseAttemptIsOfferedAsItself_data() {
        QTest::addColumn<bool>("fromTheList");  // the home's paused attempts, else the launch prompt
        QTest::newRow("launch prompt") << false;
        QTest::newRow("paused attempts") << true;
    }
    void aLeftSectionWiseAttemptIsOfferedAsItself() {
        QFETCH(bool, fromTheList);
        makeWorld(false);
        McqSessionPersistence& sessions = world_->services().sessions();
        McqSessionState practice;
        practice.sessionId = QStringLiteral("practice-of-t1");
        practice.sessionType = McqSessionType::practice;
        practice.mockExamId = kInstructionExam;
        practice.totalQuestions = 10;
        practice.answers = {McqQuestionAnswer{QStringLiteral("q1"), 0, QStringLiteral("A")}};
        QVERIFY(sessions.keepRecord(practice));
        QTest::qWait(5);

        startSectionWise();
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        const QString userExamId = sectioned()->screen()->bundle().sessionId;
        QVERIFY(answerB(sectioned()));
        QTest::keyClick(sectioned()->screen(), Qt::Key_Right);
        QVERIFY(waitFor([&] { return sectioned()->state().questionIndex() == 1; }));
        QTest::keyClick(sectioned()->screen(), Qt::Key_1);
        QVERIFY(waitFor([&] { return kept() && kept()->progress.answers.size() == 2; }));
        // The window closes: the page goes with it, nothing asked.
        delete world_->navigator()->topPage();
        AttemptViewsWorld::settle();

        const QList<McqSessionState> paused = sessions.listResumable();
        const auto it = std::find_if(paused.begin(), paused.end(), [&](const McqSessionState& s) { return s.sessionId == userExamId; });
        QVERIFY(it != paused.end());
        QCOMPARE(it->sessionType, McqSessionType::test);
        QCOMPARE(it->answers.size(), 2);
        QCOMPARE(it->mockExamId.value_or(QString()), kInstructionExam);
        const std::optional<McqSessionState> offered = SessionResumeService::pickLaunchCandidate(paused);
        QVERIFY(offered && offered->sessionId == userExamId);

        QString route;
        QVariantMap arguments;
        if (fromTheList) {
            const ResumeOutcome outcome = testing_support::awaitTask(world_->services().resumer().resumeFromList(*it, nullptr));
            QCOMPARE(outcome.kind, ResumeOutcome::Kind::route);
            route = outcome.routeName;
            arguments = outcome.arguments;
        } else {
            const auto launch = SessionResumeService::launchRoute(*it, SessionResumeService::savedPaper(*it));
            QVERIFY(launch);
            route = launch->name;
            arguments = launch->arguments;
        }
        QCOMPARE(route, QStringLiteral("testInstructionScreen"));
        page_ = new TestInstructionScreen(TestInstructionScreen::Inputs::fromArguments(arguments));
        push(route, page_);
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        QCOMPARE(sectioned()->screen()->bundle().sessionId, userExamId);
        QCOMPARE(sectioned()->screen()->bundle().questions.at(0).selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(sectioned()->screen()->bundle().questions.at(1).selectedOption.value_or(QString()), QStringLiteral("A"));
        QCOMPARE(int(attempts().size()), 1);
    }

    // A submission the server cannot take at the end is held on this device (the test's page
    // shows it waiting) and reaches the server once it can; the attempt is not offered again.
    void unsentSubmissionIsHeld() {
        makeWorld(false);
        sectioned_attempt_testing::AttemptClock clock;
        const auto clearFaults = qScopeGuard([this] { fault(std::nullopt); });
        startSectionWise();
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        const QString userExamId = sectioned()->screen()->bundle().sessionId;
        QVERIFY(answerB(sectioned()));
        fault(Json{{"path_prefix", "/api/v2/getReportBySubmitV2"}, {"mode", "503"}, {"count", 50}});
        sectioned_attempt_testing::runOutSections(sectioned(), clock);
        QVERIFY(sectioned_attempt_testing::passUntil(clock, [&] { return !sectioned(); }));
        QCOMPARE(reportsOpened(), 0);
        QVERIFY(held_->isHeld(userExamId));
        QVERIFY(!kept());
        QVERIFY(!attempts().at(0).value("submitted", false));
        QVERIFY(waitFor([&] { return toasts().contains(HeldTestSubmissions::notice()); }));

        fault(std::nullopt);
        QVERIFY(testing_support::awaitTask(held_->send(userExamId)));
        QVERIFY(attempts().at(0).value("submitted", false));
    }

    // "Start fresh" on a kept attempt starts a new one at once, with no second question: the kept
    // record is not thrown away, the new attempt's own record takes its place.
    void startFreshLeavesTheKeptAttempt() {
        makeWorld(false);
        startSectionWise();
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        const QString first = sectioned()->screen()->bundle().sessionId;
        QVERIFY(answerB(sectioned()));
        world_->navigator()->pop();  // as when the program stops
        AttemptViewsWorld::settle();
        startSectionWise();
        SectionedResumePrompt* prompt = nullptr;
        QVERIFY(waitFor([&] { return (prompt = attempt_views_testing::findIn<SectionedResumePrompt>(world_->window())) != nullptr; }));
        QTest::mouseClick(prompt->freshButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
        QVERIFY(!dialog(QStringLiteral("Discard the paused attempt?")));
        QVERIFY(sectioned()->screen()->bundle().sessionId != first);
        QCOMPARE(int(attempts().size()), 2);
        QVERIFY(kept() && kept()->userExamId != first);
    }

    // A paper divided into sections: the briefing's start answers with a reminder until the
    // agreement is ticked, then starts the one-timer attempt.
    void sectionedBriefing_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sectionedBriefing() {
        QFETCH(bool, dark);
        makeWorld(dark);
        TestExamPaperListModel paper = hubPaper();
        paper.mode = QStringLiteral("sectioned");
        paper.marksDeducted.reset();
        openPage(paper);
        QVERIFY(page_->isSectionedLayout());
        QVERIFY(!page_->shell());
        QVERIFY(page_->findChild<QWidget*>(QStringLiteral("SectionedInstructionBody")));
        QStringList pills;
        for (QWidget* w : page_->findChildren<QWidget*>())
            if (w->accessibleName().startsWith(QStringLiteral("Correct")) || w->accessibleName().startsWith(QStringLiteral("Incorrect")))
                pills << w->accessibleName();
        // No deduction on the paper: the wrong answer costs nothing, written as any mark is.
        QCOMPARE(pills, (QStringList{"Correct +4", "Incorrect 0"}));
        // The status key shows each state's shipped picture, in the key's order.
        QStringList pictures;
        for (auto* picture : page_->findChildren<SmartAssetImage*>(QStringLiteral("StatusKeyPicture"))) {
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
            pictures << picture->assetPath();
        }
        QCOMPARE(pictures, (QStringList{"assets/image/21.svg", "assets/image/23.svg", "assets/image/32.svg", "assets/image/5.svg",
                                        "assets/image/0.svg"}));
        shot(dark ? QStringLiteral("test_instructions_sectioned_dark") : QStringLiteral("test_instructions_sectioned_light"));
        if (dark) return;

        QTest::mouseClick(page_->sectionedStartButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return toasts().contains(QStringLiteral("Please agree to instructions")); }));
        QVERIFY(world_->opened.isEmpty());
        // Before the agreement the start is pressable but faded.
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(page_->sectionedStartButton()->graphicsEffect());
        QVERIFY(fade);
        QCOMPARE(fade->opacity(), 0.55);
        QCOMPARE(page_->agreeRow()->tickProgress(), 0.0);
        page_->agreeRow()->setFocus();
        QTest::keyClick(page_->agreeRow(), Qt::Key_Space);
        QVERIFY(page_->accepted());
        QCOMPARE(page_->agreeRow()->accessibleName(), QStringLiteral("I have read the instructions, ticked"));
        // The tick box and the start ease into their new looks instead of jumping.
        QVERIFY(page_->agreeRow()->tickProgress() < 1.0);
        QVERIFY(fade->opacity() < 1.0);
        QVERIFY(waitFor([&] { return page_->agreeRow()->tickProgress() == 1.0 && fade->opacity() == 1.0; }));
        QTest::mouseClick(page_->sectionedStartButton(), Qt::LeftButton);
        const auto [route, args] = waitOpened();
        QCOMPARE(route, QStringLiteral("examScreen"));
        QVERIFY(!ExamLaunch::fromArguments(args).userexamId.isEmpty());
    }

    // The sections of a sectioned test against the sandbox: a section left early stays in
    // progress and can be continued; a submitted one is complete and locked after the reload.
    void sectionsPreview_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sectionsPreview() {
        QFETCH(bool, dark);
        makeWorld(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const QString mock = QStringLiteral("mock-sectional-1");
        const Json created = sandbox_->send("POST", QStringLiteral("UserExam/createFullTestUserExam"),
                                            Json{{"exam_id", mock.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:50:00"}});
        const QString ue = QString::fromStdString(created.value("_id", std::string()));
        QVERIFY2(!ue.isEmpty(), created.dump().c_str());
        TestExamPaperListModel paper;
        paper.sId = mock;
        paper.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
        paper.mode = QStringLiteral("sectioned");
        paper.marksAwarded = 4;
        paper.marksDeducted = 1;
        world_->opened.clear();
        page_ = new TestInstructionScreen({QStringLiteral("topic"), paper, mock, ue});
        push(QStringLiteral("testInstructionScreen"), page_);
        RegularSectionPreview* preview = page_->sectionPreview();
        QVERIFY(preview);
        QVERIFY(waitFor([&] { return preview->rows().size() == 3; }));
        QCOMPARE(preview->summaryText(), QStringLiteral("50 min total · 3 sections · tap below to start · 0%"));
        shot(QStringLiteral("test_instructions_sections_") + theme);

        const auto openSection = [&](bool byKey) -> ExamScreen* {
            if (byKey) {
                preview->rows().at(0)->setFocus();
                QTest::keyClick(preview->rows().at(0), Qt::Key_Return);
            } else {
                QTest::mouseClick(preview->rows().at(0), Qt::LeftButton);
            }
            ExamScreen* exam = nullptr;
            waitFor([&] { return (exam = attempt_views_testing::findIn<ExamScreen>(world_->window())) && !exam->optionCards().isEmpty(); }, 8000);
            return exam;
        };
        // Left early: the server keeps the section in progress.
        ExamScreen* exam = openSection(false);
        QVERIFY(exam);
        QCOMPARE(exams_->questionList().size(), 10);
        world_->navigator()->pop();
        QVERIFY(waitFor([&] { return preview->rows().size() == 3 && preview->rows()[0]->accessibleName().contains(QStringLiteral("in progress")); }, 8000));
        QVERIFY(preview->rows()[0]->tappable());

        // Submitted: complete and locked.
        exam = openSection(true);
        QVERIFY(exam);
        QPointer<ExamScreen> guard(exam);
        exam->jump(9);
        QTest::qWait(50);
        QTest::mouseClick(exam->prevNextRow()->forward(), Qt::LeftButton);
        SubmitConfirmDialog* confirm = nullptr;
        QVERIFY(waitFor([&] { return (confirm = attempt_views_testing::findIn<SubmitConfirmDialog>(world_->window())) != nullptr; }));
        emit confirm->decided(true);
        QVERIFY(waitFor([&] { return guard.isNull(); }, 8000));
        QVERIFY(waitFor([&] { return preview->rows().size() == 3 && preview->rows()[0]->accessibleName().contains(QStringLiteral("completed, locked")); }, 8000));
        QVERIFY(!preview->rows()[0]->tappable());
        QVERIFY(page_);
        QCOMPARE(preview->summaryText(), QStringLiteral("50 min total · 1 of 3 completed · 33%"));
        shot(QStringLiteral("test_instructions_sections_done_") + theme);
    }

    // A refused start shows the server's reason and opens nothing.
    void refusedStart_data() {
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown test") << "no-such-test" << "Exam not found";
        QTest::newRow("a mock started as a test") << "mock-grand-1" << "Use the full-test start for mocks";
    }
    void refusedStart() {
        QFETCH(QString, examId);
        QFETCH(QString, message);
        makeWorld(false);
        TestExamPaperListModel paper = hubPaper();
        paper.sId = examId;
        openPage(paper);
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return toasts().contains(message); }, 8000));
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(page_);
        // The page can be used again.
        QVERIFY(waitFor([&] { return page_->shell()->canStart(); }));
    }

    // A limit no clock can run on is refused at Start, before the attempt is made: the store
    // holds no new attempt and nothing opens.
    void unreadableLimitIsRefusedBeforeTheAttempt_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("told");
        QTest::newRow("negative") << "-01:00:00" << ExamDuration::kCannotStart;
        QTest::newRow("a bare number") << "480" << ExamDuration::kCannotStart;
        // Longer than the clock can show: refused as plainly, never cut on the clock.
        QTest::newRow("past the clock") << "277777777:46:40" << ExamDuration::kTooLongToStart;
        QTest::newRow("100 hours") << "100:00:00" << ExamDuration::kTooLongToStart;
    }
    void unreadableLimitIsRefusedBeforeTheAttempt() {
        QFETCH(QString, limit);
        QFETCH(QString, told);
        makeWorld(false);
        TestExamPaperListModel paper = hubPaper();
        paper.timeDuration = limit;
        openPage(paper);
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return toasts().contains(told); }, 8000));
        QTest::qWait(300);
        // The refusal stands clear of the button it answers, once it has slid in.
        QTest::qWait(BottomToastOverlayContainer::kSlideMs);
        QWidget* start = page_->shell()->startButton();
        const QRect button(start->mapTo(world_->window(), QPoint(0, 0)), start->size());
        for (auto* t : BottomToast::visibleToasts(world_->window()))
            QVERIFY2(!t->boxRect().intersects(QRectF(button)), qPrintable(t->message()));
        QVERIFY(world_->opened.isEmpty());
        auto* tests = AppScope::of(world_->window())->get<TestCategoryStore>();
        QVERIFY(tests && !tests->startExam());
    }

    // Five attempts already paused: the exam would be refused its paused copy and close, so the
    // start says so on this page and the server is asked for no attempt at all.
    void aStartAtThePauseLimitMakesNoAttempt() {
        makeWorld(false);
        McqSessionPersistence& sessions = world_->services().sessions();
        for (int i = 0; i < McqSessionPersistence::kMaxResumable; ++i) {
            McqSessionState other;
            other.sessionId = QStringLiteral("kept-%1").arg(i);
            other.sessionType = McqSessionType::practice;
            other.mockExamId = QStringLiteral("another-%1").arg(i);
            other.totalQuestions = 10;
            other.answers = {McqQuestionAnswer{QStringLiteral("q1"), 0, QStringLiteral("A")}};
            QVERIFY(sessions.keepRecord(other));
        }
        QCOMPARE(int(sessions.listResumable().size()), McqSessionPersistence::kMaxResumable);
        openPage(hubPaper());
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        ExitConfirmDialog* limit = dialog(QStringLiteral("You've hit the pause limit"));
        QVERIFY(limit);
        emit limit->decided(false);
        AttemptViewsWorld::settle();
        QTest::qWait(300);
        QVERIFY(world_->opened.isEmpty());
        QCOMPARE(int(attempts().size()), 0);
        QVERIFY(page_ && page_->isVisible());
    }

    // A paper that comes back empty or spoilt opens no sitting: the attempt is made, the page
    // says the paper was not found and stays, ready to start again.
    void paperThatDoesNotArriveStays_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("an empty body") << "empty";
        QTest::newRow("a cut reply") << "truncated_json";
        QTest::newRow("an HTML page") << "html";
    }
    void paperThatDoesNotArriveStays() {
        QFETCH(QString, mode);
        makeWorld(false);
        fault(Json{{"path_prefix", "/api/getMcqQuestionList"}, {"mode", mode.toStdString()}, {"count", 20}});
        openPage(hubPaper());
        QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
        QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
        QVERIFY(waitFor([&] { return toasts().contains(QStringLiteral("Exam Paper Not Found!")); }, 8000));
        QTest::qWait(200);
        QVERIFY(world_->opened.isEmpty());
        QVERIFY(page_);
        QVERIFY(waitFor([&] { return page_->shell()->canStart(); }));
        fault(std::nullopt);
    }

    // A paused attempt's page opened by keys has them, ring and all, on its first control after
    // Back (never on Back, where Enter would leave the page); Tab goes on to "Resume Test", and
    // Enter there resumes.
    void resumeByKeyboardAlone() {
        makeWorld(false);
        openPage(hubPaper());
        McqInstructionShell* shell = page_->shell();
        shell->acknowledgementRow()->setFocus();
        QTest::keyClick(shell->acknowledgementRow(), Qt::Key_Space);
        shell->startButton()->setFocus();
        QTest::keyClick(shell->startButton(), Qt::Key_Return);
        const ExamLaunch launch = ExamLaunch::fromArguments(waitOpened().second);
        QVERIFY(!launch.userexamId.isEmpty());
        QVERIFY(waitFor([&] { return page_.isNull(); }));
        auto* exam = new ExamScreen(launch);
        push(QStringLiteral("examScreen"), exam);
        QVERIFY(waitFor([&] { return exam->countdown() && !exam->optionCards().isEmpty(); }));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_B);
        QTest::qWait(100);
        world_->navigator()->pop();
        AttemptViewsWorld::settle();

        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        openPage(hubPaper(), launch.userexamId);
        QVERIFY(waitFor([&] { return page_ && page_->pausedSession().has_value(); }));
        shell = page_->shell();
        const auto onFirstControl = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && page_->isAncestorOf(f) && !f->accessibleName().isEmpty() && f->accessibleName() != QLatin1String("Back");
        };
        QVERIFY(waitFor(onFirstControl, 3000));
        QTest::qWait(600);  // the page's later looks leave them there
        QVERIFY(onFirstControl());
        // Shown with its ring: the student sees where the keys are rather than guessing at an
        // unmarked focus, whose next Tab would go on from somewhere unseen.
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        for (int i = 0; i < 4 && QApplication::focusWidget() != shell->startButton(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shell->startButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const auto [route, resumed] = waitOpened();
        QCOMPARE(route, QStringLiteral("examScreen"));
        QCOMPARE(ExamLaunch::fromArguments(resumed).userexamId, launch.userexamId);
    }

    // A test whose paper gives no time (as search hands it over) runs 90 s a question. Left part-
    // way by Escape and "Yes", its page offers "Resume Test" with the time used, and the resume
    // opens the exam at the time it was left with (not the whole time again), counting down a
    // second a second. All by keys.
    void aTestLeftWithoutAPaperTimeResumesAtItsTimeLeft() {
        VirtualClock clock;
        Clock::setSource(&clock);
        QPointer<ExamScreen> exam;
        const auto restore = qScopeGuard([&exam] {
            delete exam.data();
            Clock::setSource(nullptr);
        });
        makeWorld(false);
        TestExamPaperListModel paper = hubPaper();
        paper.timeDuration.reset();
        openPage(paper);
        McqInstructionShell* shell = page_->shell();
        shell->acknowledgementRow()->setFocus();
        QTest::keyClick(shell->acknowledgementRow(), Qt::Key_Space);
        shell->startButton()->setFocus();
        QTest::keyClick(shell->startButton(), Qt::Key_Return);
        const auto [route, args] = waitOpened();
        QCOMPARE(route, QStringLiteral("examScreen"));
        const ExamLaunch launch = ExamLaunch::fromArguments(args);
        exam = new ExamScreen(launch);
        push(QStringLiteral("examScreen"), exam);
        QVERIFY(waitFor([&] { return exam->countdown() && !exam->optionCards().isEmpty(); }));
        QCOMPARE(exam->countdown()->getCurrentTime(), QStringLiteral("00:15:00"));
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        const auto key = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), k);
            QTest::qWait(30);
        };
        clock.advance(4'000);
        key(Qt::Key_A);
        key(Qt::Key_Right);
        clock.advance(14'000);
        key(Qt::Key_B);
        clock.advance(3'000);
        QTest::keyClick(exam, Qt::Key_Escape);
        CustomTestCancelDialogBox* dialog = nullptr;
        QVERIFY(waitFor([&] { return (dialog = attempt_views_testing::findIn<CustomTestCancelDialogBox>(world_->window())) != nullptr; }));
        QVERIFY(waitFor([&] { return QApplication::focusWidget() == dialog->noButton(); }));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->yesButton());
        key(Qt::Key_Return);
        QVERIFY(waitFor([&] { return exam.isNull() || !exam->isVisible(); }));
        AttemptViewsWorld::settle();

        // Back on the test's page later: the paused attempt, 21 s used, and its resume.
        clock.advance(60'000);
        world_->opened.clear();
        openPage(paper, launch.userexamId);
        QVERIFY(waitFor([&] { return page_ && page_->pausedSession().has_value(); }));
        QCOMPARE(page_->shell()->findChild<PausedBanner*>()->line(), QStringLiteral("2 / 10 answered · 21s elapsed"));
        QCOMPARE(page_->pausedSession()->elapsedSeconds, qint64(21));
        page_->shell()->startButton()->setFocus();
        QTest::keyClick(page_->shell()->startButton(), Qt::Key_Return);
        const auto [again, resumed] = waitOpened();
        QCOMPARE(again, QStringLiteral("examScreen"));
        const ExamLaunch resumedLaunch = ExamLaunch::fromArguments(resumed);
        QCOMPARE(resumedLaunch.remainingTime, QStringLiteral("00:14:39"));
        exam = new ExamScreen(resumedLaunch);
        push(QStringLiteral("examScreen"), exam);
        QVERIFY(waitFor([&] { return exam->countdown() && !exam->optionCards().isEmpty(); }));
        auto* chip = exam->findChild<ExamTimerChip*>();
        QVERIFY(chip);
        QCOMPARE(chip->remainingSeconds(), 879);
        QCOMPARE(exams_->currentQuestionIndex(), 1);
        for (int second = 1; second <= 4; ++second) {
            clock.advance(1'000);
            QTRY_COMPARE(chip->remainingSeconds(), 879 - second);
        }
    }

    // Every way into the timed test runs it as an exam: the program's global keys are held
    // (Ctrl+K opens no search over it, whose results would show the test's own answers) and
    // they come back once the attempt is left. Over the instructions the key still works.
    void everyTimedEntryHoldsTheGlobalKeys_data() {
        QTest::addColumn<bool>("sectionWise");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("normal mode") << false << false;
        QTest::newRow("section-wise") << true << false;
        QTest::newRow("section-wise, resumed") << true << true;
    }
    void everyTimedEntryHoldsTheGlobalKeys() {
        QFETCH(bool, sectionWise);
        QFETCH(bool, resumed);
        makeWorld(false);
        Navigator* nav = world_->navigator();
        SearchKey::attach(world_->window(), [nav] { return nav->topPage(); });
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        const auto searchesAfterCtrlK = [&] {
            world_->opened.clear();
            QTest::keyClick(world_->window(), Qt::Key_K, Qt::ControlModifier);
            AttemptViewsWorld::settle();
            int n = 0;
            for (const auto& [route, args] : world_->opened) n += route == QLatin1String(SearchKey::kRoute);
            world_->opened.clear();
            return n;
        };
        QVERIFY(!ExamModeService::instance().inExam());
        QWidget* exam = nullptr;
        if (sectionWise) {
            startSectionWise();
            QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
            if (resumed) {
                QTest::keyClick(sectioned()->screen(), Qt::Key_Escape);
                ExitConfirmDialog* pause = dialog(ExitConfirmDialog::pauseTexts().title);
                QVERIFY(pause);
                emit pause->decided(true);
                QVERIFY(waitFor([&] { return !sectioned() && !ExamModeService::instance().inExam(); }));
                openPage(hubPaper());
                QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
                QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
                SectionedResumePrompt* prompt = nullptr;
                QVERIFY(waitFor([&] { return (prompt = attempt_views_testing::findIn<SectionedResumePrompt>(world_->window())) != nullptr; }));
                QTest::mouseClick(prompt->resumeButton(), Qt::LeftButton);
                QVERIFY(waitFor([&] { return sectioned() != nullptr; }, 8000));
            }
            exam = sectioned();
        } else {
            openPage(hubPaper());
            QCOMPARE(searchesAfterCtrlK(), 1);
            QTest::mouseClick(page_->shell()->acknowledgementRow(), Qt::LeftButton);
            QTest::mouseClick(page_->shell()->startButton(), Qt::LeftButton);
            const auto [route, args] = waitOpened();
            QCOMPARE(route, QStringLiteral("examScreen"));
            auto* screen = new ExamScreen(ExamLaunch::fromArguments(args));
            push(QStringLiteral("examScreen"), screen);
            QVERIFY(waitFor([&] { return screen->countdown() && !screen->optionCards().isEmpty(); }));
            exam = screen;
        }
        QVERIFY(ExamModeService::instance().inExam());
        QCOMPARE(searchesAfterCtrlK(), 0);
        QCOMPARE(nav->topPage(), exam);
        nav->pop();
        QVERIFY(waitFor([&] { return !ExamModeService::instance().inExam(); }));
        QCOMPARE(searchesAfterCtrlK(), 1);
    }

    // Escape leaves the page for the hub.
    void escapeGoesBack() {
        makeWorld(false);
        openPage(hubPaper());
        QTest::keyClick(page_, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return page_.isNull(); }));
        QVERIFY(world_->opened.isEmpty());
    }
};

REGISTER_TEST(TestInstructionContentTest);
REGISTER_TEST(TestInstructionScreenTest);
#include "test_instruction_screen_test.moc"
