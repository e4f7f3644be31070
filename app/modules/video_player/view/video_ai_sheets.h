#pragma once
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/services/enrichment/video_enrichment.h"

class QWidget;

// The AI study sheets of a lecture, drawn from its stored enrichment: every row with a time
// jumps the player there (the summary and the notes stay open; a concept card and the quiz's
// rewatch wait for the jump, then close). Each sheet opens at a share of the window's
// height under a grab handle and its title, asks for the enrichment as it opens (an accent
// spinner until it comes), and without one says that none exists yet.
namespace video_ai_sheets {

// Moves the player to `seconds`; the task ends when the player is there (a closing tap waits
// for it, at most VideoAiSheetFrame::kSeekWaitMs). What it ends with, failure included, is ignored.
using Seek = std::function<QCoro::Task<void>(qint64 seconds)>;
// Opens the cross-video sheet for a concept's name on top of the concepts sheet.
using FindAcross = std::function<void(const QString& conceptName)>;
// Asks for the lecture's enrichment (none: not generated yet, or it could not be had).
using EnrichmentLoad = std::function<QCoro::Task<std::optional<VideoEnrichment>>()>;
// A load that answers at once with what is already known.
EnrichmentLoad ready(std::optional<VideoEnrichment> enrichment);
// The time chip of a row: its own timestamp text when it has one, else its seconds as 1:15.
QString timeChip(const QString& timestamp, qint64 seconds);

QWidget* summarySheet(EnrichmentLoad load, Seek seek);
QWidget* notesSheet(EnrichmentLoad load, qint64 positionSeconds, Seek seek);
QWidget* conceptsSheet(EnrichmentLoad load, qint64 positionSeconds, Seek seek, FindAcross findAcross);
QWidget* lectureVsTextbookSheet(EnrichmentLoad load);
QWidget* quizSheet(EnrichmentLoad load, Seek seek);

// "Summary": the overview, the key moments and the chapter-by-chapter summaries.
QWidget* summarySheet(const std::optional<VideoEnrichment>& enrichment, Seek seek);
// "Lecture notes": the auto notes, ticked once the position has passed them.
QWidget* notesSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek);

// "Live concepts": the concept timeline, the one taught at `positionSeconds` marked "NOW"; a
// card seeks there and closes the sheet; its text button finds every video on that concept.
QWidget* conceptsSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek, FindAcross findAcross);
// "Lecture vs textbook": what only this faculty teaches, what the textbooks hold, what is missing.
QWidget* lectureVsTextbookSheet(const std::optional<VideoEnrichment>& enrichment);
// "Quiz me": the lecture's questions, each answered once; the source chip rewatches and closes.
QWidget* quizSheet(const std::optional<VideoEnrichment>& enrichment, Seek seek);

}  // namespace video_ai_sheets
