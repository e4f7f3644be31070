#pragma once
#include <optional>

// How a question and its options look where an attempt screen other than the timed exam reuses
// the exam's views: the defaults are the timed exam's own look, so it never changes by a reuse.
// Plain values, so a screen of another module can fill it without the widget headers.
struct QuestionLook {
    // The stem's font size, and the size once the window is at least `wideFrom` wide (0: one
    // size at every width).
    double stemFont = 16;
    double wideStemFont = 16;
    int wideFrom = 0;
    // The hint under the stem's pictures; none: the kit's caption.
    std::optional<double> captionFont;
    std::optional<double> wideCaptionFont;
    // Stem pictures: asked for at this width (0: their own size), covering the width with the
    // height their shape gives (else a fixed-height box), and enlarged up to this many times the
    // size that covers the window.
    int stemImageDecodeWidth = 0;
    bool stemImagesFitWidth = false;
    double stemImageMaxCoverZoom = 2;
    // A stem picture whose address cannot be fetched is left out (and logged) instead of shown
    // as a broken box.
    bool skipUnfetchableStemImages = false;
    // Option pictures enlarge up to this many times their fitted size (0: four times the size
    // that covers the window); their box and the option's text take at most these shares of
    // the window's width (0: the card's width).
    double optionImageMaxFittedZoom = 0;
    double optionImageWidthShare = 0;
    double optionTextWidthShare = 0;
    // The height of an option picture's box.
    double optionImageHeight = 250;
};

// The look of the timed attempt screens that follow the window and the device: a stem of 20 on
// a window at least 1300 wide (16 below), stem pictures fetched at the performance tier's width
// and covering the column, unfetchable ones left out, option pictures zoomable up to three
// times in a box 60 % of the window wide, option text at most 70 % of it. The hint's size is
// left to each screen.
QuestionLook tieredAttemptQuestionLook();
