#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/widgets/attempt/section_plan.h"
#include "app/services/progress/student_activity.h"
#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/custom_module_hub/custom_module_hub.h"
#include "app/modules/custom_module_hub/view/custom_mode_grid.h"
#include "app/modules/custom_module_hub/view/custom_module_analytics_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_reattempt_sheet.h"
#include "app/modules/custom_module_hub/view/custom_module_play_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_detail_screen.h"
#include "app/modules/custom_module_hub/view/custom_module_instruction_screen.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"
#include "app/modules/timed_exam/store/classic_answer_rules.h"
#include "app/modules/timed_exam/store/classic_test_launch.h"
#include "app/modules/timed_exam/view/sectioned_attempt_host.h"
#include "tests/app/support/sectioned_attempt_clock.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/helpers/clock.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/modules/custom_module_hub/view/custom_test_attempts_list.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/modules/custom_module_hub/view/insight_cards.h"
#include "app/modules/custom_module_hub/view/module_info_card.h"
#include "app/modules/custom_module_hub/view/module_metadata_sheet.h"
#include "app/modules/custom_module_hub/view/question_pool_card.h"
#include "app/modules/custom_module_hub/view/read_empty_state_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include <QVBoxLayout>
#include "app/widgets/kit_text.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace custom_module_hub_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The hub's window against the sandbox, signed in as the demo student, with the stores the
// hub looks up and the saved-session store on a fresh folder.
struct HubWorld {
    SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    BookmarkNewStore* store = nullptr;
    AttemptEngineServices* engine = nullptr;
    HandoffRegistry* handoff = nullptr;

    explicit HubWorld(bool dark = false) : world(QStringLiteral("custom_module_hub"), dark, {1000, 900}) {
        if (!world.ready()) return;
        BoxStore::instance().closeAll();
        BoxStore::instance().setFolder(world.appSupport());
        ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });
        AttemptEngineDependencies d;
        d.preferences = &Preferences::instance();
        d.boxes = &BoxStore::instance();
        d.examMode = &ExamModeService::instance();
        d.databasePath = [path = world.appSupport() + QStringLiteral("/notes.db")] { return path; };
        d.deviceName = [] { return QStringLiteral("Test desk"); };
        engine = new AttemptEngineServices(d, owner.get());
        engine->sessions().bootstrap();
        store = new BookmarkNewStore(owner.get());
        handoff = new HandoffRegistry(owner.get());
        AppScope* s = world.scope();
        s->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), engine);
        s->provideInstance<BookmarkNewStore>(QStringLiteral("BookmarkNewStore"), store);
        s->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, owner.get()));
        s->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        s->provideInstance<CustomModuleServices>(QStringLiteral("CustomModuleServices"), new CustomModuleServices(owner.get()));
        s->provideInstance<HandoffRegistry>(QStringLiteral("HandoffRegistry"), handoff);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        custom_module_hub_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~HubWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
        AppDatabase::instance().close();
        BoxStore::instance().closeAll();
    }
    // The student's first module; the demo student starts without one, so a quick create
    // makes it (the sandbox draws it from the question bank).
    my_custom_test_list_model::Data firstModule() {
        auto list = awaitTask(ApiService().customTestList()).data.value_or(QList<my_custom_test_list_model::Data>());
        if (list.isEmpty()) {
            awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice), 15000);
            list = awaitTask(ApiService().customTestList()).data.value_or(QList<my_custom_test_list_model::Data>());
        }
        return list.value(0);
    }
    CustomModuleDetailScreen* hub() {
        for (auto* p : world.window()->findChildren<CustomModuleDetailScreen*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    // Opens the module's hub as the module home does and waits for its own analysis.
    CustomModuleDetailScreen* openHub(const my_custom_test_list_model::Data& m) {
        world.open(custom_module_hub::hubRoute(), QVariantMap{{"id", m.sId.value_or(QString())},
                                                              {"name", m.testName.value_or(QString())},
                                                              {"questionCount", m.numberOfQuestions.value_or(0)},
                                                              {"duration", m.timeDuration.value_or(QString())},
                                                              {"repeatPolicy", "wrong_only"}});
        CustomModuleDetailScreen* h = hub();
        if (!h) return nullptr;
        SandboxScreenWorld::waitFor([&] { return h->analysis().has_value() && h->findChild<QuestionPoolCard*>(); });
        return h;
    }
    // Sits the module once as a timed test: a user exam, four answers (the first option each)
    // and the submission, as the timed screen would send them.
    // `practice`: a practice of the module, judged answer by answer and never handed in.
    // `answers`: how many of its first questions are answered.
    // `handedIn`: when given, the hand-in waits for the next minute of the clock (an attempt
    // begun in one minute and handed in the next) and this is the moment it went.
    QString sitTest(const QString& moduleId, bool practice = false, int answers = 4, bool rightOnes = false, QDateTime* handedIn = nullptr) {
        const Json body{{"customTest_id", moduleId.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"}, {"isAll", true},
                        {"end_time", "2026-01-01T10:20:00.000"}, {"isAllQSolve", true}, {"isPractice", practice}};
        const auto reply = awaitTask(store->onCreateCustomeExamApiCall(QStringLiteral("Custom"), body));
        if (!reply || !reply->contains("_id")) return {};
        const QString id = QString::fromStdString((*reply)["_id"].get<std::string>());
        const qint64 begunMinute = QDateTime::currentSecsSinceEpoch() / 60;
        const auto questions = awaitTask(store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), moduleId, true, false, true));
        ApiService api;
        for (int i = 0; i < std::min<int>(answers, int(questions.size())); ++i) {
            const auto options = questions[i].options.value_or(QList<test_data::Options>());
            if (options.isEmpty()) continue;
            test_data::Options chosen = options.first();
            if (rightOnes)
                for (const auto& o : options)
                    if (questions[i].correctOption && (o.value == questions[i].correctOption || o.sId == questions[i].correctOption)) chosen = o;
            ApiService::AnswerWrite w;
            w.userExamId = id;
            w.questionId = questions[i].sId.value_or(QString());
            w.selectedOption = chosen.sId.value_or(chosen.value.value_or(QString()));
            w.attempted = true;
            w.time = QStringLiteral("00:00:20");
            awaitTask(api.userAnswerExamCustomTest(w));
        }
        if (handedIn) {
            if (!QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() / 60 > begunMinute; }, 65000)) return {};
            *handedIn = QDateTime::currentDateTimeUtc();
        }
        if (!practice) awaitTask(api.reportsByCustomTestExam(id));
        return id;
    }
    // The module's instruction page, opened as the hub opens it.
    CustomModuleInstructionScreen* openInstructions(const my_custom_test_list_model::Data& m) {
        world.open(custom_module_hub::instructionRoute(),
                   QVariantMap{{"moduleId", m.sId.value_or(QString())}, {"moduleName", m.testName.value_or(QString())},
                               {"numberOfQuestions", m.numberOfQuestions.value_or(0)}, {"timeDuration", m.timeDuration.value_or(QString())}});
        for (auto* p : world.window()->findChildren<CustomModuleInstructionScreen*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    // "Attempt Exam" in section-wise mode, acknowledged.
    static void startSectionWise(CustomModuleInstructionScreen* page) {
        QTest::mouseClick(page->findChild<hub_parts::TapPanel*>(QStringLiteral("sectionWiseMode")), Qt::LeftButton);
        if (!page->shell()->acknowledged()) page->shell()->toggleAcknowledged();
        page->shell()->props().onStart();
    }
    SectionedAttemptPage* sectioned() {
        auto* p = qobject_cast<SectionedAttemptPage*>(world.navigator().topPage());
        return p && p->isVisible() && p->screen()->bundle().current() ? p : nullptr;
    }
    // Answers the question on screen with option B and waits until the server has it.
    bool answerB(SectionedAttemptPage* page) {
        QTest::keyClick(page->screen(), Qt::Key_2);
        auto* host = page->findChild<SectionedAttemptHost*>();
        return host && SandboxScreenWorld::waitFor([host] { return host->answersInFlight() == 0; });
    }
    // The module's id, with nothing of an earlier section-wise attempt kept for it.
    static QString freshSectioned(const my_custom_test_list_model::Data& m) {
        const QString id = m.sId.value_or(QString());
        ModuleSectionedResume(Preferences::instance()).clear(id);
        return id;
    }
    // Confirms (or refuses) the confirmation dialog on screen.
    bool decide(bool confirm) {
        ExitConfirmDialog* dialog = nullptr;
        if (!SandboxScreenWorld::waitFor([&] {
                for (auto* d : world.window()->findChildren<ExitConfirmDialog*>())
                    if (d->isVisible()) dialog = d;
                return dialog != nullptr;
            }))
            return false;
        emit dialog->decided(confirm);
        return true;
    }
    // What the sandbox keeps of the module's attempts.
    Json attemptsOf(const QString& moduleId) const {
        QUrl url = world.apiRoot();
        url.setPath(QStringLiteral("/__sandbox/attempts"));
        url.setQuery(QStringLiteral("exam=") + moduleId);
        const HttpReply reply = awaitTask(resilient_http_shim::get(url, {}));
        return json_kit::valueAt(json_kit::parse(reply.body), "data");
    }
    // Adds a sandbox fault; without one, clears them all.
    void fault(const std::optional<Json>& body) const {
        QUrl url = world.apiRoot();
        url.setPath(QStringLiteral("/__sandbox/faults"));
        if (body) awaitTask(resilient_http_shim::post(url, {{"Content-Type", "application/json"}}, QByteArray::fromStdString(body->dump())));
        else awaitTask(resilient_http_shim::send("DELETE", url, {}, {}));
    }
    int openedCount(const QString& route) const {
        int n = 0;
        for (const auto& [name, args] : world.opened) n += name == route;
        return n;
    }
};

QString hubText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QString();
}

McqSessionState hubPausedPractice(const QString& moduleId, const QString& sessionId, int index) {
    McqSessionState s;
    s.sessionId = sessionId;
    s.sessionType = McqSessionType::customPractice;
    s.customModuleId = QString();  // older saves name the module only in their paper
    s.paperJson = QStringLiteral(R"({"customTest_id":"%1"})").arg(moduleId);
    s.userExamId = QStringLiteral("ue-paused");
    s.currentQuestionIndex = index;
    s.totalQuestions = 20;
    return s;
}

}  // namespace

class CustomModuleHubScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Opened as the module home opens it: the app bar, the information card with the settings
    // chip, the pool and practice cards, the mode grid with Read locked before any test, and the
    // handoff record while it shows; every control a named Tab stop.
    void hubShowsModule_data() { theme_data(); }
    void hubShowsModule() {
        QFETCH(bool, dark);
        HubWorld w(dark);
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        QVERIFY(m.sId);
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        QVERIFY(hub->analysis());
        QCOMPARE(hubText(hub, QStringLiteral("hubTitle")), m.testName.value_or(QString()));
        QVERIFY(hubText(hub, QStringLiteral("infoCountLine")).startsWith(QStringLiteral("%1 Qs").arg(m.numberOfQuestions.value_or(0))));
        QVERIFY(hub->findChild<QWidget*>(QStringLiteral("infoSettings")));
        QVERIFY(hub->findChild<QWidget*>(QStringLiteral("practiceModeCard")));
        auto* read = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("readTile"));
        QVERIFY(read);
        if (hub->analysis()->isAttempt) {  // the wire's flag: no timed attempt yet
            QVERIFY(!read->tappable());
            QCOMPARE(hubText(read, QStringLiteral("modeSubtitle")), QStringLiteral("Attempt the test once first"));
        }
        QCOMPARE(hubText(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("testTile")), QStringLiteral("modeTitle")), QStringLiteral("Test"));
        const auto record = w.handoff->current() ? w.handoff->current()->buildHandoffState() : std::nullopt;
        QVERIFY(record);
        QCOMPARE(record->type, HandoffType::customModule);
        QCOMPARE(record->previewText, QString::fromUtf8("Custom Module \u00B7 ") + m.testName.value_or(QString()));
        for (auto* b : hub->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            QVERIFY2(!b->accessibleName().isEmpty() || !b->text().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(b->focusPolicy() & Qt::TabFocus, qPrintable(b->objectName()));
        }
        QVERIFY(w.world.shot(dark ? QStringLiteral("hub_dark") : QStringLiteral("hub_light")));
        // The pool card unfolds with Enter from the keyboard.
        auto* head = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("poolHead"));
        QVERIFY(head);
        head->setFocus(Qt::TabFocusReason);
        QTest::keyClick(head, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hub->findChild<QWidget*>(QStringLiteral("poolStats")) != nullptr; }));
        // The information card opens the configuration sheet.
        QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("infoCardTap")), Qt::LeftButton);
        ModuleMetadataSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.world.window()->findChild<ModuleMetadataSheet*>()) && sheet->isVisible(); }));
        // It opens at 85 % of the window and can be dragged; an empty group says so in its box.
        QCOMPARE(sheet->parentWidget()->height(), qRound(sheet->parentWidget()->parentWidget()->height() * 0.85));
        QVERIFY(sheet->parentWidget()->findChild<QWidget*>(QStringLiteral("sheetGrip")));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("metadataEmptyHint")));
        QTest::qWait(250);
        QVERIFY(w.world.shot(dark ? QStringLiteral("config_sheet_dark") : QStringLiteral("config_sheet_light")));
        kit_host::close(sheet);
        QTest::qWait(250);
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.handoff->current() == nullptr; }));
    }

    // The handoff's destination opens the same hub from the record's keys.
    // Practice that cannot start or be reviewed says why, in the hub's message bar, and opens
    // nothing: no attempt to review on a new module; no session from the server.
    void practiceFailures() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto toastSays = [hub](const QString& text) {
            for (auto* t : BottomToast::visibleToasts(hub))
                if (t->message() == text) return true;
            return false;
        };
        startTask(QStringLiteral("test.reviewAll"), hub->onPracticeReviewAll());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastSays(QStringLiteral("No attempt to review yet.")); }));
        const auto clearFaults = qScopeGuard([&w] { w.fault(std::nullopt); });
        w.fault(Json{{"path_prefix", "/api/customUserExamCreate"}, {"mode", "503"}, {"count", 20}});
        startTask(QStringLiteral("test.start"), hub->startPracticeDirectly());
        QVERIFY(SandboxScreenWorld::waitFor(
            [&] { return toastSays(QString::fromUtf8("Couldn't start practice \u2014 the server didn't return a session. Please try again.")); }, 15000));
        QCOMPARE(w.openedCount(QStringLiteral("practicetestExams")), 0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(hub) == 0; }));  // the loading dialog is gone
    }

    // What the hub offers the student's other devices: nothing without an id; otherwise the
    // seven values another device opens the hub with, absent settings as null, and no others.
    void handoffRecord() {
        CustomModuleHubArgs a;
        a.moduleName = QStringLiteral("Renal");
        QVERIFY(!CustomModuleDetailScreen(a).buildHandoffState());
        a.moduleId = QStringLiteral("cm-7");
        a.numberOfQuestions = 25;
        a.timeDuration = QStringLiteral("00:30:00");
        a.questionOrder = QStringLiteral("topic");
        a.repeatPolicy = QStringLiteral("wrong_only");
        a.perQuestionSeconds = 45;
        a.negativeMarkingPreset = QStringLiteral("none");
        const auto record = CustomModuleDetailScreen(a).buildHandoffState();
        QVERIFY(record);
        QCOMPARE(record->type, HandoffType::customModule);
        QCOMPARE(handoff_type::apiName(record->type), QStringLiteral("custom_module"));
        QCOMPARE(record->sessionId.value_or(QString()), QStringLiteral("cm-7"));
        QCOMPARE(record->previewText, QString::fromUtf8("Custom Module \u00B7 Renal"));
        const Json expected = Json::parse(R"({"module_id":"cm-7","module_name":"Renal","number_of_questions":25,"time_duration":"00:30:00",
            "question_order":"topic","timer_mode":null,"explanation_mode":null})");
        QCOMPARE(QString::fromStdString(record->data.dump()), QString::fromStdString(expected.dump()));
    }

    // The AI reading fails: the module can still be attempted, the hint closes the list, and its
    // Retry (as a pull, F5) shows the spinner and then the list without the hint.
    void insightFailureAndRetry() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const QString id = m.sId.value_or(QString());
        const auto clearFaults = qScopeGuard([&w] { w.fault(std::nullopt); });
        w.fault(Json{{"path_prefix", ("/api/custom-module/" + id + "/insight").toStdString()}, {"mode", "503"}, {"count", 50}});
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        QWidget* hint = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (hint = hub->findChild<QWidget*>(QStringLiteral("errorHint"))) != nullptr; }));
        QVERIFY(hub->findChild<QWidget*>(QStringLiteral("practiceModeCard")));
        QVERIFY(!hub->findChild<QWidget*>(QStringLiteral("reattemptCta")));  // no reply object at all
        QLayout* column = hint->parentWidget()->layout();
        int last = -1;
        for (int i = 0; i < column->count(); ++i)
            if (column->itemAt(i)->widget()) last = i;
        QCOMPARE(column->itemAt(last)->widget(), hint);
        w.fault(std::nullopt);
        hub->findChild<CustomButton*>(QStringLiteral("retryButton"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hub->findChild<QWidget*>(QStringLiteral("hubSpinner")) != nullptr; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return !hub->findChild<QWidget*>(QStringLiteral("hubSpinner")) && hub->findChild<QWidget*>(QStringLiteral("reattemptCta"));
        }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !hub->findChild<QWidget*>(QStringLiteral("errorHint")); }));
        auto* pull = hub->findChild<AppRefresh*>(QStringLiteral("hubPull"));
        QVERIFY(pull);
        QTest::keyClick(pull, Qt::Key_F5);
        QVERIFY(pull->refreshing());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !pull->refreshing() && hub->findChild<QWidget*>(QStringLiteral("reattemptCta")); }));
    }

    void handoffOpensHub() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        w.world.open(custom_module_hub::handoffRoute(), QVariantMap{{"moduleId", m.sId.value_or(QString())}, {"moduleName", "From the phone"},
                                                                    {"numberOfQuestions", 0}, {"timeDuration", "20"}, {"timerMode", QVariant()}});
        CustomModuleDetailScreen* hub = w.hub();
        QVERIFY(hub);
        QCOMPARE(hub->args().moduleId, m.sId.value_or(QString()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hub->analysis().has_value() && hub->findChild<QuestionPoolCard*>(); }));
        // No count from the opener: the pool card takes the analysis's total.
        QCOMPARE(hubText(hub, QStringLiteral("poolCount")).section(QLatin1Char('/'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toLongLong(),
                 hub->analysis()->totalQuestions);
    }

    // Practise: the start creates a practice user exam and opens the practice player with the
    // module's questions; back on the hub the analysis reloads and shows the new practice.
    void practiseFromHub() {
        HubWorld w;
        QVERIFY(w.world.ready());
        CustomModuleDetailScreen* hub = w.openHub(w.firstModule());
        QVERIFY(hub);
        // The flow ends when the player closes: start it the way the card's button does.
        hub->onSmartStartOrResume();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("practicetestExams")) == 1; }, 15000));
        const QVariantMap args = w.world.opened.last().second;
        QVERIFY(!args.value(QStringLiteral("userexamId")).toString().isEmpty());
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("Custom"));
        QCOMPARE(args.value(QStringLiteral("isPracticeExam")).toBool(), true);
        QCOMPARE(args.value(QStringLiteral("mainId")).toString(), hub->args().moduleId);
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
    }

    // A paused practice of the module (found by its paper) shows the banner; "Start fresh"
    // removes it only once the new attempt exists, and the player opens on the new one.
    void resumeAndStartFresh() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        w.engine->sessions().startSession(hubPausedPractice(m.sId.value_or(QString()), QStringLiteral("paused-1"), 6));
        w.engine->sessions().releaseSession(QStringLiteral("paused-1"));
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        QVERIFY(hub->pausedPractice());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !hubText(hub, QStringLiteral("resumeLine")).isEmpty(); }));
        QCOMPARE(hubText(hub, QStringLiteral("resumeLine")), QString::fromUtf8("Continue where you left off \u00B7 Q 7 / 20"));
        QVERIFY(w.world.shot(QStringLiteral("hub_resume_banner")));
        hub->findChild<CustomButton*>(QStringLiteral("resumeButton"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("practicetestExams")) == 1; }, 15000));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userexamId")).toString(), QStringLiteral("ue-paused"));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hub->findChild<CustomButton*>(QStringLiteral("startFreshButton")) != nullptr; }));
        hub->findChild<CustomButton*>(QStringLiteral("startFreshButton"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("practicetestExams")) == 2; }, 15000));
        QVERIFY(w.world.opened.last().second.value(QStringLiteral("userexamId")).toString() != QStringLiteral("ue-paused"));
        QVERIFY(!hub->pausedPractice());
        for (const auto& s : w.engine->sessions().listResumable()) QVERIFY(s.sessionId != QStringLiteral("paused-1"));
        w.world.back();
    }

    // A paused timed test turns the first tile into Resume Test and resumes on the timed
    // custom test screen, not in the practice player.
    void pausedTestResumesTimed() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        McqSessionState t = hubPausedPractice(m.sId.value_or(QString()), QStringLiteral("paused-test"), 2);
        t.sessionType = McqSessionType::customTest;
        t.customModuleId = m.sId;
        t.totalQuestions = 40;
        for (int i = 0; i < 12; ++i) {
            McqQuestionAnswer a;
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("o1");
            t.answers << a;
        }
        w.engine->sessions().startSession(t);
        w.engine->sessions().releaseSession(QStringLiteral("paused-test"));
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub && hub->pausedTest());
        auto* tile = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("testTile"));
        QVERIFY(tile);
        QCOMPARE(hubText(tile, QStringLiteral("modeTitle")), QStringLiteral("Resume Test"));
        QCOMPARE(hubText(tile, QStringLiteral("modeSubtitle")), QString::fromUtf8("12/40 answered \u2014 paused"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("customTestExams")) == 1; }));
        QCOMPARE(w.openedCount(QStringLiteral("practicetestExams")), 0);
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("isResume")).toBool(), true);
        w.world.back();
    }

    // The Test tile opens the module's instruction page; Read before any test explains itself.
    void reviewAndTestEntries() {
        HubWorld w;
        QVERIFY(w.world.ready());
        CustomModuleDetailScreen* hub = w.openHub(w.firstModule());
        QVERIFY(hub);
        auto* test = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("testTile"));
        QVERIFY(test);
        QTest::mouseClick(test, Qt::LeftButton);
        CustomModuleInstructionScreen* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<CustomModuleInstructionScreen*>())
                if (p->isVisible()) page = p;
            return page != nullptr;
        }));
        QCOMPARE(page->shell()->props().heading, hub->args().moduleName);
        // Back without starting: the hub is on top again.
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
        // Read without any timed test: the empty review page, whose "Take the test" leads to the
        // instructions.
        hub->openLatestTestSolutionReview();
        ReadEmptyStateScreen* empty = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<ReadEmptyStateScreen*>())
                if (p->isVisible()) empty = p;
            return empty != nullptr;
        }));
        QVERIFY(w.world.shot(QStringLiteral("read_empty_light")));
        empty->findChild<CustomButton*>(QStringLiteral("takeTestButton"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<CustomModuleInstructionScreen*>())
                if (p->isVisible()) return true;
            return false;
        }));
        w.world.back();
    }

    // Every faculty pick, opened as the module home opens it, is sat from its hub: the hub has its
    // insight, and "Attempt Exam" on the instructions starts the timed test with the pick's
    // questions.
    void facultyPicksAreSatFromTheirHub() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply listed = awaitTask(resilient_http_shim::get(w.world.apiRoot().resolved(QUrl(QStringLiteral("/api/CustomTest/curated"))),
                                                                    HttpHeaders{{"Authorization", token.toUtf8()}}));
        const Json picks = json_kit::valueAt(json_kit::parse(listed.body), "data");
        QVERIFY(picks.is_array() && !picks.empty());
        for (const Json& pick : picks) {
            my_custom_test_list_model::Data m;
            m.sId = QString::fromStdString(pick.value("_id", std::string()));
            m.testName = QString::fromStdString(pick.value("testName", std::string()));
            m.numberOfQuestions = pick.value("numberOfQuestions", 0);
            m.timeDuration = QString::fromStdString(pick.value("timeDuration", std::string()));
            const QString id = *m.sId;
            CustomModuleDetailScreen* hub = w.openHub(m);
            QVERIFY2(hub, qPrintable(id));
            QVERIFY2(!hub->findChild<QWidget*>(QStringLiteral("errorHint")), qPrintable(id));
            // As the student goes: the hub's Test tile, the box ticked by Space, "Attempt Exam" clicked.
            QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("testTile")), Qt::LeftButton);
            CustomModuleInstructionScreen* page = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                for (auto* p : w.world.window()->findChildren<CustomModuleInstructionScreen*>())
                    if (p->isVisible()) page = p;
                return page != nullptr;
            }));
            auto* ack = page->findChild<QWidget*>(QStringLiteral("AcknowledgementRow"));
            QVERIFY(ack);
            ack->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ack, Qt::Key_Space);
            QVERIFY(page->shell()->canStart());
            const int before = w.openedCount(QStringLiteral("testExams"));
            QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("InstructionStart")), Qt::LeftButton);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("testExams")) == before + 1; }, 15000), qPrintable(id));
            const ClassicTestLaunch launch = ClassicTestLaunch::fromArguments(w.world.opened.last().second);
            QCOMPARE(int(launch.paper.test.value_or(QList<test_data::TestData>()).size()), int(*m.numberOfQuestions));
            w.world.navigator().popUntil([](const auto&) { return false; });
            QTest::qWait(30);
        }
    }

    // A module neither question source has questions for: "Attempt Exam" says so and stays usable,
    // and no test is opened.
    void emptyModuleSaysSo() {
        HubWorld w;
        QVERIFY(w.world.ready());
        my_custom_test_list_model::Data m;
        m.sId = QStringLiteral("ct-gone");
        m.testName = QStringLiteral("Removed module");
        m.numberOfQuestions = 10;
        m.timeDuration = QStringLiteral("00:10:00");
        CustomModuleInstructionScreen* page = w.openInstructions(m);
        QVERIFY(page);
        page->shell()->toggleAcknowledged();
        page->shell()->props().onStart();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* toast : BottomToast::visibleToasts(w.world.window()))
                if (toast->message() == QLatin1String("This module has no questions to attempt yet.")) return true;
            return false;
        }, 15000));
        QCOMPARE(w.openedCount(QStringLiteral("testExams")), 0);
        QVERIFY(page->shell()->canStart());
    }

    // A module whose time the exam clock can't run: the page names it so, and "Attempt Exam"
    // says why it can't start, with no attempt made on the server.
    void instructionRefusesATimeTheClockCannotRun_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("overflowing hours") << "277777777:46:40" << ExamDuration::kTooLong << ExamDuration::kTooLongToStart;
        QTest::newRow("a second past the clock") << "100:00:00" << ExamDuration::kTooLong << ExamDuration::kTooLongToStart;
        QTest::newRow("negative") << "-01:00:00" << ExamDuration::kUnreadable << ExamDuration::kCannotStart;
    }
    void instructionRefusesATimeTheClockCannotRun() {
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        HubWorld w;
        QVERIFY(w.world.ready());
        auto m = w.firstModule();
        m.timeDuration = duration;
        const QString id = HubWorld::freshSectioned(m);
        const auto before = w.attemptsOf(id).size();
        CustomModuleInstructionScreen* page = w.openInstructions(m);
        QVERIFY(page);
        QStringList stats;
        for (const InstructionStat& st : page->shell()->props().stats) stats << st.value;
        QVERIFY2(stats.contains(shown), qPrintable(stats.join(QLatin1String(" | "))));
        QVERIFY(!stats.contains(duration));
        page->shell()->toggleAcknowledged();
        page->shell()->props().onStart();
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* toast : BottomToast::visibleToasts(w.world.window()))
                if (toast->message() == refusal) return true;
            return false;
        }, 15000));
        QTest::qWait(300);
        QCOMPARE(w.openedCount(QStringLiteral("testExams")), 0);
        QCOMPARE(w.attemptsOf(id).size(), before);
        QVERIFY(page->shell()->canStart());
    }

    // The instruction page: the marking rule of the module's preset and the two exam modes; a
    // normal start creates the user exam and replaces the page with the timed test, a
    // section-wise start with the sectioned attempt.
    void instructionStarts_data() {
        QTest::addColumn<bool>("sectioned");
        QTest::addColumn<bool>("dark");
        QTest::newRow("normal, light") << false << false;
        QTest::newRow("section-wise, dark") << true << true;
    }
    void instructionStarts() {
        QFETCH(bool, sectioned);
        QFETCH(bool, dark);
        HubWorld w(dark);
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        w.world.open(custom_module_hub::instructionRoute(),
                     QVariantMap{{"moduleId", m.sId.value_or(QString())}, {"moduleName", m.testName.value_or(QString())},
                                 {"negativeMarkingPreset", "no_penalty"}, {"numberOfQuestions", m.numberOfQuestions.value_or(0)},
                                 {"timeDuration", m.timeDuration.value_or(QString())}});
        CustomModuleInstructionScreen* page = nullptr;
        for (auto* p : w.world.window()->findChildren<CustomModuleInstructionScreen*>())
            if (p->isVisible()) page = p;
        QVERIFY(page);
        QCOMPARE(page->shell()->props().rules.last().text, QStringLiteral("Marking scheme: +1 for each correct answer. No penalty for incorrect."));
        auto* modeTile = page->findChild<hub_parts::TapPanel*>(sectioned ? QStringLiteral("sectionWiseMode") : QStringLiteral("normalMode"));
        QVERIFY(modeTile);
        QTest::mouseClick(modeTile, Qt::LeftButton);
        QCOMPARE(page->choice() == CustomModuleInstructionScreen::ExamModeChoice::sectionWise, sectioned);
        QVERIFY(!page->shell()->canStart());  // the acknowledgement comes first
        page->shell()->toggleAcknowledged();
        QVERIFY(page->shell()->canStart());
        QVERIFY(w.world.shot(sectioned ? QStringLiteral("instructions_sectioned_dark") : QStringLiteral("instructions_light")));
        page->shell()->props().onStart();
        if (!sectioned) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("testExams")) == 1; }, 15000));
            const QVariantMap args = w.world.opened.last().second;
            QVERIFY(!args.value(QStringLiteral("userexamId")).toString().isEmpty());
            QCOMPARE(args.value(QStringLiteral("isPracticeExam")).toBool(), false);
            QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("Custom"));
            // The clock the instructions promise runs: the test counts the module's time down.
            const ClassicTestLaunch launch = ClassicTestLaunch::fromArguments(args);
            const qint64 minutes = custom_practice_rules::parseTimeToMinutes(m.timeDuration.value_or(QString()));
            QVERIFY(minutes > 0);
            QCOMPARE(classic_answer_rules::parseDuration(launch.paper.timeDuration), std::optional<qint64>(minutes * 60));
        } else {
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                for (auto* p : w.world.window()->findChildren<QWidget*>())
                    if (p->isVisible() && p->metaObject()->className() != QByteArray("QWidget") &&
                        QByteArray(p->metaObject()->className()).contains("Sectioned"))
                        return true;
                return false;
            }, 15000));
            QCOMPARE(w.openedCount(QStringLiteral("testExams")), 0);
            QVERIFY(w.world.shot(QStringLiteral("sectioned_attempt_dark")));
        }
    }

    // A section-wise attempt whose last section's clock runs out is submitted: the answer given
    // reaches the server, the attempt is scored and its report takes the attempt's place.
    void sectionWiseEndsOnItsClock() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const QString id = HubWorld::freshSectioned(m);
        sectioned_attempt_testing::AttemptClock clock;
        CustomModuleInstructionScreen* page = w.openInstructions(m);
        QVERIFY(page);
        // The mode's facts are those of the split the attempt gets, adding up to the module.
        const qint64 total = custom_practice_rules::parseTimeToMinutes(m.timeDuration.value_or(QString())) * 60;
        const SectionSplitFacts split = sectionSplitFacts(int(total), int(m.numberOfQuestions.value_or(0)));
        QStringList facts;
        for (auto* t : page->findChild<hub_parts::TapPanel*>(QStringLiteral("sectionWiseMode"))->findChildren<KitText*>()) facts << t->text();
        QVERIFY2(facts.contains(split.questions) && facts.contains(split.time) && facts.contains(split.description), qPrintable(facts.join(QLatin1Char('|'))));
        HubWorld::startSectionWise(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.sectioned() != nullptr; }, 15000));
        QPointer<SectionedAttemptPage> attempt = w.sectioned();
        QVERIFY(w.answerB(attempt));
        sectioned_attempt_testing::runOutSections(attempt, clock);
        // A finished attempt may already have given its place to the report.
        QVERIFY(!attempt || attempt->state().isFinished());
        QVERIFY(sectioned_attempt_testing::passUntil(clock, [&] { return w.openedCount(QStringLiteral("customtestreportscreen")) == 1; }));
        const QVariantMap args = w.world.opened.last().second;
        QCOMPARE(args.value(QStringLiteral("examId")).toString(), id);
        QVERIFY(args.value(QStringLiteral("report")).isValid());
        const Json attempts = w.attemptsOf(id);
        QCOMPARE(int(attempts.size()), 1);
        QVERIFY(attempts.at(0).value("submitted", false));
        QCOMPARE(int(attempts.at(0).value("answers", Json::object()).size()), 1);
        // The time taken is what the section clocks ran, every section to its end, not the
        // moment of the last answer.
        const qint64 minutes = custom_practice_rules::parseTimeToMinutes(m.timeDuration.value_or(QString()));
        QCOMPARE(attempts.at(0).value("seconds", -1), int(minutes * 60));
        QVERIFY(!ModuleSectionedResume(Preferences::instance()).peek(id));
        QVERIFY(!w.sectioned());
    }

    // Left part-way, a section-wise attempt is continued from the test page (the same attempt,
    // its answer and section kept); when its submission cannot reach the server at the end it
    // stays kept, and continuing it again submits it.
    void sectionWiseLeftOrUnsentIsContinued() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const QString id = HubWorld::freshSectioned(m);
        sectioned_attempt_testing::AttemptClock clock;
        const auto clearFaults = qScopeGuard([&w] { w.fault(std::nullopt); });
        const int before = int(w.attemptsOf(id).size());
        HubWorld::startSectionWise(w.openInstructions(m));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.sectioned() != nullptr; }, 15000));
        QVERIFY(w.answerB(w.sectioned()));
        clock.advance(10'000);
        QTest::keyClick(w.sectioned()->screen(), Qt::Key_Escape);
        QVERIFY(w.decide(true));  // "Save & Exit"
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.sectioned(); }));
        const std::optional<ModuleSectionedResume::Saved> kept = ModuleSectionedResume(Preferences::instance()).peek(id);
        QVERIFY(kept);
        QCOMPARE(kept->progress.answers.value(0), QStringLiteral("B"));
        const int left = kept->progress.sectionRemainingSeconds;

        HubWorld::startSectionWise(w.openInstructions(m));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<ExitConfirmDialog*>() != nullptr; }));
        QTest::qWait(300);
        QVERIFY(w.world.shot(QStringLiteral("sectioned_continue_offer")));
        QVERIFY(w.decide(true));  // "Continue"
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.sectioned() != nullptr; }, 15000));
        SectionedAttemptPage* again = w.sectioned();
        QCOMPARE(again->state().sectionIndex(), 0);
        QCOMPARE(again->state().remainingSeconds(), left);
        QCOMPARE(again->screen()->bundle().questions.first().selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(int(w.attemptsOf(id).size()), before + 1);

        // The server is out of reach at the end: the attempt is kept, ended.
        w.fault(Json{{"path_prefix", "/api/getCustomReportBySubmit"}, {"mode", "503"}, {"count", 20}});
        sectioned_attempt_testing::runOutSections(again, clock);
        QVERIFY(sectioned_attempt_testing::passUntil(clock, [&] { return !w.sectioned(); }));
        QCOMPARE(w.openedCount(QStringLiteral("customtestreportscreen")), 0);
        const std::optional<ModuleSectionedResume::Saved> ended = ModuleSectionedResume(Preferences::instance()).peek(id);
        QVERIFY(ended && ended->isOver());
        QVERIFY(!w.attemptsOf(id).at(before).value("submitted", false));

        // Reachable again: continuing it submits it.
        w.fault(std::nullopt);
        HubWorld::startSectionWise(w.openInstructions(m));
        QVERIFY(w.decide(true));
        QVERIFY(sectioned_attempt_testing::passUntil(clock, [&] { return w.openedCount(QStringLiteral("customtestreportscreen")) == 1; }));
        QVERIFY(w.attemptsOf(id).at(before).value("submitted", false));
        QCOMPARE(int(w.attemptsOf(id).size()), before + 1);
        QVERIFY(!ModuleSectionedResume(Preferences::instance()).peek(id));
    }

    // The AI cards from fixed data, light and dark: the follow-up offer (and its building
    // state), the reading with its action, weak spots, related modules, topics weakest first
    // and the trajectory.
    void insightCards_data() { theme_data(); }
    void insightCards() {
        QFETCH(bool, dark);
        HubWorld w(dark);
        QVERIFY(w.world.ready());
        auto* outer = new QWidget;
        auto* outerCol = new QVBoxLayout(outer);
        outerCol->setContentsMargins(0, 0, 0, 0);
        const PageScroll scroll = PageScroll::make(outer, QMargins(16, 16, 16, 16), 12);
        outerCol->addWidget(scroll.area);
        QWidget* page = scroll.body;
        QVBoxLayout* col = scroll.column;
        RegeneratePreview p;
        p.ok = p.canRegenerate = true;
        p.strategy = QStringLiteral("harder");
        p.improvement = 12;
        p.firstAccuracy = 55;
        p.latestAccuracy = 67;
        p.attemptCount = 3;
        p.reason = QStringLiteral("Accuracy climbed past 65% \u2014 time for harder questions.");
        QString secondary;
        int primary = 0;
        QWidget* banner = insight_cards::regenerateBanner(p, false, [&] { ++primary; }, [&](const QString& s) { secondary = s; }, page);
        col->addWidget(banner);
        banner->findChild<CustomButton*>(QStringLiteral("regenerateLink"))->click();
        QCOMPARE(secondary, QStringLiteral("drill_gaps"));
        banner->findChild<CustomButton*>(QStringLiteral("regenerateButton"))->click();
        QCOMPARE(primary, 1);
        QWidget* building = insight_cards::regenerateBanner(p, true, [&] { ++primary; }, {}, page);
        QVERIFY(!building->findChild<CustomButton*>(QStringLiteral("regenerateLink")));
        QCOMPARE(building->findChild<CustomButton*>(QStringLiteral("regenerateButton"))->props().text, QString::fromUtf8("Building\u2026"));
        delete building;
        // Not yet mastered: keep going, with the harder version as the other way.
        RegeneratePreview keep = p;
        keep.strategy = QStringLiteral("drill_gaps");
        keep.improvement = 0;
        QWidget* going = insight_cards::regenerateBanner(keep, false, {}, [&](const QString& s) { secondary = s; }, page);
        QVERIFY(!going->findChild<KitText*>(QStringLiteral("improvementLine")));
        QCOMPARE(going->findChild<CustomButton*>(QStringLiteral("regenerateButton"))->props().text, QStringLiteral("Drill the gaps"));
        QCOMPARE(going->findChild<CustomButton*>(QStringLiteral("regenerateButton"))->props().icon, QStringLiteral("flag"));
        QCOMPARE(going->findChild<CustomButton*>(QStringLiteral("regenerateLink"))->props().text, QStringLiteral("Or jump straight to harder"));
        bool badge = false;
        for (auto* t : going->findChildren<KitText*>()) badge = badge || t->text() == QLatin1String("KEEP GOING");
        QVERIFY(badge);
        going->findChild<CustomButton*>(QStringLiteral("regenerateLink"))->click();
        QCOMPARE(secondary, QStringLiteral("harder"));
        delete going;
        ModuleInsight insight;
        insight.summary = QStringLiteral("Renal physiology questions cost you most marks; acid-base items improved.");
        insight.tips = {QStringLiteral("Redo the wrong acid-base items first.")};
        insight.nextAction = QStringLiteral("review_wrong");
        col->addWidget(insight_cards::aiInsightCard(insight, {}, page));
        col->addWidget(insight_cards::weakSpotsCard({Json{{"topic_name", "Acid-base"}, {"wrong_count", 3}}, Json{{"topic_name", "Nephrotic syndrome"}}}, page));
        QString opened;
        QWidget* related = insight_cards::relatedModulesCard({Json{{"id", "cm-9"}, {"questions", 30}}}, [&](const QString& id, const QString& name) {
            opened = id + QLatin1Char('|') + name;
        }, page);
        col->addWidget(related);
        QTest::mouseClick(related->findChild<hub_parts::TapPanel*>(QStringLiteral("relatedRow")), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("cm-9|Custom Module"));
        QList<TopicBreakdown> topics(3);
        topics[0] = {QStringLiteral("Cardiology"), 10, 8, 0, 80};
        topics[1] = {QStringLiteral("Nephrology"), 20, 9, 1, 45};
        topics[2] = {QString(), 0, 0, 0, 60};
        QWidget* accuracy = insight_cards::topicAccuracyCard(topics, page);
        col->addWidget(accuracy);
        QCOMPARE(accuracy->findChildren<KitText*>(QStringLiteral("topicName")).value(0)->text(), QStringLiteral("Nephrology"));
        QCOMPARE(accuracy->findChildren<KitText*>(QStringLiteral("topicName")).value(1)->text(), QStringLiteral("Untitled topic"));
        col->addWidget(insight_cards::trajectoryCard({ScorePoint{1, 40, 40}, ScorePoint{2, 52, 60}, ScorePoint{3, 70, 80}}, page));
        col->addStretch();
        kit_host::openPage(w.world.window()->findChild<Navigator*>(), outer, QStringLiteral("insightCardsFixture"));
        QTest::qWait(300);
        QVERIFY(w.world.shot(dark ? QStringLiteral("insight_cards_dark") : QStringLiteral("insight_cards_light")));
    }

    // Sat once: the attempts card lists it, Read opens its solutions, and a reattempt of the
    // whole module builds a follow-up opened in the bookmark test launcher.
    void testedModule() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const QString sat = w.sitTest(m.sId.value_or(QString()));
        QVERIFY(!sat.isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const bool shown = SandboxScreenWorld::waitFor([&] { return hub->findChild<CustomTestAttemptsList*>() && hub->findChild<QWidget*>(QStringLiteral("reattemptCta")); });
        if (!shown) qWarning() << "attempts" << hub->analysis()->attemptList.size() << "list" << (hub->findChild<CustomTestAttemptsList*>() != nullptr)
                               << "cta" << (hub->findChild<QWidget*>(QStringLiteral("reattemptCta")) != nullptr);
        QVERIFY(shown);
        auto* read = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("readTile"));
        QVERIFY(read && read->tappable());
        QVERIFY(w.world.shot(QStringLiteral("hub_tested_light")));
        QTest::mouseClick(read, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("solutionreport")) == 1; }, 15000));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("userExamId")).toString(), sat);
        // Headed by the module's own test.
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("examTitle")).toString(), m.testName.value_or(QString()));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("examType")).toString(), QStringLiteral("custom"));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
        QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("reattemptCta")), Qt::LeftButton);
        CustomModuleReattemptSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            sheet = w.world.window()->findChild<CustomModuleReattemptSheet*>();
            return sheet && !sheet->loading();
        }, 15000));
        auto* all = sheet->findChild<hub_parts::TapPanel*>(QStringLiteral("filter_all"));
        QVERIFY(all && all->tappable());
        QVERIFY(w.world.shot(QStringLiteral("reattempt_sheet_light")));
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<QWidget*>(QStringLiteral("bookmarkExamScreen")))
                if (p->isVisible()) return true;
            return false;
        }, 15000));
    }

    // A module never sat tells nothing of the student's answers; sat or practised from a page
    // opened over it, Back shows the answers practised (and, sat, Read open).
    void hubFollowsWorkDoneOverIt_data() {
        QTest::addColumn<bool>("practice");
        QTest::newRow("a test handed in") << false;
        QTest::newRow("a practice answered") << true;
    }
    void hubFollowsWorkDoneOverIt() {
        QFETCH(bool, practice);
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const int total = m.numberOfQuestions.value_or(0);
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto poolCount = [&] {
            auto* t = hub->findChild<KitText*>(QStringLiteral("poolCount"));
            return t && t->isVisible() ? t->text() : QString();
        };
        const auto readOpen = [&] {
            auto* read = hub->findChild<hub_parts::TapPanel*>(QStringLiteral("readTile"));
            return read && read->isVisible() && read->tappable();
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return poolCount() == QStringLiteral("0 / %1 Qs practised").arg(total); }));
        QTest::qWait(500);  // the insight's late reply
        QVERIFY(!readOpen());
        QVERIFY2(!hub->findChild<QWidget*>(QStringLiteral("topicAccuracyCard")), "a module never sat shows no attempt's topics");
        QVERIFY(w.openInstructions(m));
        QVERIFY(!w.sitTest(m.sId.value_or(QString()), practice).isEmpty());
        // As the app's submission, or its saved answers, say.
        if (practice) StudentActivity::instance().recordActivity();
        else StudentActivity::instance().recordAttemptSubmitted();
        QTest::qWait(50);
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return poolCount() == QStringLiteral("%1 / %2 Qs practised").arg(std::min(4, total)).arg(total); }),
                 qPrintable(poolCount()));
        if (!practice) QVERIFY(SandboxScreenWorld::waitFor(readOpen));
        // The handed-in test is listed among the attempts it shows now.
        if (!practice)
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                auto* list = hub->findChild<CustomTestAttemptsList*>();
                return list && list->isVisible();
            }));
    }

    // The practice card counts the practice's own answers, the question pool every answer given
    // in the module: two practised, then four in a handed-in test.
    void practiceCardCountsThePracticeOnly() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        const QString id = m.sId.value_or(QString());
        const int total = m.numberOfQuestions.value_or(0);
        QVERIFY(total >= 4);
        QVERIFY(!w.sitTest(id, true, 2).isEmpty());
        QVERIFY(!w.sitTest(id, false, 4).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto textsOf = [&](const char* name) {
            QStringList out;
            if (auto* card = hub->findChild<QWidget*>(QLatin1String(name)))
                for (auto* t : card->findChildren<KitText*>()) out << t->text();
            return out;
        };
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return textsOf("questionPoolCard").contains(QStringLiteral("4 / %1 Qs practised").arg(total)); }),
                 qPrintable(textsOf("questionPoolCard").join(QLatin1Char('|'))));
        const QStringList practice = textsOf("practiceModeCard");
        QVERIFY2(practice.contains(QStringLiteral("2 / %1").arg(total)), qPrintable(practice.join(QLatin1Char('|'))));
    }

    // Back from the reattempt's page, the hub shows what it showed before: its question pool, the
    // Test and Read tiles (Read open, the module sat) and the reattempt card.
    void hubKeepsItsCardsBackFromAReattempt() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        QVERIFY(!w.sitTest(m.sId.value_or(QString())).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto shown = [&](const char* name) {
            for (auto* c : hub->findChildren<QWidget*>(QLatin1String(name)))
                if (c->isVisible()) return true;
            return false;
        };
        const auto allCards = [&] { return shown("questionPoolCard") && shown("testTile") && shown("readTile") && shown("reattemptCta"); };
        QVERIFY(SandboxScreenWorld::waitFor(allCards));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(hub->findChild<QWidget*>(QStringLiteral("reattemptCta"))); }));
        QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("reattemptCta")), Qt::LeftButton);
        CustomModuleReattemptSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            sheet = w.world.window()->findChild<CustomModuleReattemptSheet*>();
            return sheet && !sheet->loading();
        }, 15000));
        auto* all = sheet->findChild<hub_parts::TapPanel*>(QStringLiteral("filter_all"));
        QVERIFY(all && all->tappable());
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<QWidget*>(QStringLiteral("bookmarkExamScreen")))
                if (p->isVisible()) return true;
            return false;
        }, 30000));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
        QTest::qWait(1500);  // the hub's own reads after its return
        SandboxScreenWorld::waitFor(allCards);
        QVERIFY2(allCards(), qPrintable(QStringLiteral("pool %1 test %2 read %3 reattempt %4")
                                            .arg(shown("questionPoolCard")).arg(shown("testTile")).arg(shown("readTile")).arg(shown("reattemptCta"))));
        QVERIFY(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("readTile"))->tappable());
    }

    // The follow-up banner says what its proposal read: a test of two answers, both right, is
    // told its answers were right (its marks are a fraction of the module's), not that it scored
    // 80 % or more.
    void followUpBannerSaysWhatItRead() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        QVERIFY(m.numberOfQuestions.value_or(0) >= 5);
        QVERIFY(!w.sitTest(m.sId.value_or(QString()), false, 2, true).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto bannerTexts = [hub] {
            QStringList texts;
            for (auto* banner : hub->findChildren<QWidget*>(QStringLiteral("regenerateBanner")))
                if (banner->isVisible())
                    for (auto* t : banner->findChildren<KitText*>()) texts << t->text();
            return texts;
        };
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return !bannerTexts().isEmpty(); }, 15000), "no follow-up banner");
        const QStringList texts = bannerTexts();
        QVERIFY2(texts.contains(QStringLiteral("You got 2 of 2 answers right (100 %) in your latest attempt: a harder set from the same chapters is ready.")),
                 qPrintable(texts.join('|')));
        QVERIFY(texts.filter(QStringLiteral("You scored")).isEmpty());
    }

    // A module never sat is refused with the server's hint; sat once, a follow-up asked for twice
    // in a row is built once and opens in the play screen under its own name.
    void regenerateOnce() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto toastSays = [hub](const QString& text) {
            for (auto* t : BottomToast::visibleToasts(hub))
                if (t->message() == text) return true;
            return false;
        };
        startTask(QStringLiteral("test.regenerate"), hub->runRegenerate());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastSays(QStringLiteral("Attempt this module once to unlock an AI follow-up.")); }));
        QVERIFY(!hub->regenerating());
        QVERIFY(!w.sitTest(m.sId.value_or(QString())).isEmpty());
        startTask(QStringLiteral("test.regenerate"), hub->runRegenerate());
        QVERIFY(hub->regenerating());
        startTask(QStringLiteral("test.regenerate"), hub->runRegenerate());
        CustomModulePlayScreen* play = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const auto pages = w.world.window()->findChildren<CustomModulePlayScreen*>();
            play = pages.value(0);
            return play && play->isVisible();
        }, 15000));
        QVERIFY(!hub->regenerating());
        QCOMPARE(w.world.window()->findChildren<CustomModulePlayScreen*>().size(), 1);
        QVERIFY(play->input().moduleId != m.sId.value_or(QString()));
        QVERIFY(!play->input().moduleName.isEmpty());
        QCOMPARE(play->input().isAll, false);
    }

    // The filters load where the program shows them: the app's scope lives on its root, beside
    // the sheets shown over it (not on the window), and the sheet still reaches the module's
    // reattempt counts. Never sat, it says so; sat once, the six filters show the server's
    // counts, and those with none are off. A newly registered student, whose module holds no
    // bookmarked question (the demo student's holds some of his history's).
    // The sheet's failures: a filter the server refuses says the server's hint and leaves the
    // sheet open; a second filter pressed while one is being built does nothing; a module whose
    // preview cannot be loaded offers "Try again".
    void reattemptSheetRefusalsAndOneAtATime() {
        HubWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. Reattempt Refused"), QStringLiteral("9811177602")));
        AppScope::attach(&w.world.navigator(), w.world.scope());
        AppScope::attach(w.world.window(), nullptr);
        const auto m = w.firstModule();
        QVERIFY(!w.sitTest(m.sId.value_or(QString())).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(hub->findChild<QWidget*>(QStringLiteral("reattemptCta"))); }));
        QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("reattemptCta")), Qt::LeftButton);
        CustomModuleReattemptSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            sheet = w.world.window()->findChild<CustomModuleReattemptSheet*>();
            return sheet && sheet->isVisible() && !sheet->loading() && sheet->findChild<QWidget*>(QStringLiteral("filter_all"));
        }, 15000));
        const auto toastSays = [&](const QString& text) {
            return SandboxScreenWorld::waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(w.world.window()))
                    if (t->message() == text) return true;
                return false;
            });
        };
        // Nothing is bookmarked: the server refuses the filter with its hint.
        QPointer<CustomModuleReattemptSheet> open(sheet);
        startTask(QStringLiteral("test refused filter"), sheet->runFilter(QStringLiteral("bookmarked")));
        QCOMPARE(sheet->running().value_or(QString()), QStringLiteral("bookmarked"));
        QVERIFY(toastSays(QStringLiteral("No questions of this module match that filter.")));
        QVERIFY(open && !sheet->running());

        startTask(QStringLiteral("test full reattempt"), sheet->runFilter(QStringLiteral("all")));
        startTask(QStringLiteral("test second filter"), sheet->runFilter(QStringLiteral("wrong")));
        QCOMPARE(sheet->running().value_or(QString()), QStringLiteral("all"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !open; }, 30000));

        // A module the server does not know: no preview, the error with its retry.
        startTask(QStringLiteral("test lost module"), CustomModuleReattemptSheet::show(hub, QStringLiteral("cm-missing"), QStringLiteral("Gone")));
        CustomModuleReattemptSheet* lost = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            lost = w.world.window()->findChild<CustomModuleReattemptSheet*>();
            return lost && !lost->loading();
        }, 15000));
        QVERIFY(lost->findChild<QWidget*>(QStringLiteral("reattemptError")));
        QVERIFY(!lost->findChild<QWidget*>(QStringLiteral("filter_all")));
        kit_host::close(lost);
    }

    void reattemptSheetOverTheAppRoot() {
        HubWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(testing_support::signInAsNewStudent(QStringLiteral("Dr. Reattempt Sheet"), QStringLiteral("9811177601")));
        AppScope::attach(&w.world.navigator(), w.world.scope());
        AppScope::attach(w.world.window(), nullptr);
        const auto m = w.firstModule();
        const QString id = m.sId.value_or(QString());
        const auto openSheet = [&](CustomModuleDetailScreen* hub) {
            CustomModuleReattemptSheet* sheet = nullptr;
            SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(hub->findChild<QWidget*>(QStringLiteral("reattemptCta"))); });
            QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("reattemptCta")), Qt::LeftButton);
            SandboxScreenWorld::waitFor([&] {
                sheet = w.world.window()->findChild<CustomModuleReattemptSheet*>();
                return sheet && sheet->isVisible() && !sheet->loading();
            }, 15000);
            return sheet;
        };
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        CustomModuleReattemptSheet* sheet = openSheet(hub);
        QVERIFY(sheet);
        QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("reattemptError")));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("reattemptNoAttempts")));
        kit_host::close(sheet);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.window()->findChild<CustomModuleReattemptSheet*>(); }));
        w.world.back();

        QVERIFY(!w.sitTest(id).isEmpty());
        hub = w.openHub(m);
        QVERIFY(hub);
        sheet = openSheet(hub);
        QVERIFY(sheet);
        QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("reattemptError")));
        const auto row = [&](const char* key) { return sheet->findChild<hub_parts::TapPanel*>(QStringLiteral("filter_") + QLatin1String(key)); };
        for (const char* key : {"wrong", "error_book", "unattempted", "bookmarked", "skipped", "all"}) QVERIFY2(row(key), key);
        QCOMPARE(row("all")->accessibleName(), QStringLiteral("Full reattempt, %1 questions").arg(m.numberOfQuestions.value_or(0)));
        QVERIFY(row("all")->tappable());
        QVERIFY(!row("bookmarked")->tappable());
        QVERIFY(w.world.shot(QStringLiteral("reattempt_sheet_over_root")));
        // Each row reads its description while it has questions, its own hint while it has none.
        const struct {
            const char* key;
            const char* description;
            const char* hint;
        } rows[] = {{"wrong", "Re-do the Qs you got wrong", "No wrong answers yet on this module"},
                    {"error_book", "Qs from this module in your Error Book", "Nothing from this module in your Error Book"},
                    {"unattempted", "Qs you haven't answered yet", "You've answered every question already"},
                    {"bookmarked", "Qs you saved for review", "No bookmarked Qs from this module"},
                    {"skipped", "Qs you left blank", "No skipped Qs on this module"},
                    {"all", "Fresh attempt at every question", "Empty"}};
        for (const auto& r : rows) {
            QStringList texts;
            for (KitText* t : row(r.key)->findChildren<KitText*>()) texts << t->text();
            const QString expected = QString::fromUtf8(row(r.key)->tappable() ? r.description : r.hint);
            QVERIFY2(texts.contains(expected), r.key);
        }
        // "Full reattempt" builds the follow-up module: the sheet closes and its launcher opens.
        QTest::mouseClick(row("all"), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            if (w.world.window()->findChild<CustomModuleReattemptSheet*>()) return false;
            for (auto* page : w.world.window()->findChildren<QWidget*>(QStringLiteral("bookmarkExamScreen")))
                if (page->isVisible()) return true;
            return false;
        }, 30000));  // the module is built on the server first: a busy machine takes its time
    }

    // The play screen from the hub's AI reading: this module's count, practice and test cards;
    // Attempt Now opens the practice player on a new user exam, and the hub reloads on return.
    void playScreen_data() { theme_data(); }
    void playScreen() {
        QFETCH(bool, dark);
        HubWorld w(dark);
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        hub->openAttemptFlow();
        CustomModulePlayScreen* play = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<CustomModulePlayScreen*>())
                if (p->isVisible()) play = p;
            return play && play->findChild<QWidget*>(QStringLiteral("playTestCard"));
        }));
        QCOMPARE(hubText(play, QStringLiteral("playCount")), QString::number(m.numberOfQuestions.value_or(0)));
        // Never practised nor sat: the count card, then practice and test not started, in order.
        QStringList texts, buttons;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            texts.clear();
            buttons.clear();
            for (auto* t : play->findChildren<KitText*>())
                if (t->isVisible()) texts << t->text();
            for (auto* b : play->findChildren<CustomButton*>())
                if (b->isVisible()) buttons << b->props().text;
            return texts.contains(QStringLiteral("Questions"));
        }));
        const QStringList expected{QStringLiteral("Questions"), QStringLiteral("Practice not started"),
                                   QString::fromUtf8("Get going \u2014 track your progress as you practice."), QStringLiteral("Test Mode"),
                                   QStringLiteral("Test not started yet"), QString::fromUtf8("Time-limited attempt \u2014 measure your readiness.")};
        int at = -1;
        for (const QString& e : expected) {
            const int next = texts.indexOf(e, at + 1);
            QVERIFY2(next > at, qPrintable(e));
            at = next;
        }
        QCOMPARE(buttons, (QStringList{QStringLiteral("Start Practice"), QStringLiteral("Attempt Now")}));
        QVERIFY(w.world.shot(dark ? QStringLiteral("play_dark") : QStringLiteral("play_light")));
        play->findChild<CustomButton*>(QStringLiteral("playTestButton"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedCount(QStringLiteral("practicetestExams")) == 1; }, 15000));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("isPracticeExam")).toBool(), true);
        QVERIFY(!w.world.opened.last().second.value(QStringLiteral("userexamId")).toString().isEmpty());
        w.world.back();
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
    }

    // Analytics after one timed attempt: the summary and one session row from the attempt book.
    void analytics_data() { theme_data(); }
    void analytics() {
        QFETCH(bool, dark);
        HubWorld w(dark);
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        QVERIFY(!w.sitTest(m.sId.value_or(QString())).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        hub->findChild<CustomButton*>(QStringLiteral("analyticsButton"))->click();
        CustomModuleAnalyticsScreen* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<CustomModuleAnalyticsScreen*>())
                if (p->isVisible()) page = p;
            return page && !page->loading();
        }, 15000));
        QVERIFY(page->data());
        QCOMPARE(page->data()->timesCompleted.value_or(0), 1);
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("sessionRow")).size(), 1);
        QCOMPARE(hubText(page, QStringLiteral("sessionCaption")), QString::fromUtf8("Session history \u00B7 1"));
        QVERIFY(w.world.shot(dark ? QStringLiteral("analytics_dark") : QStringLiteral("analytics_light")));
        w.world.back();
    }

    // An attempt begun in one minute and handed in the next is named by its hand-in on the
    // attempts card (its summary and its card, in local time) and on the session history its
    // Analysis opens (the server's fields), with the counts the attempt book scored; Escape
    // goes back to the hub.
    void anAttemptIsNamedByItsHandInOnEveryScreen() {
        HubWorld w;
        QVERIFY(w.world.ready());
        const auto m = w.firstModule();
        QDateTime handedIn;
        QVERIFY(!w.sitTest(m.sId.value_or(QString()), false, 4, false, &handedIn).isEmpty());
        CustomModuleDetailScreen* hub = w.openHub(m);
        QVERIFY(hub);
        const auto texts = [](QWidget* root) {
            QStringList out;
            if (root)
                for (auto* t : root->findChildren<KitText*>()) out << t->text();
            return out;
        };
        // The clock time is the label's second part whatever the day reads ("Today · 09:05").
        const QString local = handedIn.toLocalTime().toString(QStringLiteral("hh:mm"));
        const auto clockOf = [](const QString& label) { return label.section(QStringLiteral(" \u00B7 "), 1, 1); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !hubText(hub, QStringLiteral("attemptsSummary")).isEmpty(); }));
        QVERIFY2(clockOf(hubText(hub, QStringLiteral("attemptsSummary"))) == local, qPrintable(hubText(hub, QStringLiteral("attemptsSummary"))));
        QTest::mouseClick(hub->findChild<hub_parts::TapPanel*>(QStringLiteral("attemptsHead")), Qt::LeftButton);
        QWidget* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (card = hub->findChild<QWidget*>(QStringLiteral("attemptCard"))) && card->isVisible(); }));
        const QStringList onCard = texts(card);
        QVERIFY2(std::any_of(onCard.cbegin(), onCard.cend(), [&](const QString& t) { return t.contains(QStringLiteral(" \u00B7 ")) && clockOf(t) == local; }),
                 qPrintable(onCard.join(QLatin1Char('|'))));
        const mcq_exam_data::Attempt sat = hub->analysis()->attemptList.last();
        CustomButton* analysis = nullptr;
        for (auto* b : card->findChildren<CustomButton*>())
            if (b->accessibleName() == QLatin1String("Analysis")) analysis = b;
        QVERIFY(analysis);
        analysis->click();
        CustomModuleAnalyticsScreen* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* p : w.world.window()->findChildren<CustomModuleAnalyticsScreen*>())
                if (p->isVisible()) page = p;
            return page && !page->loading();
        }, 15000));
        const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("sessionRow"));
        QCOMPARE(rows.size(), 1);
        const QStringList row = texts(rows.first());
        QVERIFY2(row.contains(handedIn.toLocalTime().toString(QStringLiteral("yyyy-MM-dd \u00B7 hh:mm"))), qPrintable(row.join(QLatin1Char('|'))));
        QVERIFY2(row.contains(QStringLiteral("%1 \u00B7 %2 \u00B7 %3").arg(sat.correctAnswersCount).arg(sat.incorrectAnswersCount).arg(sat.skippedAnswersCount)),
                 qPrintable(row.join(QLatin1Char('|'))));
        QVERIFY2(rows.first()->accessibleName().endsWith(QStringLiteral(", %1 correct, %2 incorrect, %3 skipped")
                                                              .arg(sat.correctAnswersCount)
                                                              .arg(sat.incorrectAnswersCount)
                                                              .arg(sat.skippedAnswersCount)),
                 qPrintable(rows.first()->accessibleName()));
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.hub() == hub; }));
    }

    // The attempts card: three attempts, the latest summarised and chosen; a chip picks another.
    void attemptsList() {
        QWidget host;
        QList<mcq_exam_data::Attempt> list;
        for (int i = 0; i < 3; ++i) {
            mcq_exam_data::Attempt a;
            a.attemptedQuestion = 10;
            a.mymark = 10 + i;
            a.totalMarks = 40;
            a.accuracyPercentage = i == 2 ? QStringLiteral("66.7") : QStringLiteral("50.0");
            a.userExamId = QStringLiteral("ue-%1").arg(i);
            list << a;
        }
        int selected = -1;
        QString solutionsOf;
        const auto build = [&](bool expanded) {
            CustomTestAttemptsList::Props p;
            p.attempts = list;
            p.expanded = expanded;
            p.selected = selected;
            p.onSelect = [&](int i) { selected = i; };
            p.onSolutions = [&](const mcq_exam_data::Attempt& a) { solutionsOf = a.userExamId; };
            p.now = Clock::now();
            return new CustomTestAttemptsList(p, &host);
        };
        // The chevron points down folded and up open; a flip turns it and fades the body in.
        const auto turnOf = [](QWidget* list) { return list->findChild<QWidget*>(QStringLiteral("attemptsChevron"))->property("turn").toDouble(); };
        QCOMPARE(turnOf(build(false)), 0.0);
        QCOMPARE(turnOf(build(true)), 180.0);
        CustomTestAttemptsList::Props flip;
        flip.attempts = list;
        flip.expanded = true;
        flip.animate = true;
        auto* turning = new CustomTestAttemptsList(flip, &host);
        QCOMPARE(turnOf(turning), 0.0);
        QVERIFY(turning->findChild<QWidget*>(QStringLiteral("attemptsBody"))->graphicsEffect());
        QTRY_COMPARE(turnOf(turning), 180.0);
        QTRY_VERIFY(!turning->findChild<QWidget*>(QStringLiteral("attemptsBody"))->graphicsEffect());
        auto* folded = build(false);
        QCOMPARE(hubText(folded, QStringLiteral("attemptsSummary")).endsWith(QString::fromUtf8("12 / 40 \u00B7 66.7% \u00B7 #3")), true);
        QVERIFY(!folded->findChild<QWidget*>(QStringLiteral("attemptCard")));
        auto* open = build(true);
        QCOMPARE(hubText(open, QStringLiteral("attemptTitle")), QStringLiteral("Attempt 3"));
        auto* chosen = open->findChild<CustomButton*>(QStringLiteral("chosenChip"));
        QVERIFY(chosen);
        QCOMPARE(chosen->props().text, QString::fromUtf8("Attempt 3 \u00B7 67%"));
        open->findChildren<CustomButton*>(QStringLiteral("attemptChip")).value(0)->click();
        QCOMPARE(selected, 0);
        auto* picked = build(true);
        QCOMPARE(hubText(picked, QStringLiteral("attemptTitle")), QStringLiteral("Attempt 1"));
        for (auto* b : picked->findChildren<CustomButton*>())
            if (b->props().text == QLatin1String("Solutions")) b->click();
        QCOMPARE(solutionsOf, QStringLiteral("ue-0"));
    }
};

REGISTER_TEST(CustomModuleHubScreenTest);
#include "custom_module_hub_screen_test.moc"
