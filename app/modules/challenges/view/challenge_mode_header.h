#pragma once
#include <QWidget>

#include "app/modules/challenges/store/challenge_models.h"
#include "app/modules/challenges/store/challenge_play_engine.h"

class KitText;
class QPainter;
class QVariantAnimation;
class GhostRace;
class VersusHeader;

// The band above the question card: what the mode counts (the rapid-fire ring, the sprint
// clock and accuracy, survival's hearts and lives, the streak box, the versus race). Updated in
// place from each snapshot; its texts carry object names the tests read.
class ChallengeModeHeader : public QWidget {
    Q_OBJECT
public:
    ChallengeModeHeader(ChallengeType type, ChallengeConfig config, QWidget* parent = nullptr);
    void update(const ChallengePlaySnapshot& s, const GhostRace* ghost);
    // Whether the time is shown as low (red).
    bool lowTime() const { return low_; }
    // The gauge's fill 0…1 (the ring, the time bar or the race bars).
    double gauge() const { return gauge_; }
    // The versus race drawn in its own layout; null in the other modes.
    VersusHeader* versus() const { return versus_; }

    // The colours the state gives, read at paint: the gauge's tone (ring, clock box, streak box),
    // the side text (score, survival's seconds, the streak's time left) and the second line
    // (the hint, survival's lives).
    QColor gaugeColour() const;
    QColor sideColour() const;
    QColor secondColour() const;
    // Survival's heart slot `i` (0…2) as drawn now: 1 for a life left, 0.85 for one lost; a
    // change eases over 250 ms.
    double heartScale(int i) const { return heartScale_[i]; }
    // The figure drawn in the gauge (the ring's seconds, the clock, the streak) and the room it
    // stays within: inside the ring's track, inside the clock box's edge. Its font follows the
    // text size until the figure would reach that edge.
    QString gaugeFigure() const;
    QRectF gaugeFigureRoom() const;
    QFont gaugeFigureFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOutSurvival();
    void paintSurvival(QPainter& p);
    void moveHearts();
    KitText* line(const QString& name, bool strong = false);

    ChallengeType type_;
    ChallengeConfig config_;
    KitText* big_ = nullptr;    // ring number, clock, hearts, streak
    KitText* first_ = nullptr;  // "Q 3 / 20", "5 answered", "Streak"
    KitText* second_ = nullptr; // hint, accuracy, best
    KitText* side_ = nullptr;   // score pill, seconds
    VersusHeader* versus_ = nullptr;
    bool low_ = false;
    bool broken_ = false;
    qint64 streak_ = 0;
    qint64 lives_ = 3;
    double heartScale_[3] = {1, 1, 1};
    QVariantAnimation* heartMotion_[3] = {nullptr, nullptr, nullptr};
    double gauge_ = 0;
};
