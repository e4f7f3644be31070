/*
 * Feeds hand-written live events to DiscussionLiveApplier::apply and checks what they leave behind
 * in the thread's posts, its record and the AI answer tracker. Small builders turn JSON text into
 * events and post lists, and the lists are turned back into text for comparison. The table-driven
 * test gives each row fresh lists and a fresh tracker, so its rows are independent. The later
 * tests send several events through the same lists and tracker, so there the order of the apply
 * calls matters.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_live_applier.h"
#include "tests/support/test_registry.h"

namespace {

Json parse(const char* text) { return Json::parse(text); }

// For events that carry a whole post; `meta` stays as default-constructed. The type is not checked
// here, so a misspelt one goes to the applier as it is.
DiscussionLiveEvent postEvent(const QString& type, const char* post) {
    DiscussionLiveEvent e;
    e.type = type;
    e.questionId = QStringLiteral("q1");
    e.post = parse(post);
    return e;
}

// For events that refer to a post already in the list: the target is the `post_id` inside the
// meta, and `post` is left unset.
DiscussionLiveEvent metaEvent(const QString& type, const char* meta) {
    DiscussionLiveEvent e;
    e.type = type;
    e.questionId = QStringLiteral("q1");
    e.meta = parse(meta);
    return e;
}

QList<Json> listOf(const char* array) {
    QList<Json> out;
    for (const Json& p : parse(array)) out << p;
    return out;
}

QString dump(const QList<Json>& posts) {
    Json a = Json::array();
    for (const Json& p : posts) a.push_back(p);
    return QString::fromStdString(a.dump());
}

}  // namespace

// What one live event does to an open thread's posts: appending, dedupe by id, an AI answer
// completed in place, meta events on the post they name.
class DiscussionLiveApplierTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with appliesEvents by name and runs that once per row. Only the
    // first row expects the count to be invalidated.
    void appliesEvents_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<DiscussionLiveEvent>("event");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("invalidates");
        // Shared start for several rows: a plain post, then an AI answer still streaming with only
        // "Th" received.
        const QString two = R"([{"_id":"a","content":"hi"},{"_id":"b","author_type":"ai","content":"Th","streaming":true}])";
        QTest::newRow("new post appended") << QString(R"([{"_id":"a"}])") << postEvent("new_post", R"({"_id":"c","content":"x"})")
                                           << QString(R"([{"_id":"a"},{"_id":"c","content":"x"}])") << true;
        // The stored "old" content must survive: a repeated new_post is dropped, not merged.
        QTest::newRow("duplicate new post ignored") << QString(R"([{"_id":"a","content":"old"}])") << postEvent("new_post", R"({"_id":"a","content":"new"})")
                                                    << QString(R"([{"_id":"a","content":"old"}])") << false;
        // `id` stands in where `_id` is absent, and ids match by their text, so the number 42 and
        // the string "42" are one post. The same check applies to ai_start.
        QTest::newRow("id fallback settles duplicates") << QString(R"([{"id":42}])") << postEvent("ai_start", R"({"id":"42"})")
                                                        << QString(R"([{"id":42}])") << false;
        QTest::newRow("post without id ignored") << QString("[]") << postEvent("new_post", R"({"content":"x"})") << QString("[]") << false;
        // The event is merged over the stored post: author_type survives although the event lacks
        // it, and streaming turns false without being sent.
        QTest::newRow("ai_response overwrites in place") << two
                                                         << postEvent("ai_response", R"({"_id":"b","content":"The answer","ai_metadata":{"key_concept":"K"}})")
                                                         << QString(R"([{"_id":"a","content":"hi"},{"_id":"b","author_type":"ai","content":"The answer","streaming":false,"ai_metadata":{"key_concept":"K"}}])")
                                                         << false;
        // Unlike an appended new_post, this one leaves the count valid.
        QTest::newRow("ai_response for an unknown post appends finished") << QString(R"([{"_id":"a"}])") << postEvent("ai_response", R"({"_id":"z","content":"done"})")
                                                                          << QString(R"([{"_id":"a"},{"_id":"z","content":"done","streaming":false}])") << false;
        // "Th" plus "e answer" gives "The answer"; streaming stays true, because a chunk never
        // finishes an answer.
        QTest::newRow("chunks join in order") << two << metaEvent("ai_chunk", R"({"post_id":"b","delta":"e answer"})")
                                              << QString(R"([{"_id":"a","content":"hi"},{"_id":"b","author_type":"ai","content":"The answer","streaming":true}])") << false;
        QTest::newRow("empty chunk changes nothing") << two << metaEvent("ai_chunk", R"({"post_id":"b","delta":""})") << two << false;
        // A chunk neither creates a post nor is kept for a later start.
        QTest::newRow("chunk before its start is lost") << QString(R"([{"_id":"a"}])") << metaEvent("ai_chunk", R"({"post_id":"b","delta":"x"})")
                                                        << QString(R"([{"_id":"a"}])") << false;
        // A missing body is read as empty text, so the old "x" is erased rather than kept.
        QTest::newRow("edit without body empties") << QString(R"([{"_id":"a","content":"x"}])") << metaEvent("post_edited", R"({"post_id":"a"})")
                                                   << QString(R"([{"_id":"a","content":"","is_edited":true}])") << false;
        // The whole map is replaced, so 👍 disappears. 2.9 is cut to 2, and the text "4" counts as
        // 0 because it is not a number. upvote_count is not in the event and stays 3.
        QTest::newRow("reactions replaced and truncated") << QString(R"([{"_id":"a","reaction_counts":{"👍":1},"upvote_count":3}])")
                                                          << metaEvent("react_toggled", R"({"post_id":"a","reaction_counts":{"🔥":2.9,"💡":"4"}})")
                                                          << QString(R"([{"_id":"a","reaction_counts":{"🔥":2,"💡":0},"upvote_count":3}])") << false;
        // The empty options list is passed over, yet total_votes from the same event still moves
        // from 1 to 5.
        QTest::newRow("poll with no options keeps them") << QString(R"([{"_id":"a","poll":{"question":"Q","options":[{"text":"x","votes":1}],"total_votes":1}}])")
                                                         << metaEvent("poll_voted", R"({"post_id":"a","options":[],"total_votes":5})")
                                                         << QString(R"([{"_id":"a","poll":{"question":"Q","options":[{"text":"x","votes":1}],"total_votes":5}}])") << false;
        // The trailing 3 is not an option object and is skipped; y goes from 0 to 1, and
        // total_votes is added where the poll had none.
        QTest::newRow("poll takes live votes") << QString(R"([{"_id":"a","poll":{"options":[{"text":"x","votes":1},{"text":"y","votes":0}]}}])")
                                               << metaEvent("poll_voted", R"({"post_id":"a","options":[{"text":"x","votes":1},{"text":"y","votes":1},3],"total_votes":2})")
                                               << QString(R"([{"_id":"a","poll":{"options":[{"text":"x","votes":1},{"text":"y","votes":1}],"total_votes":2}}])") << false;
        // Marking b must also clear the flag on a, or two posts would show as accepted.
        QTest::newRow("one best answer") << QString(R"([{"_id":"a","is_accepted_answer":true},{"_id":"b"}])") << metaEvent("best_marked", R"({"post_id":"b"})")
                                         << QString(R"([{"_id":"a","is_accepted_answer":false},{"_id":"b","is_accepted_answer":true}])") << false;
        QTest::newRow("cancel removes the post") << two << metaEvent("ai_cancel", R"({"post_id":"b"})") << QString(R"([{"_id":"a","content":"hi"}])") << false;
        // The meta names no post, so the match is on streaming AI posts; the plain post stays.
        QTest::newRow("failure removes every streaming AI post") << two << metaEvent("ai_failed", R"({})") << QString(R"([{"_id":"a","content":"hi"}])") << false;
    }
    void appliesEvents() {
        QFETCH(QString, before);
        QFETCH(DiscussionLiveEvent, event);
        QFETCH(QString, after);
        QFETCH(bool, invalidates);
        DiscussionThreadLists lists;
        lists.posts = listOf(before.toUtf8().constData());
        AiAnswerTracker ai;
        const auto outcome = DiscussionLiveApplier::apply(lists, ai, event, Clock::now());
        // The expected text is parsed and dumped too, so its spacing cannot cause a mismatch.
        QCOMPARE(dump(lists.posts), QString::fromStdString(Json::parse(after.toStdString()).dump()));
        QCOMPARE(outcome.invalidateCount, invalidates);
    }

    // Any chunk for a post in the list tells the tracker the answer is alive, an empty one too:
    // the loads that found it without a chunk start counting again.
    void anyChunkResetsTheLoadCount() {
        for (const char* delta : {"more", ""}) {
            DiscussionThreadLists lists;
            lists.posts = listOf(R"([{"_id":"b","author_type":"ai","streaming":true,"content":"Th"}])");
            AiAnswerTracker ai;
            const QDateTime now = Clock::now();
            // The load finds b still streaming without a chunk, which brings the count to 1;
            // without this step the later 0 would prove nothing.
            ai.rearmAfterLoad(lists.posts, now);
            QCOMPARE(ai.phantomReloadCount(), 1);
            // The delta is spliced in unescaped, so it must hold no quotes or backslashes.
            const QByteArray meta = QByteArray(R"({"post_id":"b","delta":")") + delta + "\"}";
            DiscussionLiveApplier::apply(lists, ai, metaEvent(QStringLiteral("ai_chunk"), meta.constData()), now);
            QCOMPARE(ai.phantomReloadCount(), 0);
        }
    }

    // The thread record learns the best answer; a deletion keeps a tombstone in place.
    void threadRecordAndTombstone() {
        DiscussionThreadLists lists;
        lists.posts = listOf(R"([{"_id":"a"},{"_id":"b"}])");
        AiAnswerTracker ai;
        const QDateTime now = Clock::now();
        DiscussionLiveApplier::apply(lists, ai, metaEvent("best_marked", R"({"post_id":"b"})"), now);
        QCOMPARE(lists.thread["best_post_id"].get<std::string>(), "b");
        DiscussionLiveApplier::apply(lists, ai, metaEvent("best_unmarked", R"({"post_id":"b"})"), now);
        // Reading a key that is not there through operator[] also yields null, so this holds
        // whether the key is nulled or removed.
        QVERIFY(lists.thread["best_post_id"].is_null());
        DiscussionLiveApplier::apply(lists, ai, metaEvent("post_deleted", R"({"post_id":"a","deleted_by":"author"})"), now);
        QCOMPARE(lists.posts.size(), 2);
        QCOMPARE(lists.posts[0]["deleted_by"].get<std::string>(), "author");
        // The event sends no deleted_at, so the applier has to supply one; only its presence is
        // checked.
        QVERIFY(!QString::fromStdString(lists.posts[0]["deleted_at"].get<std::string>()).isEmpty());
    }

    // AI events change the tracking state: a start clears an earlier failure, a server failure
    // records its reason and whether a retry is offered ("true" as text counts, 1 does not).
    void aiEventsChangeTheTracking_data() {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("retry");
        QTest::newRow("text true") << R"({"post_id":"b","reason":"quota","retry_available":"true"})" << "quota" << true;
        QTest::newRow("number one") << R"({"reason":"quota","retry_available":1})" << "quota" << false;
        // With no reason in the meta, the recorded one falls back to "unknown".
        QTest::newRow("no reason") << R"({"retry_available":true})" << "unknown" << true;
    }
    void aiEventsChangeTheTracking() {
        QFETCH(QString, meta);
        QFETCH(QString, reason);
        QFETCH(bool, retry);
        DiscussionThreadLists lists;
        lists.posts = listOf(R"([{"_id":"s1"},{"_id":"b","author_type":"ai","streaming":true}])");
        AiAnswerTracker ai;
        const QDateTime now = Clock::now();
        DiscussionLiveApplier::apply(lists, ai, metaEvent("ai_failed", meta.toUtf8().constData()), now);
        QVERIFY(ai.failure());
        QCOMPARE(ai.failure()->reason, reason);
        QCOMPARE(ai.failure()->retryAvailable, retry);
        // Each row expects s1, the post before the AI answer, even where the meta has no post_id.
        QCOMPARE(ai.failure()->studentPostId, QStringLiteral("s1"));
        // This needs the failure recorded above still in the same tracker, otherwise the clearing
        // would go untested.
        DiscussionLiveApplier::apply(lists, ai, postEvent("ai_start", R"({"_id":"c","author_type":"ai","streaming":true})"), now);
        QVERIFY(!ai.failure());
    }
};

REGISTER_TEST(DiscussionLiveApplierTest);
#include "discussion_live_applier_test.moc"
