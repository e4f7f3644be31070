/*
 * Drives the custom test screens in a real window against a sandbox server, from the picking steps
 * through the exam, its report and the practice mode. CustomWorld builds the window, stores,
 * attempt services and routes for one test. The tests open a route by name, find the visible page
 * by its type, act on it through clicks, keys or its own methods, then poll with waitFor until the
 * page, a store or the server shows the result. Pages and tests share the stores held in the
 * world's scope, so a store that a test replaces has to be provided before the page opens.
 */
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCoroTask>
#include <QTest>
#include <memory>
#include <utility>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/api_service/api_service.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/custom_test_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/solution_reports_model.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/store/smart_resume_service.h"
#include "app/modules/continue_learning/store/continue_learning_builder.h"
#include "app/widgets/resume_card_labels.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/view/custom_configuration.h"
#include "app/modules/custom_tests/view/custom_pick_screen.h"
#include "app/modules/custom_tests/view/custom_preview.h"
#include "app/modules/custom_tests/view/custom_test_exam_screen.h"
#include "app/modules/custom_tests/view/custom_test_lists.h"
#include "app/modules/custom_tests/view/custom_test_query_sheets.h"
#include "app/models/query_report.h"
#include "app/widgets/query_controls.h"
#include "app/modules/custom_tests/view/custom_test_solution_report_screen.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/modules/custom_tests/view/custom_test_report_details_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/collapsible_section.h"
#include "app/modules/custom_tests/view/custom_test_report_screen.h"
#include "app/modules/custom_tests/view/practice_custom_test_exam_screen.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/custom_tests/view/custom_result_card.h"
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"
#include "app/services/engagement/analytics_service.h"
#include "app/widgets/asset_icon.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/shared_attempt/view/test_submission_sheet.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/core/solution_action_bar_slot.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/sync/offline_queue.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/support/test_registry.h"

namespace custom_tests_module {
// Declared by hand with the exact signature of its definition. A change of namespace or parameter
// there shows up here as a link error, not a compile error.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace {

// The custom tests' window against the sandbox: the stores and attempt services in scope and the
// module's routes.
// Stands in for the module that draws the solution action bar: records what each bar was made
// for and shows a named strip in its place.
class RecordingActionBars : public SolutionActionBarFactory {
public:
    using SolutionActionBarFactory::SolutionActionBarFactory;
    // Grows by one input per bar, in creation order. A test can therefore read an empty list as
    // "no solution shown yet" and last() as the bar made most recently.
    QList<SolutionActionBarInput> made;
    // The input is recorded before the widget is built. The strip is handed to `parent`, which
    // then owns it. Its object name is what a test searches for, and the minimum height keeps a
    // widget without content from collapsing to nothing in a layout.
    QWidget* create(const SolutionActionBarInput& in, QWidget* parent) override {
        made << in;
        auto* bar = new QWidget(parent);
        bar->setObjectName(QStringLiteral("solutionActionBar"));
        bar->setMinimumHeight(40);
        return bar;
    }
};

// Everything one test needs, built and torn down with the test function's scope. Member order
// matters: `world` is constructed first and destroyed last, so the window and scope outlive
// `owner` and the objects made under it. The three raw pointers do not own anything; they stay
// null when the sandbox is not ready.
struct CustomWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    AttemptEngineServices* services = nullptr;
    TestCategoryStore* store = nullptr;
    CustomTestCategoryStore* custom = nullptr;

    // Returns early when the sandbox is not ready, leaving the pointers null and no routes set.
    // That is why a test checks `world.ready()` before it touches `store`, `custom` or `services`.
    // The window is 1100 by 780, and the palette column count checked in practice() depends on
    // that width.
    explicit CustomWorld(bool dark = false) : world(QStringLiteral("custom_tests"), dark, {1100, 780}) {
        if (!world.ready()) return;
        services = testing_support::attemptServicesOnDisk(world.appSupport(), owner.get());
        store = new TestCategoryStore({}, owner.get());
        custom = new CustomTestCategoryStore({}, CustomTestCategoryStore::apiCalls(), owner.get());
        // The scope finds an instance by its type and the name given here, so the two have to
        // agree. Providing another instance under the same name, as listEmptyOrBlank does with its
        // own CustomTestCategoryStore, is how a test swaps a dependency before it opens a page.
        world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        world.scope()->provideInstance<CustomTestCategoryStore>(QStringLiteral("CustomTestCategoryStore"), custom);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        world.scope()->provideInstance<QuestionStatsService>(QStringLiteral("QuestionStatsService"), new QuestionStatsService(nullptr, owner.get()));
        world.scope()->provideInstance<DistributionInsightService>(QStringLiteral("DistributionInsightService"),
                                                                   new DistributionInsightService(nullptr, owner.get()));
        world.scope()->provideInstance<QuestionActionsApi>(QStringLiteral("QuestionActionsApi"), new QuestionActionsApi(nullptr, owner.get()));
        // The registry is a local that lives just long enough to collect the module's routes. The
        // constructor runs none of the startup steps itself; what the window needs from the module
        // is the route table passed to useRoutes.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        custom_tests_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Runs even when a QVERIFY has returned early, because the world is a local of the test. The
    // order counts: the predicate is false for each route, so the pages are asked to go first, the
    // short wait lets the event loop finish their removal, and then the stores and services they
    // used are deleted. The boxes and the database close last, since a service may still use them
    // while it is being destroyed.
    ~CustomWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
        BoxStore::instance().closeAll();
        AppDatabase::instance().close();
    }

    // Finds the page of type T on show. The last visible match in child order wins, and a widget
    // counts as visible only if its ancestors are shown too. Null means that none is visible, so
    // tests use it both to wait for a page to appear and to wait for it to go.
    template <typename T>
    T* top() {
        T* found = nullptr;
        for (T* w : world.window()->findChildren<T*>())
            if (w->isVisible()) found = w;
        return found;
    }

    // A custom test of the demo student with `minutes` of time, its record with questions.
    my_custom_test_list_model::Data makeTest(const QString& name, int minutes) {
        // Creates a five-question test over the catalogue's categories and hands back its record
        // from the student's list. Each step blocks until its reply is in, because the next one
        // needs it: the category ids come from the store, and the new id is needed to search the
        // list.
        ApiService api;
        awaitTask(custom->onCustomSubCategoryApiCall(QString()));
        awaitTask(store->onCustomTestApiCall(nullptr));
        ApiService::CustomTestRequest r;
        r.testName = name;
        r.description = QStringLiteral("Mixed revision");
        r.numberOfQuestions = 5;
        // The minutes are padded to two digits: 5 gives "00:05:00" and 12 gives "00:12:00". They
        // are not carried into hours, so callers should stay below 60. The timed test passes 1 and
        // then expects a countdown of 60 seconds.
        r.timeDuration = QStringLiteral("00:%1:00").arg(minutes, 2, 10, QLatin1Char('0'));
        // One entry per category held by the store, so the questions can come from the whole
        // catalogue. The list must be loaded by this point; an empty store would send a request
        // with no category.
        Json subjects = Json::array();
        for (const auto& c : store->customtestcategory()) subjects.push_back(Json{{"category_id", json_kit::toStd(c.sId.value_or(QString()))}});
        r.category = subjects;
        const CustomTestModel created = awaitTask(api.createCustomTest(r));
        // The test is looked up again in the list because the list record is the one that carries
        // its questions. Matching by id and not by name keeps tests of the same name apart.
        const auto list = awaitTask(api.customTestList());
        for (const auto& d : list.data.value_or(QList<my_custom_test_list_model::Data>{}))
            if (d.sId == created.sId) return d;
        // An empty record says that the list did not hold the new id. Its `sId` and `test` have no
        // value, which is what callers check before they dereference them.
        return {};
    }
    // Registers an attempt of the test on the server and returns the attempt's id, not the test's.
    // The same UTC instant is sent as start and end. The id ties together the exam page, the saved
    // session, the answers and the report.
    QString startAttempt(const QString& testId) {
        ApiService api;
        const QString now = Clock::now().toUTC().toString(Qt::ISODate);
        const Json created = awaitTask(api.onCreateCustomeExamCreate(
            QStringLiteral("Custom"), Json{{"customTest_id", json_kit::toStd(testId)}, {"start_time", json_kit::toStd(now)},
                                           {"end_time", json_kit::toStd(now)}, {"isCustom", true}}));
        return json_kit::textForm(json_kit::valueAt(created, "_id"));
    }
};

// Finds a button by its exact label below `root`; the last visible one wins and null means there
// is none. Passing the sheet or dialog as root matters, because the page underneath may hold a
// button with the same label.
sheet_parts::CtaButton* customButton(QWidget* root, const QString& label) {
    sheet_parts::CtaButton* found = nullptr;
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisible() && b->label() == label) found = b;
    return found;
}

// The session of attempt `userExamId` among those a student can resume on this device.
std::optional<McqSessionState> pausedSession(CustomWorld& w, const QString& userExamId) {
    // An unset attempt id is compared as an empty string, so calling this with an empty
    // `userExamId` could match a session that has none. The result is a copy, which stays valid
    // after the services change or drop their own session.
    for (const auto& s : w.services->sessions().listResumable())
        if (s.userExamId.value_or(QString()) == userExamId) return s;
    return std::nullopt;
}

// Lists the sessions afresh on each call, so the same check can be made before and after a
// submission within one test.
bool resumable(CustomWorld& w, const QString& userExamId) { return pausedSession(w, userExamId).has_value(); }

// A snapshot of the toasts showing at this moment. A toast that is expected is therefore polled
// for with waitFor, while the absence of one is checked after a short wait.
QStringList customToasts(QWidget* window) {
    QStringList out;
    for (auto* t : BottomToast::visibleToasts(window)) out << t->message();
    return out;
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot with a `_data` partner runs once per row.
// A failed QVERIFY or QCOMPARE simply returns from the slot, so cleanup has to sit in destructors
// and scope guards, never in the last lines of a test. The macros belong in the slot body, because
// a lambda would return only from itself.
class CustomTestsSandboxTest : public QObject {
    Q_OBJECT
private slots:
    // The six steps against the sandbox: a pick on each catalogue step, a name and description,
    // and "Save & start" creates the test with the count, time and shuffle chosen.
    void buildInSixSteps_data() {
        // The whole journey runs twice, once per theme. The row decides the theme of the window
        // and the ending of the screenshot names, for example "preview_light" and "preview_dark".
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void buildInSixSteps() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        CustomWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(custom_tests::selectCategoryRoute());
        // The four picking pages are the same class at different levels, 0 to 3. The wait checks
        // the level as well as the type, since the page of the step before may still be the
        // visible one. It also waits for items, because tapItem(0) and Select All need something
        // to pick.
        for (int step = 0; step < 4; ++step) {
            CustomPickScreen* pick = nullptr;
            QVERIFY(w.world.waitFor([&] { return (pick = w.top<CustomPickScreen>()) && int(pick->level()) == step && !pick->items().isEmpty(); }));
            // Gives the event loop time to lay the page out; the geometry read just below on the
            // first step would otherwise still be that of a page not yet arranged.
            QTest::qWait(50);
            if (step == 0) {
                // Each card shows the settings picture, shipped with the app module's resources
                // (which tests do not load): the file it is built from is a real picture.
                auto* card = pick->findChild<custom_view_parts::PickCard*>();
                QVERIFY(card && card->picture() && card->picture()->isVisible());
                QVERIFY(card->picture()->geometry().width() > 0);
                QVERIFY(!QImage(build_paths::source(QStringLiteral("app/assets/image/setting.png"))).isNull());
            }
            // The count tile shows the step's picture: the stacked subjects, or the test sheet
            // on the test step.
            auto* countTile = pick->findChild<AssetIcon*>(QStringLiteral("CustomPickCountTile"));
            QVERIFY(countTile && countTile->isVisible());
            QCOMPARE(countTile->asset(), step == 3 ? QStringLiteral("assets/image/customtest.svg") : QStringLiteral("assets/image/examsubject2.svg"));
            // The asset name is relative to the app folder: "assets/image/examsubject2.svg" is
            // looked for in the source tree as "app/assets/image/examsubject2.svg". This catches
            // an icon whose name is right on the tile but whose file is missing.
            QVERIFY(QFile::exists(build_paths::source(QStringLiteral("app/") + countTile->asset())));
            if (step == 3) {
                // Select All: the pill turns to "Deselect", its look blending over 200 ms.
                auto* pill = pick->findChild<custom_view_parts::SelectAllPill*>();
                QVERIFY(pill && !pill->isOn() && pill->lookProgress() == 0.0);
                // The state and the accessible name change at once while the look follows.
                // Directly after the tap the progress must still be below 1.0, and within a second
                // it must be exactly 1.0, so the blend has to land on its end value and not merely
                // come close.
                pick->tapSelectAll();
                QVERIFY(pill->isOn());
                QCOMPARE(pill->accessibleName(), QStringLiteral("Deselect"));
                QVERIFY(pill->lookProgress() < 1.0);
                QVERIFY(w.world.waitFor([&] { return pill->lookProgress() == 1.0; }, 1000));
            } else {
                pick->tapItem(0);
            }
            // Next has to be active once something is picked. The click that follows leads to the
            // next level, which the wait at the top of the loop picks up, and after the fourth
            // step to the configuration page.
            QVERIFY(pick->footer()->button()->active());
            if (step == 0) QVERIFY(w.world.shot(QStringLiteral("pick_subjects") + theme));
            if (step == 3) QVERIFY(w.world.shot(QStringLiteral("pick_tests") + theme));
            QTest::mouseClick(pick->footer()->button(), Qt::LeftButton, {}, pick->footer()->button()->rect().center());
        }
        CustomConfiguration* config = nullptr;
        QVERIFY(w.world.waitFor([&] { return (config = w.top<CustomConfiguration>()) != nullptr; }));
        QVERIFY(config->totalQuestions() > 0);
        // With no name entered the press is refused: it returns false, stays on the page and
        // leaves a message at the field. The same call returns true further down, once both the
        // name and the description are filled.
        QVERIFY(!config->pressPreview());
        QCOMPARE(config->nameError(), QStringLiteral("Please enter name of test"));
        config->nameField()->lineEdit()->setText(QStringLiteral("Heart week"));
        // The count opens at the question total, so the loop below presses "-" down to 3. It does
        // nothing when fewer than three are on offer, and the comparisons with 3 later on then
        // fail; the picks must yield at least three questions.
        config->descriptionField()->setText(QStringLiteral("Revision"));
        while (config->questionCount() > 3) config->counterQuestionDecrement();
        config->setShuffle(false);
        auto* shuffleIcon = config->findChild<KitIconView*>(QStringLiteral("ShuffleIcon"));
        QVERIFY(shuffleIcon && shuffleIcon->isVisible());
        QCOMPARE(shuffleIcon->name(), QStringLiteral("shuffle"));
        QVERIFY(w.world.shot(QStringLiteral("configuration") + theme));
        QVERIFY(config->pressPreview());
        CustomPreview* preview = nullptr;
        QVERIFY(w.world.waitFor([&] { return (preview = w.top<CustomPreview>()) != nullptr; }));
        // The two totals stand beside their pictures, 28 square.
        const auto infoIcons = preview->findChildren<SmartAssetImage*>(QStringLiteral("PreviewInfoIcon"));
        QCOMPARE(infoIcons.size(), 2);
        for (auto* icon : infoIcons) QCOMPARE(icon->size(), QSize(28, 28));
        for (const char* picture : {"app/assets/image/q.png", "app/assets/image/time.png"})
            QVERIFY(!QImage(build_paths::source(QLatin1String(picture))).isNull());
        // The tree's state is changed directly, without a click on the page, so the page has to be
        // told to rebuild before the opened category can appear in the screenshot.
        preview->tree().toggleCategory(0);
        preview->rebuildTree();
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("preview") + theme));
        // Read before saving, so that the chosen count and shuffle are checked in the request
        // itself. The created record is then checked separately, which tells a wrong choice on the
        // page from a wrong reply of the server.
        const auto request = preview->request();
        QCOMPARE(request.numberOfQuestions, qint64(3));
        QVERIFY(!request.shuffle);
        preview->saveAndStart();
        QVERIFY(w.world.waitFor([&] { return w.custom->createCustomTests().has_value(); }));
        // Copied out of the store's optional, so the checks do not depend on the store keeping its
        // value. The `value_or` defaults of 0 and an empty list turn a missing field into a failed
        // comparison with 3.
        const CustomTestModel created = *w.custom->createCustomTests();
        QCOMPARE(created.numberOfQuestions.value_or(0), qint64(3));
        QCOMPARE(created.questionId.value_or(QStringList{}).size(), 3);
        // `opened` holds pairs of route name and arguments. The whole list is searched, not just
        // its last entry, so another route opened around the same time does not hide the one that
        // is expected.
        QVERIFY(w.world.waitFor([&] {
            for (const auto& o : w.world.opened)
                if (o.first == QStringLiteral("testcategory")) return true;
            return false;
        }));
    }

    // The counts' bounds on the configuration step: "+" past the question total is refused with a
    // toast and "+" past the duration ceiling silently; "-" stops at 0; a slider's position is cut
    // toward zero. Box, slider and summary always show the same count.
    void configurationCounts_data() {
        // A row gives the page's two totals, the presses in order and the state they must lead to.
        // The totals are both the starting counts and the upper bounds, which is why the first row
        // is refused on its very first "+".
        QTest::addColumn<int>("totalQuestions");
        QTest::addColumn<QString>("totalDurations");
        QTest::addColumn<QStringList>("presses");  // q+ q- d+ d- or q=<slider position>
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("toast");
        QTest::newRow("+ at the question total") << 5 << "00:10:00" << QStringList{"q+"} << 5 << 10 << true;
        // From 5, two "-" lead to 3 and one "+" to 4, which is below the total, so no toast
        // appears. The matching duration row goes from 10 to 8 and back up to 9.
        QTest::newRow("+ back up to the total") << 5 << "00:10:00" << QStringList{"q-", "q-", "q+"} << 4 << 10 << false;
        QTest::newRow("+ at the duration ceiling") << 5 << "00:10:00" << QStringList{"d+"} << 5 << 10 << false;
        QTest::newRow("+ under the ceiling") << 5 << "00:10:00" << QStringList{"d-", "d-", "d+"} << 5 << 9 << false;
        QTest::newRow("00:00:00 has no minute to add") << 5 << "00:00:00" << QStringList{"d+"} << 5 << 0 << false;
        // Two presses on each counter, so that at least one of them meets the lower bound: the
        // question count goes from 1 to 0 and stays there. A duration of 40 seconds is less than a
        // minute and must also end at 0, not below.
        QTest::newRow("- stops at 0") << 1 << "00:00:40" << QStringList{"q-", "q-", "d-", "d-"} << 0 << 0 << false;
        // The position 12.9 lies between two counts. Cutting gives 12 where rounding would give
        // 13, so this row tells the two apart.
        QTest::newRow("slider 12.9 gives 12") << 20 << "00:30:00" << QStringList{"q=12.9"} << 12 << 30 << false;
    }
    void configurationCounts() {
        QFETCH(int, totalQuestions);
        QFETCH(QString, totalDurations);
        QFETCH(QStringList, presses);
        QFETCH(int, questions);
        QFETCH(int, minutes);
        QFETCH(bool, toast);
        CustomWorld w;
        QVERIFY(w.world.ready());
        // The totals are route arguments, the duration as an hours, minutes and seconds text. The
        // four pick lists go in empty, so the counts on the page come from the two totals alone.
        QVariantMap args{{"totalQuestions", totalQuestions}, {"totalDurations", totalDurations}};
        for (const char* key : {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems"})
            args.insert(QLatin1String(key), QVariantList{});
        w.world.open(custom_tests::configurationRoute(), args);
        CustomConfiguration* config = nullptr;
        QVERIFY(w.world.waitFor([&] { return (config = w.top<CustomConfiguration>()) != nullptr; }));
        // Plays the presses back in order. Whatever is not one of the four button codes is taken
        // as a slider move: "q=12.9" loses its first two characters and becomes 12.9. A mistyped
        // code would therefore end up as a slider value, and as 0 when the rest is not a number.
        for (const QString& press : presses) {
            if (press == QLatin1String("q+")) config->counterQuestionIncrement();
            else if (press == QLatin1String("q-")) config->counterQuestionDecrement();
            else if (press == QLatin1String("d+")) config->counterDurationsIncrement();
            else if (press == QLatin1String("d-")) config->counterDurationsDecrement();
            else config->setQuestionsFromSlider(press.mid(2).toDouble());
        }
        QCOMPARE(config->questionCount(), questions);
        QCOMPARE(config->duration(), minutes);
        QCOMPARE(config->findChild<KitText*>(QStringLiteral("QuestionCountBox"))->text(), QString::number(questions));
        QCOMPARE(config->findChild<KitText*>(QStringLiteral("DurationBox"))->text(), QString::number(minutes));
        // Expects exactly one toast or none at all. The comparison is with the full list of
        // messages, so a second toast from a repeated refusal would fail too.
        const QStringList expected = toast ? QStringList{QStringLiteral("Too few questions available!!")} : QStringList{};
        if (toast) QVERIFY(w.world.waitFor([&] { return !customToasts(w.world.window()).isEmpty(); }));
        else QTest::qWait(50);
        QCOMPARE(customToasts(w.world.window()), expected);
        // The summary opens with the count and the right form of the noun, for example "12
        // questions " or "0 questions "; the singular belongs to 1 alone. The space after the word
        // is part of the comparison.
        QVERIFY(config->summaryText().startsWith(QString::number(questions) + (questions == 1 ? " question " : " questions ")));
        // The summary has to stand word for word in the page's footer as well. The texts that were
        // found are joined into the failure message, which shows what the footer said instead.
        QStringList footerTexts;
        for (auto* footer : config->findChildren<McqWizardFooter*>())
            for (auto* t : footer->findChildren<KitText*>()) footerTexts << t->text();
        QVERIFY2(footerTexts.contains(config->summaryText()), qPrintable(footerTexts.join('|')));
        // What goes on to the preview must be the count on show, so a clamped or cut value cannot
        // differ from the one passed along. The comparison is made as text: a count of 4 is "4".
        QCOMPARE(config->previewArguments().value(QStringLiteral("counterQuestion")).toString(), QString::number(questions));
        QCOMPARE(config->previewArguments().value(QStringLiteral("counterDurations")).toString(), QString::number(minutes));
    }

    // "Preview" judges every field at once: both messages and one toast; a name of spaces and a
    // count of 0 pass and reach the preview as they stand.
    void configurationChecks() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        QVariantMap args{{"totalQuestions", 0}, {"totalDurations", "00:20:00"}};
        for (const char* key : {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems"})
            args.insert(QLatin1String(key), QVariantList{});
        w.world.open(custom_tests::configurationRoute(), args);
        CustomConfiguration* config = nullptr;
        QVERIFY(w.world.waitFor([&] { return (config = w.top<CustomConfiguration>()) != nullptr; }));
        // The name and the description are both empty here, and a single press has to set both
        // messages. A check that stopped at the first bad field would leave the description's
        // message empty.
        QVERIFY(!config->pressPreview());
        QCOMPARE(config->nameError(), QStringLiteral("Please enter name of test"));
        QCOMPARE(config->descriptionError(), QStringLiteral("Please enter description"));
        QVERIFY(w.world.waitFor([&] { return !customToasts(w.world.window()).isEmpty(); }));
        QCOMPARE(customToasts(w.world.window()), QStringList{QStringLiteral("Please fill all required fields correctly")});
        // Three spaces count as a name, since the text is not trimmed. The next press is still
        // refused for the description, yet it must clear the name's message: each press judges the
        // fields anew.
        config->nameField()->lineEdit()->setText(QStringLiteral("   "));
        QVERIFY(!config->pressPreview());
        QVERIFY(config->nameError().isEmpty());
        QCOMPARE(config->descriptionError(), QStringLiteral("Please enter description"));
        config->descriptionField()->setText(QStringLiteral(" notes "));
        config->setShuffle(false);
        QVERIFY(config->summaryText().endsWith(QStringLiteral(" \u00B7 in order")));
        // The arguments carry the texts with their spaces: "   " and " notes " arrive unchanged.
        // The name is what the student will see in the list, so trimming at this point would be a
        // visible change.
        const QVariantMap next = config->previewArguments();
        QCOMPARE(next.value(QStringLiteral("testName")).toString(), QStringLiteral("   "));
        QCOMPARE(next.value(QStringLiteral("testDesc")).toString(), QStringLiteral(" notes "));
        QCOMPARE(next.value(QStringLiteral("counterQuestion")).toString(), QStringLiteral("0"));
        QCOMPARE(next.value(QStringLiteral("shuffleQuestions")).toBool(), false);
        QVERIFY(config->pressPreview());
        QVERIFY(w.world.waitFor([&] { return w.top<CustomPreview>() != nullptr; }));
    }

    // A refused creation keeps the student on the preview with the reason and the picks.
    void refusedCreationStaysOnPreview() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        // The preview's arguments without the four pick lists, which the route cannot do without.
        // The count of "0" and the empty picks added later are what makes the creation fail on the
        // server.
        QVariantMap previewArgs{{"counterQuestion", "0"}, {"counterDurations", "10"}, {"testName", "Empty"}, {"testDesc", "x"}};
        // Without the steps' picks the preview is not reached at all.
        const int depth = w.world.navigator().depth();
        // The refusal comes as an exception while the route is opened, and this is caught as
        // std::exception. The depth is compared afterwards because a page pushed before the
        // failure would leave the student on a half-made preview.
        bool refused = false;
        try {
            w.world.open(custom_tests::previewRoute(), previewArgs);
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(w.world.navigator().depth(), depth);
        for (const char* key : {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems"})
            previewArgs.insert(QLatin1String(key), QVariantList{});
        // A null shuffle is no choice: the preview shuffles, as it does without the key.
        previewArgs.insert(QStringLiteral("shuffleQuestions"), QVariant());
        w.world.open(custom_tests::previewRoute(), previewArgs);
        CustomPreview* preview = nullptr;
        QVERIFY(w.world.waitFor([&] { return (preview = w.top<CustomPreview>()) != nullptr; }));
        QVERIFY(preview->request().shuffle);
        preview->saveAndStart();
        // Both conditions are needed: the text alone could appear while the request is still being
        // wound up, and `creating()` alone is false before anything has happened. Once both hold,
        // the store must be idle and the same preview object must still be on top, so the student
        // can try again.
        QVERIFY(w.world.waitFor([&] { return !preview->errorText().isEmpty() && !preview->creating(); }));
        QVERIFY(!w.custom->isLoading());
        QCOMPARE(w.top<CustomPreview>(), preview);
    }

    // The list shows the student's tests; a card opens the launcher with the test's values.
    void listOpensLauncher() {
        // A fresh world per theme, destroyed at the end of the loop's round. The next round
        // therefore starts with its own window, stores and database.
        for (const bool dark : {false, true}) {
            CustomWorld w(dark);
            QVERIFY(w.world.ready());
            const auto test = w.makeTest(QStringLiteral("Renal sprint"), 12);
            QVERIFY(test.sId.has_value());
            w.world.open(custom_tests::listRoute());
            CustomTestLists* list = nullptr;
            // At least one card, not exactly one, because the student's list may hold tests other
            // than the one just made.
            QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) && list->cardCount() >= 1; }));
            QTest::qWait(80);
            QVERIFY(w.world.shot(dark ? QStringLiteral("list_dark") : QStringLiteral("list_light")));
            // Takes the last visible card, which need not be that of the new test. The checks
            // below rest on that: they look at the launcher route and the "Custom" type, not at
            // the test's name or id.
            auto* card = w.top<custom_view_parts::PickCard>();
            QTest::mouseClick(card, Qt::LeftButton);
            QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
            QCOMPARE(w.world.opened.last().first, custom_tests::launcherRoute());
            QCOMPARE(w.world.opened.last().second.value("type").toString(), QStringLiteral("Custom"));
        }
    }

    // The list area: an empty "data" list shows the three-line empty state, a reply without
    // "data" leaves the area blank; the create button stands under it either way.
    void listEmptyOrBlank_data() {
        // Tells an empty list from a missing one. Both give zero cards, so the card count alone
        // could not tell the two cases apart; the row decides whether the empty state's texts must
        // be present.
        QTest::addColumn<bool>("hasData");
        QTest::newRow("empty data") << true;
        QTest::newRow("no data") << false;
    }
    void listEmptyOrBlank() {
        QFETCH(bool, hasData);
        CustomWorld w;
        QVERIFY(w.world.ready());
        // Starts from the real calls and replaces just two of them, so the rest of the store
        // behaves as usual. The connection check is fixed to online, which keeps the offline page
        // out of this test.
        CustomTestCategoryStore::Calls calls = CustomTestCategoryStore::apiCalls();
        calls.online = []() -> QCoro::Task<bool> { co_return true; };
        // The reply is built without a server. The body reaches its co_return without suspending,
        // so the captured `hasData` is read during the call itself. Leaving `m.data` unset stands
        // for a reply without the field, which differs from a list of no entries.
        calls.list = [hasData]() -> QCoro::Task<my_custom_test_list_model::MyCustomTestListModel> {
            my_custom_test_list_model::MyCustomTestListModel m;
            if (hasData) m.data = QList<my_custom_test_list_model::Data>{};
            co_return m;
        };
        // Provided under the name the world already used, and before the page opens, so the page
        // works with this store and not with the one from CustomWorld. The local `store` is then
        // the object to wait on.
        auto* store = new CustomTestCategoryStore({}, calls, w.owner.get());
        w.world.scope()->provideInstance<CustomTestCategoryStore>(QStringLiteral("CustomTestCategoryStore"), store);
        w.world.open(custom_tests::listRoute());
        CustomTestLists* list = nullptr;
        // An arrived reply and an idle store together mark the end of loading. Waiting for the
        // page alone would let the checks run while it still shows its loading view, where the
        // empty state's texts are missing for both rows.
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) && store->customtestlist().has_value() && !store->isLoading(); }));
        QTest::qWait(50);
        QStringList texts;
        for (auto* t : list->findChildren<KitText*>())
            if (t->isVisible()) texts << t->text();
        QCOMPARE(texts.contains(QStringLiteral("*Create Your Custom Module*")), hasData);
        QCOMPARE(texts.contains(QStringLiteral("*Get Started Now!*")), hasData);
        QCOMPARE(list->cardCount(), 0);
        auto* create = list->findChild<sheet_parts::CtaButton*>(QStringLiteral("CreateNewModule"));
        QVERIFY(create && create->isVisible());
    }

    // The list is a page of its own: it is titled and its Back (by the keyboard too) leaves it.
    void listIsTitledAndLeadsBack() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("unifiedBookmarksHub"));  // where the student came from
        w.world.open(custom_tests::listRoute());
        CustomTestLists* list = nullptr;
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) != nullptr; }));
        auto* title = list->findChild<KitText*>(QStringLiteral("pageTitle"));
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), QStringLiteral("Custom Modules"));
        auto* back = list->findChild<QAbstractButton*>(QStringLiteral("backButton"));
        QVERIFY(back && back->isVisible());
        // The button needs the focus before it gets the key; Space is what presses a focused Qt
        // button. This covers the way out for a student without a mouse.
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestLists>() == nullptr; }));
    }

    // The trash button asks first; "Delete" pressed twice sends one deletion, the sheet closes
    // and the list reloads without the module. "Cancel" deletes nothing.
    void deleteSheet() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Renal sprint"), 12);
        QVERIFY(test.sId.has_value());
        w.world.open(custom_tests::listRoute());
        CustomTestLists* list = nullptr;
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) && list->cardCount() >= 1; }));
        // The checks are relative to this count, because the list may hold other tests. Cancel
        // must bring the same number back, and a deletion exactly one less.
        const int before = list->cardCount();
        // Looks the button up on each call, since the list is rebuilt after a sheet closes and an
        // old pointer could be gone. It captures `list` by reference and so follows its later
        // reassignments. The cast gives both returns one type, which the deduced return type of a
        // lambda needs.
        const auto trash = [&] {
            for (auto* b : list->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QStringLiteral("Delete module")) return b;
            return static_cast<QAbstractButton*>(nullptr);
        };
        QVERIFY(trash());
        QTest::mouseClick(trash(), Qt::LeftButton);
        CustomTestDeleteBottomSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<CustomTestDeleteBottomSheet>()) != nullptr; }));
        QTest::mouseClick(customButton(sheet, QStringLiteral("Cancel")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestDeleteBottomSheet>() == nullptr; }));
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) && list->cardCount() == before; }));

        QTest::mouseClick(trash(), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<CustomTestDeleteBottomSheet>()) != nullptr; }));
        // The sheet goes away on its own when the deletion succeeds, so the raw pointer cannot be
        // used after that. The guard turns null with the object, and either null or hidden counts
        // as closed.
        QPointer<CustomTestDeleteBottomSheet> guard(sheet);
        // `deleting()` has to be true as soon as the call returns, before any reply, and the
        // button inactive with it. The second call then meets a deletion under way and has to do
        // nothing; the sandbox's log of writes below shows whether it did.
        sheet->deleteCustomTest();
        QVERIFY(sheet->deleting());
        QVERIFY(!sheet->deleteButton()->active());
        sheet->deleteCustomTest();
        QVERIFY(w.world.waitFor([&] { return guard.isNull() || !guard->isVisible(); }));
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) && list->cardCount() == before - 1; }));
        // Asks the sandbox which writes it received on the deletion path. The server's root is
        // found by cutting the API address at its first "/api", as the log lies outside the API. A
        // count taken on the server catches a doubled request that the page itself would not show.
        const HttpReply writes = awaitTask(resilient_http_shim::get(
            QUrl(w.world.apiRoot().toString().section(QStringLiteral("/api"), 0, 0) +
                 QStringLiteral("/__sandbox/writes?path_prefix=/api/deleteCustomTest")),
            {}));
        const Json log = json_kit::parse(writes.body);
        // The log may come wrapped in a "data" field or as the bare array; both forms are
        // accepted. Exactly one entry means that neither the cancelled sheet nor the second call
        // sent anything.
        QCOMPARE(json_kit::asArray(log.contains("data") ? log["data"] : log).size(), size_t(1));
    }

    // A test left on the question it answered: every card offering to resume it names that
    // question (the home card's "Q 1/n", the paused sheet's "Question 1"), and Resume opens it.
    void aPausedTestResumesAtTheQuestionItsCardsName() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Cardio resume"), 2);
        // Two questions are the least that can show the difference between staying on the answered
        // question and moving on to the next. `total` goes into the expected label, so with five
        // questions the card must say "Q 1/5".
        QVERIFY(test.test && test.test->size() >= 2);
        const int total = int(test.test->size());
        const QString ue = w.startAttempt(*test.sId);
        QVERIFY(!ue.isEmpty());
        // No "queNo" is given, so the test opens at its first question, index 0. The test's record
        // travels inside a QVariant as its own type, which spares the page from loading it.
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));
        QCOMPARE(exam->currentIndex(), 0);
        auto* shared = qobject_cast<SharedAttemptScreen*>(exam->attemptScreen());
        QVERIFY(shared);
        QTest::keyClick(shared, Qt::Key_A);  // option A by its letter
        // Watches the saved session, not the screen, because the session is what resuming works
        // from. The attempt id is compared first, since the current session could belong to
        // another attempt. The answer has to be stored under index 0 with option "A".
        const auto answeredFirst = [&] {
            const auto& current = w.services->sessions().currentSession();
            if (!current || current->userExamId != ue) return false;
            for (const McqQuestionAnswer& a : current->answers)
                if (a.questionIndex == 0 && a.selectedOptionId.value_or(QString()) == QLatin1String("A")) return true;
            return false;
        };
        QVERIFY(w.world.waitFor(answeredFirst));
        QCOMPARE(exam->currentIndex(), 0);
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestExamScreen>() == nullptr; }));

        const std::optional<McqSessionState> paused = pausedSession(w, ue);
        QVERIFY(paused.has_value());
        // Two separate pieces of code build the resume labels, one for the home card and one for
        // the paused sheet. Both count from one while the session counts from zero, so index 0
        // must read as question 1 in each.
        QCOMPARE(ResumeCardLabels::positionLabel(ContinueLearningBuilder::fromMcqSession(*paused)), QStringLiteral("Q 1/%1").arg(total));
        QCOMPARE(resume_meta::resolveResumeMeta(*paused).positionLabel.value_or(QString()), QStringLiteral("Question 1"));
        // The resumer does not open the page itself here; it returns the route and the arguments,
        // and the test opens them. That leaves room to check the target first. The longer wait
        // after it allows for the test being loaded again from the server.
        const auto outcome = awaitTask(w.services->resumer().resume(*paused, nullptr));
        QCOMPARE(outcome.routeName, custom_tests::examRoute());
        w.world.open(outcome.routeName, outcome.arguments);
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }, 10000));
        QCOMPARE(exam->currentIndex(), 0);
    }

    // A paused test resumed while the server fails its list: the page says there is nothing to
    // show rather than staying blank once its loading view goes.
    void aResumeWhoseTestCannotBeLoadedSaysSo() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Cardio unreachable"), 2);
        QVERIFY(test.test && !test.test->isEmpty());
        const QString ue = w.startAttempt(*test.sId);
        QVERIFY(!ue.isEmpty());
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}});
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestExamScreen>() && w.top<CustomTestExamScreen>()->attemptScreen(); }));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestExamScreen>() == nullptr; }));
        const std::optional<McqSessionState> paused = pausedSession(w, ue);
        QVERIFY(paused.has_value());
        const auto outcome = awaitTask(w.services->resumer().resume(*paused, nullptr));
        QCOMPARE(outcome.routeName, custom_tests::examRoute());

        // The leading slash makes the address resolve against the server's root, so the path of
        // the API is dropped. The sandbox takes its fault settings there, outside the "/api/"
        // prefix that is about to fail, which is why the fault can still be lifted.
        const QUrl faults = w.world.apiRoot().resolved(QUrl(QStringLiteral("/__sandbox/faults")));
        // Lifts the fault on each way out of the test, a failed check included; otherwise later
        // tests would meet a failing server. The guard is declared after the world and so runs
        // before the world is torn down. It holds its own copy of the address.
        auto lift = qScopeGuard([faults] { awaitTask(resilient_http_shim::del(faults)); });
        awaitTask(resilient_http_shim::post(faults, {{"Content-Type", "application/json"}}, R"({"path_prefix": "/api/", "mode": "503"})"));
        w.world.open(outcome.routeName, outcome.arguments);
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) != nullptr; }));
        // wait() counts only a signal that arrives while it is waiting, so the spy is set up as
        // soon as the page is seen. The long limit leaves time for the failing requests to be
        // given up.
        QSignalSpy ready(exam, &CustomTestExamScreen::ready);
        QVERIFY(ready.wait(20000));
        const auto says = [&] {
            for (const KitText* line : exam->findChildren<KitText*>())
                if (line->isVisible() && line->text() == QLatin1String("No filtered data available")) return true;
            return false;
        };
        QVERIFY(w.world.waitFor(says));
        QVERIFY(exam->attemptScreen() == nullptr);
    }

    // Timed: the countdown saves the session every 10 s; leaving keeps it; the paused session
    // resumes by module id at its question with the time left; time-up leads to this attempt's
    // report, whose "Solutions" opens this attempt's rows.
    void timedPauseResumeTimeUpReport() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Cardio timed"), 1);
        // The steps below move to index 3 and bookmark index 2; makeTest asks for five questions,
        // which leaves room for both. The test lasts one minute, the base of the second counts
        // that follow.
        QVERIFY(test.test && test.test->size() >= 3);
        const QString ue = w.startAttempt(*test.sId);
        QVERIFY(!ue.isEmpty());
        w.world.open(custom_tests::examRoute(),
                     QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}, {"queNo", 2}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));
        // "queNo" counts from one and the page's index from zero, so 2 opens index 1. The full 60
        // seconds must still be there right after opening.
        QCOMPARE(exam->currentIndex(), 1);
        QCOMPARE(exam->countdown()->remainingSeconds(), 60);
        // A palette cell moves this attempt to the question: the same screen and countdown, no
        // second attempt page.
        auto* countdown = exam->countdown();
        auto* shared = qobject_cast<SharedAttemptScreen*>(exam->attemptScreen());
        QVERIFY(shared);
        w.world.opened.clear();
        // The index handed to the callback counts from zero, unlike "queNo". The same countdown
        // pointer afterwards proves that the attempt was moved and not opened again, which would
        // have started the minute anew.
        shared->bundle().callbacks.onNavigate(3);
        QCOMPARE(exam->currentIndex(), 3);
        QCOMPARE(exam->countdown(), countdown);
        QCOMPARE(shared->bundle().currentIndex, 3);
        QVERIFY(w.world.opened.isEmpty());
        // The bookmark hook flips the flag at once and says nothing itself; a position past the
        // list changes nothing.
        shared->bundle().callbacks.onToggleBookmark(2, true);
        // The flag has to be set in two places: the record, which the page hands on, and the
        // bundle, which the shared screen draws from. The call after this one uses the list's size
        // as index, one past the end, and the last question must stay unmarked.
        QVERIFY(exam->launch().record->test->at(2).bookmarks.value_or(false));
        QVERIFY(shared->bundle().questions.at(2).bookmarked);
        shared->bundle().callbacks.onToggleBookmark(int(test.test->size()), true);
        QVERIFY(!exam->launch().record->test->last().bookmarks.value_or(false));
        QVERIFY(customToasts(w.world.window()).isEmpty());
        // One answer through the store (queued offline, posted online).
        awaitTask(w.store->userAnswerCustomTest(exam, custom_attempt_adapter::answerWrite(ue, test.test->at(0).sId.value_or(QString()),
                                                                                           QStringLiteral("A"), 4000)));
        // The palette panel from its button: the answered question green; Enter on a cell moves
        // this attempt there (same countdown, no new page) and closes the panel.
        QTest::mouseClick(exam->findChild<QWidget*>(QStringLiteral("CustomPalletOpen")), Qt::LeftButton);
        QVERIFY(exam->pallet());
        // Set up right after the panel appears, because the cells are there only once the panel
        // has loaded its answers. The colour checked below comes from the answer posted just
        // before.
        QSignalSpy palletLoaded(exam->pallet(), &CustomTestQuestionPallet::loaded);
        QVERIFY(palletLoaded.wait(5000));
        QCOMPARE(exam->pallet()->cells().size(), int(test.test->size()));
        QCOMPARE(exam->pallet()->titleText(), QStringLiteral("Cardio timed"));
        QCOMPARE(exam->launch().record->test->at(0).statusColor.value_or(0), qint64(0xFF4CAF50));
        QTest::qWait(250);
        QVERIFY(w.world.shot(QStringLiteral("timed_pallet_light")));
        w.world.opened.clear();
        // The second cell stands for index 1, while the attempt is at index 3, so a real move is
        // needed to satisfy the check. Giving the cell keyboard focus before Return follows the
        // path of a student who uses the Tab key.
        Tappable* second = exam->pallet()->cells().at(1);
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return exam->pallet() == nullptr; }));
        QCOMPARE(exam->currentIndex(), 1);
        QCOMPARE(exam->countdown(), countdown);
        QVERIFY(w.world.opened.isEmpty());
        // Counts the visible exam pages in the whole window. A second page stacked over the first
        // would keep the index and countdown checks satisfied, since those look at the page
        // already held.
        int examPages = 0;
        for (auto* e : w.world.window()->findChildren<CustomTestExamScreen*>()) examPages += e->isVisible() ? 1 : 0;
        QCOMPARE(examPages, 1);
        // Ticks are made by hand, so twenty seconds pass at once: 60 goes down to 40. Twenty is a
        // multiple of the ten-second saving interval, so the saved session must show the full 20
        // and not an earlier value.
        for (int i = 0; i < 20; ++i) exam->countdown()->tick();
        const auto& current = w.services->sessions().currentSession();
        QVERIFY(current && current->userExamId == ue);
        QCOMPARE(current->wallClockElapsedSeconds, qint64(20));
        QCOMPARE(current->customModuleId.value_or(QString()), *test.sId);
        QVERIFY(w.world.shot(QStringLiteral("timed_light")));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestExamScreen>() == nullptr; }));

        // Resumed from the paused sessions the way the resumer does it: the held session, then
        // the module id alone.
        const std::optional<McqSessionState> paused = pausedSession(w, ue);
        QVERIFY(paused.has_value());
        // The resumed page has to carry on with the same attempt: the id is unchanged, and 60
        // seconds less the 20 already used leaves 40. Starting again at 60 would give the student
        // time for free.
        const auto outcome = awaitTask(w.services->resumer().resume(*paused, nullptr));
        QCOMPARE(outcome.routeName, custom_tests::examRoute());
        w.world.open(outcome.routeName, outcome.arguments);
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }, 10000));
        QCOMPARE(exam->launch().userExamId, ue);
        QCOMPARE(exam->countdown()->remainingSeconds(), 40);

        // Time runs out: the counts, then this attempt's report.
        for (int i = 0; i < 41; ++i) exam->countdown()->tick();
        // One tick more than the 40 seconds left was made, because the end of time is acted on by
        // the tick that finds nothing remaining. The sheet opens by itself; the report waits for
        // submitToReport.
        QVERIFY(w.world.waitFor([&] { return exam->submissionSheet() != nullptr; }));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("time_up_light")));
        // Until the submission, the attempt stays paused (its time up) rather than lost.
        QVERIFY(resumable(w, ue));
        exam->submitToReport();
        CustomTestReportScreen* report = nullptr;
        QVERIFY(w.world.waitFor([&] { return (report = w.top<CustomTestReportScreen>()) != nullptr; }, 10000));
        // The submission ends the paused state. Had the session stayed listed, the student could
        // resume a test that is already handed in.
        QVERIFY(!resumable(w, ue));
        QTest::qWait(80);
        QVERIFY(w.world.shot(QStringLiteral("report_light")));
        // The result card opens unfolded with the marks over the total; its header folds it.
        auto* result = report->findChild<CustomResultCard*>();
        // The header is worked first by key and then by mouse, and the two presses must cancel
        // out: unfolded, folded, unfolded. The texts are checked for their form alone, since the
        // marks depend on whether "A" was right.
        QVERIFY(result && result->expanded());
        QVERIFY(result->marksText().contains(QLatin1Char('/')));
        QVERIFY(result->percentageText().endsWith(QLatin1Char('%')));
        result->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(result->header(), Qt::Key_Return);
        QVERIFY(!result->expanded());
        QTest::mouseClick(result->header(), Qt::LeftButton);
        QVERIFY(result->expanded());
        // The attempt stays under its report (Back from the report: reportBackLeadsOut).
        QCOMPARE(w.world.navigator().routeNames().mid(1), (QStringList{custom_tests::examRoute(), custom_tests::reportRoute()}));
        // Cleared so that the wait after openSolutions is met by the route that call opens and not
        // by an earlier entry.
        w.world.opened.clear();
        report->openSolutions();
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 10000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("solutionreport"));
        // The rows travel as a typed list inside a QVariant. A list of another type would come out
        // empty, so comparing the size also proves that the type matches what the receiving page
        // reads.
        const auto rows = w.world.opened.last().second.value("solutionReport").value<QList<solution_reports_model::SolutionReportsModel>>();
        QCOMPARE(rows.size(), int(test.test->size()));
        QCOMPARE(w.world.opened.last().second.value("userExamId").toString(), ue);
        w.world.back();  // the solution report

        // The detailed analytics and the attempt list of the test.
        report->openDetails();
        CustomTestReportDetailsScreen* details = nullptr;
        QVERIFY(w.world.waitFor([&] { return (details = w.top<CustomTestReportDetailsScreen>()) && !details->rings().isEmpty(); }, 10000));
        // Folded sections are opened so that their figures are in the screenshot; those already
        // open are left alone, as a toggle would close them. The wait after it lets the unfolding
        // finish.
        for (auto* section : details->findChildren<CollapsibleSection*>())
            if (!section->expanded()) section->toggle();
        QTest::qWait(400);
        QVERIFY(w.world.shot(QStringLiteral("details_light")));
        // The guess cards carry the accuracy mark, green, then red and upside down; the answer
        // changes are bordered from the state left to the state reached.
        QHash<QString, QWidget*> figures;
        // Indexes the cards by the part of their accessible name before the colon, so a name of
        // the form "Accuracy: 50%" is found under "Accuracy" whatever its value. The label list
        // after it makes sure that a card is there before the lambdas below dereference it.
        for (auto* card : details->findChildren<QWidget*>(QStringLiteral("figureCard")))
            figures.insert(card->accessibleName().section(QLatin1Char(':'), 0, 0), card);
        for (const char* label : {"Accuracy", "Time Taken", "Correct Answer", "Incorrect Answer", "Correct to Incorrect", "Incorrect to Correct",
                                  "Incorrect to Incorrect"})
            QVERIFY2(figures.contains(QLatin1String(label)), label);
        // The icon states through a property whether it is drawn upside down. The first child that
        // has the property decides; a card without such an icon counts as not flipped, which is
        // also the expected answer for "Correct Answer".
        const auto flipped = [&figures](const QString& label) {
            for (auto* icon : figures.value(label)->findChildren<QWidget*>())
                if (icon->property("flipped").isValid()) return icon->property("flipped").toBool();
            return false;
        };
        QVERIFY(!flipped(QStringLiteral("Correct Answer")) && flipped(QStringLiteral("Incorrect Answer")));
        const QColor green = AppTokens::success(details), red = AppTokens::danger(details);
        // Reads the two ends of the border's colour run. A property that was never set gives an
        // invalid colour, which differs from the expected ones. The card for "Incorrect to
        // Incorrect" deliberately has no second colour, and this is checked through the property
        // itself.
        const auto border = [&figures](const QString& label) {
            QWidget* card = figures.value(label);
            return std::pair(card->property("borderFrom").value<QColor>(), card->property("borderTo").value<QColor>());
        };
        QCOMPARE(border(QStringLiteral("Correct to Incorrect")), std::pair(green, red));
        QCOMPARE(border(QStringLiteral("Incorrect to Correct")), std::pair(red, green));
        QCOMPARE(border(QStringLiteral("Incorrect to Incorrect")).first, AppTokens::warningYellow(details));
        QVERIFY(!figures.value(QStringLiteral("Incorrect to Incorrect"))->property("borderTo").isValid());
        // A back request leaves the page underneath the report categories.
        w.world.opened.clear();
        // The page has to hold the focus for Escape to reach it. The categories are opened with no
        // arguments on top of the details, so one more step back must show the same details page
        // again, not a new one.
        details->setFocus();
        QTest::keyClick(details, Qt::Key_Escape);
        QVERIFY(!w.world.opened.isEmpty());
        QCOMPARE(w.world.opened.last().first, QStringLiteral("reportscategorylist"));
        QVERIFY(w.world.opened.last().second.isEmpty());
        // Follows the page while another one lies over it. If the details were replaced or
        // deleted, the pointer would turn null and the wait below would fail without touching a
        // dead object.
        QPointer<CustomTestReportDetailsScreen> kept(details);
        w.world.back();  // the categories
        QVERIFY(w.world.waitFor([&] { return kept && w.top<CustomTestReportDetailsScreen>() == kept; }));
        w.world.back();
        w.world.open(custom_tests::attemptListRoute(), QVariantMap{{"id", *test.sId}, {"title", "Cardio timed"}});
        CustomTestReportSubCategory* attempts = nullptr;
        // The one submitted attempt gives one card. The practice attempt that the retake creates
        // comes later, so it cannot add to this count.
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<CustomTestReportSubCategory>()) && attempts->cardCount() == 1; }, 10000));
        QVERIFY(w.world.shot(QStringLiteral("attempts_light")));
        w.world.back();

        // The report's retake sets up a practice attempt and opens the practice screen.
        report->retake();
        PracticeCustomTestExamScreen* practice = nullptr;
        QVERIFY(w.world.waitFor([&] { return (practice = w.top<PracticeCustomTestExamScreen>()) && practice->attemptScreen(); }, 10000));
        // The retake has to run under an attempt id of its own making, and over the same questions
        // as the timed test.
        QVERIFY(!practice->launch().userExamId.isEmpty());
        QCOMPARE(practice->launch().questionCount(), int(test.test->size()));
    }

    // Five paused attempts of other tests: the student is told the limit, the test's clock never
    // runs, no session of this attempt is kept, and the attempt leaves once the dialog closes.
    void pauseLimitLeavesTheAttempt() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Limit set"), 1);
        const QString ue = w.startAttempt(*test.sId);
        // Fills the list of paused attempts up to its limit by writing the records straight into
        // the box the sessions are kept in. This saves opening and leaving five exams. The session
        // id doubles as attempt id and as the box's key, so the entries "paused-0" to "paused-4"
        // do not overwrite each other.
        for (int i = 0; i < McqSessionPersistence::kMaxResumable; ++i) {
            McqSessionState paused;
            paused.sessionId = QStringLiteral("paused-%1").arg(i);
            paused.userExamId = paused.sessionId;
            paused.sessionType = McqSessionType::customTest;
            paused.examName = QStringLiteral("Paused %1").arg(i);
            paused.totalQuestions = 10;
            paused.currentQuestionIndex = 3;
            paused.elapsedSeconds = 120;
            // Started ten minutes ago and saved one minute ago, in milliseconds. Recent times keep
            // the records plausible as sessions that can still be resumed; the check after the
            // loop confirms that all of them are listed before the limit is put to the test.
            paused.startedAt = IsoInstant::fromMs(Clock::nowMs() - 600'000);
            paused.lastSaveTimestamp = Clock::nowMs() - 60'000;
            BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(paused.sessionId, paused.toMap());
        }
        QCOMPARE(int(w.services->sessions().listResumable().size()), McqSessionPersistence::kMaxResumable);
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));
        // There is no countdown object at all, so no time can run while the student reads the
        // dialog. The attempt screen is already there, which shows that the page did load and was
        // then held back.
        QVERIFY(!exam->countdown());
        ExitConfirmDialog* dialog = nullptr;
        QVERIFY(w.world.waitFor([&] { return (dialog = w.world.window()->findChild<ExitConfirmDialog*>()) != nullptr; }));
        // The wording names 5 twice, while the loop above uses the constant. If the limit changes,
        // this text has to change with it.
        bool named = false;
        for (KitText* t : dialog->findChildren<KitText*>())
            named = named || t->text().contains(QStringLiteral("You already have 5 paused exams — the maximum is 5"));
        QVERIFY(named);
        QPointer<CustomTestExamScreen> kept(exam);
        // The dialog's decision is sent directly, without a click on one of its buttons. The page
        // closes in reply, so it is watched through a guarded pointer: gone or no longer visible
        // both count.
        emit dialog->decided(false);
        QVERIFY(w.world.waitFor([&] { return !kept || w.top<CustomTestExamScreen>() != kept; }));
        for (const McqSessionState& s : w.services->sessions().listResumable()) QVERIFY(s.sessionId != ue);
    }

    // Back from the report (the arrow and Escape alike) leaves for the page the test was started
    // from, the timed test's finished page under the report going with it; only a report with
    // nothing under it opens the question bank home, above itself.
    void reportBackLeadsOut_data() {
        // `below` lists the pages under the report from the bottom up, without the home page;
        // `after` is the full stack once Back has been used. With testcategory, customtestlist and
        // the exam below, what remains is home, testcategory and customtestlist: the exam page
        // goes together with the report.
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QStringList>("after");
        const QString exam = custom_tests::examRoute();
        QTest::newRow("a module's hub, under a section-wise attempt's report") << QStringList{QStringLiteral("customModuleDetailScreen")} << true
                                                                               << QStringList{QStringLiteral("home"), QStringLiteral("customModuleDetailScreen")};
        QTest::newRow("a module's hub, under the timed test's page") << QStringList{QStringLiteral("customModuleDetailScreen"), exam} << false
                                                                     << QStringList{QStringLiteral("home"), QStringLiteral("customModuleDetailScreen")};
        QTest::newRow("the question bank home, under the timed test's page")
            << QStringList{QStringLiteral("testcategory"), QStringLiteral("customtestlist"), exam} << true
            << QStringList{QStringLiteral("home"), QStringLiteral("testcategory"), QStringLiteral("customtestlist")};
        QTest::newRow("Continue learning, under a practice's report") << QStringList{QStringLiteral("continueWatchingScreen")} << true
                                                                      << QStringList{QStringLiteral("home"), QStringLiteral("continueWatchingScreen")};
        QTest::newRow("nothing under it") << QStringList{} << true
                                          << QStringList{custom_tests::reportRoute(), QStringLiteral("testcategory")};
    }
    void reportBackLeadsOut() {
        QFETCH(QStringList, below);
        QFETCH(bool, byKey);
        QFETCH(QStringList, after);
        CustomWorld w;
        QVERIFY(w.world.ready());
        Navigator& nav = w.world.navigator();
        w.world.window()->show();
        // The pages under the report, as blank pages of those names.
        for (const QString& name : below)
            startTask(QStringLiteral("test page ") + name, [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                                nav.push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{name, {}},
                                                                                                     [] { return new QWidget; }))));
        const QVariantMap args{{"title", "Cardio timed"}, {"userexamId", "ue-1"}, {"examId", "ct-1"}};
        // With nothing below, the report replaces the whole stack, the home page included, so it
        // really stands alone. The small lambda turns a task with a result into one without, and
        // takes it as a parameter, not a capture, so the coroutine's own frame keeps it alive
        // while the page is open.
        if (below.isEmpty())
            startTask(QStringLiteral("test report alone"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                               nav.pushNamedAndRemoveUntil(custom_tests::reportRoute(), Navigator::removeAll(), args)));
        else
            w.world.open(custom_tests::reportRoute(), args);
        CustomTestReportScreen* report = nullptr;
        // Waits for the transition to end as well, because the list of routes is compared exactly
        // and would still be changing in the middle of one.
        QVERIFY(w.world.waitFor([&] { return (report = w.top<CustomTestReportScreen>()) != nullptr && !nav.animating(); }));
        w.world.opened.clear();
        // The two ways out have to lead to the same place. The key needs the focus on the report;
        // the arrow is found by its accessible name, so this also holds the name in place for
        // screen readers.
        if (byKey) {
            report->setFocus();
            QTest::keyClick(report, Qt::Key_Escape);
        } else {
            QWidget* arrow = nullptr;
            for (QWidget* c : report->findChildren<QWidget*>())
                if (c->accessibleName() == QLatin1String("Back")) arrow = c;
            QVERIFY(arrow);
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
        // The full stack is compared, so a page too many and a page too few both fail. For the
        // lone report the expected stack still begins with the report itself, as the question bank
        // is opened above it.
        QVERIFY(w.world.waitFor([&] { return nav.routeNames() == after && !nav.animating(); }));
        // The question bank home is opened only when nothing was under the report.
        QCOMPARE(w.world.opened.size(), below.isEmpty() ? 1 : 0);
    }

    // A finished attempt's rows reviewed on the shared solution screen; a filter that keeps none
    // shows the empty page. A query about one question reaches the server.
    void solutionsAndQuery() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Review set"), 5);
        const QString ue = w.startAttempt(*test.sId);
        // Answers the first question alone, which leaves the others unanswered for the "Skipped"
        // filter. The answer has to be stored before the report is asked for, since that request
        // closes the attempt.
        awaitTask(w.store->userAnswerCustomTest(nullptr, custom_attempt_adapter::answerWrite(ue, test.test->at(0).sId.value_or(QString()),
                                                                                              QStringLiteral("A"), 3000)));
        ApiService api;
        awaitTask(api.reportsByCustomTestExam(ue));  // submits
        // One row per question, answered or not. The same rows are handed to the page three times
        // with different filters, so a difference in what is shown comes from the filter and not
        // from the data.
        const auto rows = awaitTask(api.solutionReportByCustomTestExam(ue));
        QCOMPARE(rows.size(), int(test.test->size()));
        w.world.open(custom_tests::solutionRoute(),
                     QVariantMap{{"solutionReport", QVariant::fromValue(rows)}, {"filterVal", "View all"}, {"userExamId", ue}});
        CustomTestSolutionReportScreen* review = nullptr;
        QVERIFY(w.world.waitFor([&] { return (review = w.top<CustomTestSolutionReportScreen>()) && review->solutionScreen(); }));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("solutions_light")));
        w.world.back();
        // "Skipped" keeps the unanswered questions.
        w.world.open(custom_tests::solutionRoute(),
                     QVariantMap{{"solutionReport", QVariant::fromValue(rows)}, {"filterVal", "Skipped"}, {"userExamId", ue}});
        QVERIFY(w.world.waitFor([&] { return (review = w.top<CustomTestSolutionReportScreen>()) && review->solutionScreen(); }));
        // Of five questions one was answered, so four rows remain. The count also shows that an
        // answered question is left out whether its answer was right or wrong.
        QCOMPARE(review->shownRows(), int(test.test->size()) - 1);
        w.world.back();
        // No guesses: the empty page; its "Filter" sheet marks the applied filter, Escape keeps
        // it, a choice that keeps rows opens the review.
        w.world.open(custom_tests::solutionRoute(),
                     QVariantMap{{"solutionReport", QVariant::fromValue(rows)}, {"filterVal", "Guessed"}, {"userExamId", ue}});
        // Here the page is expected without a solution screen, so the wait asks for its absence.
        // No guess was recorded in this attempt, which leaves the filter with nothing to keep.
        QVERIFY(w.world.waitFor([&] { return (review = w.top<CustomTestSolutionReportScreen>()) && !review->solutionScreen(); }));
        QCOMPARE(review->shownRows(), 0);
        auto* filterPill = review->findChild<QWidget*>(QStringLiteral("CustomSolutionsFilter"));
        QVERIFY(filterPill);
        QTest::mouseClick(filterPill, Qt::LeftButton);
        CustomBottomSheet* filters = nullptr;
        QVERIFY(w.world.waitFor([&] { return (filters = w.top<CustomBottomSheet>()) != nullptr; }));
        QCOMPARE(filters->options(), (QStringList{"View all", "Correct", "Incorrect", "Skipped", "Guessed"}));
        // Escape closes the sheet without choosing. The filter must stay at "Guessed" and the page
        // stay empty, so opening the sheet alone may not change anything.
        QTest::keyClick(filters, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.top<CustomBottomSheet>() == nullptr; }));
        QCOMPARE(review->filter(), QStringLiteral("Guessed"));
        QVERIFY(!review->solutionScreen());
        QTest::mouseClick(filterPill, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return (filters = w.top<CustomBottomSheet>()) != nullptr; }));
        QTest::mouseClick(filters->tile(QStringLiteral("View all")), Qt::LeftButton);
        // The same page object moves from its empty state to the solutions: the screen is built
        // inside it and no new page is opened, which is why `review` is still used afterwards.
        QVERIFY(w.world.waitFor([&] { return review->solutionScreen() != nullptr; }));
        QCOMPARE(review->filter(), QStringLiteral("View all"));
        QCOMPARE(review->shownRows(), int(test.test->size()));

        query_controls::QueryActions actions;
        actions.isOnline = [] { return true; };
        // Sends through the real client to the sandbox. The client and the pending request are
        // locals of the coroutine, so both live in its frame until the reply is in; a client
        // declared outside could be gone by then.
        actions.createQuery = [](QueryReport r) -> QCoro::Task<void> {
            ApiService client;
            auto send = client.createQueryCustomTest(r);
            co_await std::move(send);
        };
        // Built on the stack and never shown: the sheet's sending is called directly, so no window
        // or confirmation takes part here. The question's id is a real one from the rows, since
        // the query goes to the server. reportIssueIsConfirmed covers the dialog.
        custom_query_sheets::CustomTestBottomReportIssue sheet({rows.first().questionId.value_or(QString()), QStringLiteral("Stem"), QString()},
                                                              actions);
        sheet.flags()[1]->toggle();
        sheet.detailsField()->setText(QStringLiteral("Answer key looks wrong"));
        QVERIFY(awaitTask(sheet.addCustomTestQuery()));
    }

    // "Submit Report" asks first under its flag badge: "Cancel" sends nothing and keeps the
    // choices and text; "Submit" sends them once, thanks the student and closes the sheet.
    void reportIssueIsConfirmed() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        QList<QueryReport> sent;
        query_controls::QueryActions actions;
        actions.isOnline = [] { return true; };
        // Records the query instead of sending it, so the test can count how often it was sent and
        // read its fields. The list is filled during the call, as the body does not suspend.
        actions.createQuery = [&sent](QueryReport r) -> QCoro::Task<void> {
            sent << r;
            co_return;
        };
        w.world.open(custom_tests::listRoute());  // a page to raise the sheet over
        CustomTestLists* list = nullptr;
        QVERIFY(w.world.waitFor([&] { return (list = w.top<CustomTestLists>()) != nullptr; }));
        // Started and not awaited, because the task belongs to a sheet that stays open while the
        // test works on it. Awaiting it here would block before the first tap.
        startTask(QStringLiteral("report sheet"), custom_query_sheets::CustomTestBottomReportIssue::show(
                                                      list, {QStringLiteral("q7"), QStringLiteral("Stem"), QString()}, actions));
        custom_query_sheets::CustomTestBottomReportIssue* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.top<custom_query_sheets::CustomTestBottomReportIssue>()) != nullptr; }));
        sheet->flags()[2]->toggle();
        sheet->detailsField()->setText(QStringLiteral("The explanation cites the wrong lead"));
        // Searches by object name and takes visible dialogs only. Null then means closed, even if
        // the widget of the cancelled dialog has not been deleted yet when the second round
        // begins.
        const auto confirmDialog = [&] {
            QWidget* found = nullptr;
            for (auto* d : w.world.window()->findChildren<QWidget*>(QStringLiteral("ReportConfirmDialog")))
                if (d->isVisible()) found = d;
            return found;
        };
        // Cancel comes first on purpose: the second round then submits the very state the first
        // one had to preserve. In the other order the sheet would already be closed.
        for (const bool submit : {false, true}) {
            sheet->onReportTap();
            QWidget* dialog = nullptr;
            QVERIFY(w.world.waitFor([&] { return (dialog = confirmDialog()) != nullptr; }));
            auto* badge = dialog->findChild<sheet_parts::IconBadge*>(QStringLiteral("ReportConfirmBadge"));
            QVERIFY(badge && badge->isVisible());
            QTest::mouseClick(customButton(dialog, submit ? QStringLiteral("Submit") : QStringLiteral("Cancel")), Qt::LeftButton);
            QVERIFY(w.world.waitFor([&] { return confirmDialog() == nullptr; }));
            if (!submit) {
                // Leaves time for a wrongly sent query to arrive before its absence is checked.
                // The flag and the text are compared as well, since a sheet that was reset would
                // make the student type it all again.
                QTest::qWait(50);
                QVERIFY(sent.isEmpty());
                QCOMPARE(w.top<custom_query_sheets::CustomTestBottomReportIssue>(), sheet);
                QVERIFY(sheet->flags()[2]->checked());
                QCOMPARE(sheet->detailsField()->text(), QStringLiteral("The explanation cites the wrong lead"));
            }
        }
        QVERIFY(w.world.waitFor([&] { return w.top<custom_query_sheets::CustomTestBottomReportIssue>() == nullptr; }));
        QCOMPARE(sent.size(), 1);
        // The third flag, index 2, has to reach the explanation field and no other. A shifted
        // mapping between the flags and the record's fields would show up as one of the others
        // being set.
        QVERIFY(sent[0].explanationIssue && !sent[0].incorrectQuestion && !sent[0].incorrectAnswer && !sent[0].otherIssue);
        QCOMPARE(sent[0].query, QStringLiteral("The explanation cites the wrong lead"));
        QVERIFY(w.world.waitFor([&] { return customToasts(w.world.window()).contains(QStringLiteral("Query Successfully Submitted")); }));
    }

    // The attempt list: "Nothing here yet" before any attempt; one card per submitted attempt;
    // offline, rows already loaded give way to the offline page; "Solutions" opens every row.
    void attemptListStates() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("History set"), 5);
        // The same instance the page works with, taken from the scope. The test uses it to know
        // when loading has ended and, further down, to switch the connection off and on.
        auto* reports = w.world.scope()->get<ReportsCategoryStore>();
        w.world.open(custom_tests::attemptListRoute(), QVariantMap{{"id", *test.sId}, {"title", "History set"}});
        CustomTestReportSubCategory* attempts = nullptr;
        // The empty state alone is not enough to wait for: the store must have finished too, so
        // that the message is the answer of a completed load and not of a list that is still on
        // its way.
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<CustomTestReportSubCategory>()) && !reports->isLoading() && w.top<EmptyState>(); }));
        QCOMPARE(w.top<EmptyState>()->title(), QStringLiteral("Nothing here yet"));
        // The gradient header: the title and caption in white, and its back control closes the page.
        auto* header = attempts->findChild<QWidget*>(QStringLiteral("attemptHistoryHeader"));
        QVERIFY(header);
        auto* title = header->findChild<KitText*>(QStringLiteral("attemptHistoryTitle"));
        auto* caption = header->findChild<KitText*>(QStringLiteral("attemptHistoryCaption"));
        QVERIFY(title && caption);
        QCOMPARE(title->text(), QStringLiteral("History set"));
        QCOMPARE(caption->text(), QStringLiteral("Attempt history and analysis"));
        QVERIFY(w.world.shot(QStringLiteral("attempt_history_empty_light")));
        // The control is searched inside the header only, so another element called "Back"
        // elsewhere on the page cannot stand in for it. It is then worked by the keyboard, with
        // focus and Return.
        Tappable* back = nullptr;
        for (Tappable* t : header->findChildren<Tappable*>())
            if (t->accessibleName() == QLatin1String("Back")) back = t;
        QVERIFY(back);
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestReportSubCategory>() == nullptr; }));

        const QString ue = w.startAttempt(*test.sId);
        ApiService api;
        awaitTask(api.reportsByCustomTestExam(ue));  // submits
        w.world.open(custom_tests::attemptListRoute(), QVariantMap{{"id", *test.sId}, {"title", "History set"}});
        QVERIFY(w.world.waitFor([&] { return (attempts = w.top<CustomTestReportSubCategory>()) && attempts->cardCount() == 1; }, 10000));
        // The card's counts: marks in its pill, then Right, Left, Wrong and Max.
        QStringList stats;
        // Keeps the part of each name before the colon and compares the list as a whole, so the
        // order of the pills is checked along with their labels.
        for (QWidget* pill : attempts->findChildren<QWidget*>(QStringLiteral("attemptStat"))) stats << pill->accessibleName().section(QLatin1Char(':'), 0, 0);
        QCOMPARE(stats, (QStringList{"Right", "Left", "Wrong", "Max"}));
        QVERIFY(attempts->findChild<QWidget*>(QStringLiteral("attemptMarks")));
        QVERIFY(w.world.shot(QStringLiteral("attempt_history_light")));
        // Offline wins over rows already loaded: the cards go and the offline page takes their
        // place. Switching back must bring the card again on the same page, without it being
        // opened anew.
        reports->setConnectionStatus(false);
        QVERIFY(w.world.waitFor([&] { return w.top<NoInternetWidget>() != nullptr && attempts->cardCount() == 0; }));
        reports->setConnectionStatus(true);
        QVERIFY(w.world.waitFor([&] { return attempts->cardCount() == 1; }));
        w.world.opened.clear();
        sheet_parts::CtaButton* solutions = nullptr;
        // The card has been rebuilt after the connection came back, so its button is searched for
        // now and not kept from before.
        QVERIFY(w.world.waitFor([&] { return (solutions = customButton(attempts, QStringLiteral("Solutions"))) != nullptr; }));
        solutions->click();
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 10000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("solutionreport"));
        QCOMPARE(w.world.opened.last().second.value("filterVal").toString(), QStringLiteral("View all"));
        QCOMPARE(w.world.opened.last().second.value("userExamId").toString(), ue);
        // The full set of rows goes along with the "View all" filter, even though no question was
        // answered: the size equals the number of questions.
        QCOMPARE(w.world.opened.last().second.value("solutionReport").value<QList<solution_reports_model::SolutionReportsModel>>().size(),
                 int(test.test->size()));
    }

    // A report that cannot be loaded is never another attempt's: the sheet stays, says so and
    // "Submit" works again.
    void failedReportOffersRetry() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Lost report"), 1);
        // The attempt id is one the server never handed out. The exam itself can still be opened,
        // because its questions come with the record, and the failure appears when the report is
        // asked for.
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", "ue-unknown"}, {"id", *test.sId}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));
        // Calls the end of time directly, which spares ticking through the whole minute. The sheet
        // it brings up is the same one the timed test reaches through the countdown.
        exam->timeUp();
        QVERIFY(w.world.waitFor([&] { return exam->submissionSheet() != nullptr; }));
        exam->submitToReport();
        auto* submit = exam->submissionSheet()->findChild<sheet_parts::CtaButton*>(QStringLiteral("CustomSubmit"));
        QVERIFY(submit);
        // Both states matter: a button that is active but still shows loading, or idle but
        // inactive, would leave the student without a second try.
        QVERIFY(w.world.waitFor([&] { return submit->active() && !submit->loading(); }, 10000));
        // Gives a wrongly opened report time to appear, since the checks that follow are about
        // something not happening.
        QTest::qWait(200);
        QVERIFY(w.top<CustomTestReportScreen>() == nullptr);
        QVERIFY(exam->submissionSheet() != nullptr);
        // Not submitted: left now, it is still there to be resumed.
        QVERIFY(resumable(w, QStringLiteral("ue-unknown")));
    }

    // Handed in before its time, the timed test asks first with its time left and the attempt's
    // counts: "Cancel" leaves the attempt running; "Submit" stops the countdown and opens this
    // attempt's report. The time running out over the question gives way to the time-up sheet.
    void earlySubmissionIsConfirmed() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        const auto test = w.makeTest(QStringLiteral("Early hand-in"), 1);
        QVERIFY(test.test && test.test->size() >= 3);
        const QString ue = w.startAttempt(*test.sId);
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));
        awaitTask(w.store->userAnswerCustomTest(exam, custom_attempt_adapter::answerWrite(ue, test.test->at(0).sId.value_or(QString()),
                                                                                          QStringLiteral("A"), 4000)));
        auto* shared = qobject_cast<SharedAttemptScreen*>(exam->attemptScreen());
        QVERIFY(shared);
        // The attempt's own submit question gives way to this one: the student confirms once.
        QVERIFY(shared->bundle().hostConfirmsSubmit);
        // Five ticks take the minute down to about 55 seconds. The value is read from the
        // countdown, not written down as a number, and then compared with what the sheet shows.
        for (int i = 0; i < 5; ++i) exam->countdown()->tick();
        const int left = exam->countdown()->remainingSeconds();

        // Gathers the count rows of the sheet by how their accessible names begin. One answered
        // question must read "Attempted 01", padded to two digits; the list of rows goes into the
        // failure message.
        auto rowNames = [](QWidget* sheet) {
            QStringList names;
            for (QWidget* child : sheet->findChildren<QWidget*>())
                if (child->accessibleName().startsWith(QLatin1String("Attempted ")) || child->accessibleName().startsWith(QLatin1String("Not visited ")))
                    names << child->accessibleName();
            return names;
        };
        auto button = [](QWidget* sheet, const char* name) { return sheet->findChild<sheet_parts::CtaButton*>(QLatin1String(name)); };

        // Goes through the callback the shared screen uses for its submit button, so the exam
        // page's own handling is tested and not the button's looks.
        shared->bundle().callbacks.onSubmit();
        QVERIFY(w.world.waitFor([&] { return exam->confirmationSheet() != nullptr; }, 10000));
        QVERIFY(exam->confirmationSheet()->findChild<QWidget*>() != nullptr);
        // The expected text comes from the sheet's own formatter, so this check is about the right
        // number of seconds reaching the sheet, not about the wording of the time.
        const QString clock = TestSubmissionSheet::remainingText(left);
        bool clockShown = false;
        for (KitText* t : exam->confirmationSheet()->findChildren<KitText*>()) clockShown |= t->text() == clock;
        QVERIFY2(clockShown, qPrintable(clock));
        const QStringList rows = rowNames(exam->confirmationSheet());
        QVERIFY2(rows.contains(QStringLiteral("Attempted 01")), qPrintable(rows.join(QLatin1Char('|'))));
        QVERIFY(w.world.shot(QStringLiteral("early_submission_light")));
        button(exam->confirmationSheet(), "SubmissionCancel")->click();
        QVERIFY(w.world.waitFor([&] { return exam->confirmationSheet() == nullptr; }));
        QTest::qWait(100);
        // After Cancel nothing may have changed: the clock runs on, no report was opened and the
        // attempt can still be resumed. The short wait before it allows a wrong report page to
        // show itself.
        QVERIFY(exam->countdown()->running());
        QVERIFY(w.top<CustomTestReportScreen>() == nullptr);
        QVERIFY(resumable(w, ue));

        // Confirmed: the countdown stops, the report opens and the attempt is no longer paused.
        shared->bundle().callbacks.onSubmit();
        QVERIFY(w.world.waitFor([&] { return exam->confirmationSheet() != nullptr; }, 10000));
        button(exam->confirmationSheet(), "SubmissionSubmit")->click();
        // The countdown is checked before the report is waited for, because time that ran on
        // during the submission could bring up the time-up sheet as well. The next checks make
        // sure that this sheet never appeared.
        QVERIFY(w.world.waitFor([&] { return !exam->countdown()->running(); }));
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestReportScreen>() != nullptr; }, 10000));
        QVERIFY(exam->submissionSheet() == nullptr);
        QVERIFY(!resumable(w, ue));

        // Another attempt: the time runs out over the question, which gives way to the time-up sheet.
        const QString second = w.startAttempt(*test.sId);
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", second}, {"id", *test.sId}});
        // The attempt id is part of the wait, since the page of the first attempt is of the same
        // type and still lies in the stack. Without it the test could go on working with the
        // finished attempt.
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen() && exam->launch().userExamId == second; }));
        shared = qobject_cast<SharedAttemptScreen*>(exam->attemptScreen());
        shared->bundle().callbacks.onSubmit();
        QVERIFY(w.world.waitFor([&] { return exam->confirmationSheet() != nullptr; }, 10000));
        while (exam->countdown()->remainingSeconds() > 0) exam->countdown()->tick();
        // The loop stops at 0 seconds, and this one further tick is what sets off the end of time.
        // The question must close and the time-up sheet open, so the two never stand on the page
        // together.
        exam->countdown()->tick();
        QVERIFY(w.world.waitFor([&] { return exam->confirmationSheet() == nullptr && exam->submissionSheet() != nullptr; }, 10000));
    }

    // Handed in while the server refuses the answer saves, the test waits for its answers: it is
    // held (no report, no longer offered for resuming, the student told), and once the server
    // takes answers again the answer goes first and the hand-in after it, so the report counts it.
    void handInWaitsForItsAnswers() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        // Held submissions are kept in the preferences, so the key is removed before the object is
        // made; otherwise something held earlier could be mixed into this test.
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), w.owner.get());
        // Provided before the exam page opens, so the page can find it when the test is handed in.
        // The production backend means that the later send really goes to the sandbox.
        w.world.scope()->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        const auto test = w.makeTest(QStringLiteral("Held hand-in"), 5);
        QVERIFY(test.test && !test.test->isEmpty());
        const QString ue = w.startAttempt(*test.sId);
        QVERIFY(!ue.isEmpty());
        w.world.open(custom_tests::examRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue}, {"id", *test.sId}});
        CustomTestExamScreen* exam = nullptr;
        QVERIFY(w.world.waitFor([&] { return (exam = w.top<CustomTestExamScreen>()) && exam->attemptScreen(); }));

        const QUrl faults = w.world.apiRoot().resolved(QUrl(QStringLiteral("/__sandbox/faults")));
        auto lift = qScopeGuard([faults] { awaitTask(resilient_http_shim::del(faults)); });
        // Only the path that takes answers fails. The report's path still works, so a report that
        // does not appear is the doing of the hold and not of a server that is down altogether.
        awaitTask(resilient_http_shim::post(faults, {{"Content-Type", "application/json"}},
                                            R"({"path_prefix": "/api/CustomUserAnswer/", "mode": "503"})"));
        // The id is wrapped in colons to match a whole part of the queue's key. An id such as "a1"
        // becomes ":a1:" and does not match an entry for "a12".
        const QString keyPart = QLatin1Char(':') + ue + QLatin1Char(':');
        awaitTask(w.store->userAnswerCustomTest(exam, custom_attempt_adapter::answerWrite(ue, test.test->at(0).sId.value_or(QString()),
                                                                                           QStringLiteral("A"), 4000)));
        // The refused answer has to be waiting in the queue before the test is handed in, since
        // this is the very state the hold is meant for.
        QVERIFY(w.world.waitFor([&] { return OfflineQueue::instance().pendingCountMatching(keyPart) == 1; }));

        // The page closes itself once the hand-in is held, so it is followed through a guarded
        // pointer while the time-up sheet is awaited.
        QPointer<CustomTestExamScreen> sat(exam);
        exam->timeUp();
        QVERIFY(w.world.waitFor([&] { return sat && sat->submissionSheet() != nullptr; }));
        exam->submitToReport();
        QVERIFY(w.world.waitFor([&] { return w.top<CustomTestExamScreen>() == nullptr; }, 20000));
        QVERIFY(w.top<CustomTestReportScreen>() == nullptr);
        // Held and no longer resumable belong together: the student has handed in, so the attempt
        // must not be offered again, yet it must not be lost either while its answer is still
        // waiting.
        QVERIFY(held->isHeld(ue));
        QVERIFY(!resumable(w, ue));
        QVERIFY(w.world.waitFor([&] { return customToasts(w.world.window()).contains(HeldTestSubmissions::customNotice()); }));

        // The server takes answers again: the answer, then the hand-in.
        lift.dismiss();
        // The guard is dismissed first, because the fault is lifted here by hand and need not be
        // lifted again on the way out.
        awaitTask(resilient_http_shim::del(faults));
        // A true result stands for a completed hand-in. After it the entry must be gone from the
        // held ones and the queue empty for this attempt, so that neither part is sent a second
        // time.
        QVERIFY(awaitTask(held->send(ue)));
        QVERIFY(!held->isHeld(ue));
        QCOMPARE(OfflineQueue::instance().pendingCountMatching(keyPart), 0);
        ApiService api;
        const CustomTestReportByCategoryModel report = awaitTask(api.reportsByCustomTestExam(ue));
        // Option "A" may be right or wrong, so the two counts are added: the sum is 1 either way.
        // A hand-in that overtook its answer would give 0.
        QCOMPARE(report.correctAnswers.value_or(0) + report.incorrectAnswers.value_or(0), qint64(1));
    }

    // The shares legend in one row above 600 wide, else two rows with "Skipped" centred under.
    void sharesLegendRows_data() {
        // The rows 600 and 601 stand on both sides of the limit, so a change from "above" to
        // "from" would be caught. 360 and 900 are plain cases well away from it.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("600") << 600 << false;
        QTest::newRow("601") << 601 << true;
        QTest::newRow("360") << 360 << false;
        QTest::newRow("900") << 900 << true;
    }
    void sharesLegendRows() {
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        CustomSharesLegend legend({QStringLiteral("Correct (67%)"), QStringLiteral("Incorrect (33%)"), QStringLiteral("Skipped (0%)")});
        legend.resize(width, 80);
        legend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&legend));
        // The size is set a second time after the window has appeared, because a window system may
        // give a top-level window another size when it is shown. Handling the pending events then
        // brings the layout up to date.
        legend.resize(width, 80);
        QCoreApplication::processEvents();
        QCOMPARE(legend.oneRow(), oneRow);
        const auto e = legend.entries();
        QCOMPARE(e.size(), 3);
        // In one row the first and the third entry share the same height; in two rows they do not,
        // while the first two stay side by side in both forms.
        QCOMPARE(e[0]->y() == e[2]->y(), oneRow);
        QCOMPARE(e[0]->y(), e[1]->y());
        // Compares the middle of the third entry with the middle of the legend: at a width of 360
        // it must lie between 178 and 182. The two pixels allow for rounding of odd widths.
        if (!oneRow) QVERIFY(qAbs(e[2]->geometry().center().x() - width / 2) <= 2);
    }

    // Practice: an answered question shows its solution with the solution action bar, made for
    // that question, the answer given and the attempt (the tutor opens the question's chat from it).
    void practiceAnswerShowsTheActionBar() {
        CustomWorld w;
        QVERIFY(w.world.ready());
        // Provided before the practice page opens. Without it the test would have neither a bar to
        // look for nor a record of what the bar was made for.
        auto* bars = new RecordingActionBars(w.owner.get());
        w.world.scope()->provideInstance<SolutionActionBarFactory>(QStringLiteral("SolutionActionBarFactory"), bars);
        const auto test = w.makeTest(QStringLiteral("Practice with aids"), 3);
        const QString ue = w.startAttempt(*test.sId);
        w.world.open(custom_tests::practiceRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue},
                                                                {"isPracticeExam", true}, {"id", *test.sId}, {"queNo", 1}});
        PracticeCustomTestExamScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<PracticeCustomTestExamScreen>()) && screen->attemptScreen(); }));
        QVERIFY(bars->made.isEmpty());  // nothing answered yet: no solution, no bar
        AttemptOptionCard* option = nullptr;
        // The option cards are searched inside the attempt screen until one for "A" is visible. It
        // is then chosen through focus and Space, as a keyboard user would do it.
        QVERIFY(w.world.waitFor([&] {
            for (auto* c : screen->attemptScreen()->findChildren<AttemptOptionCard*>())
                if (c->isVisible() && c->key() == QStringLiteral("A")) option = c;
            return option != nullptr;
        }));
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] {
            for (QWidget* b : screen->attemptScreen()->findChildren<QWidget*>(QStringLiteral("solutionActionBar")))
                if (b->isVisible()) return true;
            return false;
        }));
        // The most recent bar is the one on show, as a redraw may have made more than one. The
        // input must name the question by its server id, not by its position in the test.
        const SolutionActionBarInput in = bars->made.last();
        QCOMPARE(in.questionId, test.test->first().sId.value_or(QString()));
        QCOMPARE(in.selectedOption, QStringLiteral("A"));
        QCOMPARE(in.examKind, QStringLiteral("regular"));
        QCOMPARE(in.userExamId, ue);
        // An answer is wrong only when the right one is known: with "B" as the right option "A" is
        // wrong, and with no right option given it is not called wrong.
        QCOMPARE(in.wrong, !in.correctOption.isEmpty() && in.correctOption != QStringLiteral("A"));
    }

    // Practice: the shared screen in practice mode over the test's questions.
    void practice() {
        CustomWorld w(true);
        QVERIFY(w.world.ready());
        // Keeps the latest parameters for each event name; an event sent again replaces the one
        // before it. That is why an entry is removed further down before the same event is awaited
        // afresh.
        QHash<QString, QVariantMap> events;
        AnalyticsService::setEventSink([&events](const QString& event, const AnalyticsService::Params& params) {
            events.insert(event, AnalyticsService::asMap(params));
        });
        // The sink is global and refers to the local `events`, so it has to be taken off before
        // that local goes. The guard is declared later and therefore runs first, even after a
        // failed check, and also before the world closes its pages.
        const auto unsink = qScopeGuard([] { AnalyticsService::setEventSink({}); });
        const auto test = w.makeTest(QStringLiteral("Practice set"), 5);
        const QString ue = w.startAttempt(*test.sId);
        w.world.open(custom_tests::practiceRoute(), QVariantMap{{"testData", QVariant::fromValue(test)}, {"userexamId", ue},
                                                                {"isPracticeExam", true}, {"id", *test.sId}, {"queNo", 3}});
        PracticeCustomTestExamScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<PracticeCustomTestExamScreen>()) && screen->attemptScreen(); }));
        // "queNo" is 3 and the index 2. The resume card turns it back into a number counted from
        // one, so it must read "Q3 of 5".
        QCOMPARE(screen->currentIndex(), 2);
        // The resume card names the question the practice was opened at, counted from one.
        const std::optional<ResumeEntry> card = w.services->smartResume().latest();
        QVERIFY(card && card->kind == ResumeKind::customTest);
        QCOMPARE(card->primaryId, ue);
        QCOMPARE(card->subtitle, QStringLiteral("Q3 of 5"));
        QTest::qWait(80);
        QVERIFY(w.world.shot(QStringLiteral("practice_dark")));
        // The start event is waited for, as it may be sent after the page is already visible. Its
        // content id is the test's id, not that of the attempt.
        QVERIFY(w.world.waitFor([&] { return events.contains(QStringLiteral("mcq_practice_start")); }));
        QCOMPARE(events.value(QStringLiteral("mcq_practice_start")).value("content_id").toString(), *test.sId);
        QCOMPARE(events.value(QStringLiteral("mcq_practice_start")).value("question_count").toInt(), 5);

        // The palette panel: a cell moves this practice in place.
        screen->openPallet();
        QSignalSpy palletLoaded(screen->pallet(), &CustomTestQuestionPallet::loaded);
        QVERIFY(palletLoaded.wait(5000));
        QCOMPARE(screen->pallet()->columns(), 8);  // the window is 1100 wide
        QTest::qWait(250);
        QVERIFY(w.world.shot(QStringLiteral("practice_pallet_dark")));
        w.world.opened.clear();
        // The fifth cell, index 4, is clicked while the practice is at index 2. No route may be
        // opened and the page object must be the same one, so the answers given so far stay with
        // it.
        QTest::mouseClick(screen->pallet()->cells().at(4), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->pallet() == nullptr; }));
        QCOMPARE(screen->currentIndex(), 4);
        QVERIFY(w.world.opened.isEmpty());
        QCOMPARE(w.top<PracticeCustomTestExamScreen>(), screen);

        // Bookmarking: the flag flips once the server took it, with the toast; again removes it.
        const int pooled = w.services->dailyReview().getPoolSizes().bookmarked;
        // The index is passed in directly. Unlike in the timed test the flag follows the server
        // here, so the test waits for it instead of reading it straight after the call.
        screen->onBookmark(4);
        QVERIFY(w.world.waitFor([&] { return screen->launch().record->test->at(4).bookmarks.value_or(false); }, 5000));
        QVERIFY(w.world.waitFor([&] { return customToasts(w.world.window()).contains(QStringLiteral("Question Bookmarked Successfully!")); }));
        QCOMPARE(w.services->dailyReview().getPoolSizes().bookmarked, pooled + 1);  // the daily review holds it
        screen->onBookmark(4);
        // The default is true here and false in the check above: a flag without a value counts
        // neither as set nor as removed, so in both directions the server's change must really
        // have reached the record.
        QVERIFY(w.world.waitFor([&] { return !screen->launch().record->test->at(4).bookmarks.value_or(true); }, 5000));
        QVERIFY(w.world.waitFor([&] { return customToasts(w.world.window()).contains(QStringLiteral("Bookmark Removed!")); }));
        QCOMPARE(w.services->dailyReview().getPoolSizes().bookmarked, pooled);

        // A wrong answer joins the daily review's mistakes; then leaving logs 1 answered of 5.
        auto* shared = qobject_cast<SharedAttemptScreen*>(screen->attemptScreen());
        const QString correct = screen->launch().record->test->at(4).correctOption.value_or(QString());
        QVERIFY(!correct.isEmpty());
        // Picks an option that is certain to be wrong: "A" when "B" is right, and "B" in any other
        // case. The mistakes pool can then be expected to grow by exactly one.
        const QString wrong = correct == QLatin1String("B") ? QStringLiteral("A") : QStringLiteral("B");
        const int mistakes = w.services->dailyReview().getPoolSizes().incorrect;
        shared->bundle().callbacks.onAnswer(4, wrong, 2000);
        QCOMPARE(w.services->dailyReview().getPoolSizes().incorrect, mistakes + 1);
        // The newest entry is at the end of the pool and must hold the option the student picked,
        // not the right one.
        QCOMPARE(w.services->dailyReview().loadPool(DailyReviewService::kIncorrectKey).last().userPickedValue, std::optional<QString>(wrong));
        // Removed so that the wait after leaving is met by the event of this departure and not by
        // one recorded before.
        events.remove(QStringLiteral("practice_pause"));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return events.contains(QStringLiteral("practice_pause")); }));
        QCOMPARE(events.value(QStringLiteral("practice_pause")).value("answered").toInt(), 1);
        QCOMPARE(events.value(QStringLiteral("practice_pause")).value("total").toInt(), 5);

        // Reopened by its attempt id alone: no questions; the strip, the position, the question
        // actions inactive, Previous off at the first position; Next marks the end, then opens
        // the summary.
        w.world.open(custom_tests::practiceRoute(), QVariantMap{{"userexamId", ue}, {"queNo", 1}});
        // With no test record among the arguments there is nothing to build the questions from, so
        // the page is awaited without an attempt screen and shows its reduced form.
        QVERIFY(w.world.waitFor([&] { return (screen = w.top<PracticeCustomTestExamScreen>()) && !screen->attemptScreen(); }));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("PracticePaletteStrip")));
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("PracticePosition"))->text(), QStringLiteral("1."));
        for (const QString& label : {QStringLiteral("Ask Rerazu.RA"), QStringLiteral("Raise Query")}) {
            auto* b = customButton(screen, label);
            QVERIFY2(b, qPrintable(label));
            QVERIFY(!b->active());
        }
        QWidget* previous = nullptr;
        // Being disabled is the point here: at the first position there is nowhere to go back to.
        // The name alone would not show it, so the state of the control is read as well.
        for (auto* t : screen->findChildren<Tappable*>())
            if (t->accessibleName() == QStringLiteral("Previous")) previous = t;
        QVERIFY(previous && !previous->isEnabled());
        QTest::qWait(80);
        QVERIFY(w.world.shot(QStringLiteral("practice_fallback_dark")));
        // Next needs two presses at the end: the first one only marks that the end is reached, and
        // the second one opens the summary. The check between them makes sure that the summary
        // does not come up too early.
        auto* next = screen->findChild<Tappable*>(QStringLiteral("PracticeNext"));
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(screen->reachedEnd());
        QVERIFY(screen->summary() == nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return screen->summary() != nullptr && screen->summary()->isVisible(); }, 10000));
        // The summary is closed and awaited as gone before saveAndExit is called, so that the
        // visible summary seen afterwards is a new one and not the one left from Next.
        kit_host::close(screen->summary());
        QVERIFY(w.world.waitFor([&] { return screen->summary() == nullptr; }));
        screen->saveAndExit();
        QVERIFY(w.world.waitFor([&] { return screen->summary() != nullptr && screen->summary()->isVisible(); }, 10000));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("practice_summary_dark")));
    }
};

// The class with Q_OBJECT is defined in this source file, not in a header, so its generated moc
// code has to be included after the class. Without that include the meta-object would be missing
// when linking.
REGISTER_TEST(CustomTestsSandboxTest);
#include "custom_tests_sandbox_test.moc"
