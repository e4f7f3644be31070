/*
 * Drives the discussion helpers against a scripted transport, so that requests, their number and
 * their query or body can be checked without a server. Table tests pair a _data function, which
 * fills the rows, with the slot of the same name, which Qt Test runs once per row. The other tests
 * walk through one flow, and since scripted answers and collected snack bar texts carry over from
 * step to step, the order of the steps matters. Delayed look-ups are checked by waiting relative
 * to the helper's own delay constants, coroutine actions by awaiting their task.
 */
#include <QTest>
#include <QUrlQuery>

#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_card_actions.h"
#include "app/modules/discussion/store/discussion_compose_assist.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_post_menu.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"
#include "app/modules/discussion/store/discussion_thread_store.h"
#include "app/modules/discussion/view/discussion_post_body.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;

namespace assist_test {

// Drops scheme, host and query, so the result can be compared with url.path() of a recorded
// request. A path prefix in the API root stays in, and QUrl::path() decodes percent escapes.
QString apiPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// Walks backwards so that the newest request on the path wins when a look-up has gone out more
// than once. Without a match the query is empty and its values read as empty strings, so a
// comparison with an expected value fails.
QUrlQuery lastQuery(const FakeTransport& fake, const QString& p) {
    for (qsizetype i = fake.requests.size() - 1; i >= 0; --i)
        if (fake.requests[i].url.path() == p) return QUrlQuery(fake.requests[i].url);
    return {};
}

// Member order matters: members are destroyed in reverse, so assist goes first, while the
// transport it points to and the messenger still exist. The messenger is made current before the
// helper is built.
struct AssistWorld {
    AssistWorld() {
        messenger.makeCurrent();
        DiscussionComposeAssist::Dependencies d;
        d.client = &fake;
        // The similar-thread look-up has to send this id as question_id; a test below checks for
        // it.
        d.questionId = [] { return QStringLiteral("q-1"); };
        assist = std::make_unique<DiscussionComposeAssist>(d);
    }
    engine::Messenger messenger;
    FakeTransport fake;
    std::unique_ptr<DiscussionComposeAssist> assist;
};

}  // namespace assist_test

using namespace assist_test;

// The helpers of the compose areas (mentions, answered threads, tags), the post and card menu
// actions, the share texts, and the post text's mention marks and picture rule.
class DiscussionComposeAssistTest : public QObject {
    Q_OBJECT
private slots:
    // Carets and positions count UTF-16 units, not visible characters. In "🎉@ra" the emoji takes
    // units 0 and 1, so the @ sits at 2 and the caret behind "ra" is 5.
    void mentionTokenWhereverItStands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("query");  // "-" = no token
        QTest::addColumn<int>("position");
        QTest::newRow("at the start") << "@ra" << 3 << "ra" << 0;
        QTest::newRow("in the middle") << "Ask @ra about it" << 7 << "ra" << 4;
        QTest::newRow("after a bracket") << "(@ra" << 4 << "ra" << 1;
        QTest::newRow("after a comma") << "thanks,@ra" << 10 << "ra" << 7;
        QTest::newRow("after an emoji") << "🎉@ra" << 5 << "ra" << 2;
        // The caret is at the very end (1 + 1 + 2 + 1 = 5), but the emoji stands between it and
        // the @, so there is no token.
        QTest::newRow("an emoji in the handle ends it") << "@r🎉a" << 5 << "-" << 0;
        // Only the part up to the caret is the query: caret 4 gives "roh", although the handle
        // runs on behind it.
        QTest::newRow("caret inside a word") << "@rohan.iyer" << 4 << "roh" << 0;
        QTest::newRow("caret inside a plain word") << "hello there" << 3 << "-" << 0;
        QTest::newRow("a blank before the caret") << "@ra " << 4 << "-" << 0;
    }
    void mentionTokenWhereverItStands() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, query);
        QFETCH(int, position);
        const auto token = discussion_compose::mentionTokenAt(text, caret);
        // An empty query is a valid token, for a caret right behind the @, so "no token" needs a
        // mark of its own in the table.
        QCOMPARE(token.has_value(), query != QLatin1String("-"));
        if (!token) return;
        QCOMPARE(token->query, query);
        QCOMPARE(token->position, position);
    }

    // "@" alone asks nothing; "@an" asks after the pause; a blank hides the strip; a pick in the
    // middle of a text keeps what followed the caret.
    void mentionsAreLookedUpAndInserted() {
        AssistWorld w;
        const QString users = apiPath(QStringLiteral("/discussion/users/search"));
        // The second record has no username and is still listed, which is why two suggestions are
        // expected below; it is refused only when picked.
        w.fake.on("GET", users, FakeTransport::Answer::json(200, R"({"success":true,"data":{"items":[{"username":"anita.k","display_name":"Dr. Anita K"},{"display_name":"no handle"}]}})"));
        // Caret 4 is right behind the @, so the query is empty and no request may go out even
        // after the pause has passed.
        w.assist->onFieldChanged(DiscussionComposeAssist::kCompose, QStringLiteral("Hi @"), 4);
        QTest::qWait(DiscussionComposeAssist::kMentionDelayMs + 100);
        QCOMPARE(w.fake.count("GET", users), 0);
        w.assist->onFieldChanged(DiscussionComposeAssist::kCompose, QStringLiteral("Hi @a"), 5);
        // Arrives within the pause started by "@a" and replaces it, so the single request carries
        // "an".
        w.assist->onFieldChanged(DiscussionComposeAssist::kCompose, QStringLiteral("Hi @an"), 6);
        QTRY_COMPARE_WITH_TIMEOUT(w.assist->mentionSuggestions().size(), 2, 3000);
        QCOMPARE(w.fake.count("GET", users), 1);  // one look-up for the pause, not one per key
        QCOMPARE(lastQuery(w.fake, users).queryItemValue(QStringLiteral("q")), QStringLiteral("an"));
        QCOMPARE(w.assist->mentionTarget(), QStringLiteral("compose"));
        // The blank ends the token, and the strip empties within this call, without waiting for
        // the pause.
        w.assist->onFieldChanged(DiscussionComposeAssist::kCompose, QStringLiteral("Hi @an "), 7);
        QVERIFY(w.assist->mentionSuggestions().isEmpty());

        // A key other than kCompose comes back unchanged as the mention target, so suggestions
        // stay tied to the field that was typed in. Caret 6 is right behind "us"; " tail" is not
        // part of the query.
        w.assist->onFieldChanged(QStringLiteral("p1"), QStringLiteral("Hi @us tail"), 6);
        QTRY_VERIFY_WITH_TIMEOUT(!w.assist->mentionSuggestions().isEmpty(), 3000);
        QCOMPARE(w.assist->mentionTarget(), QStringLiteral("p1"));
        // Without a username there is nothing to insert, so the pick yields no result; the pick
        // after it still works on the same text.
        QVERIFY(!w.assist->pickMention(Json{{"display_name", "no handle"}}, QStringLiteral("Hi @us tail"), 6));
        const auto picked = w.assist->pickMention(Json{{"username", "user_1"}}, QStringLiteral("Hi @us tail"), 6);
        QVERIFY(picked);
        // The token at 3 to 6 is replaced by "@user_1 " with a blank of its own, and the blank
        // that stood before "tail" stays, hence two blanks. The new caret is 3 + 8 = 11, behind
        // the inserted blank.
        QCOMPARE(picked->first, QStringLiteral("Hi @user_1  tail"));
        QCOMPARE(picked->second, 11);
        QVERIFY(w.assist->mentionSuggestions().isEmpty());
        QVERIFY(w.assist->mentionTarget().isEmpty());
    }

    // Eleven characters ask nothing; twelve ask after the pause with the thread's question; a
    // refused look-up leaves the matches shown; only three are shown; a short text clears them.
    void answeredThreadsFollowTheDoubt() {
        AssistWorld w;
        const QString similar = apiPath(QStringLiteral("/discussion/similar"));
        Json matches = Json::array();
        // The answer holds five matches, as many as the request's limit, while three are expected
        // on show: the cut to three is made by the helper.
        for (int i = 0; i < 5; ++i) matches.push_back(Json{{"question_id", "q" + std::to_string(i)}, {"mcq_display_id", "D" + std::to_string(i)}});
        const QByteArray five = QByteArray::fromStdString(Json{{"success", true}, {"data", {{"matches", matches}}}}.dump());
        // The answers are used in order: the first look-up gets the matches, the second the 500.
        w.fake.on("GET", similar, {FakeTransport::Answer::json(200, five), FakeTransport::Answer::json(500, "{}")});
        // The length is taken after trimming: 15 units with the blanks, 11 without, one short of a
        // look-up.
        w.assist->onComposeTextChanged(QStringLiteral("  12345678901  "));
        QTest::qWait(DiscussionComposeAssist::kSimilarDelayMs + 150);
        QCOMPARE(w.fake.count("GET", similar), 0);
        w.assist->onComposeTextChanged(QStringLiteral(" why not this "));  // twelve once trimmed
        // Ends 200 ms before the delay is over, so a request counted here would mean that the
        // pause was not kept.
        QTest::qWait(DiscussionComposeAssist::kSimilarDelayMs - 200);
        QCOMPARE(w.fake.count("GET", similar), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w.assist->similarMatches().size(), 3, 3000);
        const QUrlQuery q = lastQuery(w.fake, similar);
        // The trimmed text is sent, without the blanks typed around it.
        QCOMPARE(q.queryItemValue(QStringLiteral("q")), QStringLiteral("why not this"));
        QCOMPARE(q.queryItemValue(QStringLiteral("question_id")), QStringLiteral("q-1"));
        QCOMPARE(q.queryItemValue(QStringLiteral("limit")), QStringLiteral("5"));
        w.assist->onComposeTextChanged(QStringLiteral("why not flutter here"));
        QTRY_COMPARE_WITH_TIMEOUT(w.fake.count("GET", similar), 2, 3000);
        // The request can be counted before its answer has been handled. This wait lets the 500
        // arrive, otherwise the next check could pass without having seen it.
        QTest::qWait(100);
        QCOMPARE(w.assist->similarMatches().size(), 3);  // the refusal changed nothing
        // Clearing does not wait for the pause: the list is empty as soon as the call returns.
        w.assist->onComposeTextChanged(QStringLiteral("short"));
        QVERIFY(w.assist->similarMatches().isEmpty());
        // Choosing the label that is already set takes it off again, so two equal calls end with
        // no label.
        w.assist->toggleLabel(QStringLiteral("mnemonic"));
        QCOMPARE(w.assist->composeLabel(), QStringLiteral("mnemonic"));
        w.assist->toggleLabel(QStringLiteral("mnemonic"));
        QVERIFY(w.assist->composeLabel().isEmpty());
        // Closed: a pending look-up never goes out.
        w.assist->onComposeTextChanged(QStringLiteral("another long doubt"));
        // Called while the pause is still running. The wait then goes past the delay, and the
        // count has to stay at the two requests made before.
        w.assist->close();
        QTest::qWait(DiscussionComposeAssist::kSimilarDelayMs + 150);
        QCOMPARE(w.fake.count("GET", similar), 2);
    }

    // The server's answer decides the best-answer texts; the post itself is left to the live event.
    void bestAnswerTexts_data() {
        // 200 and 204 both count as success. The refusal text is the same for 403 and 409 and for
        // marking and unmarking; only the success text depends on the direction.
        QTest::addColumn<bool>("mark");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("marked") << true << 200 << "Marked as best answer.";
        QTest::newRow("unmarked, 204") << false << 204 << "Best-answer mark removed.";
        QTest::newRow("refused") << true << 403 << "Only the doubt author or faculty can mark the best answer.";
        QTest::newRow("unmark refused") << false << 409 << "Only the doubt author or faculty can mark the best answer.";
    }
    void bestAnswerTexts() {
        QFETCH(bool, mark);
        QFETCH(int, status);
        QFETCH(QString, text);
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // The post id "p 1" holds a blank, written %20 in the address. QUrl::path() decodes it, so
        // the expected path and the recorded one both read "p 1" when compared.
        const QString p = apiPath(mark ? QStringLiteral("/discussion/post/p%201/mark-best") : QStringLiteral("/discussion/post/p%201/unmark-best"));
        fake.on("POST", QUrl(ServiceRoots::apiRoot() + (mark ? QStringLiteral("/discussion/post/p%201/mark-best") : QStringLiteral("/discussion/post/p%201/unmark-best"))).path(),
                FakeTransport::Answer::json(status, "{}"));
        // Only the client is set: this flow has to work without any of the callbacks that the
        // menu's other actions use.
        DiscussionPostMenu menu(DiscussionPostMenu::Dependencies{&fake, {}, {}, {}, {}});
        QStringList bars;
        connect(&menu, &DiscussionPostMenu::snackBar, [&](const QString& t, int) { bars << t; });
        testing_support::awaitTask(menu.best(mark, QStringLiteral("p 1")));
        // Comparing the whole list, not just its last entry, also catches a second snack bar for
        // the same action.
        QCOMPARE(bars, QStringList{text});
        QCOMPARE(fake.requests.size(), 1);
        QCOMPARE(fake.requests.first().url.path(), p);
    }

    void copyShareAndBookmark() {
        // The callbacks below capture these locals by reference, so they are declared before the
        // menu and outlive it.
        QString copied;
        QStringList bars;
        bool bookmarkOk = true;
        QStringList bookmarked;
        DiscussionPostMenu::Dependencies d;
        d.copy = [&](QString t) { copied = t; };
        // The co_return is never reached, but it makes the lambda a coroutine. The exception is
        // therefore stored in the task and thrown where the task is awaited, not at the call
        // itself.
        d.share = [](QString, QString) -> QCoro::Task<void> { throw std::runtime_error("no share sheet"); co_return; };
        // bookmarkOk is read by reference at each call, so flipping it between two calls turns the
        // second one into a failure.
        d.bookmark = [&](QString id) -> QCoro::Task<bool> { bookmarked << id; co_return bookmarkOk; };
        DiscussionPostMenu menu(d);
        connect(&menu, &DiscussionPostMenu::snackBar, [&](const QString& t, int) { bars << t; });
        // Content that is blank once trimmed is neither copied nor announced. The trim serves this
        // check only: the next text is copied with its outer blanks kept.
        menu.copyText(Json{{"content", "   "}});
        QVERIFY(copied.isEmpty());
        QVERIFY(bars.isEmpty());
        menu.copyText(Json{{"content", " Look at the RR "}});
        QCOMPARE(copied, QStringLiteral(" Look at the RR "));
        // takeLast() also empties the list, so the check after the share starts from zero and
        // shows that no text was added.
        QCOMPARE(bars.takeLast(), QStringLiteral("Copied."));
        // A failed share copies the text with its footer, silently.
        testing_support::awaitTask(menu.sharePost(Json{{"content", "Rate first."}, {"mcq_display_id_cached", "CARD-003"}}));
        QCOMPARE(copied, QStringLiteral("Rate first.\n\nShared from Morventa ZQD discussion · CARD-003\n") + DiscussionShareHelper::deepLinkFor(QStringLiteral("CARD-003")));
        QVERIFY(bars.isEmpty());
        testing_support::awaitTask(menu.bookmark(QStringLiteral("p1")));
        bookmarkOk = false;
        testing_support::awaitTask(menu.bookmark(QStringLiteral("p2")));
        QCOMPARE(bookmarked, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
        QCOMPARE(bars, (QStringList{QStringLiteral("Saved to your bookmarks."), QStringLiteral("Could not bookmark — please try again.")}));
    }

    // A reaction on a nested reply changes the reply at once and is put back when refused.
    void nestedReplyReactionRollsBack() {
        // Locals are destroyed in reverse order, so the store goes first, ahead of the transport
        // it points to, the messenger and the temporary storage.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", apiPath(QStringLiteral("/discussion/q/q1")), FakeTransport::Answer::json(200, R"({"success":true,"data":{
            "discussion":{"_id":"disc-q1","question_id":"q1","post_count":1},"posts":[{"_id":"p1","content":"first","reply_count":1}]}})"));
        fake.on("GET", apiPath(QStringLiteral("/discussion/post/p1/replies")), FakeTransport::Answer::json(200, R"({"success":true,"data":{
            "replies":[{"_id":"r1","content":"a reply","depth":1,"reaction_counts":{"🎉":2},"my_reaction":null}]}})"));
        // The refusal is held back for 150 ms, which leaves time to see the changed reply before
        // it is put back. The second answer accepts the reaction and carries the server's own
        // counts.
        fake.on("POST", apiPath(QStringLiteral("/discussion/post/r1/react")),
                {FakeTransport::Answer::json(500, "{}").after(150), FakeTransport::Answer::json(200, R"({"success":true,"data":{"my_reaction":"🎉","reaction_counts":{"🎉":3},"upvote_count":0}})")});
        DiscussionThreadStore::Dependencies deps;
        deps.client = &fake;
        DiscussionThreadStore store(DiscussionThreadParams{QStringLiteral("q1"), {}, {}, {}}, deps);
        store.start();
        // The thread has to be loaded before the replies are opened, and the replies before one of
        // them can be reacted to; hence a wait after each step.
        QTRY_COMPARE_WITH_TIMEOUT(store.posts().size(), 1, 5000);
        store.toggleReplies(QStringLiteral("p1"));
        QTRY_COMPARE_WITH_TIMEOUT(store.replies().repliesOf(QStringLiteral("p1")).size(), 1, 5000);
        // Reads the store afresh on each call. A copy taken once would go on showing the state
        // from before the reaction.
        const auto reply = [&] { return store.replies().repliesOf(QStringLiteral("p1")).first(); };
        store.react(QStringLiteral("r1"), QStringLiteral("🎉"));
        // No event loop runs between react() and these checks, so the values come from the local
        // change alone: the reaction is set and the count goes from 2 to 3.
        QCOMPARE(dr::text(reply(), "my_reaction"), QStringLiteral("🎉"));
        QCOMPARE(reply()["reaction_counts"]["🎉"].get<int>(), 3);
        // The refusal has to undo both parts: the own reaction is empty again and the count is
        // back from 3 to 2.
        QTRY_VERIFY_WITH_TIMEOUT(dr::text(reply(), "my_reaction").isEmpty(), 3000);
        QCOMPARE(reply()["reaction_counts"]["🎉"].get<int>(), 2);
        store.react(QStringLiteral("r1"), QStringLiteral("🎉"));
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("POST", apiPath(QStringLiteral("/discussion/post/r1/react"))), 2, 3000);
        // The local change (2 + 1) and the scripted answer both give 3, so this holds whichever of
        // the two is seen. A reaction counted twice would show 4.
        QTRY_COMPARE_WITH_TIMEOUT(reply()["reaction_counts"]["🎉"].get<int>(), 3, 3000);
        QCOMPARE(dr::text(reply(), "my_reaction"), QStringLiteral("🎉"));
        QCOMPARE(dr::text(store.posts().first(), "content"), QStringLiteral("first"));  // the top post is untouched
    }

    void pictureHosts_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        const QUrl api(ServiceRoots::apiRoot());
        // Built from the API root in use, with authority() keeping a port if there is one, so the
        // row holds for any configured root.
        QTest::newRow("the API's host") << api.scheme() + QStringLiteral("://") + api.authority() + QStringLiteral("/media/a.png") << true;
        QTest::newRow("a content host") << "https://cdn.morventazqd.com/x.png" << true;
        // QUrl lower-cases the host while parsing, so upper case in the address makes no
        // difference.
        QTest::newRow("a content host, upper case") << "https://MEDIA.morventazqd.com/x.png" << true;
        // The host has to match as a whole: neither a longer name that begins with a content host
        // nor, in the next row, a sub-domain that ends with one is accepted.
        QTest::newRow("a look-alike suffix") << "https://cdn.morventazqd.com.evil.test/x.png" << false;
        QTest::newRow("a sub-domain of a content host") << "https://a.cdn.morventazqd.com/x.png" << false;
        QTest::newRow("an outside host") << "https://tracker.example/pixel.gif" << false;
        // What stands before the @ is user info; the host that QUrl reports is the part behind it.
        QTest::newRow("a user part naming the host") << "https://cdn.morventazqd.com@evil.test/x.png" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a data address") << "data:image/png;base64,AAAA" << false;
        // A content host alone is not enough, the scheme counts too: ftp is refused, and so is an
        // address without any scheme.
        QTest::newRow("ftp on a content host") << "ftp://cdn.morventazqd.com/x.png" << false;
        QTest::newRow("no scheme") << "//cdn.morventazqd.com/x.png" << false;
    }
    void pictureHosts() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(DiscussionPostBody::isPlatformPicture(QUrl(url)), allowed);
        // In a post: a foreign picture turns every picture of the post into a link.
        bool refused = false;
        const QString md = QStringLiteral("See ![ecg](") + url + QStringLiteral(") here");
        const QString safe = DiscussionPostBody::safeMarkdown(md, &refused);
        QCOMPARE(refused, !allowed);
        // With an allowed picture the markdown has to come back unchanged, character for
        // character; with a refused one it has to differ.
        QCOMPARE(safe == md, allowed);
    }

    void foreignPicturesAreNeverDrawn() {
        // In the literal, \\! is one backslash and an exclamation mark. This escape stops markdown
        // from reading a picture and leaves [text](address), which is a link.
        const QString md = QStringLiteral("![a](https://cdn.morventazqd.com/a.png) and ![b](https://evil.test/b.png) and \\![c](https://evil.test/c.png)");
        bool refused = false;
        const QString safe = DiscussionPostBody::safeMarkdown(md, &refused);
        QVERIFY(refused);
        QVERIFY(safe.contains(QStringLiteral("\\![a]")));
        QVERIFY(safe.contains(QStringLiteral("\\![b]")));
        // The leading blank makes the check exact: with a second backslash put in, a backslash and
        // not the blank would stand before this mark, and the search would fail.
        QVERIFY(safe.contains(QStringLiteral(" \\![c]")));  // escaped already: kept once
        DiscussionPostBody body(md);
        QVERIFY(body.picturesRefused());
        QVERIFY(body.plainText().contains(QLatin1String("b")));
    }

    void mentionMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        QTest::newRow("at the start") << "@rohan hi" << "***@rohan*** hi";
        // A dot belongs to the handle, so the full stop that ends the sentence lands inside the
        // marks too.
        QTest::newRow("after a blank") << "ask @rohan.iyer." << "ask ***@rohan.iyer.***";
        // A letter or a slash right before the @ keeps it plain text. The token look-up at the
        // caret is more lenient and accepts an @ inside a word.
        QTest::newRow("an address") << "mail a@rohan.com" << "mail a@rohan.com";
        QTest::newRow("a path") << "see /x/@rohan" << "see /x/@rohan";
        // Two characters are too short to be marked; three, as in "@abc" below, are enough.
        QTest::newRow("two characters") << "@ro hi" << "@ro hi";
        QTest::newRow("two mentions") << "@abc @def" << "***@abc*** ***@def***";
        QTest::newRow("no at-sign") << "plain" << "plain";
    }
    void mentionMarks() {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QCOMPARE(DiscussionPostBody::withMentionMarkers(text), marked);
    }

    void shareText() {
        DiscussionShareHelper::ThreadShare s;
        s.displayId = QStringLiteral("CARD-003");
        // 120 characters is the longest question shown whole. The one added further down makes
        // 121, which is cut back to 120 plus an ellipsis.
        s.questionText = QString(120, QLatin1Char('a'));
        s.upvotes = 4;
        const QString link = DiscussionShareHelper::deepLinkFor(QStringLiteral("CARD-003"));
        QVERIFY(link.endsWith(QLatin1String("/discuss/CARD-003")));
        // Blank lines count as entries after the split, so a line added to or dropped from the
        // share text moves the later indices.
        QStringList lines = DiscussionShareHelper::buildShareText(s).split(QLatin1Char('\n'));
        QCOMPARE(lines[2], QStringLiteral("Q: ") + QString(120, QLatin1Char('a')));
        // With no post count set, the posts part is left out and the upvotes stand alone.
        QCOMPARE(lines[5], QStringLiteral("👍 4 upvotes"));
        QCOMPARE(lines[6], QStringLiteral("🤖 AI answered"));
        QCOMPARE(lines[9], link);
        QVERIFY(lines.last().endsWith(QLatin1String("/download")));
        s.questionText += QLatin1Char('b');
        s.topic = QStringLiteral("Cardiology");
        s.postCount = 3;
        s.facultyAnswered = true;
        // The topic now takes index 5 and pushes the counts to 6 and the answer line to 7, where
        // the faculty text replaces the AI one.
        lines = DiscussionShareHelper::buildShareText(s).split(QLatin1Char('\n'));
        QCOMPARE(lines[2], QStringLiteral("Q: ") + QString(120, QLatin1Char('a')) + QStringLiteral("…"));
        QCOMPARE(lines[5], QStringLiteral("Topic: Cardiology"));
        QCOMPARE(lines[6], QStringLiteral("💬 3 posts · 👍 4 upvotes"));
        QCOMPARE(lines[7], QStringLiteral("✅ Faculty answered"));
    }

    void stripsMarkdownForSharing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("emphasis and code") << "**Atrial** _fib_ `ECG`" << "Atrial fib ECG";
        // Underscores are removed wherever they stand, even where they mark no emphasis.
        QTest::newRow("an underscore inside a word") << "snake_case" << "snakecase";
        QTest::newRow("picture with alt") << "see ![ecg](http://x/y.png)" << "see ecg";
        // The alt text stands in for a picture; without one a fixed word does, so a post made of a
        // picture alone is not shared as empty text.
        QTest::newRow("picture without alt") << "![](http://x/y.png)" << "[image]";
        QTest::newRow("link") << "[guide](http://x)" << "guide";
        // Only the markers at the start of each line go; the line breaks stay.
        QTest::newRow("heading and bullets") << "# Title\n- one\n> two" << "Title\none\ntwo";
        QTest::newRow("inline markers") << "@@key@@ and %%note%%" << "key and note";
    }
    void stripsMarkdownForSharing() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(DiscussionShareHelper::stripMarkdownForShare(text), plain);
    }

    void cardMenuEntries_data() {
        QTest::addColumn<Json>("summary");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QStringList>("values");
        // Edit, delete and report need an opening post to act on. Without its id only the link
        // entries remain, even on one's own card.
        QTest::newRow("own without an opening post") << Json{{"mcq_display_id", "X"}} << true << QStringList{"copy_link", "share"};
        QTest::newRow("own") << Json{{"op_post_id", "p1"}} << true << QStringList{"edit", "delete", "copy_link", "share"};
        QTest::newRow("another's") << Json{{"op_post_id", " p1 "}} << false << QStringList{"report", "copy_link", "share"};
        // A blank id counts as missing, while " p1 " in the row above counts as present: the id is
        // judged by what is left after trimming.
        QTest::newRow("blank opening post") << Json{{"op_post_id", "  "}} << false << QStringList{"copy_link", "share"};
    }
    void cardMenuEntries() {
        QFETCH(Json, summary);
        QFETCH(bool, mine);
        QFETCH(QStringList, values);
        QStringList got;
        // The lists are compared entry by entry, so the test fixes the order of the menu as well
        // as its content.
        for (const auto& e : DiscussionCardActions::entries(summary, mine)) got << e.value;
        QCOMPARE(got, values);
    }

    // The card's delete, undo and report texts, the reload only after what the server took, and
    // link and share without a display id doing nothing.
    void cardActions() {
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        const QString post = apiPath(QStringLiteral("/discussion/post/p1"));
        // Delete and undo both go out as DELETE on this path, so the four answers are used in call
        // order: 403, 500, an accepted delete, then 410 for the undo.
        fake.on("DELETE", post, {FakeTransport::Answer::json(403, R"({"code":"FORBIDDEN"})"), FakeTransport::Answer::json(500, "oops"),
                                 FakeTransport::Answer::json(200, "{}"), FakeTransport::Answer::json(410, R"({"code":"UNDO_EXPIRED"})")});
        fake.on("POST", apiPath(QStringLiteral("/discussion/post/p1/report")), FakeTransport::Answer::json(200, "{}"));
        QString copied;
        DiscussionCardActions::Dependencies d;
        d.client = &fake;
        d.copy = [&](QString t) { copied = t; };
        d.share = [](QString, QString) -> QCoro::Task<void> { throw std::runtime_error("no share sheet"); co_return; };
        DiscussionCardActions actions(d);
        QStringList bars, notices;
        int reloads = 0;
        connect(&actions, &DiscussionCardActions::snackBar, [&](const QString& t, int) { bars << t; });
        connect(&actions, &DiscussionCardActions::deletedNotice, [&](const QString& id) { notices << id; });
        connect(&actions, &DiscussionCardActions::reloadWanted, [&] { ++reloads; });
        testing_support::awaitTask(actions.remove(QStringLiteral("p1")));
        testing_support::awaitTask(actions.remove(QStringLiteral("p1")));
        // The FORBIDDEN answer gets the ownership text; the 500, whose body is not even JSON, gets
        // the general one.
        QCOMPARE(bars, (QStringList{QStringLiteral("You can only delete your own doubt."), QStringLiteral("Could not delete.")}));
        testing_support::awaitTask(actions.remove(QStringLiteral("p1")));
        // The accepted delete is announced through deletedNotice with the post's id. One reload
        // after three calls shows that the two refused ones asked for none.
        QCOMPARE(notices, QStringList{QStringLiteral("p1")});
        QCOMPARE(reloads, 1);
        testing_support::awaitTask(actions.undo(QStringLiteral("p1")));
        QCOMPARE(bars.last(), QStringLiteral("Could not restore — window may have expired."));
        // Still 1: a refused undo changes nothing on the server, so no reload is asked for.
        QCOMPARE(reloads, 1);
        // This query is what tells an undo from a delete, as method and path are the same.
        QCOMPARE(fake.requests.last().url.query(), QStringLiteral("undo=true"));

        testing_support::awaitTask(actions.report(QStringLiteral("p1"), QStringLiteral("spam"), QStringLiteral("   ")));
        // A note that is blank once trimmed is left out of the body altogether, not sent as an
        // empty string.
        QVERIFY(json_kit::parse(fake.requests.last().body) == (Json{{"reason", "spam"}}));
        QCOMPARE(bars.last(), QStringLiteral("Reported. Our team will review."));

        bars.clear();
        // The question id does not stand in for a missing display id.
        actions.copyLink(Json{{"question_id", "q1"}});
        testing_support::awaitTask(actions.share(Json{{"question_id", "q1"}}));
        QVERIFY(bars.isEmpty());
        QVERIFY(copied.isEmpty());
        testing_support::awaitTask(actions.share(Json{{"mcq_display_id", "CARD-003"}}));
        QCOMPARE(copied, DiscussionShareHelper::deepLinkFor(QStringLiteral("CARD-003")));
        // Here the fallback copies the link alone and says so, unlike the post menu's share, which
        // copies text and footer and stays silent.
        QCOMPARE(bars, QStringList{QStringLiteral("Share failed — link copied instead.")});
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below the class;
// without that its meta-object is missing at link time.
REGISTER_TEST(DiscussionComposeAssistTest);
#include "discussion_compose_assist_test.moc"
