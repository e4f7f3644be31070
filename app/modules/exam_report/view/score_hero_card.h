#pragma once
#include <QWidget>

#include "app/modules/exam_report/store/score_hero_content.h"

// The first card of a report: the score over the total with its zone, accuracy, time and rank,
// the correct / wrong / skipped split as chips and as a bar, the marking check, the rank-1
// score and the score's share of the total. It only shows what it is given.
class ScoreHeroCard : public QWidget {
    Q_OBJECT
public:
    explicit ScoreHeroCard(const ScoreHeroContent& content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addHeader(const ScoreHeroContent& c);
    void addScoreBlock(const ScoreHeroContent& c);
    void addStats(const ScoreHeroContent& c);
    void addBreakdown(const ScoreHeroContent& c);
    void addMarking(const ScoreHeroContent& c);
    void addRankOne(const ScoreHeroContent& c);
};
