/*
 * Drives the community screens the way a student does, mostly by keyboard, against a sandbox
 * server with seeded data. HomeWorld signs in the demo student, provides the services and
 * registers the discussion routes; a test then opens a route, waits with waitFor until the stores
 * have loaded and the widgets are drawn, and checks both. Tests about failures switch faults on in
 * the server and must switch them off again, since they live there and not in the world. Unless
 * the tour itself is tested, it is marked as seen before the home opens, so that its prompt does
 * not come over the page.
 */
#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/theme_context.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/store/discussion_labels.h"
#include "app/modules/discussion/store/discussion_leaderboard.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_ask_doubt_sheet.h"
#include "app/modules/discussion/view/discussion_challenge_card.h"
#include "app/modules/discussion/view/discussion_chip.h"
#include "app/widgets/kit_text.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_home_tab_bar.h"
#include "app/modules/discussion/view/discussion_inbox_tab.h"
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"
#include "app/modules/discussion/view/discussion_leaderboard_row.h"
#include "app/modules/discussion/view/discussion_leaderboard_tab.h"
#include "app/modules/discussion/view/discussion_my_stats_card.h"
#include "app/modules/discussion/view/discussion_notification_card.h"
#include "app/modules/discussion/view/discussion_search_screen.h"
#include "app/modules/discussion/view/discussion_search_result_card.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/widgets/kit_text_field.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tour_host.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/floating_cover_check.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include <QScrollArea>
#include <QScrollBar>
#include "tests/support/test_registry.h"

namespace discussion_module {
// Declared by hand so that HomeWorld can register the routes through the module's own entry point.
void registerModule(ModuleRegistry& registry);
}

namespace {

namespace dr = discussion_records;

// Screens and sheets can stay in the widget tree while hidden, so a plain findChild could return
// one the student does not see. An empty name matches any object name, and the result is null when
// nothing fits, which lets callers use it inside waitFor.
template <typename T>
T* visibleChild(QWidget* root, const QString& name = QString()) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// A world signed in as the demo student with the discussion's routes.
struct HomeWorld {
    // Declared before world, so it is destroyed after it: the services parented to it outlive the
    // scope that hands them out.
    QObject owner;
    testing_support::SandboxScreenWorld world;

    explicit HomeWorld(bool dark, QSize size = {900, 1000}) : world(QStringLiteral("discussion"), dark, size) {
        // Without a running sandbox the constructor stops here with no services or routes, which
        // is why the tests check world.ready() before they open anything.
        if (!world.ready()) return;
        // The same id is looked for later as the author of the posted doubt.
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        QString root = world.apiRoot().toString();
        // The socket's endpoint is the server's root and not the API root: "host/api" loses its
        // last four characters and becomes "host".
        if (root.endsWith(QLatin1String("/api"))) root.chop(4);
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = root;
        deps.inForeground = [] { return true; };
        world.scope()->provideInstance<InAppPushSocketService>(QStringLiteral("InAppPushSocketService"), new InAppPushSocketService(deps, &owner));
        world.scope()->provideInstance<DiscussionCountCache>(QStringLiteral("DiscussionCountCache"), new DiscussionCountCache(&owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        discussion_module::registerModule(registry);
        // The routes have to be in place before world.open is called with a route's name.
        world.useRoutes(registry.routes());
    }
    DiscussionHomeScreen* home() const { return world.window()->findChild<DiscussionHomeScreen*>(); }
    // Needs an open home, as home() is null before that. The tab is reached by focus and Space, so
    // its keyboard handling is tested along the way.
    void pressTab(int index) {
        Tappable* tab = home()->tabBar()->tabButton(index);
        tab->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tab, Qt::Key_Space);
    }
};

// The sandbox's fault switch (outside the API root).
void faults(const testing_support::SandboxScreenWorld& w, const QByteArray& method, const Json& body) {
    // A POST with a body switches a fault on, and a DELETE with a null Json, sent as an empty
    // body, clears it. Trailing slashes go first, or a root such as "host/api/" would not be seen
    // to end in "/api".
    QString root = w.apiRoot().toString();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    if (root.endsWith(QLatin1String("/api"))) root.chop(4);
    const auto r = testing_support::awaitTask(resilient_http_shim::send(method, QUrl(root + QStringLiteral("/__sandbox/faults")), HttpHeaders{{"Content-Type", "application/json"}},
                                                         body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    // A failed check here returns from this helper alone. The test is marked as failed, but its
    // next lines still run.
    QVERIFY2(r.statusCode == 200, r.body.constData());
}

// Hidden texts are included too, so callers pass the narrowest widget they can.
QStringList textsOf(QWidget* root) {
    QStringList out;
    for (KitText* t : root->findChildren<KitText*>()) out << t->text();
    return out;
}

// The sentence the student should read in place of a status code.
const QString kServerFailed = QStringLiteral("Something went wrong on our side. Please try again in a moment.");

}  // namespace

// The Community tab against the sandbox: the inbox with a seeded reply, opening it and marking
// all read clearing the pill, the leaderboard and the student's own stats, the ask-a-doubt
// sheet and the guided tour.
class DiscussionHomeScreenTest : public QObject {
    Q_OBJECT
private slots:
    // With the server failing every call, each tab of the home says it could not load with Retry,
    // which loads it again once the server is back. The thread lists and the inbox say it in the
    // student's words (never the load's "fetch failed (503)"); the leaderboard shows the status
    // it was refused with.
    void aFailingServerIsSaidPlainlyOnEveryTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Inbox") << int(DiscussionHomeScreen::inboxTab) << kServerFailed;
        QTest::newRow("Trending") << int(DiscussionHomeScreen::trendingTab) << kServerFailed;
        QTest::newRow("Recent") << int(DiscussionHomeScreen::recentTab) << kServerFailed;
        QTest::newRow("My") << int(DiscussionHomeScreen::myTab) << kServerFailed;
        // The one tab whose row expects the raw status; the checks against raw text below are
        // skipped for it.
        QTest::newRow("Top") << int(DiscussionHomeScreen::topTab) << QStringLiteral("fetch failed (503)");
    }
    void aFailingServerIsSaidPlainlyOnEveryTab() {
        QFETCH(int, tab);
        QFETCH(QString, shown);
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        // Set before the home opens, as the tour would otherwise be offered over the error view.
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        // Switched on before the route opens, so that the very first load fails, and for enough
        // calls to cover repeated attempts. The switch itself lies outside "/api/", so it can
        // still be reached to turn the fault off.
        faults(w.world, "POST", Json{{"path_prefix", "/api/"}, {"mode", "503"}, {"count", 1000}});
        // A failed QVERIFY returns from the test at once. The guard then still clears the fault,
        // which would otherwise spill over into the tests after this one.
        auto clear = qScopeGuard([&] { faults(w.world, "DELETE", Json()); });
        w.world.open(QStringLiteral("discussionHome"));
        DiscussionHomeScreen* home = w.home();
        QVERIFY(home);
        // The home opens on the inbox, so that row needs no key press.
        if (tab != 0) w.pressTab(tab);
        QWidget* error = nullptr;
        // The search is limited to visible views, since a tab that is not shown may have an error
        // view of its own.
        QVERIFY(w.world.waitFor([&] { return (error = visibleChild<QWidget>(home, QStringLiteral("DiscussionErrorView"))) != nullptr; }));
        const QStringList texts = textsOf(error);
        QVERIFY2(texts.contains(QStringLiteral("Couldn't load")), qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(" | ")));
        // Raw load errors are known by "failed (" or "uri="; neither may show in any text of the
        // view.
        if (shown == kServerFailed)
            for (const QString& t : texts) QVERIFY2(!t.contains(QStringLiteral("failed (")) && !t.contains(QStringLiteral("uri=")), qPrintable(t));
        sheet_parts::CtaButton* retry = nullptr;
        for (auto* b : error->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Retry")) retry = b;
        QVERIFY(retry);
        // The fault is cleared by hand now, because Retry must meet a working server; dismissing
        // the guard avoids a second clearing at the end.
        clear.dismiss();
        faults(w.world, "DELETE", Json());
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Space);
        // The error view going away is the sign that the load worked: a second failure would leave
        // it or bring it back.
        QVERIFY(w.world.waitFor([&] { return visibleChild<QWidget>(home, QStringLiteral("DiscussionErrorView")) == nullptr; }));
    }

    // The community search under a failing server: "Couldn't search", the student's words and
    // Try again, which searches again once the server is back.
    void aFailedCommunitySearchSaysSoAndTriesAgain() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        // The fault is limited to the search path, so the rest of the community keeps answering.
        faults(w.world, "POST", Json{{"path_prefix", "/api/discussion/search"}, {"mode", "503"}, {"count", 1000}});
        auto clear = qScopeGuard([&] { faults(w.world, "DELETE", Json()); });
        w.world.open(QStringLiteral("discussionSearch"));
        DiscussionSearchScreen* search = nullptr;
        QVERIFY(w.world.waitFor([&] { return (search = w.world.window()->findChild<DiscussionSearchScreen*>()) != nullptr; }));
        search->field()->lineEdit()->setFocus();
        // Typing alone starts the search; no Return is sent.
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("membranous"));
        // The store is waited for first and the view after it, since the view is drawn from what
        // the store reports.
        QVERIFY(w.world.waitFor([&] { return !search->search()->loading() && !search->search()->error().isEmpty(); }));
        QVERIFY(w.world.waitFor([&] { return textsOf(search).contains(QStringLiteral("Couldn't search")); }));
        QVERIFY2(textsOf(search).contains(kServerFailed), qPrintable(textsOf(search).join(" | ")));
        QVERIFY(!textsOf(search).join(' ').contains(QStringLiteral("failed (")));
        sheet_parts::CtaButton* again = nullptr;
        // The button is looked up anew on each try, as it exists only once the failure has been
        // drawn.
        QVERIFY(w.world.waitFor([&] {
            for (auto* b : search->findChildren<sheet_parts::CtaButton*>())
                if (b->accessibleName() == QLatin1String("Try again") && b->isVisible()) again = b;
            return again != nullptr;
        }));
        clear.dismiss();
        faults(w.world, "DELETE", Json());
        again->setFocus(Qt::TabFocusReason);
        QTest::keyClick(again, Qt::Key_Space);
        // All three conditions are needed: the error may be cleared as soon as the new search
        // starts, before any result is there.
        QVERIFY(w.world.waitFor([&] { return !search->search()->loading() && search->search()->error().isEmpty() && !search->search()->results().isEmpty(); }));
    }

    void inboxToLeaderboard_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void inboxToLeaderboard() {
        QFETCH(bool, dark);
        HomeWorld w(dark);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"), QVariantMap{{"questionId", "q-card-003"}});  // arguments are ignored
        DiscussionHomeScreen* home = w.home();
        QVERIFY(home);
        QCOMPARE(home->tab(), int(DiscussionHomeScreen::inboxTab));
        QCOMPARE(home->tabBar()->height(), 48);
        // The seeded data hold two unread notifications, which the pill, its spoken name and the
        // cards below must agree on.
        QVERIFY(w.world.waitFor([&] { return home->unreadCount() == 2; }));
        QCOMPARE(home->tabBar()->tabButton(0)->accessibleName(), QStringLiteral("Inbox, 2 unread"));
        DiscussionInboxTab* inbox = home->inboxView();
        QVERIFY(inbox);
        // The store can be done before its cards are built, so both are waited for; the challenge
        // card comes on its own and gets a separate wait.
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && inbox->findChildren<DiscussionNotificationCard*>().size() == 2; }));
        QVERIFY(w.world.waitFor([&] { return inbox->findChild<DiscussionChallengeCard*>() != nullptr; }));
        QStringList summaries;
        for (auto* card : inbox->findChildren<DiscussionNotificationCard*>()) {
            QVERIFY(card->unread());
            summaries << card->accessibleName();
        }
        QVERIFY(summaries.contains(QStringLiteral("Unread: Dr. Meera Pillai answered your doubt")));
        QVERIFY(summaries.contains(QStringLiteral("Unread: Dr. Neha Kulkarni replied to you")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("inbox_dark") : QStringLiteral("inbox_light")));

        // The keyboard opens the reply: it is marked read, the pill drops to 1, the thread opens.
        DiscussionNotificationCard* reply = nullptr;
        // The card is chosen by its item's kind, not by its place, so the order of the inbox does
        // not matter.
        for (auto* card : inbox->findChildren<DiscussionNotificationCard*>())
            if (dr::text(card->item(), "kind") == QLatin1String("reply")) reply = card;
        QVERIFY(reply);
        reply->setFocus(Qt::TabFocusReason);
        QTest::keyClick(reply, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DiscussionThreadScreen*>() != nullptr; }));
        // Checked without a wait: the count must already have dropped from 2 to 1 when the thread
        // screen is there, not when the student comes back.
        QCOMPARE(home->unreadCount(), 1);
        QCOMPARE(w.world.window()->findChild<DiscussionThreadScreen*>()->store()->params().questionId, QStringLiteral("q-card-008"));
        w.world.back();
        // The thread screen must be gone, not just covered, before the inbox is used again.
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DiscussionThreadScreen*>() == nullptr; }));

        // "Mark all read" clears the pill and the unread looks.
        auto* markAll = inbox->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionMarkAllRead"));
        QVERIFY(markAll);
        markAll->setFocus(Qt::TabFocusReason);
        QTest::keyClick(markAll, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return home->unreadCount() == 0; }));
        QCOMPARE(home->tabBar()->tabButton(0)->accessibleName(), QStringLiteral("Inbox"));
        // Marking as read changes the cards but removes none: still two, neither of them unread.
        // The list is fetched again on each try because a redraw may replace the cards.
        QVERIFY(w.world.waitFor([&] {
            const auto cards = inbox->findChildren<DiscussionNotificationCard*>();
            return cards.size() == 2 && std::none_of(cards.begin(), cards.end(), [](auto* c) { return c->unread(); });
        }));
        // With nothing unread left there is nothing to mark, so the button goes too.
        QVERIFY(!inbox->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionMarkAllRead")));

        // Top: contributors by score, the first three highlighted, never an e-mail address.
        w.pressTab(DiscussionHomeScreen::topTab);
        QCOMPARE(home->tab(), int(DiscussionHomeScreen::topTab));
        DiscussionLeaderboardTab* top = home->leaderboardView();
        QVERIFY(top);
        QVERIFY(w.world.waitFor([&] { return !top->board()->loading() && top->findChildren<DiscussionLeaderboardRow*>().size() >= 8; }));
        const auto rows = top->findChildren<DiscussionLeaderboardRow*>();
        QStringList names;
        for (auto* row : rows) {
            names << row->name();
            // Checked in both directions: rank 3 must be highlighted and rank 4 must not.
            QCOMPARE(row->highlighted(), row->rank() <= 3);
            QVERIFY(!row->name().contains(QLatin1Char('@')));
        }
        QVERIFY(names.contains(QStringLiteral("Student")));
        // Rows are children in the order they were added, so the first one found must be the top
        // of the board.
        QCOMPARE(rows.first()->rank(), 1);
        QVERIFY(rows.first()->accessibleName().startsWith(QStringLiteral("Rank 1, ")));
        QVERIFY(w.world.shot(dark ? QStringLiteral("top_dark") : QStringLiteral("top_light")));

        // My: the student's own stats above the list.
        w.pressTab(DiscussionHomeScreen::myTab);
        auto* stats = home->findChild<DiscussionMyStatsCard*>();
        QVERIFY(stats);
        QVERIFY(w.world.waitFor([&] { return stats->loaded(); }));
        // Being loaded and being shown are separate states; the card has to reach both.
        QVERIFY(stats->shown());
        QVERIFY(stats->accessibleName().startsWith(QStringLiteral("Your contributor stats: ")));
        // The demo student has one thread in the seeded data, so a longer list would mean that
        // other people's threads slipped in.
        QVERIFY(w.world.waitFor([&] { return !home->loading() && home->items().size() == 1; }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("my_dark") : QStringLiteral("my_light")));
    }

    // The filter chips: a topic keeps the challenge out and narrows the list; a topic without
    // notifications shows the filtered empty view; "All" brings everything back.
    void inboxFilters() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        DiscussionInboxTab* inbox = w.home()->inboxView();
        QVERIFY(inbox);
        // The newest chip of a label: a redrawn row's old chips stay children until their
        // deferred deletion, ahead of the new ones.
        const auto chip = [&](const QString& label) -> DiscussionChip* {
            DiscussionChip* newest = nullptr;
            for (auto* c : inbox->findChildren<DiscussionChip*>())
                if (c->label() == label) newest = c;
            return newest;
        };
        // Notifications, topic chips and the challenge arrive apart; pressing a chip before all
        // are there could act on a row about to be redrawn.
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && chip(QStringLiteral("Heart failure")) && inbox->findChild<DiscussionChallengeCard*>(); }));
        chip(QStringLiteral("Nephrotic syndrome"))->setFocus(Qt::TabFocusReason);
        // The chip is looked up again for each use instead of being kept, since a redraw in
        // between would leave an old pointer behind.
        QTest::keyClick(chip(QStringLiteral("Nephrotic syndrome")), Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && inbox->inbox()->topic() == QStringLiteral("Nephrotic syndrome"); }));
        QVERIFY(inbox->inbox()->items().isEmpty());
        // The challenge belongs to the unfiltered inbox, so any chosen topic hides it, even with
        // no notifications to show.
        QVERIFY(!inbox->findChild<DiscussionChallengeCard*>());
        bool filteredEmpty = false;
        for (auto* t : inbox->findChildren<KitText*>()) filteredEmpty = filteredEmpty || t->text() == QStringLiteral("No matching notifications");
        QVERIFY(filteredEmpty);
        chip(QStringLiteral("Heart failure"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip(QStringLiteral("Heart failure")), Qt::Key_Space);
        // Both seeded notifications carry this topic, so the full pair must return while the
        // filter is still on.
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && inbox->inbox()->items().size() == 2; }));
        // After the redraw this is a new widget, so the selected look and the keyboard focus both
        // have to be carried over to it.
        QVERIFY(chip(QStringLiteral("Heart failure"))->selected());
        QCOMPARE(QApplication::focusWidget(), chip(QStringLiteral("Heart failure")));  // the keyboard stays on the chosen chip
        QTest::keyClick(chip(QStringLiteral("All")), Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !inbox->inbox()->loading() && inbox->findChild<DiscussionChallengeCard*>(); }));
        // "All" is kept as an empty topic, not as a topic of that name.
        QVERIFY(inbox->inbox()->topic().isEmpty());
    }

    // A list tab narrows its cards by topic and label, shows "Nothing yet" with the way back to
    // all subjects, and marks the student's own doubt as theirs.
    void listTabFiltersAndCards() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        w.pressTab(DiscussionHomeScreen::myTab);
        auto* list = w.home()->findChild<DiscussionListTab*>();
        QVERIFY(list);
        // Takes the first visible chip of that label, because the tabs share the page and a chip
        // may exist but be hidden. It is null while the row is being redrawn.
        const auto chip = [&](const QString& label) -> DiscussionChip* {
            for (auto* c : list->findChildren<DiscussionChip*>())
                if (c->label() == label && c->isVisible()) return c;
            return nullptr;
        };
        // Finds the student's own card by the card's flag and not by its text; the text "You" is
        // checked separately below.
        const auto mine = [&]() -> DiscussionThreadRow* {
            for (auto* c : list->findChildren<DiscussionThreadRow*>())
                if (c->isVisible() && c->card().isMine) return c;
            return nullptr;
        };
        // The cards and the topics arrive apart; each redraws the list.
        QVERIFY(w.world.waitFor([&] { return !list->loading() && mine() && chip(QStringLiteral("Heart failure")); }));
        bool saysYou = false;
        for (auto* t : mine()->findChildren<KitText*>()) saysYou = saysYou || t->text() == QStringLiteral("You");
        QVERIFY(saysYou);
        const QString topic = mine()->card().topic;
        QVERIFY(!topic.isEmpty());
        // Another topic, where the student has no thread: the empty view names it.
        QString other;
        // Topic and label chips are the same type, so the two "All" chips and the label chips,
        // written as emoji, space and text, are sorted out by their labels. What remains is a
        // topic other than the student's own; the last one found is used.
        for (auto* c : list->findChildren<DiscussionChip*>())
            if (c->isVisible() && c->label() != topic && c->label() != QStringLiteral("All") && c->label() != QStringLiteral("All labels") &&
                std::none_of(discussion_labels::all().begin(), discussion_labels::all().end(),
                             [&](const discussion_labels::Label& l) { return c->label() == l.emoji + QLatin1Char(' ') + l.text; }))
                other = c->label();
        QVERIFY(!other.isEmpty());
        chip(other)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip(other), Qt::Key_Space);
        QVERIFY(w.world.waitFor([&] { return !list->loading() && list->topic() == other; }));
        // Passes for an empty list as well, which is the case the next block looks at.
        for (const Json& item : list->items()) QCOMPARE(dr::text(item, "topic_name_cached"), other);
        if (list->items().isEmpty()) {
            bool named = false;
            // The match covers the start of the sentence, so whatever follows the topic's name is
            // left open.
            for (auto* t : list->findChildren<KitText*>()) named = named || t->text().startsWith(QStringLiteral("No threads in ") + other);
            QVERIFY(named);
        }
        // The chip row is redrawn with the list, so "All" may be missing for a moment.
        QVERIFY(w.world.waitFor([&] { return chip(QStringLiteral("All")) != nullptr; }));
        chip(QStringLiteral("All"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip(QStringLiteral("All")), Qt::Key_Space);
        // An empty topic alone is not enough: the student's card has to be back as well.
        QVERIFY(w.world.waitFor([&] { return !list->loading() && list->topic().isEmpty() && mine(); }));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("list_cards_light")));
        // A label no thread carries: the empty view offers a new discussion.
        list->setLabel(QStringLiteral("bug_report"));
        // The label is set on the tab directly, so this part tests the narrowing and the empty
        // view, not the chip.
        QVERIFY(w.world.waitFor([&] { return !list->loading() && list->items().isEmpty(); }));
        bool nothing = false;
        for (auto* t : list->findChildren<KitText*>()) nothing = nothing || t->text() == QStringLiteral("Nothing yet");
        QVERIFY(nothing);
    }

    // A card opened, a post or a reply written in its thread, and Back: the card counts it, as a
    // fresh look at the list would.
    void aCardCountsWhatIsWrittenInItsThread_data() {
        QTest::addColumn<bool>("reply");
        QTest::newRow("a post") << false;
        QTest::newRow("a reply to a post") << true;
    }
    void aCardCountsWhatIsWrittenInItsThread() {
        QFETCH(bool, reply);
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        w.pressTab(DiscussionHomeScreen::myTab);
        auto* list = w.home()->findChild<DiscussionListTab*>();
        QVERIFY(list);
        QString questionId;
        // Until the question's id is known, this finds the student's own card; afterwards it finds
        // the card of that same question. The list is rebuilt after Back, so a kept row pointer
        // could point to a deleted widget.
        const auto row = [&]() -> DiscussionThreadRow* {
            for (auto* c : list->findChildren<DiscussionThreadRow*>())
                if (c->isVisible() && (questionId.isEmpty() ? c->card().isMine : c->card().questionId == questionId)) return c;
            return nullptr;
        };
        QVERIFY(w.world.waitFor([&] { return !list->loading() && row(); }));
        questionId = row()->card().questionId;
        QVERIFY(!questionId.isEmpty());
        // Read before the thread opens, so that the new post cannot be in it already.
        const qint64 before = row()->card().posts;
        row()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row(), Qt::Key_Space);
        DiscussionThreadScreen* thread = nullptr;
        // The order of the conditions matters: the screen can be there before its store, and the
        // store before its posts.
        QVERIFY(w.world.waitFor([&] { return (thread = visibleChild<DiscussionThreadScreen>(w.world.window())) && thread->store() && !thread->store()->loading(); }));
        // A post is written in the bar of the thread; the reply row below swaps this editor for
        // the inline one, and the typing that follows is shared.
        QPlainTextEdit* editor = thread->composeBar()->field()->editor();
        if (reply) {
            Tappable* replyButton = nullptr;
            QVERIFY(w.world.waitFor([&] {
                // The first visible Reply button will do, since a reply to any post has to raise
                // the same card's count.
                for (auto* t : thread->findChildren<Tappable*>())
                    if (t->isVisible() && t->accessibleName() == QLatin1String("Reply")) return (replyButton = t) != nullptr;
                return false;
            }));
            replyButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(replyButton, Qt::Key_Space);
            DiscussionInlineReplyComposer* composer = nullptr;
            QVERIFY(w.world.waitFor([&] { return (composer = visibleChild<DiscussionInlineReplyComposer>(thread)) != nullptr; }));
            editor = composer->editor();
        }
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Is the urine protein count enough to call it nephrotic here?"));
        // Ctrl+Return sends the text in both editors.
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        // The text is looked for among the posts and among their replies, so one check serves both
        // rows.
        QVERIFY(w.world.waitFor([&] {
            for (const Json& p : thread->store()->posts()) {
                if (dr::text(p, "content").contains(QLatin1String("urine protein"))) return true;
                for (const Json& r : thread->store()->replies().repliesOf(dr::postId(p)))
                    if (dr::text(r, "content").contains(QLatin1String("urine protein"))) return true;
            }
            return false;
        }));
        // The room may bring the post before the server's reply to it: Back once the reply came,
        // as a student does, a moment after the post shows.
        QVERIFY(w.world.waitFor([&] { return !thread->store()->posting() && !thread->store()->replies().sending(); }));
        QTest::qWait(100);
        // The focus is moved from the editor to the screen first, so that Escape reaches the
        // thread and takes the student back.
        thread->setFocus();
        QTest::keyClick(thread, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return !visibleChild<DiscussionThreadScreen>(w.world.window()) && list->isVisible(); }));
        // Exactly one more is expected. The same post can arrive both through the room and in the
        // server's reply, and counting it twice would give two more.
        QVERIFY2(w.world.waitFor([&] { return !list->loading() && row() && row()->card().posts == before + 1; }),
                 qPrintable(QStringLiteral("%1 posts, %2 before").arg(row() ? row()->card().posts : -1).arg(before)));
    }

    // The floating button opens the sheet; its first option opens the search, where the student
    // finds the MCQ's thread and posts the doubt.
    void askDoubtSheetLeadsToAPostedDoubt() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        // Provided before the home opens, so that the screen finds the board and can say where the
        // student is.
        auto* board = new DuzeriContextBoard(&w.owner);
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        w.world.open(QStringLiteral("discussionHome"));
        DiscussionHomeScreen* home = w.home();
        QVERIFY(home);
        // The board may have no current entry, so that is checked before its summary is read.
        QVERIFY(board->current() && board->current()->summary == QStringLiteral("Community"));
        QCOMPARE(home->askButton()->accessibleName(), QStringLiteral("Ask a doubt"));
        home->askButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(home->askButton(), Qt::Key_Return);
        DiscussionAskDoubtSheet* sheet = nullptr;
        // The sheet must be visible, not just built, before its options are looked up.
        QVERIFY(w.world.waitFor([&] { return (sheet = visibleChild<DiscussionAskDoubtSheet>(w.world.window())) != nullptr; }));
        auto* mcq = sheet->findChild<Tappable*>(QStringLiteral("AskAboutMcq"));
        auto* conceptOption = sheet->findChild<Tappable*>(QStringLiteral("AskConceptDoubt"));
        QVERIFY(mcq && conceptOption);
        QCOMPARE(mcq->accessibleName(), QStringLiteral("About a specific MCQ"));
        QCOMPARE(conceptOption->accessibleName(), QStringLiteral("General concept doubt"));
        QVERIFY(w.world.shot(QStringLiteral("ask_sheet_light")));
        mcq->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mcq, Qt::Key_Return);
        DiscussionSearchScreen* search = nullptr;
        QVERIFY(w.world.waitFor([&] { return (search = w.world.window()->findChild<DiscussionSearchScreen*>()) != nullptr; }));
        // The sheet has to close when the search opens, or it would still lie over it.
        QVERIFY(w.world.waitFor([&] { return visibleChild<DiscussionAskDoubtSheet>(w.world.window()) == nullptr; }));
        // The board must follow to the search, which still counts as part of the community.
        QCOMPARE(board->current()->screen, QStringLiteral("community"));

        QTest::qWait(100);
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("membranous"));
        QVERIFY(w.world.waitFor([&] { return !search->search()->loading() && !search->search()->results().isEmpty(); }));
        DiscussionSearchResultCard* hit = nullptr;
        // The results are in the store before their cards are drawn, hence the second wait.
        QVERIFY(w.world.waitFor([&] { return (hit = visibleChild<DiscussionSearchResultCard>(search)) != nullptr; }));
        hit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(hit, Qt::Key_Space);
        DiscussionThreadScreen* thread = nullptr;
        // The thread is ready once its store exists and has loaded; typing earlier could miss the
        // compose bar's final state.
        QVERIFY(w.world.waitFor([&] { return (thread = w.world.window()->findChild<DiscussionThreadScreen*>()) && thread->store() && !thread->store()->loading(); }));
        QPlainTextEdit* editor = thread->composeBar()->field()->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Does a negative PLA2R rule out primary membranous nephropathy?"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        // Author and text are checked together: the thread has other posts, and the doubt must be
        // there under the demo student's id.
        QVERIFY(w.world.waitFor([&] {
            for (const Json& p : thread->store()->posts())
                if (dr::text(p, "user_id") == QLatin1String("u-demo") && dr::text(p, "content").contains(QLatin1String("PLA2R"))) return true;
            return false;
        }));
    }

    // The tour is offered after a short wait; accepting walks the tabs, the search and the ask
    // button, and it is recorded at once.
    // The tutor's Ask button over the community, as the app lays it, at the window sizes a
    // student uses: it stands clear of "Ask a doubt" (never on it), nothing of the page lies under
    // it wherever the inbox is scrolled, and what "Ask a doubt" covers scrolls up clear of it.
    void askButtonsKeepClearOfEachOther_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1024 x 640") << QSize(1024, 640);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void askButtonsKeepClearOfEachOther() {
        QFETCH(QSize, size);
        HomeWorld w(false, size);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        DiscussionHomeScreen* home = w.home();
        QVERIFY(home);
        DuzeriAware* ask = DuzeriAware::attach(home, 16, 90);
        // Gives both buttons time to take their places before their geometry is read.
        QTest::qWait(100);
        QWidget* doubt = home->askButton();
        // The two rectangles can be compared directly because both are in the home's coordinates;
        // a button moved into another parent would need mapping first.
        QVERIFY2(!ask->geometry().intersects(doubt->geometry()),
                 qPrintable(QStringLiteral("Ask Duzeri at %1,%2 on Ask a doubt at %3,%4").arg(ask->x()).arg(ask->y()).arg(doubt->x()).arg(doubt->y())));
        QVERIFY(home->rect().contains(ask->geometry()));
        QVERIFY(w.world.shot(QStringLiteral("community_ask_buttons_%1x%2").arg(size.width()).arg(size.height())));
        // Both buttons are handed to the check as floating ones, so that neither counts as page
        // content covered by the other.
        const QList<const QWidget*> floating{ask, doubt};
        // Both ends of the scroll range are tried, because a page may keep clear of the button at
        // the top and still end beneath it.
        for (bool toEnd : {false, true}) {
            for (QScrollArea* area : home->findChildren<QScrollArea*>())
                if (area->isVisibleTo(home)) area->verticalScrollBar()->setValue(toEnd ? area->verticalScrollBar()->maximum() : 0);
            QTest::qWait(20);
            QStringList hidden = testing_support::hiddenUnder(home, ask->geometry(), floating);
            // "Ask a doubt" is checked at the end only: at the top it may cover something, as long
            // as scrolling can bring that out from under it.
            if (toEnd) hidden << testing_support::hiddenUnder(home, doubt->geometry(), floating);
            QVERIFY2(hidden.isEmpty(), qPrintable((toEnd ? QStringLiteral("at the end: ") : QStringLiteral("at the top: ")) + hidden.join(QStringLiteral("; "))));
        }
    }

    // The student changes the text size while the home is open: the floating "Ask a doubt" takes
    // its new size in its corner, its label whole (it kept the old width until the next resize,
    // the larger label elided).
    void askButtonFollowsATextSizeChange() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        DiscussionHomeScreen* home = w.home();
        QVERIFY(home);
        sheet_parts::CtaButton* doubt = home->askButton();
        QVERIFY(w.world.waitFor([&] { return doubt->isVisible() && doubt->width() > 0; }));
        // Kept to prove that the button really grew, not just that it fits.
        const int before = doubt->width();
        theme_context::setTextScale(w.world.window(), 1.75);
        // Each widget is told of the change directly; sendEvent delivers at once, so the handlers
        // have run when the loop ends and waitFor covers any later layout.
        for (QWidget* widget : home->findChildren<QWidget*>()) {
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &changed);
        }
        // Two things are asked: the button is at least as wide as its new label needs, and wider
        // than before. The first alone would pass if the text size had not reached the button at
        // all.
        QVERIFY2(w.world.waitFor([&] { return doubt->width() >= doubt->sizeHint().width() && doubt->width() > before; }),
                 qPrintable(QStringLiteral("%1 wide of %2").arg(doubt->width()).arg(doubt->sizeHint().width())));
        // The label as drawn, which would be a shortened text if the button were too narrow.
        QCOMPARE(doubt->shownLabel(), QStringLiteral("Ask a doubt"));
        // QRect::right() is the last column inside the button, one less than its edge. In a home
        // 900 wide the edge must be at 884, so right() is 883; growing must move the left side and
        // keep the margin of 16.
        QCOMPARE(doubt->geometry().right() + 1, home->width() - 16);
        QVERIFY(w.world.shot(QStringLiteral("community_ask_button_175")));
    }

    void tourWalksTabsSearchAndAsk() {
        HomeWorld w(false);
        QVERIFY(w.world.ready());
        const QString feature = QStringLiteral("community_home");
        // Either record, seen or dismissed, could keep the prompt from coming, so both are removed
        // before the home opens.
        Preferences::instance().remove(WalkthroughService::seenKey(feature));
        Preferences::instance().remove(WalkthroughService::dismissedKey(feature));
        w.world.open(QStringLiteral("discussionHome"));
        TutorialPromptDialog* prompt = nullptr;
        // A longer time limit, as the prompt comes only after a wait of its own.
        QVERIFY(w.world.waitFor([&] { return (prompt = visibleChild<TutorialPromptDialog>(w.world.window())) != nullptr; }, 5000));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* tour = TourHost::of(w.home());
        QVERIFY(tour);
        // The tour does not have to run as soon as the prompt is answered, so its start is waited
        // for.
        QVERIFY(w.world.waitFor([&] { return tour->running(); }, 4000));
        QCOMPARE(tour->currentKey(), QStringLiteral("community.tabs"));
        // Checked while the tour is still at its first stop: it is recorded on starting, so a
        // student who leaves halfway is not offered it again.
        QVERIFY(w.world.waitFor([&] { return !testing_support::awaitTask(WalkthroughService::instance().shouldShow(feature)); }, 3000));
        tour->next();
        QCOMPARE(tour->currentKey(), QStringLiteral("community.search"));
        tour->next();
        QCOMPARE(tour->currentKey(), QStringLiteral("community.ask"));
        // The ask button is the last stop, so one more step ends the tour.
        tour->next();
        QVERIFY(!tour->running());
    }
};

// As the class is defined in this .cpp file, its moc output is included after it.
REGISTER_TEST(DiscussionHomeScreenTest);
#include "discussion_home_screen_test.moc"
