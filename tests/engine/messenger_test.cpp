/*
 * Checks the messenger's method and event channels, then the loading and starting of an app module
 * by the engine. The channel tests each make their own messenger, so handlers registered in one
 * cannot answer in another. The engine tests point a project at a data folder and judge the result
 * by load(), the text of lastError(), or the signals that follow start().
 */
#include <QSignalSpy>
#include <QTest>
#include <QCoroTask>

#include "engine/channel_error.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

using engine::ChannelError;

class MessengerTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripCopiesValues() {
        engine::Messenger m;
        QVariantMap seen;
        // The reply is the arguments plus the method name, so one call shows that both travel to
        // the handler and back.
        testing_support::setFakeHandler(m, "echo", [&](const engine::MethodCall& call) {
            seen = call.argMap();
            QVariantMap reply = call.argMap();
            reply["method"] = call.method;
            return QVariant(reply);
        });
        QVariantMap args{{"a", 1}, {"list", QVariantList{1, 2}}};
        // awaitTask() returns with the reply, so the handler has filled seen before args is
        // changed below.
        const QVariant reply = testing_support::awaitTask(engine::MethodChannel("echo", &m).invoke("say", args));
        args["a"] = 99;  // the handler got its own copy
        QCOMPARE(seen.value("a").toInt(), 1);
        QCOMPARE(reply.toMap().value("method").toString(), QString("say"));
        QCOMPARE(reply.toMap().value("list").toList().size(), 2);
    }

    void errorsCarryCodeAndMessage_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("code");
        // No handler is registered under this name, so the error has to come from the channel
        // layer itself; in the other two rows the handler throws it.
        QTest::newRow("unknown channel") << "nobody" << "not_implemented";
        QTest::newRow("handler error") << "fails" << "boom";
        QTest::newRow("unknown method") << "strict" << "not_implemented";
    }
    void errorsCarryCodeAndMessage() {
        QFETCH(QString, channel);
        QFETCH(QString, code);
        engine::Messenger m;
        testing_support::setFakeHandler(m, "fails", [](const engine::MethodCall&) -> QVariant {
            throw ChannelError("boom", "it broke");
        });
        testing_support::setFakeHandler(m, "strict", [](const engine::MethodCall& call) -> QVariant {
            throw ChannelError::notImplemented("strict", call.method);
        });
        // Both stay empty when nothing is thrown, so a call that wrongly succeeds fails at the
        // comparison of codes.
        QString gotCode;
        QString gotMessage;
        try {
            testing_support::awaitTask(engine::MethodChannel(channel, &m).invoke("go"));
        } catch (const ChannelError& e) {
            gotCode = e.code();
            gotMessage = e.message();
        }
        QCOMPARE(gotCode, code);
        QVERIFY(!gotMessage.isEmpty());
    }

    void registrationOrderIsKept() {
        engine::Messenger m;
        // The names are out of alphabetical order on purpose of the check: a sorted list would
        // give a, b, c and fail.
        for (const char* name : {"c", "a", "b"}) testing_support::setFakeHandler(m, name, [](auto&) { return QVariant(); });
        testing_support::setFakeHandler(m, "a", [](auto&) { return QVariant(1); });  // replacing keeps the slot
        QCOMPARE(m.channels(), (QStringList{"c", "a", "b"}));
        // An empty handler unregisters the channel, and the remaining names keep their order.
        m.setMethodHandler("a", {});
        QCOMPARE(m.channels(), (QStringList{"c", "b"}));
    }

    void eventChannelCountsListeners() {
        engine::Messenger m;
        auto* stream = m.eventStream("links");
        // The spy is in place before the first listener, so it sees two changes: the channel
        // attaching and, at the end of the inner block, detaching.
        QSignalSpy listening(stream, &engine::EventStream::listening);
        {
            engine::EventChannel channel("links", nullptr, &m);
            QSignalSpy events(&channel, &engine::EventChannel::event);
            stream->send(QString("morventazqd://dashboard"));
            // No event loop runs between send() and this check, so delivery to a listener has to
            // be immediate.
            QCOMPARE(events.size(), 1);
            QCOMPARE(events.at(0).at(0).toString(), QString("morventazqd://dashboard"));
            QCOMPARE(stream->listenerCount(), 1);
        }
        QCOMPARE(stream->listenerCount(), 0);
        QCOMPARE(listening.size(), 2);
    }
};
REGISTER_TEST(MessengerTest);

class EngineLoadTest : public QObject {
    Q_OBJECT
private slots:
    void missingModuleFailsCleanly() {
        engine::EngineProject project;
        project.dataFolder = QStringLiteral("/nonexistent/data");
        engine::Engine e(project);
        QVERIFY(!e.load());
        QVERIFY(e.lastError().contains("not found"));
    }

    void moduleWithoutEntryPointFails() {
        engine::EngineProject project;
        project.dataFolder = build_paths::built(QStringLiteral("test_fixtures/engine_data"));
        // Names the engine's own library in place of an app module. The expected error is about
        // the entry point and not a missing file, so the library has to be found and loaded first.
        project.appModule = QStringLiteral("../../bin/libengine.so");
        engine::Engine e(project);
        QVERIFY(!e.load());
        QVERIFY(e.lastError().contains("entry point"));
    }

    void entryPointGetsArguments() {
        engine::EngineProject project;
        project.dataFolder = build_paths::built(QStringLiteral("test_fixtures/engine_data"));
        project.entrypointArguments = {"morventazqd://test/1", "--second"};
        engine::Engine e(project);
        QVERIFY2(e.load(), qPrintable(e.lastError()));
        // The messenger is taken from the loaded engine, and the listener is attached before
        // start(); an event sent while the entry point runs would otherwise be missed.
        engine::EventChannel started("test/started", nullptr, e.messenger());
        QSignalSpy spy(&started, &engine::EventChannel::event);
        QSignalSpy returned(&e, &engine::Engine::entryReturned);
        e.start();
        QVERIFY(returned.wait(2000));
        QCOMPARE(returned.at(0).at(0).toInt(), 2);
        // Read only after entryReturned has arrived, by which time the entry point has sent its
        // arguments.
        QCOMPARE(spy.at(0).at(0).toStringList(), project.entrypointArguments);
    }
};
REGISTER_TEST(EngineLoadTest);

#include "messenger_test.moc"
