#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class NotesPdfView;
class QWidget;
namespace engine { class EventChannel; }

// The reader's "Listen": the page's text read aloud through the text-to-speech channel, in an
// English voice where the engine has one, and stopped by a second press, by the engine's own end
// of speech, or when the reader closes. Failures are told to the student over the page.
class NotesReadAloud : public QObject {
    Q_OBJECT
public:
    // `page` is the reader's page: failures show over it, and the reading stops when it goes.
    explicit NotesReadAloud(QWidget* page);
    ~NotesReadAloud() override;

    bool isSpeaking() const { return isSpeaking_; }
    // Between a press and the start of speech (or its refusal): a press then is ignored.
    bool isPreparingSpeech() const { return isPreparing_; }
    // Stops a reading in progress, or reads page `pageNo` of `viewer` (which must be loaded).
    QCoro::Task<void> toggle(QPointer<NotesPdfView> viewer, int pageNo);
    // Reads aloud the text `pageText` gives: the toggle's work once the page's PDF is there.
    QCoro::Task<void> readAloud(std::function<QCoro::Task<QString>()> pageText);

signals:
    // Preparing, speaking started or stopped: the rail follows it.
    void changed();

private:
    void onSpeechEvent(const QVariant& value);
    QCoro::Task<void> stop();
    // The engine's voices are asked for an English one; a failing probe leaves the engine's own
    // voice reading. Answers false when the engine has no voice at all.
    QCoro::Task<bool> pickVoice();

    QWidget* page_;
    bool isSpeaking_ = false;
    bool isPreparing_ = false;
    engine::EventChannel* events_ = nullptr;
};
