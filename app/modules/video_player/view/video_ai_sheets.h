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

// "Summary": the overview, the key moments and the chapter-by-chapter summaries.
QWidget* summarySheet(const std::optional<VideoEnrichment>& enrichment, Seek seek);
// "Lecture notes": the auto notes, ticked once the position has passed them.
QWidget* notesSheet(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds, Seek seek);

}  // namespace video_ai_sheets
