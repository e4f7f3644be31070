#include <QAbstractButton>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/custom_test_model.h"
#include "app/services/storage/stored_token.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/custom_module_hub/custom_module_hub.h"
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"
#include "app/modules/custom_module_hub/view/custom_module_instruction_screen.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/view/custom_test_exam_screen.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/view/home_paused_row.h"
#include "app/modules/mcq_bank/mcq_bank.h"
#include "app/modules/mcq_bank/view/mcq_bank_chapter_screen.h"
#include "app/modules/mcq_bank/view/mcq_bank_continue_strip.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/practice_player/store/practice_attempt_rules.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/unified_bookmarks/unified_bookmarks.h"
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/modules/test_hub/view/show_test_screen.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/services/deep_links/deep_link_grammar.h"
#include "app/modules/timed_exam/view/exam_session_tracker.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/test_exam_screen.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/services/sync/offline_queue.h"
#include "app/modules/timed_exam/store/classic_test_session.h"
#include "app/modules/timed_exam/store/classic_answer_rules.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/box_store.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/support/today_offset.h"

namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace dashboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace continue_learning_module {
void registerModule(ModuleRegistry& registry);
}
namespace test_hub_module {
void registerModule(ModuleRegistry& registry);
}
namespace mock_catalogue_module {
void registerModule(ModuleRegistry& registry);
}
namespace test_store_module {
void registerModule(ModuleRegistry& registry);
}
namespace custom_module_hub_module {
void registerModule(ModuleRegistry& registry);
}
namespace bookmark_tests_module {
void registerModule(ModuleRegistry& registry);
}
namespace reports_store_module {
void registerModule(ModuleRegistry& registry);
}
namespace custom_module_registration {
void registerModule(ModuleRegistry& registry);
}
namespace unified_bookmarks_module {
void registerModule(ModuleRegistry& registry);
}
namespace mcq_bank_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

constexpr int kQuestions = 6;
constexpr int kAt = 3;  // the question the student stopped at (0-based)

QList<test_data::TestData> paperQuestions() {
    QList<test_data::TestData> out;
    for (int i = 0; i < kQuestions; ++i) {
        test_data::TestData q;
        q.sId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        q.questionText = QStringLiteral("Stem %1").arg(i + 1);
        q.questionNumber = i + 1;
        out << q;
    }
    return out;
}

TestExamPaperListModel paper(const QString& name, const std::optional<QString>& id = std::nullopt) {
    TestExamPaperListModel p;
    p.sId = p.sid = id;
    p.examName = name;
    p.test = paperQuestions();
    p.day = QStringLiteral("0");
    return p;
}

// Two answers given and the student on question kAt, as the attempt screens leave a session.
McqSessionState progressed(McqSessionState s) {
    for (int i = 0; i < 2; ++i) {
        McqQuestionAnswer a;
        a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        a.questionIndex = i;
        a.selectedOptionId = QStringLiteral("A");
        s.answers << a;
    }
    s.currentQuestionIndex = kAt;
    s.elapsedSeconds = s.wallClockElapsedSeconds = 47;
    s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(60'000));
    return s;
}

// The practice player's record, from the arguments its caller opens it with.
McqSessionState practiceRecord(const QVariantMap& args, bool fromAttempt = false) {
    practice_attempt_rules::Launch l = practice_attempt_rules::Launch::fromArguments(args);
    if (fromAttempt) l.paper = practice_attempt_rules::paperFromAttempt(l, paperQuestions());
    return practice_attempt_rules::sessionRecord(l, QDateTime::currentDateTime());
}

// Each kind of paused session as the screen that pauses it saves it.
McqSessionState sessionOf(const QString& kind) {
    McqSessionState s;
    if (kind == QLatin1String("timed test")) {
        s.sessionId = s.sessionId = QStringLiteral("ue-timed");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::test;
        s.examName = QStringLiteral("Cardiology Test 1");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = kQuestions;
        s.totalTimeLimitSeconds = 900;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
        s.paperJson = QString::fromStdString(paper(s.examName, QStringLiteral("exam-card-t1")).toJson().dump());
    } else if (kind == QLatin1String("practice of a test")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Cardiology Test 1", QStringLiteral("exam-card-t1")))},
                            {"userexamId", "ue-practice"}, {"isPracticeExam", true}, {"id", "exam-card-t1"}, {"type", "topic"}});
    } else if (kind == QLatin1String("bookmark practice left unanswered")) {
        // Left by Save & Exit (or Exit) before its first answer: on its first question, nothing given.
        return practiceRecord({{"userexamId", "ue-bookmarks-untouched"}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                               {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}, {"isFromBookmarks", true}},
                              true);
    } else if (kind == QLatin1String("bookmark practice") || kind == QLatin1String("test of bookmarks")) {
        // The bookmarks' practice page opens the practice, or the test, by its attempt alone.
        const bool test = kind == QLatin1String("test of bookmarks");
        QVariantMap args{{"userexamId", test ? "ue-bookmark-drill" : "ue-bookmarks"}, {"isPracticeExam", !test}, {"queNo", 0},
                         {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"},
                         {"isFromBookmarks", true}};
        if (test) args.insert(QStringLiteral("remainingTime"), 600);
        s = practiceRecord(args, true);
    } else if (kind == QLatin1String("module practice")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Daily practice"))}, {"userexamId", "ue-module"},
                            {"isPracticeExam", true}, {"id", "mod-1"}, {"isAll", true}, {"isCustom", true}, {"mainId", "mod-1"}});
    } else if (kind == QLatin1String("module reattempt practice")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Daily practice \u00B7 Reattempt (skipped)"))},
                            {"userexamId", "ue-reattempt"}, {"isPracticeExam", true}, {"id", "mod-re"}, {"isAll", false},
                            {"isCustom", true}, {"isFromBookmarks", true}, {"mainId", "mod-re"}, {"type", "Custom"}});
    } else if (kind == QLatin1String("bookmark test") || kind == QLatin1String("custom test")) {
        // Sat in the timed exam screen: the bookmarks' or the custom test's page creates the
        // attempt and fills the exam store with its questions, and opens the screen by its id.
        const bool bookmarks = kind == QLatin1String("bookmark test");
        ExamLaunch l;
        l.id = l.userexamId = bookmarks ? QStringLiteral("ue-bookmark-test") : QStringLiteral("ue-own-test");
        l.remainingTime = QStringLiteral("00:15:00");
        l.examName = bookmarks ? QStringLiteral("Bookmarked MCQs") : QStringLiteral("My renal mix");
        l.type = bookmarks ? QStringLiteral("McqBookmark") : QStringLiteral("Custom");
        l.customTestId = bookmarks ? QString() : QStringLiteral("own-1");
        s = ExamSessionTracker::newRecord(l, paperQuestions());
    } else if (kind == QLatin1String("module classic test")) {
        // A custom module's test started from its instructions, in the classic timed screen.
        ClassicTestLaunch l;
        l.paper = paper(QStringLiteral("My renal module"));
        l.paper.timeDuration = QStringLiteral("00:15:00");
        l.userExamId = QStringLiteral("ue-module-classic");
        l.id = QStringLiteral("mod-classic");
        l.type = QStringLiteral("Custom");
        s = ClassicTestSession::newRecord(l);
    } else if (kind == QLatin1String("custom module test")) {
        custom_exam_session::Launch l;
        l.userExamId = QStringLiteral("ue-custom");
        l.moduleId = QStringLiteral("ct-1");
        s = custom_exam_session::newSession(l, IsoInstant::now());
        s.examName = QStringLiteral("My renal test");
        s.totalQuestions = kQuestions;
    } else if (kind == QLatin1String("mock") || kind == QLatin1String("practice mock")) {
        const bool practice = kind == QLatin1String("practice mock");
        s.sessionId = practice ? QStringLiteral("ue-mock-practice") : QStringLiteral("ue-mock");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Grand Mock 1");
        s.mockExamId = QStringLiteral("mock-grand-1");
        s.totalQuestions = kQuestions;
        s.totalTimeLimitSeconds = 3600;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
        if (practice) {
            // The practice mock screen keeps its paper with the attempt, marked as a practice.
            TestExamPaperListModel p = paper(s.examName, QStringLiteral("mock-grand-1"));
            p.isPracticeMode = true;
            s.paperJson = QString::fromStdString(p.toJson().dump());
        }
    } else if (kind == QLatin1String("challenge")) {
        s.sessionId = QStringLiteral("ue-challenge");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::challenge;
        s.examName = QStringLiteral("Daily challenge");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = kQuestions;
    }
    return progressed(s);
}

// A custom module's test sat section-wise, left part-way in its second section: kept for its
// module's page alone.
// Returns the question it was left at.
int keepSectionedModuleTest(const QString& moduleId = QStringLiteral("mod-sections"),
                            const QList<test_data::TestData>& questions = paperQuestions()) {
    SectionedAttemptKeep::Saved saved;
    saved.userExamId = QStringLiteral("ue-module-sections");
    for (const test_data::TestData& q : questions) saved.questionIds << q.sId.value_or(QString());
    saved.sections = synthesizeSections(600, int(questions.size()));
    saved.progress.sectionIndex = 1;
    // The second question of the second section.
    saved.progress.questionIndex = std::min(saved.sections.value(1).startIndex + 1, saved.sections.value(1).endIndex);
    saved.progress.sectionRemainingSeconds = 120;
    saved.progress.answers = {{0, QStringLiteral("A")}, {1, QStringLiteral("B")}};
    ModuleSectionedResume(Preferences::instance()).save(moduleId, saved);
    return saved.progress.questionIndex;
}

// The window: the attempt engine's services as the module registers them, a page for each
// place that lists paused sessions, and the library's route.
struct TableWorld {
    SandboxScreenWorld world{QStringLiteral("resume_table"), false, {1100, 800}};
    TableWorld() {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        dashboard_module::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        continue_learning_module::registerModule(registry);
        test_store_module::registerModule(registry);
        test_hub_module::registerModule(registry);
        mock_catalogue_module::registerModule(registry);
        custom_module_registration::registerModule(registry);
        reports_store_module::registerModule(registry);
        bookmark_tests_module::registerModule(registry);
        custom_module_hub_module::registerModule(registry);
        unified_bookmarks_module::registerModule(registry);
        mcq_bank_module::registerModule(registry);
        // The library, and the pages of a test and of a mock, which offer their own paused attempt.
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == QLatin1String("continueWatchingScreen") || row.name == QLatin1String("ShowTestScreen") ||
                row.name == QLatin1String("allselecttestlist") || row.name == QLatin1String("chooseTestScreen") ||
                row.name == custom_module_hub::hubRoute() || row.name == custom_module_hub::instructionRoute() ||
                row.name == bookmark_tests::launcherRoute() || row.name == unified_bookmarks::kHubRoute ||
                row.name == unified_bookmarks::kPracticeFilterRoute || row.name == mcq_bank::homeRoute() ||
                row.name == QLatin1String("resumeAttempt"))
                rows << row;
        // The custom test's own screen, under a name of its own: the table's cells read its
        // route as opened, not drawn.
        rows << RouteRow{QStringLiteral("customExamDrawn"), ArgumentShape::map, RouteTransition::instant, false,
                         [](const RouteArgs& a) -> QWidget* {
                             return new CustomTestExamScreen(custom_exam_session::Launch::fromArguments(a.map()));
                         },
                         {}};
        // The classic timed screen a module's test starts in, drawn: a cell walks it from the
        // module's instructions to its exit question.
        rows << RouteRow{QStringLiteral("testExams"), ArgumentShape::map, RouteTransition::instant, false,
                         [](const RouteArgs& a) -> QWidget* { return new TestExamScreen(ClassicTestLaunch::fromArguments(a.map())); },
                         {}};
        rows << RouteRow{QStringLiteral("placePage"), ArgumentShape::any, RouteTransition::instant, true,
                         [](const RouteArgs& a) -> QWidget* {
                             const QString place = a.map().value(QStringLiteral("place")).toString();
                             auto* page = new QWidget;
                             page->setObjectName(QStringLiteral("placePage"));
                             auto* col = new QVBoxLayout(page);
                             if (place == QLatin1String("home paused row")) col->addWidget(new HomePausedRow(page));
                             if (place == QLatin1String("MCQ bank cards")) col->addWidget(new McqBankContinueStrip(page));
                             if (place == QLatin1String("MCQ bank banner")) col->addWidget(attempt_engine::createPausedExamBanner(page));
                             if (place == QLatin1String("bookmark practice dashboard")) {
                                 auto* dashboard = new BookmarkProgressDashboard(new UnifiedBookmarksService({}, nullptr, nullptr, page), {}, page);
                                 col->addWidget(dashboard);
                                 dashboard->load();
                             }
                             col->addStretch(1);
                             return page;
                         },
                         {}};
        world.useRoutes(rows);
        // The bookmarks hub reads the student's bookmarks through the app's service.
        world.scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"),
                                                                new PracticeOverviewService(AccountHttp(), world.window()));
        world.scope()->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"),
                                                                new UnifiedBookmarksService({}, nullptr, nullptr, world.window()));
        attempts()->sessions().bootstrap();
        AccountHold::watchSignIns();
        if (!Preferences::instance().getString(QStringLiteral("user_id")))
            Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("student-table"));
    }
    AttemptEngineServices* attempts() const { return world.scope()->get<AttemptEngineServices>(); }
    void clear() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        // A message of the cell before is not taken for this one's.
        SandboxScreenWorld::waitFor([this] { return toast().isEmpty(); }, 5000);
        for (const McqSessionState& s : attempts()->sessions().listResumable()) attempts()->sessions().deleteSessionById(s.sessionId);
        attempts()->resume().setPendingResume(std::nullopt);
        ModuleSectionedResume(Preferences::instance()).clear(QStringLiteral("mod-sections"));
        if (module_.sId) ModuleSectionedResume(Preferences::instance()).clear(*module_.sId);
        world.opened.clear();
    }
    // The student signs out (what they kept goes aside for them) and signs in again on this home.
    void signOutAndIn() {
        const QString student = Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString());
        AccountHold::leave(student);
        Preferences::instance().remove(QStringLiteral("user_id"));
        QTest::qWait(50);
        Preferences::instance().setString(QStringLiteral("user_id"), student);
        QTest::qWait(50);
    }
    bool stored(const QString& id) {
        for (const McqSessionState& s : attempts()->sessions().listResumable())
            if (s.sessionId == id) return true;
        return false;
    }
    // The visible "Resume …" control of the place (a card's, a banner row's, a sheet row's, a
    // page's card).
    QWidget* resumeControl() const {
        for (QWidget* b : world.window()->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(b) || qobject_cast<Tappable*>(b)) && b->isVisible() &&
                (b->accessibleName() == QLatin1String("Resume") || b->accessibleName().startsWith(QLatin1String("Resume "))) &&
                SandboxScreenWorld::laidOut(b))
                return b;
        return nullptr;
    }
    QString topRoute() {
        const QStringList routes = world.navigator().routeNames();
        return routes.isEmpty() ? QString() : routes.last();
    }
    QString toast() const {
        for (auto* t : BottomToast::visibleToasts(world.window()))
            if (t) return t->message();
        return {};
    }
    // How long the message of `toast()` is fully shown: its life less its slide in and out.
    qint64 toastReadableMs() const {
        for (auto* t : BottomToast::visibleToasts(world.window()))
            if (t) return t->lifetimeMs() - 2 * BottomToastOverlayContainer::kSlideMs;
        return 0;
    }
    // The student's custom module on the sandbox (made once, by a quick create) and its questions.
    my_custom_test_list_model::Data module() {
        if (module_.sId) return module_;
        ApiService api;
        auto list = awaitTask(api.customTestList()).data.value_or(QList<my_custom_test_list_model::Data>());
        if (list.isEmpty()) {
            awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice), 15000);
            list = awaitTask(api.customTestList()).data.value_or(QList<my_custom_test_list_model::Data>());
        }
        module_ = list.value(0);
        return module_;
    }
    QList<test_data::TestData> moduleQuestions() {
        return awaitTask(ApiService().getCustomMacqQuestionList(QStringLiteral("All Questions"), module().sId.value_or(QString())));
    }
    QVariantMap hubArguments() {
        const my_custom_test_list_model::Data m = module();
        return {{"id", m.sId.value_or(QString())}, {"name", m.testName.value_or(QString())}, {"questionCount", m.numberOfQuestions.value_or(0)},
                {"duration", m.timeDuration.value_or(QString())}, {"repeatPolicy", "wrong_only"}};
    }
    // A practice over bookmarked questions begun on the sandbox, its first `answered` questions
    // answered there: the attempt's id.
    // `leftOut`: how many of the paper's last questions the practice leaves out (a practice over the
    // very questions of one left part-way takes that one up instead of beginning anew).
    QString bookmarkPracticeOnTheServer(int answered, int leftOut = 0) {
        QUrl url = world.apiRoot();
        url.setPath(url.path() + QStringLiteral("/bookmarks/unified/start-practice"));
        Json ids = Json::array();
        const QList<test_data::TestData> questions = paperQuestions();
        for (qsizetype i = 0; i < questions.size() - leftOut; ++i) ids.push_back(questions.at(i).sId.value_or(QString()).toStdString());
        const HttpReply reply = awaitTask(resilient_http_shim::post(
            url, StoredToken::authorize({{"Content-Type", "application/json"}}),
            QByteArray::fromStdString(Json{{"question_ids", ids}, {"mode", "practice"}, {"title", "Bookmarked MCQs"}}.dump())));
        const QString id = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(reply.body), "data"), "userExamId"));
        ApiService api;
        for (int i = 0; i < answered && !id.isEmpty(); ++i) {
            ApiService::AnswerWrite a;
            a.userExamId = id;
            a.questionId = paperQuestions().at(i).sId.value_or(QString());
            a.selectedOption = QStringLiteral("A");
            a.attempted = true;
            a.time = QStringLiteral("00:00:20");
            awaitTask(api.userAnswerExamCustomTest(a));
        }
        return id;
    }
    // A custom module of its own (as a reattempt makes one) with a practice of it begun on the
    // sandbox: the module's id and the practice's.
    std::pair<QString, QString> moduleWithAPractice(bool practice = true) {
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Renal week \u00B7 Reattempt (skipped)");
        request.description = QStringLiteral("A reattempt of the questions you chose.");
        request.numberOfQuestions = kQuestions;
        request.timeDuration = QStringLiteral("00:15:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const QString id = awaitTask(ApiService().createCustomTest(request)).sId.value_or(QString());
        const QString now = Clock::now().toString(Qt::ISODate);
        const Json body{{"customTest_id", id.toStdString()}, {"start_time", now.toStdString()}, {"end_time", now.toStdString()},
                        {"isAll", false}, {"isAllQSolve", false}, {"isPractice", practice}};
        const std::optional<Json> reply = awaitTask(world.scope()->get<BookmarkNewStore>()->onCreateCustomeExamApiCall(QStringLiteral("Custom"), body));
        return {id, reply ? json_kit::textForm(json_kit::valueAt(*reply, "_id")) : QString()};
    }
    // An attempt of a bank test (or its practice) or a mock begun on the sandbox: its id.
    QString bankAttemptOnTheServer(const QString& exam, bool practice) {
        const bool mock = exam.startsWith(QLatin1String("mock-"));
        QUrl url = world.apiRoot();
        url.setPath(url.path() + (mock ? QStringLiteral("/UserExam/createFullTestUserExam") : QStringLiteral("/v2/UserExam/create")));
        const QString now = Clock::now().toString(Qt::ISODate);
        const Json body{{"exam_id", exam.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                        {"start_time", now.toStdString()}, {"end_time", now.toStdString()}, {"isPractice", practice}};
        const Json reply = json_kit::parse(
            awaitTask(resilient_http_shim::post(url, StoredToken::authorize({{"Content-Type", "application/json"}}), QByteArray::fromStdString(body.dump())))
                .body);
        return json_kit::textForm(json_kit::valueAt(reply.contains("data") ? json_kit::valueAt(reply, "data") : reply, "_id"));
    }
    // The link of the coach's "Finish …" nudge for one attempt, as the server sends it.
    QString finishLink(const QString& attempt) {
        QUrl url = world.apiRoot();
        url.setPath(url.path() + QStringLiteral("/brain/nudges"));
        const Json reply = json_kit::parse(awaitTask(resilient_http_shim::get(url, StoredToken::authorize({}))).body);
        for (const Json& n : json_kit::valueAt(reply.contains("data") ? json_kit::valueAt(reply, "data") : reply, "nudges")) {
            const QString link = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(n, "cta"), "deeplink"));
            if (QUrlQuery(QUrl(link)).queryItemValue(QStringLiteral("resume")) == attempt) return link;
        }
        return {};
    }
    bool practiceSheetShown() const {
        for (auto* sheet : world.window()->findChildren<PracticeBottomSheet*>())
            if (sheet->isVisible()) return true;
        return false;
    }
    my_custom_test_list_model::Data module_;
};

// What a place did with a press of "Resume": the route it opened, the message it showed, the
// session it deleted, or nothing.
struct RowOutcome {
    QString what;  // "route:<name>", "message:<text>", "deleted", "not offered", "nothing"
    QVariantMap arguments;
};

}  // namespace

// Every kind of paused session the program saves (each as its own screen saves it) against
// every place that offers to resume it: each press of "Resume" opens the session's screen with
// that session handed over (its attempt, its questions, where it stopped), or shows the message
// its place gives for a kind it cannot open, or deletes a challenge, or the place does not offer
// it; never nothing.
class ResumeTableTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TableWorld> w_;

    RowOutcome press(const McqSessionState& session, const QString& place) {
        TableWorld& w = *w_;
        if (place == QLatin1String("launch sheet")) {
            // The launch prompt's choice and route (it is offered once per run).
            // What the device keeps, as the launch reads it.
            const std::optional<McqSessionState> offered = SessionResumeService::pickLaunchCandidate(w.attempts()->sessions().listResumable());
            if (!offered) return {QStringLiteral("not offered"), {}};
            if (!SessionResumeService::hasLaunchRoute(*offered)) {
                // Opened as the home's row opens it.
                const ResumeOutcome o = awaitTask(w.attempts()->resumer().resume(*offered, &w.attempts()->questionStore()));
                if (o.kind != ResumeOutcome::Kind::route) return {QStringLiteral("message:") + SessionResumeService::noRouteMessage(*offered), {}};
                return {QStringLiteral("route:") + o.routeName, o.arguments};
            }
            const auto route = SessionResumeService::launchRoute(*offered, SessionResumeService::savedPaper(*offered));
            if (!route) return {QStringLiteral("message:") + SessionResumeService::noRouteMessage(*offered), {}};
            w.attempts()->resume().setPendingResume(*offered);
            return {QStringLiteral("route:") + route->name, route->arguments};
        }
        if (place == QLatin1String("coach's Finish")) {
            // The coach names the attempt in its "Finish …" link; following the link opens
            // whatever the device keeps of it. (A module's section-wise test is kept by its
            // module, not as a session: the coach's link of it has nothing here to take up.)
            if (session.sessionId.isEmpty()) return {QStringLiteral("not offered"), {}};
            const QUrl link(QStringLiteral("morventazqd://mcq/custom?resume=") + session.userExamId.value_or(session.sessionId));
            const std::optional<DeepLinkResolution> to = deep_link_grammar::match(link);
            if (!to) return {QStringLiteral("nothing"), {}};
            w.world.open(to->route, to->arguments.value_or(QVariantMap()));
            const auto drawn = [&] { return w.topRoute() == QLatin1String("testExams"); };
            SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty() || !w.toast().isEmpty() || !w.stored(session.sessionId) || drawn(); }, 6000);
            if (drawn()) return {QStringLiteral("route:testExams"), {}};
            // A challenge's session is deleted and the link opens the list it would open
            // without an attempt.
            const bool listed = !w.world.opened.isEmpty() && w.world.opened.last().first == QLatin1String("testcategory");
            if (!w.world.opened.isEmpty() && !listed) return {QStringLiteral("route:") + w.world.opened.last().first, w.world.opened.last().second};
            if (!w.stored(session.sessionId)) return {QStringLiteral("deleted"), {}};
            if (!w.toast().isEmpty()) return {QStringLiteral("message:") + w.toast(), {}};
            return {listed ? QStringLiteral("route:testcategory") : QStringLiteral("nothing"), {}};
        }
        if (place == QLatin1String("home after signing in again")) {
            w.signOutAndIn();
            w.world.open(QStringLiteral("placePage"), QVariantMap{{"place", QStringLiteral("home paused row")}});
        } else if (place == QLatin1String("See all")) {
            w.world.open(QStringLiteral("continueWatchingScreen"),
                         QVariantMap{{"tab", session.sessionType == McqSessionType::mock ? "mocks" : "mcq"}});
        } else {
            w.world.open(QStringLiteral("placePage"), QVariantMap{{"place", place == QLatin1String("paused sessions sheet") ? QString() : place}});
            if (place == QLatin1String("paused sessions sheet"))
                startTask(QStringLiteral("sheet"), attempt_engine::showPausedSessionsSheet(w.world.navigator().topPage()));
            // The bank's home loads its strip once the strip is in the window (and its scope).
            if (auto* strip = w.world.window()->findChild<McqBankContinueStrip*>()) strip->load();
        }
        if (!SandboxScreenWorld::waitFor([&] { return w.resumeControl() != nullptr; }, 2500)) return {QStringLiteral("not offered"), {}};
        const QString page = w.topRoute();
        QTest::mouseClick(w.resumeControl(), Qt::LeftButton);
        SandboxScreenWorld::waitFor([&] {
            return !w.world.opened.isEmpty() || !w.toast().isEmpty() || !w.stored(session.sessionId) || w.topRoute() != page;
        }, 4000);
        if (!w.world.opened.isEmpty()) return {QStringLiteral("route:") + w.world.opened.last().first, w.world.opened.last().second};
        // A page of this window (a mock's page) opened over the place.
        if (w.topRoute() != page) return {QStringLiteral("route:") + w.topRoute(), {}};
        if (!w.stored(session.sessionId)) return {QStringLiteral("deleted"), {}};
        if (!w.toast().isEmpty()) return {QStringLiteral("message:") + w.toast(), {}};
        return {QStringLiteral("nothing"), {}};
    }

    // A list of papers on top (a mock's series): the row of the paper named `name` is pressed and
    // opens the paper's page.
    bool openListedPaper(const QString& name, const QString& page) {
        const auto row = [&]() -> Tappable* {
            for (Tappable* t : w_->world.window()->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName().startsWith(name) && SandboxScreenWorld::laidOut(t)) return t;
            return nullptr;
        };
        if (!SandboxScreenWorld::waitFor([&] { return row() != nullptr; }, 8000)) {
            return false;
        }
        QTest::mouseClick(row(), Qt::LeftButton);
        return SandboxScreenWorld::waitFor([&] {
            const QStringList routes = w_->world.navigator().routeNames();
            return !routes.isEmpty() && routes.last() == page;
        }, 8000);
    }

    // The page on top offers the session and is pressed; what it did.
    RowOutcome pressOnPage(const McqSessionState& session) {
        TableWorld& w = *w_;
        if (!SandboxScreenWorld::waitFor([&] { return w.resumeControl() != nullptr; }, 8000)) {
            return {QStringLiteral("not offered"), {}};
        }
        const QString page = w.topRoute();
        QTest::mouseClick(w.resumeControl(), Qt::LeftButton);
        SandboxScreenWorld::waitFor([&] {
            return !w.world.opened.isEmpty() || !w.toast().isEmpty() || !w.stored(session.sessionId) || w.practiceSheetShown() ||
                   w.topRoute() != page;
        }, 6000);
        if (!w.world.opened.isEmpty()) return {QStringLiteral("route:") + w.world.opened.last().first, w.world.opened.last().second};
        // A screen drawn in this window (the classic timed screen) opened over the page.
        if (w.topRoute() != page) return {QStringLiteral("route:") + w.topRoute(), {}};
        if (!w.toast().isEmpty()) return {QStringLiteral("message:") + w.toast(), {}};
        if (w.practiceSheetShown()) return {QStringLiteral("practice sheet"), {}};
        return {QStringLiteral("nothing"), {}};
    }

    // The instruction page's section-wise start finds the attempt kept for the module and asks
    // whether to continue it; "Continue" is pressed. What it did.
    RowOutcome continueSectionWise() {
        TableWorld& w = *w_;
        CustomModuleInstructionScreen* page = nullptr;
        if (!SandboxScreenWorld::waitFor([&] { return (page = w.world.window()->findChild<CustomModuleInstructionScreen*>()) != nullptr; }))
            return {QStringLiteral("nothing"), {}};
        const QString before = w.topRoute();
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("sectionWiseMode")), Qt::LeftButton);
        if (!page->shell()->acknowledged()) page->shell()->toggleAcknowledged();
        page->shell()->props().onStart();
        const auto button = [&]() -> QWidget* {
            for (auto* d : w.world.window()->findChildren<ExitConfirmDialog*>())
                for (auto* b : d->findChildren<QWidget*>())
                    if (b->isVisible() && b->accessibleName() == QLatin1String("Continue") && SandboxScreenWorld::laidOut(b)) return b;
            return nullptr;
        };
        if (!SandboxScreenWorld::waitFor([&] { return button() != nullptr; })) return {QStringLiteral("not offered"), {}};
        QTest::mouseClick(button(), Qt::LeftButton);
        SandboxScreenWorld::waitFor([&] { return w.topRoute() != before || !w.toast().isEmpty(); }, 8000);
        if (w.topRoute() != before) return {QStringLiteral("route:") + w.topRoute(), {}};
        if (!w.toast().isEmpty()) return {QStringLiteral("message:") + w.toast(), {}};
        return {QStringLiteral("nothing"), {}};
    }

    // The screen behind the route reads the arguments as the same attempt, at its question,
    // with the saved session handed over.
    void verifyHandedOver(const McqSessionState& s, const RowOutcome& o) {
        if (o.what == QLatin1String("route:testExams") && o.arguments.isEmpty()) return verifyClassicScreenTookItUp(s);
        const std::optional<McqSessionState>& pending = w_->attempts()->resume().pendingResume();
        QVERIFY2(pending && pending->sessionId == s.sessionId, "the session is handed over");
        QCOMPARE(pending->answers.size(), s.answers.size());
        const QString route = o.what.mid(6);
        if (route == QLatin1String("practicetestExams")) {
            const practice_attempt_rules::Launch l = practice_attempt_rules::Launch::fromArguments(o.arguments);
            QCOMPARE(l.userExamId, s.userExamId.value_or(s.sessionId));
            QCOMPARE(l.paperQuestions().size(), kQuestions);
            QCOMPARE(practice_attempt_rules::startQuestion(l, l.paperQuestions()), s.answers.isEmpty() ? 0 : kAt);
            QCOMPARE(l.fromBookmarks, s.sessionType == McqSessionType::bookmarkPractice);
            // Saved again as the same kind of session.
            QCOMPARE(practice_attempt_rules::sessionRecord(l, QDateTime::currentDateTime()).sessionType, s.sessionType);
        } else if (route == QLatin1String("testExams")) {
            // The module's test in the screen it was sat in, under its type and for its module,
            // so its hand-in opens the module's report; the clock comes from the kept session.
            const ClassicTestLaunch l = ClassicTestLaunch::fromArguments(o.arguments);
            QCOMPARE(l.userExamId, s.userExamId.value_or(s.sessionId));
            QCOMPARE(l.type, QStringLiteral("Custom"));
            QCOMPARE(l.id, s.topicId.value_or(QString()));
            // Said outright: a test without the flag would jump to the practice screen from its palette.
            QCOMPARE(l.isPracticeExam, std::optional<bool>(false));
            QCOMPARE(l.questions().size(), kQuestions);
        } else if (route == QLatin1String("examScreen")) {
            const ExamLaunch l = ExamLaunch::fromArguments(o.arguments);
            QCOMPARE(l.userexamId, s.userExamId.value_or(s.sessionId));
            QCOMPARE(l.id, s.mockExamId.value_or(QString()));
            // Its own type, its questions and the time it has left: a mock's clock ran on while
            // it was left, so it has no more than the time it booked leaves.
            const bool mock = s.sessionType == McqSessionType::mock;
            QCOMPARE(l.type, mock ? QStringLiteral("MockExam") : s.examType.value_or(QStringLiteral("McqExam")));
            if (s.examType) QCOMPARE(l.questions().size(), kQuestions);
            if (mock) {
                const qint64 left = exam_type_rules::parseHmsToSeconds(l.remainingTime);
                QVERIFY2(left > 0 && left <= exam_type_rules::parseHmsToSeconds(s.remainingTimeText()), qPrintable(l.remainingTime));
            } else {
                QCOMPARE(l.remainingTime, s.remainingTimeText());
            }
            QCOMPARE(ExamSessionTracker::newRecord(l, {}).sessionType, s.sessionType);
        } else if (route == QLatin1String("testMasterExams")) {
            // The mock's own attempt, at the question it was left on.
            QCOMPARE(o.arguments.value("userexamId").toString(), s.userExamId.value_or(QString()));
            QCOMPARE(o.arguments.value("id").toString(), s.mockExamId.value_or(QString()));
            QCOMPARE(o.arguments.value("queNo").toInt(), kAt + 1);
        } else if (route == QLatin1String("customTestExams")) {
            const custom_exam_session::Launch l = custom_exam_session::Launch::fromArguments(o.arguments);
            QCOMPARE(l.moduleId, s.customModuleId.value_or(QString()));
            QVERIFY(l.isResume);
        } else if (route == QLatin1String("allselecttestlist") && !o.arguments.isEmpty()) {
            QCOMPARE(o.arguments.value("id").toString(), s.mockExamId.value_or(QString()));
        } else if (route == QLatin1String("allselecttestlist")) {
            // The mock's page itself, drawn in this window, offers to resume the attempt (the
            // coach's rows press its Resume).
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w_->resumeControl() != nullptr; }, 8000));
        }
    }

    // The classic timed screen, drawn here, took the kept session up: the module's test under
    // its type, on the question it was left on, its answers kept and its clock going on from
    // the time it had left.
    void verifyClassicScreenTookItUp(const McqSessionState& s) {
        QPointer<TestExamScreen> screen = qobject_cast<TestExamScreen*>(w_->world.navigator().topPage());
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen && !screen->busyShown() && screen->engine()->current(); }));
        const ClassicTestLaunch& l = screen->engine()->launch();
        QCOMPARE(l.userExamId, s.userExamId.value_or(s.sessionId));
        QCOMPARE(l.type, QStringLiteral("Custom"));
        QCOMPARE(l.id, s.topicId.value_or(QString()));
        QCOMPARE(l.isPracticeExam, std::optional<bool>(false));
        QCOMPARE(screen->engine()->index(), kAt);
        const qint64 left = screen->engine()->remainingTime()->seconds();
        QVERIFY2(left <= 900 - s.elapsedSeconds && left >= 900 - s.elapsedSeconds - 3, qPrintable(QString::number(left)));
        const std::optional<McqSessionState>& current = w_->attempts()->sessions().currentSession();
        QVERIFY2(current && current->sessionId == s.sessionId, "the screen goes on with the kept session");
        QCOMPARE(current->answers.size(), s.answers.size());
    }

private slots:
    void initTestCase() {
        w_ = std::make_unique<TableWorld>();
        if (!w_->world.ready()) QSKIP("the sandbox did not start");
    }
    void cleanupTestCase() { w_.reset(); }

    // The coach's "Finish …" nudge for a paper of the student's own (a custom module's practice
    // or test left part-way), as the server words it: followed, it lands in that very attempt at
    // its question with the device's record of it, not on a list to look for it in. (First of
    // the table: the server names the two oldest unfinished attempts, which these two are.)
    void theCoachsNudgeResumesTheStudentsOwnAttempt_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a module's practice") << true << "route:practicetestExams";
        QTest::newRow("a module's test") << false << "route:customTestExams";
    }
    void theCoachsNudgeResumesTheStudentsOwnAttempt() {
        QFETCH(bool, practice);
        QFETCH(QString, expected);
        TableWorld& w = *w_;
        w.clear();
        w.module();  // the student's first module stays the one the other rows sit
        const auto [module, attempt] = w.moduleWithAPractice(practice);
        QVERIFY(!module.isEmpty() && !attempt.isEmpty());
        McqSessionState s;
        if (practice) {
            s = progressed(practiceRecord({{"testData", QVariant::fromValue(paper("Renal week \u00B7 Reattempt (skipped)"))},
                                           {"userexamId", attempt}, {"isPracticeExam", true}, {"id", module}, {"isAll", false},
                                           {"isCustom", true}, {"isFromBookmarks", true}, {"mainId", module}, {"type", "Custom"}}));
        } else {
            custom_exam_session::Launch l;
            l.userExamId = attempt;
            l.moduleId = module;
            s = progressed(custom_exam_session::newSession(l, IsoInstant::now()));
            s.examName = QStringLiteral("Renal week");
            s.totalQuestions = kQuestions;
        }
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        // The nudge the coach shows for this attempt, as the server sends it.
        QUrl url = w.world.apiRoot();
        url.setPath(url.path() + QStringLiteral("/brain/nudges"));
        const Json reply = json_kit::parse(awaitTask(resilient_http_shim::get(url, StoredToken::authorize({}))).body);
        QString link;
        for (const Json& n : json_kit::valueAt(reply.contains("data") ? json_kit::valueAt(reply, "data") : reply, "nudges"))
            if (const QString l = json_kit::textForm(json_kit::valueAt(json_kit::valueAt(n, "cta"), "deeplink")); l.contains(attempt)) link = l;
        QVERIFY2(!link.isEmpty(), reply.dump().c_str());
        const std::optional<DeepLinkResolution> to = deep_link_grammar::match(QUrl(link));
        QVERIFY2(to, qPrintable(link));
        w.world.open(to->route, to->arguments.value_or(QVariantMap()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty() || !w.toast().isEmpty(); }, 8000));
        const RowOutcome o = w.world.opened.isEmpty() ? RowOutcome{QStringLiteral("message:") + w.toast(), {}}
                                                   : RowOutcome{QStringLiteral("route:") + w.world.opened.last().first, w.world.opened.last().second};
        QCOMPARE(o.what, expected);
        verifyHandedOver(s, o);
        // The attempt took the link's page: Back from it lands where the nudge was followed.
        QCOMPARE(w.world.navigator().routeNames(), (QStringList{QStringLiteral("home"), o.what.mid(6)}));
    }

    // On a home that keeps no session of an attempt the server holds unfinished (a fresh home, or
    // another computer), the coach's "Finish …" opens the attempt's paper's page, which offers to
    // go on with it from the server's record; never the list of the student's own tests.
    void theCoachsFinishOpensThePapersPageWhereNoSessionIsKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        QTest::newRow("timed test") << "timed test" << "ShowTestScreen";
        QTest::newRow("practice of a test") << "practice of a test" << "ShowTestScreen";
        QTest::newRow("mock") << "mock" << "chooseTestScreen";
        QTest::newRow("bookmark practice") << "bookmark practice" << unified_bookmarks::kHubRoute;
        QTest::newRow("custom module practice") << "custom module practice" << custom_module_hub::hubRoute();
        QTest::newRow("custom module test") << "custom module test" << custom_module_hub::hubRoute();
    }
    void theCoachsFinishOpensThePapersPageWhereNoSessionIsKept() {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        TableWorld& w = *w_;
        w.clear();
        w.module();  // the student's first module stays the one the other rows sit
        QString attempt, paper;
        if (kind == QLatin1String("timed test") || kind == QLatin1String("practice of a test")) {
            paper = QStringLiteral("exam-card-t1");
            attempt = w.bankAttemptOnTheServer(paper, kind == QLatin1String("practice of a test"));
        } else if (kind == QLatin1String("mock")) {
            paper = QStringLiteral("mock-grand-1");
            attempt = w.bankAttemptOnTheServer(paper, false);
        } else if (kind == QLatin1String("bookmark practice")) {
            attempt = w.bookmarkPracticeOnTheServer(1);
        } else {
            std::tie(paper, attempt) = w.moduleWithAPractice(kind == QLatin1String("custom module practice"));
        }
        QVERIFY(!attempt.isEmpty());
        QVERIFY(w.attempts()->sessions().listResumable().isEmpty());
        const QString link = w.finishLink(attempt);
        QVERIFY2(!link.isEmpty(), qPrintable(attempt));
        const std::optional<DeepLinkResolution> to = deep_link_grammar::match(QUrl(link));
        QVERIFY2(to, qPrintable(link));
        w.world.open(to->route, to->arguments.value_or(QVariantMap()));
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return w.topRoute() != QLatin1String("resumeAttempt") || !w.world.opened.isEmpty(); }, 8000),
                 qPrintable(link));
        QVERIFY2(w.world.opened.isEmpty(), qPrintable(w.world.opened.value(0).first));
        // The paper's page took the link's page: Back from it lands where the nudge was followed.
        QCOMPARE(w.world.navigator().routeNames(), (QStringList{QStringLiteral("home"), route}));
        // The page is the attempt's own paper's (a mock's, its series').
        const QVariantMap page = to->arguments.value_or(QVariantMap()).value(QStringLiteral("paperArguments")).toMap();
        if (!paper.isEmpty() && kind != QLatin1String("mock")) QCOMPARE(page.value(QStringLiteral("id")).toString(), paper);
        QVERIFY(w.toast().isEmpty());
    }

    // A link naming an attempt that neither this device nor the server knows says so on the
    // student's own tests, rather than showing the list as though the attempt were on it.
    void aLinkToAnUnknownAttemptSaysSo() {
        TableWorld& w = *w_;
        w.clear();
        const std::optional<DeepLinkResolution> to = deep_link_grammar::match(QUrl(QStringLiteral("morventazqd://mcq/custom?resume=ue-nowhere")));
        QVERIFY(to);
        w.world.open(to->route, to->arguments.value_or(QVariantMap()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.toast().isEmpty(); }, 6000));
        QCOMPARE(w.toast(), SessionResumeService::noRouteMessage(McqSessionState{}));
        QCOMPARE(w.topRoute(), QStringLiteral("testcategory"));
    }

    void eachPlaceResumesEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        // kind → the outcome at each place, in the order of `places`.
        const QStringList places{"home paused row", "MCQ bank cards", "MCQ bank banner", "paused sessions sheet", "See all", "launch sheet",
                                 "home after signing in again", "coach's Finish"};
        const QString exam = QStringLiteral("route:examScreen"), practice = QStringLiteral("route:practicetestExams");
        const QString custom = QStringLiteral("route:customTestExams"), no = QStringLiteral("not offered");
        const QString classic = QStringLiteral("route:testExams");
        const QList<std::pair<QString, QStringList>> table{
            {"timed test", {exam, exam, exam, exam, exam, exam, exam, exam}},
            {"practice of a test", {practice, practice, practice, practice, practice, practice, practice, practice}},
            {"bookmark practice", {practice, practice, practice, practice, practice, practice, practice, practice}},
            {"bookmark practice left unanswered", {practice, practice, practice, practice, practice, practice, practice, practice}},
            // Sat in the practice player in test mode, it goes back there with its clock.
            {"test of bookmarks", {practice, practice, practice, practice, practice, practice, practice, practice}},
            // Kept as practices, they go back to the timed exam screen with their clocks.
            {"bookmark test", {exam, exam, exam, exam, exam, exam, exam, exam}},
            {"custom test", {exam, exam, exam, exam, exam, exam, exam, exam}},
            {"module practice", {practice, practice, practice, practice, practice, practice, practice, practice}},
            {"module reattempt practice", {practice, practice, practice, practice, practice, practice, practice, practice}},
            {"custom module test", {custom, custom, custom, custom, custom, custom, custom, custom}},
            // Sat in the classic timed screen, it goes on there, to be reported as the module's.
            {"module classic test", {classic, classic, classic, classic, classic, classic, classic, classic}},
            // Continued from its module's page only.
            {"custom module section test", {no, no, no, no, no, no, no, no}},
            // Every place resumes a mock straight into its attempt, never onto its page to be
            // resumed a second time, in the timed exam it was first sat in; a practice of it goes
            // on in the practice mock screen.
            {"mock", {"route:examScreen", no, "route:examScreen", "route:examScreen", "route:examScreen", "route:examScreen",
                      "route:examScreen", "route:examScreen"}},
            {"practice mock", {"route:practicemastertestExams", no, "route:practicemastertestExams", "route:practicemastertestExams",
                               "route:practicemastertestExams", "route:practicemastertestExams", "route:practicemastertestExams",
                               "route:practicemastertestExams"}},
            // The quiz of the day and the challenges are sat in one go and keep no paused
            // session; a challenge's session another version kept is deleted where it is pressed.
            {"challenge", {"deleted", no, "deleted", "deleted", "deleted", no, "deleted", "deleted"}},
        };
        for (const auto& [kind, outcomes] : table)
            for (int i = 0; i < places.size(); ++i)
                QTest::newRow(qPrintable(kind + QStringLiteral(" / ") + places[i])) << kind << places[i] << outcomes[i];
    }
    // Each kind is named for what it is wherever it is listed: the home's card says which kind
    // of session it is; the library's See all lists it under All, and its kind's chip, which
    // counts the server's rows, does not show it.
    void eachKindIsNamedForWhatItIs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("chip");
        QTest::newRow("timed test") << "timed test" << "TEST" << "Test";
        QTest::newRow("practice of a test") << "practice of a test" << "PRACTICE" << "Practice";
        QTest::newRow("bookmark practice") << "bookmark practice" << "BOOKMARKS" << "Bookmarks";
        QTest::newRow("test of bookmarks") << "test of bookmarks" << "BOOKMARKS" << "Bookmarks";
        QTest::newRow("module practice") << "module practice" << "CUSTOM" << "Custom";
        QTest::newRow("custom module test") << "custom module test" << "CUSTOM" << "Custom";
        // A module's test sat in the classic timed screen is a custom test too.
        QTest::newRow("module classic test") << "module classic test" << "CUSTOM" << "Custom";
    }
    void eachKindIsNamedForWhatItIs() {
        QFETCH(QString, kind);
        QFETCH(QString, pill);
        QFETCH(QString, chip);
        w_->clear();
        const McqSessionState s = sessionOf(kind);
        w_->attempts()->sessions().startSession(s);
        w_->attempts()->sessions().releaseSession(s.sessionId);
        w_->world.open(QStringLiteral("placePage"), QVariantMap{{"place", QStringLiteral("home paused row")}});
        const auto card = [&]() -> QWidget* {
            for (QWidget* c : w_->world.window()->findChildren<QWidget*>(QStringLiteral("attemptResumeCard")))
                if (c->isVisible()) return c;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card() != nullptr; }));
        QCOMPARE(card()->accessibleDescription(), pill);

        w_->world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        const auto button = [&](const QString& label) {
            return w_->world.window()->findChild<QAbstractButton*>(QStringLiteral("filter") + label);
        };
        const auto counted = [&](const QString& label) {
            const QString name = button(label) ? button(label)->accessibleName() : QString();  // "Test, 2 attempts"
            return name.section(QStringLiteral(", "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        };
        const auto resumeOfIt = [&] {
            for (QWidget* b : w_->world.window()->findChildren<QWidget*>())
                if (b->isVisible() && SandboxScreenWorld::laidOut(b) && b->accessibleName().startsWith(QLatin1String("Resume ")) &&
                    b->accessibleName().contains(s.examName))
                    return b;
            return static_cast<QWidget*>(nullptr);
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(chip) && resumeOfIt() != nullptr; }));
        const int before = counted(chip);
        QTest::mouseClick(button(chip), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(chip) && button(chip)->isChecked(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return resumeOfIt() == nullptr; }));
        QCOMPARE(counted(chip), before);
    }

    // A module's test begun from its instructions (one timer), answered on its first question
    // and left with "Yes" to "Do you want to exit the exam?": it is kept with its answer and
    // its clock, nothing is left waiting to sync, and the module's page offers it, resuming it
    // in the classic timed screen it was sat in, as the module's test.
    void aModuleTestLeftAtItsExitQuestionIsOfferedAgain() {
        TableWorld& w = *w_;
        w.clear();
        const my_custom_test_list_model::Data m = w.module();
        const QString moduleId = m.sId.value_or(QString());
        QVERIFY2(!moduleId.isEmpty(), "the student has a custom module");
        SandboxScreenWorld::waitFor([] { return !OfflineQueue::instance().isFlushing(); }, 5000);
        const int waitingBefore = OfflineQueue::instance().pendingCount();
        w.world.open(custom_module_hub::instructionRoute(),
                     QVariantMap{{"moduleId", moduleId}, {"moduleName", m.testName.value_or(QString())},
                                 {"numberOfQuestions", m.numberOfQuestions.value_or(0)}, {"timeDuration", m.timeDuration.value_or(QString())}});
        CustomModuleInstructionScreen* page = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (page = w.world.window()->findChild<CustomModuleInstructionScreen*>()) != nullptr; }));
        if (!page->shell()->acknowledged()) page->shell()->toggleAcknowledged();
        QTest::mouseClick(page->shell()->startButton(), Qt::LeftButton);
        QPointer<TestExamScreen> exam;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            exam = w.world.window()->findChild<TestExamScreen*>();
            return exam && !exam->optionCards().isEmpty() && !exam->busyShown();
        }, 10000));
        QTest::mouseClick(exam->optionCards().value(3), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return exam && !exam->busyShown(); }));
        QTest::qWait(1200);  // the clock moves before the student leaves
        exam->setFocus();
        QTest::keyClick(exam, Qt::Key_Escape);
        CustomTestCancelDialogBox* ask = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (ask = w.world.window()->findChild<CustomTestCancelDialogBox*>()) != nullptr; }));
        QTest::mouseClick(ask->yesButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return exam.isNull(); }));

        std::optional<McqSessionState> kept;
        for (const McqSessionState& s : w.attempts()->sessions().listResumable())
            if (s.mockExamId == moduleId) kept = s;
        QVERIFY2(kept, "the module's test left part-way is kept");
        QCOMPARE(kept->answers.size(), 1);
        QCOMPARE(kept->answers.value(0).questionIndex, 0);
        QVERIFY(kept->elapsedSeconds >= 1);
        QCOMPARE(resume_meta::resolveResumeMeta(*kept).typeLabel, QStringLiteral("CUSTOM"));
        SandboxScreenWorld::waitFor([] { return !OfflineQueue::instance().isFlushing(); }, 5000);
        QCOMPARE(OfflineQueue::instance().pendingCount(), waitingBefore);

        w.world.opened.clear();
        w.world.open(custom_module_hub::hubRoute(), w.hubArguments());
        const RowOutcome o = pressOnPage(*kept);
        QCOMPARE(o.what, QStringLiteral("route:testExams"));
        QPointer<TestExamScreen> resumed = qobject_cast<TestExamScreen*>(w.world.navigator().topPage());
        QVERIFY(resumed);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return resumed && !resumed->optionCards().isEmpty() && !resumed->busyShown(); }));
        const ClassicTestLaunch& l = resumed->engine()->launch();
        QCOMPARE(l.userExamId, kept->userExamId.value_or(QString()));
        QCOMPARE(l.type, QStringLiteral("Custom"));
        QCOMPARE(l.id, moduleId);
        // On the question it was left on, its answer chosen, the clock at the time it had left.
        QCOMPARE(resumed->engine()->index(), 0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return resumed && resumed->optionCards().value(3)->chosen(); }));
        const qint64 total = classic_answer_rules::parseDuration(l.paper.timeDuration).value_or(0);
        QVERIFY(total > 0);
        const qint64 left = resumed->engine()->remainingTime()->seconds();
        QVERIFY2(left <= total - kept->elapsedSeconds && left >= total - kept->elapsedSeconds - 3, qPrintable(QString::number(left)));
        const std::optional<McqSessionState>& current = w.attempts()->sessions().currentSession();
        QVERIFY2(current && current->sessionId == kept->sessionId, "the screen goes on with the kept session");
        QCOMPARE(current->answers.size(), 1);
    }

    // The paper's own page resumes the paused attempt: a test's page, a mock's page, the MCQ
    // bank's home for a paper of the student's own (its strip of paused sessions).
    void theSessionsPageResumesIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("timed test") << "timed test" << "ShowTestScreen" << "route:testInstructionScreen";
        // The test's Test card offers only a paused timed attempt: a practice the device kept is
        // never reopened as the timed test (its practice card resumes the practice the server
        // holds as one).
        QTest::newRow("practice of a test") << "practice of a test" << "ShowTestScreen" << "not offered";
        QTest::newRow("mock") << "mock" << "allselecttestlist" << "route:examScreen";
        QTest::newRow("practice mock") << "practice mock" << "allselecttestlist" << "route:practicemastertestExams";
        QTest::newRow("module practice") << "module practice" << "testcategory" << "route:practicetestExams";
        QTest::newRow("custom module test") << "custom module test" << "testcategory" << "route:customTestExams";
        QTest::newRow("module reattempt practice") << "module reattempt practice" << "testcategory" << "route:practicetestExams";
    }
    void theSessionsPageResumesIt() {
        QFETCH(QString, kind);
        QFETCH(QString, page);
        QFETCH(QString, expected);
        w_->clear();
        const McqSessionState s = sessionOf(kind);
        w_->attempts()->sessions().startSession(s);
        w_->attempts()->sessions().releaseSession(s.sessionId);
        w_->world.open(page, QVariantMap{{"id", s.mockExamId.value_or(QString())}, {"type", "topic"}});
        // A test's page opened by its id alone is titled with its paper's name.
        if (page == QLatin1String("ShowTestScreen")) {
            const auto title = [&] {
                auto* t = w_->world.window()->findChild<KitText*>(QStringLiteral("showTestTitle"));
                return t ? t->text() : QString();
            };
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return title() == s.examName; }), qPrintable(title()));
        }
        const RowOutcome o = pressOnPage(s);
        QCOMPARE(o.what, expected);
        if (o.what == QLatin1String("not offered")) return;
        if (o.what == QLatin1String("route:testInstructionScreen")) {
            // The instruction page takes the paused attempt up by its id.
            QCOMPARE(o.arguments.value("userExamId").toString(), s.userExamId.value_or(s.sessionId));
            return;
        }
        const std::optional<McqSessionState>& pending = w_->attempts()->resume().pendingResume();
        QVERIFY2(pending && pending->sessionId == s.sessionId, "the session is handed over");
        QCOMPARE(pending->answers.size(), s.answers.size());
    }

    // The bookmarks hub (where a practice of bookmarks is begun): its "Practice all bookmarked
    // MCQs" opens the practice page, whose Resume takes up the practice the server holds, at its
    // first unanswered question, with the device's record of it; also a practice left before its
    // first answer, which its leave question promised could be resumed and the paused lists offer.
    // The rows share a student: each begins its practice over other questions than the last row's,
    // which that row left part-way.
    void theBookmarksHubResumesThePractice_data() {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("two answered") << 2 << 0;
        QTest::newRow("left before its first answer") << 0 << 1;
    }
    void theBookmarksHubResumesThePractice() {
        QFETCH(int, answered);
        QFETCH(int, leftOut);
        TableWorld& w = *w_;
        w.clear();
        UnifiedBookmarksService bookmarks({}, nullptr, nullptr);
        QVERIFY(awaitTask(bookmarks.toggleMcqBookmark(QStringLiteral("exam-card-t1"), true, paperQuestions().first().sId.value_or(QString())))
                != BookmarkToggleStatus::failed);
        const QString attempt = w.bookmarkPracticeOnTheServer(answered, leftOut);
        QVERIFY(!attempt.isEmpty());
        McqSessionState s = practiceRecord({{"userexamId", attempt}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                                            {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}},
                                           true);
        if (answered > 0) s = progressed(s);
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        const std::optional<DeepLinkResolution> to = deep_link_grammar::match(QUrl(QStringLiteral("morventazqd://bookmarks")));
        QVERIFY(to);
        QCOMPARE(to->route, unified_bookmarks::kHubRoute);
        w.world.open(to->route, to->arguments.value_or(QVariantMap()));
        const auto practiceAll = [&]() -> QWidget* {
            for (auto* t : w.world.window()->findChildren<QWidget*>(QStringLiteral("quickPractice")))
                if (t->isVisible() && SandboxScreenWorld::laidOut(t)) return t;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return practiceAll() != nullptr; }, 8000));
        QTest::mouseClick(practiceAll(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.topRoute() == unified_bookmarks::kPracticeFilterRoute; }, 8000));
        const RowOutcome o = pressOnPage(s);
        QCOMPARE(o.what, QStringLiteral("route:practicetestExams"));
        QCOMPARE(o.arguments.value("userexamId").toString(), attempt);
        QCOMPARE(o.arguments.value("queNo").toInt(), answered);
        QVERIFY(w.stored(s.sessionId));
    }

    // The page each kind of session belongs to: a custom module's page resumes its test and its
    // practice, its instruction page continues its section-wise test, the bookmarks' practice
    // block resumes the practice the server names as in progress, the module's launcher resumes
    // the timed attempt of that module left in the timed exam screen (instead of starting a
    // second one), and the page of a test of bookmarks or of another custom test offers no paused
    // timed attempt (the lists do).
    void eachKindOnItsOwnPage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("custom module test") << "custom module test" << "route:customTestExams";
        QTest::newRow("module practice") << "module practice" << "route:practicetestExams";
        QTest::newRow("custom module section test") << "custom module section test" << "route:customModuleSectionedAttempt";
        QTest::newRow("bookmark practice") << "bookmark practice" << "route:practicetestExams";
        QTest::newRow("bookmark test") << "bookmark test" << "not offered";
        QTest::newRow("custom test") << "custom test" << "not offered";
        QTest::newRow("module's timed test on its launcher") << "module launcher test" << "route:examScreen";
        QTest::newRow("module's test in the classic timed screen") << "module classic test" << "route:testExams";
        // The module's own launcher page offers it too.
        QTest::newRow("module's classic test on its launcher") << "module classic test on its launcher" << "route:testExams";
        // Its page's "Resume Practice" takes up the practice left paused here, at its question
        // with its answers (the pools' sheet would start another).
        QTest::newRow("module reattempt practice") << "module reattempt practice" << "route:practicetestExams";
    }
    void eachKindOnItsOwnPage() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        TableWorld& w = *w_;
        w.clear();
        const QString moduleId = w.module().sId.value_or(QString());
        QVERIFY2(!moduleId.isEmpty(), "the student has a custom module");
        QString ownTestId = moduleId;  // the test whose launcher page is the session's own
        const my_custom_test_list_model::Data m = w.module();
        McqSessionState s;
        int leftAt = -1;
        if (kind == QLatin1String("custom module section test")) {
            leftAt = keepSectionedModuleTest(moduleId, w.moduleQuestions());
            QVERIFY(leftAt > 1);
        } else if (kind == QLatin1String("bookmark practice")) {
            // Two answers reached the server before the student left; the device kept the rest. Over
            // questions of its own, so that it is the newest of the student's open practices of
            // bookmarks (one over the questions of an open one would take that one up).
            const QString attempt = w.bookmarkPracticeOnTheServer(2, 3);
            QVERIFY(!attempt.isEmpty());
            s = progressed(practiceRecord({{"userexamId", attempt}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                                           {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}},
                                          true));
        } else if (kind == QLatin1String("module reattempt practice")) {
            const auto [reattempt, practice] = w.moduleWithAPractice();
            QVERIFY(!reattempt.isEmpty() && !practice.isEmpty());
            s = progressed(practiceRecord({{"testData", QVariant::fromValue(paper("Renal week \u00B7 Reattempt (skipped)"))},
                                           {"userexamId", practice}, {"isPracticeExam", true}, {"id", reattempt}, {"isAll", false},
                                           {"isCustom", true}, {"isFromBookmarks", true}, {"mainId", reattempt}, {"type", "Custom"}}));
            ownTestId = reattempt;
        } else if (kind == QLatin1String("module launcher test")) {
            // As the launcher's "Attempt Now" starts it: the timed exam screen under "Custom",
            // for the module, two answers given before the student left.
            ExamLaunch l;
            l.id = l.userexamId = QStringLiteral("ue-module-kept");
            l.remainingTime = QStringLiteral("00:15:00");
            l.examName = m.testName.value_or(QStringLiteral("Daily practice"));
            l.type = QStringLiteral("Custom");
            l.customTestId = moduleId;
            s = progressed(ExamSessionTracker::newRecord(l, paperQuestions()));
        } else {
            const bool classic = kind.startsWith(QLatin1String("module classic test"));
            s = sessionOf(classic ? QStringLiteral("module classic test") : kind);
            if (s.customModuleId) s.customModuleId = moduleId;
            if (classic) s.mockExamId = s.topicId = moduleId;
            if (kind == QLatin1String("module practice")) s.topicId = moduleId;
        }
        if (!s.sessionId.isEmpty()) {
            w.attempts()->sessions().startSession(s);
            w.attempts()->sessions().releaseSession(s.sessionId);
        }
        if (kind == QLatin1String("custom module test") || kind == QLatin1String("module practice") ||
            kind == QLatin1String("module classic test")) {
            w.world.open(custom_module_hub::hubRoute(), w.hubArguments());
        } else if (kind == QLatin1String("custom module section test")) {
            w.world.open(custom_module_hub::instructionRoute(),
                         QVariantMap{{"moduleId", moduleId}, {"moduleName", m.testName.value_or(QString())},
                                     {"numberOfQuestions", m.numberOfQuestions.value_or(0)}, {"timeDuration", m.timeDuration.value_or(QString())}});
        } else if (kind == QLatin1String("bookmark practice")) {
            w.world.open(QStringLiteral("placePage"), QVariantMap{{"place", QStringLiteral("bookmark practice dashboard")}});
        } else {
            // The test's own page, loaded (its practice block shows), before it is read for the
            // paused attempt.
            const bool bookmarks = kind == QLatin1String("bookmark test");
            w.world.open(bookmark_tests::launcherRoute(),
                         QVariantMap{{"type", bookmarks ? "McqBookmark" : "Custom"}, {"id", ownTestId}, {"title", s.examName},
                                     {"questionCount", "6"}, {"time", "15"}, {"isCustom", !bookmarks}, {"isAll", false}});
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<QWidget*>(QStringLiteral("practiceBlock")) != nullptr; }));
        }
        const RowOutcome o = kind == QLatin1String("custom module section test") ? continueSectionWise() : pressOnPage(s);
        QCOMPARE(o.what, expected);
        if (kind == QLatin1String("custom module section test")) {
            auto* page = qobject_cast<SectionedAttemptPage*>(w.world.navigator().topPage());
            QVERIFY(page);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return page->screen()->bundle().current() != nullptr; }));
            // The same attempt, in the section and at the question it was left at, its answers kept.
            QCOMPARE(page->state().sectionIndex(), 1);
            QCOMPARE(page->state().remainingSeconds(), 120);
            QCOMPARE(page->state().questionIndex(), leftAt);
            QCOMPARE(page->state().progress().answers.value(0), QStringLiteral("A"));
            QCOMPARE(page->state().progress().answers.value(1), QStringLiteral("B"));
        } else if (kind == QLatin1String("bookmark practice")) {
            // The attempt the server names, at its first unanswered question; the player takes
            // up the device's record of it by that attempt.
            QCOMPARE(o.arguments.value("userexamId").toString(), s.sessionId);
            QCOMPARE(o.arguments.value("queNo").toInt(), 2);
            QVERIFY(w.stored(s.sessionId));
        } else if (o.what == QLatin1String("route:testExams")) {
            verifyHandedOver(s, o);
            QCOMPARE(s.topicId.value_or(QString()), moduleId);
        } else if (o.what == QLatin1String("route:examScreen")) {
            // The same attempt, with its answers, its type and the time it has left.
            verifyHandedOver(s, o);
            if (kind.startsWith(QLatin1String("module classic test"))) QCOMPARE(ExamLaunch::fromArguments(o.arguments).questions().size(), kQuestions);
            // Handed in as the module's test, whichever screen it was sat in.
            QCOMPARE(ExamLaunch::fromArguments(o.arguments).customTestId, moduleId);
        } else if (o.what.startsWith(QLatin1String("route:"))) {
            const std::optional<McqSessionState>& pending = w.attempts()->resume().pendingResume();
            QVERIFY2(pending && pending->sessionId == s.sessionId, "the session is handed over");
            QCOMPARE(pending->answers.size(), s.answers.size());
            if (o.what == QLatin1String("route:practicetestExams")) {
                QCOMPARE(o.arguments.value("userexamId").toString(), s.userExamId.value_or(QString()));
                QCOMPARE(o.arguments.value("mainId").toString(), ownTestId);
            } else {
                const custom_exam_session::Launch l = custom_exam_session::Launch::fromArguments(o.arguments);
                QCOMPARE(l.moduleId, moduleId);
                QVERIFY(l.isResume);
            }
        }
    }

    // With every slot for paused attempts taken, a module's launcher tells the student before it
    // starts anything: no attempt opens (no clock runs under the notice) and none is made to be
    // left behind; the paused ones stay as they were.
    void thePauseLimitIsToldBeforeAnAttemptStarts_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Start Practice") << "Start Practice";
        QTest::newRow("Attempt Now") << "Attempt Now";
    }
    void thePauseLimitIsToldBeforeAnAttemptStarts() {
        QFETCH(QString, button);
        TableWorld& w = *w_;
        w.clear();
        const QStringList kinds{"timed test", "practice of a test", "bookmark practice", "custom test", "custom module test"};
        for (const QString& kind : kinds) {
            const McqSessionState s = sessionOf(kind);
            w.attempts()->sessions().startSession(s);
            w.attempts()->sessions().releaseSession(s.sessionId);
        }
        QCOMPARE(w.attempts()->sessions().listResumable().size(), McqSessionPersistence::kMaxResumable);
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Renal sprint");
        request.numberOfQuestions = kQuestions;
        request.timeDuration = QStringLiteral("00:15:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const QString module = awaitTask(ApiService().createCustomTest(request)).sId.value_or(QString());
        QVERIFY(!module.isEmpty());
        w.world.open(bookmark_tests::launcherRoute(), QVariantMap{{"type", "Custom"}, {"id", module}, {"title", "Renal sprint"},
                                                                  {"questionCount", "10"}, {"time", "15"}, {"isCustom", true}, {"isAll", false}});
        const QString launcher = w.topRoute();
        const auto control = [&]() -> QWidget* {
            for (QWidget* b : w.world.window()->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == button && SandboxScreenWorld::laidOut(b)) return b;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return control() != nullptr; }, 8000));
        QTest::mouseClick(control(), Qt::LeftButton);
        const auto told = [&] {
            for (auto* d : w.world.window()->findChildren<ExitConfirmDialog*>())
                if (d->isVisible() && d->accessibleName() == QLatin1String("You've hit the pause limit")) return true;
            return false;
        };
        SandboxScreenWorld::waitFor([&] { return told() || !w.world.opened.isEmpty() || w.topRoute() != launcher; }, 6000);
        QVERIFY2(w.world.opened.isEmpty() && w.topRoute() == launcher, qPrintable(w.topRoute()));
        QVERIFY(told());
        QCOMPARE(w.attempts()->sessions().listResumable().size(), McqSessionPersistence::kMaxResumable);
        // "Back" leaves the launcher as it was.
        for (auto* d : w.world.window()->findChildren<ExitConfirmDialog*>())
            for (QWidget* b : d->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Back")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !told(); }));
        QCOMPARE(w.topRoute(), launcher);
    }

    // A Grand Mock left running in the timed exam screen, as that screen keeps it, resumed from
    // the launch sheet or the home's paused row: straight into its attempt (never onto the mock's
    // page to be resumed a second time), the paper its series lists with the questions it was
    // sat with, at the question it was left on.
    void aPausedMockResumesStraightIntoItsAttempt_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("launch sheet") << "launch sheet";
        QTest::newRow("home paused row") << "home paused row";
    }
    void aPausedMockResumesStraightIntoItsAttempt() {
        QFETCH(QString, place);
        w_->clear();
        const QString name = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");
        // As the series opens it.
        w_->world.open(QStringLiteral("chooseTestScreen"), QVariantMap{{"id", "cat-mocks"}, {"type", "topic"}});
        QVERIFY(openListedPaper(QStringLiteral("Grand Mock 1"), QStringLiteral("allselecttestlist")));
        const auto* fromSeries = qobject_cast<AllSelectTestList*>(w_->world.navigator().topPage());
        QVERIFY(fromSeries);
        const TestExamPaperListModel listed = fromSeries->shownPaper();
        QCOMPARE(listed.examName.value_or(QString()), name);
        // The attempt the timed exam screen keeps of it, left running.
        ExamLaunch l;
        l.paper = listed;
        l.paper->test = paperQuestions();
        l.id = QStringLiteral("mock-grand-1");
        l.userexamId = QStringLiteral("ue-grand-left");
        l.type = QStringLiteral("MockExam");
        McqSessionState s = ExamSessionTracker::newRecord(l, {});
        s.currentQuestionIndex = kAt;
        QCOMPARE(s.sessionType, McqSessionType::mock);
        w_->clear();
        w_->attempts()->sessions().startSession(s);
        w_->attempts()->sessions().releaseSession(s.sessionId);
        const RowOutcome o = press(s, place);
        QCOMPARE(o.what, QStringLiteral("route:examScreen"));
        QCOMPARE(o.arguments.value(QStringLiteral("type")).toString(), QStringLiteral("MockExam"));
        QCOMPARE(o.arguments.value(QStringLiteral("userexamId")).toString(), QStringLiteral("ue-grand-left"));
        QCOMPARE(o.arguments.value(QStringLiteral("id")).toString(), QStringLiteral("mock-grand-1"));
        const auto paper = o.arguments.value(QStringLiteral("testData")).value<TestExamPaperListModel>();
        QCOMPARE(paper.examName, listed.examName);
        QCOMPARE(paper.timeDuration, listed.timeDuration);
        QCOMPARE(paper.test.value_or(QList<test_data::TestData>()).size(), paperQuestions().size());
        const std::optional<McqSessionState>& pending = w_->attempts()->resume().pendingResume();
        QVERIFY(pending && pending->sessionId == s.sessionId);
    }

    void eachPlaceResumesEachKind() {
        QFETCH(QString, kind);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        w_->clear();
        McqSessionState s;
        if (kind == QLatin1String("custom module section test")) {
            keepSectionedModuleTest();
        } else {
            s = sessionOf(kind);
            QVERIFY2(!s.sessionId.isEmpty(), qPrintable(kind));
            w_->attempts()->sessions().startSession(s);
            w_->attempts()->sessions().releaseSession(s.sessionId);
        }
        const RowOutcome o = press(s, place);
        QCOMPARE(o.what, expected);
        if (o.what.startsWith(QLatin1String("route:"))) verifyHandedOver(s, o);
    }

    // A custom module's test left part-way and taken up again (as after a restart): its clock
    // goes on at the time it showed when the student left, not at the last of its 10-second
    // checkpoints.
    void aCustomTestsClockGoesOnAtWhatWasLeft() {
        TableWorld& w = *w_;
        w.clear();
        const my_custom_test_list_model::Data m = w.module();
        const std::optional<int> total = custom_test_durations::limitSeconds(m.timeDuration.value_or(QString()));
        QVERIFY2(total && *total > 60, "the module is timed");
        McqSessionState s = sessionOf(QStringLiteral("custom module test"));
        s.customModuleId = m.sId;
        // Left a second after a checkpoint: a few seconds more pass no other one.
        s.elapsedSeconds = s.wallClockElapsedSeconds = 40 + *total % 10 + 1;
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        const auto sit = [&]() -> CustomTestExamScreen* {
            const RowOutcome o = press(s, QStringLiteral("home paused row"));
            if (o.what != QLatin1String("route:customTestExams")) return nullptr;
            w.world.open(QStringLiteral("customExamDrawn"), o.arguments);
            CustomTestExamScreen* screen = nullptr;
            SandboxScreenWorld::waitFor([&] {
                screen = w.world.window()->findChild<CustomTestExamScreen*>();
                return screen && screen->countdown();
            }, 10000);
            return screen && screen->countdown() ? screen : nullptr;
        };
        CustomTestExamScreen* screen = sit();
        QVERIFY(screen);
        QCOMPARE(screen->countdown()->remainingSeconds(), *total - int(s.elapsedSeconds));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->countdown()->remainingSeconds() <= *total - int(s.elapsedSeconds) - 3; }, 8000));
        screen->countdown()->stop();
        const int left = screen->countdown()->remainingSeconds();
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.window()->findChild<CustomTestExamScreen*>() == nullptr; }));
        w.world.opened.clear();
        screen = sit();
        QVERIFY(screen);
        QCOMPARE(screen->countdown()->remainingSeconds(), left);
    }

    // A practice of a test left part-way: its page's "Resume from Q…" and the question the
    // practice opens at are the same. The device's record of the attempt says where it stood:
    // the question left on while it is unanswered, else the one after the furthest answered;
    // without a record the server's word is the question after the furthest one answered (a
    // skipped question stays behind it).
    void thePracticeCardOffersTheQuestionItOpensAt() {
        TableWorld& w = *w_;
        w.clear();
        const QString examId = QStringLiteral("exam-neuro-t1");
        TestExamPaperListModel neuro = paper(QStringLiteral("Neurology Test 1"), examId);
        for (int i = 0; i < int(neuro.test->size()); ++i) (*neuro.test)[i].sId = QStringLiteral("q-neuro-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        const QVariantMap page{{"id", examId}, {"type", "topic"}, {"testExamPaperListModel", QVariant::fromValue(neuro)}};
        const auto button = [&](const QString& prefix) -> QWidget* {
            for (QWidget* b : w.world.window()->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName().startsWith(prefix) && SandboxScreenWorld::laidOut(b)) return b;
            return nullptr;
        };
        const auto openCard = [&] {
            w.world.open(QStringLiteral("ShowTestScreen"), page);
            if (!SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Practice mode, show details")) != nullptr; })) return false;
            QTest::mouseClick(button(QStringLiteral("Practice mode, show details")), Qt::LeftButton);
            return true;
        };
        // The practice begun from the page, Q1 and Q3 answered on the server.
        QVERIFY(openCard());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Start Practice")) != nullptr; }));
        QTest::mouseClick(button(QStringLiteral("Start Practice")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }, 10000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("practicetestExams"));
        const QString attempt = w.world.opened.last().second.value("userexamId").toString();
        QVERIFY(!attempt.isEmpty());
        ApiService api;
        for (const int i : {0, 2}) {
            ApiService::AnswerWrite a;
            a.userExamId = attempt;
            a.questionId = neuro.test->at(i).sId.value_or(QString());
            a.selectedOption = QStringLiteral("A");
            a.attempted = true;
            a.time = QStringLiteral("00:00:20");
            awaitTask(api.userAnswerExamTest(a));
        }
        // The chapter page, its paper's topic opened: its row's line holds `offer`.
        Routes::addRows({RouteRow{QStringLiteral("neuroChapter"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      return new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(
                                          QVariantMap{{"subcategoryId", "sub-neuro-1"}, {"subcategoryName", "Stroke"}}));
                                  },
                                  {}}});
        const auto chapterRowSays = [&](const QString& offer) {
            w.world.open(QStringLiteral("neuroChapter"));
            McqBankChapterScreen* chapter = nullptr;
            if (!SandboxScreenWorld::waitFor([&] {
                    for (auto* s : w.world.window()->findChildren<McqBankChapterScreen*>())
                        if (s->isVisible() && s->bodyState() == QLatin1String("list")) chapter = s;
                    return chapter != nullptr;
                }, 10000))
                return false;
            for (const TestTopicModel& t : chapter->topics())
                if (t.topicId.value_or(QString()) == QLatin1String("top-neuro-stroke")) chapter->toggleTopic(t.sid.value_or(QString()));
            const bool said = SandboxScreenWorld::waitFor([&] {
                for (QWidget* card : chapter->paperCards())
                    if (card->accessibleName().startsWith(QLatin1String("Neurology Test 1")) &&
                        card->accessibleDescription().contains(QStringLiteral(" · ") + offer + QLatin1Char(',')))
                        return true;
                return false;
            });
            if (!said)
                for (QWidget* card : chapter->paperCards()) qWarning() << "chapter row:" << card->accessibleName() << card->accessibleDescription();
            w.world.back();
            return said;
        };
        struct Case {
            const char* what;
            int deviceLeftOn;  // -1: no record on this device
            int expected;
        };
        // The device's record holds the same answers as the server, Q1 and Q3: a question left
        // on unanswered is picked up there, an answered one after the furthest answer.
        const Case cases[] = {
            {"the server's word alone", -1, 3},
            {"the device went back to Q2", 1, 1},
            {"left on Q3 once it was answered", 2, 3},
            {"went back to the answered Q1", 0, 3},
        };
        for (const Case& c : cases) {
            w.clear();
            if (c.deviceLeftOn >= 0) {
                McqSessionState s = practiceRecord({{"testData", QVariant::fromValue(neuro)}, {"userexamId", attempt}, {"isPracticeExam", true},
                                                    {"id", examId}, {"type", "topic"}});
                s.currentQuestionIndex = c.deviceLeftOn;
                for (const int i : {0, 2}) {
                    McqQuestionAnswer a;
                    a.questionId = neuro.test->at(i).sId.value_or(QString());
                    a.questionIndex = i;
                    a.selectedOptionId = QStringLiteral("A");
                    s.answers << a;
                }
                w.attempts()->sessions().startSession(s);
                w.attempts()->sessions().releaseSession(s.sessionId);
            }
            w.world.scope()->get<PracticeOverviewService>()->invalidate(examId);
            QVERIFY2(openCard(), c.what);
            const QString offer = QStringLiteral("Resume from Q%1").arg(c.expected + 1);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return button(QStringLiteral("Resume from Q")) != nullptr; }), c.what);
            QCOMPARE(button(QStringLiteral("Resume from Q"))->accessibleName(), offer);
            // The chapter's row of the paper names the same question.
            QVERIFY2(chapterRowSays(offer), c.what);
            QVERIFY2(openCard(), c.what);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return button(offer) != nullptr; }), c.what);
            QTest::mouseClick(button(offer), Qt::LeftButton);
            QVERIFY2(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }, 10000), c.what);
            QCOMPARE(w.world.opened.last().first, QStringLiteral("practicetestExams"));
            const practice_attempt_rules::Launch l = practice_attempt_rules::Launch::fromArguments(w.world.opened.last().second);
            QCOMPARE(l.userExamId, attempt);
            QCOMPARE(practice_attempt_rules::startQuestion(l, l.paperQuestions()), c.expected);
        }
    }

    // "See all" lists a test paused on this device once, though the server's history has it too
    // (its start put it there), and a test the history alone holds opens its page with its paper.
    // (Last of the slots: the history it leaves grows the lists the places above show.)
    void seeAllListsEachPausedTestOnce() {
        w_->clear();
        auto* tests = w_->world.scope()->get<TestCategoryStore>();
        QVERIFY(tests);
        for (const QString& exam : {QStringLiteral("exam-card-t1"), QStringLiteral("exam-neph-t1")})
            testing_support::awaitTask(tests->onCreateTestHistoryCall(exam, QStringLiteral("exam")));
        const McqSessionState s = sessionOf(QStringLiteral("timed test"));
        w_->attempts()->sessions().startSession(s);
        w_->attempts()->sessions().releaseSession(s.sessionId);
        w_->world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        const auto resumes = [this](const QString& paper) {
            QList<QWidget*> found;
            for (QWidget* b : w_->world.window()->findChildren<QWidget*>())
                if (b->isVisible() && SandboxScreenWorld::laidOut(b) && b->accessibleName().startsWith(QLatin1String("Resume ")) &&
                    b->accessibleName().contains(paper))
                    found << b;
            return found;
        };
        // The list draws again as its loads come in: each row is read afresh.
        const auto row = [&](const QString& paper) -> QWidget* {
            const QList<QWidget*> found = resumes(paper);
            return found.size() == 1 ? found.first() : nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return row(QStringLiteral("Nephrology Test 1")) && row(QStringLiteral("Cardiology Test 1")); }));
        QTest::qWait(500);
        QCOMPARE(resumes(QStringLiteral("Cardiology Test 1")).size(), 1);
        QCOMPARE(resumes(QStringLiteral("Nephrology Test 1")).size(), 1);
        // The paused one goes on in its timed screen.
        QTest::mouseClick(row(QStringLiteral("Cardiology Test 1")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w_->world.opened.isEmpty(); }));
        QCOMPARE(w_->world.opened.last().first, QStringLiteral("examScreen"));
        // The other opens its page, which has its paper to show.
        w_->world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return row(QStringLiteral("Nephrology Test 1")) != nullptr; }));
        QTest::mouseClick(row(QStringLiteral("Nephrology Test 1")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w_->topRoute() == QLatin1String("ShowTestScreen"); }));
        auto* page = qobject_cast<ShowTestScreen*>(w_->world.navigator().topPage());
        QVERIFY(page);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return page->bodyState() == QLatin1String("content"); }), qPrintable(page->bodyState()));

        // Each filter chip counts the server's rows it shows; the paused card stands under All
        // beside them, uncounted.
        w_->world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return row(QStringLiteral("Cardiology Test 1")) != nullptr; }));
        const auto chip = [&](const QString& label) { return w_->world.window()->findChild<QAbstractButton*>(QStringLiteral("filter") + label); };
        for (const QString& label : {QStringLiteral("Practice"), QStringLiteral("Test"), QStringLiteral("Bookmarks"), QStringLiteral("Custom"),
                                     QStringLiteral("All")}) {
            QVERIFY2(chip(label), qPrintable(label));
            QTest::mouseClick(chip(label), Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return chip(label) && chip(label)->isChecked(); }));
            QTest::qWait(100);
            const QString name = chip(label)->accessibleName();  // "Test, 2 attempts"
            const int counted = name.section(QStringLiteral(", "), 1).section(QLatin1Char(' '), 0, 0).toInt();
            QCOMPARE(resumes(QString()).size(), counted + (label == QLatin1String("All") ? 1 : 0));
        }
        QVERIFY(resumes(QStringLiteral("Cardiology Test 1")).size() == 1);
    }

    // The pause sheet sends the student to the resume banner of the MCQ bank and to the home's
    // paused row: a page opened before the attempt and left under it while the attempt was taken
    // and paused shows the paused attempt once it is on top again.
    void aPlaceUnderThePausedAttemptShowsIt_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("MCQ bank banner") << "MCQ bank banner";
        QTest::newRow("home paused row") << "home paused row";
        QTest::newRow("MCQ bank home") << "MCQ bank home";
    }
    void aPlaceUnderThePausedAttemptShowsIt() {
        QFETCH(QString, place);
        TableWorld& w = *w_;
        w.clear();
        if (place == QLatin1String("MCQ bank home")) w.world.open(mcq_bank::homeRoute());
        else w.world.open(QStringLiteral("placePage"), QVariantMap{{"place", place}});
        QTest::qWait(300);
        QVERIFY(w.resumeControl() == nullptr);
        // The attempt's screen over it: begun, answered and paused there.
        w.world.open(QStringLiteral("examScreen"));
        const McqSessionState s = sessionOf(QStringLiteral("timed test"));
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().updateAnswer(QStringLiteral("q-card-004"), kAt, QStringLiteral("B"));
        w.attempts()->sessions().markPaused();
        w.attempts()->sessions().releaseSession(s.sessionId);
        QTest::qWait(100);
        w.world.back();
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return w.resumeControl() != nullptr; }, 4000), qPrintable(place));
    }

    // A second start of the program on the same home is a second window with its own copy of the
    // sessions. While the first has an attempt open, every place of the second that offers it
    // says so instead of opening a copy beside it, and the stored attempt keeps the first's
    // answers; once the first lets go, the second goes on from what the first saved last, not
    // from the copy it read before.
    void aSecondWindowOfTheHome_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("place");
        for (const char* kind : {"timed test", "practice of a test", "mock"})
            for (const char* place : {"home paused row", "MCQ bank cards", "MCQ bank banner", "paused sessions sheet", "See all"}) {
                // The bank's cards do not list a mock (its banner does).
                if (QLatin1String(kind) == QLatin1String("mock") && QLatin1String(place) == QLatin1String("MCQ bank cards")) continue;
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QLatin1String(kind), QLatin1String(place)))) << kind << place;
            }
    }
    void aSecondWindowOfTheHome() {
        QFETCH(QString, kind);
        QFETCH(QString, place);
        TableWorld& w = *w_;
        w.clear();
        // The first window: the same stores on the same folder, its own sessions.
        AppLifecycle firstLifecycle;
        McqSessionPersistence first(BoxStore::instance(), Preferences::instance(), firstLifecycle);
        const McqSessionState s = sessionOf(kind);
        QVERIFY(first.startSession(s));
        first.updateAnswer(QStringLiteral("q-card-004"), kAt, QStringLiteral("C"));
        const McqSessionState readBefore = w.attempts()->sessions().listResumable().value(0);
        QCOMPARE(readBefore.sessionId, s.sessionId);

        const RowOutcome held = press(s, place);
        QCOMPARE(held.what, QStringLiteral("message:") + ResumeOutcome::openElsewhereMessage());
        // Two sentences that say where to go on: they stay long enough to be read (five seconds
        // fully shown), wherever the student pressed "Resume".
        QVERIFY2(w.toastReadableMs() >= 5000, qPrintable(QStringLiteral("%1 ms").arg(w.toastReadableMs())));
        QVERIFY(w.world.opened.isEmpty());
        // Nor does an attempt screen opened straight at it (the paper's own page) keep a copy:
        // the timed exam screen begins nothing and leaves, saying why.
        QVERIFY(!w.attempts()->sessions().attachExistingSession(readBefore));
        ExamLaunch launch;
        launch.id = s.mockExamId.value_or(QString());
        launch.userexamId = s.userExamId.value_or(s.sessionId);
        w.attempts()->resume().setPendingResume(readBefore);
        ExamSessionTracker tracker(launch, {}, w.attempts(), nullptr);
        QCOMPARE(int(tracker.begin().how), int(ExamSessionTracker::Begun::openElsewhere));
        QVERIFY(!w.attempts()->sessions().currentSession());
        w.attempts()->resume().setPendingResume(std::nullopt);

        // The first window goes on, then pauses: the second resumes what it left.
        first.updateAnswer(QStringLiteral("q-card-005"), kAt + 1, QStringLiteral("D"));
        first.releaseSession(s.sessionId);
        w.world.navigator().popUntil([](const auto&) { return false; });
        w.world.opened.clear();
        auto steps = w.attempts()->resumer().resume(readBefore, &w.attempts()->questionStore());
        const ResumeOutcome resumed = awaitTask(std::move(steps));
        QCOMPARE(int(resumed.kind), int(ResumeOutcome::Kind::route));
        const std::optional<McqSessionState>& pending = w.attempts()->resume().pendingResume();
        QVERIFY(pending);
        QCOMPARE(pending->answers.size(), s.answers.size() + 2);
        QVERIFY(w.attempts()->sessions().attachExistingSession(*pending));
        // Now this window holds it: the first is told so in its turn.
        QVERIFY(first.openInAnotherWindow(s.sessionId));
        QVERIFY(!first.attachExistingSession(*pending));
        w.attempts()->sessions().releaseSession(s.sessionId);
        QVERIFY(!first.openInAnotherWindow(s.sessionId));
    }
};

REGISTER_TEST(ResumeTableTest);
#include "resume_table_test.moc"
