#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/services/handoff/handoff_state.h"

class AttemptSessionRecord;

// One answer of a custom test run in the "adaptive" difficulty mode: the question and whether
// the answer was right. The screen keeps the latest ones for the difficulty to follow.
struct AdaptiveAnswer {
    QString questionId;
    bool isCorrect = false;

    // {"question_id": …, "is_correct": …}
    Json toJson() const;
    bool operator==(const AdaptiveAnswer&) const = default;
};

// What one attempt screen keeps while its host replaces the bundle after every change: the time
// on the question shown, the seconds each practice answer took, the challenge streak and the
// skip nudge of this visit. It also turns the student's actions into the host's hooks, so the
// screen itself only draws and forwards input. Every operation acts on the bundle of the moment
// it is called with; nothing here changes a bundle.
class AttemptScreenState : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCheckIntervalMs = 5000;
    static constexpr qint64 kNudgeAfterSeconds = 60;

    // The actions of the screen's own keys.
    enum class KeyAction { chooseOption, toggleBookmark, toggleMark, toggleGuess, previous, next };
    struct KeyIntent {
        KeyAction action;
        int option = 0;  // for chooseOption, from 0
    };

    // `record` (may be null: no session record) receives answers and bundle changes.
    explicit AttemptScreenState(AttemptSessionRecord* record, QObject* parent = nullptr);

    // A bundle is shown: a new question restarts the stopwatch and arms the skip nudge again;
    // a bundle after an answer settles what the answer leads to (see answerEffects).
    void show(const AttemptBundle& bundle);

    // A choice of option. In practice mode the first answer is final; the hook gets the time on
    // the question. False when the choice was ignored.
    bool chooseOption(const AttemptBundle& bundle, const QString& key);
    bool chooseOptionAt(const AttemptBundle& bundle, int position);
    // The question to ask "why did you miss it" about, once per answer, after the host's bundle
    // with that answer is shown (practice and custom modes, a wrong answer to a question with an id).
    std::optional<QString> takeWhyWrongQuestion() { return std::exchange(whyWrong_, std::nullopt); }
    bool hasWhyWrongQuestion() const { return whyWrong_.has_value(); }
    // The latest answers of an adaptive custom test, oldest first (at most kAdaptiveKept).
    static constexpr int kAdaptiveKept = 20;
    const QList<AdaptiveAnswer>& recentAdaptiveAnswers() const { return adaptive_; }

    void previous(const AttemptBundle& bundle);
    void next(const AttemptBundle& bundle);
    void toggleMark(const AttemptBundle& bundle);
    void toggleBookmark(const AttemptBundle& bundle);
    void toggleGuess(const AttemptBundle& bundle);

    static std::optional<KeyIntent> keyIntent(int key, Qt::KeyboardModifiers modifiers);
    // Runs the key's action; false when the key is not one of the screen's.
    bool handleKey(const AttemptBundle& bundle, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The periodic skip-nudge check on the app clock; `current` gives the bundle on screen.
    void startChecks(std::function<const AttemptBundle*()> current);
    void stopChecks();
    // Called by the challenge countdown when it runs out: the streak ends and the student moves on.
    void challengeTimedOut(const AttemptBundle& bundle);

    // The time on the question shown; it stands still while held.
    qint64 elapsedMs() const;
    // Holds the question's clock while something stands over the question (its tour question,
    // its tour) and lets it go on from where it stood when that goes.
    void setHeld(bool held);
    bool held() const { return heldSinceMs_.has_value(); }
    std::optional<int> secondsFor(int index) const;
    int streak() const { return streak_; }
    bool nudgeShown() const { return nudgeShown_; }
    bool annotating() const { return annotating_; }
    void setAnnotating(bool on);
    double textSize() const { return textSize_; }
    void setTextSize(double size);

    // What the screen offers to the student's other devices; none without an attempt id.
    static std::optional<HandoffState> handoffState(const AttemptBundle& bundle);
    static HandoffType handoffTypeFor(AttemptMode mode);
    // The question as text for the clipboard and the share sheet.
    static QString shareText(const AttemptQuestion& question);

signals:
    // The nudge of this visit is due; `offersSkip` is false on the last question.
    void skipNudgeDue(bool offersSkip);
    // Something the screen draws changed without a new bundle (streak, annotating, text size).
    void changed();
    // An answer was accepted and handed to the host.
    void answerTaken();

private:
    void checkSkipNudge();
    void restartStopwatch();

    AttemptSessionRecord* record_;
    qint64 stopwatchStartMs_ = 0;
    std::optional<qint64> frozenMs_;
    std::optional<qint64> heldSinceMs_;
    int lastShownIndex_ = -1;
    bool carriedUsed_ = false;
    QHash<int, int> secondsByIndex_;
    int streak_ = 0;
    bool nudgeShown_ = false;
    bool annotating_ = false;
    double textSize_ = 1.0;
    bool answerPending_ = false;
    std::optional<QString> whyWrong_;
    QList<AdaptiveAnswer> adaptive_;
    ClockTicker checks_;
    std::function<const AttemptBundle*()> current_;
};
