#pragma once
#include <QString>
#include <QStringList>

#include "app/modules/error_book/store/error_book_models.h"

// The rules behind the book's drill sections (error patterns, topic mastery, today's drill),
// kept apart from the widgets so that each can be checked on its own.
namespace error_drill_rules {

// Which of the three signal colours a badge, a border or a bar takes.
enum class Tone { danger, warning, success };

// "high" is danger and "low" success; any other word (including "HIGH") is a warning, so a
// severity the server spells differently still stands out without claiming the worst.
Tone severityTone(const QString& severity);
// On the percentage clamped to 0..100, before any rounding: 75 up success, 40 up warning, else
// danger.
Tone recoveryTone(double recoveryPct);
// The clamped percentage with no decimals ("75" for 74.6, "100" for 120).
int recoveryPercent(double recoveryPct);
// The bar's filled share, 0..1, on the clamped percentage.
double recoveryFraction(double recoveryPct);
// "N fixed · M still active".
QString masteryCaption(const TopicMasteryRow& row);
// "N due today", or "O overdue · N due today" once an entry is past due.
QString dailyDrillSubtitle(const QList<DailyDrillEntry>& entries);
// The subtitle over the pattern cards: the model's wording only when a model wrote them.
QString patternsSubtitle(const PatternsPayload& payload);
// The topic ids a pattern's affected topics stand for in the scopes tree (categories →
// subcategories → topics): an exact case-blind name wins; otherwise every topic whose name
// contains, or is contained in, the affected name. Ids in order of first match, no repeats.
QStringList resolveTopicIds(const QStringList& affectedTopics, const ScopesTreeResult& tree);

}  // namespace error_drill_rules
