/*
 * Checks how VideoEnrichmentService::byUrl finds a lecture's enrichment and remembers it, and how
 * VideoEnrichment::fromJson reads one. The look-up tries its memory, then the content-id route,
 * then the content URL and the fallback URL, and the tests tell these steps apart by the requests
 * the fake network recorded. Memory tests reuse one service over several calls, so the order of
 * those calls and the running request and key counts depend on each other. The reader tests work
 * on plain JSON and send nothing.
 */
#include <QTest>

#include "app/services/enrichment/video_enrichment_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
// Exactly 24 hexadecimal digits, the form the id route accepts. The rows below shorten, lengthen
// or spoil it to get ids that must be ignored.
const QString kVideoEnrichmentHex = QStringLiteral("65f0a1b2c3d4e5f601234567");

// A minimal readable enrichment. The innermost braces form one timeline object and the pair around
// them makes the list, so dropping a pair changes the JSON shape.
Json videoEnrichmentBody(const char* summary) {
    return {{"status", "ready"}, {"video_summary", summary}, {"concept_timeline", {{{"concept", "Preload"}, {"seconds", 40}}}}};
}

// The reply shape of a hit on the URL route: a status of "present" with the object under
// "enrichment".
Answer videoEnrichmentPresent(const char* summary) {
    return StudyWorld::ok({{"status", "present"}, {"enrichment", videoEnrichmentBody(summary)}});
}

// What the fake server saw, path and query, in order ("id" for the content-id route).
QStringList videoEnrichmentTrail(const testing_support::FakeTransport& net) {
    QStringList out;
    // The URL route ends in "/enrichment-by-url", so this suffix matches the id route alone. Other
    // requests are recorded by their encoded query, which also shows how the URL was escaped.
    for (const HttpRequest& r : net.requests)
        out.append(r.url.path().endsWith(QLatin1String("/enrichment")) ? QStringLiteral("id") : r.url.query(QUrl::FullyEncoded));
    return out;
}
}  // namespace

// The lecture enrichment look-up: which routes are asked in which order, what the memory keeps
// under which keys, and how the enrichment object is read.
class VideoEnrichmentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // Each row gives the arguments of one byUrl call, one reply for the id route and a list of
    // replies for the URL route, used in turn. The expected trail shows how far the call went.
    void lookupOrder_data() {
        QTest::addColumn<QString>("contentUrl");
        QTest::addColumn<QString>("contentId");
        QTest::addColumn<QString>("fallbackUrl");
        QTest::addColumn<Answer>("byId");
        QTest::addColumn<QList<Answer>>("byUrl");
        QTest::addColumn<QStringList>("trail");
        QTest::addColumn<QString>("summary");  // empty: nothing found
        const Answer absent = StudyWorld::ok({{"status", "absent"}});
        // Present and an object, but with a number for the summary, so the record itself cannot be
        // read.
        const Answer unreadable = StudyWorld::ok({{"status", "present"}, {"enrichment", {{"video_summary", 12}}}});
        // The status says "absent" while a usable object sits under "data", which tests that the
        // id route goes by the object.
        const Answer viaData = StudyWorld::ok({{"status", "absent"}, {"data", videoEnrichmentBody("from data")}});
        const QString hex = kVideoEnrichmentHex;
        // Holds a space and a plus on purpose: in the query the space becomes "+" and the real
        // plus becomes %2B, so the two stay distinct.
        const QString u1 = QStringLiteral("https://v.test/a b+c.m3u8");
        const QString u2 = QStringLiteral("https://v.test/two.mp4");
        const QString q1 = QStringLiteral("contentUrl=https%3A%2F%2Fv.test%2Fa+b%2Bc.m3u8");
        const QString q2 = QStringLiteral("contentUrl=https%3A%2F%2Fv.test%2Ftwo.mp4");
        // With no URL and no id there is nothing to send, so the trail stays empty.
        QTest::newRow("nothing to ask by") << QString() << QString() << QString() << absent << QList<Answer>{absent} << QStringList{}
                                           << QString();
        // Asking the same URL twice would give a trail of q1, q1.
        QTest::newRow("fallback equal to the url: one candidate")
            << u1 << QString() << u1 << absent << QList<Answer>{absent} << QStringList{q1} << QString();
        // An unusable id is passed over without an error and the URL is asked at once.
        QTest::newRow("short id: no id route") << u1 << QStringLiteral("abc") << QString() << absent
                                               << QList<Answer>{videoEnrichmentPresent("by url")} << QStringList{q1}
                                               << QStringLiteral("by url");
        // Only exactly 24 hexadecimal digits make an id the server can look up.
        QTest::newRow("23 hex digits: no id route") << u1 << hex.left(23) << QString() << absent
                                                    << QList<Answer>{videoEnrichmentPresent("by url")} << QStringList{q1}
                                                    << QStringLiteral("by url");
        // One digit too many: an id that merely starts with 24 good digits must not pass.
        QTest::newRow("25 hex digits: no id route") << u1 << hex + QLatin1Char('a') << QString() << absent
                                                    << QList<Answer>{videoEnrichmentPresent("by url")} << QStringList{q1}
                                                    << QStringLiteral("by url");
        // The length is right here, so only the check of the characters can refuse it.
        QTest::newRow("24 digits, one not hex: no id route") << u1 << hex.left(23) + QLatin1Char('g') << QString() << absent
                                                             << QList<Answer>{videoEnrichmentPresent("by url")} << QStringList{q1}
                                                             << QStringLiteral("by url");
        // The trail holds "id" alone: once the id route yields an object, the URL route is not
        // asked.
        QTest::newRow("server id read from data, status ignored")
            << u1 << hex << QString() << viaData << QList<Answer>{absent} << QStringList{"id"} << QStringLiteral("from data");
        QTest::newRow("id reply without an object falls to the url")
            << u1 << hex << QString() << StudyWorld::ok({{"status", "present"}}) << QList<Answer>{videoEnrichmentPresent("by url")}
            << QStringList{"id", q1} << QStringLiteral("by url");
        QTest::newRow("id route refused, then the url") << u1 << hex << QString() << Answer::json(404, "{}")
                                                        << QList<Answer>{videoEnrichmentPresent("by url")} << QStringList{"id", q1}
                                                        << QStringLiteral("by url");
        // A time-out on the id route does not end the call, unlike a time-out on the URL route
        // further down.
        QTest::newRow("id route time-out, then the url")
            << u1 << hex << QString() << Answer::fail(Fault::Hang) << QList<Answer>{videoEnrichmentPresent("by url")}
            << QStringList{"id", q1} << QStringLiteral("by url");
        // The scripted URL reply stays unused, since an empty content URL is no candidate.
        QTest::newRow("id only: no url to fall back to") << QString() << hex << QString() << Answer::json(404, "{}")
                                                         << QList<Answer>{absent} << QStringList{"id"} << QString();
        QTest::newRow("absent, then the fallback url")
            << u1 << QString() << u2 << absent << QList<Answer>{absent, videoEnrichmentPresent("second")} << QStringList{q1, q2}
            << QStringLiteral("second");
        // A record that fails to read counts like an absent one: the next candidate URL still gets
        // its turn.
        QTest::newRow("unreadable, then the fallback url")
            << u1 << QString() << u2 << absent << QList<Answer>{unreadable, videoEnrichmentPresent("second")} << QStringList{q1, q2}
            << QStringLiteral("second");
        // The second reply would succeed, so an empty summary and a trail of q1 alone show that
        // the fallback was not tried.
        QTest::newRow("time-out of the first url ends the call")
            << u1 << QString() << u2 << absent << QList<Answer>{Answer::fail(Fault::Hang), videoEnrichmentPresent("second")}
            << QStringList{q1} << QString();
        // Differs from the unreadable row above: there "enrichment" is an object with a bad field,
        // here it is plain text, and that stops the call before the fallback.
        QTest::newRow("enrichment that is not an object ends the call")
            << u1 << QString() << u2 << absent
            << QList<Answer>{StudyWorld::ok({{"status", "present"}, {"enrichment", "text"}}), videoEnrichmentPresent("second")}
            << QStringList{q1} << QString();
    }
    void lookupOrder() {
        QFETCH(QString, contentUrl);
        QFETCH(QString, contentId);
        QFETCH(QString, fallbackUrl);
        QFETCH(Answer, byId);
        QFETCH(QList<Answer>, byUrl);
        QFETCH(QStringList, trail);
        QFETCH(QString, summary);
        // Both routes are scripted in every row, so a route missing from the trail was skipped by
        // the service, not left without a reply.
        world_->net().on("GET", StudyWorld::path("/video/content/" + kVideoEnrichmentHex + "/enrichment"), byId);
        world_->net().on("GET", StudyWorld::path("/video/enrichment-by-url"), byUrl);
        VideoEnrichmentService service;
        const auto found = awaitTask(service.byUrl(contentUrl, contentId, fallbackUrl));
        QCOMPARE(videoEnrichmentTrail(world_->net()), trail);
        // A missing result is turned into an empty text, which is how the rows express "nothing
        // found".
        QCOMPARE(found ? found->videoSummary : QString(), summary);
        // Failed look-ups must leave no key behind, or a later call could be answered from an
        // empty entry.
        if (!found) QCOMPARE(service.cachedKeyCount(), 0);
        // Holds for both routes, GET requests included. The row that sends nothing passes with no
        // turn of the loop.
        for (const HttpRequest& r : world_->net().requests) {
            QCOMPARE(r.headers.value("Authorization"), QByteArray("tok-1"));
            QCOMPARE(r.headers.value("Content-Type"), QByteArray("application/json"));
        }
    }

    // An enrichment is kept under every URL of the call and its "id::" key; a cached URL is
    // copied under the call's other URLs, while an id hit leaves the URL keys as they were.
    void memoryKeys() {
        // The reply has no status at all: the id route accepts it for its "enrichment" object.
        world_->net().on("GET", StudyWorld::path("/video/content/" + kVideoEnrichmentHex + "/enrichment"),
                         StudyWorld::ok({{"enrichment", videoEnrichmentBody("one")}}));
        // The URL route only ever answers "absent" here, so any enrichment found by URL must have
        // come from memory.
        world_->net().on("GET", StudyWorld::path("/video/enrichment-by-url"), StudyWorld::ok({{"status", "absent"}}));
        VideoEnrichmentService service;
        // The one call that fetches something. It was given both a URL and an id, so it fills two
        // keys: "u1" and the id key.
        QVERIFY(awaitTask(service.byUrl("u1", kVideoEnrichmentHex)));
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(awaitTask(service.byUrl("u1"))->videoSummary, QStringLiteral("one"));
        // No URL is passed, so this hit proves the id key.
        QVERIFY(awaitTask(service.byUrl(QString(), kVideoEnrichmentHex)));
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(service.cachedKeyCount(), 2);

        // Known under the fallback only: copied under the content URL before it is returned.
        QVERIFY(awaitTask(service.byUrl("u2", QString(), "u1")));
        // The keys are now "u1", the id key and "u2".
        QCOMPARE(service.cachedKeyCount(), 3);
        QVERIFY(awaitTask(service.byUrl("u2")));
        // An id hit writes no URL key.
        QVERIFY(awaitTask(service.byUrl("u3", kVideoEnrichmentHex)));
        // Still three: "u3" was passed along with a known id but was not added.
        QCOMPARE(service.cachedKeyCount(), 3);
        QCOMPARE(world_->net().requests.size(), 1);

        // Nothing found keeps nothing: the next call asks again.
        QVERIFY(!awaitTask(service.byUrl("u4")));
        QVERIFY(!awaitTask(service.byUrl("u4")));
        // These are the first requests to the URL route in this test, one for each call with "u4".
        QCOMPARE(world_->sent("GET", "/video/enrichment-by-url"), 2);
    }

    // The memory belongs to the signed-in account: signed out nothing is asked or answered, and
    // another account does not see the first one's enrichments.
    void memoryPerAccount() {
        // "u1" is fetched once while signed in, so the signed-out calls below try both a
        // remembered URL and one that was not asked before.
        world_->net().on("GET", StudyWorld::path("/video/enrichment-by-url"), videoEnrichmentPresent("mine"));
        VideoEnrichmentService service;
        QVERIFY(awaitTask(service.byUrl("u1")));
        world_->signOut();
        QVERIFY(!awaitTask(service.byUrl("u1")));
        QVERIFY(!awaitTask(service.byUrl("u9")));
        // Still the single request from before the sign-out.
        QCOMPARE(world_->net().requests.size(), 1);
        world_->signIn(QStringLiteral("tok-2"));
        QVERIFY(awaitTask(service.byUrl("u1")));
        // The new session had to fetch "u1" again, which takes the count from 1 to 2.
        QCOMPARE(world_->net().requests.size(), 2);
        service.clearAll();
        QCOMPARE(service.cachedKeyCount(), 0);
    }

    void readingRules() {
        // Every oddity in this text is of the tolerated kind, such as a stray list element, a
        // number given as text or a null section. None of them may make the reader throw.
        const Json source = Json::parse(R"({
            "content_id": 77, "status": "ready", "duration_seconds": "bad", "video_summary": "S",
            "key_moments": ["skip me", {"timestamp": "1:00", "seconds": "12.9", "title": "T", "why_important": "W"}],
            "chapter_summaries": [{"chapter_title": "C", "key_facts": ["a", null, 3], "concepts": []}],
            "quiz_questions": [{"question": "Q", "options": [{"text": "A", "is_correct": true}, 5], "source_seconds": 61.8}],
            "speed_suggestions": [{"start_seconds": 1, "end_seconds": 2}],
            "lecture_vs_textbook": null
        })");
        const VideoEnrichment e = VideoEnrichment::fromJson(source);
        QCOMPARE(e.status, QStringLiteral("ready"));
        // The text element was dropped, so the only object in the list sits at index 0.
        QCOMPARE(e.keyMoments.size(), 1);
        // "12.9" is cut, not rounded, and the same goes for 61.8 below: rounding would give 13 and
        // 62.
        QCOMPARE(e.keyMoments[0].seconds, qint64(12));
        // Lists of texts keep their length: null turns into the text "null" and 3 into "3". Lists
        // of objects instead drop elements of another type, as with the 5 among the options.
        QCOMPARE(e.chapterSummaries[0].keyFacts, (QStringList{"a", "null", "3"}));
        QCOMPARE(e.quizQuestions[0].options.size(), 1);
        QVERIFY(e.quizQuestions[0].options[0].isCorrect);
        QCOMPARE(e.quizQuestions[0].sourceSeconds, qint64(61));
        // The suggestion names no speed, so normal speed is assumed.
        QCOMPARE(e.speedSuggestions[0].speed, 1.0);
        // The source has no "difficulty" at all, so both ratings take the default of 3 while the
        // list and the label stay empty.
        QCOMPARE(e.difficulty.conceptDensity, qint64(3));
        QCOMPARE(e.difficulty.pacing, qint64(3));
        QVERIFY(e.difficulty.assumedPrerequisites.isEmpty());
        QVERIFY(e.difficulty.label.isEmpty());
        // A null section reads like a missing one. Compare the "difficulty a list" row below,
        // where a wrong type throws.
        QVERIFY(e.lectureVsTextbook.uniqueToLecture.isEmpty());
    }

    // Each row holds a single wrongly typed value and leaves everything else out, so the exception
    // can be pinned to that value.
    void unreadableRecords_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("summary a number") << QByteArray(R"({"video_summary": 3})");
        QTest::newRow("moments an object") << QByteArray(R"({"key_moments": {}})");
        QTest::newRow("moment title a number") << QByteArray(R"({"key_moments": [{"title": 1}]})");
        QTest::newRow("option flag a text") << QByteArray(R"({"quiz_questions": [{"options": [{"is_correct": "yes"}]}]})");
        QTest::newRow("difficulty a list") << QByteArray(R"({"difficulty": []})");
        // The elements of this list are converted leniently, but the list itself must be a list.
        QTest::newRow("facts a text") << QByteArray(R"({"chapter_summaries": [{"key_facts": "a"}]})");
        // A number in end_timestamp is refused as well: the check covers this key like the others.
        QTest::newRow("dropped key wrongly typed") << QByteArray(R"({"concept_timeline": [{"end_timestamp": 5}]})");
    }
    void unreadableRecords() {
        QFETCH(QByteArray, json);
        // One bad value, however deep, fails the whole record with this exception type. The
        // "unreadable, then the fallback url" row shows what byUrl makes of such a record.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VideoEnrichment::fromJson(json_kit::parse(json)));
    }
};

// Registers the class with the test runner. The moc include has to follow the class, whose
// definition it needs.
REGISTER_TEST(VideoEnrichmentTest);
#include "video_enrichment_test.moc"
