/*
 * Turns an optional progress record into plain counters, ratios and percentages. countersOf()
 * flattens the record first, reading missing counts as zero; overallRatio() and coveragePercent()
 * then average done against total for each kind of content. A kind whose total is zero stays out
 * of the average instead of pulling it down. The functions keep no state, and a missing record
 * gives zeros.
 */
#include "app/modules/progress/store/progress_math.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace progress_math {

namespace {
qint64 progressMathCount(const std::optional<qint64>& v) { return v.value_or(0); }
}  // namespace

Counters countersOf(const std::optional<ProgressDetailsModel>& d) {
    Counters c;
    if (!d) return c;
    c.notesDone = progressMathCount(d->completedPdfCount);
    c.notesTotal = progressMathCount(d->pdfCount);
    c.questionsDone = progressMathCount(d->mcqAttemtQuestion);
    c.questionsTotal = progressMathCount(d->mcqQuestion);
    c.setsDone = progressMathCount(d->mcqAttemptExamCount);
    c.setsTotal = progressMathCount(d->mcqExamCount);
    c.videosDone = progressMathCount(d->completedVideoCount);
    c.videosTotal = progressMathCount(d->videoCount);
    c.neetSsDone = progressMathCount(d->neetSsUserExamCount);
    c.neetSsTotal = progressMathCount(d->neetSsExamCount);
    c.inissEtDone = progressMathCount(d->inissEtUserExamCount);
    c.inissEtTotal = progressMathCount(d->inissEtExamCount);
    // Durations arrive as text or JSON values and are reduced to whole minutes.
    c.watchedMinutes = parseDuration(d->completedVideoDuration);
    c.totalMinutes = parseDuration(d->totalVideoDuration);
    return c;
}

double overallRatio(const std::optional<ProgressDetailsModel>& details) {
    if (!details) return 0;
    const Counters c = countersOf(details);
    // The two exam kinds are added together into one pair, so they weigh as much as notes,
    // questions or videos. With notes 5 of 10, questions 1 of 4 and no other totals, the result is
    // (0.5 + 0.25) / 2 = 0.375.
    const std::pair<qint64, qint64> pairs[] = {{c.notesDone, c.notesTotal},
                                               {c.questionsDone, c.questionsTotal},
                                               {c.videosDone, c.videosTotal},
                                               {c.neetSsDone + c.inissEtDone, c.neetSsTotal + c.inissEtTotal}};
    QList<double> kept;
    for (const auto& [done, total] : pairs)
        if (total > 0) kept.push_back(double(done) / double(total));
    if (kept.isEmpty()) return 0;
    return std::clamp(avgRatio(kept), 0.0, 1.0);
}

// A total below 1 gives 0, which also avoids dividing by zero. More done than there is counts as
// complete: 12 of 10 gives 1.0.
double ratio(qint64 done, qint64 total) { return total < 1 ? 0.0 : std::clamp(double(done) / double(total), 0.0, 1.0); }

// A plain mean in which each ratio weighs the same, whatever the size of its total.
double avgRatio(const QList<double>& ratios) {
    if (ratios.isEmpty()) return 0;
    double sum = 0;
    for (double r : ratios) sum += r;
    return sum / ratios.size();
}

// Unlike overallRatio(), this leaves the exams out and limits each ratio before averaging. Notes 5
// of 10 and questions 1 of 4 give 37.5, shown as 38.
int coveragePercent(const std::optional<ProgressDetailsModel>& details) {
    const Counters c = countersOf(details);
    QList<double> parts;
    if (c.notesTotal > 0) parts.push_back(ratio(c.notesDone, c.notesTotal));
    if (c.questionsTotal > 0) parts.push_back(ratio(c.questionsDone, c.questionsTotal));
    if (c.videosTotal > 0) parts.push_back(ratio(c.videosDone, c.videosTotal));
    return roundHalfUp(avgRatio(parts) * 100);
}

// Halves go towards positive infinity: 62.5 gives 63 and -2.5 gives -2.
int roundHalfUp(double value) { return int(std::floor(value + 0.5)); }

// Reads "h:m:s", "m:s" or a bare number of minutes and drops the seconds: "1:30:45" gives 90,
// "45:30" gives 45 and "90" gives 90.
int parseDuration(const std::optional<Json>& value) {
    if (!value || value->is_null()) return 0;
    // Values that are not strings go through their JSON text, so the number 90 is read like "90".
    const QString text = value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString::fromStdString(value->dump());
    if (text.isEmpty()) return 0;
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okA = false, okB = false;
    if (parts.size() == 3) {
        const int h = parts[0].toInt(&okA), m = parts[1].toInt(&okB);
        if (okA && okB) return h * 60 + m;
    } else if (parts.size() == 2) {
        const int m = parts[0].toInt(&okA);
        if (okA) return m;
    }
    // Also reached when a part with colons failed to parse; the whole text is then no integer
    // either, and the result is 0.
    bool whole = false;
    const int n = text.toInt(&whole);
    return whole ? n : 0;
}

}  // namespace progress_math
