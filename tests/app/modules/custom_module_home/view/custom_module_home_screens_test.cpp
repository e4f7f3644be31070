/*
 * Drives the module home and the pages and sheets reached from it inside a real window, and checks
 * the outcome both on the widgets and by asking the sandbox server again. A world object at the
 * top of a test provides the services and routes; the test then opens a route, finds the page by
 * its type, acts on it by mouse, keys or direct calls, and polls until the awaited state shows.
 * The stored token decides which student the app acts as, so tests that need a fresh account
 * register one and store its token before opening the page. Most actions are asynchronous: a check
 * placed straight after a call sees the state while the work still runs, while a check after a
 * wait sees the result. Pointers to pages and sheets are borrowed, and QPointer is used where a
 * widget may be deleted during the test.
 */
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/store/builder_settings.h"
#include "app/modules/custom_module_home/store/custom_module_builder_store.h"
#include "app/modules/custom_module_home/store/quick_create_cards.h"
#include "app/modules/custom_module_home/view/builder_subject_card.h"
#include "app/modules/custom_module_home/view/custom_module_builder_screen.h"
#include "app/modules/custom_module_home/view/custom_module_home_screen.h"
#include "app/modules/custom_module_home/view/custom_module_import_preview_screen.h"
#include "app/modules/custom_module_home/view/custom_module_share_sheet.h"
#include "app/modules/custom_module_home/view/custom_module_templates_sheet.h"
#include "app/modules/custom_module_home/view/faculty_picks_section.h"
#include "app/modules/custom_module_home/view/group_challenge_sheet.h"
#include "app/modules/custom_module_home/view/live_count_fab.h"
#include "app/modules/custom_module_home/view/module_card.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/modules/custom_module_home/view/schedule_module_sheet.h"
#include "app/modules/custom_module_home/view/share_module_sheet.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/custom_tests/view/custom_test_lists.h"
#include <QMenu>
#include "app/services/custom_modules/custom_module_services.h"
#include "app/services/custom_modules/quick_create_models.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/time_picker_dialog.h"
#include <QCalendarWidget>
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/modules/custom_module_home/view/quick_create_strip.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace custom_module_home_module {
// Declared by hand here, so the name, namespace and parameter type must match the definition
// exactly; a mismatch shows up at link time, not when this file is compiled.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The module home's window against the sandbox, signed in as the demo student.
struct ModuleHomeWorld {
    // Declared before the other member, so it is still alive while the destructor below empties
    // the navigator, and is torn down after it.
    SandboxScreenWorld world;
    // The same store object that is provided to the app scope, kept here so that a test can change
    // it directly and watch the home follow. It stays null when the world is not ready, which is
    // why tests check readiness before they touch it.
    CustomTestCategoryStore* list = nullptr;
    // Returns early when the sandbox did not come up, leaving no services, no list and no routes.
    // A test must therefore verify world.ready() first, or opening a route would have nothing to
    // work with. The services and stores are put into the scope before the routes are handed over,
    // so they are there when the first page is built.
    explicit ModuleHomeWorld(bool dark = false, QSize size = {1180, 820}) : world(QStringLiteral("custom_module_home"), dark, size) {
        if (!world.ready()) return;
        world.scope()->provideInstance<CustomModuleServices>(QStringLiteral("CustomModuleServices"), new CustomModuleServices(world.scope()));
        list = new CustomTestCategoryStore({}, CustomTestCategoryStore::apiCalls(), world.scope());
        world.scope()->provideInstance<CustomTestCategoryStore>(QStringLiteral("CustomTestCategoryStore"), list);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, world.scope()));
        // The registry is local and serves only to collect what the module registers; its routes
        // are then handed to the world. Nothing in this constructor runs the startup steps.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        custom_module_home_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // The predicate answers false for whatever page it is asked about, so popUntil finds no page
    // to stop at and the whole stack goes. The short wait runs the event loop, which lets deferred
    // deletions and closing pages finish while the world still exists.
    ~ModuleHomeWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    // Finds a page by its C++ type among the descendants of the window and gives back the first
    // one that is visible, or null. A page covered by another and hidden does not count, so tests
    // also use a null result to prove that a page has been left.
    template <typename T>
    T* page() {
        for (T* p : world.window()->findChildren<T*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    // Asks the server directly instead of reading a store, so a test can tell what was really
    // saved from what the screen shows. A failed call gives an empty list, the same as an account
    // without modules, so an expected zero is weaker evidence than an expected count.
    QList<my_custom_test_list_model::Data> modules() {
        const auto list = awaitTask(ApiService().customTestList());
        return list.data.value_or(QList<my_custom_test_list_model::Data>());
    }
    // Reads the world's record of opened routes, not the page that is on top now. A route counts
    // from the moment it was recorded, even if its page has since been left.
    bool openedRoute(const QString& name) {
        for (const auto& [route, args] : world.opened)
            if (route == name) return true;
        return false;
    }
    // Returns the arguments of the first entry with this name, so for a route opened twice the
    // earlier arguments win. An unknown name gives an empty map, whose values read as empty
    // strings and false, and the comparisons that follow then fail instead of crashing.
    QVariantMap argsOf(const QString& name) {
        for (const auto& [route, args] : world.opened)
            if (route == name) return args;
        return {};
    }
};

// Several toasts may be standing at once, so callers ask whether the list contains a message and
// do not compare the whole list.
QStringList homeToasts(QWidget* window) {
    QStringList out;
    for (auto* t : BottomToast::visibleToasts(window)) out << t->message();
    return out;
}

// Visibility is judged relative to root: a hidden parent between the text and root rules it out,
// but root itself need not be on screen. A missing or hidden text gives a null string, which
// compares equal to an empty one, so callers also use this to check that a text is gone.
QString homeText(QWidget* root, const QString& name) {
    for (KitText* t : root->findChildren<KitText*>(name))
        if (t->isVisibleTo(root)) return t->text();
    return {};
}

// Looks a button up by the label it carries at this moment. Labels change with state, so the same
// button is found as "Pick at least one chapter" first and as "Create module" later. Null means no
// visible button has that label; a caller that clicks the result at once needs the label to be
// there already.
sheet_parts::CtaButton* homeButton(QWidget* root, const QString& label) {
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisibleTo(root) && b->label() == label) return b;
    return nullptr;
}

// Searches all widgets of the application, not just the children of the test window, so it finds a
// sheet or dialog wherever it is parented. The order of allWidgets is not defined, so with two
// visible widgets of type T either may come back; tests close one sheet before they look for the
// next of its type.
template <typename T>
T* homeSheet() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// A new student's session: the second account that imports a shared module.
QString registerSecondStudent(const QString& phone = QStringLiteral("9876509999")) {
    const Json request{{"fullname", "Dr. Second Reader"}, {"phone", phone.toStdString()}, {"email", (phone + QStringLiteral("@pelskora.test")).toStdString()}};
    const HttpReply reply = awaitTask(resilient_http_shim::send(
        "POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/user/register")), HttpHeaders{{"Content-Type", "application/json"}},
        QByteArray::fromStdString(request.dump())));
    const Json body = json_kit::parse(reply.body);
    return json_kit::textForm(json_kit::valueAt(json_kit::valueAt(body, "data"), "token"));
}

// Answers the first questions of a cardiology paper in practice as the student of `token`, by
// `plan` ('r' right, 'w' wrong), then tells the app's caches, as the app's own answer call does.
bool answerInPractice(const QString& token, const QByteArray& plan) {
    // The token travels in the headers given here, so the answers belong to that student whichever
    // token the preferences hold at the time.
    const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}};
    const auto post = [&](const QString& path, const Json& body) {
        return awaitTask(resilient_http_shim::send("POST", QUrl(ServiceRoots::apiRoot() + path), auth, QByteArray::fromStdString(body.dump())));
    };
    // Opens a practice attempt first, because each answer sent below must carry the _id this reply
    // returns.
    const Json created = json_kit::parse(post(QStringLiteral("/v2/UserExam/create"),
        Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}, {"start_time", "2025-01-10T10:00:00Z"},
             {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", true}}).body);
    const Json paper = json_kit::parse(awaitTask(resilient_http_shim::send(
        "GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/Exam/getAllQuestion/exam-card-t1")), auth, {})).body);
    // Checks the shapes before anything is indexed. The paper is a const JSON array, where reading
    // past the end is undefined, so a plan longer than the paper has to stop here: a plan of five
    // letters against a paper of three questions returns false.
    if (!created.is_object() || !paper.is_array() || int(paper.size()) < plan.size()) {
        qWarning() << "no practice to answer:" << created.dump().c_str() << paper.dump().substr(0, 200).c_str();
        return false;
    }
    Json batch = Json::array();
    // One answer per letter of the plan, taken in the order of the paper: "rww" answers question 0
    // right and questions 1 and 2 wrong, and leaves the rest of the paper untouched.
    for (int i = 0; i < plan.size(); ++i) {
        // A question without a stored key is treated as having the key "A".
        const std::string key = paper[i].value("correct_option", std::string("A"));
        // For 'r' the key itself is chosen. Otherwise an option that cannot be the key is picked:
        // "B" when the key is "A", and "A" for any other key, so a key of "C" gives "A".
        batch.push_back({{"userExam_id", created.value("_id", std::string())}, {"question_id", paper[i]["_id"]},
                         {"selected_option", plan[i] == 'r' ? key : key == "A" ? "B" : "A"}, {"attempted", true}, {"skipped", false}, {"guess", ""},
                         {"time", "00:00:30"}});
    }
    const HttpReply saved = post(QStringLiteral("/createUserAnswerByType?type=McqExam"), batch);
    // Only 201 counts as saved. Any other status is logged with its body and stops the test, since
    // the cards checked later depend on these answers.
    if (saved.statusCode != 201) {
        qWarning() << "answer not saved:" << saved.statusCode << saved.body;
        return false;
    }
    // Called after the save has been confirmed, so that a page that reads the record again on this
    // signal finds the answers on the server.
    StudentActivity::instance().recordActivity();
    return true;
}

// A single wrong answer is the smallest record that gives the error book something to revise; the
// caller expects the card to count exactly 1 afterwards.
bool answerOneWrong(const QString& token) { return answerInPractice(token, "w"); }

// `part` lies whole inside the view of every scroll area holding it (a card in its sideways
// row and on the page).
bool wholeInView(QWidget* root, QWidget* part) {
    // Compares everything in root's coordinates. The loop climbs from the part to root and, for
    // each scroll area whose content holds the part, asks that the viewport contain the whole box.
    // With a viewport covering x 0 to 999, a card 240 wide at x 900 ends at 1139, so the answer is
    // false even though most of it shows.
    const QRect box(part->mapTo(root, QPoint()), part->size());
    for (QWidget* up = part->parentWidget(); up && up != root; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(part))
            if (!QRect(area->viewport()->mapTo(root, QPoint()), area->viewport()->size()).contains(box)) return false;
    return true;
}

}  // namespace

// The module home, its sheets, the builder and the import preview through QTest against the
// sandbox.
class CustomModuleHomeScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Supplies the light and dark rows for the data functions that call it. Qt Test does not run a
    // slot whose name ends in _data as a test of its own, so it can live among the private slots.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The home lists the student's modules under the quick-create strip, the picks and the two
    // cards; a quick create opens the new module's launcher and the list grows by one.
    void homeAndQuickCreate_data() { theme_data(); }
    // Runs once per theme. The module count is read from the server before anything is created,
    // and both the header text and the final count are measured against it, so the test does not
    // depend on how many modules the demo student starts with.
    void homeAndQuickCreate() {
        QFETCH(bool, dark);
        ModuleHomeWorld w(dark);
        QVERIFY(w.world.ready());
        const int before = int(w.modules().size());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        // The previews of the cards and the list of modules are two separate loads, so both have
        // to be in before the header can be compared.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->store()->previewsLoading() && home->store()->modules(); }));
        QCOMPARE(homeText(home, QStringLiteral("modulesHeader")), QStringLiteral("Your modules · %1").arg(before));
        auto* picks = home->findChild<FacultyPicksSection*>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return picks->pickCount() > 0; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));

        // Both calls are made without returning to the event loop, so the second arrives while the
        // first is still running. Which one won is proved further down: the launcher's title is
        // that of the daily practice, and the server holds just one module more.
        home->quickCreate(QuickCreateType::dailyPractice);
        home->quickCreate(QuickCreateType::examPattern);  // a second tap while one runs does nothing
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QString::fromLatin1(custom_module_home::kLauncherRoute)); }));
        const QVariantMap args = w.argsOf(QString::fromLatin1(custom_module_home::kLauncherRoute));
        QCOMPARE(args.value("type").toString(), QStringLiteral("Custom"));
        // The module opened is named as the card tapped.
        QCOMPARE(args.value("title").toString(), quick_create_cards::meta(QuickCreateType::dailyPractice).title);
        QVERIFY(args.value("isCustom").toBool());
        QVERIFY(!args.value("id").toString().isEmpty());
        QCOMPARE(int(w.modules().size()), before + 1);

        // Without a connection the no-internet view takes the body's place.
        home->store()->setConnectionStatus(false);
        QVERIFY(home->findChild<NoInternetWidget*>()->isVisibleTo(home));
        // The home follows the app's custom-test store, whose list it shows.
        QCOMPARE(home->store()->list(), w.list);
        // The home was put offline through its own store a moment ago. Taking the app's store down
        // and up again must bring the home back, which shows that it listens to that store's
        // changes as well.
        w.list->setConnectionStatus(false);
        w.list->setConnectionStatus(true);
        QVERIFY(!home->findChild<NoInternetWidget*>()->isVisibleTo(home));
        // This time the loss is reported by the app's store and the return by the home's own
        // store. The quick-create strip has to disappear with the body and come back with it.
        w.list->setConnectionStatus(false);
        QVERIFY(home->findChild<NoInternetWidget*>()->isVisibleTo(home));
        QVERIFY(!home->findChild<QuickCreateStrip*>()->isVisibleTo(home));
        home->store()->setConnectionStatus(true);
        QVERIFY(home->findChild<QuickCreateStrip*>()->isVisibleTo(home));
    }

    // The keys alone walk the module home at the window sizes a student uses: Tab from the back
    // arrow and Shift+Tab back to it each reach every "AI Quick Create" card, left to right after
    // the app bar and before the faculty picks, as the page reads, each shown whole in its row
    // and on the page when it holds the keys.
    void keysReachEveryQuickCreateCard_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("forward");
        // Three widths times two directions give six rows, named for example "820 x 720,
        // Shift+Tab". The height stays at 720, so what varies is how much of the card row fits
        // sideways.
        for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(820, 720)})
            for (const bool forward : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1 x %2, %3").arg(size.width()).arg(size.height()).arg(forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))))
                    << size << forward;
    }
    void keysReachEveryQuickCreateCard() {
        QFETCH(QSize, size);
        QFETCH(bool, forward);
        ModuleHomeWorld w(false, size);
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        auto* picks = home->findChild<FacultyPicksSection*>();
        // The picks are awaited too, because the order check at the end compares the cards with
        // them and would have nothing to compare if they arrived late.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->store()->previewsLoading() && home->store()->modules() && picks->pickCount() > 0; }));
        QTest::qWait(200);
        QList<QWidget*> buttons;
        for (QWidget* b : home->findChildren<QWidget*>(QStringLiteral("quickCreateButton")))
            if (b->isVisibleTo(home)) buttons << b;
        // findChildren returns widgets in the order of the object tree, which need not be the
        // order on screen. Sorting by x in the home's coordinates gives the left-to-right order
        // that the focus is expected to follow.
        std::sort(buttons.begin(), buttons.end(), [home](QWidget* a, QWidget* b) { return a->mapTo(home, QPoint()).x() < b->mapTo(home, QPoint()).x(); });
        // One visible button per quick-create type is required here, so a card that is missing is
        // reported as such and not as a focus problem.
        QCOMPARE(buttons.size(), int(quick_create_type::all().size()));
        QWidget* back = nullptr;
        for (QWidget* b : home->findChildren<QWidget*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Back") && (b->focusPolicy() & Qt::TabFocus)) back = b;
        QVERIFY(back);
        // The walk starts on the back arrow in both directions and is meant to end there as well,
        // so it covers the full circle of the page.
        back->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QList<QWidget*> met;
        QStringList hidden;
        // The walk ends when the focus returns to the back arrow, leaves the home or is lost. The
        // limit of 200 steps is there for a focus chain that never comes round, which would
        // otherwise hang the test.
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
            QTest::qWait(10);
            QWidget* f = QApplication::focusWidget();
            if (!f || f == back || !home->isAncestorOf(f)) break;
            met << f;
            // The button's parent is measured, not the button, so a card whose button shows but
            // whose text is cut off still counts as out of view. The names are collected and
            // checked after the walk, so one run reports all the cards concerned.
            if (buttons.contains(f) && !wholeInView(home, f->parentWidget()))
                hidden << f->accessibleName();
        }
        QList<QWidget*> reached;
        for (QWidget* f : met)
            if (buttons.contains(f)) reached << f;
        // Going back, the cards are met right to left, so the list is turned round before it is
        // compared. A card that is skipped, met twice or met out of order makes the two lists
        // differ.
        if (!forward) std::reverse(reached.begin(), reached.end());
        QCOMPARE(reached, buttons);
        // The cards come before the picks under them (after them, going back).
        QList<qsizetype> cardsAt, picksAt;
        // Records the step at which each card and each pick was met. Going forward with cards at
        // steps 2 to 5 and picks from step 6, the last card (5) comes before the first pick (6).
        // Going back, the first card must come after the last pick.
        for (qsizetype i = 0; i < met.size(); ++i) {
            if (buttons.contains(met[i])) cardsAt << i;
            if (picks->isAncestorOf(met[i])) picksAt << i;
        }
        // An empty list would make first() and last() below invalid. For the cards the comparison
        // with the buttons above has already settled it; for the picks it is checked here.
        QVERIFY(!picksAt.isEmpty());
        if (forward) QVERIFY2(cardsAt.last() < picksAt.first(), "a pick comes before the quick-create cards");
        else QVERIFY2(cardsAt.first() > picksAt.last(), "Shift+Tab reaches the quick-create cards before the picks under them");
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("left out of view: ") + hidden.join(QStringLiteral("; "))));
    }

    // Each card action against the sandbox; a double tap duplicates or re-rolls once.
    void cardActions() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        // Makes a module before the page opens, so the list has at least one card to act on
        // whatever the account held before.
        awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice));
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->cards().size() >= 1 && !home->store()->listLoading(); }));
        const int before = int(home->store()->modules()->size());
        // This is a copy, not a reference into the store. The list is replaced several times
        // below, and the copy keeps the id and the first name through the duplicate, the rename
        // and the delete.
        const auto entry = home->store()->modules()->first();
        const QString name = entry.testName.value_or(QString());

        home->runAction(entry, QStringLiteral("duplicate"));
        // Checked without any wait in between: the module has to be marked busy, and its menu
        // button disabled, before the call returns. That is what makes the second call on the next
        // lines a no-op.
        QVERIFY(home->store()->busy(entry.sId.value()));
        QVERIFY(!home->cards().first()->moreButton()->isEnabled());
        home->runAction(entry, QStringLiteral("duplicate"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Duplicated as \"%1 (copy)\"").arg(name)); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return int(home->store()->modules()->size()) == before + 1; }));
        // The store showing one more is not enough, since a second duplicate could still be on its
        // way. The pause gives it time to reach the server before the server's count is compared.
        QTest::qWait(300);
        QCOMPARE(int(w.modules().size()), before + 1);
        if (auto* area = home->findChild<QScrollArea*>()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(w.world.shot(QStringLiteral("home_modules")));

        // The toast names the number of fresh questions in its middle, which the test does not
        // fix, so only its beginning and end are matched.
        home->runAction(entry, QStringLiteral("reroll"));
        home->runAction(entry, QStringLiteral("reroll"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (const QString& t : homeToasts(w.world.window()))
                if (t.startsWith(QStringLiteral("Re-rolled \"%1\" — ").arg(name)) && t.endsWith(QStringLiteral(" fresh questions"))) return true;
            return false;
        }));

        home->runAction(entry, QStringLiteral("rename"));
        QWidget* dialog = nullptr;
        // The lambda assigns the pointer it looks for, and captures it by reference. When the wait
        // succeeds, dialog is set and known to be visible, so it can be used directly below; the
        // same pattern recurs for menus, sheets and pages.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (dialog = w.world.window()->findChild<QWidget*>(QStringLiteral("renameDialog"))) && dialog->isVisible(); }));
        auto* field = dialog->findChild<QLineEdit*>();
        QCOMPARE(field->text(), name);
        // The field holds names to 64 characters, the same limit the server gives as its reason
        // for refusing a longer name in the builder test.
        QCOMPARE(field->maxLength(), 64);
        // The surrounding spaces have to be trimmed before the name is sent; the toast and the
        // stored name are both expected without them.
        field->setText(QStringLiteral("  Renal sprint "));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Renamed to \"Renal sprint\"")); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->store()->modules()->first().testName == QStringLiteral("Renal sprint"); }));
        // The store's rename gives back a text only when something went wrong. An unchanged name
        // and a name of nothing but spaces both have to end without one, while an unknown id, on
        // the next call, must produce the failure text.
        QVERIFY(!awaitTask(home->store()->rename(entry.sId.value(), QStringLiteral("Renal sprint"), QStringLiteral("Renal sprint"))));
        QVERIFY(!awaitTask(home->store()->rename(entry.sId.value(), QStringLiteral("Renal sprint"), QStringLiteral("   "))));
        const auto failed = awaitTask(home->store()->rename(QStringLiteral("no-such"), QString(), QStringLiteral("X")));
        // Matched by its beginning only, so the status code that follows is left open.
        QVERIFY(failed && failed->startsWith(QStringLiteral("Could not rename: Exception: updateCustomTest failed (HTTP ")));
        // Duplicate and re-roll pass on the server's reason without the "Exception: " that
        // rename keeps.
        const auto noCopy = awaitTask(home->store()->duplicate(QStringLiteral("no-such"), QStringLiteral("X")));
        // A missing message is turned into an empty string, so an unexpected success fails the
        // comparison instead of dereferencing nothing.
        QCOMPARE(noCopy.value_or(QString()), QStringLiteral("Could not duplicate: Module not found"));
        const auto noReroll = awaitTask(home->store()->reroll(QStringLiteral("no-such"), QStringLiteral("X"), 5));
        QCOMPARE(noReroll.value_or(QString()), QStringLiteral("Could not re-roll: Module not found"));

        // Only the number of entries is checked here; their texts, values and order are compared
        // in emptyListAndReturns.
        QCOMPARE(ModuleCard::menuEntries().size(), 8);
        // "Delete" from the card's menu (its own entry, in the danger colour): the custom tests'
        // sheet, the card busy while it is open, the app's list without the module after it.
        ModuleCard* card = home->cards().first();
        // The first card still belongs to the entry copied above, because the duplicate did not
        // take its place at the head of the list; the busy check on the entry's id below relies on
        // this.
        QTest::mouseClick(card->moreButton(), Qt::LeftButton);
        QMenu* menu = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (menu = card->findChild<QMenu*>()) && menu->isVisible(); }));
        auto* deleteEntry = menu->findChild<Tappable*>(QStringLiteral("moduleMenuDelete"));
        QVERIFY(deleteEntry);
        QCOMPARE(deleteEntry->accessibleName(), QStringLiteral("Delete"));
        QTest::mouseClick(deleteEntry, Qt::LeftButton);
        CustomTestDeleteBottomSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = w.world.window()->findChild<CustomTestDeleteBottomSheet*>()) && sheet->isVisible(); }));
        QVERIFY(home->store()->busy(entry.sId.value()));
        QVERIFY(w.world.shot(QStringLiteral("delete_sheet")));
        homeButton(sheet, QStringLiteral("Delete"))->click();
        // The duplicate had raised the count to before + 1, so after the delete it must be back at
        // before, first in the home's store and then on the server.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return int(home->store()->modules()->size()) == before; }));
        QCOMPARE(int(w.modules().size()), before);
        // The busy mark is released separately from the change of the list, so it gets a wait of
        // its own.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->store()->busy(entry.sId.value()); }));
        // The app-wide store holds the same list the home shows.
        QCOMPARE(int(w.list->customtestlist()->data->size()), before);
    }

    // A new account: the count 0 and the empty hint under the strip and the two cards; the
    // hint's button opens the builder, and coming back from the builder or from a module's hub
    // reads the list again (a module made meanwhile shows up). The bookmark action opens the hub.
    // Back from a wrong answer, the error-book card offers the revision it could not before.
    void quickCreateCardsFollowTheRecordOnReturn() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        // Uses a phone of its own, so that the account has no answers or modules left by another
        // test of this class.
        const QString token = registerSecondStudent(QStringLiteral("9876508888"));
        QVERIFY(!token.isEmpty());
        // Stored before the route is opened, because the page starts loading as soon as it is
        // built and must do so as the new student.
        Preferences::instance().setString(QStringLiteral("token"), token);
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        // Reads the store again at each call. The previews are loaded anew on the return from the
        // builder, so a value kept from before would go on showing the old state.
        const auto errorBookCard = [&] { return home->store()->previews().value(QuickCreateType::errorBook); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->store()->previewsLoading() && errorBookCard(); }));
        QCOMPARE(errorBookCard()->ok, false);
        QCOMPARE(errorBookCard()->hint.value_or(QString()), QStringLiteral("No wrong answers yet: nothing to revise from the error book."));

        auto* hint = home->findChild<QWidget*>(QStringLiteral("emptyModulesHint"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hint && hint->isVisibleTo(home); }));
        homeButton(hint, QStringLiteral("Build a module"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.page<CustomModuleBuilderScreen>() != nullptr; }));
        // Answers are given behind the app's screens, while the builder covers the home. Only a
        // home that reads its previews again on return can show the change.
        QVERIFY(answerOneWrong(token));
        QTest::qWait(50);  // the answer is told to the app's pages while the builder is on top
        w.world.back();
        // Waiting for the loading flag alone could succeed right after the return, before the new
        // load began, with the old preview still in place. Asking for ok as well makes the wait
        // last until the fresh preview is in.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->store()->previewsLoading() && errorBookCard() && errorBookCard()->ok; }));
        QCOMPARE(errorBookCard()->totalQuestions, 1);
    }

    // The weak-topics card after answers: too few answers ask for more; answers enough with
    // no topic under 60 % say so, and do not ask for more data; a weak topic makes it ready.
    void weakTopicsCardReadsTheRecord_data() {
        // Each row has its own phone and so its own account, which keeps the answers of one row
        // out of the record of the next.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("button");
        // One answer, though it is right, is too few to judge a topic by, so the card asks for
        // more.
        QTest::newRow("one answer") << "9876507701" << QByteArray("r") << "Answer a few more questions so we can find your weak topics." << "Need more data";
        // Three right out of three is 100 %, so there is enough data and nothing weak; the
        // button's text has to say that, not ask for more answers.
        QTest::newRow("no weak topic") << "9876507702" << QByteArray("rrr") << "No topic is below 60 % — every topic you have answered is at 60 % or better." << "Nothing to drill";
        // Three right out of five is exactly 60 %. The rule is "below 60 %", so this row pins the
        // border itself to the side that is not weak.
        QTest::newRow("at the line") << "9876507703" << QByteArray("rrrww") << "No topic is below 60 % — every topic you have answered is at 60 % or better." << "Nothing to drill";
        // One right out of three is about 33 %, which makes the card ready. The empty body means
        // that the text is not compared for this row, only the button.
        QTest::newRow("a weak topic") << "9876507704" << QByteArray("rww") << "" << "Create";
    }
    void weakTopicsCardReadsTheRecord() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, plan);
        QFETCH(QString, body);
        QFETCH(QString, button);
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        const QString token = registerSecondStudent(phone);
        QVERIFY(!token.isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), token);
        // The answers go in before the home opens, so its first load of the previews already
        // counts them.
        QVERIFY(answerInPractice(token, plan));
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        QWidget* card = nullptr;
        // The card widget is fetched inside the wait, so the pointer comes from the moment when
        // the loaded preview is in the store.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return !home->store()->previewsLoading() && home->store()->previews().value(QuickCreateType::weakTopics)
                && (card = home->findChild<QWidget*>(QStringLiteral("quickCreateCard_weak_topics"))) != nullptr;
        }));
        if (!body.isEmpty()) QCOMPARE(homeText(card, QStringLiteral("quickCreateBody")), body);
        QWidget* bar = card->findChild<QWidget*>(QStringLiteral("quickCreateButton"));
        QVERIFY(bar);
        // The accessible name joins the button's text and the card's title, for example "Need more
        // data Weak Topics Drill", so this one comparison covers the state as well as the name a
        // screen reader speaks.
        QCOMPARE(bar->accessibleName(), button + QStringLiteral(" Weak Topics Drill"));
    }

    // Starts from an account without modules and returns to the home twice, once from the builder
    // and once from a module's hub. Each time a module is made through the service while the home
    // is covered, so the number of cards goes 0, 1, 2 only if the list is read again on return.
    // The pages opened at the end are left in turn before the layout is measured.
    void emptyListAndReturns() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        const QString second = registerSecondStudent();
        QVERIFY(!second.isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), second);
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->store()->modules() && !home->store()->listLoading(); }));
        QCOMPARE(homeText(home, QStringLiteral("modulesHeader")), QStringLiteral("Your modules · 0"));
        auto* hint = home->findChild<QWidget*>(QStringLiteral("emptyModulesHint"));
        QVERIFY(hint && hint->isVisibleTo(home));
        // Compares y positions in the home's coordinates, so both cards must stand above the hint
        // however they are nested.
        for (const char* above : {"builderCta", "templatesCta"}) {
            auto* cta = home->findChild<QWidget*>(QLatin1String(above));
            QVERIFY2(cta && cta->isVisibleTo(home), above);
            QVERIFY(cta->mapTo(home, QPoint()).y() < hint->mapTo(home, QPoint()).y());
        }
        QVERIFY(home->findChild<QuickCreateStrip*>()->isVisibleTo(home));
        QVERIFY(home->cards().isEmpty());

        homeButton(hint, QStringLiteral("Build a module"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.page<CustomModuleBuilderScreen>() != nullptr; }));
        // Created through the service and not through the builder, so no page is told of it; the
        // home has to find it by itself.
        QVERIFY(awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice)));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->cards().size() == 1; }));
        QCOMPARE(homeText(home, QStringLiteral("modulesHeader")), QStringLiteral("Your modules · 1"));
        // findChild also returns hidden widgets, so this asks for more than a hidden hint: the
        // widget must no longer exist.
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("emptyModulesHint")));

        const auto entry = home->store()->modules()->first();
        // A click needs real geometry. A card that exists but has not been laid out yet would
        // receive the press at a place that means nothing.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(home->cards().first()); }));
        QTest::mouseClick(home->cards().first(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QString::fromLatin1(custom_module_home::kModuleHubPage)); }));
        // The hub takes its data from the arguments, so each one is compared with the list entry:
        // the name trimmed, a missing question count as 0 and a missing duration as an empty
        // string.
        const QVariantMap hub = w.argsOf(QString::fromLatin1(custom_module_home::kModuleHubPage));
        QCOMPARE(hub.value("id").toString(), entry.sId.value());
        QCOMPARE(hub.value("name").toString(), entry.testName.value().trimmed());
        QCOMPARE(hub.value("questionCount").toLongLong(), entry.numberOfQuestions.value_or(0));
        QCOMPARE(hub.value("duration").toString(), entry.timeDuration.value_or(QString()));
        QVERIFY(awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::examPattern)));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->cards().size() == 2; }));

        IconButton* bookmark = nullptr;
        // The bookmark button is told apart by its tooltip, so a changed tooltip text makes the
        // check below fail even if the button still works.
        for (auto* b : home->findChildren<IconButton*>())
            if (b->toolTip() == QLatin1String("Bookmarked")) bookmark = b;
        QVERIFY(bookmark);
        QTest::mouseClick(bookmark, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("bookmarksunified")); }));

        // The card menu's entries, in their order, with the values the actions run on.
        const QList<std::pair<QString, QString>> menu{{"Rename", "rename"},
                                                      {"Duplicate", "duplicate"},
                                                      {"Re-roll questions", "reroll"},
                                                      {"Schedule", "schedule"},
                                                      {"Share", "share"},
                                                      {"Challenge friends", "challenge"},
                                                      {QStringLiteral("⚡ Speed Challenge"), "speed"},
                                                      {"Delete", "delete"}};
        QCOMPARE(ModuleCard::menuEntries(), menu);
        // Run on the home directly while the bookmark page is on top, so two pages now lie over
        // the home and two steps back are needed before its layout can be measured.
        home->runAction(entry, QStringLiteral("speed"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QStringLiteral("challengeLauncher")); }));
        const QVariantMap speed = w.argsOf(QStringLiteral("challengeLauncher"));
        QCOMPARE(speed.value("kind").toString(), QStringLiteral("custom_module"));
        QCOMPARE(speed.value("id").toString(), entry.sId.value());
        QCOMPARE(speed.value("title").toString(), entry.testName.value() + QStringLiteral(" Challenge"));

        // The body keeps the layout's content width: up to 1100 on a desktop window, 720 on a
        // tablet-wide one, centred.
        w.world.back();  // the challenge setup
        w.world.back();  // the bookmark hub
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->isVisible(); }));
        auto* cta = home->findChild<QWidget*>(QStringLiteral("builderCta"));
        // Centred in the room the page's scroll bar leaves.
        QWidget* room = home;
        // Climbs from the card to the home and keeps the last scroll area it meets, which is the
        // outermost one. If there were none, the home itself would serve as the room.
        for (QWidget* up = cta->parentWidget(); up && up != home; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) room = area->viewport();
        // A centred card satisfies 2x + width = room. With a room of 1160 and a card of 1100 at x
        // 30 the difference is 0; at x 31 it is 2 and still accepted, at x 32 it is 4 and refused.
        // The tolerance absorbs an odd pixel of rounding.
        const auto centred = [&] { return std::abs(cta->mapTo(room, QPoint()).x() * 2 + cta->width() - room->width()) <= 2; };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cta->width() > 720 && cta->width() <= 1100 && centred(); }));
        // Shrinks the same window, so the page has to go over to the narrower limit while it is
        // open. The lower bound of 600 makes sure that the card still uses most of the width.
        w.world.window()->resize(800, 600);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return cta->width() <= 720 && cta->width() > 600 && centred(); }));
        QVERIFY(w.world.shot(QStringLiteral("home_small")));
    }

    // Signed out, the templates sheet has nothing to list and says so.
    void templatesSignedOut() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(home);
        // The token is emptied after the home has been opened, so the page itself opened signed in
        // and the sheet is the part that meets the signed-out state.
        Preferences::instance().setString(QStringLiteral("token"), QString());
        home->openTemplates();
        CustomModuleTemplatesSheet* sheet = nullptr;
        // loaded() has to become true for a failed or empty answer as well; the wait would time
        // out if the sheet stayed in its loading state.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = homeSheet<CustomModuleTemplatesSheet>()) && sheet->loaded(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(sheet, QStringLiteral("templatesEmpty")) == QStringLiteral("No templates available right now"); }));
        QVERIFY(sheet->findChildren<QWidget*>(QStringLiteral("templateRow")).isEmpty());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !homeSheet<CustomModuleTemplatesSheet>(); }));
    }

    // Share code, schedule and challenge sheets of a card, against the sandbox.
    void moduleSheets() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        // The id of this module is what the sheets below act on, and its preview gives the
        // question total that the leaderboard is compared with.
        const auto made = awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice));
        QVERIFY(made && made->ok);
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !home->cards().isEmpty(); }));

        auto* share = new ShareModuleSheet(made->id, QStringLiteral("Daily practice"));
        // The lambda captures nothing and receives its pointers as parameters. It is a temporary,
        // so captures would be gone at the coroutine's first suspension, while parameters are
        // copied into the coroutine's own frame and last as long as it runs.
        startTask(QStringLiteral("test share"), [](QWidget* ctx, QWidget* s) -> QCoro::Task<void> { co_await kit_host::showSheet(ctx, s); }(home, share));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return share->isVisible(); }));
        QCOMPARE(share->shareType(), QStringLiteral("exact_questions"));
        // The mode chips: "Same questions" stands selected; the other mode, and back again.
        const auto modeChip = [share](const QString& label) -> ModuleChoiceChip* {
            // Finds a chip by its label and gives null if there is none; both results are tested
            // before they are used.
            for (auto* chip : share->findChildren<ModuleChoiceChip*>())
                if (chip->label() == label) return chip;
            return nullptr;
        };
        ModuleChoiceChip* same = modeChip(QStringLiteral("Same questions"));
        ModuleChoiceChip* config = modeChip(QStringLiteral("Same config (their Qs)"));
        QVERIFY(same && config && same->selected() && !config->selected());
        // Choosing one mode has to clear the other, and the sheet's share type must follow at
        // once, so there is no wait between the click and the checks.
        QTest::mouseClick(config, Qt::LeftButton);
        QCOMPARE(share->shareType(), QStringLiteral("config_only"));
        QVERIFY(config->selected() && !same->selected());
        QTest::mouseClick(same, Qt::LeftButton);
        QCOMPARE(share->shareType(), QStringLiteral("exact_questions"));
        QVERIFY(same->selected() && !config->selected());
        // Called after going back to the first mode, so the code made here is for the exact
        // questions.
        share->generate();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !share->code().isEmpty(); }));
        QCOMPARE(share->code().size(), 6);
        QVERIFY(w.world.shot(QStringLiteral("share_code_sheet")));
        share->copyCode();
        QCOMPARE(QApplication::clipboard()->text(), share->code());
        kit_host::close(share);

        auto* schedule = new ScheduleModuleSheet(made->id, QStringLiteral("Daily practice"));
        // Empty while the sheet is open and filled with the sheet's result when it closes, so
        // has_value() doubles as the sign that the sheet is done. The task writes through a
        // pointer to it, so it has to outlive the task.
        std::optional<QVariant> scheduled;
        startTask(QStringLiteral("test schedule"), [](QWidget* ctx, QWidget* s, std::optional<QVariant>* out) -> QCoro::Task<void> {
            *out = co_await kit_host::showSheet(ctx, s);
        }(home, schedule, &scheduled));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return schedule->isVisible(); }));
        // Without a date there is nothing to save, so the button starts inactive and the label
        // asks for a choice.
        QVERIFY(!schedule->saveButton()->active());
        QCOMPARE(homeText(schedule, QStringLiteral("scheduleWhenLabel")), QStringLiteral("Pick date + time"));
        // The date, then the time; dismissing the time picker on first use leaves nothing chosen.
        const QDate tomorrow = Clock::now().date().addDays(1);
        // The dismissed round has to come first: once a time has been chosen, a later cancel could
        // no longer show that nothing was taken over.
        for (bool dismissTime : {true, false}) {
            schedule->pickDateTime();
            DatePickerDialog* date = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (date = homeSheet<DatePickerDialog>()) != nullptr; }));
            // The dates on offer run from today to 365 days ahead, both measured by the app's
            // Clock, the same source that gives tomorrow above.
            QCOMPARE(date->calendar()->minimumDate(), Clock::now().date());
            QCOMPARE(date->calendar()->maximumDate(), Clock::now().date().addDays(365));
            date->calendar()->setSelectedDate(tomorrow);
            homeButton(date, QStringLiteral("OK"))->click();
            TimePickerDialog* time = nullptr;
            // Waits for the date picker to be gone as well, so the two dialogs are never mistaken
            // for one standing over the other.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (time = homeSheet<TimePickerDialog>()) != nullptr && !homeSheet<DatePickerDialog>(); }));
            time->setTime(QTime(6, 15));
            homeButton(time, dismissTime ? QStringLiteral("Cancel") : QStringLiteral("OK"))->click();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !homeSheet<TimePickerDialog>(); }));
            // Only the confirmed round has a value to wait for. In the dismissed round the short
            // pause below gives a value kept by mistake the time to appear before its absence is
            // checked.
            if (!dismissTime) QVERIFY(SandboxScreenWorld::waitFor([&] { return schedule->scheduledAt().has_value(); }));
            QTest::qWait(50);
            QCOMPARE(schedule->scheduledAt().has_value(), !dismissTime);
        }
        QCOMPARE(*schedule->scheduledAt(), QDateTime(tomorrow, QTime(6, 15), Qt::LocalTime));
        // Replaces the picked moment with a fixed one, so that the label and the text read back
        // from the server can be compared with constants.
        schedule->setScheduledAt(QDateTime(QDate(2026, 3, 5), QTime(7, 30), Qt::LocalTime));
        schedule->setRepeatRule(QStringLiteral("weekly"));
        QVERIFY(schedule->saveButton()->active());
        QCOMPARE(homeText(schedule, QStringLiteral("scheduleWhenLabel")), QStringLiteral("2026-03-05 · 07:30"));
        QVERIFY(w.world.shot(QStringLiteral("schedule_sheet")));
        schedule->save();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return scheduled.has_value(); }));
        // The sheet closes with true after a successful save, which lets the page that opened it
        // tell a save from a dismissal.
        QCOMPARE(*scheduled, QVariant(true));
        // The server keeps the local wall-clock time it was sent.
        const HttpReply meta = awaitTask(resilient_http_shim::send("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/CustomTest/meta/") + made->id),
                                                                   HttpHeaders{{"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}}, {}));
        // The whole text is compared, with milliseconds and without a zone suffix. Turning the
        // time into UTC before sending would add a suffix or move the hour and break this.
        QCOMPARE(json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(meta.body), "data"), "scheduled_at")), QStringLiteral("2026-03-05T07:30:00.000"));
        // A refused save keeps the sheet, its choice and its button, and says why.
        auto* refused = new ScheduleModuleSheet(QStringLiteral("no-such-module"), QStringLiteral("Gone"));
        startTask(QStringLiteral("test schedule refused"), [](QWidget* ctx, QWidget* s) -> QCoro::Task<void> { co_await kit_host::showSheet(ctx, s); }(home, refused));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return refused->isVisible(); }));
        // Given a valid time on purpose, so that the unknown module is the only reason left for
        // the server to refuse.
        refused->setScheduledAt(QDateTime(QDate(2026, 3, 5), QTime(7, 30), Qt::LocalTime));
        refused->save();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Exception: Could not schedule module (HTTP 404)")); }));
        // The sheet has to stay open with its button active again, so that the student can retry
        // without picking the time a second time.
        QVERIFY(refused->isVisible());
        QVERIFY(refused->saveButton()->active());
        kit_host::close(refused);

        auto* challenge = new GroupChallengeSheet(made->id, QStringLiteral("Daily practice"));
        startTask(QStringLiteral("test challenge"), [](QWidget* ctx, QWidget* s) -> QCoro::Task<void> { co_await kit_host::showSheet(ctx, s); }(home, challenge));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return challenge->isVisible(); }));
        // The deadline starts at 48 hours; the next line changes it to 168, which is seven days.
        QCOMPARE(challenge->deadlineHours(), 48);
        challenge->setDeadlineHours(168);
        challenge->create();
        // The id is filled from the server's reply, so a non-empty id is the sign that the
        // challenge exists. Copying it and opening the board both need it.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !challenge->challengeId().isEmpty(); }));
        QVERIFY(w.world.shot(QStringLiteral("challenge_sheet")));
        challenge->copyId();
        QCOMPARE(QApplication::clipboard()->text(), challenge->challengeId());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Challenge id copied")); }));
        challenge->openLeaderboard();
        GroupChallengeLeaderboardScreen* board = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (board = w.page<GroupChallengeLeaderboardScreen>()) && !board->loading(); }));
        // Checked before the data is dereferenced on the next line, because a finished load may
        // also have ended without data.
        QVERIFY(board->data());
        QCOMPARE(json_kit::valueAt(json_kit::valueAt(*board->data(), "challenge"), "total_questions").get<qint64>(), made->preview->totalQuestions);
        QVERIFY(w.world.shot(QStringLiteral("challenge_board")));
        // Nobody has played yet: the header counts no players and the board invites the first;
        // its button leaves the board.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(board, QStringLiteral("stat_Players")) == QStringLiteral("0"); }));
        QCOMPARE(homeText(board, QStringLiteral("stat_Questions")), QString::number(made->preview->totalQuestions));
        QVERIFY(board->findChildren<QWidget*>(QStringLiteral("leaderRow")).isEmpty());
        // The invitation's wash fades from the soft accent at its top left into the surface.
        auto* hero = board->findChild<QWidget*>(QStringLiteral("beFirstHero"));
        // The image taken next would be useless before the widget has its final size, since both
        // sample points are computed from it.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(hero); }));
        const QImage wash = hero->grab().toImage();
        // Adds up the differences of the three channels, so equal colours give 0 and black against
        // white gives 765.
        const auto distance = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()); };
        // Widget coordinates are scaled to the image, which has more pixels than the widget on a
        // high-density screen. With a hero 400 wide and an image of 800, the offset 10 becomes
        // pixel 20. Both points sit a little inside the corners and not on the very edge.
        const QColor topLeft = wash.pixelColor(wash.width() * 10 / hero->width(), wash.height() * 24 / hero->height());
        const QColor bottomRight = wash.pixelColor(wash.width() * (hero->width() - 10) / hero->width(), wash.height() * (hero->height() - 24) / hero->height());
        // A gradient is already slightly mixed at these points, so an exact match is not asked
        // for: each end must merely be nearer to its own colour than to the other.
        QVERIFY2(distance(topLeft, AppTokens::accentSoft(hero)) < distance(topLeft, AppTokens::surface(hero)), qPrintable(topLeft.name()));
        QVERIFY2(distance(bottomRight, AppTokens::surface(hero)) < distance(bottomRight, AppTokens::accentSoft(hero)), qPrintable(bottomRight.name()));
        // The board may be deleted once it is left, so the last wait accepts either a cleared
        // pointer or a hidden page.
        QPointer<GroupChallengeLeaderboardScreen> shown(board);
        homeButton(hero, QStringLiteral("Play challenge"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !shown || !shown->isVisible(); }));
    }

    // The builder by hand: a subject's chapter, the live count from the server, a created module.
    void buildByHand_data() { theme_data(); }
    // One long walk in which each stage builds on the last: the chapter chosen first stays chosen
    // while filters, topics and the tune card are tried, and the filters are cleared again before
    // the module is made. Two creates are refused along the way, one for a blank name and one for
    // a name that is too long, and neither may cost the student a setting.
    void buildByHand() {
        QFETCH(bool, dark);
        ModuleHomeWorld w(dark);
        QVERIFY(w.world.ready());
        const int before = int(w.modules().size());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->store()->modules().has_value(); }));
        home->openBuilder();
        CustomModuleBuilderScreen* builder = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (builder = w.page<CustomModuleBuilderScreen>()) && !builder->subjects().isEmpty(); }));
        QCOMPARE(builder->fab()->firstLine(), QStringLiteral("Pick subjects"));
        QVERIFY(homeButton(builder, QStringLiteral("Pick at least one chapter")));
        // The button stays usable with nothing chosen, so pressing it has to answer with a reason
        // instead of doing nothing.
        builder->createModule();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Pick at least one chapter to include.")); }));

        const TestCategoryModel subject = builder->subjects().first();
        // The subject opens from its header: the chevron turns half a turn and the chapter list
        // grows open.
        BuilderSubjectCard* subjectCard = builder->findChild<BuilderSubjectCard*>(QStringLiteral("subjectCard"));
        QVERIFY(subjectCard);
        QCOMPARE(subjectCard->chevronAngle(), 0.0);
        QTest::mouseClick(subjectCard->findChild<QWidget*>(QStringLiteral("subjectHeader")), Qt::LeftButton);
        // Takes sid when the subject has one and sId otherwise; the same key is then used to ask
        // for the subject's chapters.
        const QString sid = subject.sid.value_or(subject.sId.value_or(QString()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->chaptersOf(sid).isEmpty(); }));
        // An angle of exactly 180 is the end value of the turn, so comparing for equality amounts
        // to waiting until the animation has finished.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return subjectCard->chevronAngle() == 180.0 && !subjectCard->rows().isEmpty(); }));
        // One pixel of slack is allowed between the grown body and the height its content asks
        // for.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return subjectCard->body()->height() >= subjectCard->body()->sizeHint().height() - 1; }));
        const auto chapter = builder->chaptersOf(sid).first();
        // A chapter row by the keyboard: its box animates to chosen, the header counts it.
        BuilderChapterRow* chapterRow = subjectCard->rows().first();
        QCOMPARE(chapterRow->accessibleName(), chapter.subcategoryName.value_or(QString()));
        chapterRow->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chapterRow, Qt::Key_Space);
        // The choice itself and the animation of the box are separate; a progress of 1.0 means
        // that the box has finished filling.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return chapterRow->chosen() && chapterRow->checkProgress() == 1.0; }));
        QCOMPARE(subjectCard->selectedText(), QStringLiteral("1 subtopic selected"));
        QCOMPARE(subjectCard->rows().first(), chapterRow);  // updated in place, not rebuilt
        // Not loading is also true before a count has been asked for, so a count above zero is
        // awaited along with it.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->poolCountLoading() && builder->store()->poolCount() > 0; }));
        QCOMPARE(builder->store()->poolCount(), chapter.questionCount.value_or(0));
        QVERIFY(builder->fab()->active());
        QCOMPARE(builder->fab()->secondLine(), QStringLiteral("pool: %1").arg(builder->store()->poolCount()));
        // Remembered before the filter changes, so the check below proves that the pill pulsed
        // again for the new count.
        const int pulses = builder->fab()->pulses();
        builder->store()->toggleDifficulty(QStringLiteral("hard"));  // the count follows the filter
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->poolCountLoading(); }));
        QVERIFY(builder->store()->poolCount() < chapter.questionCount.value_or(0));
        QVERIFY(builder->fab()->pulses() > pulses);
        QVERIFY(builder->findChild<QWidget*>(QStringLiteral("stickyFilters"))->isVisible());
        // Topics of the chosen chapter, loaded when the refinement card opens.
        builder->store()->setTopicRefinementOpen(true);
        const QString chapterId = chapter.sId.value_or(QString());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->selection().topicsByChapter.value(chapterId).isEmpty(); }));
        const auto topic = builder->store()->selection().topicsByChapter.value(chapterId).first();
        // The "hard" filter is still on, so the count may fall below the topic's own number of
        // questions but can never exceed it, which is why the check uses "at most" and not
        // "equal".
        builder->store()->toggleTopic(topic.sId.value());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->poolCountLoading(); }));
        QVERIFY(builder->store()->poolCount() <= topic.questionCount.value_or(0));
        builder->store()->clearTopics();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->poolCountLoading(); }));
        QTest::qWait(450);  // the pill's pulse and count settle
        QVERIFY(w.world.shot(dark ? QStringLiteral("builder_dark") : QStringLiteral("builder_light")));
        // Needed for what follows: the tune card's summary is expected to read "0 filters".
        builder->store()->clearFilters();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !builder->store()->poolCountLoading(); }));

        // The tune card from the keyboard: a picked option keeps the focus through the redraw.
        auto* tune = builder->findChild<Tappable*>(QStringLiteral("tuneHeader"));
        tune->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tune, Qt::Key_Space);
        // Its chevron turns half a turn and its body grows open.
        QVERIFY(builder->tuneBody() && builder->tuneBody()->maximumHeight() < builder->tuneBody()->sizeHint().height());
        // While the body grows, its maximum height is the moving limit. At the end the limit is
        // lifted to QWIDGETSIZE_MAX, Qt's value for "no maximum", so content that becomes taller
        // later is not cut off.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return builder->tuneChevronAngle() == 180.0 && builder->tuneBody()->maximumHeight() == QWIDGETSIZE_MAX; }));
        Tappable* byTopic = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (byTopic = builder->findChild<Tappable*>(QStringLiteral("option_topic"))) && byTopic->isVisibleTo(builder); }));
        byTopic->setFocus(Qt::TabFocusReason);
        QTest::keyClick(byTopic, Qt::Key_Space);
        QCOMPARE(builder->store()->settings().questionOrder, QStringLiteral("topic"));
        // The picker's boxes are made again and blend: the new choice fills in, the old one clears.
        QPointer<ModuleChoiceChip> topicBox;
        // For a moment the old and the new option exist under the same object name, the old one
        // waiting to be deleted. The one that is not byTopic is the new one.
        for (auto* c : builder->findChildren<ModuleChoiceChip*>(QStringLiteral("option_topic")))
            if (c != byTopic) topicBox = c;
        // Catches the blend before it is complete, so no wait may be put between the key press and
        // this line.
        QVERIFY(topicBox && topicBox->look() < 1.0);
        // The old option has to disappear and the focus must be on a widget named "By topic".
        // Without that hand-over a keyboard user would lose the place in the list after each
        // choice.
        QPointer<Tappable> picked(byTopic);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QWidget* f = builder->window()->focusWidget();
            return !picked && f && f->accessibleName() == QStringLiteral("By topic");
        }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return topicBox && topicBox->look() == 1.0; }));
        QCOMPARE(homeText(builder, QStringLiteral("tuneSummary")), QStringLiteral("0 filters · All · Config edited"));
        QTest::qWait(150);
        if (auto* area = builder->findChild<QScrollArea*>()) {
            QWidget* card = builder->findChild<QWidget*>(QStringLiteral("tuneCard"));
            // Puts the card 60 pixels below the top of the view: a card at y 900 of the content
            // gives a scroll value of 840. The scroll bar clamps values outside its range.
            area->verticalScrollBar()->setValue(card->mapTo(area->widget(), QPoint(0, 0)).y() - 60);
        }
        QVERIFY(w.world.shot(dark ? QStringLiteral("builder_tune_dark") : QStringLiteral("builder_tune_light")));
        // Closed again: the body shrinks away and the chevron turns back.
        QPointer<QWidget> openBody(builder->tuneBody());
        builder->findChild<Tappable*>(QStringLiteral("tuneHeader"))->click();
        // The builder gives up the body at once, while the widget itself lives on to shrink. The
        // pointer taken before the click is what follows it until it is deleted.
        QVERIFY(!builder->tuneBody());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !openBody && builder->tuneChevronAngle() == 0.0; }));

        builder->setName(QStringLiteral("   "));
        builder->createModule();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Give the module a name.")); }));
        // A name the server refuses: its reason, the builder still open with every setting.
        builder->setName(QString(70, QLatin1Char('x')));
        // Read before the refused create, so that it can be compared afterwards with what the
        // builder still holds.
        const int questions = builder->store()->targetQuestions();
        builder->createModule();
        // A name of 70 characters is over the limit of 64, and the refusal comes from the server;
        // the longer limit of 15 seconds allows for the round trip.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Keep the module name to 64 characters")); }, 15000));
        QVERIFY(w.page<CustomModuleBuilderScreen>() == builder);
        QVERIFY(!builder->store()->selection().chapters.isEmpty());
        QCOMPARE(builder->store()->targetQuestions(), questions);
        QCOMPARE(int(w.modules().size()), before);
        builder->setName(QStringLiteral("Hand-made mix"));
        // The button carries another label or is inactive while a create is running. Waiting for
        // "Create module" in its active state makes sure that the refused attempt is over before
        // the next one starts.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeButton(builder, QStringLiteral("Create module")) && homeButton(builder, QStringLiteral("Create module"))->active(); }));
        builder->createModule();
        // Three things are awaited in turn: the builder leaves, the server holds the module, and
        // the home's own store has read the list again.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.page<CustomModuleBuilderScreen>(); }, 15000));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return int(w.modules().size()) == before + 1; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return int(home->store()->modules()->size()) == before + 1; }));
    }

    // A fresh builder shows its defaults with both sliders off; the seconds row shows only for
    // the per-question timer and moves in steps of ten from the keyboard.
    void builderDefaultsAndSeconds() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        home->openBuilder();
        CustomModuleBuilderScreen* builder = nullptr;
        // The subjects arrive after the page does, so the builder is ready for use only when both
        // are there.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (builder = w.page<CustomModuleBuilderScreen>()) && !builder->subjects().isEmpty(); }));
        QCOMPARE(builder->findChild<KitTextField*>()->text(), QStringLiteral("My Custom Module"));
        // The dash stands in for the pool size while no chapter is chosen and there is no count to
        // show.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(builder, QStringLiteral("sliderValue_Questions")) == QStringLiteral("30 of —"); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(builder, QStringLiteral("sliderValue_Duration")) == QStringLiteral("30 min"); }));
        // With no chapter there are no questions to slide over, so both sliders are off, while the
        // create button stays enabled to explain what is missing.
        for (const char* name : {"slider_Questions", "slider_Duration"}) QVERIFY2(!builder->findChild<QSlider*>(QLatin1String(name))->isEnabled(), name);
        auto* create = homeButton(builder, QStringLiteral("Pick at least one chapter"));
        QVERIFY(create && create->isEnabled());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(builder, QStringLiteral("tuneSummary")) == QStringLiteral("0 filters · All · Defaults"); }));
        // Compared with a default-constructed value, so the page must not change a run setting by
        // itself while it is being built.
        QCOMPARE(builder->store()->settings(), BuilderRunSettings{});
        QVERIFY(builder->store()->shuffle());

        builder->findChild<Tappable*>(QStringLiteral("tuneHeader"))->click();
        QVERIFY(builder->tuneBody());
        // Searches again at each call and counts only a visible slider, because the row comes and
        // goes with the timer mode.
        const auto secondsSlider = [&]() -> QSlider* {
            for (auto* s : builder->findChildren<QSlider*>(QStringLiteral("slider_Seconds per question")))
                if (s->isVisibleTo(builder)) return s;
            return nullptr;
        };
        QVERIFY(!secondsSlider());
        BuilderRunSettings perQ;
        perQ.timerMode = QStringLiteral("per_question");
        // 25 lies below the slider's lowest position of 30, which lets the test tell the stored
        // value from the position shown.
        perQ.perQuestionSeconds = 25;
        builder->store()->setRunSettings(perQ);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return secondsSlider() != nullptr; }));
        QCOMPARE(secondsSlider()->value(), 30);  // the position is clamped, the text is not
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(builder, QStringLiteral("sliderValue_Seconds per question")) == QStringLiteral("25 s"); }));
        secondsSlider()->setFocus(Qt::TabFocusReason);
        // Steps from the slider's position, not from the stored 25: 30 becomes 40, and the next
        // press makes it 50.
        QTest::keyClick(secondsSlider(), Qt::Key_Right);
        QCOMPARE(builder->store()->settings().perQuestionSeconds, 40);
        QTest::keyClick(secondsSlider(), Qt::Key_Right);
        QCOMPARE(builder->store()->settings().perQuestionSeconds, 50);
        // A value between two steps is brought to the nearest ten: 177 becomes 180.
        secondsSlider()->setValue(177);
        QCOMPARE(builder->store()->settings().perQuestionSeconds, 180);
        // Starts from the current settings and changes one field, because setRunSettings takes the
        // whole set. The seconds therefore survive the change of mode, which the last check of
        // this group confirms.
        perQ = builder->store()->settings();
        perQ.timerMode = QStringLiteral("overall");
        builder->store()->setRunSettings(perQ);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !secondsSlider(); }));
        QCOMPARE(builder->store()->settings().perQuestionSeconds, 180);

        // The sticky strip holds one removable chip per filter; the last one removed hides it.
        builder->store()->setHasImage(true);
        builder->store()->toggleDifficulty(QStringLiteral("hard"));
        auto* sticky = builder->findChild<QWidget*>(QStringLiteral("stickyFilters"));
        // The strip may be made anew when a filter changes, so the chip is looked up at each use.
        // It must also be laid out, since the mouse click that follows needs its real position.
        const auto chipNamed = [&](const QString& label) -> Tappable* {
            for (auto* c : sticky->findChildren<Tappable*>(QStringLiteral("stickyChip")))
                if (c->accessibleName() == QStringLiteral("Remove filter ") + label && SandboxScreenWorld::laidOut(c)) return c;
            return nullptr;
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sticky->isVisible() && chipNamed(QStringLiteral("Images")) && chipNamed(QStringLiteral("Hard")); }));
        // Removing one chip may clear only its own filter: the strip stays while "Hard" is left,
        // and is hidden when that one goes too.
        QTest::mouseClick(chipNamed(QStringLiteral("Images")), Qt::LeftButton);
        QVERIFY(!builder->store()->filters().hasImage);
        QVERIFY(sticky->isVisible());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return chipNamed(QStringLiteral("Hard")) != nullptr; }));
        chipNamed(QStringLiteral("Hard"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chipNamed(QStringLiteral("Hard")), Qt::Key_Space);
        QVERIFY(builder->store()->filters().difficulty.isEmpty());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !sticky->isVisible(); }));

        // Escape leaves the builder for the home, which reads its previews again.
        QPointer<CustomModuleBuilderScreen> open(builder);
        // Keys go to the widget that holds the focus, as they would for a student; the builder
        // itself is the fallback when nothing has it.
        QTest::keyClick(builder->window()->focusWidget() ? builder->window()->focusWidget() : builder, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !open || !open->isVisible(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return home->isVisible() && !home->store()->previewsLoading(); }));
    }

    // The topic search appears only past ten loaded topics; its close button shows while a query
    // is typed and, pressed, empties the field, hides itself and brings every topic back.
    void topicSearchClears() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        w.page<CustomModuleHomeScreen>()->openBuilder();
        CustomModuleBuilderScreen* builder = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (builder = w.page<CustomModuleBuilderScreen>()) && !builder->subjects().isEmpty(); }));
        CustomModuleBuilderStore* store = builder->store();
        // Two topics a chapter in the sandbox: five chapters load ten topics, six load twelve.
        const QList<QPair<QString, QString>> chapters{{"cat-card", "sub-card-1"}, {"cat-card", "sub-card-2"}, {"cat-card", "sub-card-3"},
                                                      {"cat-neph", "sub-neph-1"}, {"cat-neph", "sub-neph-2"}, {"cat-neph", "sub-neph-3"}};
        for (int i = 0; i < 5; ++i) store->toggleChapter(ChosenChapter{chapters[i].second, chapters[i].second, chapters[i].first, chapters[i].first, 0});
        // Adds up the topics over all chosen chapters, as the store holds them. It is compared
        // with the number of chips on screen, so the load and the drawing are checked apart.
        const auto loadedTopics = [&] {
            int n = 0;
            for (const auto& list : store->selection().topicsByChapter) n += int(list.size());
            return n;
        };
        const auto shownChips = [&] {
            int n = 0;
            for (auto* c : builder->findChildren<QWidget*>(QStringLiteral("topicChip")))
                if (c->isVisibleTo(builder)) ++n;
            return n;
        };
        // The row is found through the accessible name of its field. findChildren returns hidden
        // widgets as well, so this works before the row has been shown.
        QWidget* searchRow = nullptr;
        for (auto* f : builder->findChildren<KitTextField*>())
            if (f->accessibleName() == QStringLiteral("Search topics")) searchRow = f->parentWidget();
        QVERIFY(searchRow);
        auto* field = searchRow->findChild<KitTextField*>();
        auto* clear = builder->findChild<QWidget*>(QStringLiteral("clearTopicSearch"));
        QVERIFY(clear);

        QTest::mouseClick(builder->findChild<QWidget*>(QStringLiteral("topicRefinementHeader")), Qt::LeftButton);
        // Five chapters with two topics each make ten, which is not yet past the limit, so the
        // search has to stay hidden.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->topicsLoading() && loadedTopics() == 10 && shownChips() == 10; }));
        QVERIFY(!searchRow->isVisibleTo(builder));

        // The sixth chapter brings the topics to twelve and with that the search, but not its
        // close button, as the field is still empty.
        store->toggleChapter(ChosenChapter{chapters[5].second, chapters[5].second, chapters[5].first, chapters[5].first, 0});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !store->topicsLoading() && loadedTopics() == 12 && shownChips() == 12; }));
        QVERIFY(searchRow->isVisibleTo(builder));
        QVERIFY(!clear->isVisibleTo(builder));

        field->lineEdit()->setFocus(Qt::TabFocusReason);
        // Typed key by key with spaces and capitals, so the filter has to work while the text
        // changes and has to normalise the query itself.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("  HEART "));
        // "Heart failure" and "Valvular heart disease" match the trimmed, lower-cased query.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownChips() == 2; }));
        QVERIFY(clear->isVisibleTo(builder));
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(field->lineEdit()->text(), QString());
        QVERIFY(!clear->isVisibleTo(builder));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownChips() == 12; }));
        QVERIFY(searchRow->isVisibleTo(builder));

        // A query that matches nothing, then the close button from the keyboard.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("zzz"));
        // The message repeats the query in quotes, so a search without results is told apart from
        // a chapter without topics.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownChips() == 0 && homeText(builder, QStringLiteral("topicNoMatch")) == QStringLiteral("No topics match \"zzz\""); }));
        // Focused and pressed without the mouse: the button needs to take the Tab focus and answer
        // to the space bar, or a keyboard user could not reset the search with it.
        clear->setFocus(Qt::TabFocusReason);
        QTest::keyClick(clear, Qt::Key_Space);
        QCOMPARE(field->lineEdit()->text(), QString());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownChips() == 12 && homeText(builder, QStringLiteral("topicNoMatch")).isEmpty(); }));
    }

    // The builder by prompt: the parsed preview, then the module opened in the launcher.
    void buildByPrompt() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        home->openBuilder();
        CustomModuleBuilderScreen* builder = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (builder = w.page<CustomModuleBuilderScreen>()) && !builder->subjects().isEmpty(); }));
        builder->setPromptText(QStringLiteral("  abc "));  // three characters, spaces around them
        builder->previewPrompt();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(QStringLiteral("Type at least a few words.")); }));
        // A prompt that is too short must leave no parsed result behind; only the toast tells the
        // student.
        QVERIFY(!builder->parsedPrompt());
        // Four characters are enough to ask; a request the server cannot place shows its hint
        // as the toast and in the section, with "Generate" under it to try again.
        const QString hint = QStringLiteral("Name a subject, chapter or topic, for example \"20 questions on heart failure\".");
        builder->setPromptText(QStringLiteral(" qzxw "));
        builder->previewPrompt();
        // A value here means that the server has answered, not that it understood: a refusal also
        // fills parsedPrompt, with ok false and a hint.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return builder->parsedPrompt().has_value(); }, 15000));
        QVERIFY(!builder->parsedPrompt()->ok);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeToasts(w.world.window()).contains(hint); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(builder, QStringLiteral("promptError")) == hint; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeButton(builder, QStringLiteral("Generate")) != nullptr; }));
        // Takes a subject the builder has loaded, so the prompt names something the server can
        // place whatever the sandbox holds.
        const QString subject = builder->subjects().first().categoryName.value_or(QString());
        builder->setPromptText(QStringLiteral("15 hard questions on ") + subject);
        builder->previewPrompt();
        // This wait would end at once if the earlier refusal were still standing, and the check of
        // ok below would then fail; the old answer has to be gone when a new preview starts.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return builder->parsedPrompt().has_value(); }, 15000));
        QVERIFY(builder->parsedPrompt()->ok);
        QCOMPARE(builder->parsedPrompt()->questionCount, qint64(15));
        QVERIFY(w.world.shot(QStringLiteral("builder_prompt")));
        // "Edit" starts over: the field empties and the section is idle again.
        sheet_parts::CtaButton* edit = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (edit = homeButton(builder, QStringLiteral("Edit"))) != nullptr; }));
        // Dropping the result has to happen within the click, since the next line checks it
        // without a wait.
        edit->click();
        QVERIFY(!builder->parsedPrompt());
        for (auto* field : builder->findChildren<sheet_parts::NoteField*>()) QVERIFY(!field->text().contains(QStringLiteral("hard questions")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeButton(builder, QStringLiteral("Generate")) != nullptr; }));
        // "Edit" threw the first preview away, so the prompt is entered and previewed again before
        // anything can be created from it.
        builder->setPromptText(QStringLiteral("15 hard questions on ") + subject);
        builder->previewPrompt();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return builder->parsedPrompt().has_value(); }, 15000));
        builder->createFromPrompt();
        // Both ways of creating wait while one runs.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeButton(builder, QStringLiteral("Creating…")) != nullptr; }));
        QVERIFY(!homeButton(builder, QStringLiteral("Creating…"))->active());
        // The by-hand button keeps its label but shows as loading, so the two ways of creating
        // cannot run side by side.
        QVERIFY(homeButton(builder, QStringLiteral("Pick at least one chapter"))->loading());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QString::fromLatin1(custom_module_home::kLauncherRoute)); }, 15000));
        const QVariantMap args = w.argsOf(QString::fromLatin1(custom_module_home::kLauncherRoute));
        // The launcher receives the count as text, and it is the 15 that the prompt asked for.
        QCOMPARE(args.value("questionCount").toString(), QStringLiteral("15"));
        QVERIFY(!w.page<CustomModuleBuilderScreen>());
    }

    // The templates sheet: a template that needs a pick says so and sends nothing; another one
    // makes a module and opens its launcher after the sheet closed.
    void templates() {
        ModuleHomeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        const int before = int(w.modules().size());
        home->openTemplates();
        CustomModuleTemplatesSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = homeSheet<CustomModuleTemplatesSheet>()) && sheet->loaded(); }));
        // With room enough the list shows every row without scrolling.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet->listArea()->height() > 0 && sheet->listArea()->height() >= sheet->listArea()->widget()->sizeHint().height(); }));
        QVERIFY(w.world.shot(QStringLiteral("templates_sheet")));
        // Every icon hint the sheet knows, and a sparkle for the rest.
        const QList<std::pair<QString, QString>> icons{{"menu_book", "menu_book"}, {"compare", "compare_arrows"}, {"bolt", "bolt"},
                                                       {"flag", "flag"},           {"fitness_center", "fitness_center"}, {"star", "auto_awesome"},
                                                       {"", "auto_awesome"}};
        // An unknown hint such as "star" and an empty one both have to fall back to the same icon,
        // so a template with a hint the app does not know still shows a picture.
        for (const auto& [hint, icon] : icons) QCOMPARE(CustomModuleTemplatesSheet::iconFor(hint), icon);
        // In a short window the rows scroll inside a panel of at most 85 % of its height.
        w.world.window()->resize(800, 600);
        // The sheet's window has to take the new height first. The list being shorter than its
        // content then shows that the rows scroll instead of being squeezed.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet->window()->height() == 600 && sheet->listArea()->height() < sheet->listArea()->widget()->height(); }));
        // 85 % of 600 is 510; with 40 pixels of leeway the sheet may be up to 550 high.
        QVERIFY(sheet->height() <= int(600 * 0.85) + 40);
        QVERIFY(w.world.shot(QStringLiteral("templates_sheet_small")));
        w.world.window()->resize(1180, 820);
        // Built by hand with a need for a topic, so the check does not depend on which templates
        // the server lists.
        CustomModuleTemplate topic;
        topic.id = QStringLiteral("tpl-topic-drill");
        topic.name = QStringLiteral("Topic drill");
        topic.needs = {QStringLiteral("topic")};
        sheet->use(topic);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return homeToasts(w.world.window()).contains(QStringLiteral("This template needs a topic pick. Use the Builder for now — picker coming soon."));
        }));
        // The server's count is unchanged, which proves that nothing was sent for the template
        // that needs a pick.
        QCOMPARE(int(w.modules().size()), before);
        QCOMPARE(CustomModuleTemplatesSheet::iconFor(QStringLiteral("star")), QStringLiteral("auto_awesome"));
        CustomModuleTemplate rapid;
        rapid.id = QStringLiteral("tpl-rapid-revision");
        rapid.name = QStringLiteral("Rapid revision");
        sheet->use(rapid);
        sheet->use(rapid);  // busy: ignored
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QString::fromLatin1(custom_module_home::kLauncherRoute)); }));
        // Checked without a wait: by the time the launcher opens, the sheet must already be gone.
        // The count on the next line then shows that the second use() made nothing.
        QVERIFY(!homeSheet<CustomModuleTemplatesSheet>());
        QCOMPARE(int(w.modules().size()), before + 1);
    }

    // A share link made by the demo student is previewed and imported by a second account; a
    // link without an id shows the invalid state and sends nothing.
    void shareLinkImportedBySecondAccount_data() { theme_data(); }
    void shareLinkImportedBySecondAccount() {
        QFETCH(bool, dark);
        ModuleHomeWorld w(dark);
        QVERIFY(w.world.ready());
        // Still the demo student here; the module has to belong to the account that shares it,
        // because the preview later names that account as the sender.
        const auto made = awaitTask(CustomModuleQuickCreateService().create(QuickCreateType::dailyPractice));
        QVERIFY(made && made->ok);
        w.world.open(QString::fromLatin1(custom_module_home::kHomeRoute));
        auto* home = w.page<CustomModuleHomeScreen>();
        // The title contains quotation marks on purpose. The message wraps it in quotes of its own
        // and has to pass the inner ones through unchanged.
        startTask(QStringLiteral("test share link"), custom_module_home::showShareLinkSheet(home, made->id, QStringLiteral("Daily \"fast\" practice")));
        CustomModuleShareSheet* sheet = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (sheet = homeSheet<CustomModuleShareSheet>()) && !sheet->loading(); }));
        QVERIFY(!sheet->error());
        const QString link = sheet->link();
        QVERIFY(link.startsWith(QStringLiteral("https://")));
        QVERIFY(link.contains(QStringLiteral("/m/shr-")));
        QVERIFY(sheet->message().contains(QStringLiteral("\"Daily \"fast\" practice\"")));
        // The link comes last in the message, with nothing after it that could be taken for a part
        // of it.
        QVERIFY(sheet->message().endsWith(link));
        QVERIFY(w.world.shot(dark ? QStringLiteral("share_link_dark") : QStringLiteral("share_link_light")));
        sheet->copyLink();
        QCOMPARE(QApplication::clipboard()->text(), link);
        // No chat application answers the link here: the tap records the share, falls back to
        // the system share (recording it again) and closes the sheet.
        int shares = 0;
        // The sink holds a reference to the local counter, so it is replaced by an empty one once
        // the sheet is gone and before the counter goes out of scope.
        AnalyticsService::setEventSink([&shares](const QString& event, const AnalyticsService::Params&) {
            if (event == QLatin1String("share")) ++shares;
        });
        QPointer<CustomModuleShareSheet> open(sheet);
        auto* chat = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("shareViaChat"));
        QVERIFY(chat);
        QTest::mouseClick(chat, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !open || !open->isVisible(); }));
        AnalyticsService::setEventSink({});
        QCOMPARE(shares, 2);
        // Takes what follows the last slash: a link ending in "/m/shr-abc" gives "shr-abc", the id
        // the import route expects.
        const QString shareId = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);

        const QString second = registerSecondStudent();
        QVERIFY(!second.isEmpty());
        // From here on the app acts as the second student, and the empty list on the next line
        // confirms that the switch took effect.
        Preferences::instance().setString(QStringLiteral("token"), second);
        QVERIFY(w.modules().isEmpty());  // a new account starts with none
        w.world.open(QString::fromLatin1(custom_module_home::kImportRoute), QVariantMap{{"shareId", shareId}});
        CustomModuleImportPreviewScreen* preview = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (preview = w.page<CustomModuleImportPreviewScreen>()) && !preview->loading(); }));
        QVERIFY(preview->preview() && preview->preview()->ok);
        QCOMPARE(homeText(preview, QStringLiteral("sharedBy")), QStringLiteral("Dr. Asha Menon"));
        QCOMPARE(homeText(preview, QStringLiteral("sharedTitle")), QStringLiteral("Daily Practice"));
        QVERIFY(homeButton(preview, QStringLiteral("Import this module")));
        // The picture shows the bottom bar, not the share's note still standing over it.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return BottomToast::visibleToasts(w.world.window()).isEmpty() && !AppFeedback::currentBar(w.world.window());
        }, 10000));
        QVERIFY(w.world.shot(dark ? QStringLiteral("import_dark") : QStringLiteral("import_light")));
        preview->importModule();
        // Made before the first import can answer. The account holding one module below, and the
        // line at the end counting one student, both show that it had no effect.
        preview->importModule();  // one import only
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.openedRoute(QString::fromLatin1(custom_module_home::kLauncherRoute)); }));
        QCOMPARE(w.argsOf(QString::fromLatin1(custom_module_home::kLauncherRoute)).value("title").toString(), QStringLiteral("Daily Practice"));
        QCOMPARE(w.modules().size(), 1);

        // Opened without a shareId. A retry could not supply the missing id, so "Try again" is
        // absent here as well as the import button.
        w.world.open(QString::fromLatin1(custom_module_home::kImportRoute), QVariantMap{});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (preview = w.page<CustomModuleImportPreviewScreen>()) && !preview->loading(); }));
        QCOMPARE(homeText(preview, QStringLiteral("importError")), QStringLiteral("That link looks malformed."));
        QVERIFY(!homeButton(preview, QStringLiteral("Import this module")));
        QVERIFY(!homeButton(preview, QStringLiteral("Try again")));

        // Signed out the preview cannot load; "Try again" once signed in again shows it.
        Preferences::instance().setString(QStringLiteral("token"), QString());
        w.world.open(QString::fromLatin1(custom_module_home::kImportRoute), QVariantMap{{"shareId", shareId}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (preview = w.page<CustomModuleImportPreviewScreen>()) && !preview->loading(); }));
        // Unlike the link without an id, this failure may pass, so the page keeps a way to retry;
        // the test uses that button below.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(preview, QStringLiteral("importError")) == QStringLiteral("Could not load this shared module."); }));
        QVERIFY(!homeButton(preview, QStringLiteral("Import this module")));
        // The token is put back before the click, because the retry loads at once and on the same
        // page; no new route is opened.
        Preferences::instance().setString(QStringLiteral("token"), second);
        homeButton(preview, QStringLiteral("Try again"))->click();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !preview->loading() && preview->preview() && preview->preview()->ok; }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeButton(preview, QStringLiteral("Import this module")) != nullptr; }));
        // Counts the import made earlier by this same account, so the preview is read from the
        // server again and not kept from the first visit.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return homeText(preview, QStringLiteral("importedLine")) == QStringLiteral("Imported by 1 student already."); }));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// below it; without that the meta-object that Qt Test uses to find the slots would be missing at
// link time.
REGISTER_TEST(CustomModuleHomeScreensTest);
#include "custom_module_home_screens_test.moc"
