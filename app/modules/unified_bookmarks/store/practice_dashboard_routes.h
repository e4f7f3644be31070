#pragma once
// Where the practice dashboard's buttons lead: the route arguments of resuming a practice,
// continuing read mode and reviewing a past test, built from the dashboard's reply.
#include <QVariantMap>
#include <optional>

#include "app/services/bookmarks/bookmark_study_records.h"

namespace practice_dashboard_routes {
inline const QString kPlayerRoute = QStringLiteral("practicetestExams");
inline const QString kSolutionRoute = QStringLiteral("practiceSolutionTestExams");
inline const QString kAnalysisRoute = QStringLiteral("mcqAnalysisScreen");

bool hasResume(const BookmarkPracticeDashboardPractice& practice);
bool isEmpty(const BookmarkPracticeDashboard& dashboard);
// Nothing without a practice to resume.
std::optional<QVariantMap> resumeArguments(const BookmarkPracticeDashboardPractice& practice);
QVariantMap readArguments(const QString& userExamId);
// The solution walk of a past test; the exam travels under "id", where the walk reads it.
QVariantMap reviewArguments(const BookmarkPracticeDashboardAttempt& attempt);
// The analysis of a past test: its paper header and the attempt.
QVariantMap analysisArguments(const BookmarkPracticeDashboardAttempt& attempt);
// "Resume from Q<n>" or "Resume practice".
QString resumeLabel(const BookmarkPracticeDashboardPractice& practice);
}  // namespace practice_dashboard_routes
