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

}  // namespace sandbox::error_book_entries
