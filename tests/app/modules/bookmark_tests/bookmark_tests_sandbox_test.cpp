#include "app/helpers/clock.h"
#include "app/widgets/tappable.h"
#include <QApplication>
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"
#include "app/core/task_starter.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include <QDateTime>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/widgets/cross_fade_cover.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/models/json_kit.h"
#include <memory>

#include "app/api_service/api_service.h"
#include "app/models/custom_test_model.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"
#include "app/modules/bookmark_tests/view/book_mark_configration_screen.h"
#include "app/modules/bookmark_tests/view/book_mark_preview_screen.h"
#include "app/modules/bookmark_tests/view/book_mark_screen1.h"
#include "app/modules/bookmark_tests/view/book_mark_step_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_dashboard_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_instruction_screen.h"
#include "app/modules/bookmark_tests/view/reattempt_panel.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/sync/offline_queue.h"
#include "app/widgets/report_cards/report_error_page.h"
#include <QScopeGuard>
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/modules/timed_exam/view/exam_submission.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tinted_pill.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"

namespace bookmark_tests_module {
void registerModule(ModuleRegistry& registry);
}
namespace timed_exam_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace {

// The builder's window against the sandbox, signed in as a newly registered student who has
// bookmarked three questions of the cardiology test and nothing else, so that every pool and
// count below is those three (the pools' answers come from the attempts made here). `asDemo`
// keeps the demo student with his seeded bookmarks instead, and bookmarks nothing.
struct BookmarkWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    BookmarkNewStore* store = nullptr;
    TestCategoryStore* tests = nullptr;
    AttemptEngineServices* services = nullptr;  // with the timed exam
    bool signedIn = false;  // as the newly registered student

    // The sandbox started and the student is signed in.
    bool ready() const { return world.ready() && signedIn; }

    // `withExam`: the timed exam's own screen opens on "Start Exam" (else a page that records it).
    explicit BookmarkWorld(bool dark = false, bool withExam = false, bool asDemo = false)
        : world(QStringLiteral("bookmark_tests"), dark, {1000, 780}) {
        if (!world.ready()) return;
        signedIn = asDemo;
        if (!asDemo) {
            signedIn = testing_support::signInAsNewStudent(QStringLiteral("Dr. Bookmark Builder"), QStringLiteral("9811177201"));
            if (!signedIn) return;
        }
        store = new BookmarkNewStore(owner.get());
        tests = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<BookmarkNewStore>(QStringLiteral("BookmarkNewStore"), store);
        world.scope()->provideInstance<BookmarkTreeLists>(QStringLiteral("BookmarkTreeLists"), new BookmarkTreeLists(owner.get()));
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        bookmark_tests_module::registerModule(registry);
        QList<RouteRow> rows = registry.routes();
        if (withExam) {
            // The timed exam keeps its attempt resumable on this device's own storage.
            services = testing_support::attemptServicesOnDisk(world.appSupport(), owner.get());
            world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
            world.scope()->provideInstance<ExamStore>(QStringLiteral("ExamStore"), new ExamStore(ExamStoreBackend::production(), owner.get()));
            world.scope()->provideInstance<ExamFontScale>(QStringLiteral("ExamFontScale"), new ExamFontScale(Preferences::instance(), owner.get()));
            StartupSteps examSteps;
            ModuleRegistry exam(examSteps);
            timed_exam_module::registerModule(exam);
            for (const RouteRow& row : exam.routes())
                if (row.name == QLatin1String("examScreen")) rows << row;
        }
        world.useRoutes(rows);
        if (asDemo) return;
        ApiService api;
        for (const char* q : {"q-card-001", "q-card-002", "q-card-003"})
            awaitTask(api.bookMarkQuestion(true, QStringLiteral("exam-card-t1"), QString::fromLatin1(q)));
    }
    ~BookmarkWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
    }

    template <typename T>
    T* top() {
        QWidget* page = world.navigator().topPage();
        if (!page) return nullptr;
        if (auto* t = qobject_cast<T*>(page)) return t;
        return page->findChild<T*>();
    }
    // The visible control of the top page named `name`.
    Tappable* control(const QString& name) {
        QWidget* page = world.navigator().topPage();
        if (!page) return nullptr;
        for (auto* t : page->findChildren<Tappable*>())
            if (t->isVisible() && t->accessibleName() == name) return t;
        return nullptr;
    }
    bool press(const QString& name) {
        Tappable* t = nullptr;
        if (!world.waitFor([&] { return (t = control(name)) != nullptr; })) return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
    QStringList openedRoutes() const {
        QStringList out;
        for (const auto& o : world.opened) out << o.first;
        return out;
    }
    QVariantMap lastOpened(const QString& route) const {
        QVariantMap found;
        for (const auto& o : world.opened)
            if (o.first == route) found = o.second;
        return found;
    }
};

// Every visible control of the top page has an accessible name and takes the focus by Tab.
QStringList unreachableControls(QWidget* page) {
    QStringList out;
    if (!page) return {QStringLiteral("no page")};
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w);
        if (!control || !w->isVisible() || qobject_cast<QScrollBar*>(w)) continue;  // scroll bars follow the wheel
        if (w->accessibleName().trimmed().isEmpty() || !(w->focusPolicy() & Qt::TabFocus))
            out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + QLatin1Char(' ') + w->accessibleName();
    }
    return out;
}

// Answers the first question of a timed attempt wrongly (the key of the sample paper is "B").
void answerWrongly(const QString& userExamId, const QString& questionId) {
    ApiService api;
    const Json batch = Json::array({Json{{"customUserExam_id", userExamId.toStdString()}, {"userExam_id", userExamId.toStdString()},
                                         {"question_id", questionId.toStdString()}, {"selected_option", "A"}, {"attempted", true}}});
    auto send = api.postJsonCompressed(EndPoints::customUserAnswerCreateApi() + QStringLiteral("?type=McqBookmark"), batch);
    awaitTask(std::move(send));
}

// The sandbox's switch that answers 503 (or `mode`: "reject" answers 400 and carries nothing
// out) to every request under `pathPrefix` ("/api/…") until the faults are lifted (empty
// `method`: any method).
void refuse(const QString& pathPrefix, const char* method = "", const char* mode = "503") {
    const QString api = ServiceRoots::apiRoot();
    const QUrl faults(api.left(api.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/faults"));
    Json body{{"path_prefix", pathPrefix.toStdString()}, {"mode", mode}, {"count", 1000}};
    if (*method) body["method"] = method;
    awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
}
void liftFaults() {
    const QString api = ServiceRoots::apiRoot();
    awaitTask(resilient_http_shim::del(QUrl(api.left(api.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/faults"))));
}
// The server's record of the attempt `ue` of the test `testId`: whether it is handed in, and the
// option saved for `questionId`.
std::pair<bool, QString> serverAttempt(const QString& testId, const QString& ue, const QString& questionId) {
    const QString api = ServiceRoots::apiRoot();
    const HttpReply reply = awaitTask(resilient_http_shim::send(
        "GET", QUrl(api.left(api.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/attempts?exam=") + testId), {}, {}));
    const Json listed = json_kit::parse(reply.body);
    for (const Json& a : listed.value("data", Json::array()))
        if (a.value("id", std::string()) == ue.toStdString()) {
            const Json answer = a.value("answers", Json::object()).value(questionId.toStdString(), Json::object());
            return {a.value("submitted", false), QString::fromStdString(answer.value("selected", std::string()))};
        }
    return {false, QStringLiteral("<no attempt>")};
}
// The option the resumable session of `ue` keeps for its first question; empty when it is not
// resumable.
QString resumableFirstAnswer(AttemptEngineServices* services, const QString& ue) {
    for (const McqSessionState& s : services->sessions().listResumable()) {
        if (s.userExamId.value_or(QString()) != ue) continue;
        for (const McqQuestionAnswer& a : s.answers)
            if (a.questionIndex == 0) return a.selectedOptionId.value_or(QStringLiteral("<none>"));
        return QStringLiteral("<none>");
    }
    return QString();
}

// The id of the first question of the paper the exam runs.
QString firstQuestionOf(ExamScreen* exam) {
    auto* store = AppScope::find<ExamStore>(exam);
    return store && !store->questionList().isEmpty() ? store->questionList().first().sId.value_or(QString()) : QString();
}

// A module of three bookmarks, its launcher, its instructions and its timed exam on screen, its
// first question answered "A" (the key is "B"); the module's id in `testId`.
ExamScreen* sitTimedModule(BookmarkWorld& w, QString& testId) {
    const Json body{{"testName", "Timed drill"}, {"NumberOfQuestions", 3}, {"time_duration", "00:05:00"},
                    {"exam", Json::array({Json{{"exam_id", "exam-card-t1"}}})}};
    if (awaitTask(w.store->createModule(body, QStringLiteral("McqBookmark"))).state != BookmarkWriteOutcome::State::done) return nullptr;
    awaitTask(w.store->ongetAllMyCustomTestApiCall(QStringLiteral("McqBookmark")));
    testId = w.store->bookmarkTestModel()->data->first().sId.value_or(QString());
    w.world.open(bookmark_tests::launcherRoute(), QVariantMap{{"type", "McqBookmark"}, {"id", testId}, {"title", "Timed drill"}, {"questionCount", "3"},
                                                                {"time", "00:05:00"}, {"isAll", false}});
    if (!w.world.waitFor([&] { return w.store->examsData() && !w.store->isLoading() && w.control(QStringLiteral("Attempt Now")); })) return nullptr;
    if (!w.press(QStringLiteral("Attempt Now")) || !w.world.waitFor([&] { return w.top<BookmarkInstructionScreen>() != nullptr; })) return nullptr;
    if (!w.press(QStringLiteral("I have read the instructions.")) || !w.press(QStringLiteral("Start Exam"))) return nullptr;
    ExamScreen* exam = nullptr;
    if (!w.world.waitFor([&] { return (exam = w.top<ExamScreen>()) && exam->countdown() && !exam->optionCards().isEmpty(); }, 15000)) return nullptr;
    QTest::mouseClick(exam->optionCards().first(), Qt::LeftButton, {}, exam->optionCards().first()->rect().center());
    QTest::qWait(100);
    return exam;
}

}  // namespace

// The builder, launcher, timed start and analysis against the sandbox, from the demo student's
// bookmarks to a test built of them, practised, sat, re-attempted on its wrong answers and
// analysed.
class BookmarkTestsSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void buildPractiseAttemptAnalyse_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void buildPractiseAttemptAnalyse() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        BookmarkWorld w(dark);
        QVERIFY(w.ready());

        // The entry lists the category; "Solve bookmarked questions" opens the MCQ dashboard.
        w.world.open(bookmark_tests::entryRoute());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cardiology")) != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("entry") + theme));
        QVERIFY2(unreachableControls(w.world.navigator().topPage()).isEmpty(), qPrintable(unreachableControls(w.world.navigator().topPage()).join(", ")));
        QVERIFY(w.press(QStringLiteral("Solve bookmarked questions")));
        BookMarkExamDashboardScreen* dashboard = nullptr;
        QVERIFY(w.world.waitFor([&] { return (dashboard = w.top<BookMarkExamDashboardScreen>()) && w.store->bookmarkTestModel(); }));
        QCOMPARE(dashboard->type(), QStringLiteral("McqBookmark"));
        QCOMPARE(w.store->bookmarkTestModel()->bookmarkQCount.value_or(0), qint64(3));
        // No module yet: the empty state's own picture.
        bookmark_test_parts::AssetIcon* noModules = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* icon : dashboard->findChildren<bookmark_test_parts::AssetIcon*>())
                if (icon->isVisible() && icon->asset() == QLatin1String("assets/image/attemp.svg")) noModules = icon;
            return noModules != nullptr;
        }));
        QVERIFY(noModules->shipped());
        QVERIFY(w.press(QStringLiteral("Create custom module")));

        // Four steps, one pick each, then the preview and the configuration.
        for (int step = 0; step < 4; ++step) {
            BookMarkStepScreen* s = nullptr;
            QVERIFY(w.world.waitFor([&] { return (s = w.top<BookMarkStepScreen>()) && int(s->step()) == step && w.control(QStringLiteral("Next")); }));
            // Steps 2 to 4 draw the module cards of the bookmarks module, the first its step cards.
            const QString cardName = step >= 1 ? QStringLiteral("moduleTap") : QStringLiteral("stepCard");
            QWidget* card = nullptr;
            QVERIFY(w.world.waitFor([&] {
                for (auto* t : s->findChildren<QWidget*>(cardName))
                    if (t->isVisible()) card = t;
                return card != nullptr;
            }));
            // The first step's cards carry the bookmark picture, the later ones the settings one.
            auto* picture = card->findChild<bookmark_test_parts::AssetIcon*>();
            QVERIFY(picture);
            QCOMPARE(picture->asset(), step == 0 ? QStringLiteral("assets/image/bookmarktopic.svg") : QStringLiteral("assets/image/setting.png"));
            // The header: no icon tile on the first step, then the steps' pictures and what they count.
            auto* headerIcon = s->findChild<bookmark_test_parts::AssetIcon*>(QStringLiteral("moduleStepPicture"));
            QCOMPARE(headerIcon ? headerIcon->asset() : QString(), BookMarkStepScreen::headerIcon(s->step()));
            QCOMPARE(BookMarkStepScreen::headerIcon(s->step()),
                     (QStringList{"", "assets/image/examsubject2.svg", "assets/image/note.svg", "assets/image/note.svg"}).at(step));
            if (headerIcon) QVERIFY(headerIcon->shipped());
            if (step >= 1) {
                // The module step's header with the step's own label and name ("STEP 3 / 4" over
                // "Chapters", "Chapters" over the count); the loaded items counted in two digits.
                const QString label = (QStringList{"", "STEP 2 / 4", "STEP 3 / 4", "STEP 4 / 4"}).at(step);
                const QString name = (QStringList{"", "Modules", "Chapters", "Tests"}).at(step);
                QStringList header;
                for (auto* t : s->findChildren<KitText*>())
                    if (t->isVisible() && t->parentWidget() && t->parentWidget()->objectName() == QLatin1String("moduleStepHeader")) header << t->text();
                QVERIFY2(header.contains(label) && header.count(name) == 2, qPrintable(header.join('|')));
                auto* count = s->findChild<KitText*>(QStringLiteral("stepCount"));
                QVERIFY(count && count->text().size() == 2);
            }
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
            QVERIFY(w.world.waitFor([&] { return s->nextEnabled(); }));
            if (step == 1) {
                // The picked module card and the header's pill take their new looks in fades.
                QList<int> fades;
                QVERIFY(w.world.waitFor([&] {
                    fades.clear();
                    for (auto* f : s->findChildren<CrossFadeCover*>(QStringLiteral("crossFadeCover"))) fades << f->durationMs();
                    return fades.contains(BookMarkStepScreen::kModuleCardFadeMs) && fades.contains(BookMarkStepScreen::kModulePillFadeMs);
                }));
                QCOMPARE(BookMarkStepScreen::kModuleCardFadeMs, 180);
                QCOMPARE(BookMarkStepScreen::kModulePillFadeMs, 200);
                QVERIFY(w.world.waitFor([&] { return s->findChildren<CrossFadeCover*>(QStringLiteral("crossFadeCover")).isEmpty(); }));
            }
            if (step == 1) QVERIFY(w.world.shot(QStringLiteral("step_modules") + theme));
            if (step == 3) QVERIFY(w.world.shot(QStringLiteral("step_tests") + theme));
            QVERIFY(w.press(QStringLiteral("Next")));
        }
        BookMarkPreviewScreen* preview = nullptr;
        QVERIFY(w.world.waitFor([&] { return (preview = w.top<BookMarkPreviewScreen>()) != nullptr; }));
        preview->toggleOrRemoveCategory(QStringLiteral("cat-card"), 0);
        QTest::qWait(30);
        // The open card hangs the picked module, chapter and test under the category.
        int nodes = 0;
        for (auto* n : preview->findChildren<QWidget*>(QStringLiteral("previewNode"))) nodes += n->isVisible() ? 1 : 0;
        QCOMPARE(nodes, 3);
        bool overline = false;
        for (auto* t : preview->findChildren<KitText*>()) overline = overline || t->text() == QStringLiteral("Review your picks");
        QVERIFY(overline);
        QVERIFY(w.world.shot(QStringLiteral("preview") + theme));
        QVERIFY(w.press(QStringLiteral("Next")));
        BookMarkConfigrationScreen* config = nullptr;
        QVERIFY(w.world.waitFor([&] { return (config = w.top<BookMarkConfigrationScreen>()) != nullptr; }));
        QCOMPARE(config->selectedCount(), qint64(3));
        QVERIFY(!config->createEnabled());
        // While a step list loads the body is a centred progress indicator; the form comes back
        // once the list is in.
        {
            QVERIFY(!config->showsLoading());
            auto* lists = w.world.scope()->get<BookmarkTreeLists>();
            QVERIFY(lists);
            const auto formShown = [&] { return config->findChild<QScrollArea*>()->isVisible(); };
            QVERIFY(formShown());
            // What the screen shows as the lists turn busy (the screen hears it first).
            QList<bool> formWhileLoading, spinnerWhileLoading;
            auto* spinner = config->findChild<KitSpinner*>(QStringLiteral("bookmarkSpinner"));
            QVERIFY(spinner && !spinner->isVisible());
            const auto seen = connect(lists, &BookmarkTreeLists::isLoadingChanged, config, [&](bool busy) {
                if (!busy) return;
                formWhileLoading << formShown();
                spinnerWhileLoading << (config->showsLoading() && spinner->isVisible());
            });
            startTask(QStringLiteral("test list reload"), lists->loadCategories(QStringLiteral("McqBookmark")));
            QVERIFY(w.world.waitFor([&] { return !formWhileLoading.isEmpty() && !lists->isLoading(); }));
            disconnect(seen);
            QCOMPARE(formWhileLoading, QList<bool>{false});
            QCOMPARE(spinnerWhileLoading, QList<bool>{true});
            QVERIFY(!config->showsLoading() && formShown() && !spinner->isVisible());
        }
        config->setName(QStringLiteral("  Coronary picks "));
        config->setQuestionCount(99);
        config->setDuration(2);
        QCOMPARE(config->questionCount(), 3);
        QVERIFY(config->stepperEnabled(0) && !config->stepperEnabled(1));  // at the bound: plus is off
        QVERIFY(config->stepperEnabled(2) && config->stepperEnabled(3));
        QVERIFY(config->createEnabled());
        QCOMPARE(QString::fromStdString(config->requestBody()["time_duration"].get<std::string>()), QStringLiteral("00:02:00"));
        QVERIFY(w.world.shot(QStringLiteral("configuration") + theme));
        QVERIFY2(unreachableControls(w.world.navigator().topPage()).isEmpty(), qPrintable(unreachableControls(w.world.navigator().topPage()).join(", ")));
        QVERIFY(w.press(QStringLiteral("Create Module")));

        // Back on the dashboard with the new module and an empty selection.
        QVERIFY(w.world.waitFor([&] {
            const auto& m = w.store->bookmarkTestModel();
            return w.top<BookMarkExamDashboardScreen>() && m && m->data && m->data->size() == 1 && !w.store->isLoading();
        }));
        QVERIFY(w.store->selectedBookmarkTest().isEmpty());
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("dashboard") + theme));
        QVERIFY2(unreachableControls(w.world.navigator().topPage()).isEmpty(), qPrintable(unreachableControls(w.world.navigator().topPage()).join(", ")));
        // The module's tile: the settings picture, in a list of its own that scrolls above 420.
        {
            auto* dash = w.top<BookMarkExamDashboardScreen>();
            auto* list = dash->findChild<QScrollArea*>(QStringLiteral("moduleList"));
            QVERIFY(list && list->maximumHeight() == 420);
            auto* picture = list->findChild<bookmark_test_parts::AssetIcon*>(QStringLiteral("moduleTilePicture"));
            QVERIFY(picture && picture->asset() == QLatin1String("assets/image/setting.png") && picture->shipped());
        }
        const auto module = w.store->bookmarkTestModel()->data->first();
        QCOMPARE(module.questionCount.value_or(0), qint64(3));
        QVERIFY(w.press(QStringLiteral("  Coronary picks ")));

        // The launcher: nothing started yet; a practice opens the practice player.
        BookmarkExamScreen* launcher = nullptr;
        QVERIFY(w.world.waitFor([&] { return (launcher = w.top<BookmarkExamScreen>()) && w.control(QStringLiteral("Attempt Now")); }));
        QCOMPARE(launcher->launch().testId, module.sId.value_or(QString()));
        QVERIFY(w.world.shot(QStringLiteral("launcher_new") + theme));
        // Both not-started blocks carry their own illustrations.
        {
            QStringList art;
            for (auto* a : launcher->findChildren<bookmark_test_parts::AssetIcon*>(QStringLiteral("notStartedArt")))
                if (a->isVisible() && a->shipped()) art << a->asset();
            QCOMPARE(art, (QStringList{QStringLiteral("assets/image/practice_not_started.svg"), QStringLiteral("assets/image/test_not_started.svg")}));
            // The encouragement lines in the ink at 60 %; the name beside the back button, on
            // one line, no wider than 60 % of the window.
            for (auto* hint : launcher->findChildren<KitText*>(QStringLiteral("notStartedHint")))
                QVERIFY(std::abs(hint->textStyle().color.alphaF() - AppTokens::ink(hint).alphaF() * 0.6) < 0.01);
            auto* name = launcher->findChild<KitText*>(QStringLiteral("launcherTitle"));
            QVERIFY(name && name->maximumWidth() <= launcher->width() * 0.6);
            Tappable* back = w.control(QStringLiteral("Back"));
            QVERIFY(back);
            QVERIFY(std::abs(back->mapTo(launcher, back->rect().center()).y() - name->mapTo(launcher, name->rect().center()).y()) < 8);
        }
        QVERIFY(w.press(QStringLiteral("Start Practice")));
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().contains(QStringLiteral("practicetestExams")); }));
        const QVariantMap practice = w.lastOpened(QStringLiteral("practicetestExams"));
        QVERIFY(!practice.value(QStringLiteral("userexamId")).toString().isEmpty());
        QCOMPARE(practice.value(QStringLiteral("mainId")).toString(), module.sId.value_or(QString()));
        QCOMPARE(w.tests->qutestionList().size(), 3);
        w.world.back();
        // Back from the practice: the launcher reads the session it started.
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Resume Practice")) != nullptr; }));

        // The timed attempt: the reminder first, then the exam on a user exam of this test.
        QVERIFY(w.press(QStringLiteral("Attempt Now")));
        BookmarkInstructionScreen* instructions = nullptr;
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("instructions") + theme));
        // The marking chips draw their own pictures; the status key draws each state's shipped
        // picture (an attempted question green, one marked without an answer blue), in the key's
        // order.
        for (auto* icon : instructions->findChildren<bookmark_test_parts::AssetIcon*>()) QVERIFY2(icon->shipped(), qPrintable(icon->asset()));
        QStringList keyRows;
        QList<QColor> fills;
        for (QWidget* row : instructions->findChildren<QWidget*>(QStringLiteral("statusPoint"))) {
            keyRows << row->accessibleName().section(QLatin1Char(':'), 0, 0);
            fills << row->grab().toImage().pixelColor(4, 14);  // clear of the pictures' white marks
        }
        QCOMPARE(keyRows, (QStringList{"Attempted", "Marked for Review", "Attempted & Marked for Review", "Not Visited", "Skipped"}));
        QCOMPARE(fills.at(0).rgb(), QColor(0x33, 0xAD, 0x48).rgb());
        QCOMPARE(fills.at(1).rgb(), QColor(0x1E, 0x88, 0xE5).rgb());
        awaitTask(instructions->onStartTapped());
        QVERIFY(!w.openedRoutes().contains(QStringLiteral("examScreen")));
        instructions->setAgreed(true);
        awaitTask(instructions->onStartTapped());
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().contains(QStringLiteral("examScreen")); }));
        const QVariantMap exam = w.lastOpened(QStringLiteral("examScreen"));
        const QString attemptId = exam.value(QStringLiteral("userexamId")).toString();
        QVERIFY(!attemptId.isEmpty());
        QCOMPARE(exam.value(QStringLiteral("remainingTime")).toString(), QStringLiteral("00:02:00"));
        QCOMPARE(exam.value(QStringLiteral("customTestId")).toString(), module.sId.value_or(QString()));
        answerWrongly(attemptId, QStringLiteral("q-card-001"));
        w.world.back();
        w.world.back();

        // The exam's refresh reloads the launcher: one attempt, its wrong answer in the pool.
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), module.sId.value_or(QString()), false));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Attempt 1")) && w.control(QStringLiteral("Re-attempt")); }));
        QVERIFY(w.world.shot(QStringLiteral("launcher_attempted") + theme));
        QVERIFY2(unreachableControls(w.world.navigator().topPage()).isEmpty(), qPrintable(unreachableControls(w.world.navigator().topPage()).join(", ")));
        QVERIFY(w.press(QStringLiteral("Re-attempt")));
        ReattemptPanel* panel = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* p : w.world.window()->findChildren<ReattemptPanel*>())
                if (p->isVisible()) panel = p;
            return panel != nullptr;
        }));
        QCOMPARE(ReattemptPanel::countOf(w.tests->mcqExamCount(), ReattemptPanel::Pool::incorrect), qint64(1));
        panel->choose(ReattemptPanel::Pool::incorrect);
        QTest::mouseClick(panel->nextButton(), Qt::LeftButton, {}, panel->nextButton()->rect().center());
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        QCOMPARE(instructions->start().userExamType, QStringLiteral("InCorrect Questions"));
        QCOMPARE(instructions->start().mainUserExamId, attemptId);
        const QList<test_data::TestData> pool = awaitTask(
            w.store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("InCorrect Questions"), attemptId, false, false, false));
        QCOMPARE(pool.size(), 1);
        QCOMPARE(pool.first().sId.value_or(QString()), QStringLiteral("q-card-001"));
        w.world.back();

        // The analysis of the attempt follows its answers.
        QVERIFY(w.press(QStringLiteral("Analysis")));
        BookAnalysisScreen* analysis = nullptr;
        QVERIFY(w.world.waitFor([&] { return (analysis = w.top<BookAnalysisScreen>()) && w.tests->mcqExamReport() && !w.tests->isLoading(); }));
        QCOMPARE(w.tests->mcqExamReport()->incorrectAnswers, qint64(1));
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("analysis") + theme));
        // Each page's card: the badge, its title, the legend with the counts, the detail cards'
        // own pictures; "Evolve" is reached by its tab.
        const auto shownOn = [&](const QString& name) {
            QStringList out;
            for (auto* t : analysis->findChildren<KitText*>(name))
                if (t->isVisible()) out << t->text();
            return out;
        };
        const McqAnalysis report = *w.tests->mcqExamReport();
        QCOMPARE(shownOn(QStringLiteral("legendLabel")),
                 (QStringList{QStringLiteral("Correct (%1)").arg(report.correctAnswers), QStringLiteral("Skipped (%1)").arg(report.skippedAnswers),
                              QStringLiteral("Incorrect (%1)").arg(report.incorrectAnswers)}));
        QStringList icons;
        for (auto* icon : analysis->findChildren<bookmark_test_parts::AssetIcon*>())
            if (icon->isVisible()) {
                QVERIFY2(icon->shipped(), qPrintable(icon->asset()));
                icons << icon->asset();
            }
        QCOMPARE(icons, (QStringList{"assets/image/badge.svg", "assets/image/award.svg", "assets/image/accu_p.svg", "assets/image/clock.svg"}));
        // The segmented tab bar: the selected tab on the brand gradient (deep blue at its left
        // end, lighter at its right), the others on the track.
        const auto tabPicture = [&](const QString& name) {
            Tappable* tab = w.control(name);
            return tab ? tab->grab().toImage() : QImage();
        };
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
        };
        {
            // The header band on the same gradient, left to right, under its top corners.
            const QImage band = analysis->findChild<QWidget*>(QStringLiteral("bookmarkHeaderBand"))->grab().toImage();
            const int edge = int(3 * band.devicePixelRatio());
            QVERIFY(near(band.pixelColor(edge, edge), QColor(0x00, 0x48, 0xD0)));
            QVERIFY(near(band.pixelColor(band.width() - edge, edge), QColor(0x49, 0x7B, 0xDC)));
        }
        {
            const QImage selected = tabPicture(QStringLiteral("Zorozezava"));
            const qreal dpr = selected.devicePixelRatio();
            QVERIFY(near(selected.pixelColor(int(6 * dpr), selected.height() / 2), QColor(0x00, 0x48, 0xD0)));
            QVERIFY(near(selected.pixelColor(selected.width() - int(6 * dpr), selected.height() / 2), QColor(0x49, 0x7B, 0xDC)));
            const QImage other = tabPicture(QStringLiteral("Guess"));
            QVERIFY(!near(other.pixelColor(int(6 * dpr), other.height() / 2), QColor(0x00, 0x48, 0xD0)));
        }
        QVERIFY(w.press(QStringLiteral("Evolve")));
        QVERIFY(w.world.waitFor([&] {
            QStringList evolve;
            for (auto* icon : analysis->findChildren<bookmark_test_parts::AssetIcon*>())
                if (icon->isVisible()) evolve << icon->asset();
            return evolve == QStringList{"assets/image/badge.svg", "assets/image/up_trend.svg", "assets/image/down_trend.svg"};
        }));
        QCOMPARE(analysis->tab(), 2);
        {
            const QImage selected = tabPicture(QStringLiteral("Evolve"));
            QVERIFY(near(selected.pixelColor(int(6 * selected.devicePixelRatio()), selected.height() / 2), QColor(0x00, 0x48, 0xD0)));
        }
        // Left and Right move along the bar, the focus staying on the selected tab; no wrap.
        w.control(QStringLiteral("Evolve"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(analysis->window()->focusWidget(), Qt::Key_Left);
        QCOMPARE(analysis->tab(), 1);
        QVERIFY(w.world.waitFor([&] {
            QWidget* guess = w.control(QStringLiteral("Guess"));
            return guess && analysis->window()->focusWidget() == guess;
        }));
        QTest::keyClick(analysis->window()->focusWidget(), Qt::Key_Left);
        QTest::keyClick(analysis->window()->focusWidget(), Qt::Key_Left);
        QCOMPARE(analysis->tab(), 0);
        QTest::keyClick(analysis->window()->focusWidget(), Qt::Key_Right);
        QTest::keyClick(analysis->window()->focusWidget(), Qt::Key_Right);
        QCOMPARE(analysis->tab(), 2);
        QVERIFY2(unreachableControls(w.world.navigator().topPage()).isEmpty(), qPrintable(unreachableControls(w.world.navigator().topPage()).join(", ")));
        if (dark) return;

        // A second attempt (the wrong answer's pool): two tabs; the second shows its own pool,
        // and a reload of the analysis shows the first attempt again.
        w.world.back();
        QVERIFY(w.press(QStringLiteral("Re-attempt")));
        panel = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* p : w.world.window()->findChildren<ReattemptPanel*>())
                if (p->isVisible()) panel = p;
            return panel != nullptr;
        }));
        panel->choose(ReattemptPanel::Pool::incorrect);
        QTest::mouseClick(panel->nextButton(), Qt::LeftButton, {}, panel->nextButton()->rect().center());
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        instructions->setAgreed(true);
        const qsizetype examsBefore = w.openedRoutes().count(QStringLiteral("examScreen"));
        awaitTask(instructions->onStartTapped());
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().count(QStringLiteral("examScreen")) == examsBefore + 1; }));
        answerWrongly(w.lastOpened(QStringLiteral("examScreen")).value(QStringLiteral("userexamId")).toString(), QStringLiteral("q-card-001"));
        w.world.back();
        w.world.back();
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), module.sId.value_or(QString()), false));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Attempt 2")) != nullptr; }));
        const auto attempts = w.store->examsData()->attemptList;
        QCOMPARE(attempts.size(), 2);
        const auto poolShown = [&] {
            for (auto* t : w.world.navigator().topPage()->findChildren<KitText*>(QStringLiteral("attemptPool")))
                if (t->isVisible()) return t->text();
            return QString();
        };
        QVERIFY(w.world.navigator().topPage()->findChild<QScrollArea*>(QStringLiteral("attemptTabs")));
        QCOMPARE(poolShown(), attempts[0].userExamType);
        QVERIFY(w.press(QStringLiteral("Attempt 2")));
        QVERIFY(w.world.waitFor([&] { return poolShown() == attempts[1].userExamType; }));
        QVERIFY(attempts[0].userExamType != attempts[1].userExamType);
        // The right and wrong counts in their colours.
        for (auto* tile : w.world.navigator().topPage()->findChildren<QWidget*>()) {
            if (!tile->isVisible() || (tile->accessibleName() != QLatin1String("Correct") && tile->accessibleName() != QLatin1String("Incorrect"))) continue;
            if (!tile->parentWidget() || tile->parentWidget()->parentWidget()->objectName() != QLatin1String("testModeCard")) continue;
            auto* value = tile->findChild<KitText*>(QStringLiteral("tileValue"));
            QVERIFY(value);
            QCOMPARE(value->textStyle().color, tile->accessibleName() == QLatin1String("Correct") ? AppTokens::success(tile) : AppTokens::danger(tile));
        }
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("McqBookmark"), module.sId.value_or(QString()), false));
        QVERIFY(w.world.waitFor([&] { return poolShown() == attempts[0].userExamType; }));
    }

    // A count and its noun read as English on each screen of the road: the entry's subject row,
    // the dashboard's header chip and the launcher's caption under its figure.
    void countsReadWithTheirNoun_data() {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one bookmark") << QStringList{"q-card-002", "q-card-003"} << "1 Questions" << "Questions";
        QTest::newRow("three bookmarks") << QStringList{} << "3 Questions" << "Questions";
    }
    void countsReadWithTheirNoun() {
        QFETCH(QStringList, dropped);
        QFETCH(QString, row);
        QFETCH(QString, caption);
        BookmarkWorld w;
        QVERIFY(w.ready());
        ApiService api;
        for (const QString& q : dropped) awaitTask(api.bookMarkQuestion(false, QStringLiteral("exam-card-t1"), q));
        const auto shows = [&](const QString& text) {
            QWidget* page = w.world.navigator().topPage();
            if (!page) return false;
            for (auto* t : page->findChildren<KitText*>())
                if (t->isVisible() && t->text() == text) return true;
            return false;
        };
        w.world.open(bookmark_tests::entryRoute());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cardiology")) != nullptr; }));
        QVERIFY2(w.world.waitFor([&] { return shows(row); }), qPrintable(row));
        QVERIFY(w.press(QStringLiteral("Solve bookmarked questions")));
        QVERIFY(w.world.waitFor([&] { return w.top<BookMarkExamDashboardScreen>() && w.store->bookmarkTestModel() && !w.store->isLoading(); }));
        QVERIFY2(w.world.waitFor([&] { return shows(row); }), qPrintable(row));  // the header chip
        QVERIFY(w.press(QStringLiteral("Solve all questions")));
        QVERIFY(w.world.waitFor([&] {
            auto* launcher = w.top<BookmarkExamScreen>();
            auto* label = launcher ? launcher->findChild<KitText*>(QStringLiteral("questionCountLabel")) : nullptr;
            return label && label->isVisible() && label->text() == caption;
        }));
        // The whole pool of the kind as one test: every bookmark, three hours, no module id.
        const BookmarkLaunch& all = w.top<BookmarkExamScreen>()->launch();
        QCOMPARE(all.type, QStringLiteral("McqBookmark"));
        QCOMPARE(all.title, QStringLiteral("All Questions"));
        QCOMPARE(all.questionCount, QString::number(3 - dropped.size()));
        QCOMPARE(all.duration, QStringLiteral("03:00:00"));
        QVERIFY(all.isAll && !all.isCustom && all.testId.isEmpty());
    }

    // The demo student's seeded bookmarks, eight cardiology questions, are the builder's from his
    // first read, before any other list of his bookmarks has been opened.
    void theDemoStudentsBookmarksFromTheFirstRead() {
        BookmarkWorld w(false, false, true);
        QVERIFY(w.ready());
        w.world.open(bookmark_tests::entryRoute());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cardiology")) != nullptr; }));
        QVERIFY(w.press(QStringLiteral("Solve bookmarked questions")));
        QVERIFY(w.world.waitFor([&] { return w.top<BookMarkExamDashboardScreen>() && w.store->bookmarkTestModel(); }));
        QCOMPARE(w.store->bookmarkTestModel()->bookmarkQCount.value_or(0), qint64(8));
    }

    // The bookmarks page reads by the keys from the way back down to its list: Tab from Back
    // passes Refresh, Solve, the two tabs and the search to the Cardiology row, and Shift+Tab
    // from the row goes back up the same way, Back and Refresh included.
    void theBookmarksPageRetracesItsTabOrder() {
        BookmarkWorld w(false, false, true);
        QVERIFY(w.ready());
        w.world.open(bookmark_tests::entryRoute());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cardiology")) != nullptr; }));
        w.world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.world.window()));
        auto* page = w.top<BookMarkScreen1>();
        QVERIFY(page);
        QWidget* back = nullptr;
        for (QWidget* c : page->findChildren<QWidget*>())
            if (c->accessibleName().startsWith(QLatin1String("Back")) && c->isVisible()) back = c;
        QVERIFY(back);
        back->setFocus(Qt::TabFocusReason);
        QStringList names;
        const QList<QWidget*> down = testing_support::tabWalk(6);
        for (QWidget* stop : down) names << testing_support::describe(stop);
        QVERIFY2(names.size() == 6 && down.last()->accessibleName().contains(QLatin1String("Cardiology")), qPrintable(names.join(QStringLiteral(" → "))));
        const QString fault = testing_support::tabRetraceFault(back, 6);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Deleting a module from the dashboard: the dialog, then the reloaded list without it; a
    // tap on "Cancel" deletes nothing.
    // The configuration step's bounds follow the bookmarks picked: the chip, the summary, both
    // steppers held to 1..total (at least 1), their foot lines, the create button (a name of
    // blanks alone keeps it off); the header's arrow goes back, any other back opens the
    // dashboard over it.
    void configurationBounds_data() {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("bound");
        QTest::newRow("nothing picked") << QList<qint64>{} << "00 picked" << "No bookmarks picked yet" << 1;
        QTest::newRow("one bookmark") << QList<qint64>{1} << "01 picked" << "1 bookmarks ready for this module" << 1;
        QTest::newRow("a test without a count") << QList<qint64>{-1, 7} << "07 picked" << "7 bookmarks ready for this module" << 7;
        QTest::newRow("two tests") << QList<qint64>{60, 60} << "120 picked" << "120 bookmarks ready for this module" << 120;
    }
    void configurationBounds() {
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, chip);
        QFETCH(QString, summary);
        QFETCH(int, bound);
        BookmarkWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVERIFY(w.ready());
        for (qint64 c : counts) {
            BookMarkByExamListModel test;
            test.examId = QStringLiteral("e%1").arg(w.store->selectedBookmarkTest().size());
            if (c >= 0) test.bookmarkCount = c;
            awaitTask(w.store->selectBookmarkTest(test));
        }
        w.world.open(QStringLiteral("somewhereBefore"));
        auto* config = new BookMarkConfigrationScreen(QStringLiteral("McqBookmark"));
        kit_host::openPage(w.world.navigator().topPage(), config, QStringLiteral("bookMarkConfigrationScreen"));
        QVERIFY(w.world.waitFor([&] { return w.top<BookMarkConfigrationScreen>() == config && config->chipText() == chip; }));
        QVERIFY2(qobject_cast<TintedPill*>(config->findChild<QWidget*>(QStringLiteral("pickedChip"))), "the count sits on a chip");
        QCOMPARE(config->summaryText(), summary);
        // The create request: its eight keys in order, each picked test as its id and its name
        // (null when it has none), the levels with nothing picked as empty lists.
        {
            const Json body = config->requestBody();
            QStringList keys;
            for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
            QCOMPARE(keys, (QStringList{"testName", "Description", "NumberOfQuestions", "time_duration", "category", "subcategory", "topic", "exam"}));
            Json exams = Json::array();
            for (int i = 0; i < counts.size(); ++i) exams.push_back(Json{{"exam_id", QStringLiteral("e%1").arg(i).toStdString()}, {"exam_name", nullptr}});
            QCOMPARE(QString::fromStdString(body["exam"].dump()), QString::fromStdString(exams.dump()));
            QCOMPARE(QString::fromStdString(body["category"].dump()), QStringLiteral("[]"));
        }
        config->setQuestionCount(bound + 5);
        config->setDuration(60);
        QCOMPARE(config->questionCount(), bound);
        QCOMPARE(config->durationMinutes(), std::min(bound, 60));
        QCOMPARE(config->stepperEnabled(0), bound > 1);
        QVERIFY(!config->stepperEnabled(1));
        QCOMPARE(config->stepperEnabled(3), bound > 60);
        const QString duration = bookmark_durations::convertMinutesToHHMMSS(std::min(bound, 60));
        QCOMPARE(config->footTexts(), (QStringList{QString::number(bound), duration + QStringLiteral("   %1 max").arg(bound)}));
        QCOMPARE(QString::fromStdString(config->requestBody()["time_duration"].get<std::string>()), duration);
        config->setName(QStringLiteral("   "));
        QVERIFY(!config->createEnabled());
        config->setName(QStringLiteral(" Thyroid "));
        QCOMPARE(config->createEnabled(), !counts.isEmpty());
        QCOMPARE(QString::fromStdString(config->requestBody()["testName"].get<std::string>()), QStringLiteral(" Thyroid "));
        if (bound == 120) QVERIFY(w.world.shot(QStringLiteral("configuration_bounds")));
        // Escape goes through the guard: the dashboard opens over the step, which stays.
        QTest::keyClick(config, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().contains(QStringLiteral("dashboard")); }));
        w.world.back();
        QCOMPARE(w.top<BookMarkConfigrationScreen>(), config);
        QVERIFY(w.press(QStringLiteral("Back")));
        QVERIFY(w.world.waitFor([&] { return w.top<BookMarkConfigrationScreen>() == nullptr; }));
        QCOMPARE(w.store->selectedBookmarkTest().size(), counts.size());
    }

    // A back request from outside the header (Escape) on the entry, the dashboard and the first
    // three steps opens the main screen over the page, which stays below it; on the test step and
    // the preview it closes the page. The header's arrow closes a step (the entry's opens the main
    // screen too).
    void outsideBackRequestsOpenTheMainScreen() {
        BookmarkWorld w;
        QVERIFY(w.ready());
        const auto onTop = [&](QWidget* page) {
            QWidget* top = w.world.navigator().topPage();
            return top && (top == page || top->isAncestorOf(page));
        };
        const auto mainScreensOpened = [&] { return int(w.openedRoutes().count(QStringLiteral("dashboard"))); };
        // Escape opens the main screen once over `page`; back from it finds `page` again.
        const auto escapeOpensMainOver = [&](QWidget* page) {
            const int before = mainScreensOpened();
            QTest::keyClick(page, Qt::Key_Escape);
            if (!w.world.waitFor([&] { return mainScreensOpened() == before + 1; })) return false;
            QTest::qWait(50);
            if (mainScreensOpened() != before + 1) return false;  // one request, one main screen
            w.world.back();
            return w.world.waitFor([&] { return onTop(page); });
        };
        const auto pickFirstCard = [&](BookMarkStepScreen* s) {
            QWidget* card = nullptr;
            const QString name = s->step() == BookMarkStepScreen::Step::category ? QStringLiteral("stepCard") : QStringLiteral("moduleTap");
            if (!w.world.waitFor([&] {
                    for (auto* t : s->findChildren<QWidget*>(name))
                        if (t->isVisible()) card = t;
                    return card != nullptr;
                }))
                return false;
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
            return w.world.waitFor([&] { return s->nextEnabled(); });
        };

        w.world.open(bookmark_tests::entryRoute());
        BookMarkScreen1* entry = nullptr;
        QVERIFY(w.world.waitFor([&] { return (entry = w.top<BookMarkScreen1>()) && w.control(QStringLiteral("Cardiology")); }));
        // A search that matches nothing: the search-off mark over the message; clearing it
        // brings the list back.
        entry->setSearch(QStringLiteral("  ZZZ "));
        QVERIFY(w.world.waitFor([&] { return entry->findChild<KitText*>(QStringLiteral("noMatch")) != nullptr; }));
        QCOMPARE(entry->findChild<KitText*>(QStringLiteral("noMatch"))->text(), QStringLiteral("No categories match \"zzz\""));
        QVERIFY(w.world.waitFor([&] {
            for (auto* icon : entry->findChildren<KitIconView*>())
                if (icon->isVisible() && icon->name() == QLatin1String("search_off")) return true;
            return false;
        }));
        entry->setSearch(QString());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cardiology")) != nullptr; }));
        QVERIFY(escapeOpensMainOver(entry));
        const int beforeArrow = mainScreensOpened();
        QVERIFY(w.press(QStringLiteral("Back")));
        QVERIFY(w.world.waitFor([&] { return mainScreensOpened() == beforeArrow + 1; }));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return onTop(entry); }));

        QVERIFY(w.press(QStringLiteral("Solve bookmarked questions")));
        BookMarkExamDashboardScreen* dashboard = nullptr;
        QVERIFY(w.world.waitFor([&] { return (dashboard = w.top<BookMarkExamDashboardScreen>()) && w.control(QStringLiteral("Create custom module")); }));
        QVERIFY(escapeOpensMainOver(dashboard));

        QVERIFY(w.press(QStringLiteral("Create custom module")));
        QList<BookMarkStepScreen*> steps;
        for (int step = 0; step < 3; ++step) {
            BookMarkStepScreen* s = nullptr;
            QVERIFY(w.world.waitFor([&] { return (s = w.top<BookMarkStepScreen>()) && int(s->step()) == step; }));
            QVERIFY2(escapeOpensMainOver(s), qPrintable(BookMarkStepScreen::stepLabel(s->step(), QStringLiteral("McqBookmark"))));
            QVERIFY(pickFirstCard(s));
            steps << s;
            QVERIFY(w.press(QStringLiteral("Next")));
        }
        BookMarkStepScreen* tests = nullptr;
        QVERIFY(w.world.waitFor([&] { return (tests = w.top<BookMarkStepScreen>()) && tests->step() == BookMarkStepScreen::Step::test; }));
        QVERIFY(pickFirstCard(tests));
        QVERIFY(w.press(QStringLiteral("Next")));
        BookMarkPreviewScreen* preview = nullptr;
        QVERIFY(w.world.waitFor([&] { return (preview = w.top<BookMarkPreviewScreen>()) != nullptr; }));
        const int beforeClosing = mainScreensOpened();
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return onTop(tests); }));
        QTest::keyClick(tests, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return onTop(steps.last()); }));
        // The header's arrow closes a step: back to the module step, no main screen opened.
        QVERIFY(w.press(QStringLiteral("Back")));
        QVERIFY(w.world.waitFor([&] { return onTop(steps.at(1)); }));
        QCOMPARE(mainScreensOpened(), beforeClosing);
    }

    void deleteFromDashboard() {
        BookmarkWorld w;
        QVERIFY(w.ready());
        const Json body{{"testName", "Old drill"}, {"NumberOfQuestions", 2}, {"time_duration", "00:05:00"},
                        {"exam", Json::array({Json{{"exam_id", "exam-card-t1"}}})}};
        QCOMPARE(int(awaitTask(w.store->createModule(body, QStringLiteral("McqBookmark"))).state), int(BookmarkWriteOutcome::State::done));
        w.world.open(bookmark_tests::dashboardRoute(), QVariantMap{{"type", "McqBookmark"}});
        QVERIFY(w.press(QStringLiteral("Delete Old drill")));
        QVERIFY(w.world.waitFor([&] { return !w.world.window()->findChildren<QWidget*>(QStringLiteral("deleteTestDialog")).isEmpty(); }));
        auto dialogButton = [&](const QString& name) -> Tappable* {
            for (auto* d : w.world.window()->findChildren<QWidget*>(QStringLiteral("deleteTestDialog")))
                for (auto* t : d->findChildren<Tappable*>())
                    if (t->isVisible() && t->accessibleName() == name) return t;
            return nullptr;
        };
        Tappable* cancel = nullptr;
        QVERIFY(w.world.waitFor([&] { return (cancel = dialogButton(QStringLiteral("Cancel"))) != nullptr; }));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        QTest::qWait(100);
        QCOMPARE(w.store->bookmarkTestModel()->data->size(), 1);
        QVERIFY(w.press(QStringLiteral("Delete Old drill")));
        Tappable* confirm = nullptr;
        QVERIFY(w.world.waitFor([&] { return (confirm = dialogButton(QStringLiteral("Delete"))) != nullptr; }));
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
        QVERIFY(w.world.waitFor([&] {
            const auto& m = w.store->bookmarkTestModel();
            return m && m->data && m->data->isEmpty() && !w.store->isLoading();
        }));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Create custom module")) != nullptr; }));
    }

    // A custom module opened the way the module home opens it (minutes as plain text): the timed
    // start runs its minutes; the attempt left with its answers in is not judged, and shows on
    // the launcher once it is handed in.
    void customModuleTimedAttempt() {
        BookmarkWorld w;
        QVERIFY(w.ready());
        ApiService api;
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Heart week");
        request.description = QStringLiteral("Revision");
        request.numberOfQuestions = 3;
        request.timeDuration = QStringLiteral("00:30:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const CustomTestModel created = awaitTask(api.createCustomTest(request));
        const QString moduleId = created.sId.value_or(QString());
        QVERIFY(!moduleId.isEmpty());
        w.world.open(bookmark_tests::launcherRoute(),
                     QVariantMap{{"type", "Custom"}, {"id", moduleId}, {"title", "Heart week"}, {"questionCount", "3"}, {"time", "30"},
                                 {"isCustom", true}, {"isAll", false}, {"isBookmark", false}});
        QVERIFY(w.press(QStringLiteral("Attempt Now")));
        BookmarkInstructionScreen* instructions = nullptr;
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        // The instructions state the clock the exam then runs.
        auto* duration = instructions->findChild<QWidget*>(QStringLiteral("timeDuration"));
        QVERIFY(duration && duration->isVisible());
        QCOMPARE(duration->findChild<KitText*>(QStringLiteral("bulletText"))->text(), QStringLiteral("Time Duration: 30 minutes"));
        instructions->setAgreed(true);
        awaitTask(instructions->onStartTapped());
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().contains(QStringLiteral("examScreen")); }));
        const QVariantMap exam = w.lastOpened(QStringLiteral("examScreen"));
        QCOMPARE(exam.value(QStringLiteral("remainingTime")).toString(), QStringLiteral("00:30:00"));
        QCOMPARE(exam.value(QStringLiteral("type")).toString(), QStringLiteral("Custom"));
        const QString attemptId = exam.value(QStringLiteral("userexamId")).toString();
        const auto paper = awaitTask(api.getCustomMacqQuestionList(QStringLiteral("All Questions"), moduleId));
        QVERIFY(!paper.isEmpty());
        answerWrongly(attemptId, paper.first().sId.value_or(QString()));
        w.world.back();  // the exam
        w.world.back();  // the instructions
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("Custom"), moduleId, false));
        QVERIFY(w.store->examsData() && w.store->examsData()->attemptList.isEmpty());
        QVERIFY(!w.control(QStringLiteral("Attempt 1")));
        awaitTask(api.reportsByCustomTestExam(attemptId));
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("Custom"), moduleId, false));
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Attempt 1")) != nullptr; }));
        QCOMPARE(w.store->examsData()->attemptList.first().incorrectAnswersCount, qint64(1));
        // Its review is headed by the module's own title, as a custom test.
        QVERIFY(w.press(QStringLiteral("Review")));
        QVERIFY(w.world.waitFor([&] { return w.openedRoutes().contains(QStringLiteral("solutionreport")); }));
        const QVariantMap review = w.lastOpened(QStringLiteral("solutionreport"));
        QCOMPARE(review.value(QStringLiteral("examTitle")).toString(), QStringLiteral("Heart week"));
        QCOMPARE(review.value(QStringLiteral("examType")).toString(), QStringLiteral("custom"));
    }

    // A module's launcher counts its practice's own answers in its practice tiles: one practised,
    // then three in a handed-in test of it.
    void launcherPracticeCountsThePracticeOnly() {
        BookmarkWorld w;
        QVERIFY(w.ready());
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const Json body{{"question_ids", Json::array({"q-card-001", "q-card-002", "q-card-003"})}};
        const HttpReply made = awaitTask(resilient_http_shim::send("POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/custom-module/quick-create-from-ids")),
                                                                   HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
                                                                   QByteArray::fromStdString(body.dump())));
        const QString moduleId = QString::fromStdString(json_kit::parse(made.body)["custom_test"].value("_id", std::string()));
        QVERIFY(!moduleId.isEmpty());
        const auto sit = [&](bool practice, const QStringList& questions) {
            const Json create{{"customTest_id", moduleId.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"}, {"end_time", "2026-01-01T10:20:00.000"},
                              {"isAll", true}, {"isAllQSolve", true}, {"isPractice", practice}};
            const auto reply = awaitTask(w.store->onCreateCustomeExamApiCall(QStringLiteral("Custom"), create));
            const QString id = reply && reply->contains("_id") ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
            for (const QString& q : questions) answerWrongly(id, q);
            return id;
        };
        QVERIFY(!sit(true, {QStringLiteral("q-card-001")}).isEmpty());
        const QString sat = sit(false, {QStringLiteral("q-card-001"), QStringLiteral("q-card-002"), QStringLiteral("q-card-003")});
        awaitTask(ApiService().reportsByCustomTestExam(sat));
        w.world.open(bookmark_tests::launcherRoute(),
                     QVariantMap{{"type", "Custom"}, {"id", moduleId}, {"title", "Three"}, {"questionCount", "3"}, {"time", "10"},
                                 {"isCustom", true}, {"isAll", false}, {"isBookmark", false}});
        const auto tile = [&](const char* label) {
            QWidget* page = w.world.navigator().topPage();
            for (auto* c : page ? page->findChildren<QWidget*>() : QList<QWidget*>())
                if (c->isVisible() && c->accessibleName() == QLatin1String(label))
                    if (auto* v = c->findChild<KitText*>(QStringLiteral("tileValue"))) return v->text();
            return QString();
        };
        QVERIFY2(w.world.waitFor([&] { return !tile("Attempted").isEmpty(); }), "no practice tiles");
        QCOMPARE(tile("Attempted"), QStringLiteral("1"));
        QCOMPARE(tile("Unattempted"), QStringLiteral("2"));
    }

    // A length the exam clock can't run (as a proxy or an old record may send it) is refused on
    // "Start Exam" with its reason, long enough to read: no exam opens and no attempt is made on
    // the server, so the launcher's "Test not started yet" stays true. A zero length runs, as a
    // paper's does, on a clock that times up at once. The instructions name such a length on
    // their time line before the press, instead of leaving the line out.
    void timedStartRefusesALengthTheClockCantRun_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("refusal");  // empty: the exam opens
        QTest::addColumn<QString>("timeLine");
        QTest::newRow("huge") << "277777777:46:40" << bookmark_durations::kTooLongTime << "Time Duration: too long to run";
        QTest::newRow("plain minutes past the clock") << "900000" << bookmark_durations::kTooLongTime << "Time Duration: too long to run";
        QTest::newRow("negative") << "-01:00:00" << bookmark_durations::kNegativeTime << "Time Duration: can't be read";
        QTest::newRow("unreadable") << "ab:01:00" << bookmark_durations::kUnreadableTime << "Time Duration: can't be read";
        QTest::newRow("zero") << "00:00:00" << "" << "Time Duration: 0 minutes";
    }
    void timedStartRefusesALengthTheClockCantRun() {
        QFETCH(QString, duration);
        QFETCH(QString, refusal);
        QFETCH(QString, timeLine);
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        const Json body{{"testName", "Odd drill"}, {"NumberOfQuestions", 3}, {"time_duration", "00:05:00"},
                        {"exam", Json::array({Json{{"exam_id", "exam-card-t1"}}})}};
        QCOMPARE(int(awaitTask(w.store->createModule(body, QStringLiteral("McqBookmark"))).state), int(BookmarkWriteOutcome::State::done));
        awaitTask(w.store->ongetAllMyCustomTestApiCall(QStringLiteral("McqBookmark")));
        const QString testId = w.store->bookmarkTestModel()->data->first().sId.value_or(QString());
        w.world.open(bookmark_tests::launcherRoute(), QVariantMap{{"type", "McqBookmark"}, {"id", testId}, {"title", "Odd drill"}, {"questionCount", "3"},
                                                                    {"time", duration}, {"isAll", false}});
        QVERIFY(w.world.waitFor([&] { return w.store->examsData() && !w.store->isLoading() && w.control(QStringLiteral("Attempt Now")); }));
        QVERIFY(w.press(QStringLiteral("Attempt Now")));
        BookmarkInstructionScreen* instructions = nullptr;
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        auto* line = instructions->findChild<QWidget*>(QStringLiteral("timeDuration"));
        QVERIFY(line);
        QCOMPARE(line->findChild<KitText*>(QStringLiteral("bulletText"))->text(), timeLine);
        if (QByteArray(QTest::currentDataTag()) == "negative") QVERIFY(w.world.shot(QStringLiteral("instructions_negative_length")));
        instructions->setAgreed(true);
        awaitTask(instructions->onStartTapped());
        if (refusal.isEmpty()) {
            ExamScreen* exam = nullptr;
            QVERIFY(w.world.waitFor([&] { return (exam = w.top<ExamScreen>()) && exam->countdown(); }, 15000));
            QCOMPARE(exam->launch().remainingTime, QStringLiteral("00:00:00"));
            QCOMPARE(exam->countdown()->initialDurationMs(), qint64(0));
            return;
        }
        BottomToastOverlayContainer* toast = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : w.world.window()->findChildren<BottomToastOverlayContainer*>())
                if (t->message() == refusal) toast = t;
            return toast != nullptr;
        }));
        QCOMPARE(toast->lifetimeMs(), BottomToast::kReadMs);
        QTest::qWait(300);
        QVERIFY(!w.openedRoutes().contains(QStringLiteral("examScreen")));
        QCOMPARE(w.top<BookmarkInstructionScreen>(), instructions);
        const QString api = ServiceRoots::apiRoot();
        const HttpReply listed = awaitTask(resilient_http_shim::send(
            "GET", QUrl(api.left(api.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/attempts?exam=") + testId), {}, {}));
        QCOMPARE(int(json_kit::parse(listed.body).value("data", Json::array()).size()), 0);
    }

    // A timed attempt of a test of bookmarks, from the launcher through its instructions and the
    // timed exam to "Submit": the instructions name the marks of its answers, and the attempt's
    // own report opens with the figures the server gave it, over the launcher that lists it.
    void timedAttemptShowsItsMarkingAndReport_data() {
        QTest::addColumn<bool>("everyBookmark");
        QTest::newRow("a module of bookmarks") << false;
        QTest::newRow("every bookmark") << true;
    }
    void timedAttemptShowsItsMarkingAndReport() {
        QFETCH(bool, everyBookmark);
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        QString testId;
        if (!everyBookmark) {
            const Json body{{"testName", "Timed drill"}, {"NumberOfQuestions", 3}, {"time_duration", "00:05:00"},
                            {"exam", Json::array({Json{{"exam_id", "exam-card-t1"}}})}};
            QCOMPARE(int(awaitTask(w.store->createModule(body, QStringLiteral("McqBookmark"))).state), int(BookmarkWriteOutcome::State::done));
            awaitTask(w.store->ongetAllMyCustomTestApiCall(QStringLiteral("McqBookmark")));
            testId = w.store->bookmarkTestModel()->data->first().sId.value_or(QString());
        }
        const QString title = everyBookmark ? QStringLiteral("All Questions") : QStringLiteral("Timed drill");
        w.world.open(bookmark_tests::launcherRoute(), QVariantMap{{"type", "McqBookmark"}, {"id", testId}, {"title", title}, {"questionCount", "3"},
                                                                    {"time", everyBookmark ? "03:00:00" : "00:05:00"}, {"isAll", everyBookmark}});
        QVERIFY(w.world.waitFor([&] { return w.store->examsData() && !w.store->isLoading() && w.control(QStringLiteral("Attempt Now")); }));
        QVERIFY(w.press(QStringLiteral("Attempt Now")));
        BookmarkInstructionScreen* instructions = nullptr;
        QVERIFY(w.world.waitFor([&] { return (instructions = w.top<BookmarkInstructionScreen>()) != nullptr; }));
        // The chips carry the marks a right and a wrong answer get.
        QStringList chips;
        for (auto* chip : instructions->findChildren<QWidget*>(QStringLiteral("markChip"))) chips << chip->accessibleName();
        QCOMPARE(chips, (QStringList{QStringLiteral("Correct Marks +4"), QStringLiteral("Incorrect Marks -1")}));
        // And the time the countdown will start from.
        QCOMPARE(instructions->findChild<QWidget*>(QStringLiteral("timeDuration"))->findChild<KitText*>(QStringLiteral("bulletText"))->text(),
                 everyBookmark ? QStringLiteral("Time Duration: 180 minutes") : QStringLiteral("Time Duration: 5 minutes"));
        if (!everyBookmark) QVERIFY(w.world.shot(QStringLiteral("instructions_marking")));
        QVERIFY(w.press(QStringLiteral("I have read the instructions.")));
        QVERIFY(w.press(QStringLiteral("Start Exam")));
        ExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<ExamScreen>()) && exam->countdown() && !exam->optionCards().isEmpty(); }, 15000));
        // The first question answered "A" (its key is "B"), then handed in.
        QTest::mouseClick(exam->optionCards().first(), Qt::LeftButton, {}, exam->optionCards().first()->rect().center());
        QTest::qWait(100);
        startTask(QStringLiteral("test submit"), exam->doFinalSubmit());
        BookAnalysisScreen* report = nullptr;
        QVERIFY(w.world.waitFor([&] {
            report = w.top<BookAnalysisScreen>();
            return report && w.tests->mcqExamReport() && !w.tests->isLoading();
        }, 15000));
        QCOMPARE(w.tests->mcqExamReport()->totalQuestions, qint64(3));
        QCOMPARE(w.tests->mcqExamReport()->incorrectAnswers, qint64(1));
        QTest::qWait(50);
        // The report leads with the score: the one wrong answer's deduction out of the paper's
        // marks, the same figures the launcher lists the attempt with.
        QWidget* marks = nullptr;
        for (auto* card : report->findChildren<QWidget*>())
            if (card->accessibleName() == QLatin1String("My Marks") && card->isVisible()) marks = card;
        QVERIFY(marks);
        auto* shown = marks->findChild<KitText*>(QStringLiteral("detailValue"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), QStringLiteral("-1 / 12"));
        QVERIFY(w.store->examsData() && !w.store->examsData()->attemptList.isEmpty());
        const auto& listed = w.store->examsData()->attemptList.first();
        QCOMPARE(shown->text(), QStringLiteral("%1 / %2").arg(listed.mymark).arg(listed.totalMarks));
        if (!everyBookmark) QVERIFY(w.world.shot(QStringLiteral("submitted_report")));
        // Back from the report: the launcher, with the attempt in its list; the instructions and
        // the exam are gone.
        const QStringList routes = w.world.navigator().routeNames();
        QCOMPARE(routes.mid(routes.size() - 2), (QStringList{bookmark_tests::launcherRoute(), QStringLiteral("bookAnalysisScreen")}));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Attempt 1")) != nullptr; }));
    }

    // A timed attempt of a test of bookmarks handed in while the server refuses the hand-in (the
    // read of its test's attempts): the attempt stays open on the server and resumable here with
    // its answer, and its analysis page shows the report's error state, no figures made up. Once
    // the server answers, Retry (by the keyboard) hands it in and shows its figures, and it is no
    // longer one to resume.
    void aRefusedHandInKeepsTheAttemptUntilRetry() {
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        QString testId;
        ExamScreen* exam = sitTimedModule(w, testId);
        QVERIFY(exam);
        const QString ue = exam->launch().userexamId;
        const QString first = firstQuestionOf(exam);
        QVERIFY(!ue.isEmpty() && !first.isEmpty());
        refuse(QStringLiteral("/api/getCustomUserExamList"));
        auto lift = qScopeGuard([] { liftFaults(); });
        startTask(QStringLiteral("test submit"), exam->doFinalSubmit());
        BookAnalysisScreen* report = nullptr;
        QVERIFY(w.world.waitFor([&] { return (report = w.top<BookAnalysisScreen>()) && report->showingError(); }, 30000));
        QVERIFY(report->findChild<ReportErrorPage*>());
        QVERIFY(!report->showsReport());
        QCOMPARE(serverAttempt(testId, ue, first), std::make_pair(false, QStringLiteral("A")));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QStringLiteral("A"));
        QVERIFY(w.world.shot(QStringLiteral("refused_hand_in")));

        lift.dismiss();
        liftFaults();
        QWidget* retry = nullptr;
        for (auto* c : report->findChildren<QWidget*>())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Retry")) retry = c;
        QVERIFY(retry);
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return !report->showingError() && report->showsReport() && !w.tests->isLoading(); }, 30000));
        QCOMPARE(w.tests->mcqExamReport()->incorrectAnswers, qint64(1));
        QCOMPARE(serverAttempt(testId, ue, first), std::make_pair(true, QStringLiteral("A")));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QString());
    }

    // A custom module's test re-attempted from its page ("Re-attempt", every question) and sat in
    // the timed exam, handed in while the server refuses the hand-in (the module's report that
    // submits it): the analysis page shows the report's error state, no figures, and the attempt
    // is still open on the server and resumable here with its answer. Once the server answers,
    // Retry (by the keyboard) hands it in once and shows its figures. Handed in by the summary's
    // "Submit" (the student's road) or by the final submission (the clock's).
    void aRefusedHandInOfAModulesReattemptKeepsItUntilRetry_data() {
        QTest::addColumn<bool>("fromSummary");
        QTest::newRow("the summary's Submit") << true;
        QTest::newRow("the final submission") << false;
    }
    void aRefusedHandInOfAModulesReattemptKeepsItUntilRetry() {
        QFETCH(bool, fromSummary);
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        ApiService api;
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Heart week");
        request.description = QStringLiteral("Revision");
        request.numberOfQuestions = 3;
        request.timeDuration = QStringLiteral("00:30:00");
        request.category = Json::array({Json{{"category_id", "cat-card"}}});
        const QString moduleId = awaitTask(api.createCustomTest(request)).sId.value_or(QString());
        QVERIFY(!moduleId.isEmpty());
        // A first attempt, handed in: the module's page offers its re-attempt.
        const Json create{{"customTest_id", moduleId.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"},
                          {"end_time", "2026-01-01T10:20:00.000"}, {"isAll", false}, {"isAllQSolve", false}, {"isPractice", false}};
        const std::optional<Json> made = awaitTask(w.store->onCreateCustomeExamApiCall(QStringLiteral("Custom"), create));
        const QString first = made ? json_kit::textForm(json_kit::valueAt(*made, "_id")) : QString();
        QVERIFY(!first.isEmpty());
        const QList<test_data::TestData> paper = awaitTask(api.getCustomMacqQuestionList(QStringLiteral("All Questions"), moduleId));
        QCOMPARE(paper.size(), 3);
        answerWrongly(first, paper.first().sId.value_or(QString()));
        awaitTask(api.reportsByCustomTestExam(first));

        w.world.open(bookmark_tests::launcherRoute(),
                     QVariantMap{{"type", "Custom"}, {"id", moduleId}, {"title", "Heart week"}, {"questionCount", "3"}, {"time", "30"},
                                 {"isCustom", true}, {"isAll", false}, {"isBookmark", false}});
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Attempt 1")) && w.control(QStringLiteral("Re-attempt")); }));
        QVERIFY(w.press(QStringLiteral("Re-attempt")));
        ReattemptPanel* panel = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* p : w.world.window()->findChildren<ReattemptPanel*>())
                if (p->isVisible()) panel = p;
            return panel != nullptr;
        }));
        panel->choose(ReattemptPanel::Pool::all);
        QTest::mouseClick(panel->nextButton(), Qt::LeftButton, {}, panel->nextButton()->rect().center());
        QVERIFY(w.world.waitFor([&] { return w.top<BookmarkInstructionScreen>() != nullptr; }));
        QVERIFY(w.press(QStringLiteral("I have read the instructions.")) && w.press(QStringLiteral("Start Exam")));
        ExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<ExamScreen>()) && exam->countdown() && !exam->optionCards().isEmpty(); }, 15000));
        QCOMPARE(exam->launch().type, QStringLiteral("Custom"));
        const QString ue = exam->launch().userexamId;
        const QString question = firstQuestionOf(exam);
        QVERIFY(!ue.isEmpty() && ue != first && !question.isEmpty());
        QTest::mouseClick(exam->optionCards().first(), Qt::LeftButton, {}, exam->optionCards().first()->rect().center());
        QTest::qWait(100);

        refuse(QStringLiteral("/api/getCustomReportBySubmit"));
        refuse(QStringLiteral("/api/v2/getReportBySubmitV2"));
        auto lift = qScopeGuard([] { liftFaults(); });
        if (fromSummary) {
            startTask(QStringLiteral("test summary"), exam->openBottomSheet());
            SubmissionSummaryDialog* sheet = nullptr;
            QVERIFY(w.world.waitFor([&] { return (sheet = w.world.window()->findChild<SubmissionSummaryDialog*>()) && sheet->isVisible(); }));
            QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        } else {
            startTask(QStringLiteral("test submit"), exam->doFinalSubmit());
        }
        BookAnalysisScreen* report = nullptr;
        QVERIFY(w.world.waitFor([&] { return (report = w.top<BookAnalysisScreen>()) && report->showingError(); }, 30000));
        QVERIFY(report->findChild<ReportErrorPage*>());
        QVERIFY(!report->showsReport());
        QCOMPARE(serverAttempt(moduleId, ue, question), std::make_pair(false, QStringLiteral("A")));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QStringLiteral("A"));

        lift.dismiss();
        liftFaults();
        QWidget* retry = nullptr;
        for (auto* c : report->findChildren<QWidget*>())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Retry")) retry = c;
        QVERIFY(retry);
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return !report->showingError() && report->showsReport() && !w.tests->isLoading(); }, 30000));
        // The figures of this attempt: every question of the module, the one answer judged.
        const McqAnalysis& figures = *w.tests->mcqExamReport();
        QCOMPARE(figures.totalQuestions, qint64(3));
        QCOMPARE(figures.correctAnswers + figures.incorrectAnswers, qint64(1));
        QCOMPARE(figures.skippedAnswers, qint64(2));
        QCOMPARE(serverAttempt(moduleId, ue, question), std::make_pair(true, QStringLiteral("A")));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QString());
        // Back on the module's page, it lists the re-attempt beside the first, as the server
        // holds them, without being asked to read again.
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.top<BookmarkExamScreen>() && w.control(QStringLiteral("Attempt 2")); }, 15000));
        // Handed in once: the module lists its two attempts, each once.
        awaitTask(w.store->ongetCustomAnalysisApiCall(QStringLiteral("Custom"), moduleId, false));
        QVERIFY(w.store->examsData());
        QCOMPARE(w.store->examsData()->attemptList.size(), 2);
    }

    // Handed in while the server refuses the answer saves, the test waits for its answers: the
    // hand-in is held on the device (the attempt no longer paused, not handed in on the server),
    // and once the server takes answers again the answer goes first and the hand-in after it.
    void aHandInWaitsForItsQueuedAnswers() {
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), w.owner.get());
        w.world.scope()->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        QString testId;
        ExamScreen* exam = sitTimedModule(w, testId);
        QVERIFY(exam);
        const QString ue = exam->launch().userexamId;
        const QString first = firstQuestionOf(exam);
        refuse(QStringLiteral("/api/customUserAnswerCreate"), "POST");
        auto lift = qScopeGuard([] { liftFaults(); });
        QPointer<ExamScreen> sat(exam);
        startTask(QStringLiteral("test submit"), exam->doFinalSubmit());
        QVERIFY(w.world.waitFor([&] { return sat.isNull(); }, 30000));
        const QString keyPart = QLatin1Char(':') + ue + QLatin1Char(':');
        QVERIFY(OfflineQueue::instance().pendingCountMatching(keyPart) >= 1);
        QVERIFY(held->isHeld(ue));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QString());
        QCOMPARE(serverAttempt(testId, ue, first).first, false);
        // The student lands on the test's page, not on its instructions offering a fresh start.
        QVERIFY(w.world.waitFor([&] { return w.top<BookmarkExamScreen>() != nullptr; }));
        QVERIFY(!w.world.navigator().routeNames().contains(QStringLiteral("bookmarkInstructionScreen")));

        lift.dismiss();
        liftFaults();
        QVERIFY(awaitTask(held->send(ue)));
        QVERIFY(!held->isHeld(ue));
        QCOMPARE(OfflineQueue::instance().pendingCountMatching(keyPart), 0);
        QCOMPARE(serverAttempt(testId, ue, first), std::make_pair(true, QStringLiteral("A")));
    }

    // The server refuses the hand-in's batch of answers (as it does an answer for a question it
    // does not know): the test is not handed in without them and no report is shown as the
    // student's; the student is told, and the attempt stays paused with its answer to resume.
    void aRefusedAnswerBatchIsNotHandedIn() {
        BookmarkWorld w(false, true);
        QVERIFY(w.ready());
        QString testId;
        ExamScreen* exam = sitTimedModule(w, testId);
        QVERIFY(exam);
        const QString ue = exam->launch().userexamId;
        const QString first = firstQuestionOf(exam);
        refuse(QStringLiteral("/api/customUserAnswerCreate"), "POST", "reject");
        auto lift = qScopeGuard([] { liftFaults(); });
        QPointer<ExamScreen> sat(exam);
        startTask(QStringLiteral("test submit"), exam->doFinalSubmit());
        QVERIFY(w.world.waitFor([&] { return sat.isNull() || !sat->isVisible(); }, 30000));
        const QString notice = ExamSubmission::refusedAnswersNotice(1);
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : w.world.window()->findChildren<BottomToastOverlayContainer*>())
                if (t->message() == notice) return true;
            return false;
        }));
        QVERIFY(!w.top<BookAnalysisScreen>());
        QCOMPARE(serverAttempt(testId, ue, first), std::make_pair(false, QString()));
        QCOMPARE(resumableFirstAnswer(w.services, ue), QStringLiteral("A"));
        // Back where the paused attempt is offered (the test's page), not on the instructions,
        // whose "Start Exam" would begin a second attempt beside it. "Resume Test", by the
        // keyboard, takes up the same attempt with its answer.
        QVERIFY(w.world.waitFor([&] { return w.top<BookmarkExamScreen>() && w.control(QStringLiteral("Resume Test")); }, 15000));
        QVERIFY(!w.world.navigator().routeNames().contains(QStringLiteral("bookmarkInstructionScreen")));
        QVERIFY(w.world.shot(QStringLiteral("refused_answers_back_on_its_page")));
        // The instructions opened for another go (a re-attempt of a pool of an earlier attempt)
        // while this one is paused offer the paused one: "Resume Test", by the keyboard, with
        // nothing to confirm, takes up the same attempt with its answer, and no second attempt
        // is made on the server.
        BookmarkLaunch test;
        test.type = QStringLiteral("McqBookmark");
        test.testId = testId;
        test.title = QStringLiteral("Timed drill");
        test.duration = QStringLiteral("00:05:00");
        kit_host::openPage(w.top<BookmarkExamScreen>(), new BookmarkInstructionScreen(BookmarkTimedStart::reattempt(test, QStringLiteral("InCorrect Questions"), ue)),
                           QStringLiteral("bookmarkInstructionScreen"));
        QVERIFY(w.world.waitFor([&] { return w.top<BookmarkInstructionScreen>() && w.control(QStringLiteral("Resume Test")); }));
        QVERIFY(!w.control(QStringLiteral("Start Exam")) && !w.control(QStringLiteral("I have read the instructions.")));
        QVERIFY(w.world.shot(QStringLiteral("instructions_offer_the_paused_attempt")));
        Tappable* resume = w.control(QStringLiteral("Resume Test"));
        resume->setFocus(Qt::TabFocusReason);
        QTest::keyClick(resume, Qt::Key_Return);
        ExamScreen* again = nullptr;
        QVERIFY(w.world.waitFor([&] { return (again = w.top<ExamScreen>()) && !again->optionCards().isEmpty(); }, 15000));
        QCOMPARE(again->launch().userexamId, ue);
        const QString api = ServiceRoots::apiRoot();
        const Json listed = json_kit::parse(awaitTask(resilient_http_shim::send(
            "GET", QUrl(api.left(api.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/attempts?exam=") + testId), {}, {})).body);
        QCOMPARE(int(listed.value("data", Json::array()).size()), 1);
    }

    // The all-bookmarks pseudo-test: its timed start reads every bookmark through the timed id
    // and sends that id; a refused module creation keeps the configuration.
    void allBookmarksTimedStartAndRefusal() {
        BookmarkWorld w;
        QVERIFY(w.ready());
        BookmarkLaunch all;
        all.type = QStringLiteral("McqBookmark");
        all.title = QStringLiteral("All Questions");
        all.duration = QStringLiteral("03:00:00");
        all.isAll = true;
        const BookmarkTimedStart start = BookmarkTimedStart::firstAttempt(all);
        const auto questions = awaitTask(w.store->ongetBookmarkMacqQuestionsListApiCall(start.userExamType, start.poolId(), true, false, false));
        QCOMPARE(questions.size(), 3);
        const auto reply = awaitTask(w.store->onCreateCustomeExamApiCall(start.type, start.body(Clock::now(), Clock::now())));
        QVERIFY(reply && reply->contains("_id"));

        const BookmarkWriteOutcome refused = awaitTask(w.store->createModule(Json{{"testName", "Nothing"}, {"NumberOfQuestions", 1},
                                                                                  {"exam", Json::array({Json{{"exam_id", "exam-neph-t1"}}})}},
                                                                             QStringLiteral("McqBookmark")));
        QCOMPARE(int(refused.state), int(BookmarkWriteOutcome::State::refused));
        QCOMPARE(refused.message, QStringLiteral("No bookmarked questions for this test"));
        QVERIFY(!w.store->isLoading());
    }
};

REGISTER_TEST(BookmarkTestsSandboxTest);
#include "bookmark_tests_sandbox_test.moc"
