#pragma once
#include <QPointer>
#include <QWidget>

#include "app/widgets/insight_cards/highlight_entry_chip.h"

class AttemptScreenState;
class QHBoxLayout;

// The "Highlight / annotate" pill at the head of an answered question's explanation, beside the
// question's ink layers: a tap turns the screen's annotate mode on or off. The pill holds no flag
// of its own; it is built again whenever the mode changes, here, from the floating tile or from
// the notes sheet, so it always names what a tap will do.
class AttemptHighlightChipSlot : public QWidget {
    Q_OBJECT
public:
    AttemptHighlightChipSlot(AttemptScreenState& state, QWidget* parent);

    HighlightEntryChip* chip() const { return chip_; }

private:
    void rebuild();

    QPointer<AttemptScreenState> state_;
    QHBoxLayout* row_ = nullptr;
    QPointer<HighlightEntryChip> chip_;
};
