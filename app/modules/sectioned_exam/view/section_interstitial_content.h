#pragma once
#include <QString>
#include <optional>

// What the pause between two sections reports of the section just finished.
struct SectionInterstitialArgs {
    int answered = 0;
    int autoAdvanceSeconds = 5;  // 0 or less: no countdown, only the button goes on
    QString sectionName;
    int marked = 0;
    int notVisited = 0;
    int skipped = 0;
    QString timeOnSection;
    int totalQuestions = 0;
    std::optional<QString> nextSectionName;
};

// The texts and figures of the interstitial for a moment of its countdown.
struct SectionInterstitialContent {
    QString title;
    QString subtitle;
    QString answeredText;    // "07/25", as a reader speaks the tile
    QString answeredFigure;  // "07": the bold count ...
    QString answeredTotal;   // "/25": ... and the total beside it, quieter
    QString skippedText;
    QString markedText;
    QString untouchedText;
    QString timeLine;
    bool showCountdown = false;  // the progress bar, its caption and "Pause"
    double progress = 1.0;
    QString caption;
    QString pauseLabel;
    QString continueLabel;
};

namespace section_interstitial {

// A count at least two digits wide ("07", "120").
QString padded(int value);

SectionInterstitialContent content(const SectionInterstitialArgs& args, int remaining, bool paused);

}  // namespace section_interstitial
