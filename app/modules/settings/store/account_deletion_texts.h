#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The rules and texts of the account-deletion page.
namespace account_deletion_texts {

// The confirmation field keeps capital letters A to Z only, at most 8.
QString confirmationFilter(const QString& typed);
// Continue is offered only for the word DELETE (trimmed, upper-cased).
bool confirmed(const QString& text);
// Whole days from `now` to `due`, truncated toward zero; 0 without a date.
int daysUntil(const std::optional<QDateTime>& due, const QDateTime& now);
// "dd MMM yyyy" of the date as the server sent it, or "—".
QString dateText(const std::optional<QDateTime>& due);
// "Final day — deletion will run today" below 1, else "n day(s) remaining".
QString remainingText(int days);
// Where the code went: the masked identifier, else "your <channel>".
QString codeTarget(const QString& masked, const QString& channel);

}  // namespace account_deletion_texts
