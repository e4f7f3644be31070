#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include "app/widgets/asset_image_button.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/services/engagement/walkthrough_service.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include "app/helpers/app_tokens.h"
#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/models/user_exam_answer.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"
#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_prompt_content.h"
#include "app/modules/attempt_engine/view/resume_prompt_sheet.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/widgets/attempt/section_transition_overlay.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/palette_summary_strip.h"
#include "app/modules/sectioned_exam/view/section_exam_pallet.h"
#include "app/modules/sectioned_exam/view/section_exam_screen.h"
#include "app/modules/sectioned_exam/view/section_interstitial_screen.h"
#include "app/modules/sectioned_exam/view/section_list_screen.h"
#include "app/modules/sectioned_exam/view/section_notice_dialog.h"
#include "app/modules/sectioned_exam/view/section_timer_band.h"
#include "app/modules/sectioned_exam/view/section_question_pallet.h"
#include "app/modules/sectioned_exam/view/section_routes.h"
#include "app/modules/sectioned_exam/view/section_side_rail_palette.h"
#include "app/modules/sectioned_exam/view/section_submission_sheet.h"
#include "app/modules/sectioned_exam/view/start_section_instruction_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/helpers/haptics.h"
#include "app/modules/sectioned_exam/store/section_progress_rules.h"
#include "app/core/task_starter.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/attempt/check_box_with_label.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/widgets/kit_host.h"
#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;

namespace mock_catalogue_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// The seeded three-section mock as the catalogue hands it over.
TestExamPaperListModel sectionalMock() {
    TestExamPaperListModel p;
    p.sId = QStringLiteral("mock-sectional-1");
    p.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
    p.timeDuration = QStringLiteral("00:50:00");
    p.categoryId = QStringLiteral("cat-mocks");
    p.isSection = true;
    p.mode = QStringLiteral("sectioned");
    p.marksAwarded = 4;
    p.marksDeducted = 1;
    p.remainingAttempts = 3;
    p.sectiondata = QList<SectionData>{SectionData{QStringLiteral("Cardiology"), QStringLiteral("00:20:00"), 10},
                                       SectionData{QStringLiteral("Nephrology"), QStringLiteral("00:15:00"), 8},
                                       SectionData{QStringLiteral("Neurology"), QStringLiteral("00:15:00"), 8}};
    return p;
}

// The seeded mock of a single section, in the live series whose ranks are declared later.
TestExamPaperListModel oneSectionMock() {
    TestExamPaperListModel p = sectionalMock();
    p.sId = QStringLiteral("mock-live-1");
    p.examName = QStringLiteral("Live Mock 1: Cardiology in one section");
    p.timeDuration = QStringLiteral("00:15:00");
    p.categoryId = QStringLiteral("cat-mocks-live");
    p.sectiondata = QList<SectionData>{SectionData{QStringLiteral("Cardiology"), QStringLiteral("00:15:00"), 10}};
    return p;
}

SectionExamBackend onlineBackend() {
    SectionExamBackend backend = SectionExamBackend::production();
    backend.exam.isOnline = []() -> QCoro::Task<bool> { co_return true; };
    backend.cachedPaper = [](QString) -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
    return backend;
}

// A window with the section screens' stores and routes, on a clock the test moves.
struct FlowWorld {
    explicit FlowWorld(bool dark = false, QSize size = {1500, 940}, bool withSessions = false, bool withMockPage = false)
        : world(QStringLiteral("sectioned_exam"), dark, size) {
        if (!world.ready()) return;
        Clock::setSource(&clock);
        AppScope* scope = world.scope();
        if (withSessions) addSessions(scope);
        addStores(scope);
        QList<RouteRow> rows = sectioned_exam::routeRows();
        if (withMockPage) rows += mockPageRows();
        world.useRoutes(rows);
    }
    void addStores(AppScope* scope) {
        scope->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, scope));
        store = new SectionExamStore(onlineBackend(), scope);
        scope->provideInstance<SectionExamStore>(QStringLiteral("SectionExamStore"), store);
    }
    // The mock's own page, as its module registers it.
    static QList<RouteRow> mockPageRows() {
        StartupSteps steps;
        ModuleRegistry registry(steps);
        mock_catalogue_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == mock_catalogue::kExamDetailRoute) rows << row;
        return rows;
    }
    // The program is closed and started again: its pages and the stores behind them go, and new
    // ones come up over the same storage.
    void restart() {
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(100);
        AppScope* scope = world.scope();
        if (services) addSessions(scope);
        addStores(scope);
    }
    ~FlowWorld() { Clock::setSource(nullptr); }

    // The attempt services on this run's storage, so that the section screens keep session records.
    void addSessions(AppScope* scope) {
        services = testing_support::attemptServicesOnDisk(world.appSupport(), scope);
        scope->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
    }

    template <typename T>
    T* top() {
        return qobject_cast<T*>(world.navigator().topPage());
    }
    // The section's attempt on screen with its questions, countdowns running.
    SectionExamScreen* sectionScreen() {
        auto* s = top<SectionExamScreen>();
        return s && s->overallCountdown() && !s->optionCards().isEmpty() ? s : nullptr;
    }
    // The server's verdict that the running section's time is over.
    void expireSections(const QString& userExamId) {
        QUrl base = world.apiRoot();
        base.setPath(QStringLiteral("/__sandbox/sections/expire"));
        testing_support::awaitTask(resilient_http_shim::post(base, {{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(Json{{"userExam_id", userExamId.toStdString()}}.dump())));
    }
    // Starts the mock from its briefing; the hub is shown when this returns true.
    bool startMock(const TestExamPaperListModel& paper = sectionalMock()) {
        world.open(QStringLiteral("startsectioninstructionscreen"), QVariantMap{{QStringLiteral("testExamPaper"), QVariant::fromValue(paper)}});
        auto* intro = top<StartSectionInstructionScreen>();
        if (!intro) return false;
        auto* briefing = qobject_cast<RedesignedInstructionScreen*>(intro->briefing());
        if (!briefing) return false;
        for (int i = 0; i < briefing->ruleCards().size(); ++i) briefing->toggleAck(i);
        QTest::mouseClick(briefing->startButton(), Qt::LeftButton);
        return SandboxScreenWorld::waitFor([this] { return top<SectionListScreen>() && top<SectionListScreen>()->nextSection(); });
    }
    // Answers questions 0…count−1 with the option at `option`, moving on with "Next"; answers
    // "question id=value" pairs.
    QStringList answer(int count, int option) {
        QStringList chosen;
        for (int i = 0; i < count; ++i) {
            SectionExamScreen* s = sectionScreen();
            if (!s || s->store()->currentQuestionIndex() != i) return chosen;
            auto* card = qobject_cast<ExamOptionCard*>(s->optionCards().at(option));
            QTest::mouseClick(card, Qt::LeftButton);
            chosen << s->store()->question()->sId.value_or(QString()) + QLatin1Char('=') + card->value();
            QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
            SandboxScreenWorld::waitFor([s, i] { return s->store()->currentQuestionIndex() == i + 1; }, 3000);
        }
        return chosen;
    }
    // Lets the section's time run out on the server and in the app, then waits for the next
    // section's screen (through the interstitial and the hub) or, in the last section, for the
    // submission sheet.
    bool runOutSection(const QString& userExamId) {
        // Watched, not held: the next section's screen is often built where the finished one's
        // memory was, and a plain pointer to the finished screen would then compare equal to it.
        const QPointer<SectionExamScreen> s = sectionScreen();
        if (!s) {
            qWarning("no section screen to run out");
            return false;
        }
        const qint64 left = CountdownTimer::parseTimeString(s->sectionCountdown()->timeText());
        const bool last = s->args().isLastSection;
        expireSections(userExamId);
        if (!pass((left + 1) * 1000)) {
            qWarning("an answer save was still in flight while the section's time passed");
            return false;
        }
        if (last) return SandboxScreenWorld::waitFor([this] { return sheet() != nullptr; });
        if (!SandboxScreenWorld::waitFor([this] { return top<SectionInterstitialScreen>() != nullptr; })) {
            qWarning("the page after the section did not come");
            return false;
        }
        interstitialSeen = true;
        interstitialSeconds = top<SectionInterstitialScreen>()->remaining();
        interstitialContent = top<SectionInterstitialScreen>()->content();
        overallAtEnd = s ? s->overallCountdown()->timeText() : QString();
        // Its countdown counts only while it is shown, and a busy machine shows it some turns
        // after it is pushed: the seconds pass one by one until the page has left.
        for (int i = 0; i < 30 && top<SectionInterstitialScreen>(); ++i) {
            clock.advance(1000);
            QTest::qWait(50);
        }
        if (top<SectionInterstitialScreen>()) {
            qWarning("the page after the section never left");
            return false;
        }
        // The next section's screen comes after the sandbox has answered for it.
        if (!SandboxScreenWorld::waitFor([this, s] { return sectionScreen() && sectionScreen() != s.data(); }, 20000)) {
            qWarning("the next section's screen did not come");
            return false;
        }
        return true;
    }
    // Moves the test clock on by `ms` as time passes while the app runs: an answer save started
    // on the way (the 120 s batch) gets the sandbox's reply before the clock moves further. One
    // jump over a save in flight would run out the request's 30 s time-out on the test clock, and
    // the app would rightly queue the answers as if the network had failed.
    bool pass(qint64 ms) {
        constexpr qint64 kStep = 5'000;
        for (qint64 done = 0; done < ms; done += kStep) {
            clock.advance(std::min(kStep, ms - done));
            if (!SandboxScreenWorld::waitFor([this] { return !store->section().batchInFlight(); })) return false;
        }
        return true;
    }
    // Starts the hub's section by its button; true once its screen is up and drawn.
    bool startFirstSection() {
        QTest::mouseClick(top<SectionListScreen>()->startButton(), Qt::LeftButton);
        if (!SandboxScreenWorld::waitFor([this] { return sectionScreen() != nullptr; })) return false;
        QTest::qWait(100);  // the chrome built on first show appears with the next turns of the loop
        return true;
    }
    SectionSubmissionSheet* sheet() { return world.window()->findChild<SectionSubmissionSheet*>(); }
    // The sandbox's own record of the attempt (its submission, its answers); null when none.
    Json heldAttempt(const QString& examId, const QString& userExamId) const {
        QUrl url = world.apiRoot();
        url.setPath(QStringLiteral("/__sandbox/attempts"));
        url.setQuery(QStringLiteral("exam=") + examId);
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(url, {}));
        for (const Json& ue : json_kit::parse(reply.body).value("data", Json::array()))
            if (ue.value("id", std::string()) == userExamId.toStdString()) return ue;
        return Json();
    }
    // From the briefing through two sections run out to the last section's screen.
    SectionExamScreen* reachLastSection() {
        if (!startMock() || !startFirstSection()) return nullptr;
        const QString ue = sectionScreen()->args().userexamId;
        if (!runOutSection(ue) || !runOutSection(ue)) return nullptr;
        SectionExamScreen* s = sectionScreen();
        return s && s->args().isLastSection ? s : nullptr;
    }

    // Waits for the handed-in mock's own page, opened on top for paper `examId` with the page's
    // arguments: the paper, its id, "topic", the attempts left after this one (3 − 1).
    bool mockPageOpened(const QString& examId) {
        const auto forThisPaper = [this, examId] {
            return !world.opened.isEmpty() && world.opened.last().first == QLatin1String("allselecttestlist") &&
                   world.opened.last().second.value(QStringLiteral("id")).toString() == examId;
        };
        if (!SandboxScreenWorld::waitFor(forThisPaper)) {
            qWarning("opened %s, not the mock's page", world.opened.isEmpty() ? "nothing" : qPrintable(world.opened.last().first));
            return false;
        }
        if (world.navigator().routeNames().value(world.navigator().depth() - 1) != QLatin1String("allselecttestlist")) {
            qWarning("the mock's page is not on top: %s", qPrintable(world.navigator().routeNames().join(QLatin1Char(' '))));
            return false;
        }
        // One copy of it: Back from the new page never lands on the old one.
        if (world.navigator().routeNames().count(QStringLiteral("allselecttestlist")) != 1) {
            qWarning("the mock's page twice: %s", qPrintable(world.navigator().routeNames().join(QLatin1Char(' '))));
            return false;
        }
        const QVariantMap args = world.opened.last().second;
        const QVariantMap expected{{QStringLiteral("id"), examId},
                                   {QStringLiteral("type"), QStringLiteral("topic")},
                                   {QStringLiteral("showPredictive"), true},
                                   {QStringLiteral("count"), 2},
                                   {QStringLiteral("isTrend"), false}};
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (args.value(it.key()) != it.value()) {
                qWarning("%s is %s", qPrintable(it.key()), qPrintable(args.value(it.key()).toString()));
                return false;
            }
        return args.value(QStringLiteral("testExamPaperListModel")).value<TestExamPaperListModel>().sId.value_or(QString()) == examId;
    }

    SandboxScreenWorld world;
    VirtualClock clock;
    SectionExamStore* store = nullptr;
    AttemptEngineServices* services = nullptr;
    bool interstitialSeen = false;
    // The last section end's pause between sections, and the overall time it stopped at.
    int interstitialSeconds = -1;
    SectionInterstitialContent interstitialContent;
    QString overallAtEnd;
};

// Whether a bottom toast with `message` is on show.
bool toastShown(QWidget* window, const QString& message) {
    for (auto* t : BottomToast::visibleToasts(window))
        if (t->message() == message) return true;
    return false;
}

// The hub's back button (the header's arrow).
sheet_parts::CtaButton* hubBackButton(SectionListScreen* hub) {
    for (auto* b : hub->findChildren<sheet_parts::CtaButton*>())
        if (b->accessibleName() == QLatin1String("Back")) return b;
    return nullptr;
}

// `count` questions with four options, ids "<prefix>-1"…
QList<test_data::TestData> someQuestions(const QString& prefix, int count) {
    QList<test_data::TestData> out;
    for (int i = 1; i <= count; ++i) {
        Json options = Json::array();
        for (const char* v : {"A", "B", "C", "D"}) options.push_back({{"value", v}, {"answer_title", std::string("Option ") + v}});
        out << test_data::TestData::fromJson(
            Json{{"_id", QStringLiteral("%1-%2").arg(prefix).arg(i).toStdString()}, {"question_text", "Which one?"}, {"options", options}});
    }
    return out;
}

QStringList storedAnswers(const QString& userExamId, const QStringList& chosen) {
    const ApiService api;
    QStringList stored;
    for (const QString& pair : chosen) {
        const QString qid = pair.section(QLatin1Char('='), 0, 0);
        const UserExamAnswer a = testing_support::awaitTask(api.getAnsByQuestion(userExamId, qid));
        stored << qid + QLatin1Char('=') + a.selectedOption.value_or(QString());
    }
    return stored;
}

// Five paused mock sessions on the device: as many as the pause limit lets the student keep.
void fillFlowPausedSessions() {
    for (int i = 0; i < 5; ++i) {
        McqSessionState s;
        s.sessionId = QStringLiteral("ue-full-%1").arg(i);
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Paused mock %1").arg(i);
        s.totalQuestions = 40;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 1'800'000);
        s.lastSaveTimestamp = Clock::nowMs() - 60'000;
        BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(s.sessionId, s.toMap());
    }
}

// The shown button of `win` with the accessible name `name`; null when none is shown.
QAbstractButton* shownFlowButton(QWidget* win, const QString& name) {
    for (auto* b : win->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->accessibleName() == name) return b;
    return nullptr;
}

}  // namespace

// A student takes the seeded three-section mock end to end against the sandbox: the briefing
// creates the attempt, the hub starts the first section, answers are clicked, each section runs
// out (the interstitial, then the next hub starts the next section by itself), and the last
// section's sheet submits. The server then holds exactly the answers clicked.
class SectionMockFlowTest : public QObject {
    Q_OBJECT
private slots:
    void threeSectionsToTheSubmission() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        auto* hub = f.top<SectionListScreen>();
        QCOMPARE(hub->cardTitles(), (QStringList{"Section Cardiology", "Section Nephrology", "Section Neurology"}));
        QCOMPARE(hub->nextSection()->section.value_or(QString()), QStringLiteral("Cardiology"));
        QVERIFY(!hub->isLastSection());
        QCOMPARE(hub->startButton()->label(), QStringLiteral("Start Section Cardiology"));
        QVERIFY(f.startFirstSection());
        SectionExamScreen* first = f.sectionScreen();
        const QString ue = first->args().userexamId;
        QVERIFY(!ue.isEmpty());
        QCOMPARE(first->store()->timeDuration(), QStringLiteral("00:50:00"));
        QVERIFY(first->sideRail()->isVisible());
        // The whole page sits in the section transition listener, its notice over everything.
        QVERIFY(first->transitions() && first->transitions()->isAncestorOf(first->sideRail()));
        QVERIFY(first->transitions()->isAncestorOf(first->timerBand()));

        QStringList chosen = f.answer(3, 1);
        QCOMPARE(chosen.size(), 3);
        QTRY_COMPARE(first->summaryStrip()->counts().answered, 3);
        QCOMPARE(first->sideRail()->blocks().size(), 3);
        QCOMPARE(first->sideRail()->blocks().at(0).status, SectionRailStatus::active);

        QVERIFY(f.runOutSection(ue));
        QVERIFY(f.interstitialSeen);
        // Run out, the pause goes on by itself after 2 seconds (one may have passed when seen); the next section counts down from
        // the overall time left plus the second the hand-over took.
        QVERIFY2(f.interstitialSeconds >= 1 && f.interstitialSeconds <= 2, qPrintable(QString::number(f.interstitialSeconds)));
        QCOMPARE(f.interstitialContent.answeredText, QStringLiteral("03/10"));
        QCOMPARE(f.interstitialContent.untouchedText, QStringLiteral("07"));
        QCOMPARE(f.store->timeDuration(), section_rules::handedOnTime(f.overallAtEnd).value_or(QStringLiteral("?")));
        SectionExamScreen* second = f.sectionScreen();
        QCOMPARE(second->args().sectionData.section.value_or(QString()), QStringLiteral("Nephrology"));
        QVERIFY(!second->args().isFirstSection);
        QTRY_COMPARE(second->sideRail()->blocks().size(), 3);
        QCOMPARE(second->sideRail()->blocks().at(0).status, SectionRailStatus::completed);
        QCOMPARE(second->sideRail()->blocks().at(0).answered, 3);
        chosen << f.answer(2, 2);

        QVERIFY(f.runOutSection(ue));
        SectionExamScreen* third = f.sectionScreen();
        QVERIFY(third->args().isLastSection);
        chosen << f.answer(1, 0);
        QVERIFY(f.runOutSection(ue));
        SectionSubmissionSheet* sheet = f.sheet();
        QVERIFY(!sheet->cancelButton());  // the time is up: only "Submit"
        QCOMPARE(sheet->tabLabels(), (QStringList{"All", "Section Cardiology", "Section Nephrology", "Section Neurology"}));
        sheet->selectTab(0);
        QCOMPARE(sheet->rows().first().value, QStringLiteral("06"));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QVERIFY(f.mockPageOpened(QStringLiteral("mock-sectional-1")));
        QCOMPARE(f.store->unsavedCount(), 0);
        QCOMPARE(f.store->carriedCount(), 0);

        QCOMPARE(storedAnswers(ue, chosen), chosen);
    }

    // A mock of a single section: its one section is its last, from the hub on, so when its time
    // runs out the submission sheet comes and sends the mock; the server holds it submitted with
    // the answers clicked.
    void oneSectionToTheSubmission() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock(oneSectionMock()));
        SectionListScreen* hub = f.top<SectionListScreen>();
        QCOMPARE(hub->cardTitles(), QStringList{QStringLiteral("Section Cardiology")});
        QVERIFY(hub->isLastSection());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* only = f.sectionScreen();
        QVERIFY(only->args().isLastSection);
        const QString ue = only->args().userexamId;
        QVERIFY(!ue.isEmpty());
        const QStringList chosen = f.answer(2, 1);
        QCOMPARE(chosen.size(), 2);
        QVERIFY(f.runOutSection(ue));
        SectionSubmissionSheet* sheet = f.sheet();
        QVERIFY(sheet);
        QVERIFY(!sheet->cancelButton());
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QVERIFY(f.mockPageOpened(QStringLiteral("mock-live-1")));
        QCOMPARE(storedAnswers(ue, chosen), chosen);
        const Json held = f.heldAttempt(QStringLiteral("mock-live-1"), ue);
        QVERIFY2(held.value("submitted", false), held.dump().c_str());
    }

    // The one-section mock handed in by hand while its time runs, by the last question's
    // "Submit exam" and by the palette's "Submit Exam": each road asks, submits the mock on the
    // server and opens the mock's own page in the exam's place. After the question the exam
    // leaves first and the new page takes the place of the mock's page beneath, never a second
    // copy of it; started over another page, that page stays beneath.
    void oneSectionSubmittedByHand_data() {
        QTest::addColumn<bool>("byPalette");
        QTest::addColumn<bool>("overMockPage");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("last question's Submit exam") << false << false << QStringList{"home", "allselecttestlist"};
        QTest::newRow("last question's Submit exam over the mock's page") << false << true << QStringList{"home", "allselecttestlist"};
        QTest::newRow("palette's Submit Exam") << true << false << QStringList{"home", "allselecttestlist"};
    }
    void oneSectionSubmittedByHand() {
        QFETCH(bool, byPalette);
        QFETCH(bool, overMockPage);
        QFETCH(QStringList, pages);
        FlowWorld f;
        QVERIFY(f.world.ready());
        if (overMockPage) f.world.open(QStringLiteral("allselecttestlist"));  // a stand-in, as the mock's page records it
        QVERIFY(f.startMock(oneSectionMock()));
        QVERIFY(f.startFirstSection());
        QPointer<SectionExamScreen> s = f.sectionScreen();
        const QString ue = s->args().userexamId;
        QStringList chosen = f.answer(2, 1);
        QCOMPARE(chosen.size(), 2);
        for (int i = 3; i < 10; ++i) {
            QTest::keyClick(s, Qt::Key_Right);
            QTRY_COMPARE(s->store()->currentQuestionIndex(), i);
        }
        QTRY_COMPARE(s->prevNextRow()->forward()->props().label, QStringLiteral("Submit exam"));
        auto* last = qobject_cast<ExamOptionCard*>(s->optionCards().at(1));
        QTest::mouseClick(last, Qt::LeftButton);
        chosen << s->store()->question()->sId.value_or(QString()) + QLatin1Char('=') + last->value();
        if (byPalette) {
            QTest::mouseClick(s->paletteIcon(), Qt::LeftButton);
            QTRY_VERIFY(s->pallet()->isVisible());
            QTRY_VERIFY(s->pallet()->submitButton()->isEnabled());
            QTest::mouseClick(s->pallet()->submitButton(), Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sheet() && f.sheet()->isVisible(); }));
            QTest::mouseClick(f.sheet()->submitButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
            SubmitConfirmDialog* dialog = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = f.world.window()->findChild<SubmitConfirmDialog*>()) != nullptr; }));
            emit dialog->decided(true);
        }
        QVERIFY(f.mockPageOpened(QStringLiteral("mock-live-1")));
        QTRY_COMPARE(f.world.navigator().routeNames(), pages);
        QCOMPARE(storedAnswers(ue, chosen), chosen);
        const Json held = f.heldAttempt(QStringLiteral("mock-live-1"), ue);
        QVERIFY2(held.value("submitted", false), held.dump().c_str());
    }

    // The last section submitted by hand: the drawer's sheet has "Cancel"
    // while the section still runs; the rail's "Submit Exam" shows from 300 seconds left, and
    // declining its question keeps the attempt, confirming sends the unsent answer, clears the
    // store, vibrates and opens the mock's own page in this screen's place.
    void submitByHandFromTheLastSection() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        int vibrations = 0;
        Haptics::setEnabled(true);
        Haptics::setPlayer([&vibrations](Haptics::Kind k) { vibrations += k == Haptics::Kind::medium; });
        const auto resetHaptics = qScopeGuard([] { Haptics::setPlayer({}); });
        QPointer<SectionExamScreen> s = f.reachLastSection();
        QVERIFY(s);
        const int depth = f.world.navigator().depth();

        // The drawer's submit (enabled once every question was seen) opens this sheet.
        startTask(QStringLiteral("test.sheet"), s->openBottomSheet());
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sheet() && f.sheet()->isVisible(); }));
        QVERIFY(f.sheet()->cancelButton());
        QCOMPARE(f.sheet()->tab(), 3);
        QTest::mouseClick(f.sheet()->cancelButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.sheet(); }));
        QCOMPARE(f.top<SectionExamScreen>(), s.data());

        // 900 seconds in the section: the button waits until 300 are left.
        QVERIFY(f.pass(599'000));
        QTRY_COMPARE(s->sectionCountdown()->timeText(), QStringLiteral("00:05:01"));
        QVERIFY(!s->railSubmitButton()->isVisible());
        QVERIFY(f.pass(1'000));
        QTRY_VERIFY(s->railSubmitButton()->isVisible());

        // No section follows the last one: its "Submit exam" asks for the submission at once,
        // and declining keeps the attempt.
        QTest::keyClick(s, Qt::Key_8);
        QTRY_COMPARE(s->prevNextRow()->forward()->props().label, QStringLiteral("Submit exam"));
        QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
        SubmitConfirmDialog* asked = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (asked = f.world.window()->findChild<SubmitConfirmDialog*>()) != nullptr; }));
        QVERIFY(!toastShown(f.world.window(), QStringLiteral("Last question of this section. The next section starts when the timer hits 00:00 (00:05:00 left). "
                                                              "Review your answers in the meantime.")));
        emit asked->decided(false);
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.window()->findChild<SubmitConfirmDialog*>(); }));
        QCOMPARE(f.top<SectionExamScreen>(), s.data());
        QTest::keyClick(s, Qt::Key_1);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), 0);

        QCOMPARE(f.answer(1, 2).size(), 1);
        QVERIFY(f.store->unsavedCount() > 0 || f.store->section().batchInFlight());
        vibrations = 0;
        for (bool confirm : {false, true}) {
            QTest::mouseClick(s->railSubmitButton(), Qt::LeftButton);
            SubmitConfirmDialog* dialog = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = f.world.window()->findChild<SubmitConfirmDialog*>()) != nullptr; }));
            emit dialog->decided(confirm);
            if (!confirm) {
                QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.window()->findChild<SubmitConfirmDialog*>(); }));
                QTest::qWait(50);
                QCOMPARE(f.top<SectionExamScreen>(), s.data());
                QCOMPARE(vibrations, 0);
            }
        }
        QVERIFY(f.mockPageOpened(QStringLiteral("mock-sectional-1")));
        // The mock's page took the exam's place.
        QCOMPARE(f.world.navigator().depth(), depth);
        QCOMPARE(vibrations, 1);
        QCOMPARE(f.store->unsavedCount(), 0);
        QVERIFY(f.store->questionList().isEmpty());
        QTRY_VERIFY(s.isNull());
    }

    // After a fresh start the hub's back button asks "Do you want to exit the exam?": "No"
    // keeps the hub, "Yes" leaves for the mock home; Escape closes the hub without asking.
    void hubWaysOutAfterAFreshStart() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QPointer<SectionListScreen> hub = f.top<SectionListScreen>();
        QCOMPARE(hubBackButton(hub)->toolTip(), QStringLiteral("Back"));
        for (bool leave : {false, true}) {
            QTest::mouseClick(hubBackButton(hub), Qt::LeftButton);
            SectionNoticeDialog* dialog = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = f.world.window()->findChild<SectionNoticeDialog*>()) != nullptr; }));
            QCOMPARE(dialog->accessibleName(), QStringLiteral("Do you want to exit the exam?"));
            emit dialog->decided(leave);
            QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.window()->findChild<SectionNoticeDialog*>(); }));
            if (!leave) QCOMPARE(f.top<SectionListScreen>(), hub.data());
        }
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.opened.isEmpty() && f.world.opened.last().first == QLatin1String("mockexamhome"); }));
        QTRY_VERIFY(hub.isNull());
        QCOMPARE(f.world.navigator().depth(), 2);  // the first page and the mock home

        QVERIFY(f.startMock());
        hub = f.top<SectionListScreen>();
        QTest::keyClick(hub, Qt::Key_Escape);
        QTRY_VERIFY(hub.isNull());
        QVERIFY(!f.world.window()->findChild<SectionNoticeDialog*>());
    }

    // A hub after a finished section cannot be left: the back button and Escape both say
    // "Mock in progress" and the hub stays. Its list failing to load leaves it with nothing to
    // start and nothing started.
    void hubBetweenSectionsStays() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        SectionHubArgs args;
        args.paper = sectionalMock();
        args.userexamId = QStringLiteral("ue-nobody-has");
        args.priorSectionMarker = true;
        args.remainingTime = QStringLiteral("00:30:00");
        auto* tests = f.world.scope()->get<TestCategoryStore>();
        bool answered = false;
        QObject::connect(tests, &TestCategoryStore::isLoadingChanged, tests, [&answered, tests] { answered = answered || !tests->isLoading(); });
        f.world.open(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(args)}});
        QPointer<SectionListScreen> hub = f.top<SectionListScreen>();
        QVERIFY(hub);
        QVERIFY(SandboxScreenWorld::waitFor([&answered] { return answered; }));
        QTest::qWait(50);  // the hub reads the list on the turn the request completes
        QCOMPARE(hub->emptyText(), QStringLiteral("No sections available"));
        QVERIFY(!hub->nextSection());
        QCOMPARE(hub->startButton()->label(), QStringLiteral("Start Section "));
        const auto pressBack = [&](bool key) {
            if (key) QTest::keyClick(hub, Qt::Key_Escape);
            else QTest::mouseClick(hubBackButton(hub), Qt::LeftButton);
        };
        for (bool key : {true, false}) {
            pressBack(key);
            SectionNoticeDialog* dialog = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = f.world.window()->findChild<SectionNoticeDialog*>()) != nullptr; }));
            QCOMPARE(dialog->accessibleName(), QStringLiteral("Mock in progress"));
            auto texts = dialog->findChildren<KitText*>();
            QVERIFY(std::any_of(texts.begin(), texts.end(), [](KitText* t) { return t->text() == section_texts::kHubBackText; }));
            emit dialog->decided(true);
            QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.window()->findChild<SectionNoticeDialog*>(); }));
            QCOMPARE(f.top<SectionListScreen>(), hub.data());
        }
        QVERIFY(f.world.opened.isEmpty());
    }

    // The hub after a fresh start leaves the exam engine alone; the next hub of the run starts
    // an engine attempt under the user exam's id, one section per section run so far, none of
    // them the one being started, so none lists questions.
    void hubMirrorsTheRunIntoTheEngine() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        const ExamState* before = f.services->engine().state();
        QVERIFY(!before || before->attemptId != ue);
        QVERIFY(f.runOutSection(ue));
        const ExamState* state = f.services->engine().state();
        QVERIFY(state);
        QCOMPARE(state->attemptId, ue);
        QCOMPARE(state->examName, QStringLiteral("Sectional Mock: Cardio-renal-neuro"));
        QCOMPARE(state->sections.size(), 1);
        QCOMPARE(state->sections[0].name, QStringLiteral("Cardiology"));
        QCOMPARE(state->sections[0].totalQuestions, 0);

        // The run's cards as a hub shows them now: the first section complete with its bar, the
        // second under way, the third locked behind it.
        SectionHubArgs look;
        look.paper = sectionalMock();
        look.userexamId = ue;
        f.world.open(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(look)}});
        auto* hub = f.top<SectionListScreen>();
        QVERIFY(hub);
        QVERIFY(SandboxScreenWorld::waitFor([hub] { return hub->nextSection() && hub->nextSection()->section == QStringLiteral("Nephrology"); }));
        QCOMPARE(hub->startButton()->label(), QStringLiteral("Start Section Nephrology"));
        QVERIFY(f.world.shot(QStringLiteral("hub_after_a_section_light")));
    }

    // A start that cannot go on leaves the hub with a toast: no questions for the section, or
    // the server refusing the section's start with a message.
    void hubStartStopsWithAToast_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no questions") << "unknown" << "Exam Paper Not Found!";
        QTest::newRow("refused start") << "second" << "Finish the current section first";
    }
    void hubStartStopsWithAToast() {
        QFETCH(QString, which);
        QFETCH(QString, toast);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QPointer<SectionListScreen> hub = f.top<SectionListScreen>();
        QCOMPARE(f.store->getSectionListModel().size(), 3);
        GetSectionListModel section = f.store->getSectionListModel().at(which == QLatin1String("second") ? 1 : 0);
        if (which == QLatin1String("unknown")) section.sectionId = QStringLiteral("no-such-section");
        startTask(QStringLiteral("test.start"), hub->startSection(section));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastShown(f.world.window(), toast); }));
        QCOMPARE(f.top<SectionListScreen>(), hub.data());
        QVERIFY(!f.top<SectionExamScreen>());
        QVERIFY(!hub->startButton()->loading());
    }

    // An answer changed before moving on reaches the server as the last choice, once.
    // The full-screen palette of the running attempt as the server keeps it: one block per
    // section with its badge and count, the cells numbered from 1 in rows of five; Back asks the
    // mock's leave question: carrying on keeps the palette and the timer; leaving stops the
    // attempt's timer, opens the categories and takes the palette out from beneath them (Back
    // must not return into the palette of an attempt left); without the mock's question a plain
    // one is asked.
    void paletteScreenFromTheServer() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        struct Exit : MockExitDialogProvider {
            using MockExitDialogProvider::MockExitDialogProvider;
            QCoro::Task<bool> confirmLeave(QWidget* context, std::optional<LiveFigures>, std::function<void()> onLeave) override {
                ++asked;
                if (!leave) co_return false;
                onLeave();
                kit_host::openRoute(context, QStringLiteral("alltestcategory"));
                co_return true;
            }
            int asked = 0;
            bool leave = false;
        };
        auto* exit = new Exit(f.world.scope());
        f.world.scope()->provideInstance<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), exit);
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* first = f.sectionScreen();
        const QString ue = first->args().userexamId;
        // Two answers the server has recorded for the section's first questions.
        const QList<test_data::TestData> questions = first->store()->questionList();
        QVERIFY(questions.size() > 5);
        QString base = f.world.apiRoot().toString();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const QByteArray token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8();
        for (int i = 0; i < 2; ++i)
            testing_support::awaitTask(resilient_http_shim::send(
                "POST", QUrl(base + QStringLiteral("/UserAnswer/v2/createFullTestAnswer")),
                HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token}},
                QByteArray::fromStdString(Json{{"userExam_id", ue.toStdString()},
                                               {"question_id", questions[i].sId.value_or(QString()).toStdString()},
                                               {"selected_option", "A"},
                                               {"attempted", true},
                                               {"timePerQuestion", "00:00:10"}}
                                              .dump())));
        auto* timer = new QTimer(f.world.scope());
        timer->start(60000);
        f.world.open(QStringLiteral("sectionquestionpallet"),
                     QVariantMap{{QStringLiteral("userexamId"), ue}, {QStringLiteral("timer"), QVariant::fromValue<QObject*>(timer)}});
        auto* pallet = f.top<SectionQuestionPallet>();
        QVERIFY(pallet);
        QCOMPARE(pallet->titleText(), QStringLiteral("Question Pallet"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return pallet->blockTitles().size() == 3; }));
        QCOMPARE(pallet->blockTitles(), (QStringList{"Section Cardiology", "Section Nephrology", "Section Neurology"}));
        QCOMPARE(pallet->badgeTexts(), (QStringList{"On Going", "Locked", "Locked"}));
        const QList<QWidget*> cells = pallet->cells().first();
        QVERIFY(cells.size() > 5);
        for (int i = 0; i < cells.size(); ++i) QCOMPARE(cells[i]->accessibleName(), QStringLiteral("Question %1").arg(i + 1));
        // Rows of five: the sixth cell starts the second row under the first.
        QCOMPARE(cells[5]->x(), cells[0]->x());
        QVERIFY(cells[5]->y() > cells[4]->y());
        QCOMPARE(cells[4]->y(), cells[0]->y());
        // The two answered questions are drawn in this screen's answered green; one never opened
        // in its default tile (the soft lilac of the light theme, violet in the dark one).
        const auto fillOf = [](QWidget* cell) { return cell->grab().toImage().pixelColor(6, cell->height() / 2).rgba(); };
        QCOMPARE(fillOf(cells[0]), 0xFF32A545u);
        QCOMPARE(fillOf(cells[1]), 0xFF32A545u);
        QCOMPARE(fillOf(cells[4]), AppTokens::isDark(cells[4]) ? 0xFF6C3FFFu : 0xFFE5E4FAu);
        // The legend wraps over as many lines as its width needs, in its order: one line on a
        // wide window, three or more on a narrow one.
        auto* legend = pallet->findChild<QWidget*>(QStringLiteral("palletLegend"));
        QVERIFY(legend && legend->layout() && legend->layout()->hasHeightForWidth());
        QStringList legendLabels;
        for (int i = 0; i < legend->layout()->count(); ++i) legendLabels << legend->layout()->itemAt(i)->widget()->accessibleName();
        QCOMPARE(legendLabels, (QStringList{"Attempted", "Marked for Review", "Attempted and Marked for Review", "Guess", "Skipped",
                                            "Not Visited"}));
        QCOMPARE(legend->layout()->heightForWidth(2000), 20);
        QVERIFY(legend->layout()->heightForWidth(320) >= 3 * 20);
        // The window is wide (1500 × 940): no close button.
        QVERIFY(!pallet->showsClose());
        const QStringList before = f.world.navigator().routeNames();
        QCOMPARE(before.last(), QStringLiteral("sectionquestionpallet"));
        pallet->setFocus();
        // "Continue Exam": the palette stays on top, the attempt's clock running.
        QTest::keyClick(pallet, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return exit->asked == 1; }));
        QTest::qWait(50);
        QCOMPARE(f.world.navigator().routeNames(), before);
        QCOMPARE(f.top<SectionQuestionPallet>(), pallet);
        QVERIFY(timer->isActive());
        // Leaving: the categories on top, the palette gone from beneath them.
        exit->leave = true;
        QTest::keyClick(pallet, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return exit->asked == 2 && f.world.navigator().routeNames().last() == QStringLiteral("alltestcategory"); }));
        QVERIFY(!timer->isActive());
        QStringList after = before;
        after.last() = QStringLiteral("alltestcategory");
        QCOMPARE(f.world.navigator().routeNames(), after);
        QVERIFY(f.world.navigator().pop());
        QCOMPARE(f.world.navigator().routeNames(), before.mid(0, before.size() - 1));
    }

    // Five paused attempts already: the section cannot keep a session and says so. "Back" then
    // asks to leave once, and the screen's own rule keeps the attempt open ("Mock in progress");
    // "Manage" opens the paused sessions and asks only once they close.
    void pauseLimit_data() {
        QTest::addColumn<bool>("manage");
        QTest::newRow("Back") << false;
        QTest::newRow("Manage") << true;
    }
    void pauseLimit() {
        QFETCH(bool, manage);
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        fillFlowPausedSessions();
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        QPointer<SectionExamScreen> screen = f.sectionScreen();
        QWidget* win = f.world.window();
        const auto shownTexts = [win] {
            QStringList out;
            for (auto* t : win->findChildren<KitText*>())
                if (t->isVisible()) out << t->text();
            return out;
        };
        const auto button = [win](const QString& name) { return shownFlowButton(win, name); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Manage")) && button(QStringLiteral("Back")); }));
        QVERIFY(shownTexts().contains(QStringLiteral("You've hit the pause limit")));
        QVERIFY(shownTexts().contains(QStringLiteral("You already have 5 paused exams — the maximum is 5. Submit or discard one before starting a new "
                                                     "attempt. Tap \"Manage\" to see your paused exams and discard one.")));
        QTest::mouseClick(button(manage ? QStringLiteral("Manage") : QStringLiteral("Back")), Qt::LeftButton);
        if (manage) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return win->findChild<PausedSessionsSheet*>() && win->findChild<PausedSessionsSheet*>()->isVisible(); }));
            QTest::qWait(200);
            QVERIFY(!shownTexts().contains(QStringLiteral("Mock in progress")));
            QVERIFY(Overlays::dismissTop(win));
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownTexts().contains(QStringLiteral("Mock in progress")); }));
        QCOMPARE(shownTexts().count(QStringLiteral("Mock in progress")), 1);
        QVERIFY(screen);
        QCOMPARE(f.world.navigator().topPage(), static_cast<QWidget*>(screen));
        QVERIFY(!f.services->sessions().currentSession() || f.services->sessions().currentSession()->userExamId != screen->args().userexamId);
    }

    // A new student with five exams paused, each an attempt the sandbox holds whose session was
    // started and let go as its screen does at "Pause & Exit", starts the sectional mock's first
    // section, a sixth: the pause limit is told in its own words. "Back" keeps the attempt going
    // ("Mock in progress"); "Manage" lists the five paused exams, one is discarded there, and then
    // the same. When the section's screen goes while the question is up (its time runs out), the
    // question goes with it and nothing of it comes over the next page.
    void aSixthPausedExamMeetsThePauseLimit_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("Back") << "Back";
        QTest::newRow("Manage") << "Manage";
        QTest::newRow("its screen goes") << "";
    }
    void aSixthPausedExamMeetsThePauseLimit() {
        QFETCH(QString, choice);
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QString base = f.world.apiRoot().toString();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        const auto post = [&](const QString& path, const Json& body, const QByteArray& token) {
            HttpHeaders headers{{"Content-Type", "application/json"}};
            if (!token.isEmpty()) headers.set(QByteArrayLiteral("Authorization"), token);
            const HttpReply reply = testing_support::awaitTask(
                resilient_http_shim::send("POST", QUrl(base + path), headers, QByteArray::fromStdString(body.dump())));
            return json_kit::parse(reply.body);
        };
        const Json account = post(QStringLiteral("/user/register"),
                                  Json{{"fullname", "Dr. Paused Five"}, {"phone", "9822200061"}, {"username", "9822200061"}}, {});
        const QByteArray token = QByteArray::fromStdString(account["data"].value("token", std::string()));
        QVERIFY(!token.isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), QString::fromUtf8(token));
        Preferences::instance().setString(QStringLiteral("user_id"),
                                          QString::fromStdString(account["data"]["user"].value("_id", std::string())));
        McqSessionPersistence& sessions = f.services->sessions();
        const QStringList paused{QStringLiteral("exam-card-t1"), QStringLiteral("exam-neph-t1"), QStringLiteral("exam-neuro-t1"),
                                 QStringLiteral("exam-gastro-t1"), QStringLiteral("mock-grand-1")};
        for (const QString& exam : paused) {
            const bool mock = exam.startsWith(QLatin1String("mock-"));
            const Json created = post(mock ? QStringLiteral("/UserExam/createFullTestUserExam") : QStringLiteral("/v2/UserExam/create"),
                                      Json{{"exam_id", exam.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                           {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}},
                                      token);
            const QString ue = QString::fromStdString(created.value("_id", std::string()));
            QVERIFY2(!ue.isEmpty(), qPrintable(QString::fromStdString(created.dump())));
            McqSessionState st;
            st.sessionId = ue;
            st.userExamId = ue;
            st.sessionType = mock ? McqSessionType::mock : McqSessionType::test;
            st.examName = exam;
            st.mockExamId = exam;
            st.totalQuestions = 10;
            st.startedAt = IsoInstant::fromMs(Clock::nowMs() - 600'000);
            QVERIFY(sessions.startSession(st));
            sessions.releaseSession(ue);
        }
        QCOMPARE(sessions.listResumable().size(), 5);

        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        QPointer<SectionExamScreen> screen = f.sectionScreen();
        const QString ue = screen->args().userexamId;
        QWidget* win = f.world.window();
        const auto shownTexts = [win] {
            QStringList out;
            for (auto* t : win->findChildren<KitText*>())
                if (t->isVisible()) out << t->text();
            return out;
        };
        const auto button = [win](const QString& name) { return shownFlowButton(win, name); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Manage")) && button(QStringLiteral("Back")); }));
        QVERIFY(shownTexts().contains(QStringLiteral("You've hit the pause limit")));
        QVERIFY(shownTexts().contains(QStringLiteral("You already have 5 paused exams — the maximum is 5. Submit or discard one before starting a new "
                                                     "attempt. Tap \"Manage\" to see your paused exams and discard one.")));
        // The sixth keeps no session; its answers go to the server as they are given.
        QVERIFY(f.store->savesEachAnswer());
        for (const McqSessionState& st : sessions.listResumable()) QVERIFY(st.userExamId != ue);

        if (choice.isEmpty()) {
            // Its time runs out with the question up: the screen goes, and the question with it.
            QVERIFY(f.runOutSection(ue));
            QVERIFY(!screen);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !button(QStringLiteral("Manage")) && !button(QStringLiteral("Back")); }));
            QTest::qWait(300);
            QVERIFY(!shownTexts().contains(QStringLiteral("You've hit the pause limit")));
            QVERIFY(!shownTexts().contains(QStringLiteral("Mock in progress")));
            QVERIFY(f.sectionScreen());
            QCOMPARE(f.sectionScreen()->args().userexamId, ue);
            return;
        }
        QTest::mouseClick(button(choice), Qt::LeftButton);
        if (choice == QLatin1String("Manage")) {
            PausedSessionsSheet* sheet = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = win->findChild<PausedSessionsSheet*>()) && sheet->isVisible() && sheet->rows().size() == 5; }));
            QStringList listed;
            for (const McqSessionState& st : sheet->sessions()) listed << st.examName;
            listed.sort();
            QStringList expected = paused;
            expected.sort();
            QCOMPARE(listed, expected);
            QVERIFY(!shownTexts().contains(QStringLiteral("Mock in progress")));
            // One is discarded there, after its confirmation.
            const QString discarded = sheet->rows().first()->session().sessionId;
            QTest::mouseClick(static_cast<QWidget*>(sheet->rows().first()->discardButton()), Qt::LeftButton);
            ResumeConfirmDialog* confirm = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (confirm = win->findChild<ResumeConfirmDialog*>()) && confirm->isVisible(); }));
            QAbstractButton* yes = nullptr;
            for (auto* b : confirm->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Discard")) yes = b;
            QVERIFY(yes);
            QTest::mouseClick(yes, Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet->rows().size() == 4; }));
            for (const McqSessionState& st : sessions.listResumable()) QVERIFY(st.sessionId != discarded);
            QVERIFY(Overlays::dismissTop(win));
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownTexts().contains(QStringLiteral("Mock in progress")); }));
        QCOMPARE(shownTexts().count(QStringLiteral("Mock in progress")), 1);
        QVERIFY(button(section_texts::kContinueExam));
        QTest::mouseClick(button(section_texts::kContinueExam), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !button(section_texts::kContinueExam); }));
        QVERIFY(screen);
        QCOMPARE(f.world.navigator().topPage(), static_cast<QWidget*>(screen));
        // The attempt goes on: an answer given now reaches the server.
        const QStringList chosen = f.answer(1, 1);
        QCOMPARE(chosen.size(), 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return storedAnswers(ue, chosen) == chosen; }));
    }

    // Five paused attempts already, so this one keeps no session on the device: the server is
    // its only record, and each answer reaches it as it is given (well inside the 120 s batch).
    // Closing the window then loses nothing: the question answered last, never moved on from, is
    // sent before the window goes.
    void anAttemptOverThePauseLimitSendsEachAnswer() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        fillFlowPausedSessions();
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        QWidget* win = f.world.window();
        const auto button = [win](const QString& name) { return shownFlowButton(win, name); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Back")) != nullptr; }));
        QTest::mouseClick(button(QStringLiteral("Back")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(section_texts::kContinueExam) != nullptr; }));
        QTest::mouseClick(button(section_texts::kContinueExam), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !button(section_texts::kContinueExam); }));
        SectionExamScreen* s = f.sectionScreen();
        QVERIFY(s);
        QVERIFY(f.store->savesEachAnswer());
        const QString ue = s->args().userexamId;
        const QStringList chosen = f.answer(2, 1);
        QCOMPARE(chosen.size(), 2);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return storedAnswers(ue, chosen) == chosen; }));
        QCOMPARE(f.store->unsavedCount(), 0);

        // The third question's option is picked and the window closed at once.
        auto* card = qobject_cast<ExamOptionCard*>(s->optionCards().at(3));
        QTest::mouseClick(card, Qt::LeftButton);
        const QString last = s->store()->question()->sId.value_or(QString()) + QLatin1Char('=') + card->value();
        win->close();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !win->isVisible(); }));
        QCOMPARE(storedAnswers(ue, chosen + QStringList{last}), chosen + QStringList{last});
    }

    // The attempt over the pause limit, after a restart: the device keeps nothing of it, but the
    // server holds it open with its answers, and the mock's page (where the continue-learning
    // row leads) offers it. Resume goes on with the same attempt, its two answers shown and its
    // section clock where the server's stands; no new attempt is made, and a new start asks first.
    void anOpenAttemptWithNoSessionIsResumedAfterARestart() {
        FlowWorld f(false, {1500, 940}, true, true);
        QVERIFY(f.world.ready());
        // The app's clock at the sandbox's, so the server's start of the section reads as it does
        // in the program.
        f.clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        fillFlowPausedSessions();
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        QWidget* win = f.world.window();
        const auto button = [win](const QString& name) { return shownFlowButton(win, name); };
        const auto dismissPauseLimit = [&]() -> bool {
            if (!SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Back")) != nullptr; })) return false;
            QTest::mouseClick(button(QStringLiteral("Back")), Qt::LeftButton);
            if (!SandboxScreenWorld::waitFor([&] { return button(section_texts::kContinueExam) != nullptr; })) return false;
            QTest::mouseClick(button(section_texts::kContinueExam), Qt::LeftButton);
            return SandboxScreenWorld::waitFor([&] { return !button(section_texts::kContinueExam); });
        };
        QVERIFY(dismissPauseLimit());
        const QString ue = f.sectionScreen()->args().userexamId;
        const QStringList chosen = f.answer(2, 1);
        QCOMPARE(chosen.size(), 2);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return storedAnswers(ue, chosen) == chosen; }));
        const auto attemptsOfStudent = [&] {
            const Json mine = f.heldAttempt(QStringLiteral("mock-sectional-1"), ue);
            QStringList ids;
            QUrl url = f.world.apiRoot();
            url.setPath(QStringLiteral("/__sandbox/attempts"));
            url.setQuery(QStringLiteral("exam=mock-sectional-1"));
            const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(url, {}));
            for (const Json& a : json_kit::parse(reply.body).value("data", Json::array()))
                if (a.value("user_id", std::string()) == mine.value("user_id", std::string())) ids << QString::fromStdString(a.value("id", std::string()));
            return ids;
        };
        QCOMPARE(attemptsOfStudent(), QStringList{ue});
        // The question the student is on when the program closes is where Resume goes on.
        const int leftAt = f.store->currentQuestionIndex();
        QVERIFY(leftAt > 0);

        // Four minutes on, the program starts again; the continue-learning row opens the mock's
        // page with the mock's id alone.
        QUrl age = f.world.apiRoot();
        age.setPath(QStringLiteral("/__sandbox/sections/age"));
        testing_support::awaitTask(resilient_http_shim::post(age, {{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(Json{{"userExam_id", ue.toStdString()}, {"seconds", 240}}.dump())));
        f.restart();
        QVERIFY(!f.services->sessions().listResumable().isEmpty());
        for (const McqSessionState& st : f.services->sessions().listResumable()) QVERIFY(st.userExamId != ue);
        f.world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-sectional-1")},
                                                                    {QStringLiteral("type"), QStringLiteral("topic")}});
        AllSelectTestList* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            page = f.top<AllSelectTestList>();
            return page && page->openServerAttempt() && page->findChild<QWidget*>(QStringLiteral("openAttemptResume"));
        }, 15000));
        QCOMPARE(*page->openServerAttempt(), ue);

        // The page's bottom bar offers the same attempt under the same word.
        QVERIFY(page->startShown());
        QCOMPARE(page->findChild<CustomButton*>(QStringLiteral("startExam"))->accessibleName(), QStringLiteral("Resume"));

        auto* resume = page->findChild<QWidget*>(QStringLiteral("openAttemptResume"));
        QVERIFY(SandboxScreenWorld::laidOut(resume));
        QTest::mouseClick(resume, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return f.sectionScreen() != nullptr; }, 20000));
        // The student was told of the limit when the attempt began; taken up again, it is not
        // told again, and its answers still go to the server as they are given.
        QTest::qWait(300);
        QVERIFY(!button(QStringLiteral("Manage")));
        QVERIFY(f.store->savesEachAnswer());
        SectionExamScreen* s = f.sectionScreen();
        QCOMPARE(s->args().userexamId, ue);
        QVERIFY(s->args().isResuming);
        QStringList shown;
        for (const ExamAnsModel& a : f.store->ansList())
            if (!a.selectedOption.isEmpty()) shown << a.questionId + QLatin1Char('=') + a.selectedOption;
        shown.sort();
        QStringList expected = chosen;
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(f.store->currentQuestionIndex(), leftAt);
        // The section has run four minutes on the server: its 20:00 goes on from about 16:00.
        const qint64 left = CountdownTimer::parseTimeString(s->sectionCountdown()->timeText());
        QVERIFY2(left <= 16 * 60 + 5 && left >= 15 * 60, qPrintable(s->sectionCountdown()->timeText()));
        const qint64 overall = CountdownTimer::parseTimeString(s->overallCountdown()->timeText());
        QVERIFY2(overall <= 46 * 60 + 5 && overall >= 45 * 60, qPrintable(s->overallCountdown()->timeText()));
        QCOMPARE(attemptsOfStudent(), QStringList{ue});
    }

    // An attempt resumed from the server alone (the device kept no session of it) four minutes on:
    // the session the resumed section keeps says the time left that its overall clock shows, so
    // a resume offer made later does not promise more than the clock gives.
    void aSectionResumedFromTheServerKeepsItsClocksStart() {
        FlowWorld f(false, {1500, 940}, true, true);
        QVERIFY(f.world.ready());
        f.clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        QCOMPARE(f.answer(2, 1).size(), 2);
        QWidget* win = f.world.window();
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !win->isVisible(); }));
        f.services->sessions().deleteSessionById(ue);
        QUrl age = f.world.apiRoot();
        age.setPath(QStringLiteral("/__sandbox/sections/age"));
        testing_support::awaitTask(resilient_http_shim::post(age, {{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(Json{{"userExam_id", ue.toStdString()}, {"seconds", 240}}.dump())));
        f.restart();
        win->show();
        f.world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-sectional-1")},
                                                                    {QStringLiteral("type"), QStringLiteral("topic")}});
        AllSelectTestList* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            page = f.top<AllSelectTestList>();
            return page && page->openServerAttempt() && page->findChild<QWidget*>(QStringLiteral("openAttemptResume"));
        }, 15000));
        auto* resume = page->findChild<QWidget*>(QStringLiteral("openAttemptResume"));
        QVERIFY(SandboxScreenWorld::laidOut(resume));
        QTest::mouseClick(resume, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return f.sectionScreen() && f.sectionScreen()->args().isResuming; }, 20000));
        SectionExamScreen* s = f.sectionScreen();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return s->overallCountdown() && !s->overallCountdown()->timeText().isEmpty(); }, 15000));
        std::optional<McqSessionState> kept;
        for (const McqSessionState& st : f.services->sessions().listResumable())
            if (st.userExamId == ue) kept = st;
        QVERIFY(kept);
        const QString line = ResumePromptContent::from(*kept, Clock::nowMs(), false).timerLine.value_or(QString());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)m (\\d+)s remaining")).match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const qint64 offered = m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong();
        const qint64 overall = CountdownTimer::parseTimeString(s->overallCountdown()->timeText());
        QVERIFY2(std::abs(overall - offered) <= 2, qPrintable(s->overallCountdown()->timeText() + QStringLiteral(" against ") + line));
        QVERIFY2(overall <= 46 * 60 + 5 && overall >= 45 * 60, qPrintable(s->overallCountdown()->timeText()));
    }

    // A section left with the window closed and resumed some minutes later goes on from the
    // question it was left at, with the time that has passed counted, whichever road takes the
    // student back: the launch prompt's or the paused banner of the mock's page. Before that,
    // the section was opened again once, so the device's record of the attempt is not its first.
    void aPausedSectionGoesOnAgainstWallTime_data() {
        QTest::addColumn<bool>("fromPrompt");
        QTest::newRow("launch prompt") << true;
        QTest::newRow("mock page") << false;
    }
    void aPausedSectionGoesOnAgainstWallTime() {
        QFETCH(bool, fromPrompt);
        FlowWorld f(false, {1500, 940}, true, true);
        QVERIFY(f.world.ready());
        f.clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        QCOMPARE(f.answer(3, 1).size(), 3);
        QWidget* win = f.world.window();
        const auto closeAndAge = [&](int seconds) -> bool {
            QCloseEvent close;
            QApplication::sendEvent(win, &close);
            if (!SandboxScreenWorld::waitFor([&] { return !win->isVisible(); })) return false;
            // The app's clock runs ahead of the sandbox's by the time away, so the server's start
            // of the section lies that much before the program's now.
            f.clock.advance(seconds * 1000LL);
            f.restart();
            win->show();
            return true;
        };
        const auto stored = [&]() -> std::optional<McqSessionState> {
            for (const McqSessionState& st : f.services->sessions().listResumable())
                if (st.userExamId == ue) return st;
            return std::nullopt;
        };
        const auto resume = [&]() -> SectionExamScreen* {
            const std::optional<McqSessionState> kept = stored();
            if (!kept) return nullptr;
            if (fromPrompt) {
                // What the prompt's "Resume" opens: the session handed over, its route with its paper.
                f.services->resume().setPendingResume(*kept);
                const std::optional<ResumeRoute> route = SessionResumeService::launchRoute(*kept, SessionResumeService::savedPaper(*kept));
                if (!route) return nullptr;
                f.world.open(route->name, route->arguments);
            } else {
                f.world.open(mock_catalogue::kExamDetailRoute, QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-sectional-1")},
                                                                            {QStringLiteral("type"), QStringLiteral("topic")}});
                AllSelectTestList* page = nullptr;
                if (!SandboxScreenWorld::waitFor([&] { return (page = f.top<AllSelectTestList>()) && page->pausedSession(); }, 15000)) return nullptr;
                page->resumePaused();
            }
            if (!SandboxScreenWorld::waitFor([&] { return f.sectionScreen() && f.sectionScreen()->args().isResuming; }, 20000)) return nullptr;
            return f.sectionScreen();
        };
        // Two minutes away, then back once, as the page's road takes a student back.
        QVERIFY(closeAndAge(120));
        {
            SectionExamScreen* s = resume();
            QVERIFY(s);
            QCOMPARE(s->store()->currentQuestionIndex(), 3);
        }
        // Three minutes more away: the section has run five minutes in all.
        QVERIFY(closeAndAge(180));
        const std::optional<McqSessionState> kept = stored();
        QVERIFY(kept);
        const ResumePromptContent prompt = ResumePromptContent::from(*kept, Clock::nowMs(), false);
        QVERIFY2(prompt.timerLine && prompt.timerLine->startsWith(QLatin1String("45m")), qPrintable(prompt.timerLine.value_or(QStringLiteral("no timer line"))));
        SectionExamScreen* s = resume();
        QVERIFY(s);
        QCOMPARE(s->store()->currentQuestionIndex(), 3);
        const qint64 left = CountdownTimer::parseTimeString(s->sectionCountdown()->timeText());
        QVERIFY2(left <= 15 * 60 + 5 && left >= 14 * 60, qPrintable(s->sectionCountdown()->timeText()));
        const qint64 overall = CountdownTimer::parseTimeString(s->overallCountdown()->timeText());
        QVERIFY2(overall <= 45 * 60 + 5 && overall >= 44 * 60, qPrintable(s->overallCountdown()->timeText()));
    }

    // The program was closed mid-section and the server's clock ran on five minutes that the
    // device's record of the attempt never saw (the sandbox's section-aging switch): the launch
    // prompt, the kept record the paused cards read, and the exam its "Resume" opens all tell the
    // server's time left, one clock.
    void thePromptAndTheExamReadTheServersClock() {
        FlowWorld f(false, {1500, 940}, true, true);
        QVERIFY(f.world.ready());
        f.clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        QCOMPARE(f.answer(1, 1).size(), 1);
        QWidget* win = f.world.window();
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !win->isVisible(); }));
        QUrl age = f.world.apiRoot();
        age.setPath(QStringLiteral("/__sandbox/sections/age"));
        testing_support::awaitTask(resilient_http_shim::post(age, {{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(Json{{"userExam_id", ue.toStdString()}, {"seconds", 300}}.dump())));
        f.restart();
        f.world.open(QStringLiteral("home"));
        startTask(QStringLiteral("launch"), ignoreResult(attempt_engine::checkOnAppLaunch(f.world.navigator().topPage())));
        ResumePromptSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = win->findChild<ResumePromptSheet*>()) && sheet->isVisible(); }, 15000));
        // "44m 58s remaining (total mock)": the 50 minutes less the server's five and a little.
        const auto secondsOf = [](const std::optional<QString>& line) -> qint64 {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)m (\\d+)s remaining")).match(line.value_or(QString()));
            return m.hasMatch() ? m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong() : -1;
        };
        const qint64 prompted = secondsOf(sheet->content().timerLine);
        QVERIFY2(prompted >= 44 * 60 && prompted <= 45 * 60, qPrintable(sheet->content().timerLine.value_or(QStringLiteral("no timer line"))));
        // The kept record, which the mock's page and the paused sessions read, tells the same.
        std::optional<McqSessionState> kept;
        for (const McqSessionState& st : f.services->sessions().listResumable())
            if (st.userExamId == ue) kept = st;
        QVERIFY(kept);
        QVERIFY(std::abs(secondsOf(ResumePromptContent::from(*kept, Clock::nowMs(), false).timerLine) - prompted) <= 2);
        const QString promptLine = sheet->content().timerLine.value_or(QString());
        QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return f.sectionScreen() && f.sectionScreen()->args().isResuming; }, 20000));
        const qint64 overall = CountdownTimer::parseTimeString(f.sectionScreen()->overallCountdown()->timeText());
        QVERIFY2(std::abs(overall - prompted) <= 10, qPrintable(f.sectionScreen()->overallCountdown()->timeText() + QStringLiteral(" after ") + promptLine));
    }

    // The program was closed two answers into the first section and stayed closed past that
    // section's end: the server closed it. The launch prompt names the next section with the
    // time the server still gives (the two sections left) and the server's two answers, and
    // its "Resume" opens that section at its own first question, nothing marked skipped.
    void thePromptFollowsASectionTheServerClosed() {
        FlowWorld f(false, {1500, 940}, true, true);
        QVERIFY(f.world.ready());
        f.clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        QCOMPARE(f.answer(2, 1).size(), 2);
        QWidget* win = f.world.window();
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !win->isVisible(); }));
        QUrl age = f.world.apiRoot();
        age.setPath(QStringLiteral("/__sandbox/sections/age"));
        testing_support::awaitTask(resilient_http_shim::post(age, {{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(Json{{"userExam_id", ue.toStdString()}, {"seconds", 2700}}.dump())));
        f.restart();
        f.world.open(QStringLiteral("home"));
        startTask(QStringLiteral("launch"), ignoreResult(attempt_engine::checkOnAppLaunch(f.world.navigator().topPage())));
        ResumePromptSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = win->findChild<ResumePromptSheet*>()) && sheet->isVisible(); }, 15000));
        const ResumePromptContent content = sheet->content();
        QVERIFY2(content.titleLine.contains(QStringLiteral("Section Nephrology")), qPrintable(content.titleLine));
        QVERIFY2(content.countLine.startsWith(QStringLiteral("Total: 2 of 26 answered")), qPrintable(content.countLine));
        // Between sections no clock runs: the 50 minutes less Cardiology's whole 20.
        const QRegularExpressionMatch left =
            QRegularExpression(QStringLiteral("^(\\d+)m (\\d+)s remaining")).match(content.timerLine.value_or(QString()));
        const qint64 prompted = left.hasMatch() ? left.captured(1).toLongLong() * 60 + left.captured(2).toLongLong() : -1;
        QVERIFY2(prompted >= 30 * 60 - 10 && prompted <= 30 * 60, qPrintable(content.timerLine.value_or(QStringLiteral("no timer line"))));
        QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return f.sectionScreen() && f.sectionScreen()->args().isResuming; }, 20000));
        SectionExamScreen* s = f.sectionScreen();
        QCOMPARE(s->args().sectionData.sectionId.value_or(QString()), QStringLiteral("sec-2"));
        QCOMPARE(s->store()->currentQuestionIndex(), 0);
        for (const ExamAnsModel& a : s->store()->ansList()) QVERIFY(!a.skipped);
    }

    // Every move is kept with the attempt, not only an answer: the program ending without a
    // word (a crash, the power) leaves the question on screen to reopen.
    void everyMoveIsKeptWithTheAttempt() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        const auto kept = [&f] { return f.services->sessions().currentSession()->currentSectionQuestionIndex.value_or(-1); };
        QTest::keyClick(s, Qt::Key_5);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), 4);
        QCOMPARE(kept(), 4);
        QTest::keyClick(s, Qt::Key_Right);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), 5);
        QTRY_COMPARE(kept(), 5);
        QTest::keyClick(s, Qt::Key_Left);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), 4);
        QTRY_COMPARE(kept(), 4);
    }

    // The second section's screen keeps the attempt's record as begun with the first: the launch
    // prompt counts the mock's time from then, not from the second section's start.
    void theNextSectionKeepsTheAttemptsStart() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        const QString ue = f.sectionScreen()->args().userexamId;
        QVERIFY(f.runOutSection(ue));
        QVERIFY(f.sectionScreen()->args().sectionData.section == QStringLiteral("Nephrology"));
        std::optional<McqSessionState> kept = f.services->sessions().currentSession();
        QVERIFY(kept && kept->userExamId == ue);
        const ResumePromptContent prompt = ResumePromptContent::from(*kept, Clock::nowMs(), false);
        QVERIFY2(prompt.timerLine && prompt.timerLine->startsWith(QLatin1String("30m")), qPrintable(prompt.timerLine.value_or(QStringLiteral("none"))));
    }

    // The window closed in the middle of a section (Alt+F4, the close box): it goes once the
    // answers not yet sent have reached the server (the 120 s batch was not due), and the attempt
    // is kept paused, so the next start offers it.
    void closingTheWindowSendsTheSectionsAnswers() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        const QString ue = s->args().userexamId;
        QVERIFY(!f.store->savesEachAnswer());
        QStringList chosen = f.answer(2, 2);
        auto* card = qobject_cast<ExamOptionCard*>(s->optionCards().at(0));
        QTest::mouseClick(card, Qt::LeftButton);
        chosen << s->store()->question()->sId.value_or(QString()) + QLatin1Char('=') + card->value();
        QCOMPARE(f.store->unsavedCount(), 3);
        QWidget* win = f.world.window();
        // Sent as a window manager sends it: the window is asked, and it decides.
        QCloseEvent close;
        QApplication::sendEvent(win, &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(win->isVisible());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !win->isVisible(); }));
        QCOMPARE(storedAnswers(ue, chosen), chosen);
        QCOMPARE(f.store->unsavedCount(), 0);

        // Another start of the program over the same storage offers the attempt, paused.
        McqSessionPersistence next(BoxStore::instance(), Preferences::instance(), f.services->lifecycle());
        std::optional<McqSessionState> kept;
        for (const McqSessionState& st : next.listResumable())
            if (st.userExamId == ue) kept = st;
        QVERIFY2(kept, "the attempt left with the window is not offered");
        QVERIFY(kept->pausedAt.has_value());
    }

    void changedAnswerIsTheOneKept() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        const QString ue = s->args().userexamId;
        auto* a = qobject_cast<ExamOptionCard*>(s->optionCards().at(0));
        QTest::mouseClick(a, Qt::LeftButton);
        auto* c = qobject_cast<ExamOptionCard*>(s->optionCards().at(2));
        QTest::mouseClick(c, Qt::LeftButton);
        const QString qid = s->store()->question()->sId.value_or(QString());
        QVERIFY(c->chosen() && !a->chosen());
        // Tapping the chosen option again clears it, and with it the mark.
        s->toggleMark();
        QVERIFY(s->store()->isMarkedForReview());
        QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(!s->store()->isMarkedForReview());
        QCOMPARE(s->store()->selectedOptionIndex(), -1);
        QTest::mouseClick(c, Qt::LeftButton);
        const QString kept = qid + QLatin1Char('=') + c->value();
        QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
        // The 120 s batch save delivers it.
        f.clock.advance(SectionExamStore::kBatchSaveMs + 100);
        QTRY_COMPARE_WITH_TIMEOUT(s->store()->unsavedCount(), 0, 5000);
        QCOMPARE(storedAnswers(ue, {kept}), QStringList{kept});
    }

    // After a click on an option the keys and the next click reach the question moved to, at
    // once: the keys go in through the window as a keyboard's do (the clicked card went with its
    // question), and the new question's card takes a click made before the event loop turned.
    void inputRightAfterAMove() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        s->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s->window()));
        QWindow* window = s->window()->windowHandle();
        for (int to = 1; to <= 2; ++to) {
            QTest::mouseClick(qobject_cast<ExamOptionCard*>(s->optionCards().at(0)), Qt::LeftButton);
            QCOMPARE(s->store()->selectedOptionIndex(), 0);
            QTest::keyClick(window, Qt::Key_Right);
            QCOMPARE(s->store()->currentQuestionIndex(), to);
            QTest::keyClick(window, Qt::Key_C);
            QVERIFY2(s->store()->selectedOptionIndex() == 2,
                     qPrintable(QStringLiteral("C after the move to %1 chose %2, the focus on %3").arg(to + 1).arg(s->store()->selectedOptionIndex())
                                    .arg(QApplication::focusWidget() ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()) : QStringLiteral("nothing"))));
        }
        QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
        QCOMPARE(s->store()->currentQuestionIndex(), 3);
        auto* card = qobject_cast<ExamOptionCard*>(s->optionCards().at(1));
        QVERIFY(card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton);
        QCOMPARE(s->store()->selectedOptionIndex(), 1);
    }

    // Four questions answered, the fifth only marked for review; one answer also flagged as a
    // guess, or marked as well. Every question counts once in the strip and in the rail: a guess
    // or a marked answer is one answered question, and only a mark without an answer is "Marked"
    // alone.
    void everyQuestionCountsOnce_data() {
        QTest::addColumn<QString>("flag");  // "guess" or "mark": the toggle used on question 2
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("railMarked");
        QTest::newRow("a guess among the answers") << "guess" << "4 / 10 Answered, 1 Marked, 1 Guessed, 0 Skipped, 5 Untouched" << 1;
        QTest::newRow("an answer marked for review") << "mark" << "4 / 10 Answered, 2 Marked, 0 Guessed, 0 Skipped, 5 Untouched" << 2;
    }
    void everyQuestionCountsOnce() {
        QFETCH(QString, flag);
        QFETCH(QString, strip);
        QFETCH(int, railMarked);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        for (int i = 0; i < 5; ++i) {
            QTRY_COMPARE(s->store()->currentQuestionIndex(), i);
            if (i < 4) QTest::mouseClick(qobject_cast<ExamOptionCard*>(s->optionCards().at(1)), Qt::LeftButton);
            if (i == 1) QTest::mouseClick(flag == QLatin1String("guess") ? s->guessButton() : s->markButton(), Qt::LeftButton);
            if (i == 4) QTest::mouseClick(s->markButton(), Qt::LeftButton);
            QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
        }
        QTRY_COMPARE(s->store()->currentQuestionIndex(), 5);
        QTRY_COMPARE(s->summaryStrip()->accessibleName(), strip);
        const SectionRailBlock& active = s->sideRail()->blocks().at(0);
        QCOMPARE(active.answered, 4);
        QCOMPARE(active.marked, railMarked);
    }

    // A section screen that closes (the program quitting, the student leaving) lets go of the
    // attempt's session record, saved as it stands: when another sitting of the program has since
    // submitted the attempt and removed the record, no periodic save of this one writes it back,
    // so the mock is not offered for resuming again.
    void closedSectionLetsGoOfItsSession() {
        FlowWorld f(false, {1500, 940}, true);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        QPointer<SectionExamScreen> s = f.sectionScreen();
        const QString ue = s->args().userexamId;
        QCOMPARE(f.answer(1, 1).size(), 1);
        McqSessionPersistence& sessions = f.services->sessions();
        QVERIFY(sessions.currentSession() && sessions.currentSession()->userExamId == ue);
        Box& records = BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions"));
        f.world.back();
        QTRY_VERIFY(s.isNull());
        QVERIFY(!sessions.currentSession());
        QVERIFY(records.containsKey(ue));
        records.remove(ue);
        f.clock.advance(3 * McqSessionPersistence::kSaveMs);
        QTest::qWait(50);
        QVERIFY(!records.containsKey(ue));
    }

    // Keys and back: Escape on the first question keeps the page and says why; Guess waits for
    // an option; "Submit exam" only exists in the last section.
    void guardsOfTheAttempt() {
        FlowWorld f(false, {1100, 860});
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        QVERIFY(!s->sideRail()->isVisible());
        QVERIFY(s->paletteIcon()->isVisible());
        // The narrow window's palette button is the shipped palette picture.
        auto* picture = qobject_cast<AssetImageButton*>(s->paletteIcon());
        QVERIFY(picture && picture->hasPicture());
        QCOMPARE(picture->assetPath(), QStringLiteral("assets/image/questionplatte.png"));
        QVERIFY(!s->guessButton()->props().enabled);
        QTest::keyClick(s, Qt::Key_G);
        QVERIFY(!s->store()->isGuess());
        QTest::keyClick(s, Qt::Key_Escape);
        QTest::qWait(100);
        QCOMPARE(f.top<SectionExamScreen>(), s);
        QCOMPARE(f.world.navigator().depth(), 2);
        QCOMPARE(s->prevNextRow()->forward()->props().label, QStringLiteral("Next"));

        // The drawer palette: a cell moves the attempt and closes it; submission is held back
        // in an earlier section.
        s->openPalletDrawer();
        QVERIFY(s->pallet()->isVisible());
        QVERIFY(!s->pallet()->submitButton()->active());
        QVERIFY(s->pallet()->captionText().startsWith(QStringLiteral("Mock exam in progress")));
        // Moving between questions already opened while it is open rings the new cell; the
        // cells stay (a first visit records an answer, and the counts are built again).
        const int from = s->store()->currentQuestionIndex();
        QVERIFY(from != 3 && s->pallet()->liveCells().size() > 4);
        s->store()->changeIndex(3);
        s->store()->changeIndex(from);
        QTRY_VERIFY(s->pallet()->liveCells().at(from)->look().current);
        const QList<PaletteCellButton*> cells = s->pallet()->liveCells();
        s->store()->changeIndex(3);
        QTRY_VERIFY(cells.at(3)->look().current);
        QCOMPARE(s->pallet()->liveCells(), cells);
        QVERIFY(cells.at(3)->look().glow);
        QVERIFY(!cells.at(from)->look().current);
        QTest::mouseClick(s->pallet()->liveCells().at(4), Qt::LeftButton);
        QTRY_VERIFY(!s->pallet()->isVisible());
        QCOMPARE(s->store()->currentQuestionIndex(), 4);
    }

    // The last question of a section: the Right key goes no further, shows no notice and asks
    // for no submission; an earlier section's "Next" is off there, the last section's forward
    // button is "Submit exam".
    void theLastQuestionOfASectionGoesNoFurther_data() {
        QTest::addColumn<bool>("lastSection");
        QTest::newRow("earlier section") << false;
        QTest::newRow("last section") << true;
    }
    void theLastQuestionOfASectionGoesNoFurther() {
        QFETCH(bool, lastSection);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(lastSection ? f.startMock(oneSectionMock()) : f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        QCOMPARE(s->args().isLastSection, lastSection);
        const int last = int(s->store()->questionList().size()) - 1;
        s->jump(last - 1);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), last - 1);
        QCOMPARE(s->prevNextRow()->forward()->props().label, QStringLiteral("Next"));
        QVERIFY(s->prevNextRow()->forward()->props().enabled);
        QTest::keyClick(s, Qt::Key_Right);
        QTRY_COMPARE(s->store()->currentQuestionIndex(), last);
        QTRY_COMPARE(s->prevNextRow()->forward()->props().label, lastSection ? QStringLiteral("Submit exam") : QStringLiteral("Next"));
        QCOMPARE(s->prevNextRow()->forward()->props().enabled, lastSection);
        if (!lastSection) QTest::mouseClick(s->prevNextRow()->forward(), Qt::LeftButton);
        QTest::keyClick(s, Qt::Key_Right);
        QTest::qWait(300);
        QVERIFY(BottomToast::visibleToasts(f.world.window()).isEmpty());
        QVERIFY(!f.world.window()->findChild<SubmitConfirmDialog*>());
        QCOMPARE(f.top<SectionExamScreen>(), s);
        QCOMPARE(s->store()->currentQuestionIndex(), last);
    }

    // Without a paper the page shows its own instructions: Start asks for the agreement first;
    // the agreement box shows what the page holds and flips with each click.
    // A start made while the device is offline creates no attempt: the briefing stays and says
    // so, and never opens the hub with the attempt an earlier start created.
    void anOfflineStartHandsOverNoEarlierAttempt() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        f.world.setOnline(false);
        f.world.open(QStringLiteral("startsectioninstructionscreen"), QVariantMap{{QStringLiteral("testExamPaper"), QVariant::fromValue(sectionalMock())}});
        QPointer<StartSectionInstructionScreen> intro = f.top<StartSectionInstructionScreen>();
        QVERIFY(intro);
        auto* briefing = qobject_cast<RedesignedInstructionScreen*>(intro->briefing());
        QVERIFY(briefing);
        for (int i = 0; i < briefing->ruleCards().size(); ++i) briefing->toggleAck(i);
        QTest::mouseClick(briefing->startButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastShown(f.world.window(), QStringLiteral("Could not start the exam. Please try again.")); }));
        QTest::qWait(200);
        QCOMPARE(f.top<StartSectionInstructionScreen>(), intro.data());
    }

    void ownInstructionsAskForTheAgreement() {
        FlowWorld f(false, {1000, 760});
        QVERIFY(f.world.ready());
        f.world.open(QStringLiteral("startsectioninstructionscreen"), QVariantMap{{QStringLiteral("id"), QStringLiteral("mock-x")}});
        auto* intro = f.top<StartSectionInstructionScreen>();
        QVERIFY(intro);
        CheckBoxWithLabel* box = intro->agreement();
        QVERIFY(box);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return box->isVisible(); }));
        QCOMPARE(box->accessibleName(), QStringLiteral("I have read the instructions."));
        intro->startTapped();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(f.world.window()))
                if (t->message() == QLatin1String("Please agree to instructions")) return true;
            return false;
        }));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(intro->agreed());
        QVERIFY(box->value());
        QVERIFY(f.world.shot(QStringLiteral("own_instructions_agreed_light")));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!intro->agreed());
        QVERIFY(!box->value());
    }

    // The answering keys of a section (and the taps they stand for): A–D choose, the chosen
    // option again clears it with its mark and guess; R and G flip one flag and clear the other,
    // G only with an option chosen; Right and Left move one question, the system Back key moves
    // back from a later question; a digit jumps.
    void answeringByKeys_data() {
        QTest::addColumn<QString>("keys");  // "<" Left, ">" Right, "K" the system Back key
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("guessed");
        QTest::newRow("choose") << "B" << 0 << 1 << false << false;
        QTest::newRow("another option") << "BD" << 0 << 3 << false << false;
        QTest::newRow("the chosen again clears all") << "BGB" << 0 << -1 << false << false;
        QTest::newRow("mark clears the guess") << "AGR" << 0 << 0 << true << false;
        QTest::newRow("guess clears the mark") << "ARG" << 0 << 0 << false << true;
        QTest::newRow("mark twice") << "RR" << 0 << -1 << false << false;
        QTest::newRow("guess needs an option") << "G" << 0 << -1 << false << false;
        QTest::newRow("next and back") << ">><" << 1 << -1 << false << false;
        QTest::newRow("back key moves back") << ">>K" << 1 << -1 << false << false;
        QTest::newRow("digit jumps") << "7" << 6 << -1 << false << false;
        QTest::newRow("left on the first") << "<" << 0 << -1 << false << false;
    }
    void answeringByKeys() {
        QFETCH(QString, keys);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        const QMap<QChar, Qt::Key> map{{'A', Qt::Key_A}, {'B', Qt::Key_B}, {'D', Qt::Key_D}, {'R', Qt::Key_R}, {'G', Qt::Key_G},
                                       {'<', Qt::Key_Left}, {'>', Qt::Key_Right}, {'K', Qt::Key_Back}, {'7', Qt::Key_7}};
        for (QChar k : keys) {
            const int before = s->store()->currentQuestionIndex();
            QTest::keyClick(s, map.value(k));
            if (k == u'>') QVERIFY(SandboxScreenWorld::waitFor([&] { return s->store()->currentQuestionIndex() == before + 1; }));
            if ((k == u'<' || k == u'K') && before > 0)
                QVERIFY(SandboxScreenWorld::waitFor([&] { return s->store()->currentQuestionIndex() == before - 1; }));
            QTest::qWait(20);
        }
        QTEST(s->store()->currentQuestionIndex(), "index");
        QTEST(s->store()->selectedOptionIndex(), "selected");
        QTEST(s->store()->isMarkedForReview(), "marked");
        QTEST(s->store()->isGuess(), "guessed");
        QTEST(s->markButton()->props().active, "marked");
        QCOMPARE(s->guessButton()->props().enabled, s->store()->selectedOptionIndex() >= 0);
        QCOMPARE(s->headerRightText(), QStringLiteral("Q %1 / 10").arg(s->store()->currentQuestionIndex() + 1));
        QVERIFY(!f.world.window()->findChild<SectionNoticeDialog*>());
    }

    // Escape, on the first question as on a later one, says why the page stays and keeps the
    // question; a tap on "Guess" with nothing chosen says what to do first.
    void escapeSaysTheMockStaysAndGuessHint_data() {
        QTest::addColumn<int>("question");
        QTest::newRow("first question") << 0;
        QTest::newRow("third question") << 2;
    }
    void escapeSaysTheMockStaysAndGuessHint() {
        QFETCH(int, question);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        for (int i = 0; i < question; ++i) {
            QTest::keyClick(s, Qt::Key_Right);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return s->store()->currentQuestionIndex() == i + 1; }));
        }
        QTest::keyClick(s, Qt::Key_Escape);
        SectionNoticeDialog* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = f.world.window()->findChild<SectionNoticeDialog*>()) != nullptr; }));
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Mock in progress"));
        auto texts = dialog->findChildren<KitText*>();
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](KitText* t) { return t->text() == section_texts::kScreenBackText; }));
        emit dialog->decided(true);
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return !f.world.window()->findChild<SectionNoticeDialog*>(); }));
        QCOMPARE(f.top<SectionExamScreen>(), s);
        QCOMPARE(s->store()->currentQuestionIndex(), question);
        s->toggleGuess();
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return toastShown(f.world.window(), QStringLiteral("Pick an option first, then mark it as a guess.")); }));
        QVERIFY(!s->store()->isGuess());
    }

    // A section-wise mock puts no tour question over its sections: both countdowns run from the
    // first second of the first section, and the mock's tour stays unseen and undeclined.
    void theSectionsAskNoTourQuestion() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        WalkthroughService::instance().clearOne(QStringLiteral("mock_attempt"));
        const auto retake = qScopeGuard([] { WalkthroughService::instance().markTaken(QStringLiteral("mock_attempt")); });
        QVERIFY(f.startMock());
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        QTest::qWait(2'500);
        QVERIFY(!f.world.window()->findChild<TutorialPromptDialog*>());
        QVERIFY(s->sectionCountdown()->isTicking() && s->overallCountdown()->isTicking());
        const QString section = s->sectionCountdown()->getCurrentTime();
        f.clock.advance(2'000);
        QTest::qWait(20);
        QCOMPARE(CountdownTimer::parseTimeString(section) - CountdownTimer::parseTimeString(s->sectionCountdown()->getCurrentTime()), qint64(2));
        QVERIFY(testing_support::awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("mock_attempt"))));
        QVERIFY(!WalkthroughService::instance().declinedForNow(QStringLiteral("mock_attempt")));
    }

    // A paused attempt reopens through a hub: the question index is clamped into the section,
    // and both countdowns resume from what was used (never below a second left).
    void resumedSection_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("wallClock");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("overall");
        QTest::newRow("nothing used, index below") << -3 << 0 << 0 << 0 << "00:20:00" << "00:50:00";
        QTest::newRow("part used, wall clock counts") << 3 << 300 << 600 << 3 << "00:15:00" << "00:40:00";
        QTest::newRow("index beyond, elapsed alone") << 99 << 120 << 0 << 9 << "00:18:00" << "00:48:00";
        QTest::newRow("section used up") << 1 << 1500 << 0 << 1 << "00:00:01" << "00:25:00";
    }
    void resumedSection() {
        QFETCH(int, index);
        QFETCH(int, elapsed);
        QFETCH(int, wallClock);
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        SectionHubArgs args = f.top<SectionListScreen>()->args();
        // The paused section is the one the server runs: it was started before the pause.
        const ApiService api;
        testing_support::awaitTask(api.startSectionMasterExamTest(args.userexamId, QStringLiteral("sec-1"), QStringLiteral("in_progress")));
        args.isResuming = true;
        args.resumeQuestionIndex = index;
        args.resumeElapsedSeconds = elapsed;
        args.resumeWallClockElapsedSeconds = wallClock;
        f.world.open(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(args)}});
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sectionScreen() != nullptr; }));
        SectionExamScreen* s = f.sectionScreen();
        QVERIFY(s->args().isResuming);
        QTEST(s->store()->currentQuestionIndex(), "shownIndex");
        QTEST(s->sectionCountdown()->timeText(), "section");
        QTEST(s->overallCountdown()->timeText(), "overall");
    }

    // The section left ran out on the server while the program was closed: the resume opens the
    // next section at its own first question with its whole time, and nothing is marked skipped
    // (the paused place belonged to the section that is over).
    void resumedAfterTheLeftSectionRanOut() {
        FlowWorld f;
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        SectionHubArgs args = f.top<SectionListScreen>()->args();
        const ApiService api;
        testing_support::awaitTask(api.startSectionMasterExamTest(args.userexamId, QStringLiteral("sec-1"), QStringLiteral("in_progress")));
        f.expireSections(args.userexamId);
        args.isResuming = true;
        args.resumeQuestionIndex = 7;
        args.resumeElapsedSeconds = 300;
        args.resumeWallClockElapsedSeconds = 300;
        f.world.open(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(args)}});
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sectionScreen() != nullptr; }));
        SectionExamScreen* s = f.sectionScreen();
        QCOMPARE(s->args().sectionData.sectionId.value_or(QString()), QStringLiteral("sec-2"));
        QCOMPARE(s->store()->currentQuestionIndex(), 0);
        QCOMPARE(s->sectionCountdown()->timeText(), QStringLiteral("00:15:00"));
        for (const ExamAnsModel& a : s->store()->ansList()) QVERIFY(!a.skipped);
    }

    // With nothing in the store the screen takes its questions from the lists it was handed:
    // the one at its section's place among the finished sections, else the first. A section
    // without a duration runs 15 seconds; without a user exam there is nothing to hand off.
    void questionsFromTheArguments_data() {
        QTest::addColumn<bool>("listed");  // the section is among `sectionsList`
        QTest::addColumn<QString>("firstId");
        QTest::newRow("the first list") << false << "first-1";
        QTest::newRow("the list at the section's place") << true << "own-1";
    }
    void questionsFromTheArguments() {
        QFETCH(bool, listed);
        FlowWorld f;
        QVERIFY(f.world.ready());
        SectionExamArgs args;
        args.paper = sectionalMock();
        args.id = QStringLiteral("mock-sectional-1");
        args.sectionData.sectionId = QStringLiteral("sec-extra");
        args.sectionData.section = QStringLiteral("Extra");
        GetSectionListModel other;
        other.sectionId = QStringLiteral("sec-other");
        args.sectionsList = listed ? QList<GetSectionListModel>{other, args.sectionData} : QList<GetSectionListModel>{other};
        args.questionList = {someQuestions(QStringLiteral("first"), 3), someQuestions(QStringLiteral("own"), 2)};
        f.world.open(sectioned_exam::kExamRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(args)}});
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sectionScreen() != nullptr; }));
        SectionExamScreen* s = f.sectionScreen();
        QTEST(s->store()->question()->sId.value_or(QString()), "firstId");
        QCOMPARE(s->store()->currentQuestionIndex(), 0);
        QCOMPARE(s->sectionCountdown()->timeText(), QStringLiteral("00:00:15"));
        QCOMPARE(s->timerBand()->label(), QStringLiteral("Section Extra"));
        QVERIFY(!s->buildHandoffState());
    }

    // An option's text keeps to 70 % of the window's width and its picture sits in a box 220
    // high and 60 % of the window wide, beside the rail and without it, named by its question
    // and place; an option without a picture shows none.
    void optionTilesTakeTheirShareOfTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide, light") << 1500 << false;
        QTest::newRow("narrow, dark") << 1000 << true;
    }
    void optionTilesTakeTheirShareOfTheWindow() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        FlowWorld f(dark, {width, 940});
        QVERIFY(f.world.ready());
        auto* images = new FakeImageLoader;
        f.world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        const std::string longTitle(260, 'x');
        Json options = Json::array();
        options.push_back({{"value", "A"}, {"answer_title", "Ventricular septal defect " + longTitle}, {"answer_image", "https://cdn.test/option-a.png"}});
        options.push_back({{"value", "B"}, {"answer_title", "Atrial septal defect"}, {"answer_image", ""}});
        SectionExamArgs args;
        args.paper = sectionalMock();
        args.id = QStringLiteral("mock-sectional-1");
        args.sectionData.sectionId = QStringLiteral("sec-look");
        args.sectionData.section = QStringLiteral("Look");
        args.sectionData.timeDuration = QStringLiteral("00:10:00");
        args.questionList = {{test_data::TestData::fromJson(Json{{"_id", "look-1"}, {"question_text", "Which defect is shown?"}, {"options", options}})}};
        f.world.open(sectioned_exam::kExamRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(args)}});
        QVERIFY(SandboxScreenWorld::waitFor([&f] { return f.sectionScreen() && f.sectionScreen()->optionCards().size() == 2; }));
        SectionExamScreen* s = f.sectionScreen();
        auto* withPicture = qobject_cast<ExamOptionCard*>(s->optionCards().at(0));
        auto* plain = qobject_cast<ExamOptionCard*>(s->optionCards().at(1));
        QVERIFY(withPicture && plain);
        QTest::qWait(100);
        const int window = f.world.window()->width();
        for (ExamOptionCard* card : {withPicture, plain}) {
            auto* text = card->findChild<KitText*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(text);
            QCOMPARE(text->maximumWidth(), int(window * 0.7));
            QVERIFY(text->width() <= int(window * 0.7));
        }
        auto* picture = qobject_cast<ZoomableExamImage*>(withPicture->picture());
        QVERIFY(picture);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return picture->isLoaded(); }));
        QCOMPARE(picture->height(), 220);
        QCOMPARE(picture->heroTag(), QStringLiteral("section-attempt-opt-look-1-0"));
        QCOMPARE(picture->width(), std::min(int(window * 0.6), withPicture->width() - 40));
        QCOMPARE(picture->width(), int(window * 0.6));
        QVERIFY(!plain->picture());
        // The tile is tall enough for the text wrapped at its cap: nothing overlaps, and the
        // picture keeps the tile's bottom margin.
        auto* title = withPicture->findChild<KitText*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(title->height(), title->heightForWidth(title->width()));
        QVERIFY(title->geometry().bottom() < picture->geometry().top());
        QVERIFY2(picture->geometry().bottom() + 14 < withPicture->height(),
                 qPrintable(QStringLiteral("%1 in %2").arg(picture->geometry().bottom()).arg(withPicture->height())));
        QVERIFY(f.world.shot(QStringLiteral("section_option_look_%1_%2").arg(width).arg(dark ? "dark" : "light")));
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        FlowWorld f(dark);
        QVERIFY(f.world.ready());
        QVERIFY(f.startMock());
        QVERIFY(f.world.shot(QStringLiteral("hub_") + theme));
        QVERIFY(f.startFirstSection());
        SectionExamScreen* s = f.sectionScreen();
        f.answer(2, 1);
        s->toggleMark();
        f.clock.advance(1000);
        QTest::qWait(200);
        QVERIFY(f.world.shot(QStringLiteral("section_exam_wide_") + theme));
        s->openPalletDrawer();
        QTest::qWait(100);
        QVERIFY(f.world.shot(QStringLiteral("section_pallet_") + theme));
        s->pallet()->hide();
        f.world.window()->resize(900, 860);
        QTest::qWait(200);
        QVERIFY(f.world.shot(QStringLiteral("section_exam_narrow_") + theme));
    }
};

REGISTER_TEST(SectionMockFlowTest);
#include "section_mock_flow_test.moc"
