#pragma once
// What other modules may use of the mock catalogue: its route names and the argument keys they
// read. Open a page with `Navigator::pushNamed(route, arguments)`.
#include <QMetaType>
#include <QString>

#include "app/modules/mock_catalogue/store/exam_detail_insights.h"
#include "app/services/mock/mock_schedule.h"

namespace mock_catalogue {
// The mock exams home; no arguments.
inline const QString kHomeRoute = QStringLiteral("mockexamhome");
// The mock categories of both exam tracks in tabs; arguments are ignored.
inline const QString kCategoriesRoute = QStringLiteral("alltestcategory");
// The mock series of one category: "id" (the category id), "isTrend" (bool); callers also pass
// "type" and "showPredictive".
inline const QString kSeriesListRoute = QStringLiteral("chooseTestScreen");
// One mock exam's own page: "id" (the exam id), "testExamPaperListModel" (the paper), "type",
// "showPredictive", "isTrend", optional "count" (remaining attempts). Its insight cards come
// from the app scope's `ExamDetailInsights` (see store/exam_detail_insights.h).
inline const QString kExamDetailRoute = QStringLiteral("allselecttestlist");
// One scheduled mock's leaderboard; the map key "schedule" holds its `MockScheduleData`.
inline const QString kLeaderboardRoute = QStringLiteral("mockLeaderboardScreen");
// The month calendar of scheduled mocks; no arguments.
inline const QString kCalendarRoute = QStringLiteral("mockCalendarScreen");
// One scheduled mock's discussions; the map key "schedule" holds its `MockScheduleData`.
inline const QString kDiscussionsRoute = QStringLiteral("mockDiscussionsScreen");
// The "responses submitted" notice; the optional key "declarationTime" (ISO-8601 text) is
// when results and solutions are declared.
inline const QString kNotificationRoute = QStringLiteral("mastertestnotificationscreen");
}  // namespace mock_catalogue

Q_DECLARE_METATYPE(MockScheduleData)
