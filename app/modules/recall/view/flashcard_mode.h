#pragma once
#include "app/modules/recall/view/recall_mode_view.h"

class RecallTapCard;

// The basic card: the front, a click turns to the back (answer, mnemonic, frequency note and
// where else the item lives), then Again / Hard / Good / Easy.
class FlashcardMode : public RecallModeView {
    Q_OBJECT
public:
    // The faces cross over this long, the incoming one easing out (quadratic).
    static constexpr int kFaceFadeMs = 220;
    FlashcardMode(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent = nullptr);
    bool revealed() const { return revealed_; }
    // Turns the card (the card's own click does the same), cross-fading the faces while on screen.
    void flip();

private:
    void buildFace();
    void rate(VozazaRating rating);
    bool revealed_ = false;
    RecallTapCard* card_;
    QWidget* under_ = nullptr;
};
