#include <QLineEdit>
#include <QScrollArea>
#include <tuple>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>
#include <list>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/qt_http_transport.h"
#include "app/modules/tutor/store/duzeri_sse_reader.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_composer.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/modules/tutor/view/duzeri_message_list.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/tappable.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/on_screen.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// A tutor server that means harm. A streamed message is answered with a 200 event stream whose
// bytes come from the test's feed, written as fast as the client takes them; any other request
// gets the JSON the test set for its path (a chat, the usage), or {}.
class HostileSseServer : public QTcpServer {
public:
    // The next bytes of the stream (empty: nothing more, and the connection stays open).
    using Feed = std::function<QByteArray()>;
    // `chunked`: the stream comes in HTTP chunks on a connection kept open, as proxies send it;
    // otherwise its end is the connection's.
    explicit HostileSseServer(Feed feed, bool chunked = false) : feed_(std::move(feed)), chunked_(chunked) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                auto head = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                    const bool answered = head->contains("\r\n\r\n");
                    *head += socket->readAll();
                    if (!answered && head->contains("\r\n\r\n")) answer(socket, *head);
                });
            }
        });
    }
    // What a feed gives to end the stream it serves (the end of the chunks, or the connection's).
    static QByteArray end() { return QByteArrayLiteral("\0end"); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }
    // The later of two bodies for one path wins.
    void json(const QByteArray& pathTail, const QByteArray& body) { json_.append({pathTail, body}); }

    std::atomic<int> streams = 0;        // streamed messages asked for
    std::atomic<qint64> written = 0;     // stream bytes the connection took
    std::atomic<bool> streamClosed = false;

private:
    void answer(QTcpSocket* socket, const QByteArray& head) {
        const QByteArray target = head.split(' ').value(1);
        if (!target.contains("stream=true")) {
            QByteArray body = "{}";
            for (const auto& [tail, b] : json_)
                if (target.split('?').first().endsWith(tail)) body = b;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
            return;
        }
        ++streams;
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 n) {
            written += n;
            pump(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { streamClosed = true; });
        socket->write(chunked_ ? "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nTransfer-Encoding: chunked\r\n\r\n"
                               : "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
        pump(socket);
    }
    void pump(QTcpSocket* socket) {
        // Only a little waits here: the connection, not this buffer, holds what the client has
        // not read yet.
        while (socket->bytesToWrite() < 64 * 1024) {
            const QByteArray next = feed_();
            if (next.isEmpty()) return;
            if (next == end()) {
                if (chunked_) socket->write("0\r\n\r\n");
                else socket->disconnectFromHost();
                return;
            }
            socket->write(chunked_ ? QByteArray::number(next.size(), 16) + "\r\n" + next + "\r\n" : next);
        }
    }
    Feed feed_;
    bool chunked_;
    QList<QPair<QByteArray, QByteArray>> json_;
};

// The hostile server on a thread of its own: it goes on writing while the app's thread is busy.
class HostileSseHost {
public:
    explicit HostileSseHost(HostileSseServer::Feed feed) : server(new HostileSseServer(std::move(feed))) {
        server->moveToThread(&thread_);
        thread_.start();
    }
    ~HostileSseHost() {
        thread_.quit();
        thread_.wait();
        delete server;
    }
    HostileSseServer* server;

private:
    QThread thread_;
};

// The app's transport with every request sent to the hostile server; it counts the stream bytes
// handed to the app and can keep the app's thread busy at the first piece, as a window drawing
// a long reply does.
class HostileRouteTransport : public HttpTransport {
public:
    explicit HostileRouteTransport(QUrl server) : server_(std::move(server)) {}
    HttpCall* start(const HttpRequest& request) override { return QtHttpTransport::instance().start(routed(request)); }
    HttpStreamCall* startStream(const HttpRequest& request) override {
        HttpStreamCall* call = QtHttpTransport::instance().startStream(routed(request));
        QObject::connect(call, &HttpStreamCall::bodyReceived, call, [this](const QByteArray& bytes) {
            if (taken == 0 && busyMs > 0) QThread::msleep(busyMs);
            taken += bytes.size();
            largestPiece = std::max<qint64>(largestPiece, bytes.size());
        });
        return call;
    }
    qint64 taken = 0;
    qint64 largestPiece = 0;
    int busyMs = 0;

private:
    HttpRequest routed(HttpRequest request) const {
        request.url.setHost(server_.host());
        request.url.setPort(server_.port());
        return request;
    }
    QUrl server_;
};

// A routing transport for the test's server that lives as long as the process: a request of a
// test that has ended (the usage read after a reply, retried after a pause) may still go
// through it after the test's server is gone.
HostileRouteTransport& hostileRoute(const QUrl& server) {
    static std::list<std::unique_ptr<HostileRouteTransport>> kept;
    kept.push_back(std::make_unique<HostileRouteTransport>(server));
    return *kept.back();
}

QByteArray hostileEvent(const QByteArray& json) { return "data: " + json + "\n\n"; }
QByteArray hostileDelta(const QByteArray& text) { return hostileEvent("{\"type\":\"delta\",\"text\":\"" + text + "\"}"); }

QString hostileLastReply(const DuzeriStore& store) {
    for (auto it = store.messages().crbegin(); it != store.messages().crend(); ++it)
        if (it->role == QLatin1String("assistant")) return it->content;
    return {};
}

// The tutor's screens on the hostile server, signed in against the sandbox for everything else.
struct HostileTutorWorld {
    explicit HostileTutorWorld(HostileSseServer::Feed feed, bool chunked = false)
        : server(std::move(feed), chunked), transport(hostileRoute(server.url())) {
        server.json("/duzeri/chat/c1", R"({"data":{"chat":{"_id":"c1","title":"Stalled"},"messages":[]}})");
        server.json("/duzeri/usage", R"({"data":{"used":1,"cap":100,"remaining":99}})");
        if (!world.ready()) return;
        store = new DuzeriStore(DuzeriService(&transport), &owner);
        world.scope()->provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        tutor_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~HostileTutorWorld() { world.navigator().popUntil([](const auto&) { return false; }); }
    QWidget* page() { return world.navigator().topPage(); }
    // A one-line field (the home's composer) or a multi-line one (the chat's).
    QWidget* field(const QString& name) {
        for (auto* e : page()->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(e) || qobject_cast<QPlainTextEdit*>(e)) && e->accessibleName() == name) return e;
        return nullptr;
    }
    Tappable* control(const QString& name) {
        for (auto* t : page()->findChildren<Tappable*>())
            if (t->isVisible() && t->accessibleName() == name) return t;
        return nullptr;
    }
    bool ask(const QString& fieldName, const QString& text) {
        QWidget* f = nullptr;
        if (!world.waitFor([&] { return (f = field(fieldName)) != nullptr && f->isEnabled(); })) return false;
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
        return true;
    }
    bool firstWordsShown() {
        return world.waitFor([&] { return hostileLastReply(*store) == QStringLiteral("First words"); });
    }

    HostileSseServer server;
    HostileRouteTransport& transport;
    testing_support::SandboxScreenWorld world{QStringLiteral("tutor")};
    QObject owner;
    DuzeriStore* store = nullptr;
};

// One delta, then silence with the connection held open.
HostileSseServer::Feed hostileStall() {
    auto sent = std::make_shared<bool>(false);
    return [sent]() -> QByteArray { return std::exchange(*sent, true) ? QByteArray() : hostileDelta("First words"); };
}

}  // namespace

// The tutor's reply stream over real connections to a server that means harm: a reply without
// end, one giant event and a reply that stalls.
class DuzeriHostileStreamTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setSource(nullptr); }

    // Each stream ends at its limit through the reply's warning, while the window draws the
    // text and is busy for half a second as the first bytes come: the connection is closed, the
    // app took no more than the limit and one read ahead, and memory stays near where it was.
    void hostileStreamsEndAtTheirLimit_data() {
        QTest::addColumn<QByteArray>("repeat");  // written again and again after `first`
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<qint64>("limitBytes");  // what the reader may take before it stops
        QTest::newRow("endless text") << hostileDelta("word ") << QByteArray()
                                      << QStringLiteral("The reply was stopped: the reply's text is longer than 100,000 characters.")
                                      << DuzeriSseReader::kMaxBodyBytes;
        QTest::newRow("endless events without text")
            << hostileEvent(R"({"type":"meta","chat_id":"c1"})") << QByteArray()
            << QStringLiteral("The reply was stopped: the reply is longer than 4 MB.") << DuzeriSseReader::kMaxBodyBytes;
        QTest::newRow("one event of 300 MB") << QByteArray(64 * 1024, 'x') << QByteArray("data: {\"type\":\"delta\",\"text\":\"")
                                             << QStringLiteral("The reply was stopped: one event of the reply is larger than 256 KB.")
                                             << qint64(DuzeriSseReader::kMaxEventBytes);
    }
    void hostileStreamsEndAtTheirLimit() {
        QFETCH(QByteArray, repeat);
        QFETCH(QByteArray, first);
        QFETCH(QString, warning);
        QFETCH(qint64, limitBytes);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        constexpr qint64 kOffered = 300LL * 1024 * 1024;
        auto offered = std::make_shared<qint64>(0);
        HostileSseHost host([=]() -> QByteArray {
            if (*offered >= kOffered) return {};
            const QByteArray piece = *offered == 0 ? first + repeat : repeat;
            *offered += piece.size();
            return piece;
        });
        HostileRouteTransport& transport = hostileRoute(host.server->url());
        transport.busyMs = 500;
        DuzeriStore store{DuzeriService(&transport)};
        store.adoptStartedChat(Json{{"chat", {{"_id", "c1"}, {"title", "Endless"}}}});
        DuzeriMessageList list(&store, {}, QStringLiteral("Start chatting"), DuzeriMessageList::Preparing::typingDots);
        list.resize(800, 600);
        list.show();
        const testing_support::PeakMemory memory;

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reading stopped")));
        bool ended = false;
        // Handed over uncalled: the starter keeps the closure, which the coroutine reads after
        // its first suspension, alive until the task ends.
        startTask(QStringLiteral("hostile send"), [&]() -> QCoro::Task<void> {
            auto send = store.sendMessageStreaming(QStringLiteral("Why?"));
            co_await std::move(send);
            ended = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        QVERIFY(!store.isStreaming());
        const QString reply = hostileLastReply(store);
        QVERIFY2(reply.endsWith(QStringLiteral("⚠️ ") + warning), qPrintable(reply.right(120)));
        QVERIFY(reply.size() <= DuzeriSseReader::kMaxReplyChars + QStringLiteral("\n\n⚠️ ").size() + warning.size());
        QTRY_VERIFY_WITH_TIMEOUT(host.server->streamClosed.load(), 5000);
        // The bytes came in small pieces and stopped at the limit, far below the 32 MB any reply
        // may reach and the 300 MB the server had to give.
        QVERIFY2(transport.largestPiece <= HttpStreamCall::kReadAheadBytes, qPrintable(QString::number(transport.largestPiece)));
        QVERIFY2(transport.taken <= limitBytes + HttpStreamCall::kReadAheadBytes, qPrintable(QString::number(transport.taken)));
        QVERIFY2(host.server->written.load() < kMaxReplyBytes, qPrintable(QString::number(host.server->written.load())));
        if (testing_support::kMemoryFiguresAreTheProgramsOwn)
            QVERIFY2(memory.growthBytes() < 64LL * 1024 * 1024, qPrintable(QString::number(memory.growthBytes())));
    }

    // On the chat screen a stalled reply stops at once with the stop button: the composer is free
    // for the next question, which is sent, and the stalled connection is closed.
    void theStopButtonEndsAStalledReply() {
        HostileTutorWorld w(hostileStall(), true);
        QVERIFY(w.world.ready());
        w.world.open(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), QStringLiteral("c1")}});
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value() && !w.store->isOpeningChat(); }));
        QVERIFY(w.ask(QStringLiteral("Message"), QStringLiteral("Why?")));
        QVERIFY(w.firstWordsShown());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Stop")) != nullptr; }));
        Tappable* stop = w.control(QStringLiteral("Stop"));
        QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
        QVERIFY(!w.store->isStreaming());
        QVERIFY(w.field(QStringLiteral("Message"))->isEnabled());
        QVERIFY(w.control(QStringLiteral("Send")));
        QCOMPARE(hostileLastReply(*w.store), QStringLiteral("First words"));
        QVERIFY(w.world.waitFor([&] { return w.server.streamClosed.load(); }));
        QVERIFY(w.ask(QStringLiteral("Message"), QStringLiteral("And now?")));
        QVERIFY(w.world.waitFor([&] { return w.server.streams.load() == 2; }));
    }

    // The home's composer shows no stop: a reply that stays silent for the limit ends with a
    // network error in its text and no retry under it, and frees the composer; a moment less
    // keeps it waiting.
    void aSilentReplyEndsOnTheHome() {
        HostileTutorWorld w(hostileStall());
        QVERIFY(w.world.ready());
        w.world.open(tutor::kHomeRoute);
        auto* home = qobject_cast<DuzeriHomeScreen*>(w.page());
        QVERIFY(home);
        w.store->adoptStartedChat(Json{{"chat", {{"_id", "c1"}, {"title", "Stalled"}}}});
        VirtualClock clock(Clock::nowMs());
        Clock::setSource(&clock);
        QVERIFY(w.ask(QStringLiteral("Message to Duzeri"), QStringLiteral("Why?")));
        QVERIFY(w.firstWordsShown());
        DuzeriComposer* composer = home->findChild<DuzeriComposer*>();
        QVERIFY(composer && composer->isBusy());

        clock.advance(DuzeriStore::kSilentReplyLimitMs - 1);
        QTest::qWait(50);
        QVERIFY(w.store->isStreaming());
        QVERIFY(composer->isBusy());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reading stopped: nothing arrived for 60 s")));
        clock.advance(1);
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming() && !composer->isBusy(); }));
        QCOMPARE(hostileLastReply(*w.store), QStringLiteral("First words\n\n⚠️ Network error: nothing arrived for 60 s"));
        QVERIFY(w.world.waitFor([&] { return w.server.streamClosed.load(); }));
        // The home's thread offers no retry under the reply that stopped: the question is asked
        // again from the composer, which is free at once.
        QTest::qWait(50);
        QVERIFY(!w.control(QStringLiteral("Retry")));
        QVERIFY(!w.control(QStringLiteral("Regenerate")));
        QVERIFY(w.ask(QStringLiteral("Message to Duzeri"), QStringLiteral("And now?")));
        QVERIFY(w.world.waitFor([&] { return w.server.streams.load() == 2; }));
    }

    // On the chat screen only a finished reply may be asked again: a last reply the server kept
    // with an error offers neither Regenerate nor a retry (the question is asked again from the
    // composer, which is free), while the same reply without an error offers Regenerate.
    void aFailedReplyIsAskedAgainFromTheComposer_data() {
        QTest::addColumn<QByteArray>("error");  // the stored reply's error, as JSON
        QTest::addColumn<bool>("regenerate");
        QTest::newRow("failed") << QByteArray(R"("upstream timeout")") << false;
        QTest::newRow("no error") << QByteArray("null") << true;
        QTest::newRow("empty error") << QByteArray(R"("")") << true;
    }
    void aFailedReplyIsAskedAgainFromTheComposer() {
        QFETCH(QByteArray, error);
        QFETCH(bool, regenerate);
        HostileTutorWorld w(hostileStall());
        QVERIFY(w.world.ready());
        w.server.json("/duzeri/chat/c1", R"({"data":{"chat":{"_id":"c1","title":"Stalled"},"messages":[)"
                                         R"({"_id":"u1","chat_id":"c1","role":"user","content":"Why?"},)"
                                         R"({"_id":"a1","chat_id":"c1","role":"assistant","content":"First words","error":)" +
                                             error + "}]}}");
        w.world.open(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), QStringLiteral("c1")}});
        QVERIFY(w.world.waitFor([&] { return w.store->messages().size() == 2 && !w.store->isOpeningChat(); }));
        QVERIFY(w.world.waitFor([&] {
            const QList<DuzeriBubble*> bubbles = w.page()->findChildren<DuzeriBubble*>();
            return bubbles.size() == 2 && bubbles.last()->isVisible();
        }));
        QTest::qWait(50);
        QCOMPARE(w.control(QStringLiteral("Regenerate")) != nullptr, regenerate);
        QVERIFY(!w.control(QStringLiteral("Retry")));
        QVERIFY(w.field(QStringLiteral("Message"))->isEnabled());
        if (regenerate) return;
        QVERIFY(w.ask(QStringLiteral("Message"), QStringLiteral("Why?")));
        QVERIFY(w.world.waitFor([&] { return w.server.streams.load() == 1; }));
        w.store->abortStreaming();
    }

    // After a reply stopped at its length limit, the next question is sent and answered, and the
    // conversation stays drawn: its bubbles on show, the new answer in view, and the area
    // painted, also once the chat is read again after the answer.
    void theNextQuestionAfterACutReplyIsShown() {
        auto streams = std::make_shared<const std::atomic<int>*>(nullptr);
        auto second = std::make_shared<int>(0);
        HostileTutorWorld w([streams, second]() -> QByteArray {
            if (!*streams || (*streams)->load() <= 1) return hostileDelta("word ");
            switch ((*second)++) {
            case 0: return hostileEvent(R"({"type":"meta","chat_id":"c1","user_message_id":"u2","assistant_message_id":"a2"})");
            case 1: return hostileDelta("Second answer");
            case 2: return hostileEvent(R"({"type":"done"})");
            case 3: return HostileSseServer::end();
            default: return {};
            }
        }, true);
        *streams = &w.server.streams;
        QVERIFY(w.world.ready());
        w.world.window()->resize(900, 700);
        w.world.open(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), QStringLiteral("c1")}});
        QVERIFY(w.world.waitFor([&] { return w.store->activeChat().has_value() && !w.store->isOpeningChat(); }));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reading stopped")));
        QVERIFY(w.ask(QStringLiteral("Message"), QStringLiteral("Why?")));
        QVERIFY(w.world.waitFor([&] { return w.server.streams.load() == 1 && !w.store->isStreaming(); }, 30000));
        const QString cut = hostileLastReply(*w.store);
        QVERIFY2(cut.endsWith(QStringLiteral("longer than 100,000 characters.")), qPrintable(cut.right(80)));
        // The chat as the server keeps it, read again after the next answer.
        Json messages = Json::array();
        for (const auto& [id, role, text] : {std::tuple{"u1", "user", QStringLiteral("Why?")}, {"a1", "assistant", cut},
                                             {"u2", "user", QStringLiteral("And now?")}, {"a2", "assistant", QStringLiteral("Second answer")}})
            messages.push_back(Json{{"_id", id}, {"chat_id", "c1"}, {"role", role}, {"content", text.toStdString()}});
        w.server.json("/duzeri/chat/c1", QByteArray::fromStdString(Json{{"data", {{"chat", {{"_id", "c1"}, {"title", "Cut"}}}, {"messages", messages}}}}.dump()));

        QVERIFY(w.ask(QStringLiteral("Message"), QStringLiteral("And now?")));
        QVERIFY(w.world.waitFor([&] { return w.server.streams.load() == 2; }));
        QVERIFY(w.world.waitFor([&] { return !w.store->isStreaming() && hostileLastReply(*w.store) == QStringLiteral("Second answer"); }, 20000));
        QVERIFY(w.world.waitFor([&] { return !w.store->isOpeningChat(); }));
        QTest::qWait(600);  // the read of the chat after the answer, and the glide to its end
        QVERIFY(w.world.waitFor([&] { return !w.store->isOpeningChat() && w.store->messages().size() == 4; }));
        auto* list = w.page()->findChild<DuzeriMessageList*>();
        QVERIFY(list && list->isVisible());
        QTRY_COMPARE(list->bubbleCount(), 4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<DuzeriBubble*> bubbles;
        for (auto* b : list->findChildren<DuzeriBubble*>())
            if (b->isVisible()) bubbles << b;
        QCOMPARE(bubbles.size(), 4);
        // The last answer is in the list's view, and the view is drawn.
        auto* area = list->findChild<QScrollArea*>();
        QVERIFY(area);
        DuzeriBubble* last = nullptr;
        for (auto* b : bubbles)
            if (b->message().content == QStringLiteral("Second answer")) last = b;
        QVERIFY(last);
        QTRY_VERIFY(area->viewport()->rect().intersects(QRect(last->mapTo(area->viewport(), QPoint(0, 0)), last->size())));
        const QRect shown(area->viewport()->mapTo(w.world.window(), QPoint(0, 0)), area->viewport()->size());
        QTRY_VERIFY2(testing_support::shownInkShare(w.world.window(), shown) > 0.01,
                     qPrintable(QString::number(testing_support::shownInkShare(w.world.window(), shown))));
        w.world.shot(QStringLiteral("after_cut_reply"));
    }
};

REGISTER_TEST(DuzeriHostileStreamTest);
#include "duzeri_hostile_stream_test.moc"
