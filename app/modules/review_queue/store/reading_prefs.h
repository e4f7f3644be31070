#pragma once
#include <QObject>

class Preferences;

// The reading and study preferences of the question-by-question solution screens. Loaded once
// from the preferences store; every setter keeps the value in memory, writes all seven keys and
// tells its listeners (`changed`). One instance lives in the app scope.
class ReadingPrefs : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinAdvanceSeconds = 3, kMaxAdvanceSeconds = 30;
    static constexpr int kMinWpm = 150, kMaxWpm = 700;

    // `store`: the preferences to read and write (the app's when none is given).
    explicit ReadingPrefs(Preferences* store = nullptr, QObject* parent = nullptr);

    // Reads the seven keys unless a load already finished; then tells the listeners once.
    void load();
    bool loaded() const { return loaded_; }

    bool focusMode() const { return focusMode_; }
    bool autoAdvance() const { return autoAdvance_; }
    int autoAdvanceSeconds() const { return autoAdvanceSeconds_; }
    bool speedReading() const { return speedReading_; }
    int wpm() const { return wpm_; }
    bool promptConfidence() const { return promptConfidence_; }
    bool ttsAutoStart() const { return ttsAutoStart_; }

    void setFocusMode(bool on);
    void setAutoAdvance(bool on);
    // Clamped into 3-30.
    void setAutoAdvanceSeconds(int seconds);
    void setSpeedReading(bool on);
    // Clamped into 150-700.
    void setWpm(int wpm);
    void setPromptConfidence(bool on);
    void setTtsAutoStart(bool on);

signals:
    void changed();

private:
    Preferences& store() const;
    void saveAndNotify();

    Preferences* store_;
    bool loaded_ = false;
    bool focusMode_ = false;
    bool autoAdvance_ = false;
    int autoAdvanceSeconds_ = 8;
    bool speedReading_ = false;
    int wpm_ = 350;
    bool promptConfidence_ = true;
    bool ttsAutoStart_ = false;
};
