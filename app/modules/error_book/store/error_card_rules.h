#pragma once
#include <QDateTime>
#include <QString>

#include "app/modules/error_book/store/error_book_models.h"

// What an entry's card in the book's list says about it, without widgets: the streak glyph,
// when it was last seen, where it came from and whether it has gone stale.
namespace error_card_rules {

// "🎓" once graduated; else "●●○" from a streak of 2, "●○○" for 1, "○○○" otherwise.
QString streakGlyph(const ErrorBookEntry& entry);
// "🏆 Mock", "📚 MCQ Bank", "⚡ Quiz", "✋ Added"; any other value as it is.
QString sourceLabel(const QString& sourceType);
// The whole days since the entry was last retried (or created); nothing with neither date.
std::optional<qint64> daysSinceSeen(const ErrorBookEntry& entry, const QDateTime& now);
// Fourteen whole days or more since it was last seen.
bool isStale(const ErrorBookEntry& entry, const QDateTime& now);
// "today", "1d ago", "Nd ago", "Mmo ago" from 30 days, "—" with no date.
QString lastRetriedText(const ErrorBookEntry& entry, const QDateTime& now);
// A 0..1 share as a whole percentage, halves going up (0.125 → 13).
int masteredPercent(double fraction);
// The pattern the insight card shows: the first "high", else the first "medium", else the
// first; -1 when there is none.
int insightPatternIndex(const QList<ErrorPatternCard>& patterns);
// How long ago `isoInstant` was: "Nm ago" under an hour, "Nh ago" up to 23 hours, else "Nd
// ago"; "" when the text is not a date.
QString humanWhen(const QString& isoInstant, const QDateTime& now);
// The stem cut to 110 characters and "…" when it is longer.
QString stemPreview(const QString& text);

}  // namespace error_card_rules
