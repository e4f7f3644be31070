/*
 * Checks the community home by driving its stores, text helpers and widgets against canned answers
 * and comparing what they expose. Qt Test runs the private slots one by one, and a slot whose name
 * ends in _data supplies the rows for the slot it is named after. Tests that go to the network
 * create temporary storage, a current Messenger and a FakeTransport first, then the store or
 * screen, because requests have to find those already in place. The small helpers at the top build
 * the paths, headers and JSON that the tests share. Layout and colour are checked on real widgets,
 * in one case by reading painted pixels.
 */
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_contributors.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/store/discussion_leaderboard.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_signed_in_user.h"
#include "app/modules/discussion/view/discussion_challenge_card.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_home_tab_bar.h"
#include "app/modules/discussion/view/discussion_notification_card.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tinted_pill.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_color.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;
namespace dcon = discussion_contributors;
namespace pt = discussion_preview_text;

namespace {
// Keeps just the path of the full API address, because answers are registered by path: a request
// carrying "?limit=50" still meets the answer registered for the bare path.
QString homeApiPath(const char* path) { return QUrl(ServiceRoots::apiRoot() + QLatin1String(path)).path(); }
// The summary goes into the JSON text unescaped, so it must not contain a quote or a backslash.
QByteArray inboxReply(const char* summary) {
    return QStringLiteral(R"({"success":true,"data":{"items":[{"_id":"n1","kind":"reply","summary":"%1"}]}})").arg(QLatin1String(summary)).toUtf8();
}
// The fixed "tok" is looked for again in the inbox test, which proves that these headers reach the
// request.
DiscussionHomeHeaders homeHeaders() { return discussion_home_headers::fixed(HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "tok"}}); }
Json homeJson(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// The community home's rules: the inbox (its query, de-duplication, the newest request's reply
// winning, marking read), the leaderboard's names, tiers and badges, and the preview texts.
class DiscussionHomeStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Every discussion screen knows the signed-in student by the same stored key: "userId",
    // else "user_id", else "userid"; a blank key counts as absent.
    void signedInUserKeyOrder_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("user_id");
        QTest::addColumn<QString>("userid");
        QTest::addColumn<QString>("expected");
        // A marker rather than an empty string, because the rows must tell a key that was never
        // written from one stored as blank.
        const QString none = QStringLiteral("(absent)");
        QTest::newRow("none") << none << none << none << QString();
        QTest::newRow("userId alone") << "u-camel" << none << none << "u-camel";
        QTest::newRow("user_id alone") << none << "u-snake" << none << "u-snake";
        QTest::newRow("userid alone") << none << none << "u-flat" << "u-flat";
        QTest::newRow("userId over user_id") << "u-camel" << "u-snake" << none << "u-camel";
        QTest::newRow("user_id over userid") << none << "u-snake" << "u-flat" << "u-snake";
        QTest::newRow("userId over userid") << "u-camel" << none << "u-flat" << "u-camel";
        QTest::newRow("all three") << "u-camel" << "u-snake" << "u-flat" << "u-camel";
        // The key exists but is blank, so the lookup has to go on to "user_id" instead of
        // returning an empty id.
        QTest::newRow("empty userId falls through") << QString() << "u-snake" << "u-flat" << "u-snake";
        QTest::newRow("all empty") << QString() << QString() << QString() << QString();
    }
    // Each row starts with its own temporary storage, made before the preferences are touched. The
    // "none" row expects an empty id, so a key left over from another row would break it.
    void signedInUserKeyOrder() {
        QFETCH(QString, userId);
        QFETCH(QString, user_id);
        QFETCH(QString, userid);
        QFETCH(QString, expected);
        testing_support::TempStorage dirs;
        Preferences& prefs = Preferences::instance();
        const QList<std::pair<QString, QString>> stored{{"userId", userId}, {"user_id", user_id}, {"userid", userid}};
        // Only keys without the marker are written; an empty value is written too, which is what
        // the blank-key rows depend on.
        for (const auto& [key, value] : stored)
            if (value != QStringLiteral("(absent)")) QVERIFY(prefs.setString(key, value));
        QCOMPARE(discussion_signed_in_user::storedId(), expected);
    }

    void inboxQueryAndDedupe() {
        // Empty filters add no parameter at all, so the unfiltered query is the limit alone.
        QCOMPARE(DiscussionInbox::query({}, {}), QStringLiteral("limit=30"));
        // The topic must be percent-encoded, or its "&" would end the parameter early. The en dash
        // becomes its three UTF-8 bytes, %E2%80%93, and a space becomes %20, not "+".
        QCOMPARE(DiscussionInbox::query(QStringLiteral("Acid–base & more"), QStringLiteral("concept_doubt")),
                 QStringLiteral("limit=30&topic=Acid%E2%80%93base%20%26%20more&label=concept_doubt"));
        // Traced through: " k1 " is trimmed and equals "k1", so b is dropped after a; d repeats
        // c's kind, summary, snippet and question, so it is dropped although its id differs; the
        // second e repeats an id. The empty object and the plain string yield no item, and the
        // numeric id 7 is kept and read as "7".
        const QList<Json> kept = DiscussionInbox::dedupe(homeJson(
            "[{\"_id\":\"a\",\"dedupe_key\":\" k1 \",\"summary\":\"first\"},{\"_id\":\"b\",\"dedupe_key\":\"k1\",\"summary\":\"second\"},"
            "{\"_id\":\"c\",\"kind\":\"reply\",\"summary\":\"s\",\"snippet\":\"x\",\"question_id\":\"q1\"},"
            "{\"_id\":\"d\",\"kind\":\"reply\",\"summary\":\"s\",\"snippet\":\"x\",\"question_id\":\"q1\"},"
            "{\"_id\":\"e\"},{\"_id\":\"e\"},{\"_id\":\"f\"},{},\"not an object\",{\"_id\":7,\"kind\":\"upvote\"}]"));
        QStringList ids;
        for (const Json& k : kept) ids << dr::text(k, "_id");
        QCOMPARE(ids, (QStringList{"a", "c", "e", "f", "7"}));  // with nothing else to tell them apart, the ids do
        QVERIFY(DiscussionInbox::unread(homeJson(R"({"read_at":null})")));
        QVERIFY(!DiscussionInbox::unread(homeJson(R"({"read_at":"2026-01-01T00:00:00Z"})")));
        // A blank display id is left out of the arguments rather than passed on as an empty value.
        QCOMPARE(DiscussionInbox::threadArguments(homeJson(R"({"question_id":"q-1","mcq_display_id":""})")), (QVariantMap{{"questionId", "q-1"}}));
        QVERIFY(DiscussionInbox::threadArguments(homeJson("{}")).isEmpty());
        // Only 1 takes the singular; 0 is plural like 2.
        QCOMPARE(DiscussionChallengeCard::waitingText(1), QStringLiteral("1 doubt waiting"));
        QCOMPARE(DiscussionChallengeCard::waitingText(0), QStringLiteral("0 doubts waiting"));
        QCOMPARE(DiscussionChallengeCard::waitingText(2), QStringLiteral("2 doubts waiting"));
    }

    // A slow reply to the unfiltered inbox arrives after the filtered one: the list keeps the
    // filtered items. A failure shows its status; marking all read reloads.
    void inboxNewestQueryWins() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // The two answers are used in order: the first request gets the one held back for 300 ms,
        // the second gets the immediate one, so the replies arrive in the opposite order to the
        // requests.
        fake.on("GET", homeApiPath("/discussion/inbox"),
                {FakeTransport::Answer::json(200, inboxReply("unfiltered")).after(300), FakeTransport::Answer::json(200, inboxReply("filtered"))});
        DiscussionInbox inbox(homeHeaders(), &fake);
        inbox.load();
        // Setting the label sends the second request by itself; no load() call follows it.
        inbox.setLabel(QStringLiteral("mnemonic"));
        QVERIFY(QTest::qWaitFor([&] { return !inbox.loading(); }, 3000));
        // Loading can end with the filtered reply while the slow one is still on its way. Waiting
        // 400 ms, longer than its 300 ms delay, lets it arrive before the list is checked; without
        // this wait an overwrite by the late reply would go unnoticed.
        QTest::qWait(400);
        QCOMPARE(inbox.items().size(), 1);
        QCOMPARE(dr::text(inbox.items().first(), "summary"), QStringLiteral("filtered"));
        QVERIFY(inbox.filtered());
        QVERIFY(fake.requests.last().url.query(QUrl::FullyEncoded).endsWith(QLatin1String("label=mnemonic")));
        QCOMPARE(fake.requests.last().headers.value("Authorization"), QByteArray("tok"));

        // From here the same path answers 503, and the status has to show up in the error text.
        fake.on("GET", homeApiPath("/discussion/inbox"), FakeTransport::Answer::json(503, "{}"));
        inbox.load();
        QVERIFY(QTest::qWaitFor([&] { return !inbox.loading(); }, 3000));
        QCOMPARE(inbox.error(), QStringLiteral("fetch failed (503)"));

        // Marking one sends its id; marking all sends an empty object and reloads the list.
        fake.on("POST", homeApiPath("/discussion/inbox/mark-read"), FakeTransport::Answer::json(200, R"({"success":true,"data":{}})"));
        fake.on("GET", homeApiPath("/discussion/inbox"), FakeTransport::Answer::json(200, R"({"success":true,"data":{"items":[]}})"));
        QVERIFY(testing_support::awaitTask(inbox.markRead(QStringLiteral("n1"))));
        QVERIFY(json_kit::parse(fake.requests.last().body) == homeJson(R"({"notification_ids":["n1"]})"));
        // An empty id is refused: the task has to end with a false result.
        QVERIFY(!testing_support::awaitTask(inbox.markRead(QString())));
        // Counted after the single markings, so that the difference of one belongs to
        // markAllRead() alone.
        const int before = fake.count("GET", homeApiPath("/discussion/inbox"));
        QVERIFY(testing_support::awaitTask(inbox.markAllRead()));
        QCOMPARE(fake.count("GET", homeApiPath("/discussion/inbox")), before + 1);
        // The error left by the 503 has to be gone after a successful reload. Nothing waits
        // between the awaited task and these checks, so the state must be settled when the task
        // ends.
        QVERIFY(inbox.error().isEmpty());
        QVERIFY(inbox.items().isEmpty());
        QVERIFY(!inbox.anyUnread());
    }

    // "user_id" may be an object with name fields or a bare id string, and both shapes are
    // covered.
    void contributorNames_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("first and last") << QByteArray(R"({"user_id":{"firstname":"Fatima","lastname":"Sheikh"}})") << "Fatima Sheikh";
        QTest::newRow("first alone") << QByteArray(R"({"user_id":{"firstname":" Rohan "}})") << "Rohan";
        // A first name of spaces counts as missing, and the e-mail address must not stand in for
        // it: showing it would reveal a student's address on the leaderboard.
        QTest::newRow("blank first, e-mail") << QByteArray(R"({"user_id":{"firstname":"  ","email":"a@b.test"}})") << "Student";
        QTest::newRow("e-mail only") << QByteArray(R"({"user_id":{"email":"night.owl@pelskora.test"}})") << "Student";
        QTest::newRow("plain id") << QByteArray(R"({"user_id":"u-c09"})") << "Student";
        QTest::newRow("nothing") << QByteArray("{}") << "Student";
    }
    void contributorNames() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, name);
        QCOMPARE(dcon::displayName(json_kit::parse(entry)), name);
    }

    void tiersAndBadges() {
        // The glyph and the label are separate lookups: for "scholar" the glyph is a plain dot
        // while the label carries a book emoji.
        QCOMPARE(dcon::tierGlyph(QStringLiteral("scholar")), QStringLiteral("·"));
        QCOMPARE(dcon::tierWord(QStringLiteral("scholar")), QStringLiteral("Scholar"));
        QCOMPARE(dcon::tierLabel(QStringLiteral("scholar")), QStringLiteral("📚 Scholar"));
        QCOMPARE(dcon::tierGlyph(QStringLiteral("sage")), QStringLiteral("🏆"));
        // An unknown tier is shown as a newcomer, as are an empty tier and an entry without one,
        // so a new tier name from the server still gets a usable label.
        QCOMPARE(dcon::tierLabel(QStringLiteral("wizard")), QStringLiteral("👋 Newcomer"));
        QCOMPARE(dcon::tierIcon(QStringLiteral("helper")), QStringLiteral("handshake"));
        QCOMPARE(dcon::tierWord(QString()), QStringLiteral("Newcomer"));
        QCOMPARE(dcon::entryTier(homeJson("{}")), QStringLiteral("newcomer"));
        // The literal is split after \x23 because a hex escape takes in every hex digit that
        // follows; joined up, the "4" would become part of the escape instead of giving "#4 of
        // 10". The values test the parsing: 12.9 is cut to 12, not rounded to 13, the number 7 is
        // dropped from the badges, and the missing tier becomes "newcomer".
        const dcon::Reputation r = dcon::Reputation::fromJson(homeJson("{\"score\":12.9,\"badges_earned\":[\"best_answer\",7,\"night_owl\"],\"rank_label\":\"\x23" "4 of 10\"}"));
        QCOMPARE(r.score, qint64(12));
        QCOMPARE(r.tier, QStringLiteral("newcomer"));
        QCOMPARE(r.badges, (QStringList{"best_answer", "night_owl"}));
        QCOMPARE(dcon::badgeLabel(r.badges[0]), QStringLiteral("✅ Best Answer"));
        // A badge key without a label of its own is shown as it came.
        QCOMPARE(dcon::badgeLabel(r.badges[1]), QStringLiteral("night_owl"));
    }

    void leaderboardLoads() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", homeApiPath("/discussion/leaderboard"), FakeTransport::Answer::json(500, "{}"));
        DiscussionLeaderboard board(homeHeaders(), &fake);
        board.load();
        QVERIFY(QTest::qWaitFor([&] { return !board.loading(); }, 3000));
        QCOMPARE(board.error(), QStringLiteral("fetch failed (500)"));
        QVERIFY(fake.requests.last().url.query().contains(QLatin1String("limit=50")));
        // A missing list and a null list both mean an empty leaderboard, not a failure. The first
        // pass also shows that a good answer clears the error left by the 500.
        for (const char* body : {R"({"success":true,"data":{}})", R"({"success":true,"data":{"items":null}})"}) {
            fake.on("GET", homeApiPath("/discussion/leaderboard"), FakeTransport::Answer::json(200, body));
            board.load();
            QVERIFY(QTest::qWaitFor([&] { return !board.loading(); }, 3000));
            QVERIFY(board.error().isEmpty());
            QVERIFY(board.entries().isEmpty());
        }
        // The stats card: nothing is asked without a stored user id; a 404 hides it.
        QVERIFY(!testing_support::awaitTask(DiscussionLeaderboard::reputationOf(QString(), homeHeaders(), &fake)));
        // Taken just before the next call, so exactly one request has to come from the id "u/1".
        const int sent = fake.requests.size();
        QVERIFY(!testing_support::awaitTask(DiscussionLeaderboard::reputationOf(QStringLiteral("u/1"), homeHeaders(), &fake)));
        QCOMPARE(fake.requests.size(), sent + 1);
        // The slash inside the id must travel as %2F; left bare, it would split the id into two
        // path segments and address something else.
        QVERIFY(fake.requests.last().url.toString(QUrl::FullyEncoded).endsWith(QLatin1String("/discussion/user/u%2F1/reputation")));
    }

    void previewTexts_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("preview");
        QTest::newRow("emphasis") << "**Bold** and _italic_ and ***both***" << "Bold and italic and both";
        QTest::newRow("image without alt") << "see ![](https://x/y.png) here" << "see [image] here";
        QTest::newRow("image with alt") << "![ECG strip](https://x/y.png)" << "ECG strip";
        QTest::newRow("link") << "read [the guide](https://x) now" << "read the guide now";
        // Line markers such as "#", "-" and ">" are removed with the spaces after them, while the
        // line breaks stay.
        QTest::newRow("heading and list") << "# Title\n- one\n>  quoted" << "Title\none\nquoted";
        QTest::newRow("markers") << "@@Dr Rao@@ said %%key%% ##tag## ~strike~ ⊘hidden" << "Dr Rao said key tag strike hidden";
        // The language word after the opening fence goes with the fence; only the code between the
        // fences is kept.
        QTest::newRow("code fence") << "```cpp\ncode\n```" << "code";
        // A run of spaces and tabs shrinks to one space, and a carriage return with line feed
        // becomes a single line feed.
        QTest::newRow("spaces") << "a  \t b\r\nc" << "a b\nc";
        QTest::newRow("empty") << "" << "";
    }
    void previewTexts() {
        QFETCH(QString, markdown);
        QFETCH(QString, preview);
        QCOMPARE(pt::stripMarkdown(markdown), preview);
    }

    void relativeTimes() {
        // A fixed "now" is passed in, so the results don't depend on the clock of the machine.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-20T12:00:00Z"), Qt::ISODate);
        // Timestamps are written with milliseconds, so the parser under test has to accept that
        // form. A negative argument gives a time in the future.
        const auto ago = [&](qint64 seconds) { return pt::relativeTime(now.addSecs(-seconds).toString(Qt::ISODateWithMs), now); };
        QCOMPARE(ago(59), QStringLiteral("now"));
        QCOMPARE(ago(60), QStringLiteral("1m"));
        QCOMPARE(ago(3600), QStringLiteral("1h"));
        QCOMPARE(ago(86400), QStringLiteral("1d"));
        // Units are cut down, never rounded up: one second short of seven days is 604799 s, or
        // 6.99 days, and reads "6d". In the same way 13 days is 1.86 weeks and reads "1w".
        QCOMPARE(ago(7 * 86400 - 1), QStringLiteral("6d"));
        QCOMPARE(ago(7 * 86400), QStringLiteral("1w"));
        // A time ten minutes ahead, as a server clock running fast could produce, reads "now"
        // rather than a negative age.
        QCOMPARE(ago(-600), QStringLiteral("now"));
        QCOMPARE(ago(59 * 60), QStringLiteral("59m"));
        QCOMPARE(ago(23 * 3600), QStringLiteral("23h"));
        QCOMPARE(ago(6 * 86400), QStringLiteral("6d"));
        QCOMPARE(ago(13 * 86400), QStringLiteral("1w"));
        QCOMPARE(ago(14 * 86400), QStringLiteral("2w"));
        // Text that is not a date gives an empty string, so no made-up age is shown.
        QCOMPARE(pt::relativeTime(QStringLiteral("yesterday"), now), QString());
    }

    // The unread count follows the server's answer; a refusal or a count that is not a number
    // keeps the last one, and an answer without a count is 0.
    void unreadCountFollowsTheServer_data() {
        QTest::addColumn<int>("status");  // 0: no connection
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");   // after a first answer of 5
        // A fractional count is cut, not rounded: 12.7 becomes 12.
        QTest::newRow("a count") << 200 << QByteArray(R"({"data":{"count":12.7}})") << 12;
        QTest::newRow("no count") << 200 << QByteArray(R"({"data":{}})") << 0;
        QTest::newRow("no data") << 200 << QByteArray(R"({"success":true})") << 0;
        QTest::newRow("count as text") << 200 << QByteArray(R"({"data":{"count":"9"}})") << 5;
        // The body holds a valid count of 9 on purpose: the status alone must be enough to ignore
        // it.
        QTest::newRow("refused") << 500 << QByteArray(R"({"data":{"count":9}})") << 5;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << 5;
        QTest::newRow("no connection") << 0 << QByteArray() << 5;
    }
    void unreadCountFollowsTheServer() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // The first answer sets a known count of 5, so that keeping the last count and falling
        // back to 0 give different results in the second.
        fake.on("GET", homeApiPath("/discussion/inbox/unread-count"),
                {FakeTransport::Answer::json(200, R"({"data":{"count":5}})"),
                 status == 0 ? FakeTransport::Answer::fail(FakeTransport::Fault::Connection) : FakeTransport::Answer::json(status, reply)});
        // The screen is handed no transport, unlike the stores above, yet its counts must come
        // from the fake, which is therefore set up before it.
        DiscussionHomeScreen home;
        testing_support::awaitTask(home.refreshUnread());
        QCOMPARE(home.unreadCount(), 5);
        testing_support::awaitTask(home.refreshUnread());
        QCOMPARE(home.unreadCount(), count);
        // The pill is hidden by an empty text when the count is 0. The rows stay below 100, so the
        // plain number is the right expectation here.
        QCOMPARE(DiscussionHomeTabBar::pillText(home.unreadCount()), count > 0 ? QString::number(count) : QString());
    }

    void notificationKindIcons() {
        // The last two rows pin the fallback: "best_answer" and an empty kind both get the general
        // bell icon name.
        const QList<QPair<const char*, const char*>> rows{{"reply", "reply"}, {"faculty_answer", "verified"}, {"ai_answer", "auto_awesome"},
                                                          {"upvote", "thumb_up"}, {"pinned", "push_pin"}, {"best_answer", "notifications"}, {"", "notifications"}};
        for (const auto& [kind, icon] : rows) QCOMPARE(DiscussionNotificationCard::iconFor(QLatin1String(kind)), QLatin1String(icon));
    }

    // An answer's preview names its source in the source's own colour, bold and upright, before
    // the quoted answer in italics; the student's doubt is recalled only under an answer.
    void notificationPreviewsNameTheirSource() {
        const DiscussionNotificationCard faculty(homeJson(R"({"_id":"n1","kind":"faculty_answer","summary":"Dr. Pillai answered",
            "doubt_snippet":"Why **four** drugs?","snippet":"Start _all_ four early."})"), {});
        // Finds a text by its object name and gives null when the card has not built it; the
        // checks on the reply card rely on that null.
        const auto text = [](const QWidget& card, const char* name) { return card.findChild<KitText*>(QLatin1String(name)); };
        QVERIFY(text(faculty, "DiscussionNotificationDoubtPrefix") && text(faculty, "DiscussionNotificationDoubt"));
        QCOMPARE(text(faculty, "DiscussionNotificationDoubtPrefix")->text(), QStringLiteral("Your doubt: "));
        QCOMPARE(text(faculty, "DiscussionNotificationDoubt")->text(), QStringLiteral("Why four drugs?"));
        KitText* source = text(faculty, "DiscussionNotificationSnippetPrefix");
        QVERIFY(source);
        QCOMPARE(source->text(), QStringLiteral("Faculty: "));
        // The expected colour is looked up for the widget itself, since the tokens depend on the
        // theme the widget is in.
        QCOMPARE(source->textStyle().color, AppTokens::success(source));
        QVERIFY(!source->textStyle().font.italic());
        QVERIFY(source->textStyle().font.weight() >= QFont::Bold);
        KitText* answer = text(faculty, "DiscussionNotificationSnippet");
        // The Markdown is stripped first and the quotation marks are added around the result.
        QCOMPARE(answer->text(), QStringLiteral("\"Start all four early.\""));
        QVERIFY(answer->textStyle().font.italic());
        const DiscussionNotificationCard ai(homeJson(R"({"kind":"ai_answer","summary":"s","snippet":"x"})"), {});
        QCOMPARE(text(ai, "DiscussionNotificationSnippetPrefix")->textStyle().color, AppTokens::accent(&ai));
        // The reply carries a "doubt_snippet" as well, so the missing doubt line must follow from
        // its kind and not from missing data.
        const DiscussionNotificationCard reply(homeJson(R"({"kind":"reply","summary":"s","doubt_snippet":"mine","snippet":"theirs"})"), {});
        QVERIFY(!text(reply, "DiscussionNotificationDoubt"));
        QVERIFY(!text(reply, "DiscussionNotificationSnippetPrefix"));
        QCOMPARE(text(reply, "DiscussionNotificationSnippet")->text(), QStringLiteral("\"theirs\""));
    }

    // The question's id is a small tag drawn on its own fill in the accent, never bare text: on
    // a notification the accent tint with tabular figures, on the challenge the soft accent
    // colour in a fixed-pitch face; in both themes.
    void displayIdTags_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void displayIdTags() {
        QFETCH(bool, dark);
        QWidget window;
        // The theme is set before the cards exist, so they are built with its colours from the
        // start.
        theme_context::setDark(&window, dark);
        // Both cards have the window as parent and are deleted with it when the test returns, even
        // on an early return.
        auto* card = new DiscussionNotificationCard(homeJson(R"({"kind":"reply","summary":"s","mcq_display_id":"MCQ-1234","topic_name_cached":"Heart"})"), {}, &window);
        auto* challenge = new DiscussionChallengeCard(homeJson(R"({"question_id":"q1","mcq_display_id":"MCQ-77","post_count":2})"), &window);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(card);
        column->addWidget(challenge);
        window.resize(600, 500);
        window.show();
        // Sizes and painting mean nothing until the layout has run, so the checks wait until the
        // window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor accent = AppTokens::accent(&window);
        // A failed QVERIFY2 leaves only this lambda, not the test. That is why each call is
        // followed by a look at currentTestFailed(): without it the test would go on to use a tag
        // that may be null.
        const auto check = [&](TintedPill* tag, const QString& name, const QColor& fill) {
            QVERIFY2(tag, qPrintable(name));
            // A tag squeezed below its size hint would have its text cut off.
            QVERIFY2(tag->width() >= tag->sizeHint().width() && tag->height() >= tag->sizeHint().height(), qPrintable(name));
            // Drawn on nothing, so the pixels are the tag's own paint.
            QImage image(tag->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // DrawChildren without DrawWindowBackground keeps the window's background out of the
            // image.
            tag->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // Two pixels in from the left at half height lies in the fill, clear of rounded
            // corners and before the text. This value, converted back from the premultiplied form,
            // serves only the failure message.
            const QColor inside = image.pixelColor(2, image.height() / 2);
            // Compared as stored (premultiplied): a faint tint keeps little of its colour.
            const QRgb got = image.pixel(2, image.height() / 2), want = qPremultiply(fill.rgba());
            // At alpha 31 of 255 a channel of 200 is stored as about 24, so one step of rounding
            // there would be about 8 steps after converting back. Comparing the stored values lets
            // a tolerance of 2 be enough.
            QVERIFY2(std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 && std::abs(qBlue(got) - qBlue(want)) <= 2 &&
                         std::abs(qAlpha(got) - qAlpha(want)) <= 2,
                     qPrintable(name + QStringLiteral(" fill ") + inside.name(QColor::HexArgb) + QStringLiteral(" wanted ") + fill.name(QColor::HexArgb)));
            bool accentInk = false;
            for (int y = 0; y < image.height() && !accentInk; ++y)
                for (int x = 0; x < image.width() && !accentInk; ++x) {
                    const QColor px = image.pixelColor(x, y);
                    // Full opacity is what separates text from fill: a faint accent tint has
                    // nearly the same red, green and blue once converted back, but not alpha 255.
                    // The tolerance of 8 allows for smoothing at the glyph edges.
                    accentInk = px.alpha() == 255 && std::abs(px.red() - accent.red()) <= 8 && std::abs(px.green() - accent.green()) <= 8 &&
                                std::abs(px.blue() - accent.blue()) <= 8;
                }
            QVERIFY2(accentInk, qPrintable(name));
        };
        auto* id = card->findChild<TintedPill*>(QStringLiteral("DiscussionNotificationDisplayId"));
        check(id, QStringLiteral("the notification's id"), kit_color::at(accent, 0.12));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(id->text(), QStringLiteral("MCQ-1234"));
        // The feature and the family are both checked, since digits of equal width are asked for
        // in both ways.
        QVERIFY(id->labelStyle().fontFeatures.contains(QStringLiteral("tnum")));
        QVERIFY(id->labelStyle().font.families().contains(QStringLiteral("Jost Tabular")));
        auto* code = challenge->findChild<TintedPill*>(QStringLiteral("DiscussionChallengeDisplayId"));
        check(code, QStringLiteral("the challenge's id"), AppTokens::accentSoft(&window));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(code->text(), QStringLiteral("MCQ-77"));
        // The style hint is checked rather than a family name, because the font actually used
        // depends on what the machine has installed.
        QCOMPARE(code->labelStyle().font.styleHint(), QFont::Monospace);
    }

    void unreadPill() {
        QCOMPARE(DiscussionHomeTabBar::pillText(0), QString());
        QCOMPARE(DiscussionHomeTabBar::pillText(7), QStringLiteral("7"));
        // 99 is the last count shown exactly; from 100 on the text stays "99+", which keeps the
        // pill narrow.
        QCOMPARE(DiscussionHomeTabBar::pillText(99), QStringLiteral("99"));
        QCOMPARE(DiscussionHomeTabBar::pillText(100), QStringLiteral("99+"));
    }
};

// The class uses Q_OBJECT inside a source file, so the moc output has to be included below, after
// the full class definition.
REGISTER_TEST(DiscussionHomeStoreTest);
#include "discussion_home_store_test.moc"
