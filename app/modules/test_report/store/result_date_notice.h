#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The sentence of the result-date notice, from the declaration time the caller passes.
namespace result_date_notice {

// An ISO-8601 date, or date and time. A UTC designator or an offset gives that moment in UTC; none
// gives the clock time as written (no time-zone conversion). Nothing for an empty or unreadable text.
std::optional<QDateTime> parseDeclaration(const QString& text);
// "Your Responses have been Submitted. Result And Solutions Shall be Available on 01-Mar-2026 at
// 10:30 AM."
QString sentence(const QDateTime& declaration);

}  // namespace result_date_notice
