#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_live_applier.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/hostile_socket_server.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

DiscussionLiveEvent hostileChunk(const QString& delta) {
    DiscussionLiveEvent e;
    e.type = QStringLiteral("ai_chunk");
    e.questionId = QStringLiteral("q1");
    e.meta = Json{{"question_id", "q1"}, {"post_id", "ai1"}, {"delta", delta.toStdString()}};
    return e;
}

QByteArray floodPost(int i) {
    return R"(42["discussion:new_post",{"question_id":"q1","post":{"_id":"flood-)" + QByteArray::number(i) +
           R"(","content":"spam","user_id":"u9"}}])";
}

}  // namespace

// Live discussion events from a server that means harm: an AI answer streamed without end
// stays bounded, and its final answer still replaces it whole; a room flooded while its thread
// is open keeps the thread to its page and the live limit, drawn a few times a second.
class DiscussionLiveHostileTest : public QObject {
    Q_OBJECT
private slots:
    void anEndlessAnswerStaysBounded() {
        DiscussionThreadLists lists;
        lists.posts << Json{{"_id", "ai1"}, {"content", ""}, {"streaming", true}, {"is_ai", true}};
        AiAnswerTracker ai;
        const QDateTime now = Clock::now();
        const QString piece(64 * 1024, QLatin1Char('x'));
        DiscussionLiveApplier::apply(lists, ai, hostileChunk(QStringLiteral("Start ")), now);
        for (int i = 0; i < 200; ++i) DiscussionLiveApplier::apply(lists, ai, hostileChunk(piece), now);
        const QString content = QString::fromStdString(lists.posts.first()["content"].get<std::string>());
        QVERIFY(content.startsWith(QLatin1String("Start ")));
        QVERIFY2(content.size() <= 256 * 1024, qPrintable(QString::number(content.size())));
        QVERIFY(content.size() > 128 * 1024);  // chunks were taken up to the bound

        DiscussionLiveEvent response;
        response.type = QStringLiteral("ai_response");
        response.questionId = QStringLiteral("q1");
        response.post = Json{{"_id", "ai1"}, {"content", "The stored answer."}};
        DiscussionLiveApplier::apply(lists, ai, response, now);
        QCOMPARE(lists.posts.first()["content"].get<std::string>(), std::string("The stored answer."));
        QCOMPARE(lists.posts.first()["streaming"].get<bool>(), false);
    }

    // 30,000 new posts for the room of the open thread: the socket's cap cuts them, the thread
    // takes in no more than its live limit, draws a few times, reads itself again once after the
    // flood and shows the server's page; memory stays near where it was.
    void aFloodWithTheThreadOpenStaysBounded() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Clock::setSource(nullptr);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        testing_support::FakeTransport server;
        const QString postsPath = QUrl(EndPoints::api(QStringLiteral("/discussion/q/q1"))).path();
        const QByteArray page = R"({"data": {"posts": [{"_id": "p1", "content": "First", "user_id": "u2"},
                                                      {"_id": "p2", "content": "Second", "user_id": "u3"}]}})";
        server.on("GET", postsPath, testing_support::FakeTransport::Answer::json(200, page));
        testing_support::HostileSocketServer room;
        InAppPushSocketService::Dependencies socketDeps;
        socketDeps.endpoint = room.endpoint().toString();
        socketDeps.inForeground = [] { return true; };
        socketDeps.clientOptions.reconnectionDelayMs = 50;
        InAppPushSocketService socket(socketDeps);
        QSignalSpy pushes(&socket, &InAppPushSocketService::inAppPush);
        socket.connectAndRegister();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), 5000);

        DiscussionThreadStore::Dependencies deps;
        deps.client = &server;
        deps.socket = &socket;
        deps.isTopMost = [] { return true; };
        DiscussionThreadParams params;
        params.questionId = QStringLiteral("q1");
        DiscussionThreadScreen screen(params, deps);
        screen.resize(900, 1000);
        screen.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen.postCards().size(), 2, 5000);
        QSignalSpy redraws(screen.store(), &DiscussionThreadStore::changed);
        const testing_support::PeakMemory memory;

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("discussion events this second")));
        constexpr int kFlood = 30000;
        for (int i = 0; i < kFlood; ++i) room.send(floodPost(i));
        // Frames arrive in order: once this push is read, so is the flood.
        room.send(R"(42["inapp_push",{"title":"After the flood"}])");
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 1, 30000);
        // The thread reads itself again after the flood and shows the server's page.
        QTRY_VERIFY_WITH_TIMEOUT(server.count("GET", postsPath) >= 2 && !screen.store()->loading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen.postCards().size() == screen.store()->posts().size(), 5000);
        QList<Json> posts = screen.store()->posts();
        QCOMPARE(json_kit::textForm(posts[0]["_id"]), QStringLiteral("p1"));
        QCOMPARE(json_kit::textForm(posts[1]["_id"]), QStringLiteral("p2"));
        QVERIFY2(posts.size() <= 2 + DiscussionThreadStore::kMaxLivePosts, qPrintable(QString::number(posts.size())));
        // A few draws a second of the flood, and one reload for each catch-up asked for.
        QVERIFY2(redraws.size() <= 40, qPrintable(QString::number(redraws.size())));
        QVERIFY2(server.count("GET", postsPath) <= 6, qPrintable(QString::number(server.count("GET", postsPath))));
        QVERIFY2(memory.growthBytes() < 64LL * 1024 * 1024, qPrintable(QString::number(memory.growthBytes())));
        QVERIFY(socket.isConnected());
        socket.disconnectForSignOut();
    }
};

REGISTER_TEST(DiscussionLiveHostileTest);
#include "discussion_live_hostile_test.moc"
