#pragma once
#include <QDateTime>
#include <QStringList>
#include <optional>

#include "app/models/continue_watching_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/continue_learning_item.h"
#include "app/modules/attempt_engine/attempt_engine.h"

// Makes continue-learning items from a row of the server's watch history (the items of a session
// saved on this device come from the attempt engine's `fromMcqSession`, included here). Pure and
// never failing: every parse inside is guarded and falls back.
namespace ContinueLearningBuilder {

ContinueLearningItem fromWatchingHistory(const HomePageWatchingModel& row);
// The library's items for the MCQ-bank test and mock rows of the watch history; `now` stands in
// for a missing or unreadable "updated_at".
ContinueLearningItem fromExamRow(const continue_watching_model::ExamTopicDetailModel& row, const QDateTime& now);
ContinueLearningItem fromMockRow(const continue_watching_model::MockExamTopicDetailModel& row, const QDateTime& now);

// An ISO-8601 date-time, also with a space between date and time; none for anything else.
std::optional<QDateTime> parseDate(const std::optional<QString>& text);
// Seconds from "95", "12:30" or "01:02:03"; none for an empty text or any other form.
std::optional<qint64> positionFromPausedTime(const std::optional<QString>& text);

}  // namespace ContinueLearningBuilder
