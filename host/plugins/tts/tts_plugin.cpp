/*
 * Drives a single QTextToSpeech object from channel calls and reports its state changes as events.
 * Handlers get the object through speech(), which creates it on first use and connects the state
 * signal to send(). Most are wrapped by ifEngine, which gives a fixed answer when no engine
 * exists; speak is not, so there the "unavailable" error from speech() reaches the app.
 */
#include "host/plugins/tts/tts_plugin.h"

#include <QTextToSpeech>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

using engine::MethodCall;

bool TtsPlugin::engineAvailable() { return !QTextToSpeech::availableEngines().isEmpty(); }

TtsPlugin::TtsPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), events_(registrar.eventStream(QString::fromLatin1(engine::channels::kTextToSpeechEvents))) {
    // Wraps a handler so that it runs only when an engine exists. Otherwise the app gets the value
    // in "without": null for stop, false for setLanguage, an empty list for getVoices. The
    // arguments are wrapped first in both cases. fn and without are captured by copy because the
    // handlers outlive this constructor.
    auto ifEngine = [this](std::function<QVariant(QTextToSpeech*, const CallArgs&)> fn, QVariant without) {
        return [this, fn, without](const MethodCall& call) {
            const CallArgs args(call);
            if (!engineAvailable()) return without;
            return fn(speech(), args);
        };
    };
    MethodTable(QString::fromLatin1(engine::channels::kTextToSpeech))
        .on(QStringLiteral("isAvailable"), [](const MethodCall&) { return QVariant(engineAvailable()); })
        .on(QStringLiteral("speak"), [this](const MethodCall& call) {
            const QString text = CallArgs(call).string(QStringLiteral("text"));
            speech()->say(text);
            return QVariant();
        })
        .on(QStringLiteral("stop"), ifEngine([](QTextToSpeech* s, const CallArgs&) { s->stop(); return QVariant(); }, {}))
        .on(QStringLiteral("pause"), ifEngine([](QTextToSpeech* s, const CallArgs&) { s->pause(); return QVariant(); }, {}))
        .on(QStringLiteral("resume"), ifEngine([](QTextToSpeech* s, const CallArgs&) { s->resume(); return QVariant(); }, {}))
        .on(QStringLiteral("setLanguage"), ifEngine([](QTextToSpeech* s, const CallArgs& a) {
                // "en-US" becomes "en_US", the same form that getLanguages returns.
                const QLocale locale(a.string(QStringLiteral("language")).replace(QLatin1Char('-'), QLatin1Char('_')));
                // A locale the engine does not list is refused, and the current one stays set.
                if (!s->availableLocales().contains(locale)) return QVariant(false);
                s->setLocale(locale);
                return QVariant(true);
            }, false))
        .on(QStringLiteral("setSpeechRate"), ifEngine([](QTextToSpeech* s, const CallArgs& a) {
                // The app's 0..1 scale with 0.5 normal; Qt's is -1..1 with 0 normal.
                s->setRate(qBound(-1.0, a.number(QStringLiteral("rate")) * 2.0 - 1.0, 1.0));
                return QVariant();
            }, {}))
        .on(QStringLiteral("setVolume"), ifEngine([](QTextToSpeech* s, const CallArgs& a) {
                // The app and Qt both use 0..1 for volume, so the value is only clamped: 1.4
                // becomes 1.
                s->setVolume(qBound(0.0, a.number(QStringLiteral("volume")), 1.0));
                return QVariant();
            }, {}))
        .on(QStringLiteral("setPitch"), ifEngine([](QTextToSpeech* s, const CallArgs& a) {
                // Moves the app's normal pitch of 1 to Qt's 0 and clamps to Qt's -1..1. So 0.5
                // gives -0.5, 2 gives 1, and 3 is also held at 1.
                s->setPitch(qBound(-1.0, a.number(QStringLiteral("pitch")) - 1.0, 1.0));
                return QVariant();
            }, {}))
        .on(QStringLiteral("getLanguages"), ifEngine([](QTextToSpeech* s, const CallArgs&) {
                QStringList names;
                for (const QLocale& locale : s->availableLocales()) names << locale.name();
                return QVariant(names);
            }, QVariant(QStringList())))
        .on(QStringLiteral("getVoices"), ifEngine([](QTextToSpeech* s, const CallArgs&) {
                QVariantList voices;
                // Qt lists the voices of the current locale only, which is why every entry carries
                // s->locale(). Another language's voices appear after a successful setLanguage.
                for (const QVoice& voice : s->availableVoices())
                    voices << QVariantMap{{QStringLiteral("name"), voice.name()}, {QStringLiteral("locale"), s->locale().name()}};
                return QVariant(voices);
            }, QVariant(QVariantList())))
        .on(QStringLiteral("setVoice"), ifEngine([](QTextToSpeech* s, const CallArgs& a) {
                const QString name = a.string(QStringLiteral("name"));
                for (const QVoice& voice : s->availableVoices()) {
                    // The name must match exactly, and the first match wins. The search covers the
                    // current locale's voices, so setLanguage has to come before setVoice when
                    // both change.
                    if (voice.name() != name) continue;
                    s->setVoice(voice);
                    return QVariant(true);
                }
                return QVariant(false);
            }, false))
        .install(registrar);
}

// Not a leak: the constructor makes the messenger the parent, which deletes the plugin.
void TtsPlugin::registerWith(const engine::PluginRegistrar& registrar) { new TtsPlugin(registrar); }

QTextToSpeech* TtsPlugin::speech() {
    // The QPointer is null before first use and again if the object is ever destroyed, in which
    // case a new one is made below.
    if (speech_) return speech_;
    if (!engineAvailable()) throw unavailable(QStringLiteral("no text-to-speech engine on this machine"));
    speech_ = new QTextToSpeech(this);
    // Connected only when the object is created; connecting on every call to speech() would send
    // each event several times.
    connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        switch (state) {
        case QTextToSpeech::Speaking: send(QStringLiteral("start")); break;
        case QTextToSpeech::Paused: send(QStringLiteral("pause")); break;
        case QTextToSpeech::Ready: send(QStringLiteral("completion")); break;
        default: send(QStringLiteral("error")); break;
        }
    });
    return speech_;
}

void TtsPlugin::send(const QString& event) { events_->send(QVariantMap{{QStringLiteral("event"), event}}); }

}  // namespace host::plugins
