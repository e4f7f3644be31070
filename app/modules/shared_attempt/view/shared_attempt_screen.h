#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "app/services/handoff/handoff_state.h"
#include "app/widgets/smart_content/content_env.h"

class AttemptAppBar;
class AttemptFloatingControls;
class AttemptInkLayers;
class AttemptQuestionBody;
class HandoffRegistry;
class SessionHealth;
class ShortcutBus;
enum class AppLifecycleState;
enum class ShortcutAction;
class AttemptFabTile;
class ChallengeOverlay;
class DraggableFabRow;
class AttemptScreenState;
class QScrollArea;
class QVBoxLayout;
class SolutionFontScalePref;

// The one practice player: every attempt played question by question (practice sets, tests,
// custom modules, sections of a mock) runs on it. The host shows it with a bundle and answers
// every hook with a new bundle (setBundle); the screen draws the bundle, turns clicks and keys
// into hooks, keeps the per-visit state (question clock, practice answer times) and the local
// session record that lets the student pause and come back.
//
// Windows at least 900 wide show the question and, beside it, the explanation pane (55 : 45);
// narrower ones show one column.
class SharedAttemptScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    static constexpr int kSplitWidth = 900;

    explicit SharedAttemptScreen(AttemptBundle bundle, QWidget* parent = nullptr);
    ~SharedAttemptScreen() override;

    void setBundle(AttemptBundle bundle);
    // A second of the host's countdown: only the timer chips change, so the question keeps its
    // scroll position, its focus and its loaded pictures.
    void setClock(std::optional<int> remainingSeconds, std::optional<int> totalRemainingSeconds);
    const AttemptBundle& bundle() const { return bundle_; }
    // Whether the host's countdown stands still: while the tour is offered or walked.
    bool clockHeld() const { return clockHeld_; }
    AttemptScreenState& state() { return *state_; }
    // Null until the screen was first shown, or when the app keeps no session records.
    AttemptSessionRecord* record() const { return record_; }
    bool isSplit() const { return split_; }
    // How the session record hands a new record to the session store; set before the screen is
    // first shown (tests make the start fail with it).
    void setRecordStarter(AttemptSessionRecord::Starter starter) { starter_ = std::move(starter); }
    // The content text size (the practice player's text size setting).
    double contentFontSize() const;
    // The challenge countdown while a challenge question is unanswered (else null).
    ChallengeOverlay* challengeOverlay() const;
    // The floating annotate and More tiles of an answered practice question (else null).
    DraggableFabRow* fabRow() const;
    AttemptFabTile* annotateTile() const;
    AttemptFabTile* moreTile() const;
    // Opens the question's More sheet (the "More question actions" tile).
    void openMore();
    // An action of the app-wide shortcut keys; false when this screen leaves it to others.
    bool handleShortcut(ShortcutAction action);
    // Where per-question data of this attempt is kept: a mock's questions are master questions.
    QString collection() const;
    // The attempt offered to the student's other devices; none without an attempt id.
    std::optional<HandoffState> buildHandoffState() const override;
    // Runs a state operation on a copy of the bundle: the hook it calls may replace the bundle.
    template <typename F>
    void act(F&& f) {
        const AttemptBundle snapshot = bundle_;
        f(snapshot);
    }

signals:
    // The screen redrew for a new bundle (tests).
    void rebuilt();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void boot();
    void rebuild();
    void handKeysOnAfterRebuild(bool ring);
    QWidget* buildQuestionArea();
    QScrollArea* scrolling(QWidget* content);
    // Up, Down, Page Up, Page Down, Home and End scroll the question; false for other keys.
    bool scrollQuestion(int key);
    void chooseOption(const QString& key);
    void onLifecycle(AppLifecycleState state);
    // The explanation of the wide layout's right pane, brought into view.
    bool showExplanation();
    void submit();
    void onRecordState();
    void leave();

    AttemptBundle bundle_;
    AttemptScreenState* state_;
    AttemptSessionRecord* record_ = nullptr;
    SolutionFontScalePref* textSize_ = nullptr;
    AttemptSessionRecord::Starter starter_;
    ContentEnv env_;
    bool booted_ = false;
    bool clockHeld_ = false;
    bool split_ = false;
    bool widePalette_ = false;
    bool limitShown_ = false;
    bool stripMeasured_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    QPointer<QScrollArea> questionScroll_;
    QPointer<QScrollArea> rightScroll_;
    QPointer<QWidget> bottomBarAnchor_;  // the tour's stop under the question
    QPointer<ShortcutBus> shortcuts_;
    int shortcutId_ = 0;
    QPointer<HandoffRegistry> handoff_;
    QPointer<SessionHealth> health_;
    int scrolledIndex_ = -1;  // the question whose scroll position a redraw keeps
    AttemptAppBar* appBar_ = nullptr;
    std::unique_ptr<AttemptQuestionBody> questionBody_;
    std::unique_ptr<AttemptInkLayers> ink_;
    std::unique_ptr<AttemptFloatingControls> floating_;
};
