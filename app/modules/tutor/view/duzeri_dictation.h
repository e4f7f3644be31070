#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>

class DictationEvents;

// The Ask sheet's dictation over the host's speech-to-text facility. A tap starts listening or,
// while it listens, stops it; the recogniser is initialised on the first tap and again on each
// later tap until it is ready. What is heard replaces the question as it comes; speaking never
// sends it.
class DuzeriDictation : public QObject {
    Q_OBJECT
public:
    explicit DuzeriDictation(QObject* parent = nullptr);
    // A recogniser still listening is stopped: no microphone stays open behind a closed sheet.
    ~DuzeriDictation() override;

    bool listening() const { return listening_; }
    QCoro::Task<void> toggle();

    // The longest one dictation runs, and the pause that ends it.
    static constexpr int kListenSeconds = 30;
    static constexpr int kPauseSeconds = 3;

signals:
    void listeningChanged(bool listening);
    // All the words heard so far, trimmed and never empty.
    void heard(const QString& words);
    // The recogniser could not be made ready (no recogniser, or the microphone refused).
    void unavailable();
    // Listening ended with the recogniser's error message.
    void failed(const QString& message);

private:
    void setListening(bool listening);
    void followEvents();
    void endWithError(const QString& message);

    bool listening_ = false;
    bool ready_ = false;
    DictationEvents* events_ = nullptr;
};
