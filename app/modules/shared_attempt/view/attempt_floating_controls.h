#pragma once
#include <QPointer>
#include <functional>

class AttemptFabTile;
class AttemptPrevNextFab;
class ChallengeOverlay;
class DraggableFabRow;
class QWidget;
class SharedAttemptScreen;

// What floats over the practice player rather than sitting in its column: the round Previous and
// Next buttons of practice, the nudge to skip a question the student lingers on, the challenge
// countdown of an unanswered challenge question and, once a practice question is answered, the
// draggable row of "Annotate" and "More". The screen tells it when it redrew, when its state
// changed and when it was resized; the controls keep themselves in place over it.
class AttemptFloatingControls {
public:
    // `appBarHeight` is the height of the screen's app bar, under which the challenge pill sits.
    AttemptFloatingControls(SharedAttemptScreen* screen, std::function<int()> appBarHeight);

    // The screen drew a new body: fresh Previous / Next, the nudge of another question gone, the
    // rest brought in line.
    void afterRebuild();
    // The screen's state changed (an answer, annotate mode, the streak).
    void afterStateChange();
    // The screen was resized.
    void place();
    // The student lingered on the question: the nudge, with a Skip when the question offers one.
    void showSkipNudge(bool offersSkip);

    ChallengeOverlay* challenge() const;
    DraggableFabRow* fabRow() const;
    AttemptFabTile* annotateTile() const;
    AttemptFabTile* moreTile() const;

private:
    void replacePrevNext();
    void placePrevNext();
    void placeSkipNudge();
    void syncChallenge();
    void syncFabRow();
    void placeChallenge();

    SharedAttemptScreen* screen_;
    std::function<int()> appBarHeight_;
    QPointer<AttemptPrevNextFab> previousFab_;
    QPointer<AttemptPrevNextFab> nextFab_;
    QPointer<QWidget> nudge_;
    int nudgeIndex_ = -1;
    QPointer<ChallengeOverlay> challenge_;
    QPointer<DraggableFabRow> fabRow_;
    QPointer<AttemptFabTile> annotateTile_;
    QPointer<AttemptFabTile> moreTile_;
};
