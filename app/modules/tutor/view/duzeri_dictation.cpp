/*
 * Runs speech recognition through a method channel and reports it as signals. Words arrive by two
 * routes: partial results come as events while the recogniser listens, and the final text is the
 * answer to the "listen" call that toggle awaits. Either route may end the listening first, so
 * both go through setListening, and the listening_ flag decides whether a late event or error
 * still counts.
 */
#include "app/modules/tutor/view/duzeri_dictation.h"

#include <QPointer>
#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/services/platform/dictation_events.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
engine::MethodChannel duzeriSpeech() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kSpeechToText)); }
}  // namespace

DuzeriDictation::DuzeriDictation(QObject* parent) : QObject(parent) {}

DuzeriDictation::~DuzeriDictation() {
    if (!listening_) return;
    // The task captures nothing, since it can outlast this object. A failed stop is swallowed, as
    // nobody is left to tell.
    startTask(QStringLiteral("tutor dictation stop"), []() -> QCoro::Task<void> {
        auto stop = duzeriSpeech().invoke(QStringLiteral("stop"));
        try {
            co_await std::move(stop);
        } catch (...) {
        }
    });
}

void DuzeriDictation::setListening(bool listening) {
    // Several paths can report the same ending; this check lets listeners hear of each change
    // once.
    if (listening_ == listening) return;
    listening_ = listening;
    emit listeningChanged(listening);
}

// The recogniser's stream while it listens: its status ends listening when it stops by itself,
// each partial result replaces the question, and an error ends listening with its message.
void DuzeriDictation::followEvents() {
    // toggle comes here again on each tap until the recogniser is ready. A second set of
    // connections would deliver every word and error twice.
    if (events_) return;
    events_ = new DictationEvents(this);
    connect(events_, &DictationEvents::stopped, this, [this] { setListening(false); });
    connect(events_, &DictationEvents::heard, this, [this](const QString& words) {
        if (listening_) emit heard(words);
    });
    connect(events_, &DictationEvents::failed, this, [this](const QString& message) {
        // Whichever of this event and the failed "listen" call comes first clears the flag, and
        // the other then stays silent, so one failure gives one message.
        if (!listening_) return;
        setListening(false);
        emit failed(message);
    });
}

QCoro::Task<void> DuzeriDictation::toggle() {
    // The object may be destroyed during any co_await below, so self is checked after each one
    // before a member is touched.
    QPointer<DuzeriDictation> self(this);
    const engine::MethodChannel speech = duzeriSpeech();
    if (listening_) {
        auto stop = speech.invoke(QStringLiteral("stop"));
        try {
            co_await std::move(stop);
        } catch (...) {
        }
        // Reached even when the stop call failed, so the control never stays stuck in the
        // listening state.
        if (self) setListening(false);
        co_return;
    }
    if (!ready_) {
        followEvents();
        bool ready = false;
        try {
            auto init = speech.invoke(QStringLiteral("initialize"));
            ready = (co_await std::move(init)).toBool();
        } catch (...) {
            ready = false;  // no recogniser, or it refused: tried again on the next tap
        }
        // A sheet closed while the recogniser was being readied starts no listening.
        if (!self) co_return;
        ready_ = ready;
    }
    if (!ready_) {
        emit unavailable();
        co_return;
    }
    // Set before the call, because the partial results that arrive during it are dropped unless
    // listening_ is true.
    setListening(true);
    try {
        auto listen = speech.invoke(QStringLiteral("listen"), QVariantMap{{QStringLiteral("listenMode"), QStringLiteral("dictation")},
                                                                          {QStringLiteral("partialResults"), true},
                                                                          {QStringLiteral("onDevice"), false},
                                                                          {QStringLiteral("listenForSeconds"), kListenSeconds},
                                                                          {QStringLiteral("pauseForSeconds"), kPauseSeconds}});
        const QVariant words = co_await std::move(listen);
        if (!self) co_return;
        setListening(false);
        const QString heardWords = words.toString().trimmed();
        // An empty final result is not sent on, so it cannot wipe out words already heard.
        if (!heardWords.isEmpty()) emit heard(heardWords);
    } catch (const engine::ChannelError& e) {
        if (self) endWithError(e.message());
    } catch (const std::exception& e) {
        if (self) endWithError(QString::fromUtf8(e.what()));
    }
}

void DuzeriDictation::endWithError(const QString& message) {
    // Has to be read before setListening clears the flag.
    const bool wasListening = listening_;  // an error event may have ended it and said so
    setListening(false);
    if (wasListening) emit failed(message);
}
