/*
 * Keeps one pill in step with the screen's annotate mode: a tap only flips the mode in the shared
 * state, and the state's change signal then brings the new pill.
 */
#include "app/modules/shared_attempt/view/attempt_highlight_chip_slot.h"

#include <QHBoxLayout>

#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/widgets/insight_cards/highlight_entry_chip.h"

AttemptHighlightChipSlot::AttemptHighlightChipSlot(AttemptScreenState& state, QWidget* parent) : QWidget(parent), state_(&state) {
    setObjectName(QStringLiteral("AttemptHighlightChip"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&state, &AttemptScreenState::changed, this, [this] {
        if (state_ && chip_ && chip_->active() != state_->annotating()) rebuild();
    });
}

void AttemptHighlightChipSlot::rebuild() {
    if (chip_) {
        // The old pill may be the one whose press is still being handled.
        chip_->hide();
        row_->removeWidget(chip_);
        chip_->deleteLater();
    }
    QPointer<AttemptScreenState> state = state_;
    chip_ = new HighlightEntryChip(state && state->annotating(), [state] {
        if (state) state->setAnnotating(!state->annotating());
    }, this);
    row_->insertWidget(0, chip_);
    // Only the first build finds the pill alone here; later the stretch is still in the row, so
    // the count is 2 and no second stretch is added.
    if (row_->count() == 1) row_->addStretch(1);
}
