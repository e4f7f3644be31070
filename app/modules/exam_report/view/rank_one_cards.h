#pragma once
#include "app/modules/exam_report/store/rank_one_content.h"

class QWidget;

// The cards of the "vs Rank 1" tab, each built from the comparison's content. A card with
// nothing to compare returns null.
namespace rank_one_cards {

QWidget* hero(const RankOneContent& c, QWidget* parent);
QWidget* topics(const RankOneContent& c, QWidget* parent);
QWidget* time(const RankOneContent& c, QWidget* parent);
QWidget* behaviour(const RankOneContent& c, QWidget* parent);
QWidget* questions(const RankOneContent& c, QWidget* parent);
QWidget* strategy(const RankOneContent& c, QWidget* parent);
// "Rank 1 data unavailable", when the first-ranked report could not be had.
QWidget* unavailable(QWidget* parent);

}  // namespace rank_one_cards
