#pragma once
#include <QList>
#include <QWidget>

#include "app/models/user_score.h"

class QVariantAnimation;

// The top three of a leaderboard: a gold-edged card headed "TOP 3 · Leaderboard champions"
// with three columns on plinths, second, first (raised, with the trophy) and third, by list
// position. The card fades in and its columns grow from 92 % once, in 420 ms, the first time it
// comes on screen.
class RankPodiumCard : public QWidget {
    Q_OBJECT
public:
    // `rows` holds at least three rows; only the first three are drawn.
    explicit RankPodiumCard(const QList<UserScore>& rows, QWidget* parent = nullptr);
    // How far the entrance has run, 0 … 1 (eased).
    double entrance() const;

    static constexpr int kEntranceMs = 420;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* entrance_;
    bool started_ = false;
};
