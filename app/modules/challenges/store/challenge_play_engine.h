#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/modules/challenges/store/challenge_models.h"
#include "app/modules/challenges/store/challenge_result_queue.h"


// A value copy of the engine's state, made fresh on every read.
struct ChallengePlaySnapshot {
    qint64 index = 0;
    qint64 score = 0;
    qint64 correctCount = 0;
    qint64 streak = 0;
    qint64 bestStreak = 0;
    qint64 lives = 3;
    qint64 secondsLeft = 30;
    qint64 globalSecondsLeft = 0;
    std::optional<QString> selected;
    bool answered = false;
    bool revealing = false;
    bool lastCorrect = false;
    std::optional<QString> coachMessage;
    qint64 answeredCount = 0;
    qint64 totalQuestions = 0;
};

// What the engine needs of the screen that owns it: whether it is still shown, and its two
// dialogs (the screen draws them).
class ChallengeEngineHost {
public:
    virtual ~ChallengeEngineHost() = default;
    virtual bool engineHostMounted() const = 0;
    // "End challenge?": true when the player chose "End challenge".
    virtual QCoro::Task<bool> confirmEndChallenge() = 0;
    // "Couldn't sync your result": true for Retry, false for View summary.
    virtual QCoro::Task<bool> submitFailed(QString message) = 0;
};

// Plays one run: the clocks, the picks, the score, streaks and lives, the end of the run and its
// one submit. Every timer runs on Clock, so tests move time by hand. Once the run has ended or
// the screen has been disposed, no delayed step, tick or coach timer changes anything: each is
// tied to a generation that ending or disposing moves on.
class ChallengePlayEngine : public QObject {
    Q_OBJECT
public:
    using Submitter = std::function<QCoro::Task<ChallengeResultSummary>(QList<ChallengeAnswer>, qint64, QString, QString)>;

    static constexpr qint64 kEliminatedMs = 600;
    static constexpr qint64 kRevealMs = 700;
    static constexpr qint64 kStreakBrokenMs = 900;
    static constexpr qint64 kNoOptionsSkipMs = 2000;
    static constexpr qint64 kCoachMs = 2000;

    // `submit` null: ChallengeService's submit. `queue` keeps a result whose submit failed.
    ChallengePlayEngine(std::function<void()> onChange, std::function<void(ChallengeResultSummary)> onFinished, ChallengeSessionStart start,
                        Submitter submit = {}, ChallengeResultQueue* queue = nullptr, QObject* parent = nullptr);

    // Where a result that could not be sent is kept (null: nowhere).
    void setResultQueue(ChallengeResultQueue* queue) { queue_ = queue; }
    // Binds the screen, reads lives and clocks from the config and starts the ticker.
    void initialise(ChallengeEngineHost* host);
    // Whether `initialise` has run: picks before it are ignored (no clock runs yet).
    bool initialised() const { return host_ != nullptr; }
    ChallengePlaySnapshot snapshot() const;
    const ChallengeSessionStart& session() const { return session_; }
    // The question at the current index; null outside the list.
    const ChallengeQuestion* currentQuestion() const;
    void onPick(const QString& letter);
    // The player asks to end the run (the end dialog decides).
    void quit();
    // The screen closes: every timer stops for good.
    void dispose();

    const QList<ChallengeAnswer>& answers() const { return answers_; }
    bool finishing() const { return finishing_; }
    // The reason of the run's end once it has ended ("" before).
    const QString& endReason() const { return endReason_; }
    ChallengeResultSummary buildFallbackSummary() const;

    // Seconds allowed for question `index`: survival 45/35/25/20, else the config's.
    static qint64 perQuestionSeconds(ChallengeType type, const ChallengeConfig& config, qint64 index);
    // Points for a correct answer after `timeUsed` seconds.
    static qint64 correctGain(ChallengeType type, qint64 timeUsed);

private:
    bool mounted() const;
    bool wholeRunClock() const;
    void changed();
    void startTickers();
    void tick(quint64 generation);
    void onTimeout();
    void skipQuestion(quint64 generation);
    void registerAnswer(const QString& correctOption, bool correct, const QString& questionId, const QString& letter, qint64 timeUsed,
                        bool timedOut);
    void runCoach(qint64 bestBefore);
    void later(qint64 ms, std::function<void()> step);
    void advance();
    void finish(const QString& reason);
    QCoro::Task<void> submit(QString reason);
    QCoro::Task<void> askToQuit();

    std::function<void()> onChange_;
    std::function<void(ChallengeResultSummary)> onFinished_;
    ChallengeSessionStart session_;
    Submitter submit_;
    QPointer<ChallengeResultQueue> queue_;
    ChallengeEngineHost* host_ = nullptr;
    bool disposed_ = false;

    qint64 index_ = 0;
    qint64 score_ = 0;
    qint64 correctCount_ = 0;
    qint64 streak_ = 0;
    qint64 bestStreak_ = 0;
    qint64 missRun_ = 0;
    qint64 lives_ = 3;
    qint64 secondsLeft_ = 30;
    qint64 globalSecondsLeft_ = 0;
    qint64 questionShownMs_ = 0;
    std::optional<QString> selected_;
    bool answered_ = false;
    bool revealing_ = false;
    bool lastCorrect_ = false;
    QList<ChallengeAnswer> answers_;
    std::optional<QString> coachMessage_;
    bool finishing_ = false;
    QString endReason_;

    quint64 tickGeneration_ = 0;
    quint64 stepGeneration_ = 0;
    quint64 coachGeneration_ = 0;
};
