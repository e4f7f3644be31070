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

// Where the player's leave question says a practice or test begun over bookmarks is taken up
// again: a practice on the bookmark practice screen, whose progress block resumes it; a test,
// which that block does not list, on the home's paused attempts.
QString resumePlace(bool practice);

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

// The texts and figures of the dashboard's cards.
// "3 of 12 bookmarked MCQs answered".
QString practiceHeadline(const BookmarkPracticeDashboardPractice& practice);
// The resume hint, the empty hint, or "P% of your bookmarks covered".
QString practiceHint(const BookmarkPracticeDashboardPractice& practice);
// A percentage as a ring's or bar's fill, 0..1.
double fillOf(qint64 percent);
// How an attempt's accuracy reads: 70 and up good, 40 to 69 fair, below 40 poor.
enum class AccuracyTone { good, fair, poor };
AccuracyTone accuracyTone(qint64 accuracy);
// "9 Mar" in local time; empty without a readable time.
QString dateLabel(const std::optional<QString>& submittedAt);
// "7/10 correct  ·  9 Mar", "7 correct" without a total.
QString attemptLine(const BookmarkPracticeDashboardAttempt& attempt);
// "You've explored 4 of 20 bookmarks".
QString readHeadline(const BookmarkPracticeDashboardRead& read);
}  // namespace practice_dashboard_routes
