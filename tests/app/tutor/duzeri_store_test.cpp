/*
 * Drives the tutor store and its REST client against a scripted fake server, under a virtual clock
 * that lets back-off waits pass without real delay. A test typically builds a fresh DuzeriWorld,
 * scripts answers by method and path, awaits one or more coroutines, and then checks both the
 * state the store shows and the requests the transport recorded. The first class covers the store:
 * chats, streamed replies, cached lists and refused writes. The second covers the service below
 * it: retries, exceptions, exact requests and how replies are read. Many checks pick a recorded
 * request by its position, so an extra request made by the code under test can break them.
 */
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <cstddef>
#include <new>

#include "app/core/network/internet_store.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_api_exception.h"
#include "app/modules/tutor/store/duzeri_reply_stream.h"
#include "app/modules/tutor/store/duzeri_sse_reader.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using DzAnswer = FakeTransport::Answer;

namespace {

// The tail is joined to the API root before the path is taken, so any path prefix in the root is
// kept. The result has no host or query, which is the form the fake is scripted with and the form
// that url.path() of a recorded request gives back.
QString dzPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// The blank line is what ends a server-sent event. Tests that need an unfinished event therefore
// write the "data: " text by hand instead of calling this.
QByteArray dzData(const QByteArray& payload) { return "data: " + payload + "\n\n"; }

// Once the system message m0 is dropped, m1 has index 0 and m2 has index 1, so a pair added by a
// send begins at index 2. Tests rely on these positions. The action on m2 is there for the snippet
// test, which checks that it survives.
const QByteArray kDzChat = R"({"data": {"chat": {"_id": "c1", "user_id": "u1", "title": "Heart", "context_kind": "general"},
    "messages": [{"_id": "m0", "role": "system", "content": "hidden"}, {"_id": "m1", "role": "user", "content": "Hi"},
                 {"_id": "m2", "role": "assistant", "content": "Hello", "actions": [{"type": "practice", "display": "Practise"}]}]}})";

// A signed-in student, a fake server with chat "c1" and a virtual clock that runs timers at once.
struct DuzeriWorld {
    // The members are already built when this body runs, so the store must not need the messenger,
    // the clock or the token while it is being constructed. The two answers are defaults: a test
    // replaces one by calling on() again with the same method and path.
    DuzeriWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        fake.on("GET", dzPath("/duzeri/chat/c1"), DzAnswer::json(200, kDzChat));
        fake.on("GET", dzPath("/duzeri/usage"), DzAnswer::json(200, R"({"data": {"used": 3, "cap": 100, "remaining": 97}})"));
    }
    // Runs before the members are destroyed, so the global clock source no longer points at this
    // world's clock when that clock goes away.
    ~DuzeriWorld() { Clock::setSource(nullptr); }
    // Waits until the chat is loaded, so the caller can count on m1 and m2 being in the list.
    void open() { awaitTask(store.openChat(QStringLiteral("c1"))); }
    void streamAnswers(DzAnswer answer) { fake.on("POST", dzPath("/duzeri/chat/c1/message"), answer); }
    QStringList shown() const {
        QStringList out;
        // A temporary id is cut to its first 10 characters, exactly the length of "__tmp_user" and
        // "__tmp_asst", so whatever follows that prefix cannot upset a comparison. Other ids pass
        // through whole up to 99 characters.
        for (const DuzeriMessage& m : store.messages()) out << m.id.left(m.id.startsWith(QLatin1String("__tmp")) ? 10 : 99) + QLatin1Char('=') + m.content;
        return out;
    }

    // Declaration order matters here: the store is last, so it is built after the storage,
    // messenger, clock and transport and destroyed before them.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    DuzeriStore store;
};

}  // namespace

// The tutor store's reply state machine on scripted streams, and the writes whose refusal must
// not look like success.
class DuzeriStoreTest : public QObject {
    Q_OBJECT
private slots:
    // The tutor's store is one of the app-wide connectivity stores, online until a check says not.
    void carriesTheConnectivityFlag() {
        // The store is held as a plain QObject, so both checks go through the meta-object: the
        // cast needs the real base class, and an unknown property name would give an invalid
        // variant that reads as false.
        DuzeriWorld w;
        QObject* store = &w.store;
        QVERIFY(qobject_cast<InternetStore*>(store));
        QVERIFY(store->property("isConnected").toBool());
    }

    void openDropsSystemMessages() {
        DuzeriWorld w;
        w.open();
        QCOMPARE(w.store.activeChat()->title, QStringLiteral("Heart"));
        // m0 came first in the reply with the role "system". It is gone, and the other two keep
        // the server's order.
        QCOMPARE(w.shown(), (QStringList{"m1=Hi", "m2=Hello"}));
    }

    // "expected" lists just the user message and the reply added by the send, as id=content. The
    // two messages that open() loaded are skipped by the test body.
    void streamedReply_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QStringList>("expected");
        // Carries the server's ids for both messages of the exchange. The store puts them in place
        // of the temporary ids it gave the pair when the send began.
        const QByteArray meta = dzData(R"({"type":"meta","chat_id":"c1","user_message_id":"u9","assistant_message_id":"a9"})");
        const QByteArray hel = dzData(R"({"type":"delta","text":"Hel"})");
        const QByteArray lo = dzData(R"({"type":"delta","text":"lo"})");
        const QByteArray done = dzData(R"({"type":"done"})");
        QTest::newRow("meta swaps both ids") << QList<QByteArray>{meta, hel, lo, done} << 200 << false << QStringList{"u9=Why?", "a9=Hello"};
        QTest::newRow("no meta keeps the temporary ids")
            << QList<QByteArray>{hel, lo, done} << 200 << false << QStringList{"__tmp_user=Why?", "__tmp_asst=Hello"};
        QTest::newRow("an assistant id alone renames the placeholder only")
            << QList<QByteArray>{dzData(R"({"type":"meta","assistant_message_id":"a9"})"), hel} << 200 << false
            << QStringList{"__tmp_user=Why?", "a9=Hel"};
        // With no text yet, the warning is the whole content. The next row shows the other case,
        // where a blank line separates the warning from the text that came before it.
        QTest::newRow("an error before any text")
            << QList<QByteArray>{dzData(R"({"type":"error","error":"busy"})")} << 200 << false << QStringList{"__tmp_user=Why?", "__tmp_asst=⚠️ busy"};
        // An error event does not end the stream: the later delta "lo" is appended straight after
        // the warning, which gives "Hel", a blank line, then "⚠️ busylo".
        QTest::newRow("an error after some text, then more text")
            << QList<QByteArray>{hel, dzData(R"({"type":"error","error":"busy"})"), lo} << 200 << false
            << QStringList{"__tmp_user=Why?", "__tmp_asst=Hel\n\n⚠️ busylo"};
        QTest::newRow("the connection lost mid reply keeps the text")
            << QList<QByteArray>{meta, hel} << 200 << true << QStringList{"u9=Why?", "a9=Hel\n\n⚠️ Network error: Connection closed"};
        // The body here is plain JSON, not an event stream. The message inside "err" becomes the
        // warning, and the user's message stays in the list.
        QTest::newRow("the day's limit refuses the stream")
            << QList<QByteArray>{R"({"err": {"message": "Limit reached", "code": "DUZERI_RATE_LIMIT"}})"} << 429 << false
            << QStringList{"__tmp_user=Why?", "__tmp_asst=⚠️ Limit reached"};
        // A 201 counts as a refusal for a stream although it is a success code elsewhere. As the
        // body has no message, the warning falls back to the status number.
        QTest::newRow("a 201 without a message")
            << QList<QByteArray>{"{}"} << 201 << false << QStringList{"__tmp_user=Why?", "__tmp_asst=⚠️ Stream failed (201)"};
    }
    void streamedReply() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, status);
        QFETCH(bool, cutOff);
        QFETCH(QStringList, expected);
        DuzeriWorld w;
        w.open();
        // The cut-off flag is set on the answer afterwards, so one body serves both the rows that
        // end normally and the row that loses its connection.
        DzAnswer answer = DzAnswer::stream(status, chunks, 10);
        answer.cutOff = cutOff;
        w.streamAnswers(answer);
        // Opening the chat may already have read the usage, so the later check compares against
        // this count plus one rather than against a fixed number.
        const int usageBefore = w.fake.count("GET", dzPath("/duzeri/usage"));
        awaitTask(w.store.sendMessageStreaming(QStringLiteral("Why?")));
        // Skips m1 and m2. What is left must be exactly the sent message and its reply, so a
        // duplicate pair would fail as well.
        QCOMPARE(w.shown().mid(2), expected);
        QVERIFY(!w.store.isStreaming());
        QVERIFY(!w.store.streamingMessageId());
        // The stream ended (even with a warning), so the day's usage is read again.
        QTRY_COMPARE(w.fake.count("GET", dzPath("/duzeri/usage")), usageBefore + 1);
        QCOMPARE(w.store.usage().remaining, 97);
        // The usage read that follows the stream is the last request, which puts the message POST
        // one before it. This holds because the wait above has already seen the usage read go out.
        const HttpRequest& sent = w.fake.requests[w.fake.requests.size() - 2];
        QCOMPARE(sent.url.query(), QStringLiteral("stream=true"));
        // The stored token goes out as it is, with no scheme word in front.
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
    }

    // A server that means harm ends the reply with the text that came and a warning saying why,
    // and the store holds no more than the reader's limits.
    void hostileStreamKeepsTheTextAndSaysWhy_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("warning");
        const QByteArray hel = dzData(R"({"type":"delta","text":"Hel"})");
        // This event has no closing blank line, so the reader has to stop on the bytes it has
        // buffered. A check made on finished events alone would go on collecting.
        QTest::newRow("one giant event")
            << QList<QByteArray>{hel, "data: {\"type\":\"delta\",\"text\":\"" + QByteArray(DuzeriSseReader::kMaxEventBytes + 1, 'x')}
            << QStringLiteral("⚠️ The reply was stopped: one event of the reply is larger than 256 KB.");
        QList<QByteArray> endless{hel};
        // One piece holds 102,400 characters of text. It is below the 256 KB event limit, but
        // "Hel" plus the first piece makes 102,403 characters and already passes the 100,000 limit
        // on the reply's text.
        const QByteArray piece = dzData("{\"type\":\"delta\",\"text\":\"" + QByteArray(100 * 1024, 'y') + "\"}");
        // Adds pieces until the body as a whole is also over its byte limit. The text limit is
        // reached first, which is why the expected warning speaks of characters.
        for (qint64 sent = 0; sent <= DuzeriSseReader::kMaxBodyBytes; sent += piece.size()) endless << piece;
        QTest::newRow("an endless stream") << endless << QStringLiteral("⚠️ The reply was stopped: the reply's text is longer than 100,000 characters.");
        // The stream ends normally at the transport level while an event is still open, so the
        // reader must notice the leftover piece itself and report it.
        QTest::newRow("cut inside an event")
            << QList<QByteArray>{hel, "data: {\"type\":\"delta\",\"text\":\"lo"} << QStringLiteral("⚠️ The reply was cut off before its end.");
    }
    void hostileStreamKeepsTheTextAndSaysWhy() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, warning);
        DuzeriWorld w;
        w.open();
        w.streamAnswers(DzAnswer::stream(200, chunks, 1));
        // Qt Test fails a test whose ignored message never arrives, so this line also asserts that
        // the reader logs its stop. The row for the cut-off reply expects no such log line, so it
        // must not register one.
        if (warning.contains(QLatin1String("stopped"))) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reading stopped")));
        awaitTask(w.store.sendMessageStreaming(QStringLiteral("Why?")));
        QVERIFY(!w.store.isStreaming());
        const QString reply = w.store.messages().last().content;
        QVERIFY2(reply.startsWith(QLatin1String("Hel")), qPrintable(reply.left(40)));
        QVERIFY2(reply.endsWith(QStringLiteral("\n\n") + warning), qPrintable(reply.right(120)));
        // The 2 is for the two newlines before the warning. The text limit applies to the server's
        // text, and the warning comes on top of it.
        QVERIFY(reply.size() <= DuzeriSseReader::kMaxReplyChars + 2 + warning.size());
        // Stopping early must also close the connection. Otherwise a server that goes on sending
        // would keep it open after the reply was given up.
        QCOMPARE(w.fake.openStreams(), 0);
    }

    void nothingSentWithoutChatOrText() {
        DuzeriWorld w;
        // No chat is open yet, so there is no chat id to post to. The call must still complete
        // rather than wait.
        awaitTask(w.store.sendMessageStreaming(QStringLiteral("Why?")));
        w.open();
        awaitTask(w.store.sendMessageStreaming(QStringLiteral("  \n ")));
        QCOMPARE(w.fake.count("POST", dzPath("/duzeri/chat/c1/message")), 0);
        // A text of nothing but white space adds no temporary pair either: the list still holds
        // just m1 and m2.
        QCOMPARE(w.store.messages().size(), 2);
    }

    // A stop, a newer send and leaving the chat each end the reply at once, keep the text that
    // came, close the connection and complete the earlier send.
    void endingAReplyEarly_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop") << "stop";
        QTest::newRow("newer send") << "newer";
        QTest::newRow("leave the chat") << "leave";
    }
    void endingAReplyEarly() {
        QFETCH(QString, how);
        DuzeriWorld w;
        w.open();
        // The server sends one piece of text and then goes silent with the connection open. The
        // reply cannot end by itself, so whatever ends it below is the store's own doing.
        DzAnswer hanging = DzAnswer::stream(200, {dzData(R"({"type":"delta","text":"Part"})")}, 10);
        hanging.fault = FakeTransport::Fault::Hang;
        w.streamAnswers(hanging);
        // The task begins running when it is created, so the send is under way while this function
        // goes on. It is kept so that its completion can be checked later.
        auto first = w.store.sendMessageStreaming(QStringLiteral("One"));
        // Waits for the text to arrive first. Ending the reply earlier would leave no text whose
        // survival could be tested.
        QTRY_COMPARE(w.store.messages().last().content, QStringLiteral("Part"));
        QVERIFY(w.store.isStreaming());
        if (how == QLatin1String("stop")) w.store.abortStreaming();
        if (how == QLatin1String("leave")) w.store.closeActiveChat();
        // Optional because a second send exists in one row only. It must be started before the
        // first is awaited, since in that row the new send is what ends the first.
        std::optional<QCoro::Task<void>> second;
        if (how == QLatin1String("newer")) second.emplace(w.store.sendMessageStreaming(QStringLiteral("Two")));
        // Returns only if the ended send completes, although its server never finished. A store
        // that just dropped the stream would leave this waiting.
        awaitTask(std::move(first));
        if (how == QLatin1String("newer")) {
            // The list is now m1, m2, "One", its reply, "Two" and its reply, so index 3 is the
            // first reply. It holds the bare text, with no warning added for a deliberate end.
            QCOMPARE(w.store.messages()[3].content, QStringLiteral("Part"));
            QVERIFY(w.store.isStreaming());
            QTRY_COMPARE(w.store.messages().last().content, QStringLiteral("Part"));
            // Both sends got the same hanging answer, so a count of one shows that the first
            // connection was closed when the second send took over.
            QCOMPARE(w.fake.openStreams(), 1);
            w.store.abortStreaming();
            // The second reply hangs too, so it has to be aborted above before its task can
            // finish.
            awaitTask(std::move(*second));
        } else if (how == QLatin1String("stop")) {
            QCOMPARE(w.store.messages().last().content, QStringLiteral("Part"));
        } else {
            QVERIFY(w.store.messages().isEmpty());
            QVERIFY(!w.store.activeChat());
        }
        QVERIFY(!w.store.isStreaming());
        QCOMPARE(w.fake.openStreams(), 0);
    }

    // A message sent while the chat is still being fetched survives the fetched list.
    void sendDuringOpenKeepsThePair() {
        DuzeriWorld w;
        // A first full open makes c1 the active chat. Without it the send below would find no chat
        // and do nothing.
        w.open();
        // The second fetch is answered 50 ms late on the virtual clock, which leaves room for the
        // send to start before the list arrives.
        w.fake.on("GET", dzPath("/duzeri/chat/c1"), DzAnswer::json(200, kDzChat).after(50));
        w.streamAnswers(DzAnswer::stream(200, {dzData(R"({"type":"delta","text":"Yes"})")}, 10));
        // Started but not awaited, so the fetch and the send overlap. If the fetched list simply
        // replaced the current one, the new pair would be lost.
        auto opening = w.store.openChat(QStringLiteral("c1"));
        awaitTask(w.store.sendMessageStreaming(QStringLiteral("Why?")));
        awaitTask(std::move(opening));
        QCOMPARE(w.shown().mid(2), (QStringList{"__tmp_user=Why?", "__tmp_asst=Yes"}));
    }

    void chatListCachedForAMinute() {
        DuzeriWorld w;
        const QString path = dzPath("/duzeri/chats");
        w.fake.on("GET", path, DzAnswer::json(200, R"({"data": {"chats": [{"_id": "c1", "title": "Heart"}]}})"));
        awaitTask(w.store.loadChats());
        awaitTask(w.store.loadChats());
        QCOMPARE(w.fake.count("GET", path), 1);
        // The virtual clock moves by the whole cache time, so the stored list is too old and the
        // next unforced load asks the server again.
        w.clock.advance(DuzeriStore::kChatsCacheMs);
        awaitTask(w.store.loadChats());
        QCOMPARE(w.fake.count("GET", path), 2);
        // The list was fetched a moment ago and is still fresh. Passing true goes past the cache,
        // which brings the count to 3.
        awaitTask(w.store.loadChats(true));
        QCOMPARE(w.fake.count("GET", path), 3);
        QCOMPARE(w.store.chats().size(), 1);
    }

    // A new chat, a deletion or a change makes the next list load ask again; an empty list is
    // never reused; a failed load keeps the list it had.
    void writesRenewTheChatList_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("start") << "start";
        QTest::newRow("delete") << "delete";
        QTest::newRow("patch") << "patch";
        // The control row: with no write in between, the second load is served from the cache and
        // the count stays at 1.
        QTest::newRow("none") << "none";
    }
    void writesRenewTheChatList() {
        QFETCH(QString, write);
        DuzeriWorld w;
        const QString path = dzPath("/duzeri/chats");
        w.fake.on("GET", path, DzAnswer::json(200, R"({"data": {"chats": [{"_id": "c1"}, {"_id": "c2"}]}})"));
        w.fake.on("POST", dzPath("/duzeri/chat"), DzAnswer::json(201, R"({"data": {"chat": {"_id": "c9"}}})"));
        // Answers the delete and the patch, which have no script of their own. An empty object
        // with status 200 is enough for both to count as done.
        w.fake.setFallback(DzAnswer::json(200, "{}"));
        awaitTask(w.store.loadChats());
        if (write == "start") QVERIFY(awaitTask(w.store.startChat(DuzeriNewChat{})));
        if (write == "delete") awaitTask(w.store.deleteChat(QStringLiteral("c2")));
        if (write == "patch") awaitTask(w.store.patchChat(QStringLiteral("c1"), std::nullopt, true, std::nullopt));
        awaitTask(w.store.loadChats());
        QCOMPARE(w.fake.count("GET", path), write == "none" ? 1 : 2);

        w.fake.on("GET", path, DzAnswer::fail(FakeTransport::Fault::Connection));
        awaitTask(w.store.loadChats(true));
        // The failed load leaves the two chats in place. This holds in the delete row as well,
        // because the reload after the write took the scripted list, which still names c2.
        QCOMPARE(w.store.chats().size(), 2);
        QVERIFY(!w.store.isLoadingChats());
        w.fake.on("GET", path, DzAnswer::json(200, R"({"data": {"chats": []}})"));
        awaitTask(w.store.loadChats(true));
        // Counted afresh because the failed load above may have sent several requests through its
        // retries.
        const int asked = w.fake.count("GET", path);
        awaitTask(w.store.loadChats());
        // The load just before this one succeeded, yet its list was empty, so the next load asks
        // again even though no time has passed that would age it.
        QCOMPARE(w.fake.count("GET", path), asked + 1);
    }

    // A new chat opens with the first exchange in order, or empty; a reply without a chat is none.
    void startChatOpensTheFirstExchange() {
        DuzeriWorld w;
        w.open();
        // The three answers are handed out in order, one to each startChat call below. Both 201
        // and 200 are accepted for a new chat.
        w.fake.on("POST", dzPath("/duzeri/chat"),
                  {DzAnswer::json(201, R"({"data": {"chat": {"_id": "c7"}, "first_reply": {"user_message": {"_id": "u", "role": "user", "content": "Q"},
                       "assistant_message": {"_id": "a", "role": "assistant", "content": "A"}}}})"),
                   DzAnswer::json(200, R"({"data": {"chat": {"_id": "c8"}}})"), DzAnswer::json(200, R"({"data": {}})")});
        QCOMPARE(awaitTask(w.store.startChat(DuzeriNewChat{}))->id, QStringLiteral("c7"));
        // The user message comes before the assistant's, and the messages of c1, which was open
        // until now, are gone.
        QCOMPARE(w.shown(), (QStringList{"u=Q", "a=A"}));
        QCOMPARE(awaitTask(w.store.startChat(DuzeriNewChat{}))->id, QStringLiteral("c8"));
        QVERIFY(w.store.messages().isEmpty());
        // The server answered 200 but named no chat, so the result is empty and the chat opened
        // before it stays active.
        QVERIFY(!awaitTask(w.store.startChat(DuzeriNewChat{})));
        QCOMPARE(w.store.activeChat()->id, QStringLiteral("c8"));
        // A usage read that the server refuses (after its retries) shows the empty usage.
        w.fake.on("GET", dzPath("/duzeri/usage"), DzAnswer::json(500, "{}"));
        // A refusal by status resets the shown usage to nothing used out of 100. A lost connection
        // is treated differently: the store then keeps its earlier numbers, as retriedConnections
        // checks.
        awaitTask(w.store.refreshUsage());
        QCOMPARE(w.store.usage().used, 0);
        QCOMPARE(w.store.usage().cap, 100);
        QCOMPARE(w.store.usage().remaining, 100);
    }

    // A refused delete keeps the chat listed and says so; a refused memory save keeps the memory.
    void refusedWritesAreReported() {
        DuzeriWorld w;
        // The id holds a space and a slash on purpose: put into the path unencoded, the slash
        // would split it into two segments and address something else.
        w.fake.on("GET", dzPath("/duzeri/chats"), DzAnswer::json(200, R"({"data": {"chats": [{"_id": "c 1/x", "title": "Heart"}]}})"));
        w.fake.on("GET", dzPath("/duzeri/memory"), DzAnswer::json(200, R"({"data": {"notes": "Prefers tables"}})"));
        w.fake.on("PATCH", dzPath("/duzeri/memory"), DzAnswer::json(500, "{}"));
        // Both the delete and the patch below are answered with this 403.
        w.fake.setFallback(DzAnswer::json(403, "{}"));
        awaitTask(w.store.loadChats());
        QVERIFY(!awaitTask(w.store.deleteChat(QStringLiteral("c 1/x"))));
        // The chat may leave the local list only after the server has agreed to the delete, so
        // here it is still listed.
        QCOMPARE(w.store.chats().size(), 1);
        // The id went into the path encoded, as one segment.
        QVERIFY(w.fake.requests.last().url.toString(QUrl::FullyEncoded).endsWith(QLatin1String("/duzeri/chat/c%201%2Fx")));
        QVERIFY(!awaitTask(w.store.patchChat(QStringLiteral("c1"), std::nullopt, true, std::nullopt)));
        awaitTask(w.store.loadMemory());
        QVERIFY(!awaitTask(w.store.updateMemory(QStringLiteral("New"), std::nullopt)));
        // The old notes are still shown: the new text is not put in place when the server turns
        // the save down.
        QCOMPARE(w.store.memory().notes, QStringLiteral("Prefers tables"));
    }

    void snippetKeepsChips() {
        DuzeriWorld w;
        w.open();
        w.fake.on("POST", dzPath("/duzeri/message/m2/snippet"), DzAnswer::json(200, R"({"data": {"saved": true}})"));
        const bool saved = awaitTask(w.store.toggleSnippet(QStringLiteral("m2"), true));
        QCOMPARE(w.fake.requests.last().url.path(), dzPath("/duzeri/message/m2/snippet"));
        QVERIFY(saved);
        // Index 1 is m2, because the system message was dropped when the chat was opened.
        QVERIFY(w.store.messages()[1].savedSnippet);
        QVERIFY(w.store.messages()[1].snippetSavedAt.has_value());
        // The reply contains nothing but the saved flag, so the message has to be changed in
        // place. Building it anew from the reply would lose its action.
        QCOMPARE(w.store.messages()[1].actions.size(), 1);
    }

    void mcqChatFoundOrCreated() {
        DuzeriWorld w;
        // The list holds a chat for q-1 but none for q-2, so the two lookups below take different
        // branches: the first finds c1, the second has to create c2.
        w.fake.on("GET", dzPath("/duzeri/chats"), DzAnswer::json(200, R"({"data": {"chats": [{"_id": "c1", "context_question_id": "q-1"}]}})"));
        w.fake.on("POST", dzPath("/duzeri/chat"), DzAnswer::json(201, R"({"data": {"chat": {"_id": "c2", "context_question_id": "q-2"}}})"));
        auto found = awaitTask(w.store.findOrCreateMcqChat(std::nullopt, QStringLiteral("q-1"), std::nullopt));
        QCOMPARE(found->id, QStringLiteral("c1"));
        QCOMPARE(w.fake.count("POST", dzPath("/duzeri/chat")), 0);
        // No chat was opened in this world, so the lookup's list read is the first request. It
        // asks the server for question chats rather than for the whole list.
        QCOMPARE(QUrlQuery(w.fake.requests.first().url).queryItemValue(QStringLiteral("context_kind")), QStringLiteral("mcq"));
        auto made = awaitTask(w.store.findOrCreateMcqChat(QStringLiteral("e1"), QStringLiteral("q-2"), std::nullopt));
        QCOMPARE(made->id, QStringLiteral("c2"));
        // One more request follows the creation, so the POST is the one before last.
        const Json body = json_kit::parse(w.fake.requests[w.fake.requests.size() - 2].body);
        // The missing topic is left out rather than sent as null. Comparing text also fixes the
        // key order: the JSON type keeps insertion order, as sorted keys would put exam_id before
        // question_id.
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral(R"({"context_kind":"mcq","question_id":"q-2","exam_id":"e1"})"));
    }
};
REGISTER_TEST(DuzeriStoreTest);

// The tutor's REST client: the retry of the reads that have one, the errors of the mode starts,
// the token header and the envelope.
class DuzeriServiceTest : public QObject {
    Q_OBJECT
private slots:
    void usageRetries_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        // Four requests are one first try and three retries. A 404 is final, so it is asked once.
        QTest::newRow("500 four times") << 500 << 4;
        QTest::newRow("429 four times") << 429 << 4;
        QTest::newRow("404 once") << 404 << 1;
    }
    void usageRetries() {
        QFETCH(int, status);
        QFETCH(int, requests);
        DuzeriWorld w;
        w.fake.on("GET", dzPath("/duzeri/usage"), DzAnswer::json(status, "{}"));
        const DuzeriUsage usage = awaitTask(w.store.service().getUsage());
        QCOMPARE(w.fake.count("GET", dzPath("/duzeri/usage")), requests);
        // When the tries run out on a refused status, the read gives the empty usage instead of
        // throwing.
        QCOMPARE(usage.remaining, 100);
        if (requests == 4) {
            // About 250, 1000 and 4000 ms apart, within a fifth either way.
            for (int i = 1; i < 4; ++i) {
                // The world has opened no chat, so the recorded start times belong to the usage
                // requests alone, and entry i follows one back-off after entry i - 1.
                const qint64 gap = w.fake.startTimes[i] - w.fake.startTimes[i - 1];
                const qint64 base = QList<qint64>{250, 1000, 4000}[i - 1];
                // With a base of 250 the accepted range is 200 up to but not including 300 ms,
                // with 1000 it is 800 to 1200, and with 4000 it is 3200 to 4800.
                QVERIFY2(gap >= base - base / 5 && gap < base + base / 5, qPrintable(QString::number(gap)));
            }
        }
    }

    // The jitter is drawn from the clock's microseconds: a clock reading 37 µs into its
    // millisecond shifts the first wait by 37 ms against a reading on the millisecond. Reading
    // milliseconds and scaling them up would put every wait after attempt 0 at its lowest.
    void backoffJitterFollowsMicroseconds_data() {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<qint64>("wait");
        // The rows fit one pattern: the lowest wait plus the microseconds modulo the width of the
        // window. The widths are 100, 400 and 1600 ms for attempts 0, 1 and 2, starting from 200,
        // 800 and 3200.
        QTest::newRow("attempt 0 on the millisecond") << 0 << qint64(1'700'000'000'000'000) << qint64(200);
        QTest::newRow("attempt 0, 37 µs in") << 0 << qint64(1'700'000'000'000'037) << qint64(237);
        QTest::newRow("attempt 0 at its top") << 0 << qint64(99) << qint64(299);
        QTest::newRow("attempt 1") << 1 << qint64(399) << qint64(1199);
        // Shows the wrap-around: 1601 modulo 1600 is 1, so the wait is 3200 + 1 = 3201 ms.
        QTest::newRow("attempt 2") << 2 << qint64(1601) << qint64(3201);
    }
    void backoffJitterFollowsMicroseconds() {
        QFETCH(int, attempt);
        QFETCH(qint64, micros);
        QFETCH(qint64, wait);
        QCOMPARE(DuzeriService::backoffMs(attempt, micros), wait);
    }
    void retryWaitsReadTheClockMicroseconds() {
        DuzeriWorld w;
        w.clock.setMicrosWithinMs(37);
        w.fake.on("GET", dzPath("/duzeri/usage"), DzAnswer::json(500, "{}"));
        awaitTask(w.store.service().getUsage());
        QCOMPARE(w.fake.startTimes.size(), 4);
        // A whole millisecond is 1000 µs, a multiple of the 100-wide first window, so the 37 µs
        // alone decide the jitter whatever time the clock shows: 200 + 37 = 237 ms.
        QCOMPARE(w.fake.startTimes[1] - w.fake.startTimes[0], qint64(237));
        // Later windows are 400 and 1600 wide, so the millisecond part counts too and the wait is
        // worked out from the time of the previous request. That works because a scripted answer
        // takes no virtual time before the back-off begins.
        for (int i = 1; i < 4; ++i)
            QCOMPARE(w.fake.startTimes[i] - w.fake.startTimes[i - 1], DuzeriService::backoffMs(i - 1, w.fake.startTimes[i - 1] * 1000 + 37));
    }

    // A read whose owner is destroyed during its back-off finishes on the service it started
    // with: the retry must not reach back into the freed owner. Here the owner's storage already
    // holds another service, so a retry made through the old owner would go to the wrong server.
    void retryOutlivesItsOwner() {
        // Built by hand instead of through DuzeriWorld, whose clock runs timers at once. Here the
        // back-off has to stay pending until the owner has been replaced.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);
        // Also runs when a failed check returns from the test early. It is declared after the
        // clock, so the global source is cleared before the clock is destroyed.
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport first;
        FakeTransport second;
        // The first server refuses once and then answers. The retry has to collect that second
        // answer, with 97 remaining, while the other server would give 1.
        first.on("GET", dzPath("/duzeri/usage"),
                 QList<DzAnswer>{DzAnswer::json(500, "{}"), DzAnswer::json(200, R"({"data": {"used": 3, "cap": 100, "remaining": 97}})")});
        second.on("GET", dzPath("/duzeri/usage"), DzAnswer::json(200, R"({"data": {"used": 99, "cap": 100, "remaining": 1}})"));
        // Raw storage with the right size and alignment lets a second service be built at the very
        // address of the first. A retry through a stale pointer would then visibly reach the
        // second server instead of failing at random.
        alignas(DuzeriService) std::byte room[sizeof(DuzeriService)];
        auto* owner = new (room) DuzeriService(&first);
        // The task starts at once, sends its first request and then suspends in the back-off.
        QCoro::Task<DuzeriUsage> usage = owner->getUsage();
        QTRY_COMPARE(clock.pendingTimers(), 1);  // the back-off after the 500
        owner->~DuzeriService();
        owner = new (room) DuzeriService(&second);
        // From here the pending timer fires, so the retry happens after the owner was destroyed
        // and its storage reused.
        clock.setAutoAdvance(true);
        const DuzeriUsage got = awaitTask(std::move(usage));
        // An object made with placement new needs its destructor called by hand, because the
        // buffer under it knows nothing of the service.
        owner->~DuzeriService();
        QCOMPARE(first.count("GET", dzPath("/duzeri/usage")), 2);
        QCOMPARE(second.count("GET", dzPath("/duzeri/usage")), 0);
        QCOMPARE(got.remaining, 97);
    }

    void modeErrors_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rateLimit");
        QTest::newRow("the day's limit") << "osce" << 429 << QByteArray(R"({"err": {"message": "Limit", "code": "DUZERI_RATE_LIMIT"}})")
                                         << "DuzeriApiException(429/DUZERI_RATE_LIMIT): Limit" << true;
        // The body cannot be read as JSON, so the exception carries the general text and leaves
        // out the code part after the status.
        QTest::newRow("a plain-text 500") << "osce" << 500 << QByteArray("oops") << "DuzeriApiException(500): Duzeri error" << false;
        // The diagram call accepts 200 but not 201, whereas the next row shows the OSCE viva
        // taking 201 as success.
        QTest::newRow("a diagram answered 201") << "diagram" << 201 << QByteArray("{}") << "DuzeriApiException(201): Duzeri error" << false;
        // The empty text means that nothing is thrown: "thrown" then keeps its initial empty
        // value.
        QTest::newRow("an OSCE viva answered 201 succeeds") << "osce" << 201 << QByteArray(R"({"data": {"chat": {}}})") << "" << false;
    }
    void modeErrors() {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(bool, rateLimit);
        DuzeriWorld w;
        w.fake.setFallback(DzAnswer::json(status, body));
        QString thrown;
        bool limited = false;
        try {
            if (call == QLatin1String("diagram")) awaitTask(w.store.service().diagram(QStringLiteral("ACS")));
            else awaitTask(w.store.service().startOsceViva(QStringLiteral("ACS")));
        } catch (const DuzeriApiException& e) {
            thrown = e.toString();
            limited = e.isRateLimit();
        }
        // Compares the full text of the exception, so status, code and message are checked
        // together. An exception where none was expected fails here as well.
        QCOMPARE(thrown, text);
        QCOMPARE(limited, rateLimit);
    }

    // Every call's method, path, query and body as the server expects them.
    void requests_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");
        // Keeps each row on one call and uses the call's name both as the row's label and as the
        // key the test body branches on, so the names must match there exactly.
        const auto row = [](const char* call, const char* method, const char* path, const char* query, const char* body) {
            QTest::newRow(call) << call << method << path << query << body;
        };
        row("listChats", "GET", "/duzeri/chats", "page=1&limit=30", "");
        row("listChats mcq", "GET", "/duzeri/chats", "page=1&limit=30&context_kind=mcq", "");
        row("listChatsGrouped", "GET", "/duzeri/chats/grouped", "limit=120", "");
        // A default new chat sends just its context kind. Fields that were not set are left out of
        // the body, not sent as null.
        row("createChat", "POST", "/duzeri/chat", "", R"({"context_kind":"general"})");
        row("createChat full", "POST", "/duzeri/chat", "",
            R"({"context_kind":"challenge_result","question_id":"q1","exam_id":"e1","user_exam_id":"ue1","topic_name":"Heart",)"
            R"("title":"Challenge debrief","first_message":"Hi","screen_context":{"screen":"x"},"challenge_result_id":"r1"})");
        row("getChat", "GET", "/duzeri/chat/c1", "", "");
        row("searchChats", "GET", "/duzeri/search", "q=heart&limit=50", "");
        row("getQuickPrompts", "GET", "/duzeri/quick-prompts", "context_kind=general", "");
        row("getUsage", "GET", "/duzeri/usage", "", "");
        row("getMemory", "GET", "/duzeri/memory", "", "");
        // The whole preferences object is sent, not just what changed: the test alters the tone
        // and the pearls flag, and the two true values come from the defaults.
        row("updateMemory", "PATCH", "/duzeri/memory", "",
            R"({"notes":"Tables","preferences":{"tone":"concise","show_reference_section":true,"show_pearls":false,"show_examiner_view":true}})");
        row("updateMemory notes only", "PATCH", "/duzeri/memory", "", R"({"notes":"Tables"})");
        row("listSnippets", "GET", "/duzeri/snippets", "page=1&limit=30", "");
        row("toggleSnippet", "POST", "/duzeri/message/m1/snippet", "", R"({"save":false})");
        row("generateFlashcards", "POST", "/duzeri/message/m1/flashcards", "", R"({"count":5})");
        row("deleteChat", "DELETE", "/duzeri/chat/c1", "", "");
        row("bulkDeleteChats", "POST", "/duzeri/chats/bulk-delete", "", R"({"chat_ids":["c1","c2"]})");
        // The call's arguments come in the order archived, pinned, title, while the body has
        // title, pinned, archived. Mixing up the two flags would show here because their values
        // differ.
        row("patchChat", "PATCH", "/duzeri/chat/c1", "", R"({"title":"New","pinned":true,"archived":false})");
        row("patchChat pin only", "PATCH", "/duzeri/chat/c1", "", R"({"pinned":true})");
        row("exportChat", "GET", "/duzeri/chat/c1/export", "", "");
        row("summarizeChat", "POST", "/duzeri/chat/c1/summarize", "", "");
        row("startTopicDeepDive", "POST", "/duzeri/topic-deep-dive", "", R"({"topic":"ACS"})");
        row("startOsceViva", "POST", "/duzeri/osce-viva", "", R"({"topic":"ACS"})");
        // The call takes difficulty, role and scenario in that order, so this row also checks that
        // each argument lands under its own key.
        row("startRoleplay", "POST", "/duzeri/roleplay", "", R"({"role":"patient","scenario":"Chest pain","difficulty":"hard"})");
        row("diagram", "POST", "/duzeri/diagram", "", R"({"concept":"ACS"})");
        row("mnemonic", "POST", "/duzeri/mnemonic", "", R"({"concept":"ACS"})");
        row("streamMessage", "POST", "/duzeri/chat/c1/message", "stream=true", R"({"content":"It’s — 🫀"})");
        row("streamMessage images", "POST", "/duzeri/chat/c1/message", "stream=true", R"({"content":"Look","images":["data:a"]})");
        // An empty list of images is treated like no list: the key is left out.
        row("streamMessage no images", "POST", "/duzeri/chat/c1/message", "stream=true", R"({"content":"Look"})");
        // The test sets no exam type for this row, so "practice" is the request's default value.
        // The full row replaces it with "mock".
        row("streamMistakeDebrief", "POST", "/duzeri/mistake-debrief", "stream=true",
            R"({"question_id":"q1","selected_option":"B","exam_type":"practice"})");
        row("streamMistakeDebrief full", "POST", "/duzeri/mistake-debrief", "stream=true",
            R"({"question_id":"q1","selected_option":"B","correct_option":"C","exam_id":"e1","user_exam_id":"ue1","exam_type":"mock"})");
    }
    void requests() {
        QFETCH(QString, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, body);
        DuzeriWorld w;
        // One answer for every call, with no script for any path. A wrong method or path therefore
        // shows up in the comparisons at the end rather than as a refused request.
        w.fake.setFallback(DzAnswer::json(200, "{}"));
        const DuzeriService& s = w.store.service();
        const QString c1 = QStringLiteral("c1"), m1 = QStringLiteral("m1"), acs = QStringLiteral("ACS");
        // The stream calls return a bare pointer that the caller has to delete, so each is put in
        // here at once.
        std::unique_ptr<DuzeriReplyStream> stream;
        if (call == "listChats") awaitTask(s.listChats());
        else if (call == "listChats mcq") awaitTask(s.listChats(QStringLiteral("mcq")));
        else if (call == "listChatsGrouped") awaitTask(s.listChatsGrouped());
        else if (call == "createChat") awaitTask(s.createChat(DuzeriNewChat{}));
        else if (call == "createChat full") {
            // The values are matched to the fields by position, so a change in the order of the
            // struct's fields has to be followed here.
            DuzeriNewChat chat{QStringLiteral("challenge_result"), QStringLiteral("q1"), QStringLiteral("e1"), QStringLiteral("ue1"),
                               QStringLiteral("Heart"), QStringLiteral("Challenge debrief"), QStringLiteral("Hi"),
                               Json{{"screen", "x"}}, QStringLiteral("r1")};
            awaitTask(s.createChat(chat));
        } else if (call == "getChat") awaitTask(s.getChat(c1));
        else if (call == "searchChats") awaitTask(s.searchChats(QStringLiteral("heart")));
        else if (call == "getQuickPrompts") awaitTask(s.getQuickPrompts());
        else if (call == "getUsage") awaitTask(s.getUsage());
        else if (call == "getMemory") awaitTask(s.getMemory());
        else if (call == "updateMemory") {
            DuzeriPreferences p = DuzeriPreferences::defaults();
            p.tone = QStringLiteral("concise");
            p.showPearls = false;
            awaitTask(s.updateMemory(QStringLiteral("Tables"), p));
        } else if (call == "updateMemory notes only") awaitTask(s.updateMemory(QStringLiteral("Tables"), std::nullopt));
        else if (call == "listSnippets") awaitTask(s.listSnippets());
        else if (call == "toggleSnippet") awaitTask(s.toggleSnippet(m1, false));
        else if (call == "generateFlashcards") awaitTask(s.generateFlashcards(m1));
        else if (call == "deleteChat") awaitTask(s.deleteChat(c1));
        else if (call == "bulkDeleteChats") awaitTask(s.bulkDeleteChats({QStringLiteral("c1"), QStringLiteral("c2")}));
        else if (call == "patchChat") awaitTask(s.patchChat(c1, false, true, QStringLiteral("New")));
        else if (call == "patchChat pin only") awaitTask(s.patchChat(c1, std::nullopt, true, std::nullopt));
        else if (call == "exportChat") awaitTask(s.exportChat(c1));
        else if (call == "summarizeChat") awaitTask(s.summarizeChat(c1));
        else if (call == "startTopicDeepDive") awaitTask(s.startTopicDeepDive(acs));
        else if (call == "startOsceViva") awaitTask(s.startOsceViva(acs));
        else if (call == "startRoleplay") awaitTask(s.startRoleplay(QStringLiteral("hard"), QStringLiteral("patient"), QStringLiteral("Chest pain")));
        else if (call == "diagram") awaitTask(s.diagram(acs));
        else if (call == "mnemonic") awaitTask(s.mnemonic(acs));
        else if (call == "streamMessage") stream.reset(s.streamMessage(c1, QStringLiteral("It’s — 🫀")));
        else if (call == "streamMessage images") stream.reset(s.streamMessage(c1, QStringLiteral("Look"), {QStringLiteral("data:a")}));
        else if (call == "streamMessage no images") stream.reset(s.streamMessage(c1, QStringLiteral("Look"), {}));
        else if (call.startsWith("streamMistakeDebrief")) {
            DuzeriDebriefRequest r;
            r.questionId = QStringLiteral("q1");
            r.selectedOption = QStringLiteral("B");
            // Both debrief rows share this branch. The full one adds the optional fields, and the
            // short one shows that they are left out when not set.
            if (call.endsWith("full")) {
                r.correctOption = QStringLiteral("C");
                r.examId = QStringLiteral("e1");
                r.userExamId = QStringLiteral("ue1");
                r.examType = QStringLiteral("mock");
            }
            stream.reset(s.streamMistakeDebrief(r));
        } else QFAIL("unknown call");
        if (stream) {
            // Nothing goes out until the stream is started.
            QCOMPARE(w.fake.requests.size(), 0);
            // The request goes out on start(), and the stream closes once the short scripted body
            // has been read. Waiting for that makes the count below final.
            stream->start();
            QTRY_VERIFY(stream->isClosed());
        }
        // Exactly one request: no chat is opened in this test, and a 200 must not be followed by a
        // retry.
        QCOMPARE(w.fake.requests.size(), 1);
        const HttpRequest& sent = w.fake.requests.last();
        QCOMPARE(QString::fromUtf8(sent.method), method);
        QCOMPARE(sent.url.path(), dzPath(path));
        // Compared in decoded form so that the rows can be written plainly. The encoding of
        // special characters is checked in envelopeAndToken.
        QCOMPARE(sent.url.query(QUrl::FullyDecoded), query);
        QCOMPARE(QString::fromUtf8(sent.body), body);
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        if (!body.isEmpty()) QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
    }

    // What each read makes of a 200 body: the "data" object, else the whole envelope.
    void replyShapes() {
        DuzeriWorld w;
        const DuzeriService& s = w.store.service();
        // "data" is a list: the whole envelope is read.
        w.fake.on("GET", dzPath("/duzeri/chats"), DzAnswer::json(200, R"({"data": [1], "chats": [{"_id": "x"}]})"));
        // Because "data" is not an object here, "chats" is looked up next to it, and its single
        // entry is found.
        QCOMPARE(awaitTask(s.listChats()).size(), 1);
        w.fake.on("GET", dzPath("/duzeri/chats/grouped"),
                  DzAnswer::json(200, R"({"data": {"buckets": {"Today": [{"_id": "a"}, {"_id": "b"}], "Older": null}}})"));
        const auto groups = awaitTask(s.listChatsGrouped());
        // A bucket whose value is null still makes a group, with an empty list, and the groups
        // keep the order in which the server sent them.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].first, QStringLiteral("Today"));
        QCOMPARE(groups[0].second.size(), 2);
        QVERIFY(groups[1].second.isEmpty());
        w.fake.on("POST", dzPath("/duzeri/chats/bulk-delete"), DzAnswer::json(200, R"({"data": {"deleted": 2.9}})"));
        // The fraction is cut off, not rounded: 2.9 gives 2.
        QCOMPARE(awaitTask(s.bulkDeleteChats({QStringLiteral("a")})), 2);
        w.fake.on("GET", dzPath("/duzeri/chat/c1/export"), DzAnswer::json(200, R"({"data": {}})"));
        // A 200 without any text is an export that exists and is empty. That differs from the
        // missing value which a 404 gives in envelopeAndToken.
        QCOMPARE(awaitTask(s.exportChat(QStringLiteral("c1"))), std::optional<QString>(QString()));
        w.fake.on("POST", dzPath("/duzeri/message/m1/snippet"), DzAnswer::json(200, R"({"data": {"saved": "true"}})"));
        // The text "true" is not the boolean true, so the snippet counts as not saved.
        QVERIFY(!awaitTask(s.toggleSnippet(QStringLiteral("m1"), true)));
        // A body that is not JSON at all fails the read.
        w.fake.on("GET", dzPath("/duzeri/memory"), DzAnswer::json(200, "<html>"));
        bool threw = false;
        try {
            awaitTask(s.getMemory());
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
    }

    // A send the wrapper gives up on is retried like a 5xx: after two lost connections the third
    // answer's chats arrive; when every round fails, the fourth failure is thrown.
    void retriedConnections() {
        DuzeriWorld w;
        const QString path = dzPath("/duzeri/chats");
        const DzAnswer lost = DzAnswer::fail(FakeTransport::Fault::Connection);
        // The two losses and the good answer fit into the wrapper's three tries, so three requests
        // are made in a single round.
        w.fake.on("GET", path, {lost, lost, DzAnswer::json(200, R"({"data": {"chats": [{"_id": "c3"}]}})")});
        const QList<DuzeriChat> chats = awaitTask(w.store.service().listChats());
        QCOMPARE(w.fake.count("GET", path), 3);
        QCOMPARE(chats.value(0).id, QStringLiteral("c3"));
        // The first answer serves one good read. After that the last one in the list is repeated
        // for as long as requests keep coming.
        w.fake.on("GET", dzPath("/duzeri/usage"), {DzAnswer::json(200, R"({"data": {"used": 3, "cap": 100, "remaining": 97}})"), lost});
        awaitTask(w.store.refreshUsage());
        QCOMPARE(w.store.usage().remaining, 97);
        bool threw = false;
        try {
            // Each round ends in a lost connection, so there is no status to turn into an empty
            // usage and the error reaches the caller. The store's refreshUsage, called below, does
            // not pass it on.
            awaitTask(w.store.service().getUsage());
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // One good read, then four rounds of the wrapper's three tries each.
        QCOMPARE(w.fake.count("GET", dzPath("/duzeri/usage")), 1 + 4 * ResilientFuture::kTries);
        // The store keeps the usage it had when the read fails.
        awaitTask(w.store.refreshUsage());
        QCOMPARE(w.store.usage().remaining, 97);
    }

    void envelopeAndToken() {
        DuzeriWorld w;
        // Removed after the world has stored it, so the requests below run without a token. The
        // header is still sent, with an empty value.
        Preferences::instance().remove(QStringLiteral("token"));
        w.fake.on("GET", dzPath("/duzeri/snippets"), DzAnswer::json(200, R"([1, 2])"));
        w.fake.on("POST", dzPath("/duzeri/chats/bulk-delete"), DzAnswer::json(200, R"({"data": []})"));
        // The body is a bare list with no envelope around it, which reads as no snippets rather
        // than as an error.
        QVERIFY(awaitTask(w.store.service().listSnippets()).isEmpty());
        QVERIFY(w.fake.requests.last().headers.contains("Authorization"));
        QCOMPARE(w.fake.requests.last().headers.value("Authorization"), QByteArray());
        // Here "data" is a list and the envelope has no count of its own, so the number deleted is
        // 0.
        QCOMPARE(awaitTask(w.store.service().bulkDeleteChats({QStringLiteral("a")})), 0);
        w.fake.setFallback(DzAnswer::json(404, "{}"));
        // A 404 gives a missing value instead of an exception, so a caller can tell it from an
        // export with empty text.
        QVERIFY(!awaitTask(w.store.service().exportChat(QStringLiteral("c1"))).has_value());
        // The search text contains the two characters that separate query fields. Left unencoded,
        // it would be read as q=a plus a second field b=c. A refused search gives an empty list
        // and does not throw.
        const QList<Json> hits = awaitTask(w.store.service().searchChats(QStringLiteral("a&b=c")));
        QVERIFY(hits.isEmpty());
        QCOMPARE(QUrlQuery(w.fake.requests.last().url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
    }
};
REGISTER_TEST(DuzeriServiceTest);
#include "duzeri_store_test.moc"
