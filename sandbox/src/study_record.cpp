#include "sandbox/src/study_record.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

namespace sandbox {

namespace {

QDate dayOf(const QString& iso) {
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return at.isValid() ? at.toUTC().date() : QDate();
}

}  // namespace

StudyRecord::StudyRecord(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate today) {
    if (!today.isValid()) today = QDateTime::currentDateTimeUtc().date();
    QSet<QDate> days;
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        // A timed attempt not handed in yet counts in no figure: not its answers, not its days.
        const bool judged = AttemptBook::judged(*ue);
        if (!judged) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            if (a.selected.isEmpty()) continue;
            const QDate day = dayOf(a.updatedAt);
            if (day.isValid()) days.insert(day);
            const bool right = AttemptBook::isRight(*ue, a, content);
            ++answeredAll_;
            judgedAll_ += judged ? 1 : 0;
            correctAll_ += right ? 1 : 0;
            if (day != today) continue;
            ++answeredToday_;
            judgedToday_ += judged ? 1 : 0;
            correctToday_ += right ? 1 : 0;
        }
        // A mock counts as taken, today's and in the totals, once it is handed in, as the series
        // page lists it completed; one too thin to be scored has no marks, not no hand-in.
        // A topic's test sat as a timed full test is a mock sitting too.
        if (ue->submitted && AttemptBook::mockSitting(*ue, content)) {
            ++mocksSubmitted_;
            mocksToday_ += ue->submittedAt.toUTC().date() == today ? 1 : 0;
        }
    }
    // A challenge run's picks count on the day it was handed in, like a test's answers.
    for (const AttemptBook::RunPicks* run : book.runPicksOf(userId)) {
        if (run->answered < 1) continue;
        const QDate day = run->at.toUTC().date();
        days.insert(day);
        if (day != today) continue;
        answeredToday_ += run->answered;
        judgedToday_ += run->answered;
        correctToday_ += run->correct;
    }
    QDate day = days.contains(today) ? today : today.addDays(-1);
    while (days.contains(day)) ++currentStreak_, day = day.addDays(-1);
    for (const QDate& d : days) {
        if (days.contains(d.addDays(-1))) continue;  // counts each run from its first day
        int run = 0;
        for (QDate x = d; days.contains(x); x = x.addDays(1)) ++run;
        longestStreak_ = std::max(longestStreak_, run);
    }
}

std::optional<int> StudyRecord::accuracyToday() const {
    if (judgedToday_ < 1) return std::nullopt;
    return int(std::lround(100.0 * correctToday_ / judgedToday_));
}

Json StudyRecord::streakJson(const Json& quote, const StudyTime::Minutes& today, int pagesRead) const {
    const auto accuracy = accuracyToday();
    return Json{{"mcqs_solved", answeredToday_},
                {"mocks_completed", mocksToday_},
                {"notes_pages_read", pagesRead},
                {"videos_minutes", today.video},
                {"study_minutes", today.total()},
                {"current_streak_days", currentStreak_},
                {"longest_streak_days", longestStreak_},
                {"today_correct", correctToday_},
                {"today_answered", answeredToday_},
                {"today_accuracy", accuracy ? Json(*accuracy) : Json()},
                {"quote", quote}};
}

}  // namespace sandbox
