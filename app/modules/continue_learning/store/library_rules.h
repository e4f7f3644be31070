#pragma once
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/continue_learning_item.h"
#include "app/models/continue_watching_model.h"

// The rules of the continue-learning library's tabs: which tab opens first, the MCQ filter, the
// card texts, the grid and the route each card opens. Pure, so they are tested without widgets.
namespace LibraryRules {

enum class Tab { videos = 0, notes = 1, mcq = 2, mocks = 3 };
// "videos", "notes", "mcq", "mocks" (exactly); anything else opens on Videos.
Tab resolveInitialTab(const std::optional<QString>& tab);

enum class McqFilter { all, practice, test, bookmarks, custom };
QString filterLabel(McqFilter filter);
bool matches(McqFilter filter, const continue_watching_model::ExamTopicDetailModel* row);
QMap<McqFilter, int> countsFor(const QList<continue_watching_model::ExamTopicDetailModel>& rows);
// The chip a paused session's card stands under besides "All", by the kind its card names: a
// custom test or custom-module practice under "Custom", a practice of bookmarks under
// "Bookmarks"; none for the kinds no chip names (error book, challenge …).
std::optional<McqFilter> filterOf(const ContinueLearningItem& item);
bool matches(McqFilter filter, const ContinueLearningItem& item);

// The first of the texts that is not blank, trimmed; "Untitled" when none is.
QString titleFallback(const QList<std::optional<QString>>& texts);
// "Paused at <time>" or "Tap to resume from the beginning".
QString videoSubtitle(const std::optional<QString>& pausedTime);
// The trimmed, non-blank names of a breadcrumb in order.
QStringList breadcrumb(const std::optional<QString>& category, const std::optional<QString>& subcategory,
                       const std::optional<QString>& topic);

// Columns and card width of the video and notes grid for the width available to the tab.
struct Grid {
    int columns = 1;
    double cardWidth = 0;
};
Grid gridFor(double width);

// The routes a library card opens.
QVariantMap videoArguments(const continue_watching_model::VideoResultsDetailModel& row);
QVariantMap notesArguments(const continue_watching_model::PdfTopicDetailModel& row);
// The per-test hub's paper, filled from an exam row.
Json examPaperFor(const continue_watching_model::ExamTopicDetailModel& row);
// A mock row opens its detail page only with an id; none without one.
std::optional<QVariantMap> mockArguments(const continue_watching_model::MockExamTopicDetailModel& row);

}  // namespace LibraryRules
