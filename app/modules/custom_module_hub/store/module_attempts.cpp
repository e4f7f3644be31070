/*
 * Reads a module's attempt list for the attempts card: it drops attempts without data, resolves
 * which one is shown and words the labels. Both filters share hasData and keep the oldest-first
 * order, which chosenIndex relies on when it takes the last entry as the latest. The time labels
 * get the current time as an argument instead of reading a clock, so one "now" can serve a whole
 * card.
 */
#include "app/modules/custom_module_hub/store/module_attempts.h"

#include <algorithm>
#include <cmath>

#include "app/modules/attempt_engine/attempt_engine.h"

namespace module_attempts {

// Skipped questions alone are enough. mymark is not looked at, so a mark of 0 or below does not
// hide an attempt.
bool hasData(const mcq_exam_data::Attempt& a) {
    return a.attemptedQuestion > 0 || a.correctAnswersCount > 0 || a.incorrectAnswersCount > 0 || a.skippedAnswersCount > 0 ||
           a.totalMarks > 0;
}

QList<mcq_exam_data::Attempt> listed(const QList<mcq_exam_data::Attempt>& all) {
    QList<mcq_exam_data::Attempt> out;
    for (const auto& a : all)
        if (hasData(a)) out << a;
    return out;
}

QList<mcq_exam_data::Attempt> tests(const QList<mcq_exam_data::Attempt>& all) {
    QList<mcq_exam_data::Attempt> out;
    for (const auto& a : all)
        if (!a.isPracticeMode && hasData(a)) out << a;
    return out;
}

// With 3 attempts, -1 (nothing picked) gives 2, 1 gives 1 and 7 gives 2. The clamp keeps an
// earlier pick in range if the list has become shorter.
int chosenIndex(int count, int selected) {
    if (count <= 0) return -1;
    return selected < 0 ? count - 1 : std::min(selected, count - 1);
}

QString timestamp(const mcq_exam_data::Attempt& a, const QDateTime& now) {
    const QString raw = a.updatedAt.isEmpty() ? a.createdAt : a.updatedAt;
    if (raw.isEmpty()) return {};
    const QDateTime at = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!at.isValid()) return raw;
    const QDateTime local = at.toLocalTime();
    // Counts calendar days on the local clock, not spans of 24 hours: an attempt at 23:50 seen at
    // 00:10 is yesterday's.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    const QString clock = local.toString(QStringLiteral("HH:mm"));
    // A date after today (a clock behind the server's) reads as today.
    if (days <= 0) return QStringLiteral("Today \u00B7 ") + clock;
    if (days == 1) return QStringLiteral("Yesterday \u00B7 ") + clock;
    if (days < 7) return QStringLiteral("%1d ago \u00B7 ").arg(days) + clock;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Reached from 7 days on. month() runs from 1 to 12, hence the - 1, and the names stay English
    // whatever the locale.
    return QStringLiteral("%1 %2 \u00B7 ").arg(local.date().day()).arg(QString::fromLatin1(months[local.date().month() - 1])) + clock;
}

QString chipLabel(int index, const mcq_exam_data::Attempt& a) {
    bool ok = false;
    const double accuracy = a.accuracyPercentage.toDouble(&ok);
    // index counts from 0: index 1 with "66.7" reads "Attempt 2 · 67%". An accuracy that is no
    // number shows as 0%.
    return QStringLiteral("Attempt %1 \u00B7 %2%").arg(index + 1).arg(ok ? std::lround(accuracy) : 0);
}

QString summaryLine(const mcq_exam_data::Attempt& latest, int count, const QDateTime& now) {
    QStringList parts;
    const QString when = timestamp(latest, now);
    if (!when.isEmpty()) parts << when;
    // The accuracy goes in as the text that was sent, not rounded as on the chips.
    parts << QStringLiteral("%1 / %2").arg(latest.mymark).arg(latest.totalMarks) << latest.accuracyPercentage + QLatin1Char('%')
          << QStringLiteral("#%1").arg(count);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString countPill(int count) { return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "attempt" : "attempts"); }

QString pausedSubtitle(const McqSessionState& session) {
    const auto resolved = std::count_if(session.answers.begin(), session.answers.end(), [](const McqQuestionAnswer& a) { return a.isResolved(); });
    return QStringLiteral("%1/%2 answered \u2014 paused").arg(resolved).arg(session.totalQuestions);
}

QStringList reviewCandidates(const McqExamData& data) {
    QStringList out;
    const auto add = [&out](const QString& id) {
        if (!id.isEmpty() && !out.contains(id)) out << id;
    };
    add(data.practiceReport.userExamId);
    // Runs backwards because the list is oldest first. With practice id A and attempts B, A, C the
    // result is A, C, B.
    for (auto it = data.attemptList.crbegin(); it != data.attemptList.crend(); ++it) add(it->userExamId);
    return out;
}

}  // namespace module_attempts
