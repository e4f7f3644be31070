#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <optional>

#include "app/models/continue_learning_item.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"

// The continue-learning item of a session saved on this device. It sits beside the session
// record so that the home's paused row, the MCQ bank's strip and the continue-learning library
// build their cards from one copy. Pure and never failing: every parse inside is guarded.
namespace ContinueLearningBuilder {

APP_EXPORT ContinueLearningItem fromMcqSession(const McqSessionState& session);
APP_EXPORT bool detectSectionedFromSession(const McqSessionState& session);
// The first value under `keys` that is a text not blank after trimming, trimmed.
APP_EXPORT std::optional<QString> firstStringOf(const Json& object, const QStringList& keys);
// The "total" of the summary at `index` in stored order, made whole; none when it has none.
APP_EXPORT std::optional<qint64> sectionTotalFromSummaries(const std::optional<Json>& summaries, std::optional<int> index);
// The non-blank parts, trimmed, joined with " › ".
APP_EXPORT QString crumbLine(const QStringList& parts);

}  // namespace ContinueLearningBuilder
