#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "app/core/app_export.h"

namespace engine { class EventChannel; class Messenger; }

// Reads a question's explanation aloud through the host's speech channel. One control starts and
// stops it: asking for the explanation that is being read stops the reading. Any completion,
// cancellation or error event of the engine returns it to idle (events carry no utterance id).
// A machine without a speech engine is a normal state: `speak` answers `noEngine`.
class APP_EXPORT ExplanationTtsService : public QObject {
    Q_OBJECT
public:
    enum class TtsState { idle, speaking };
    Q_ENUM(TtsState)

    // What a `speak` call did, for the control to tell the student.
    enum class SpeakOutcome {
        started,        // the engine accepted the text
        stopped,        // the same explanation was being read: the reading stopped
        nothingToRead,  // the cleaned text is empty; the state is untouched
        noEngine,       // no speech engine on this machine (or no speech plug-in in the host)
        failed,         // the engine refused the text
    };
    Q_ENUM(SpeakOutcome)

    // `messenger` is not owned; null means the app's.
    explicit ExplanationTtsService(engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    TtsState state() const { return state_; }
    bool isSpeaking() const { return state_ == TtsState::speaking; }
    // The cleaned text handed to the engine last, absent while idle.
    const std::optional<QString>& spokenText() const { return spokenText_; }

    // Starts, toggles off or replaces a reading (see SpeakOutcome). Never throws.
    QCoro::Task<SpeakOutcome> speak(QString explanation);
    // Stops the engine and returns to idle. Never throws.
    QCoro::Task<void> stop();

    // Tags become spaces; a few entities are decoded, "&amp;" before the others (so "&amp;lt;"
    // becomes "<", and an escaped tag stays literal text); white space runs collapse to one space.
    static QString stripHtml(const QString& text);

signals:
    void stateChanged(ExplanationTtsService::TtsState state);

private:
    void onComplete();
    void setState(TtsState state);
    void configureVoice();
    engine::Messenger* messenger_;
    engine::EventChannel* events_;
    TtsState state_ = TtsState::idle;
    std::optional<QString> spokenText_;
};
