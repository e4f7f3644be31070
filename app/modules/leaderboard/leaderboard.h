#pragma once
// What other modules may use of the leaderboards: the dashboard's "Leaderboard" tab page and the
// route names with the argument keys they read.
#include <QString>

class QWidget;

namespace leaderboard {
// The mocks of one series with their top scores: the map key "categoryId" (text).
inline const QString kExamListRoute = QStringLiteral("allLeaderBoardSelectTestList");
inline const QString kCategoryIdKey = QStringLiteral("categoryId");
// One mock's rank list: the map key "examId" (text). Another feature builds the page.
inline const QString kRankListRoute = QStringLiteral("rankListScreen");
inline const QString kExamIdKey = QStringLiteral("examId");
// The page of the dashboard's "Leaderboard" tab (the series with declared results); the dashboard
// builds it by this route name, so that the leaderboards load when the tab is first shown.
inline const QString kCategoryTabRoute = QStringLiteral("leaderboardCategoryTab");
QWidget* newCategoryTab();
// The "Leaderboard preview" insight card of one mock exam (the exam id); it loads itself and
// takes no space when there is nothing to show.
QWidget* newPreviewCard(const QString& examId);
}  // namespace leaderboard
