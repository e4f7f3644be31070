#pragma once
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/widgets/rounded_box.h"

// The band of the statistics page that celebrates the streak milestone reached: a round badge in
// the milestone's colour with its icon in white, the milestone's name in that colour, the streak
// unlocked and, short of the last milestone, how far the next one is. Its wash fades from the
// milestone's colour into the card.
class VozazaMilestoneBand : public RoundedBox {
    Q_OBJECT
public:
    VozazaMilestoneBand(const vozaza_figures::Milestone& milestone, int streak, QWidget* parent = nullptr);

    static constexpr int kBadgeSide = 54;
};
