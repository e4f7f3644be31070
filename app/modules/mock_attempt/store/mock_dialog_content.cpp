/*
 * Works out the wording and figures for leaving a mock, resuming a session and running out of
 * time, plus the unanswered warning and the question counter. The functions keep no state between
 * calls: they take session data or counts, format times through mock_time_rules, and return
 * finished texts for a dialog to show. Absent live figures or counts are a normal case with a
 * plainer result.
 */
#include "app/modules/mock_attempt/store/mock_dialog_content.h"

#include <algorithm>
#include <cmath>

#include "app/modules/mock_attempt/store/mock_time_rules.h"

namespace mock_dialog_content {

// Without live figures no rows are added, and c.live tells the caller which of the two forms it
// got.
ExitContent exitContent(const std::optional<LiveFigures>& live) {
    ExitContent c;
    c.live = live.has_value();
    if (!live) {
        c.message = QStringLiteral("Your progress is saved. The exam timer keeps running in the background.");
        c.leaveLabel = QStringLiteral("Leave Exam");
        return c;
    }
    c.figures = *live;
    c.rows << ExitRow{QStringLiteral("Answered"), QStringLiteral("%1 of %2").arg(live->answered).arg(live->questions), ExitRow::Tone::answered};
    // With 50 questions and 42 answered this row reads 8; with none open it is left out.
    if (const int open = live->questions - live->answered; open > 0)
        c.rows << ExitRow{QStringLiteral("Unanswered"), QStringLiteral("%1 (would score 0)").arg(open), ExitRow::Tone::danger};
    // One of these two rows is always added. The extra exam row below needs a gap above 30:
    // section 600 with exam 620 shows one clock, with 640 both.
    if (live->wholePaper)
        c.rows << ExitRow{QStringLiteral("Exam time left"), mock_time_rules::minutesSeconds(live->examLeft)};
    else
        c.rows << ExitRow{QStringLiteral("Section time left"), mock_time_rules::minutesSeconds(live->sectionLeft)};
    // A one-section mock has one clock: the exam row only shows when it tells something new.
    if (!live->wholePaper && live->examLeft > live->sectionLeft + 30)
        c.rows << ExitRow{QStringLiteral("Exam time left"), mock_time_rules::minutesSeconds(live->examLeft)};
    c.message = QStringLiteral("Your answers are saved on this device. You can resume from here — BUT the exam timer keeps "
                               "running while you are away. Coming back later means less time to answer the rest.");
    c.leaveLabel = QStringLiteral("Leave (timer keeps running)");
    return c;
}

// isResumable is read once and steers title, icon, status and buttons together, so they cannot
// contradict each other.
ResumeContent resumeContent(const PracticeSession& s, const QDateTime& now) {
    ResumeContent c;
    const bool resumable = s.isResumable();
    c.title = resumable ? QStringLiteral("You have an active session") : QStringLiteral("Previous session available");
    c.icon = resumable ? QStringLiteral("play_circle_outline") : QStringLiteral("check_circle_outline");
    c.name = s.contentName;
    if (resumable) {
        c.status = mock_time_rules::relativeTime(s.lastActiveAt.toDateTime(), now) + QStringLiteral(" · in progress");
    } else {
        // A completed session without a completion time falls back to its last activity.
        const QDateTime at = (s.completedAt ? *s.completedAt : s.lastActiveAt).toDateTime();
        c.status = mock_time_rules::relativeTime(at, now) + QStringLiteral(" · completed");
    }
    // A session with no questions gets 0 instead of a division by zero.
    c.ratio = s.totalQuestions > 0 ? double(s.answeredCount) / double(s.totalQuestions) : 0.0;
    // Taken before the clamp: 12 answered of 10 gives percent 120 while ratio is cut to 1.0.
    c.percent = int(std::lround(c.ratio * 100));
    c.ratio = std::clamp(c.ratio, 0.0, 1.0);
    c.answeredText = QStringLiteral("%1 / %2").arg(s.answeredCount).arg(s.totalQuestions);
    // With nothing answered the three texts stay unset; answers that are all wrong still get an
    // accuracy text.
    if (s.answeredCount > 0) {
        if (s.correctCount > 0) c.correctText = QStringLiteral("%1 correct").arg(s.correctCount);
        if (s.incorrectCount > 0) c.wrongText = QStringLiteral("%1 wrong").arg(s.incorrectCount);
        c.accuracyText = QStringLiteral("%1% accuracy").arg(s.accuracyPercent());
    }
    if (resumable) {
        // The stored index counts from 0, so 4 reads "Q5". In both branches only the first button
        // passes true as its last field.
        c.buttons << ResumeButton{QStringLiteral("Resume from Q%1").arg(s.currentQuestionIndex + 1), QStringLiteral("play_arrow"),
                                  PracticeResumeChoice::resume, true};
        if (s.answeredCount >= 1)
            c.buttons << ResumeButton{QStringLiteral("Review answered (%1 Qs)").arg(s.answeredCount), QStringLiteral("menu_book"),
                                      PracticeResumeChoice::review};
        c.buttons << ResumeButton{QStringLiteral("Start fresh"), QStringLiteral("refresh"), PracticeResumeChoice::fresh};
    } else {
        c.buttons << ResumeButton{QStringLiteral("Review all (%1 Qs)").arg(s.totalQuestions), QStringLiteral("menu_book"),
                                  PracticeResumeChoice::review, true};
        c.buttons << ResumeButton{QStringLiteral("Practice again"), QStringLiteral("refresh"), PracticeResumeChoice::fresh};
        if (s.incorrectCount > 0)
            c.buttons << ResumeButton{QStringLiteral("Practice wrong only (%1 Qs)").arg(s.incorrectCount), QStringLiteral("track_changes"),
                                      PracticeResumeChoice::wrongOnly};
    }
    return c;
}

// Message and button label change together: an attempt not yet handed in gets an empty message and
// "Submit".
TimeUpWording timeUpWording(bool handedIn) {
    if (!handedIn) return {QString(), QStringLiteral("Submit")};
    return {QStringLiteral("Time's up. Your test has been handed in."), QStringLiteral("View Report")};
}

QList<CountRow> timeUpRows(const std::optional<QuestionPalleteCountModel>& counts) {
    // The member pointer lets one lambda read each count. Missing counts and a single unset count
    // both reach twoDigits as nullopt, so the rows keep their number and order either way.
    const auto of = [&counts](const std::optional<qint64> QuestionPalleteCountModel::*field) {
        return mock_time_rules::twoDigits(counts ? (*counts).*field : std::nullopt);
    };
    return {{QStringLiteral("Attempted"), of(&QuestionPalleteCountModel::attempted)},
            {QStringLiteral("Marked for Review"), of(&QuestionPalleteCountModel::markedForReview)},
            {QStringLiteral("Attempted and Marked for Review"), of(&QuestionPalleteCountModel::attemptedMarkedForReview)},
            {QStringLiteral("Skipped"), of(&QuestionPalleteCountModel::skipped)},
            {QStringLiteral("Guess"), of(&QuestionPalleteCountModel::guess)},
            {QStringLiteral("Not Visited"), of(&QuestionPalleteCountModel::notVisited)}};
}

// Unset counts add 0: skipped 3 with notVisited unset gives "3 questions have no answer." An empty
// string means there is nothing to warn about, or no counts to judge by.
QString unansweredWarning(const std::optional<QuestionPalleteCountModel>& counts) {
    if (!counts) return QString();
    const qint64 open = counts->skipped.value_or(0) + counts->notVisited.value_or(0);
    if (open <= 0) return QString();
    return open == 1 ? QStringLiteral("1 question has no answer.") : QStringLiteral("%1 questions have no answer.").arg(open);
}

// index counts from 0, and only the total is padded to two digits: index 4 of 9 reads "5 / 09".
QString counterText(int index, int count) {
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count, 2, 10, QLatin1Char('0'));
}

}  // namespace mock_dialog_content
