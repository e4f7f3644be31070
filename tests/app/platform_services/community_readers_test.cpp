/*
 * Feeds prepared server replies to the leaderboard and social feed clients and checks the values
 * they hand back. A test registers an answer for a method and path on the world's fake transport,
 * awaits the service's task, then compares the result or the last request recorded. itemValues()
 * goes straight to SocialContent::fromJson instead, with no request. Answers must be registered
 * before the call that uses them. The world is rebuilt and signed in before each test row, so a
 * row starts without the previous one's answers.
 */
#include <QTest>

#include "app/services/community/leaderboard_service.h"
#include "app/services/community/social_media_service.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using storage_services_testing::LogCapture;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// The study board's and the social feed's replies as read by their clients: lenient and strict
// numbers, flags, defaults, the query sent, and the replies that empty the answer.
class CommunityReadersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    static QString path(const char* p) { return PlatformWorld::path(QLatin1String(p)); }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    // Four fetches use the four answers in the order listed, so moving or adding a fetch shifts
    // the reply that the later checks see.
    void theBoard() {
        world_->net().on("GET", path("/leaderboard/study"),
                         QList<Answer>{Answer::json(200, R"({"success":true})"),
                                       Answer::json(200, R"({"success":true,"participants":"6","me":{"rank":"2","total_min":42.8,"opted_out":"true"},)"
                                                         R"("top":[{"rank":"3","name":7,"total_min":42.8,"is_me":1,"user_id":"u1"},"x"],"neighbors":null})"),
                                       Answer::json(200, R"({"success":true,"me":{"rank":4.9}})"),
                                       Answer::json(200, R"({"success":false,"participants":3})")});
        LeaderboardService board{PlatformHttp()};
        const auto bare = awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all")));
        QVERIFY(bare);
        QCOMPARE(bare->participants, 0);
        QVERIFY(bare->top.isEmpty() && bare->neighbors.isEmpty());
        // The rank is optional: a reply without "me" leaves it unset rather than 0, so an unranked
        // student can be told from a ranked one.
        QVERIFY(!bare->me.rank && !bare->me.optedOut);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("period=day&scope=all"));

        const auto full = awaitTask(board.fetch(QStringLiteral("week"), QStringLiteral("friends")));
        // The count is read leniently, so the text "6" becomes 6, while the student's own rank
        // below is strict about its type.
        QCOMPARE(full->participants, 6);
        QVERIFY(!full->me.rank);  // a rank sent as text: not ranked
        // Fractions are cut, not rounded: 42.8 minutes give 42.
        QCOMPARE(full->me.totalMinutes, 42);
        // Only the text "true" was sent here, which does not count as the flag.
        QVERIFY(!full->me.optedOut);
        // The list held an object and the bare string "x"; the string is skipped and the object
        // kept.
        QCOMPARE(full->top.size(), 1);
        // A row's rank, unlike the student's own, may come as text: "3" is read as 3.
        QCOMPARE(full->top[0].rank, 3);
        QCOMPARE(full->top[0].name, QStringLiteral("7"));
        QCOMPARE(full->top[0].totalMinutes, 42);
        // The flag was sent as the number 1, which is not taken for true.
        QVERIFY(!full->top[0].isMe);

        // A numeric rank is accepted and cut in the same way, 4.9 to 4.
        QCOMPARE(awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all")))->me.rank, std::optional<int>(4));
        QVERIFY(!awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all"))));  // "success" false
    }

    void followingAndPosts() {
        // The id is sent as a number and expected back as the text "17"; the entry that is no
        // object is left out.
        world_->net().on("GET", path("/leaderboard/following"), Answer::json(200, R"({"success":true,"items":[{"user_id":17,"name":"Asha"},"bare"]})"));
        world_->net().on("POST", path("/leaderboard/opt-out"), Answer::json(200, R"({"success":false})"));
        world_->net().on("POST", path("/leaderboard/follow"), Answer::json(200, R"({"success":true})"));
        LeaderboardService board{PlatformHttp()};
        const auto following = awaitTask(board.listFollowing());
        QCOMPARE(following->size(), 1);
        QCOMPARE(following->at(0).userId, QStringLiteral("17"));
        // Status 200 is not enough: "success" false in the body makes the call report failure.
        QVERIFY(!awaitTask(board.setOptOut(true)));
        QVERIFY(awaitTask(board.follow(QStringLiteral("u9"))));
        QCOMPARE(QString::fromStdString(PlatformWorld::bodyOf(world_->net().requests.last()).dump()), QStringLiteral(R"({"target_user_id":"u9"})"));
    }

    // An unreadable reply is one line naming the call; an empty token sends nothing.
    void failuresAndTheToken() {
        world_->net().on("POST", path("/leaderboard/opt-out"), Answer::json(200, "not json"));
        LeaderboardService board{PlatformHttp()};
        {
            // The capture has to exist before the call whose line it collects, and the block ends
            // it before the next part.
            const LogCapture log(QStringLiteral("[Leaderboard] opt-out failed: "));
            QVERIFY(!awaitTask(board.setOptOut(false)));
            QCOMPARE(log.lines().size(), 1);
        }
        // Replaces the session made by init() with one that has an empty token.
        world_->signIn(QString());
        QVERIFY(!awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all"))));
        // An empty result could also come from a failed reply, so the count of requests is what
        // proves that nothing was sent.
        QCOMPARE(world_->net().count("GET", path("/leaderboard/study")), 0);
    }

    void theFeedQuery_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("query");
        // An empty platform leaves the parameter out altogether instead of sending it blank.
        QTest::newRow("no platform") << "" << 12 << "limit=12";
        QTest::newRow("one platform") << "youtube" << 80 << "platform=youtube&limit=80";
    }
    void theFeedQuery() {
        QFETCH(QString, platform);
        QFETCH(int, limit);
        QFETCH(QString, query);
        world_->net().on("GET", path("/social/content"), Answer::json(200, R"({"data":[]})"));
        SocialMediaService social{PlatformHttp()};
        awaitTask(social.list(limit, platform));
        QCOMPARE(world_->net().requests.last().url.query(), query);
        // The feed is asked for without the session's token, although init() has signed the
        // student in.
        QVERIFY(!world_->net().requests.last().headers.contains(QByteArrayLiteral("Authorization")));
    }

    void feedReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        // The items must sit under "data" in an object; a list at the top level gives none.
        QTest::newRow("a bare list") << QByteArray(R"([{"title":"a"}])") << 0;
        QTest::newRow("objects and a number") << QByteArray(R"({"data":[{"title":"a"},3,{"title":"b"}]})") << 2;
        // A wrongly typed number empties the whole answer, not just its own item: the first item
        // is well formed, yet the result is 0. An entry that is no object, as in the row above, is
        // merely skipped.
        QTest::newRow("a like count as text") << QByteArray(R"({"data":[{"title":"a"},{"title":"b","like_count":"9"}]})") << 0;
        QTest::newRow("a duration as text") << QByteArray(R"({"data":[{"duration_sec":"60"}]})") << 0;
    }
    void feedReplies() {
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        world_->net().on("GET", path("/social/content"), Answer::json(200, body));
        SocialMediaService social{PlatformHttp()};
        QCOMPARE(awaitTask(social.list(80)).size(), items);
    }

    void itemValues_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<bool>("isYouTube");
        QTest::addColumn<bool>("still");  // the platform's still as the thumbnail
        QTest::addColumn<QString>("duration");
        QTest::newRow("defaults") << QByteArray(R"({})") << "video" << false << false << false << "";
        QTest::newRow("reel") << QByteArray(R"({"content_type":"reel","duration_sec":59})") << "reel" << true << false << false << "0:59";
        // The platform alone makes this a short, since its type is "video" and it lasts 600
        // seconds, shown as 10:00.
        QTest::newRow("shorts platform") << QByteArray(R"({"platform":"youtube_shorts","content_type":"video","external_id":"abc","duration_sec":600})")
                                         << "video" << true << true << true << "10:00";
        // Minutes do not roll over into hours: 3725 seconds are 62 * 60 + 5, so "62:05".
        QTest::newRow("youtube without id") << QByteArray(R"({"platform":"youtube","duration_sec":3725})") << "video" << false << true << false << "62:05";
        // An id yields a still only on the video platform, and a negative duration gives an empty
        // label.
        QTest::newRow("other platform with id") << QByteArray(R"({"platform":"instagram","external_id":"abc","duration_sec":-5})") << "video" << false << false << false << "";
    }
    void itemValues() {
        QFETCH(QByteArray, item);
        QFETCH(QString, type);
        QFETCH(bool, isShort);
        QFETCH(bool, isYouTube);
        QFETCH(bool, still);
        QFETCH(QString, duration);
        const SocialContent c = SocialContent::fromJson(json_kit::parse(item));
        QCOMPARE(c.contentType, type);
        QCOMPARE(c.isShort(), isShort);
        QCOMPARE(c.isYouTube(), isYouTube);
        QCOMPARE(c.bestThumbnail().endsWith(QStringLiteral("/vi/abc/hqdefault.jpg")), still);
        // These items name no thumbnail of their own, so without the still there must be nothing
        // at all.
        if (!still) QCOMPARE(c.bestThumbnail(), QString());
        QCOMPARE(c.durationLabel(), duration);
    }
};

REGISTER_TEST(CommunityReadersTest);
#include "community_readers_test.moc"
