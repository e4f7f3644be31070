/*
 * Opens the coach home screen inside a fake host window and checks what it shows, requests and
 * opens, with the server's answers scripted per route. Each test row runs between init and
 * cleanup, so it gets its own world, host and service, and starts with a fallback that answers 500
 * to requests no test has scripted. A test sets up its answers first, then calls openHome, then
 * waits with qWaitFor, since the store and its sections only get ready while the event loop runs.
 * Results are read from the widgets found by object name, from the screen's store, and from the
 * requests, routes, toasts and pops the fakes record.
 */
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/brain_home_store.h"
#include "app/modules/coach/view/brain_home_screen.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using namespace coach_testing;
using Answer = testing_support::FakeTransport::Answer;
using kit_sheets_testing::FakeKitHost;

namespace {

// The visible texts of `root`, top to bottom.
QStringList shownTexts(QWidget* root) {
    // Rows replaced by the last rebuild go first, and the new ones are laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QList<QPair<int, QString>> found;
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible()) found.append({t->mapTo(root, QPoint(0, 0)).y(), t->text()});
    // Texts on the same line have equal y values; the stable sort keeps them in the order
    // findChildren gave, so the result does not vary between runs.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& f : found) out << f.second;
    return out;
}

// Every text shown has the height its width needs (the last rebuild has been laid out).
bool laidOut(QWidget* root) {
    // Replaced rows stay children until their deferred delete runs, and would otherwise be
    // measured along with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible() && t->height() < t->heightForWidth(t->width())) return false;
    return true;
}

// A section that failed counts as settled too, since only loading() is asked. The store must
// exist, so callers test home->store() first in the same condition.
bool allSettled(const BrainHomeStore* store) {
    for (int i = 0; i < BrainHomeStore::sectionCount; ++i)
        if (store->loading(BrainHomeStore::Section(i))) return false;
    return true;
}

}  // namespace

// The coach home's frame on the fake transport: the spinner, the sections' failure states in
// their order, Retry, the plan-settings strip, the app bar's menu and the keys.
class BrainHomeSectionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;
    // The window in this host is the parent of each screen openHome creates, so resetting the host
    // also deletes the screen.
    std::unique_ptr<FakeKitHost> host_;
    std::unique_ptr<BrainService> service_;

    // The caller gets a screen owned by the host window and need not delete it. Its store may
    // still be null on return, so tests wait for store() before using it. The height of 2400 gives
    // the page much more room than the 600 modeSwitch later uses to force scrolling.
    BrainHomeScreen* openHome() {
        auto* home = new BrainHomeScreen(service_.get(), &host_->window);
        home->resize(900, 2400);
        home->show();
        return home;
    }

private slots:
    void init() {
        world_ = std::make_unique<CoachWorld>();
        // With this fallback a section loads successfully only if the test scripts its route; the
        // others settle as failed.
        world_->net().setFallback(Answer::json(500, "{}"));
        // Done before any screen is opened, so the home finds its walkthrough already dismissed.
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        host_ = std::make_unique<FakeKitHost>();
        service_ = std::make_unique<BrainService>();
    }
    void cleanup() {
        // The order matters: the host goes first because its window deletes the screen, which was
        // given a raw pointer to the service. The world goes last, after everything that was built
        // on it.
        host_.reset();
        service_.reset();
        world_.reset();
    }

    // Every loader failing: the list shows each section's own failure state in the home's order,
    // the strip with its first values, and the refresh button enabled; Retry reloads all seven.
    void allSectionsFail() {
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()); }, 5000));
        const QStringList expected{QStringLiteral("Plan settings"), QStringLiteral("Briefing unavailable"), QStringLiteral("WHAT TO DO NOW"),
                                   QStringLiteral("\u2728 Nothing urgent \u2014 solid place to be."), QStringLiteral("TODAY'S PLAN"),
                                   QStringLiteral("Today's plan unavailable"), QStringLiteral("THIS WEEK"), QStringLiteral("Weekly plan unavailable"),
                                   QStringLiteral("EXAM COUNTDOWN"), QStringLiteral("Exam countdown unavailable"), QStringLiteral("ASK CORVANE")};
        const QStringList shown = shownTexts(home);
        // Walks the shown texts once and moves `at` on only when the next expected text turns up.
        // Other texts may stand between, but a missing or misplaced one stops the count: if "THIS
        // WEEK" came before "TODAY'S PLAN", `at` would stay at 6 and the message would name "THIS
        // WEEK".
        int at = 0;
        for (const QString& t : shown)
            if (at < expected.size() && t == expected[at]) ++at;
        QVERIFY2(at == expected.size(), qPrintable(QStringLiteral("missing from here: ") + expected.value(at) + QStringLiteral(" in ") + shown.join(" | ")));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("readinessCard")));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("nudgeRibbon")));
        const QStringList cells{QStringLiteral("3h"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("Set")};
        const QStringList names{QStringLiteral("planSettingHoursday"), QStringLiteral("planSettingMCQday"), QStringLiteral("planSettingMocks"),
                                QStringLiteral("planSettingExam")};
        // The two lists pair up by index. No test code has written a planner preference at this
        // point, so these are the values the strip shows without one.
        for (int i = 0; i < names.size(); ++i) QCOMPARE(home->findChild<KitText*>(names[i])->text(), cells[i]);
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("brainRefresh"))->isEnabled());

        // "Retry" under one section reloads every one of them.
        const int before = home->store()->refreshesStarted();
        sheet_parts::CtaButton* retry = nullptr;
        for (auto* b : home->findChildren<sheet_parts::CtaButton*>())
            if (b->isVisible() && b->accessibleName() == QStringLiteral("Retry: Weekly plan unavailable")) retry = b;
        QVERIFY(retry);
        const QStringList paths{"/brain/readiness", "/brain/daily-briefing", "/brain/nudges", "/brain/now", "/brain/daily-plan", "/brain/weekly-plan", "/brain/exam-plan"};
        // The first load has already requested each path, so the counts are taken before the click
        // and compared as a difference afterwards.
        QList<int> sent;
        for (const QString& p : paths) sent << world_->sent("GET", p);
        retry->click();
        // Checked before the wait: the sections were settled already, so the wait alone could pass
        // without any reload having started.
        QCOMPARE(home->store()->refreshesStarted(), before + 1);
        QVERIFY(QTest::qWaitFor([&] { return allSettled(home->store()); }, 5000));
        // Asks for at least one more request per path, not exactly one, and names the path that
        // got none.
        for (int i = 0; i < paths.size(); ++i) QVERIFY2(world_->sent("GET", paths[i]) > sent[i], qPrintable(paths[i]));
    }

    // The full-page spinner stays only until the first section settles, and the refresh button
    // is off meanwhile.
    void spinnerUntilFirstSection() {
        // Replaces the 500 from init, so that only the nudges route, scripted next, ever answers;
        // the other sections can end only by their time-outs.
        world_->net().setFallback(Answer::fail(testing_support::FakeTransport::Fault::Hang));
        world_->net().on("GET", CoachWorld::path("/brain/nudges"), Answer::json(500, "{}").after(1000));
        // From here the test clock moves only through advance(), which lets the state before the
        // first answer be examined. It has to be off before the screen starts loading.
        world_->clock().setAutoAdvance(false);
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() != nullptr; }, 2000));
        auto* stack = home->findChild<QStackedWidget*>();
        // The stack's current page is compared by object name: before any section settles it is
        // something other than the list.
        QVERIFY(stack->currentWidget()->objectName() != QStringLiteral("brainRefreshList"));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("brainRefresh"))->isEnabled());
        // Exactly the delay of the nudges answer. That answer is a 500, so this also shows that a
        // failure is enough to end the spinner.
        world_->clock().advance(1000);
        QVERIFY(QTest::qWaitFor([&] { return !home->store()->loading(BrainHomeStore::nudgesSection); }, 2000));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("brainRefreshList"));
        QVERIFY(home->findChild<QWidget*>(QStringLiteral("brainRefresh"))->isEnabled());
        // The hanging sections keep their placeholders until their own time-outs.
        QVERIFY(home->store()->sectionLoading(BrainHomeStore::briefingSection));
        // Now 1000 ms plus the short time-out have passed since the screen opened, enough for the
        // briefing to give up. The daily plan is still loading at that moment, so its own limit
        // must be longer.
        world_->clock().advance(BrainHomeStore::kShortTimeoutMs);
        QVERIFY(QTest::qWaitFor([&] { return !home->store()->loading(BrainHomeStore::briefingSection); }, 2000));
        QVERIFY(home->store()->sectionLoading(BrainHomeStore::dailyPlanSection));
        // Lets the clock run by itself again, so the longer time-outs pass without being stepped
        // one by one.
        world_->clock().setAutoAdvance(true);
        QVERIFY(QTest::qWaitFor([&] { return allSettled(home->store()); }, 5000));
    }

    // A tick the server refuses shows at once, then goes with "Could not save. Try again.".
    void refusedTick() {
        // The task's "order" of 1 is the number used below in taskCheck1, isDone(1) and taskRow1.
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"),
                         CoachWorld::ok({{"success", true}, {"plan", {{"message", "Today"}, {"tasks", Json::array({{{"order", 1}, {"title", "Drill"}, {"task_id", "t1"}}})}}}}));
        // The 500 ms delay leaves a gap between the click and the refusal, in which the tick can
        // be seen as set.
        world_->net().on("POST", CoachWorld::path("/brain/complete-task"), Answer::json(500, "{}").after(500));
        BrainHomeScreen* home = openHome();
        // allSettled is also true when the plan failed to load, so dailyPlan() is checked to be
        // sure there is a task to tick.
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()) && home->store()->dailyPlan(); }, 5000));
        auto* check = home->findChild<QWidget*>(QStringLiteral("taskCheck1"));
        QVERIFY(check);
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        // No event loop runs between the click and this line, so the tick comes from the screen
        // itself and not from the server's answer.
        QVERIFY(home->store()->isDone(1));
        QVERIFY(QTest::qWaitFor([&] { return host_->toasts().contains(QStringLiteral("Could not save. Try again.")); }, 5000));
        QVERIFY(!home->store()->isDone(1));
        // Removes rows that were replaced when the tick was taken back; findChild could otherwise
        // return the old row, still marked done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!home->findChild<coach_parts::Tile*>(QStringLiteral("taskRow1"))->property("done").toBool());
    }

    // The ask box: blanks send nothing, Shift+Enter types a new line and Enter sends; one answer
    // shows its card alone, two bring the history with the older one; a question while another
    // waits is ignored; a failed one empties the field and takes the card away; Clear empties all.
    void askBox() {
        // The answers are used in turn, one for each question that is really sent. The 300 ms on
        // the first keeps asking() true long enough to try a second question meanwhile.
        world_->net().on("POST", CoachWorld::path("/brain/ask"),
                         QList<Answer>{CoachWorld::ok({{"success", true}, {"answer", "first answer"}}).after(300),
                                       CoachWorld::ok({{"success", true}, {"answer", "second answer"}}), Answer::json(500, "{}")});
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()); }, 5000));
        auto* field = home->findChild<sheet_parts::NoteField*>(QStringLiteral("askField"));
        QVERIFY(field);
        // Looks the widget up anew on each call, because a pointer kept from before a rebuild
        // could point to a deleted view. A missing widget and a hidden one both give false.
        const auto shown = [&](const QString& name) {
            // Replaced views go first; new ones are shown by the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            auto* w = home->findChild<QWidget*>(name);
            return w && w->isVisible();
        };
        field->editor()->setFocus();
        QTest::keyClicks(field->editor(), QStringLiteral("   "));
        QTest::keyClick(field->editor(), Qt::Key_Return);
        QCOMPARE(world_->sent("POST", "/brain/ask"), 0);
        // Takes out the three blanks typed above, so the text compared below is exactly what is
        // typed next.
        field->setText(QString());
        QTest::keyClicks(field->editor(), QStringLiteral("Weakest"));
        QTest::keyClick(field->editor(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field->editor(), QStringLiteral("topic?"));
        QCOMPARE(field->text(), QStringLiteral("Weakest\ntopic?"));
        QTest::keyClick(field->editor(), Qt::Key_Return);
        QVERIFY(home->store()->asking());
        // Passes its text directly and so does not go through the field. The count of 1 after the
        // wait proves that it was dropped and not queued for later.
        home->send(QStringLiteral("Ignored while waiting"));
        QVERIFY(QTest::qWaitFor([&] { return !home->store()->asking(); }, 5000));
        QCOMPARE(world_->sent("POST", "/brain/ask"), 1);
        QCOMPARE(home->store()->history().first().question, QStringLiteral("Weakest\ntopic?"));
        QVERIFY(field->text().isEmpty());
        QVERIFY(shown(QStringLiteral("answerCard")));
        QVERIFY(!shown(QStringLiteral("askHistory")));

        // A suggestion sends itself and empties what the field held.
        field->setText(QStringLiteral("half typed"));
        auto* suggestion = home->findChild<coach_parts::Tile*>(QStringLiteral("askSuggestion"));
        QVERIFY(suggestion);
        // Read before the click, while the tile surely still exists. The history entry is compared
        // with it, so the accessible name has to be the very question that is sent.
        const QString asked = suggestion->accessibleName();
        suggestion->click();
        QVERIFY(QTest::qWaitFor([&] { return home->store()->history().size() == 2; }, 5000));
        // The newest question stands first: with two entries, first() is the suggestion and the
        // typed question has moved to second place.
        QCOMPARE(home->store()->history().first().question, asked);
        QVERIFY(field->text().isEmpty());
        QVERIFY(shown(QStringLiteral("askHistory")));
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("answerText"))->text(), QStringLiteral("second answer"));
        // The folder is created first so that the picture can be written into a fresh build tree.
        QDir().mkpath(build_paths::built(QStringLiteral("screenshots/coach")));
        testing_support::saveShot(home->findChild<QWidget*>(QStringLiteral("askBox"))->parentWidget()->grab(), build_paths::built(QStringLiteral("screenshots/coach/ask_box_light.png")));

        // A failed question: no card, the history stays.
        field->setText(QStringLiteral("Third?"));
        // Without an argument, send() takes the question from the field.
        home->send();
        // The request count is part of the condition because asking() alone is also false before a
        // question has gone out. Three stands for the typed question, the suggestion and this one;
        // the blanks and the ignored question add nothing.
        QVERIFY(QTest::qWaitFor([&] { return !home->store()->asking() && world_->sent("POST", "/brain/ask") == 3; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !shown(QStringLiteral("answerCard")); }, 2000));
        QVERIFY(field->text().isEmpty());
        // Only answered questions enter the history, so the failed one leaves it at two.
        QCOMPARE(home->store()->history().size(), 2);
        auto* clear = home->findChild<sheet_parts::CtaButton*>(QStringLiteral("askHistoryClear"));
        QVERIFY(clear);
        clear->click();
        QVERIFY(home->store()->history().isEmpty());
        QVERIFY(!shown(QStringLiteral("askHistory")));
    }

    // The mode, asked once per opening: only "standalone" brings the "Vidir Lite" button, which
    // opens the Lite today screen over the home; "integrated", a failed call and one still
    // running leave the full home alone.
    void modeSwitch_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("lite");
        QTest::newRow("standalone") << "standalone" << true;
        QTest::newRow("integrated") << "integrated" << false;
        // An empty answer scripts no route in modeSwitch, so the request falls to the 500 from
        // init.
        QTest::newRow("failed") << "" << false;
        QTest::newRow("still running") << "hang" << false;
    }
    void modeSwitch() {
        QFETCH(QString, answer);
        QFETCH(bool, lite);
        if (answer == "hang")
            world_->net().on("GET", CoachWorld::path("/brain/mode"), Answer::fail(testing_support::FakeTransport::Fault::Hang));
        else if (!answer.isEmpty())
            world_->net().on("GET", CoachWorld::path("/brain/mode"), CoachWorld::ok({{"success", true}, {"mode", answer.toStdString()}}));
        // The opener is static and outlives this screen, which is why it is cleared again at the
        // end. It is set before the home opens; a plain QWidget is enough, as only the pushed
        // route is checked.
        BrainHomeScreen::setLiteOpener([] { return new QWidget; });
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()); }, 5000));
        // The reason "initial" marks a mode that no answer, good or bad, has replaced yet. The
        // hanging row never gets past it and so must not wait for it.
        if (answer != "hang") QVERIFY(QTest::qWaitFor([&] { return home->store()->mode().reason != QStringLiteral("initial"); }, 5000));
        QCoreApplication::processEvents();
        auto* button = home->findChild<sheet_parts::CtaButton*>(QStringLiteral("brainLiteButton"));
        // The button exists in every row; the mode decides only whether it is visible.
        QVERIFY(button);
        QCOMPARE(button->isVisible(), lite);
        QCOMPARE(home->store()->mode().isStandalone(), lite);
        if (lite) {
            QCOMPARE(button->label(), QStringLiteral("Vidir Lite"));
            // In a short window the page's end scrolls up clear of the floating button.
            home->resize(900, 600);
            QVERIFY(QTest::qWaitFor([&] { return laidOut(home); }, 2000));
            QTest::qWait(50);
            // Picks the visible area that really has something to scroll, as the screen may hold
            // others with a range of zero.
            QScrollArea* page = nullptr;
            for (QScrollArea* area : home->findChildren<QScrollArea*>())
                if (area->isVisible() && area->widget() && area->verticalScrollBar()->maximum() > 0) page = area;
            QVERIFY(page);
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
            QTest::qWait(30);
            QWidget* content = page->widget();
            // The area the children cover, moved into the home's coordinates after scrolling to
            // the end. The content's own rectangle would also count empty space kept below the
            // last child, which is what makes room for the button.
            const QRect used(content->mapTo(home, content->childrenRect().topLeft()), content->childrenRect().size());
            // QRect::bottom() is the last row covered, so the strict comparison means no shared
            // row: content starting at 0 and 500 high has bottom 499 and passes with the button at
            // 500.
            QVERIFY2(used.bottom() < button->geometry().top(),
                     qPrintable(QStringLiteral("the page ends at %1, the button starts at %2").arg(used.bottom()).arg(button->geometry().top())));
            button->click();
            QVERIFY(QTest::qWaitFor([&] { return !host_->routes.isEmpty(); }, 2000));
            QCOMPARE(host_->routes.last().first, coach::liteTodayRoute());
        }
        // A refresh of the sections does not ask again.
        const int asked = world_->sent("GET", "/brain/mode");
        // At most one request is allowed where the server answers or hangs. The failed row may
        // have sent more than one, so there only the count staying the same after the refresh is
        // checked.
        QVERIFY(asked <= 1 || answer.isEmpty());
        home->store()->startRefresh();
        QVERIFY(QTest::qWaitFor([&] { return allSettled(home->store()); }, 5000));
        QCOMPARE(world_->sent("GET", "/brain/mode"), asked);
        BrainHomeScreen::setLiteOpener({});
        QVERIFY(QTest::qWaitFor([&] { return laidOut(home); }, 2000));
    }

    // The AI tutor is told the student is in the coach's recall-and-errors area.
    void tutorContext() {
        auto* board = new DuzeriContextBoard;
        // Has to be in the scope before the screen opens, so that the home can find it there. The
        // board is read again after the screen is deleted, so it must outlive the screen.
        host_->scope.provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return board->current().has_value(); }, 2000));
        // A copy, because the board's own value disappears once the screen is gone.
        const DuzeriScreenContext context = *board->current();
        QCOMPARE(context.screen, QStringLiteral("vozaza"));
        QCOMPARE(context.summary, QStringLiteral("Vidir \u00b7 Vozaza + Error Book"));
        QVERIFY(!context.restricted);
        QVERIFY(context.extras == Json::object());
        // Deleting the screen must take its context off the board, or the tutor would go on seeing
        // the coach home after the student left. Qt also removes it from the window's children, so
        // cleanup does not delete it twice.
        delete home;
        QVERIFY(!board->current());
    }

    // The "More" menu: its entries in order, each opening its route without arguments.
    void moreMenu_data() {
        // The index is the entry's place in the menu; the value is the end of its object name, as
        // in "brainMenu_digest" for index 3.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::newRow("vozaza") << 0 << "vozaza" << "Daily Vozaza" << "vozazasession";
        QTest::newRow("techniques") << 1 << "techniques" << "Learning techniques" << "braintechniques";
        QTest::newRow("projections") << 2 << "projections" << "Projections" << "brainprojections";
        QTest::newRow("digest") << 3 << "digest" << "Weekly digest" << "brainweeklydigest";
    }
    void moreMenu() {
        QFETCH(int, index);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(QString, route);
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()); }, 5000));
        const int refreshes = home->store()->refreshesStarted();
        auto* more = home->findChild<QAbstractButton*>(QStringLiteral("brainMore"));
        QVERIFY(more);
        more->click();
        QMenu* menu = nullptr;
        // The menu may appear only after the event loop has run, so the visible one is searched
        // for repeatedly. The wait sets `menu` for the lines that follow.
        QVERIFY(QTest::qWaitFor([&] {
            for (QMenu* m : home->findChildren<QMenu*>())
                if (m->isVisible()) menu = m;
            return menu != nullptr;
        }, 2000));
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QAction* a = actions[index];
        QCOMPARE(a->text(), label);
        QCOMPARE(a->objectName(), QStringLiteral("brainMenu_") + value);
        QVERIFY(!a->icon().isNull());
        a->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !host_->routes.isEmpty(); }, 2000));
        QCOMPARE(host_->routes.last().first, route);
        // Both forms of "no arguments" are accepted: an invalid QVariant and an empty map.
        QVERIFY(!host_->routes.last().second.isValid() || host_->routes.last().second.toMap().isEmpty());
        // Gives a reload the chance to start before the counter is compared; without the pause a
        // late one would go unnoticed.
        QTest::qWait(20);
        QCOMPARE(home->store()->refreshesStarted(), refreshes);  // nothing reloads on return
        menu->close();
    }

    // The planner, from the calendar icon or the strip: on return only the plan settings are
    // read again; Escape leaves the screen.
    void plannerAndKeys_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("calendar") << "brainPlanner";
        QTest::newRow("strip") << "planSettingsStrip";
    }
    void plannerAndKeys() {
        QFETCH(QString, opener);
        BrainHomeScreen* home = openHome();
        QVERIFY(QTest::qWaitFor([&] { return home->store() && allSettled(home->store()); }, 5000));
        const int refreshes = home->store()->refreshesStarted();
        // Written after the sections have settled and behind the screen's back, so the strip can
        // show these values only if it reads the preferences again on return.
        Preferences::instance().setInt(QStringLiteral("brain_planner.mcqs_per_day"), 80);
        // 36 hours are a day and a half, which the strip is expected to show as "1d": the half day
        // is not rounded up, and it leaves room for the time the test itself takes.
        Preferences::instance().setInt(QStringLiteral("brain_planner.exam_date"), Clock::nowMs() + 36LL * 3600 * 1000);
        auto* button = home->findChild<QWidget*>(opener);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return !host_->routes.isEmpty(); }, 2000));
        QCOMPARE(host_->routes.last().first, coach::smartPlannerRoute());
        // The strip is looked up again on each try, since it may be rebuilt when the settings are
        // read.
        QVERIFY(QTest::qWaitFor([&] {
            auto* t = home->findChild<KitText*>(QStringLiteral("planSettingMCQday"));
            return t && t->text() == QStringLiteral("80");
        }, 2000));
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("planSettingExam"))->text(), QStringLiteral("1d"));
        // The counter from before the planner is unchanged, so the new values did not come with a
        // reload of the sections.
        QCOMPARE(home->store()->refreshesStarted(), refreshes);
        // Sent straight to the home, so the result does not depend on which widget has the focus.
        // sendEvent returns after the key has been handled, so the pop can be counted at once.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(home, &escape);
        QCOMPARE(host_->pops, 1);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the .moc include that follows is needed to
// bring in its meta-object, through which QTest finds the private slots.
REGISTER_TEST(BrainHomeSectionsTest);
#include "brain_home_sections_test.moc"
