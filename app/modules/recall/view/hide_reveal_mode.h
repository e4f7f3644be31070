#pragma once
#include "app/modules/recall/view/recall_mode_view.h"

class RecallTapCard;

// A fact with its key part hidden: in the sentence when the item names the words to hide, else
// under the question in an answer box. A click reveals; Forgot / Hard / Got it / Easy rate.
class HideRevealMode : public RecallModeView {
    Q_OBJECT
public:
    HideRevealMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool revealed() const { return revealed_; }
    void flip();

    // The parts of the in-sentence form: the text before and after the first occurrence of the
    // hidden words (the whole sentence and "" when they do not occur).
    static QString before(const VozazaItem& item);
    static QString after(const VozazaItem& item);
    static QString hiddenValue(const VozazaItem& item);
    // The bullets standing in for a hidden value of `length`, clamped to [lo, hi].
    static QString bullets(int length, int lo, int hi);
    // The block form's hidden dots: widely spaced, behind a Gaussian blur of this sigma, the
    // blurred patch cut to corners of this radius.
    static constexpr double kBlockDotSpacing = 6;
    static constexpr double kBlockBlurSigma = 9;
    static constexpr double kBlockBlurRadius = 8;

private:
    void build();
    bool revealed_ = false;
    RecallTapCard* card_;
    QWidget* under_ = nullptr;
};
