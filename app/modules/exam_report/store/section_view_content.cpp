/*
 * Turns a section analytics payload into finished texts, colours and bar fills. A missing payload
 * and an empty section list each leave early with their own text, so the rest can count on at
 * least one section. The first pass over the sections builds the rows and finds the longest
 * average time; the last pass needs that maximum to scale the time bars. The deep dive in between
 * reads one section only.
 */
#include "app/modules/exam_report/store/section_view_content.h"

#include <algorithm>
#include <cmath>

using namespace section_analytics;

namespace {

// Halves round away from zero, so 72.5 prints "73"; a value that is not finite prints "0".
QString sectionWhole(double v) { return QString::number(std::isfinite(v) ? std::round(v) : 0.0, 'f', 0); }
// The finite check comes first because clamping would let NaN through as it is.
double sectionClamp(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

}  // namespace

// The colour reads the unrounded figure: 69.6 prints as "70%" but is orange. NaN fails both
// comparisons and gives red.
QColor SectionViewContent::accuracyColor(double a) {
    return QColor::fromRgba(a >= 70 ? 0xFF4CAF50 : a >= 50 ? 0xFFFF9800 : 0xFFF44336);
}

// Minutes are not carried into hours: 3725 s gives m = 62 and r = 5, hence "62m 5s".
QString SectionViewContent::formatSeconds(qint64 s) {
    if (s < 1) return QStringLiteral("—");
    if (s < 60) return QStringLiteral("%1s").arg(s);
    const qint64 m = s / 60, r = s % 60;
    return r == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(r);
}

SectionViewContent SectionViewContent::from(const std::optional<SectionAnalyticsPayload>& payload, const QString& selectedId) {
    SectionViewContent c;
    if (!payload) {
        c.emptyText = QStringLiteral("Could not load section analytics. Check your connection and try again.");
        return c;
    }
    const QList<SectionRow>& sections = payload->sections;
    if (sections.isEmpty()) {
        c.state = State::noSections;
        c.emptyText = QStringLiteral("No section data for this attempt. Mocks that don't group questions by subject/section render under "
                                     "\"Your Analysis · Topics\" instead.");
        return c;
    }
    c.state = State::ready;
    c.glanceSubtitle = QStringLiteral("%1 section(s)").arg(sections.size());
    qint64 maxTime = 0;
    for (const SectionRow& s : sections) {
        c.rows << Row{s.sectionId, s.sectionName, QStringLiteral("%1/%2").arg(s.correct).arg(s.totalQuestions), sectionWhole(s.accuracyPct) + QStringLiteral("%"),
                      accuracyColor(s.accuracyPct), sectionClamp(s.accuracyPct / 100.0)};
        maxTime = std::max(maxTime, s.avgTimePerQ);
    }
    const SectionSummary& sum = payload->summary;
    // A line appears only when its section has a name; the costliest also needs at least one wrong
    // answer.
    if (!sum.bestSection.isEmpty())
        c.summary << Line{QStringLiteral("🏆 Best"), QStringLiteral("%1 (%2%)").arg(sum.bestSection, sectionWhole(sum.bestAccuracyPct))};
    if (!sum.worstSection.isEmpty())
        c.summary << Line{QStringLiteral("🔴 Worst"), QStringLiteral("%1 (%2%)").arg(sum.worstSection, sectionWhole(sum.worstAccuracyPct))};
    if (!sum.costliestSection.isEmpty() && sum.costliestWrong > 0)
        c.summary << Line{QStringLiteral("💸 Costliest"), QStringLiteral("%1 (%2 wrong)").arg(sum.costliestSection).arg(sum.costliestWrong)};

    // An empty or unknown id leaves the index at 0, so the first section is shown. Where ids
    // repeat, the first match wins.
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].sectionId == selectedId) {
            c.selected = i;
            break;
        }
    const SectionRow& s = sections[c.selected];
    c.deepTitle = s.sectionName + QStringLiteral(" · Deep Dive");
    c.deepSubtitle = QStringLiteral("%1/%2 · %3% · %4").arg(s.correct).arg(s.totalQuestions).arg(sectionWhole(s.accuracyPct), formatSeconds(s.timeSeconds));
    for (const SectionTopic& t : s.topicBreakdown.mid(0, kMaxTopics))
        c.topics << TopicLine{t.topic, QStringLiteral("%1/%2 · %3%").arg(t.correct).arg(t.total).arg(sectionWhole(t.accuracyPct)), accuracyColor(t.accuracyPct)};
    c.deepFooter = QStringLiteral("⏱ Avg %1s/Q · Wrong %2 · Skipped %3").arg(s.avgTimePerQ).arg(s.wrong).arg(s.skipped);

    // With no time anywhere every time bar stays empty.
    for (const SectionRow& r : sections) {
        // Accuracy bars measure against a fixed 100 %, time bars against the slowest section: with
        // 38 s and 76 s averages the fills are 0.5 and 1.
        c.accuracyBars << Bar{r.sectionName, sectionWhole(r.accuracyPct) + QStringLiteral("%"), sectionClamp(r.accuracyPct / 100.0)};
        c.timeBars << Bar{r.sectionName, QString::number(r.avgTimePerQ) + QStringLiteral("s"), maxTime > 0 ? sectionClamp(double(r.avgTimePerQ) / double(maxTime)) : 0.0};
    }
    return c;
}
