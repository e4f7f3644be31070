/*
 * Turns a projections snapshot into the sentences and tones a screen shows, as plain functions
 * that keep no state. The headline and the summary tone both read the optional feasible flag, so a
 * change to its meaning has to reach both.
 */
#include "app/modules/coach/store/projections_format.h"

#include <cmath>

namespace projections_format {

QString pct(double fraction) { return QString::number(std::lround(fraction * 100)) + QLatin1Char('%'); }

QString headline(const ProjectionsSnapshot& s) {
    if (!s.daysRemaining || !s.daysRequiredBottleneck) return QStringLiteral("No exam date set \u2014 set one in profile for runway.");
    // Tested before feasible, so a need above 365 days gets this text whatever that flag says;
    // exactly 365 goes on to the checks below.
    if (*s.daysRequiredBottleneck > 365)
        return QStringLiteral("Behind \u2014 pace too low at current MCQs/day. Increase daily volume to bring runway into range (%1d to exam).")
            .arg(*s.daysRemaining);
    // An empty feasible equals neither true nor false, so it falls through to the last text.
    if (s.feasible == true)
        return QStringLiteral("On track \u2014 bottleneck needs %1d, you have %2d.").arg(*s.daysRequiredBottleneck).arg(*s.daysRemaining);
    if (s.feasible == false)
        return QStringLiteral("Behind \u2014 bottleneck needs %1d, only %2d left.").arg(*s.daysRequiredBottleneck).arg(*s.daysRemaining);
    return QStringLiteral("Runway pending more data.");
}

QString caption(const ProjectionsSnapshot& s) {
    return QStringLiteral("Average p_known %1 \u00b7 throughput %2 MCQs/day \u00b7 target %3")
        .arg(pct(s.averagePKnown))
        .arg(s.dailyMcqThroughput)
        .arg(pct(s.target));
}

Tone summaryTone(const ProjectionsSnapshot& s) {
    if (!s.feasible) return Tone::neutral;
    return *s.feasible ? Tone::accent : Tone::danger;
}

Mastery pKnownTone(double p) {
    if (std::isnan(p)) return Mastery::weak;
    if (p >= 0.70) return Mastery::strong;
    if (p >= 0.40) return Mastery::middling;
    return Mastery::weak;
}

bool isBottleneck(const ProjectionsSnapshot& s, const TopicProjection& t) {
    // An empty bottleneck id matches no topic, not even one whose own id is empty.
    return s.bottleneckTopicId && !s.bottleneckTopicId->isEmpty() && *s.bottleneckTopicId == t.topicId;
}

}  // namespace projections_format
