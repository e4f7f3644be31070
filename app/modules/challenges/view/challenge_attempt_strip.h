#pragma once
#include <QWidget>

#include "app/modules/challenges/store/challenge_play_engine.h"

class KitText;

// The single-screen attempt's strip under the app bar: the score in a rounded box, "right/number",
// the hearts in survival, the streak pill from a streak of 3, and the time ring (the run's clock
// in sprint and streak master, else the question's).
class ChallengeAttemptStrip : public QWidget {
    Q_OBJECT
public:
    ChallengeAttemptStrip(ChallengeType type, ChallengeConfig config, QWidget* parent = nullptr);
    void update(const ChallengePlaySnapshot& s);
    // What the ring shows ("2m", "59") and whether it is in the danger colour.
    const QString& ringText() const { return ringText_; }
    bool ringLow() const { return low_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wholeRunClock() const;

    ChallengeType type_;
    ChallengeConfig config_;
    KitText* score_ = nullptr;
    KitText* progress_ = nullptr;
    KitText* streak_ = nullptr;
    QWidget* hearts_ = nullptr;
    QWidget* ring_ = nullptr;
    QString ringText_;
    double fraction_ = 0;
    bool low_ = false;
    qint64 lives_ = 3;
};
