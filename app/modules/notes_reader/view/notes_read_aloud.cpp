/*
 * Sends a page's text to the text-to-speech channel and listens on a second channel for the end of
 * the speech. A press goes through toggle, which either stops a running reading or hands readAloud
 * a way to fetch the text; readAloud then picks a voice, sets rate and pitch and sends "speak".
 * Two flags hold the state, one for the awaited preparation and one for speech itself, and changed
 * tells the page to look at them again. The awaited steps may outlast the object, so a QPointer to
 * it is checked before its members are touched again.
 */
#include "app/modules/notes_reader/view/notes_read_aloud.h"

#include <QWidget>
#include <stdexcept>

#include "app/core/task_starter.h"
#include "app/modules/notes_reader/view/notes_pdf_view.h"
#include "app/modules/notes_reader/view/notes_reader_log.h"
#include "app/services/platform/crash_reporter.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

QString readAloudNoVoicesText() {
#ifdef Q_OS_WIN
    return QStringLiteral("No Windows TTS voices installed. Open Settings → Time & Language → Speech → Add voices.");
#else
    return QStringLiteral("No text-to-speech voices installed. Install speech-dispatcher with a voice (espeak-ng), then restart the app.");
#endif
}

QString readAloudNoEngineText() {
#ifdef Q_OS_WIN
    return QStringLiteral("TTS engine returned no voice. Check Windows Speech settings.");
#else
    return QStringLiteral("TTS engine returned no voice. Check that speech-dispatcher is running.");
#endif
}

bool readAloudAnswersNothing(const QVariant& answer) {
    switch (answer.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return answer.toDouble() == 0;
    default: return false;
    }
}

// A failure the student can do nothing about goes to the crash reports as well.
void readAloudReport(const QString& error) {
    startTask(QStringLiteral("NotesReadView.readAloud report"),
              CrashReporter().recordError(error, QStringLiteral("NotesReadAloud::readAloud"), QStringLiteral("Read-aloud failed")));
}

engine::MethodChannel ttsChannel() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kTextToSpeech)); }

}  // namespace

NotesReadAloud::NotesReadAloud(QWidget* page) : QObject(page), page_(page) {
    // The channel is a child of this object, which is itself a child of the page, so deleting the
    // page ends both.
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kTextToSpeechEvents), this);
    connect(events_, &engine::EventChannel::event, this, &NotesReadAloud::onSpeechEvent);
}

// A reading outlives its page unless it is stopped: the stop is sent on the way out.
NotesReadAloud::~NotesReadAloud() {
    if (!isSpeaking_) return;
    // The task runs on after the destructor has returned, so the lambda captures nothing of this
    // object and makes its own channel.
    startTask(QStringLiteral("NotesReadView.stopSpeech"), []() -> QCoro::Task<void> {
        try {
            const engine::MethodChannel tts = ttsChannel();
            auto stop = tts.invoke(QStringLiteral("stop"));
            co_await std::move(stop);
        } catch (...) {
        }
    });
}

void NotesReadAloud::onSpeechEvent(const QVariant& value) {
    const QString kind = value.toMap().value(QStringLiteral("event")).toString();
    // Other events leave the flag alone. A value that is not a map gives an empty kind and is
    // passed over as well.
    if (kind == QLatin1String("completion") || kind == QLatin1String("error") || kind == QLatin1String("cancel")) {
        isSpeaking_ = false;
        emit changed();
    }
}

QCoro::Task<void> NotesReadAloud::toggle(QPointer<NotesPdfView> viewer, int pageNo) {
    if (isPreparing_) co_return;
    if (isSpeaking_) {
        auto stopping = stop();
        co_await std::move(stopping);
        co_return;
    }
    if (!viewer || !viewer->localPdfPath() || viewer->localPdfPath()->isEmpty() || !viewer->isLoaded()) {
        AppFeedback::error(page_, QStringLiteral("PDF not ready yet"));
        co_return;
    }
    // The text is fetched inside readAloud, not here, so that the wait for it counts as
    // preparation and a failure lands in readAloud's catch blocks. The view is checked again when
    // the fetch begins.
    auto speaking = readAloud([viewer, pageNo]() -> QCoro::Task<QString> {
        if (!viewer) throw std::runtime_error("the PDF view has gone");
        auto text = viewer->pageText(pageNo);
        co_return co_await std::move(text);
    });
    co_await std::move(speaking);
}

QCoro::Task<void> NotesReadAloud::stop() {
    QPointer<NotesReadAloud> self(this);
    try {
        const engine::MethodChannel tts = ttsChannel();
        auto stopping = tts.invoke(QStringLiteral("stop"));
        co_await std::move(stopping);
    } catch (const std::exception& e) {
        qCWarning(lcNotesReader).noquote() << "stop reading:" << e.what();
    }
    if (!self) co_return;
    // Reached after a failed "stop" too, since the catch above only logs; otherwise the rail would
    // go on offering "Stop reading".
    isSpeaking_ = false;
    emit changed();
}

// pageText is taken by value: the coroutine it starts reads the lambda's captures, which must live
// until the text has arrived.
QCoro::Task<void> NotesReadAloud::readAloud(std::function<QCoro::Task<QString>()> pageText) {
    QPointer<NotesReadAloud> self(this);
    const engine::MethodChannel tts = ttsChannel();
    isPreparing_ = true;
    // The rail shows the reading being prepared, so a press in the meantime is not a surprise.
    emit changed();
    // Each branch leaves its message here and the end of the method shows it, after the preparing
    // flag is cleared. Empty means nothing went wrong.
    QString failure;
    try {
        auto read = pageText();
        const QString text = (co_await std::move(read)).trimmed();
        if (!self) co_return;
        if (text.isEmpty()) {
            failure = QStringLiteral("This page has no readable text (image-only)");
        } else {
            auto voice = pickVoice();
            const bool hasVoices = co_await std::move(voice);
            if (!self) co_return;
            if (!hasVoices) {
                failure = readAloudNoVoicesText();
            } else {
                // Rate and pitch are awaited before "speak", so they are in place when it is sent.
                // If either call fails, the page is not spoken.
                auto rate = tts.invoke(QStringLiteral("setSpeechRate"), QVariantMap{{QStringLiteral("rate"), 0.5}});
                co_await std::move(rate);
                auto pitch = tts.invoke(QStringLiteral("setPitch"), QVariantMap{{QStringLiteral("pitch"), 1.0}});
                co_await std::move(pitch);
                auto speaking = tts.invoke(QStringLiteral("speak"), QVariantMap{{QStringLiteral("text"), text}});
                const QVariant answer = co_await std::move(speaking);
                // An engine with no voice to speak in answers 0 and says nothing.
                if (readAloudAnswersNothing(answer)) failure = readAloudNoEngineText();
                else if (self) isSpeaking_ = true;
            }
        }
    } catch (const engine::ChannelError& e) {
        // The code "unavailable" gets the advice about the engine and no crash report; other codes
        // get the general message and are reported.
        failure = e.code() == QLatin1String("unavailable") ? readAloudNoEngineText() : QStringLiteral("Read-aloud failed");
        qCWarning(lcNotesReader).noquote() << "read-aloud:" << e.what();
        if (e.code() != QLatin1String("unavailable")) readAloudReport(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        failure = QStringLiteral("Read-aloud failed");
        qCWarning(lcNotesReader).noquote() << "read-aloud:" << e.what();
        readAloudReport(QString::fromUtf8(e.what()));
    }
    if (!self) co_return;
    isPreparing_ = false;
    if (!failure.isEmpty()) AppFeedback::error(page_, failure);
    emit changed();
}

QCoro::Task<bool> NotesReadAloud::pickVoice() {
    QPointer<NotesReadAloud> self(this);
    const engine::MethodChannel tts = ttsChannel();
    try {
        auto ask = tts.invoke(QStringLiteral("getVoices"));
        const QVariant answer = co_await std::move(ask);
        if (!self) co_return true;
        const QVariantList voices = answer.typeId() == QMetaType::QVariantList ? answer.toList() : QVariantList{};
        if (voices.isEmpty()) co_return false;
        // The first voice is the fallback. With de-DE, en-GB and en-US the loop stops at en-GB;
        // with de-DE and fr-FR it stays at de-DE.
        QVariant chosen = voices.first();
        for (const QVariant& v : voices)
            if (v.typeId() == QMetaType::QVariantMap && v.toMap().value(QStringLiteral("locale")).toString().toLower().startsWith(QLatin1String("en"))) {
                chosen = v;
                break;
            }
        const QVariantMap pick = chosen.toMap();
        if (pick.contains(QStringLiteral("name")) && pick.contains(QStringLiteral("locale"))) {
            auto voice = tts.invoke(QStringLiteral("setVoice"), QVariantMap{{QStringLiteral("name"), pick.value(QStringLiteral("name")).toString()},
                                                                             {QStringLiteral("locale"), pick.value(QStringLiteral("locale")).toString()}});
            co_await std::move(voice);
        }
    } catch (const std::exception& e) {
        qCWarning(lcNotesReader).noquote() << QStringLiteral("TTS voice probe failed: ") + QString::fromUtf8(e.what());
    }
    co_return true;
}
