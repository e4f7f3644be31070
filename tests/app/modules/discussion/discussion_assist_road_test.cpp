/*
 * Walks through the discussion screens as a student would, with keys, menus and dialogs, against a
 * sandbox server and a live push socket. A small world object signs the student in, supplies the
 * services the screens look up and registers the routes; free helpers press controls, answer
 * pop-up menus and find cards. Posts and their changes reach the screen through the store, by
 * request or by room event, so the tests poll the store and the widgets instead of expecting an
 * immediate result. Tests that need an AI answer first shorten the sandbox's delays, then post a
 * doubt of their own and act on what comes back.
 */
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/discussion/store/discussion_compose_assist.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_strips.h"
#include "app/modules/discussion/view/discussion_edit_dialog.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_inline_reply_composer.h"
#include "app/modules/discussion/view/discussion_post_body.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_thread_card_menu.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_menu_row.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace discussion_module {
// Declared here so that the test can register the module's routes by itself, without starting the
// whole program.
void registerModule(ModuleRegistry& registry);
}

namespace assist_road {

namespace dr = discussion_records;

// The socket and the sandbox's control route sit beside the API, not under it, so a trailing
// "/api" is cut off by its four characters. A root without that ending is returned unchanged.
QString sandboxBase(const testing_support::SandboxScreenWorld& w) {
    QString api = w.apiRoot().toString();
    if (api.endsWith(QLatin1String("/api"))) api.chop(4);
    return api;
}

// The demo student signed in, the push socket connected and the discussion's routes.
struct RoadWorld {
    // Declared before the world on purpose. Members are destroyed in reverse order, so the world
    // with its window and scope goes first, and the services parented to this object are still
    // alive while it does.
    QObject owner;
    testing_support::SandboxScreenWorld world;
    // Owned by the owner object above. Stays null when the world did not get ready, so tests check
    // the world before they touch it.
    InAppPushSocketService* socket = nullptr;

    explicit RoadWorld(bool dark) : world(QStringLiteral("discussion"), dark, {900, 1000}) {
        if (!world.ready()) return;
        // The tests recognise the student's own posts by this same id in "user_id".
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = sandboxBase(world);
        // The test window may not be the active one, so the service is told that the program is in
        // front.
        deps.inForeground = [] { return true; };
        socket = new InAppPushSocketService(deps, &owner);
        // The services go into the scope before the routes are set, so a screen opened through a
        // route can already find them.
        world.scope()->provideInstance<InAppPushSocketService>(QStringLiteral("InAppPushSocketService"), socket);
        world.scope()->provideInstance<DiscussionCountCache>(QStringLiteral("DiscussionCountCache"), new DiscussionCountCache(&owner));
        socket->connectAndRegister();
        StartupSteps steps;
        ModuleRegistry registry(steps);
        discussion_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    // Searched anew at each call, since going back and opening another thread replaces the screen.
    // It is null while no thread is open.
    DiscussionThreadScreen* screen() const { return world.window()->findChild<DiscussionThreadScreen*>(); }
    // Gives an empty list while the screen or its store is missing, so the waiting conditions can
    // call it at any time.
    QList<Json> posts() const { return screen() && screen()->store() ? screen()->store()->posts() : QList<Json>(); }
    // Returns a copy of the first match in the store's order. The copy stays usable after the
    // store loads again, but it does not follow later changes, so tests ask again when they wait
    // for one.
    std::optional<Json> post(const std::function<bool(const Json&)>& match) const {
        for (const Json& p : posts())
            if (match(p)) return p;
        return std::nullopt;
    }
    // The AI begins after 200 ms and sends a chunk each 40 ms, which keeps its answer well within
    // the wait below. Replies from peers are put off by 600000 ms, ten minutes, so that none
    // arrives in the middle of a test.
    void fastAi() const {
        testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(sandboxBase(world) + QStringLiteral("/__sandbox/discussion")),
                                                             HttpHeaders{{"Content-Type", "application/json"}},
                                                             R"({"ai_start_ms":200,"ai_chunk_ms":40,"peer_reply_ms":600000,"ai_stalled":false})"));
    }
    // Posts a doubt from the compose bar and waits for the AI's finished answer.
    bool askAndAwaitAi(const QString& text) {
        QPlainTextEdit* editor = screen()->composeBar()->field()->editor();
        editor->setFocus();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        return world.waitFor([&] {
            // Any finished AI post ends the wait, not just the answer to this doubt. The thread
            // must therefore hold none when this is called. A post that is still streaming does
            // not count.
            return post([](const Json& p) { return dr::authorType(p) == QLatin1String("ai") && !dr::flag(p, "streaming"); }).has_value();
        }, 15000);
    }
};

// Presses the first visible button with this accessible name by keyboard. A missing parent or
// button gives false instead of a crash, so callers can pass the result of a search directly and
// check only the outcome.
bool tap(QWidget* in, const QString& accessibleName) {
    if (!in) return false;
    for (auto* b : in->findChildren<QAbstractButton*>())
        if (b->accessibleName() == accessibleName && b->isVisible()) {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
            return true;
        }
    return false;
}

// Chooses the entry `value` of the pop-up menu that the next step opens.
void chooseFromNextMenu(const QString& value) {
    // To be called before the step that opens the menu: the timer is then already running when the
    // menu appears and fires even if the menu holds the caller in an event loop of its own.
    QTimer::singleShot(150, [value] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // If no menu is open when the timer fires, nothing is chosen, and the caller notices by
        // the missing effect.
        if (!menu) return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == value) chosen = a;
        if (!chosen) {
            // An entry that is not offered must not leave the menu open, or the popup would keep
            // taking the input of the steps that follow.
            menu->close();
            return;
        }
        // As the student does it: the entry highlighted, then Return.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// Lists the entries by object name in the order shown, so a comparison checks the order as well as
// the choice.
QStringList menuValues(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << a->objectName();
    return out;
}

// Hidden cards are passed over, so a post that is loaded but not drawn gives null just like an
// unknown one.
DiscussionPostCard* cardOf(DiscussionThreadScreen* screen, const QString& id) {
    for (DiscussionPostCard* c : screen->postCards())
        if (c->postId() == id && c->isVisible()) return c;
    return nullptr;
}

// Opens the "More" menu of a post's card once the card is drawn.
bool openPostMenu(DiscussionThreadScreen* screen, const QString& id) {
    DiscussionPostCard* card = nullptr;
    if (!testing_support::SandboxScreenWorld::waitFor([&] { return (card = cardOf(screen, id)) != nullptr; }, 5000)) return false;
    QTest::qWait(50);
    // The card is looked up again after the pause, because the list may have been rebuilt
    // meanwhile and the pointer found first may be stale. If it has gone, tap receives null and
    // returns false.
    return tap(cardOf(screen, id), QStringLiteral("More"));
}

}  // namespace assist_road

using namespace assist_road;

// The compose helpers, the post menu's best answer, the thread cards' menus and a restored post
// against the sandbox and its socket.
class DiscussionAssistRoadTest : public QObject {
    Q_OBJECT
private slots:
    // "@" and a few letters offer the handle, a pick inserts it, the chosen tag travels with the
    // opening post, and an already answered thread is offered for the doubt being typed.
    void mentionTagAndPost_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void mentionTagAndPost() {
        QFETCH(bool, dark);
        RoadWorld w(dark);
        QVERIFY(w.world.ready());
        w.fastAi();
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-007"}});
        // The screen exists before its data does, so the store has to be there and have finished
        // loading before the picker can be expected.
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<DiscussionLabelPicker*>() != nullptr; }));
        // The pointer is kept over the following picks. The checks on it therefore also rely on
        // the picker updating its chips in place and not building new ones.
        auto* chip = w.screen()->findChild<DiscussionTagChip*>(QStringLiteral("DiscussionLabel_mnemonic"));
        QVERIFY(chip);
        // The tags run in a row 32 high.
        QCOMPARE(w.screen()->findChild<DiscussionLabelPicker*>()->findChild<QScrollArea*>()->height(), 32);
        QVERIFY(tap(w.screen(), QStringLiteral("Mnemonic tag")));
        QCOMPARE(w.screen()->assist()->composeLabel(), QStringLiteral("mnemonic"));
        QVERIFY(chip->scale() < 1.0);  // pressed, and the same chip springs back
        QTRY_COMPARE_WITH_TIMEOUT(chip->scale(), 1.0, 2000);
        QVERIFY(chip->isChecked());
        QVERIFY(tap(w.screen(), QStringLiteral("Case tag")));
        // Only one tag can be chosen at a time: taking "Case" releases "Mnemonic".
        QVERIFY(!chip->isChecked());
        QVERIFY(tap(w.screen(), QStringLiteral("Case tag")));  // tapping the chosen tag clears it
        QVERIFY(w.screen()->assist()->composeLabel().isEmpty());
        QVERIFY(tap(w.screen(), QStringLiteral("Mnemonic tag")));
        QVERIFY(chip->isChecked());

        QPlainTextEdit* editor = w.screen()->composeBar()->field()->editor();
        // The pause comes before the clearing, so that a restored text has arrived by then and
        // cannot come in behind the typing.
        QTest::qWait(300);
        editor->clear();  // a text another run left unsent may have been restored
        editor->setFocus();
        // The unfinished handle stands last, which leaves the caret right behind "@fat" and makes
        // it the mention being completed. The sentence before it is what the answered thread is
        // matched with.
        QTest::keyClicks(editor, QStringLiteral("Does ranolazine slow the heart rate at all? Ask @fat"));
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<DiscussionMentionStrip*>() != nullptr; }));
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<DiscussionSimilarStrip*>() != nullptr; }));
        auto* similar = w.screen()->findChild<DiscussionSimilarStrip*>()->findChild<DiscussionSimilarRow*>();
        QVERIFY(similar);
        QCOMPARE(similar->accessibleName(), QStringLiteral("Open the answered thread CARD-003"));
        QTest::qWait(200);
        QVERIFY(w.world.shot(dark ? QStringLiteral("compose_helpers_dark") : QStringLiteral("compose_helpers_light")));
        QVERIFY(tap(w.screen(), QStringLiteral("Mention @fatima.sheikh")));
        // The pick replaces the typed "@fat" and does not add to it: "Ask @fat" becomes "Ask
        // @fatima.sheikh " with one blank behind.
        QTRY_COMPARE_WITH_TIMEOUT(editor->toPlainText(), QStringLiteral("Does ranolazine slow the heart rate at all? Ask @fatima.sheikh "), 3000);
        // The caret must end up behind that blank, because "please" is typed next without moving
        // it.
        QCOMPARE(editor->textCursor().position(), int(editor->toPlainText().size()));
        QTRY_VERIFY_WITH_TIMEOUT(!w.screen()->findChild<DiscussionMentionStrip*>(), 3000);
        QTest::keyClicks(editor, QStringLiteral("please"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.world.waitFor([&] { return w.post([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); }).has_value(); }));
        const Json mine = *w.post([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); });
        // The text compared is the one in the store, so it also proves that the inserted handle
        // was posted as ordinary text.
        QCOMPARE(dr::text(mine, "content"), QStringLiteral("Does ranolazine slow the heart rate at all? Ask @fatima.sheikh please"));
        // Posted: the picker and the answered threads go; the tag is the thread's.
        QTRY_VERIFY_WITH_TIMEOUT(!w.screen()->findChild<DiscussionLabelPicker*>(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.screen()->findChild<DiscussionSimilarStrip*>(), 3000);
        // Loads the thread once more, so that the tag is checked as the thread carries it and not
        // as the picker remembered it.
        w.screen()->store()->load(true);
        QTRY_COMPARE_WITH_TIMEOUT(dr::text(w.screen()->store()->thread(), "label"), QStringLiteral("mnemonic"), 5000);
        DiscussionPostCard* card = nullptr;
        QVERIFY(w.world.waitFor([&] { return (card = cardOf(w.screen(), dr::postId(mine))) != nullptr; }));
        QVERIFY(card->contentText().contains(QStringLiteral("@fatima.sheikh")));
    }

    // The doubt's author marks the AI's answer best, then her own post (the mark moves), and
    // takes it back; on another student's doubt the server refuses. The badge follows the
    // room's events.
    void bestAnswerFollowsTheRoom() {
        RoadWorld w(false);
        QVERIFY(w.world.ready());
        w.fastAi();
        // The badge is expected to follow events, so the socket has to be connected before the
        // thread is opened and its room joined.
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->isConnected(), 10000);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"mcqDisplayId", "CARD-006"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        // The thread was opened by its display id, but the room is joined under the question id.
        // Waiting for it makes sure that no event is missed by acting too early.
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-006")}, 5000);
        QVERIFY(w.askAndAwaitAi(QStringLiteral("Why is the answer B and not C here?")));
        // Reading the optional without a test is fine here, because the wait before it ended only
        // when a finished AI post was present.
        const QString aiId = dr::postId(*w.post([](const Json& p) { return dr::authorType(p) == QLatin1String("ai"); }));
        const QString myId = dr::postId(*w.post([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); }));
        // Reads the flag from the store at each call, so the same helper serves for waiting. The
        // id must belong to a loaded post, since the optional is read directly.
        const auto accepted = [&](const QString& id) { return dr::flag(*w.post([&](const Json& p) { return dr::postId(p) == id; }), "is_accepted_answer"); };
        QTest::qWait(300);
        // The choice is arranged before the menu is opened; the other order could leave the menu
        // standing without an answer.
        chooseFromNextMenu(QStringLiteral("mark_best"));
        QVERIFY(openPostMenu(w.screen(), aiId));
        QVERIFY(w.world.waitFor([&] { return accepted(aiId); }));
        // The mark is kept in two places, as a flag on the post and as an id on the thread, and
        // both have to agree.
        QCOMPARE(dr::text(w.screen()->store()->thread(), "best_post_id"), aiId);
        QTest::qWait(200);
        QVERIFY(w.world.shot(QStringLiteral("best_answer_light")));
        // The menu now offers the unmark; the assistant's answer is not hers, so it can be reported.
        QStringList offered;
        // This time the menu is only read and closed again. The timer fills the local list, so the
        // comparison below is repeated until it has run.
        QTimer::singleShot(150, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                offered = menuValues(menu);
                menu->close();
            }
        });
        QVERIFY(openPostMenu(w.screen(), aiId));
        QTRY_COMPARE_WITH_TIMEOUT(offered, (QStringList{"report", "copy_text", "share_post", "bookmark", "unmark_best"}), 3000);
        // Marking her own post moves the mark: one best answer per thread.
        chooseFromNextMenu(QStringLiteral("mark_best"));
        QVERIFY(openPostMenu(w.screen(), myId));
        // Both flags are tested in one condition, so the wait ends only when the new mark is set
        // and the old one is gone.
        QVERIFY(w.world.waitFor([&] { return accepted(myId) && !accepted(aiId); }));
        chooseFromNextMenu(QStringLiteral("unmark_best"));
        QVERIFY(openPostMenu(w.screen(), myId));
        QVERIFY(w.world.waitFor([&] { return !accepted(myId); }));
        // Taking the mark back leaves a null on the thread, not the id of the earlier holder.
        QVERIFY(w.screen()->store()->thread()["best_post_id"].is_null());
        w.world.back();

        // Another student's doubt: the server refuses and nothing is marked.
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        // The thread's three posts must be drawn, since the menu is opened from a card and not
        // from the store.
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 3; }));
        const QString faculty = dr::postId(*w.post([](const Json& p) { return dr::authorType(p) == QLatin1String("faculty"); }));
        chooseFromNextMenu(QStringLiteral("mark_best"));
        QVERIFY(openPostMenu(w.screen(), faculty));
        // A refusal leaves nothing to wait for. The fixed pause gives a wrongly accepted mark the
        // time to show up before the flags are read.
        QTest::qWait(800);
        QVERIFY(!accepted(faculty));
        QVERIFY(dr::text(w.screen()->store()->thread(), "best_post_id").isEmpty());
    }

    // With a reply composer open the chips show above the compose area and a pick goes into the
    // reply field; the compose field keeps its text.
    void mentionIntoAReply() {
        RoadWorld w(false);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 2; }));
        const QString faculty = dr::postId(*w.post([](const Json& p) { return dr::authorType(p) == QLatin1String("faculty"); }));
        // A text in the compose bar gives the test something to lose: if the pick went to the
        // wrong field, this draft would change.
        w.screen()->composeBar()->setText(QStringLiteral("Draft in the bar"));
        QTest::qWait(100);
        QVERIFY(tap(cardOf(w.screen(), faculty), QStringLiteral("Reply")));
        QTRY_VERIFY_WITH_TIMEOUT(w.screen()->replyComposer()->isVisible(), 3000);
        QPlainTextEdit* reply = w.screen()->replyComposer()->editor();
        reply->setFocus();
        QTest::keyClicks(reply, QStringLiteral("Agreed @kar"));
        QVERIFY(w.world.waitFor([&] { return w.screen()->findChild<DiscussionMentionStrip*>() != nullptr; }));
        // The target names the post being answered, which is how the pick is known to belong to
        // the reply and not to the compose bar.
        QCOMPARE(w.screen()->assist()->mentionTarget(), faculty);
        QVERIFY(tap(w.screen(), QStringLiteral("Mention @karthik.rao")));
        // Only the last word is replaced; "Agreed" in front of it stays.
        QTRY_COMPARE_WITH_TIMEOUT(reply->toPlainText(), QStringLiteral("Agreed @karthik.rao "), 3000);
        QCOMPARE(w.screen()->composeBar()->text(), QStringLiteral("Draft in the bar"));
        // Empties the bar again, so that the draft is not left behind as unsent text for a later
        // run.
        w.screen()->composeBar()->setText(QString());
    }

    // A post deleted and restored elsewhere comes back on an open screen without a reload.
    void restoredPostLeavesItsTombstone() {
        RoadWorld w(false);
        QVERIFY(w.world.ready());
        w.fastAi();
        QTRY_VERIFY_WITH_TIMEOUT(w.socket->isConnected(), 10000);
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-009"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        // Joining the room matters most here, since the restoration is announced by an event and
        // the test does not load the thread again.
        QTRY_COMPARE_WITH_TIMEOUT(w.socket->joinedQuestionIds(), QStringList{QStringLiteral("q-card-009")}, 5000);
        QVERIFY(w.askAndAwaitAi(QStringLiteral("Is the pansystolic murmur louder on inspiration?")));
        const QString myId = dr::postId(*w.post([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); }));
        testing_support::awaitTask(w.screen()->store()->deletePost(myId));
        // A deleted post stays in the store with a mark on it and is not removed. That lets it be
        // found by its id here and again after the restoration.
        QVERIFY(dr::isDeleted(*w.post([&](const Json& p) { return dr::postId(p) == myId; })));
        // The undo comes from another device: only the room tells this screen.
        const HttpHeaders headers = testing_support::awaitTask(ApiService().standardHeaders(ApiService::TokenMode::WhenPresent));
        // The request bypasses the screen's store, so the store cannot learn the result from a
        // reply of its own. It needs the student's usual headers, which is why they are fetched
        // first.
        testing_support::awaitTask(resilient_http_shim::send("DELETE", QUrl(w.world.apiRoot().toString() + QStringLiteral("/discussion/post/") + myId + QStringLiteral("?undo=true")),
                                                             headers, QByteArray()));
        QVERIFY(w.world.waitFor([&] { return !dr::isDeleted(*w.post([&](const Json& p) { return dr::postId(p) == myId; })); }));
        // The text has to come back together with the post; clearing the deleted mark alone would
        // leave an empty card.
        QCOMPARE(dr::text(*w.post([&](const Json& p) { return dr::postId(p) == myId; }), "content"), QStringLiteral("Is the pansystolic murmur louder on inspiration?"));
    }

    // The card menu of the student's own thread: copy link, delete with the dialog, undo from
    // the notice; another's thread offers report, copy link and share.
    void cardMenuOnTheLists_data() { mentionTagAndPost_data(); }
    void cardMenuOnTheLists() {
        QFETCH(bool, dark);
        RoadWorld w(dark);
        QVERIFY(w.world.ready());
        w.fastAi();
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-010"}});
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading(); }));
        // Makes a thread of the student's own. Without it the list would have no card offering
        // edit and delete.
        QVERIFY(w.askAndAwaitAi(QStringLiteral("How do I tell this from a VSD at the bedside?")));
        w.world.back();
        // The community tour is not offered, so the notice's shot shows the notice uncovered.
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        w.world.open(QStringLiteral("discussionHome"));
        auto* home = w.world.window()->findChild<DiscussionHomeScreen*>();
        QVERIFY(home);
        // The home opens on the inbox; the threads are on the list tabs.
        home->selectTab(DiscussionHomeScreen::recentTab);
        // Rows are found by display id at each use, as the list is rebuilt after loads, deletions
        // and restorations. Only visible rows count; null means that the thread is not on the
        // current tab.
        const auto rowOf = [&](const QString& display) -> DiscussionThreadRow* {
            for (auto* r : home->findChildren<DiscussionThreadRow*>())
                if (dr::text(r->summary(), "mcq_display_id") == display && r->isVisible()) return r;
            return nullptr;
        };
        QVERIFY(w.world.waitFor([&] { return !home->loading() && rowOf(QStringLiteral("CARD-010")) && rowOf(QStringLiteral("CARD-003")); }));
        // The card's "More": a bare muted three-dot icon of 20 on a 32 by 32 target.
        auto* more = rowOf(QStringLiteral("CARD-003"))->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionCardMore"));
        QVERIFY(more);
        QCOMPARE(more->size(), QSize(32, 32));
        QCOMPARE(more->iconSize(), 20.0);
        QCOMPARE(more->labelColour(), AppTokens::muted(more));
        // An invalid colour stands for no fill, which is what makes the icon bare.
        QVERIFY(!more->fillColour().isValid());
        QCOMPARE(more->toolTip(), QStringLiteral("More"));
        QTest::qWait(200);
        QVERIFY(w.world.shot(dark ? QStringLiteral("card_menu_dark") : QStringLiteral("card_menu_light")));
        QStringList offered, looks;
        // Each entry as drawn: its icon, then the icon's and the label's colour by token name.
        const auto tokenOf = [&](const QColor& c) {
            if (c == AppTokens::danger(home)) return QStringLiteral("danger");
            if (c == AppTokens::muted(home)) return QStringLiteral("muted");
            if (c == AppTokens::ink(home)) return QStringLiteral("ink");
            return c.name();
        };
        // Arranges for the next menu to be read and closed without a choice. It writes to the two
        // lists above, so it must be called anew before each menu.
        const auto peek = [&] {
            QTimer::singleShot(150, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    // Emptied at each reading because the entries are appended; the second menu
                    // would otherwise be compared together with the first.
                    looks.clear();
                    for (QAction* a : menu->actions())
                        if (auto* row = qobject_cast<KitMenuRow*>(static_cast<QWidgetAction*>(a)->defaultWidget()))
                            looks << row->props().icon + QLatin1Char(' ') + tokenOf(row->props().iconColor) + QLatin1Char(' ') + tokenOf(row->props().labelColor);
                    // Filled after the looks. Once the polled comparison of the entries succeeds,
                    // the looks are complete and can be compared without waiting.
                    offered = menuValues(menu);
                    menu->close();
                }
            });
        };
        peek();
        QVERIFY(tap(rowOf(QStringLiteral("CARD-003")), QStringLiteral("More")));
        QTRY_COMPARE_WITH_TIMEOUT(offered, (QStringList{"report", "copy_link", "share"}), 3000);
        QCOMPARE(looks, (QStringList{"flag danger danger", "link muted ink", "share muted ink"}));
        peek();
        QVERIFY(tap(rowOf(QStringLiteral("CARD-010")), QStringLiteral("More")));
        // The list still holds the three entries of the first menu until the timer has run, so
        // this has to be polled and not compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(offered, (QStringList{"edit", "delete", "copy_link", "share"}), 3000);
        QCOMPARE(looks, (QStringList{"edit muted ink", "delete danger danger", "link muted ink", "share muted ink"}));

        // Cleared first, so that a link copied earlier cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        chooseFromNextMenu(QStringLiteral("copy_link"));
        QVERIFY(tap(rowOf(QStringLiteral("CARD-010")), QStringLiteral("More")));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), DiscussionShareHelper::deepLinkFor(QStringLiteral("CARD-010")), 3000);

        chooseFromNextMenu(QStringLiteral("delete"));
        QVERIFY(tap(rowOf(QStringLiteral("CARD-010")), QStringLiteral("More")));
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChild<DiscussionDeleteConfirm*>() != nullptr; }));
        QTest::qWait(200);
        // A snack bar still on screen gives way to the deletion notice.
        startTask(QStringLiteral("test snack bar"), BottomToast::showSnackBar(home, QStringLiteral("Link copied to clipboard."), AppTokens::ink2(home), 60000));
        QVERIFY(!BottomToast::visibleToasts(home).isEmpty());
        QVERIFY(tap(w.world.window()->findChild<DiscussionDeleteConfirm*>(), QStringLiteral("Delete")));
        QVERIFY(w.world.waitFor([&] { return home->findChild<DiscussionUndoNotice*>() != nullptr; }));
        QVERIFY(BottomToast::visibleToasts(home).isEmpty());
        // The deletion makes the list load again; the picture waits for that, so it shows the list
        // in its final state.
        QVERIFY(w.world.waitFor([&] { return !home->loading(); }));
        QTest::qWait(200);
        QVERIFY(w.world.shot(dark ? QStringLiteral("card_deleted_dark") : QStringLiteral("card_deleted_light")));
        // "Undo" reads on the notice's ink band as plainly as body text must.
        sheet_parts::CtaButton* undo = nullptr;
        // Searches inside the notice alone, so that another button named "Undo" is not measured in
        // its place.
        for (auto* b : home->findChild<DiscussionUndoNotice*>()->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Undo")) undo = b;
        QVERIFY(undo);
        // The label is compared with the band behind it in the current theme, so the light and
        // dark rows each test their own pair of colours. The ratio found is printed on failure.
        QVERIFY2(AppTokens::contrast(undo->labelColour(), AppTokens::ink2(home)) >= 4.5,
                 qPrintable(QString::number(AppTokens::contrast(undo->labelColour(), AppTokens::ink2(home)))));
        QVERIFY(tap(home->findChild<DiscussionUndoNotice*>(), QStringLiteral("Undo")));
        QTRY_VERIFY_WITH_TIMEOUT(!home->findChild<DiscussionUndoNotice*>(), 3000);
        // Restored: the thread's opening post is there again.
        QVERIFY(w.world.waitFor([&] { return !home->loading() && rowOf(QStringLiteral("CARD-010")); }));
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-010"}});
        // Waits for posts as well as for the end of loading, so that the search below does not run
        // on an empty list.
        QVERIFY(w.world.waitFor([&] { return w.screen()->store() && !w.screen()->store()->loading() && !w.posts().isEmpty(); }));
        const auto mine = w.post([](const Json& p) { return dr::text(p, "user_id") == QLatin1String("u-demo"); });
        // Finding the post is not enough, because a deleted one remains in the store too. Its mark
        // has to be gone as well.
        QVERIFY(mine && !dr::isDeleted(*mine));
    }
};

REGISTER_TEST(DiscussionAssistRoadTest);
#include "discussion_assist_road_test.moc"
