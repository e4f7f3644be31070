/*
 * Holds the values of two study log forms while they are edited and turns each into a
 * StudyLogEntry. The setters and step methods keep the numbers within their bounds, and entry()
 * copies the current state without changing the draft, so it can be called repeatedly. The fields
 * are public, so code that writes them directly bypasses those bounds.
 */
#include "app/modules/coach/store/lite_log_draft.h"

#include <algorithm>
#include <cmath>

namespace {
// A slider value to whole minutes on the five-minute grid, within the sheet's bounds.
int onGrid(int value, int low, int high) { return std::clamp(int(std::lround(value / 5.0)) * 5, low, high); }
}  // namespace

const QList<QPair<QString, QString>>& QuickLogDraft::activities() {
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("reading"), QStringLiteral("Reading")},       {QStringLiteral("mcq_practice"), QStringLiteral("MCQ Practice")},
        {QStringLiteral("video_lecture"), QStringLiteral("Video")},   {QStringLiteral("revision"), QStringLiteral("Revision")},
        {QStringLiteral("mock_analysis"), QStringLiteral("Mock Analysis")}, {QStringLiteral("writing_notes"), QStringLiteral("Notes")},
        {QStringLiteral("discussion"), QStringLiteral("Discussion")}, {QStringLiteral("other"), QStringLiteral("Other")},
    };
    return list;
}

const QList<QPair<QString, QString>>& QuickLogDraft::ratings() {
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("struggled"), QStringLiteral("Struggled")},
        {QStringLiteral("okay"), QStringLiteral("Okay")},
        {QStringLiteral("good"), QStringLiteral("Good")},
        {QStringLiteral("confident"), QStringLiteral("Confident")},
    };
    return list;
}

QString QuickLogDraft::title() const { return topicName ? QStringLiteral("Log ") + *topicName : QStringLiteral("Log study session"); }

// The value is rounded to the nearest five first and clamped after: 42 gives 40, 43 gives 45, and
// 2 rounds to 0 and is lifted to 5.
void QuickLogDraft::setMinutes(int value) { minutes = onGrid(value, kMinMinutes, kMaxMinutes); }

void QuickLogDraft::tapRating(const QString& key) {
    if (rating == key) rating.reset();
    else rating = key;
}

StudyLogEntry QuickLogDraft::entry() const {
    StudyLogEntry e;
    e.activityType = activity;
    e.brainTaskId = taskId;
    e.durationMinutes = minutes;
    e.topicId = topicId;
    e.topicName = topicName;
    // An empty source is not copied, which leaves the entry's own default in place.
    if (!source.isEmpty()) e.source = source;  // sent as typed, spaces included
    e.timed = false;
    e.selfRating = rating;
    return e;
}

QString ScoreLogDraft::title() const { return QStringLiteral("MCQ score \u00b7 ") + topicName; }

// Attempted is lowered first so that correct can be cut to the new limit: 18 of 20 becomes 15 of
// 15. At the low end 5 goes to 1, and the next step up from there gives 6.
void ScoreLogDraft::lessAttempted() {
    attempted = std::clamp(attempted - 5, 1, 200);
    correct = std::min(correct, attempted);
}

// Correct needs no adjustment here, since raising attempted within its range cannot push it below
// correct.
void ScoreLogDraft::moreAttempted() { attempted = std::clamp(attempted + 5, 1, 200); }

void ScoreLogDraft::lessCorrect() { correct = std::clamp(correct - 1, 0, attempted); }

void ScoreLogDraft::moreCorrect() { correct = std::clamp(correct + 1, 0, attempted); }

void ScoreLogDraft::setMinutes(int value) { minutes = onGrid(value, kMinMinutes, kMaxMinutes); }

// 14 of 20 gives 70. Without attempts the result is 0, which also avoids a division by zero.
int ScoreLogDraft::accuracy() const { return attempted < 1 ? 0 : int(std::lround(100.0 * correct / attempted)); }

// The limits apply to the rounded percentage, so 149 of 200 (74.5, rounded to 75) is already good.
ScoreLogDraft::Band ScoreLogDraft::band() const {
    const int a = accuracy();
    return a >= 75 ? Band::good : a >= 50 ? Band::fair : Band::poor;
}

StudyLogEntry ScoreLogDraft::entry() const {
    StudyLogEntry e;
    e.activityType = QStringLiteral("mcq_practice");
    e.brainTaskId = taskId;
    e.durationMinutes = minutes;
    e.topicId = topicId;
    e.topicName = topicName;
    if (!source.isEmpty()) e.source = source;
    e.mcqQuestionsAttempted = attempted;
    // Clamped once more because correct and attempted can be set directly, without the step
    // methods that keep them in line.
    e.mcqQuestionsCorrect = std::clamp(correct, 0, attempted);
    return e;
}
