/*
 * Turns the counts of a finished section, the seconds left and the paused flag into the strings
 * and progress value of the interstitial. The result depends on the arguments alone, so it can be
 * built afresh after a tick or a pause.
 */
#include "app/modules/sectioned_exam/view/section_interstitial_content.h"

#include <algorithm>

namespace section_interstitial {

QString padded(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

SectionInterstitialContent content(const SectionInterstitialArgs& args, int remaining, bool paused) {
    SectionInterstitialContent c;
    const bool hasNext = args.nextSectionName.has_value();
    const QString next = args.nextSectionName.value_or(QString());
    c.title = QStringLiteral("Section ") + args.sectionName + QStringLiteral(" complete");
    c.subtitle = hasNext ? QStringLiteral("Take a breath. Section ") + next + QStringLiteral(" will start automatically.")
                         : QStringLiteral("Take a breath. Pick the next section when ready.");
    c.answeredFigure = padded(args.answered);
    c.answeredTotal = QLatin1Char('/') + padded(args.totalQuestions);
    c.answeredText = c.answeredFigure + c.answeredTotal;
    c.skippedText = padded(args.skipped);
    c.markedText = padded(args.marked);
    c.untouchedText = padded(args.notVisited);
    c.timeLine = QStringLiteral("Time on this section: ") + args.timeOnSection;
    c.showCountdown = args.autoAdvanceSeconds > 0;
    // The cast to double keeps the fraction: 5 seconds with 2 remaining gives 1 - 2/5 = 0.6.
    // Without a countdown the division is skipped, so a length of zero never divides, and the
    // clamp holds an out-of-range remaining within 0 to 1.
    c.progress = c.showCountdown ? std::clamp(1.0 - double(remaining) / args.autoAdvanceSeconds, 0.0, 1.0) : 1.0;
    if (paused)
        c.caption = QStringLiteral("Paused — tap \"Continue\" when ready");
    else if (hasNext)
        c.caption = QStringLiteral("Section %1 starts in %2s").arg(next).arg(remaining);
    else
        c.caption = QStringLiteral("Continuing in %1s").arg(remaining);
    c.pauseLabel = paused ? QStringLiteral("Resume") : QStringLiteral("Pause");
    c.continueLabel = hasNext ? QStringLiteral("Start Section ") + next : QStringLiteral("Continue");
    return c;
}

}  // namespace section_interstitial
