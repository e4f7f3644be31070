/*
 * Checks how the read-aloud service cleans an explanation, asks a speech channel to speak it and
 * follows the channel's events. A fake engine stands behind a messenger: it records each method
 * called, keeps the spoken texts and can refuse to speak. Requests go from the service to the fake
 * through the method channel, and progress comes back through a separate event stream, which the
 * tests feed by hand. The service's state is therefore checked both after its own calls and after
 * events it did not cause.
 */
#include <QTest>

#include "app/services/read_aloud/explanation_tts_service.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using Outcome = ExplanationTtsService::SpeakOutcome;
using TtsState = ExplanationTtsService::TtsState;

namespace {

// A speech channel that records what it was asked and can refuse "speak" with a code.
struct ExplanationTtsFakeEngine {
    // The handler set in the constructor captures this, so a fake has to stay at one address while
    // its messenger is in use. The tests keep it as a local declared before the service, so it
    // also outlives the service.
    engine::Messenger messenger;
    QStringList methods;
    QStringList spoken;
    QString refuseWith;  // empty: accept

    ExplanationTtsFakeEngine() {
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kTextToSpeech),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            // Recorded before a possible refusal, so a refused
                                            // "speak" is listed in methods but not in spoken.
                                            methods << call.method;
                                            if (call.method == QLatin1String("speak")) {
                                                // Only "speak" can be refused; the voice settings
                                                // and "stop" are accepted whatever the code is.
                                                if (!refuseWith.isEmpty()) throw engine::ChannelError(refuseWith, QStringLiteral("refused"));
                                                spoken << call.argMap().value(QStringLiteral("text")).toString();
                                            }
                                            // An empty value is the normal reply for every method
                                            // that is not refused.
                                            return {};
                                        });
    }
    // Plays the engine's side: puts an event on the stream that the service listens to, apart from
    // any method call.
    void sendEvent(const QString& event) {
        messenger.eventStream(QString::fromLatin1(engine::channels::kTextToSpeechEvents))
            ->send(QVariantMap{{QStringLiteral("event"), event}});
    }
};

}  // namespace

class ExplanationTtsTest : public QObject {
    Q_OBJECT
private slots:
    void cleansBeforeSpeaking_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("tags and nbsp") << "<p>one&nbsp;<b>two</b> three</p>" << "one two three";
        // Decoding goes on after the ampersand: "&amp;lt;" becomes "&lt;", which then becomes "<".
        QTest::newRow("amp decoded first") << "a &amp;lt; b" << "a < b";
        // Tags have to be removed before the entities are decoded. The other way round, the
        // decoded "<b>" would be taken for a tag and lost.
        QTest::newRow("escaped tag stays literal") << "x &lt;b&gt; y" << "x <b> y";
        QTest::newRow("quotes") << "&quot;it&#39;s&quot;" << "\"it's\"";
        QTest::newRow("other entities kept") << "5 &times; 3" << "5 &times; 3";
        QTest::newRow("white space runs") << "a\n\n\t b" << "a b";
    }
    void cleansBeforeSpeaking() {
        QFETCH(QString, input);
        QFETCH(QString, spoken);
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        QCOMPARE(awaitTask(service.speak(input)), Outcome::started);
        // The whole text goes out as one utterance, so the list has exactly one entry.
        QCOMPARE(fake.spoken, QStringList{spoken});
        QCOMPARE(service.state(), TtsState::speaking);
    }

    // Rate, pitch and volume are set once at creation, on the channel's own scales.
    void setsTheVoiceAtCreation() {
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        // Polled with a time limit, so the test does not depend on the three requests having
        // arrived when the constructor returns.
        QTRY_COMPARE(fake.methods.size(), 3);
        QCOMPARE(fake.methods, (QStringList{"setSpeechRate", "setPitch", "setVolume"}));
    }

    void onlyTagsSpeakNothing() {
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        // Once the tags are gone only white space is left, so the service reports that there is
        // nothing to read, asks the engine for nothing and stays idle.
        QCOMPARE(awaitTask(service.speak(QStringLiteral("<p> </p>\n<br/>"))), Outcome::nothingToRead);
        QVERIFY(fake.spoken.isEmpty());
        QCOMPARE(service.state(), TtsState::idle);
    }

    // One control: the same explanation again stops it; another one replaces it.
    void togglesAndReplaces() {
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        QSignalSpy states(&service, &ExplanationTtsService::stateChanged);
        QCOMPARE(awaitTask(service.speak(QStringLiteral("<p>A</p>"))), Outcome::started);
        // "<p>A</p>" and "A" clean to the same text. The comparison is made on the cleaned form,
        // so this second call stops the reading.
        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), Outcome::stopped);
        QCOMPARE(service.state(), TtsState::idle);
        QVERIFY(!service.spokenText());
        QCOMPARE(fake.methods.count(QStringLiteral("stop")), 1);
        // One change to speaking and one back to idle.
        QCOMPARE(states.size(), 2);

        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), Outcome::started);
        // A different text stops the current one and starts at once. That is the second "stop"
        // counted below; the first came from the toggle above.
        QCOMPARE(awaitTask(service.speak(QStringLiteral("B"))), Outcome::started);
        QCOMPARE(fake.spoken, (QStringList{"A", "A", "B"}));
        QCOMPARE(fake.methods.count(QStringLiteral("stop")), 2);
        QCOMPARE(service.spokenText(), std::optional<QString>(QStringLiteral("B")));
        QCOMPARE(service.state(), TtsState::speaking);
    }

    // Completion, cancellation and error all end the reading; the next call starts it afresh.
    void engineEventsReturnToIdle_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("completion") << "completion";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("error") << "error";
    }
    void engineEventsReturnToIdle() {
        QFETCH(QString, event);
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        awaitTask(service.speak(QStringLiteral("A")));
        // The engine's own "start" changes nothing, because the service counts as speaking since
        // the request.
        fake.sendEvent(QStringLiteral("start"));
        QCOMPARE(service.state(), TtsState::speaking);
        fake.sendEvent(event);
        QCOMPARE(service.state(), TtsState::idle);
        // With the state back at idle the same text starts again; had the old text been kept, this
        // call would count as a toggle and stop.
        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), Outcome::started);
        QCOMPARE(fake.spoken, (QStringList{"A", "A"}));
    }

    // A refused request sends no engine event, so the service itself goes back to idle; a missing
    // engine is told apart from a refusal.
    void refusalReturnsToIdle_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Outcome>("outcome");
        // The channel's own code for an absent engine maps to noEngine; the next row uses another
        // code, which gives the general failure.
        QTest::newRow("no engine") << QString::fromLatin1(engine::channels::kUnavailable) << Outcome::noEngine;
        QTest::newRow("engine error") << "failed" << Outcome::failed;
    }
    void refusalReturnsToIdle() {
        QFETCH(QString, code);
        QFETCH(Outcome, outcome);
        ExplanationTtsFakeEngine fake;
        ExplanationTtsService service(&fake.messenger);
        QSignalSpy states(&service, &ExplanationTtsService::stateChanged);
        fake.refuseWith = code;
        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), outcome);
        QCOMPARE(service.state(), TtsState::idle);
        QVERIFY(!service.spokenText());
        // Two changes even though nothing was spoken: the service goes to speaking with the
        // request and back to idle when the refusal comes.
        QCOMPARE(states.size(), 2);
        fake.refuseWith.clear();
        // The refused text is forgotten, so asking for it again starts a reading and does not
        // toggle it off.
        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), Outcome::started);
    }

    void withoutAPlugInNothingIsSpoken() {
        // A messenger with no handler behaves like an absent engine, with the same outcome as the
        // refusal code for it.
        engine::Messenger empty;
        ExplanationTtsService service(&empty);
        QCOMPARE(awaitTask(service.speak(QStringLiteral("A"))), Outcome::noEngine);
        QCOMPARE(service.state(), TtsState::idle);
    }
};

REGISTER_TEST(ExplanationTtsTest);
#include "explanation_tts_test.moc"
