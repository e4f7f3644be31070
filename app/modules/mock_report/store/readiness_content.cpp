/*
 * Words and grades the readiness card from a finished readiness answer, using fixed thresholds and
 * no state.
 */
#include "app/modules/mock_report/store/readiness_content.h"

namespace readiness_content {

bool shows(const std::optional<ExamReadiness>& r) { return r && !r->topics.isEmpty(); }

// The tests run upwards, so 50 is already middle and 70 already high.
Band band(qint64 overallPct) { return overallPct < 50 ? Band::low : overallPct < 70 ? Band::middle : Band::high; }

QString subtitle(const ExamReadiness& r) {
    // Checked first, so that a percentage resting on too little data is never printed.
    if (r.insufficientData) return QStringLiteral("Practice more MCQs to unlock");
    return QStringLiteral("%1%  ·  Based on %2 MCQ Bank attempts").arg(r.overallPct).arg(r.totalMcqsAttempted);
}

int filledDots(ReadinessBucket bucket) {
    switch (bucket) {
    case ReadinessBucket::strong: return 4;
    case ReadinessBucket::developing: return 3;
    case ReadinessBucket::weak: return 2;
    // Leaves the switch for the shared return of 0, which also covers a value outside the enum.
    case ReadinessBucket::noData: break;
    }
    return 0;
}

QString accuracyText(const TopicReadiness& t) { return t.totalAttempted < 1 ? QStringLiteral("—") : QString::number(t.accuracyPct) + QStringLiteral("%"); }

// The presence test must come first, because the bucket is read through the optional.
bool showsCallout(const ExamReadiness& r) { return r.weakestTopic && r.weakestTopic->bucket == ReadinessBucket::weak; }

QString calloutTail(const TopicReadiness& t) { return QStringLiteral(" (%1%) — practice this before attempting.").arg(t.accuracyPct); }

}  // namespace readiness_content
