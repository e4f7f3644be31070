#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/challenges/store/challenge_play_engine.h"

class ChallengeAttemptStrip;
class ChallengeCoachToast;
class KitText;
class QScrollArea;

// The single screen that plays a resumed run of any type: the app bar, the strip (score, right
// answers, hearts, streak pill, time ring) and the plain question card. Its rules are the play
// engine's, except that a wrong answer in streak master only resets the streak. A result it
// cannot send is kept by the queue of unsent results, "Submit failed." says so, and the screen
// closes; a sent one replaces it with the result screen. Keys: A–E or 1–5, Escape to end.
class ChallengeAttemptScreen : public QWidget, public ChallengeEngineHost {
    Q_OBJECT
public:
    // `submit` null: the service's (tests pass their own).
    explicit ChallengeAttemptScreen(ChallengeSessionStart start, ChallengePlayEngine::Submitter submit = {}, QWidget* parent = nullptr);
    ~ChallengeAttemptScreen() override;

    ChallengePlayEngine* engine() const { return engine_; }
    ChallengeAttemptStrip* strip() const { return strip_; }

    bool engineHostMounted() const override { return !closing_; }
    QCoro::Task<bool> confirmEndChallenge() override;
    QCoro::Task<bool> submitFailed(QString message) override;

    static constexpr qint64 kSubmitFailedMs = 4000;
    static QString submitFailedText();

signals:
    // The run is over; `sent` false when the result waits in the queue.
    void finished(const ChallengeResultSummary& summary, bool sent);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void onFinished(const ChallengeResultSummary& summary);

    ChallengeSessionStart start_;
    ChallengePlayEngine* engine_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* frame_ = nullptr;
    ChallengeAttemptStrip* strip_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ChallengeCoachToast* coach_ = nullptr;  // over the strip and the card
    bool started_ = false;
    bool closing_ = false;
    bool failed_ = false;
    struct CardKey {
        qint64 index = -1;
        std::optional<QString> selected;
        bool answered = false;
        bool revealing = false;
        bool operator==(const CardKey&) const = default;
    } cardKey_;
};
