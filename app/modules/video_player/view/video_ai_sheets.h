#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "app/services/enrichment/video_enrichment.h"

class QWidget;

// The AI study sheets of a lecture, drawn from its stored enrichment: every row with a time
// jumps the player there (the sheet stays open). Without an enrichment a sheet says that none
// exists yet.
namespace video_ai_sheets {

using Seek = std::function<void(qint64 seconds)>;
// Opens the cross-video sheet for a concept's name on top of the concepts sheet.
using FindAcross = std::function<void(const QString& conceptName)>;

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
