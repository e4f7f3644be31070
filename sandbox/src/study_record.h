#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/study_time.h"

namespace sandbox {

// What one student did, day by day, read from the attempt book alone: the questions answered
// today and how many of them were judged right, the mocks handed in today, the run of
// days with at least one answer, and the totals the profile shows. A new account has no attempts, so every
// figure starts at zero; the home's "today" pill, the streak card and the profile agree because
// they are all this one reading.
class StudyRecord {
public:
    StudyRecord(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate today = QDate());

    int answeredToday() const { return answeredToday_; }
    int correctToday() const { return correctToday_; }
    // Right answers among today's judged answers, in whole percent; none when none was judged.
    std::optional<int> accuracyToday() const;
    int mocksToday() const { return mocksToday_; }
    // Days in a row, ending today (or yesterday, while today has no answer yet), with an answer.
    int currentStreak() const { return currentStreak_; }
    int longestStreak() const { return longestStreak_; }
    // Every judged answer given, and the right ones among them.
    int answeredAll() const { return answeredAll_; }
    int correctAll() const { return correctAll_; }
    int judgedAll() const { return judgedAll_; }
    int mocksSubmitted() const { return mocksSubmitted_; }

    // The reply of the daily-streak endpoint; `quote`, today's study time and the pages read
    // today come from elsewhere.
    Json streakJson(const Json& quote, const StudyTime::Minutes& today, int pagesRead) const;

private:
    int answeredToday_ = 0, correctToday_ = 0, judgedToday_ = 0, mocksToday_ = 0;
    int currentStreak_ = 0, longestStreak_ = 0;
    int answeredAll_ = 0, correctAll_ = 0, judgedAll_ = 0, mocksSubmitted_ = 0;
};

}  // namespace sandbox
