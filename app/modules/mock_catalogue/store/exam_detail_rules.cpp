/*
 * Decides what a mock's page may offer and say, as free functions that keep no state; the current
 * time is passed in. canStart joins the attempts left with the live window. For papers opened
 * without their marking, needsSeriesRow, seriesToSearch and withSeriesRow find and merge the full
 * list row. The attempt functions build on isIncomplete and visibleAttempts, and hand around
 * indexes into the full attempt list, not into the visible subset. passRatePct feeds tierOf to
 * rate the difficulty.
 */
#include "app/modules/mock_catalogue/store/exam_detail_rules.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

namespace exam_detail_rules {

namespace {
// Empty text and text neither format can read both come back as no time, so callers have one
// failure case to handle.
std::optional<QDateTime> timeOf(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? std::optional(t) : std::nullopt;
}
// Halves go away from zero: 62.5 becomes 63 and -62.5 becomes -63.
qint64 roundHalfAway(double v) { return qint64(std::llround(v)); }
}  // namespace

qint64 remainingAttempts(std::optional<qint64> routeCount, const TestExamPaperListModel& paper) {
    if (routeCount) return *routeCount;
    return paper.remainingAttempts.value_or(0);
}

bool insideWindow(const QString& fromTime, const QString& toTime, const QDateTime& now) {
    if (fromTime.isEmpty()) return true;
    const auto from = timeOf(fromTime), to = timeOf(toTime);
    if (!from || !to) return false;
    // Both comparisons are strict against bounds moved out by one second, so the exact start and
    // end instants are inside.
    return now > from->addSecs(-1) && now < to->addSecs(1);
}

bool canStart(const ExamAttemptsModel& attempts, std::optional<qint64> routeCount, const TestExamPaperListModel& paper, const QDateTime& now) {
    return remainingAttempts(routeCount, paper) > 0 && insideWindow(attempts.fromtime, attempts.totime, now);
}

bool isSameExam(const QString& savedExamId, const TestExamPaperListModel& paper) {
    const QString id = paper.sId.value_or(QString());
    // An empty id matches nothing; otherwise a saved attempt without an id would be offered on a
    // paper without one.
    return !id.isEmpty() && savedExamId == id;
}

bool needsSeriesRow(const TestExamPaperListModel& paper) {
    // A missing marksAwarded marks the incomplete paper; a value of 0 counts as present. Without
    // an id no row could be looked up, so none is asked for.
    return !paper.marksAwarded && !paper.sId.value_or(QString()).isEmpty();
}

QStringList seriesToSearch(const QList<TestCategoryModel>& categories) {
    QStringList series, others;
    for (const TestCategoryModel& c : categories) {
        const QString id = c.categoryId.value_or(c.sId.value_or(QString()));
        // Checking both lists keeps an id from being searched twice, even if it turns up once as a
        // series and once not; its first appearance decides the group.
        if (id.isEmpty() || series.contains(id) || others.contains(id)) continue;
        (c.isSeries.value_or(false) ? series : others) << id;
    }
    return series + others;
}

TestExamPaperListModel withSeriesRow(const TestExamPaperListModel& opener, const QList<TestExamPaperListModel>& seriesPapers) {
    for (const TestExamPaperListModel& row : seriesPapers) {
        // Ids are compared as optionals, so two papers that both lack one would match;
        // needsSeriesRow is false for such a paper.
        if (row.sId != opener.sId) continue;
        TestExamPaperListModel paper = row;
        // A schedule that shuts the paper (its window, its one sitting) keeps it shut; one that lets
        // it be sat gives way to the list's count of the sittings left, the figure the exam screens
        // take one from after a hand-in, so the page under the report offers the retake the page
        // opened afresh offers.
        if (opener.remainingAttempts && (*opener.remainingAttempts <= 0 || !row.remainingAttempts)) paper.remainingAttempts = opener.remainingAttempts;
        if (!paper.isPracticeMode) paper.isPracticeMode = opener.isPracticeMode;
        if (paper.examName.value_or(QString()).isEmpty()) paper.examName = opener.examName;
        return paper;
    }
    return opener;
}

QString attemptCountLabel(const ExamAttemptsModel& attempts) {
    const qsizetype n = attempts.attemptList.size();
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("attempt") : QStringLiteral("attempts"));
}

QString lastAttemptSummary(const ExamAttemptsModel& attempts, bool ranksDeclared) {
    QStringList parts{attempts.lastTime.isEmpty() ? QStringLiteral("—") : attempts.lastTime};
    if (attempts.attemptList.isEmpty()) {
        parts << QStringLiteral("—");
        return parts.join(QStringLiteral(" · "));
    }
    // The last entry is taken as the latest attempt, so the summary relies on the list's order,
    // unlike isLatest, which compares ordinals.
    const Attempt& last = attempts.attemptList.last();
    // The card below says an attempt with too few answers has no score to read; the head line
    // would contradict it with marks, accuracy and rank, so it names only the attempt's time.
    if (isIncomplete(last)) {
        parts << QStringLiteral("—");
        return parts.join(QStringLiteral(" · "));
    }
    parts << QStringLiteral("%1/%2").arg(last.mymark).arg(last.totalMarks);
    if (!last.accuracyPercentage.isEmpty()) parts << last.accuracyPercentage + QLatin1Char('%');
    if (ranksDeclared && last.userRank > 0) parts << QStringLiteral("#%1").arg(last.userRank);
    return parts.join(QStringLiteral(" · "));
}

qint64 answered(const Attempt& a) { return a.answered(); }

bool isIncomplete(const Attempt& a) { return !a.scored(); }

QList<int> visibleAttempts(const QList<Attempt>& list) {
    QList<int> out;
    for (int i = 0; i < list.size(); ++i)
        if (answered(list[i]) > 0) out << i;
    return out;
}

std::optional<int> bestAttempt(const QList<Attempt>& list) {
    std::optional<int> best;
    // The strict comparison keeps the earlier attempt on a tie: marks of 90, 120 and 120 give
    // index 1.
    for (int i : visibleAttempts(list))
        if (!isIncomplete(list[i]) && (!best || list[i].mymark > list[*best].mymark)) best = i;
    return best;
}

int initialIndex(const QList<Attempt>& list) {
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (!isIncomplete(list[i])) return i;
    // With no complete attempt this is the last index, and 0 for an empty list, so the caller must
    // check for emptiness before using it.
    return std::max(0, int(list.size()) - 1);
}

std::optional<qint64> deltaVsPrior(const QList<Attempt>& list, int index) {
    const QList<int> visible = visibleAttempts(list);
    const qsizetype at = visible.indexOf(index);
    // indexOf gives -1 for an index that is not visible or out of range and 0 for the first
    // visible attempt. Both leave here before list[index] is read, so the order of the two tests
    // matters.
    if (at <= 0 || isIncomplete(list[index])) return std::nullopt;
    // Incomplete attempts are stepped over: with marks 100, an incomplete one, then 112, the last
    // gets +12.
    for (qsizetype k = at - 1; k >= 0; --k)
        if (!isIncomplete(list[visible[k]])) return list[index].mymark - list[visible[k]].mymark;
    return std::nullopt;
}

QString pillLabel(const QList<Attempt>& list, int index) {
    // The index must be valid, as it is not checked here. Accuracy text that is not a number shows
    // as 0%.
    const Attempt& a = list[index];
    QString label = QStringLiteral("Attempt %1  ").arg(a.isAttemptcount);
    if (isIncomplete(a)) {
        label += QStringLiteral("· —");
    } else {
        bool ok = false;
        const double accuracy = a.accuracyPercentage.toDouble(&ok);
        label += QStringLiteral("· %1%").arg(ok ? roundHalfAway(accuracy) : 0);
    }
    if (bestAttempt(list) == index) label += QStringLiteral(" ⭐");
    return label;
}

bool isLatest(const QList<Attempt>& list, int index) {
    if (list.isEmpty() || index < 0 || index >= list.size()) return false;
    // Compares the attempts' own ordinals, so the answer holds whatever order the list is in.
    qint64 highest = list.first().isAttemptcount;
    for (const Attempt& a : list) highest = std::max(highest, a.isAttemptcount);
    return list[index].isAttemptcount == highest;
}

QString declarationNoteTime(const QDateTime& at) {
    // Hours 0 and 12 both leave remainder 0 and must read 12; 18:05 gives 06:05. The C locale
    // keeps the month name English on any device.
    const int hour = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    return QLocale::c().toString(at, QStringLiteral("dd MMM | ")) + QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(at.time().minute(), 2, 10, QLatin1Char('0'));
}

QString improvementText(qint64 d) {
    if (d == 0) return QStringLiteral("Same as your previous attempt");
    const QString marks = std::abs(d) == 1 ? QStringLiteral("mark") : QStringLiteral("marks");
    // Only the plus is added by hand, since a negative number prints its own minus.
    return QStringLiteral("%1%2 %3 vs previous attempt").arg(d > 0 ? "+" : "").arg(d).arg(marks);
}

int passRatePct(qint64 medianScore, qint64 maxScore) {
    if (maxScore <= 0) return 0;
    // The median as a percentage of the maximum runs through two straight lines that meet at 50
    // when it is 60. A median of 90 out of 200 is 45%, giving 38.75 and so 39; 160 out of 200 is
    // 80%, giving 72.5 and so 73. The clamps hold the estimate within 5 to 95, even for a negative
    // median.
    const double m = double(medianScore) / double(maxScore) * 100;
    if (m >= 60) return int(roundHalfAway(std::clamp((m - 60) / 40 * 45 + 50, 50.0, 95.0)));
    return int(roundHalfAway(std::clamp(m / 60 * 45 + 5, 5.0, 50.0)));
}

DifficultyTier tierOf(int p) {
    // Upper bounds are exclusive and the tests must stay in rising order: 39 is Hard, 40 is
    // Medium.
    if (p < 10) return {QStringLiteral("Brutal"), 5};
    if (p < 25) return {QStringLiteral("Very Hard"), 4};
    if (p < 40) return {QStringLiteral("Hard"), 3};
    if (p < 60) return {QStringLiteral("Medium"), 2};
    return {QStringLiteral("Easy"), 1};
}

bool ratable(bool available, qint64 totalAttempts) { return available && totalAttempts >= 5; }

QStringList errorBookPillLines(qint64 active, qint64 graduated) {
    // Resolved errors alone show nothing; their line only ever accompanies an active count.
    if (active <= 0) return {};
    QStringList lines{QStringLiteral("%1 active error%2 from this attempt").arg(active).arg(active == 1 ? QString() : QStringLiteral("s"))};
    if (graduated > 0) lines << QStringLiteral("Resolved: %1 (graduated 3× correct)").arg(graduated);
    return lines;
}

}  // namespace exam_detail_rules
