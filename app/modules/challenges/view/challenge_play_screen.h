#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/modules/challenges/store/challenge_play_engine.h"

class ChallengeModeHeader;
class ChallengeQuestionCard;
class GhostRace;
class ChallengeCoachToast;
class KitText;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

// The frame of the five mode screens: a close button and the mode's title, the mode's header,
// the question card and the coach toast over it. The screen owns one engine, draws from its
// snapshot on every change and forwards picks to it; the run's rules are all the engine's. When
// the engine hands over the result the screen replaces itself with the result screen. Keys: A–E
// or 1–5 pick an option, Escape asks to end the run.
class ChallengePlayScreen : public QWidget, public ChallengeEngineHost {
    Q_OBJECT
public:
    // `submit` null: the service's (tests pass their own).
    explicit ChallengePlayScreen(ChallengeSessionStart start, ChallengePlayEngine::Submitter submit = {}, QWidget* parent = nullptr);
    ~ChallengePlayScreen() override;

    ChallengePlayEngine* engine() const { return engine_; }
    ChallengeModeHeader* header() const { return header_; }
    // The screen's title: "🔥 Rapid Fire", "⚡ Sprint", …
    static QString titleFor(ChallengeType type);

    bool engineHostMounted() const override;
    QCoro::Task<bool> confirmEndChallenge() override;
    QCoro::Task<bool> submitFailed(QString message) override;

signals:
    // The run is over (also when no navigator is there to open the result).
    void finished(const ChallengeResultSummary& summary);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onEngineChange();
    void rebuild();
    void startGhost();
    QCoro::Task<void> loadGhost();
    void ghostTick(quint64 generation);
    void navigateToResult(const ChallengeResultSummary& summary);

    ChallengeSessionStart start_;
    ChallengePlayEngine* engine_ = nullptr;
    ChallengeModeHeader* header_ = nullptr;
    QWidget* frame_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* empty_ = nullptr;  // shown instead of the run when it has no questions
    QScrollArea* scroll_ = nullptr;
    ChallengeQuestionCard* card_ = nullptr;
    ChallengeCoachToast* coach_ = nullptr;
    KitText* brokenOverlay_ = nullptr;
    std::unique_ptr<GhostRace> ghost_;
    quint64 ghostGeneration_ = 0;
    bool started_ = false;
    bool closing_ = false;
    bool lowTimeWarned_ = false;
    // What the card was built from; the card is rebuilt only when it changes.
    struct CardKey {
        qint64 index = -1;
        std::optional<QString> selected;
        bool answered = false;
        bool revealing = false;
        bool operator==(const CardKey&) const = default;
    } cardKey_;
};

// The five screens the play router opens, by the type in the server's reply.
class RapidFireScreen : public ChallengePlayScreen {
public:
    using ChallengePlayScreen::ChallengePlayScreen;
};
class SurvivalScreen : public ChallengePlayScreen {
public:
    using ChallengePlayScreen::ChallengePlayScreen;
};
class SprintScreen : public ChallengePlayScreen {
public:
    using ChallengePlayScreen::ChallengePlayScreen;
};
class StreakMasterScreen : public ChallengePlayScreen {
public:
    using ChallengePlayScreen::ChallengePlayScreen;
};
class VersusSelfScreen : public ChallengePlayScreen {
public:
    using ChallengePlayScreen::ChallengePlayScreen;
};

namespace challenge_play_router {
// The mode screen for the start reply's type (not the type asked for).
ChallengePlayScreen* screenFor(const ChallengeSessionStart& start);
}  // namespace challenge_play_router
