#pragma once
// The student's active error-book entries, for the routes that count or review errors (the daily
// review's error cards, the figures), so every count of "errors" is the error book's own.
#include <QStringList>

namespace sandbox {
class SandboxState;
}

namespace sandbox::error_book_entries {

// The questions of the student's active entries (not graduated, not snoozed), newest first.
QStringList activeQuestionIds(SandboxState& state, const QString& userId);

// Where the student's retries of one question's entry stand: right retries in a row, and whether
// they graduated it.
struct RetryStanding {
    int streak = 0;
    bool graduated = false;
};
RetryStanding retryStandingOf(const QString& userId, const QString& questionId);

}  // namespace sandbox::error_book_entries
