/*
 * Runs the annotation and video position services against scripted server answers and checks both
 * what was sent and what came back. Before a test or data row, `init` builds a new world with a
 * signed-in token, so request lists and clock readings belong to that row alone. A test scripts an
 * answer for a path, awaits the service call, then compares the result with the recorded requests
 * or the time spent on the world's clock. An empty optional means the call gave nothing, which is
 * kept apart from a successful but empty result.
 */
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/recents/video_position_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

const QString kAnnotationChanges = QStringLiteral("/notes-annotations-v2/changes");
const QString kByTag = QStringLiteral("/notes-annotations-v2/by-tag");

Answer ok(const Json& body) { return Answer::json(200, QByteArray::fromStdString(body.dump())); }

}  // namespace

// The versioned notes-annotations client (token, reply rules, record coercion, addresses, time
// limits that bound the retries) and the video resume point read from the server.
class NotesAnnotationsV2Test : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;

    testing_support::FakeTransport& net() { return world_->net(); }
    static QString api(const QString& path) { return ServicesWorld::apiPath(path); }
    NotesAnnotationsV2Service& v2() { return NotesAnnotationsV2Service::instance(); }
    // Scripts the answer and asks for the changes of "c1" from version 0. Tests call it several
    // times in a row, so they count on a later answer for the same path replacing the earlier one.
    std::optional<AnnotationChanges> changesWith(const Json& body) {
        net().on("GET", api(kAnnotationChanges), ok(body));
        return awaitTask(v2().changesSince(QStringLiteral("c1"), 0));
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        world_->signIn(QStringLiteral("tok-abc"));
    }
    void cleanup() { world_.reset(); }

    // Without a token nothing is sent and every request gives none; the cursor still works.
    void withoutTokenNothingIsSent() {
        // Undoes the sign-in from `init`; the calls below have otherwise valid arguments, so the
        // missing token is the sole reason for them to give nothing.
        world_->signOut();
        QVERIFY(!awaitTask(v2().upsertBatch({Json{{"annotation_id", "a"}}}, QStringLiteral("c1"))));
        QVERIFY(!awaitTask(v2().deleteBatch({QStringLiteral("a")}, QStringLiteral("c1"))));
        QVERIFY(!awaitTask(v2().changesSince(QStringLiteral("c1"), 0)));
        QVERIFY(!awaitTask(v2().listByTag(QString(), QStringLiteral("__any__"))));
        QVERIFY(!awaitTask(v2().tagHistogram()));
        QCOMPARE(net().requests.size(), 0);
        // The cursor is kept per content id: 12 stored for "c1" leaves "other" at 0, the value for
        // an id never stored.
        v2().setLastSeenVersion(QStringLiteral("c1"), 12);
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c1")), qint64(12));
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("other")), qint64(0));
        QCOMPARE(NotesAnnotationsV2Service::versionPrefsKey(QStringLiteral("c1")), QStringLiteral("annv2:lastVer:c1"));
    }

    // The request: body, token as stored, JSON type; empty input sends nothing.
    void upsertRequestAndReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("appliedCount");  // -1: none
        // The list holds one object and the number 5, so one item remains: a bad element is
        // skipped without failing the whole reply.
        QTest::newRow("applied items, non-objects dropped") << ok(Json{{"success", true}, {"applied", Json::array({Json{{"version", 1}}, 5})}}) << 1;
        // Zero, not -1: the batch was accepted and merely lists no items, so the caller must not
        // take it for a failure.
        QTest::newRow("success without applied") << ok(Json{{"success", true}}) << 0;
        QTest::newRow("success false") << ok(Json{{"success", false}, {"applied", Json::array()}}) << -1;
        // Only the JSON boolean counts as success; the text "true" is refused, although numbers
        // sent as text are accepted elsewhere in these replies.
        QTest::newRow("success as text") << ok(Json{{"success", "true"}}) << -1;
        // The body claims success, so this row shows that the status is checked as well.
        QTest::newRow("status 500") << Answer::json(500, R"({"success":true})") << -1;
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << -1;
        QTest::newRow("a list") << Answer::json(200, "[]") << -1;
        QTest::newRow("connection refused") << Answer::fail(Fault::Connection) << -1;
    }
    void upsertRequestAndReplies() {
        QFETCH(Answer, answer);
        QFETCH(int, appliedCount);
        net().on("POST", api(QStringLiteral("/notes-annotations-v2/upsert")), answer);
        const Json a{{"annotation_id", "a1"}, {"color", "#FFE066"}};
        const auto result = awaitTask(v2().upsertBatch({a}, QStringLiteral("c1")), 60'000);
        QCOMPARE(result ? int(result->size()) : -1, appliedCount);
        // Failing rows may send the request more than once, so the first one is inspected and the
        // number of requests is left unchecked here.
        const HttpRequest& sent = net().requests.first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QVERIFY(Json::parse(sent.body.toStdString()) == (Json{{"contentId", "c1"}, {"annotations", Json::array({a})}}));
        // The token goes out bare, with no scheme word in front of it.
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-abc"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));

        // Counted afresh because the call above may have retried. An empty batch or an empty
        // content id then gives an empty list, not a failure, and must leave this count unchanged.
        const int before = int(net().requests.size());
        const auto emptyUpsert = awaitTask(v2().upsertBatch({}, QStringLiteral("c1")));
        QVERIFY(emptyUpsert && emptyUpsert->isEmpty());
        const auto noContent = awaitTask(v2().deleteBatch({QStringLiteral("a")}, QString()));
        QVERIFY(noContent && noContent->isEmpty());
        QCOMPARE(int(net().requests.size()), before);
    }

    // Records read leniently: page index, box and dates coerced; missing texts empty.
    void changeRecordsAreCoerced() {
        // The first record mixes usable and unusable values, the second has a real page index and
        // a box sent as text, the third a boolean page index. The last element is no object and is
        // dropped, so three records remain out of four.
        const auto changes = changesWith(Json{
            {"success", true},
            {"maxVersion", "41"},
            {"items", Json::array({Json{{"page_index", "12"}, {"bbox", Json::array({"1", 2.5, nullptr, 3})},
                                        {"updated_at", "2024-05-02T18:20:00.000Z"}, {"deleted_at", ""}, {"created_at", "soon"},
                                        {"color", nullptr}, {"selected_text", "Troponin"}},
                                   Json{{"page_index", 12.9}, {"bbox", "0,0,1,1"}, {"type_simple", "ink"}},
                                   Json{{"page_index", true}, {"type_simple", nullptr}}, "not an object"})}});
        QVERIFY(changes);
        QCOMPARE(changes->maxVersion, qint64(41));
        QCOMPARE(changes->items.size(), 3);
        const AnnotationV2& a = changes->items[0];
        QCOMPARE(a.pageIndex, qint64(12));
        // Box entries are stricter than the page index: the text "1" becomes 0 while the page
        // index "12" is read as 12. Null also becomes 0, so the four positions keep their places.
        QCOMPARE(a.bbox, (QList<double>{0, 2.5, 0, 3}));
        QCOMPARE(a.updatedAt, std::optional<QDateTime>(QDateTime(QDate(2024, 5, 2), QTime(18, 20), Qt::UTC)));
        // An empty date and the unreadable "soon" both give no date, and neither causes the record
        // to be dropped.
        QVERIFY(!a.deletedAt);
        QVERIFY(!a.createdAt);
        QCOMPARE(a.color, QString());
        QCOMPARE(a.typeSimple, QStringLiteral("other"));
        QCOMPARE(a.selectedText, QStringLiteral("Troponin"));
        // 12.9 is cut to 12, not rounded to 13.
        QCOMPARE(changes->items[1].pageIndex, qint64(12));
        // A box that is not a list gives an empty one, in contrast to a list with bad entries,
        // which keeps its length.
        QVERIFY(changes->items[1].bbox.isEmpty());
        QCOMPARE(changes->items[1].typeSimple, QStringLiteral("ink"));
        QCOMPARE(changes->items[2].pageIndex, qint64(0));
        QCOMPARE(changes->items[2].typeSimple, QStringLiteral("other"));

        // A refused reply gives nothing even with a valid item list, while a successful one
        // without a version gives 0. An empty content id gives nothing here, unlike `deleteBatch`,
        // which answers it with an empty list.
        QVERIFY(!changesWith(Json{{"success", false}, {"items", Json::array()}}));
        QCOMPARE(changesWith(Json{{"success", true}})->maxVersion, qint64(0));
        QVERIFY(!awaitTask(v2().changesSince(QString(), 0)));
    }

    // The tag listing's address: the tag as given (encoded), the trimmed search only when it
    // holds something, 200 from offset 0.
    void tagListingAddress_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("query");
        QTest::newRow("word with spaces around") << QStringLiteral("  troponin ") << QStringLiteral("high-yield")
                                                 << QStringLiteral("tag=high-yield&q=troponin&limit=200&skip=0");
        // A search of spaces trims to nothing, so `q` is left out altogether and not sent empty.
        QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("__any__") << QStringLiteral("tag=__any__&limit=200&skip=0");
        // A raw "&" would end the search value and start another parameter, so it has to travel as
        // %26; the space in the tag becomes %20.
        QTest::newRow("text needing encoding") << QStringLiteral("a&b") << QStringLiteral("to do") << QStringLiteral("tag=to%20do&q=a%26b&limit=200&skip=0");
    }
    void tagListingAddress() {
        QFETCH(QString, search);
        QFETCH(QString, tag);
        QFETCH(QString, query);
        net().on("GET", api(kByTag),
                 ok(Json{{"success", true}, {"total", "3"},
                         {"items", Json::array({Json{{"content_id", "n1"}, {"content_title", "Cardiology"}, {"page_index", 2.7}, {"tag", "high-yield"},
                                                     {"selected_text", "x"}, {"bbox", Json::array({1, 2})}, {"updated_at", 5}}})}}));
        const auto page = awaitTask(v2().listByTag(search, tag));
        QVERIFY(page);
        // Compared in encoded form, since the default form of `query` may show %20 as a plain
        // space and hide a difference in encoding.
        QCOMPARE(net().requests.first().url.query(QUrl::FullyEncoded), query);
        // The total comes from the server's own field, here the text "3", and not from counting
        // the single item returned.
        QCOMPARE(page->total, qint64(3));
        QCOMPARE(page->items.size(), 1);
        QCOMPARE(page->items[0].contentTitle, QStringLiteral("Cardiology"));
        QCOMPARE(page->items[0].pageIndex, qint64(2));
        // A number where a date text belongs gives no date, and the item is still listed.
        QVERIFY(!page->items[0].updatedAt);
    }

    // Counts are read from the text "4" and the real 2.0 alike, and the entries keep the order the
    // server sent.
    void tagHistogram() {
        net().on("GET", api(QStringLiteral("/notes-annotations-v2/tag-histogram")),
                 ok(Json{{"success", true}, {"items", Json::array({Json{{"tag", "revise"}, {"count", "4"}}, Json{{"tag", "high-yield"}, {"count", 2.0}}})}}));
        const auto counts = awaitTask(v2().tagHistogram());
        QVERIFY(counts);
        QCOMPARE(counts->size(), 2);
        QCOMPARE(counts->at(0).tag, QStringLiteral("revise"));
        QCOMPARE(counts->at(0).count, qint64(4));
        QCOMPARE(counts->at(1).count, qint64(2));
    }

    // The time limit covers the wrapper's retries: a server that keeps failing with 503 is given
    // up at 15 s for the changes feed, and one that never answers at 20 s for an upsert.
    void timeLimitsBoundTheRetries_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("upsert");
        QTest::addColumn<qint64>("limitMs");
        // At 6 s an answer, two tries take at least 12 s and a third could not finish before 18 s,
        // so the 15 s limit has to cut in while retries are still going on.
        QTest::newRow("changes, gateway failures") << Answer::json(503, "{}").after(6'000) << false << qint64(15'000);
        QTest::newRow("upsert, no answer") << Answer::fail(Fault::Hang) << true << qint64(20'000);
    }
    void timeLimitsBoundTheRetries() {
        QFETCH(Answer, answer);
        QFETCH(bool, upsert);
        QFETCH(qint64, limitMs);
        // No path is scripted, so the fallback serves both the POST and the GET variant of this
        // test.
        net().setFallback(answer);
        const qint64 started = world_->clock().nowMs();
        if (upsert) QVERIFY(!awaitTask(v2().upsertBatch({Json{{"annotation_id", "a"}}}, QStringLiteral("c1"))));
        else QVERIFY(!awaitTask(v2().changesSince(QStringLiteral("c1"), 0)));
        // An exact match: giving up early, or starting the limit anew for a retry, would change
        // the elapsed time and fail the row.
        QCOMPARE(world_->clock().nowMs() - started, limitMs);
    }

    // The resume point: one try of at most 6 s; anything but a 200 object saying "success":
    // true gives nothing.
    void videoPosition_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("expected");  // -1: nothing
        QTest::newRow("integer") << ok(Json{{"success", true}, {"position_seconds", 142}, {"duration_seconds", 284}, {"completed", false}}) << qint64(142);
        QTest::newRow("real truncated") << ok(Json{{"success", true}, {"position_seconds", 12.9}}) << qint64(12);
        // A missing position reads as 0, the start of the video, which differs from -1, where no
        // resume point was obtained at all.
        QTest::newRow("missing position") << ok(Json{{"success", true}}) << qint64(0);
        QTest::newRow("success false") << ok(Json{{"success", false}, {"position_seconds", 90}}) << qint64(-1);
        // The body looks like a good answer, so only the status can make this row give nothing.
        QTest::newRow("status 404") << Answer::json(404, R"({"success":true,"position_seconds":90})") << qint64(-1);
        QTest::newRow("not JSON") << Answer::json(200, "oops") << qint64(-1);
        QTest::newRow("gateway failure, no retry") << Answer::json(503, "{}") << qint64(-1);
        QTest::newRow("no answer") << Answer::fail(Fault::Hang) << qint64(-1);
    }
    void videoPosition() {
        QFETCH(Answer, answer);
        QFETCH(qint64, expected);
        // The id contains a space, so the request is also tried with an id that needs encoding in
        // an address.
        net().on("GET", api(QStringLiteral("/video/vid 1/position")), answer);
        const qint64 started = world_->clock().nowMs();
        const auto position = awaitTask(VideoPositionService::instance().fetch(QStringLiteral("vid 1")));
        QCOMPARE(position ? position->positionSeconds : -1, expected);
        // Checked only when there is a position, as -1 in the table stands for nothing and is no
        // real time.
        if (position) QCOMPARE(position->position(), std::chrono::seconds(expected));
        // Exactly one request, also for the 503 and the unanswered row: this call is not retried,
        // unlike those bounded above.
        QCOMPARE(net().requests.size(), 1);
        QCOMPARE(net().requests.first().headers.value("Authorization"), QByteArray("tok-abc"));
        // An upper bound and not an exact time, because most rows are answered at once and only
        // the hanging one has to wait for the limit.
        QVERIFY(world_->clock().nowMs() - started <= VideoPositionService::kTimeoutMs);
    }

    // The empty id is tried while still signed in, and a valid id only after signing out, so
    // either call has a single reason to give nothing. The count at the end covers both.
    void videoPositionNeedsIdAndToken() {
        QVERIFY(!awaitTask(VideoPositionService::instance().fetch(QString())));
        world_->signOut();
        QVERIFY(!awaitTask(VideoPositionService::instance().fetch(QStringLiteral("v1"))));
        QCOMPARE(net().requests.size(), 0);
    }
};
REGISTER_TEST(NotesAnnotationsV2Test);

#include "notes_annotations_v2_test.moc"
