#pragma once
// What other modules may use of the mock reports and insights: the insight cards an exam's pages
// place.
#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/models/report_by_category_model.h"
#include "app/modules/mock_report/store/report_row_text.h"

class QWidget;

namespace mock_report {
// The two cards by route name, for the pages that place them without this header; each takes
// the exam id under "examId".
inline const QString kReadinessCardRoute = QStringLiteral("mockReadinessCard");
inline const QString kStrategyCardRoute = QStringLiteral("mockStrategyCard");
// "Your Readiness" for one exam (the exam id): loads itself when first shown and takes no space
// when there is nothing to show.
QWidget* newReadinessCard(const QString& examId);
// "Predicted Score" and "Pre-Exam Strategy" for one exam (the exam id).
QWidget* newPredictionCard(const QString& examId);
QWidget* newStrategyCard(const QString& examId);
// The path to the next rank band, and when to retake, for one exam (the exam id).
QWidget* newRankImprovementCard(const QString& examId);
QWidget* newRetakeRecommendationCard(const QString& examId);
// "How this attempt went" for one attempt (the user exam id).
QWidget* newAttemptNarrativeCard(const QString& userExamId);
// The student's reflection on one attempt (the user exam id), with the earlier ones of its exam;
// the attempt number, when given, names the attempt.
QWidget* newReflectionCard(const QString& userExamId, const QString& examId, std::optional<qint64> attemptNumber = std::nullopt);
// The AI analysis of one attempt (the user exam id): loads once, now; starts folded.
QWidget* newAiAnalysisCard(const QString& userExamId);
// How far the student has come through one mock series (the mock category id), the full
// folding card with every mock of the series.
QWidget* newSeriesProgressCard(const QString& seriesId);
// "What you've practised since attempt N" for one exam.
QWidget* newSinceThisAttemptCard(const QString& examId, qint64 attemptNumber);
// "Compare Attempts" for the attempts of one mock (subtitle: the exam's name); completes when the
// sheet closes. Offer it only when `comparableAttempts` is above 1.
QCoro::Task<void> showAttemptComparison(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared);
qsizetype comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts);

// One attempt's report row as every report page writes it, tests and mocks alike: the texts in
// store/report_row_text.h, and the sections below.
namespace report_row {
// The overall ring with its legend and the accuracy and time cards ("ZorOzezava"; the legend
// takes one row above 600 wide), the guesses and the answer changes: folding sections.
QWidget* newOverviewSection(const std::optional<ReportByCategoryModel>& report, int contentWidth, QWidget* parent);
QWidget* newGuessSection(const std::optional<ReportByCategoryModel>& report, QWidget* parent);
QWidget* newAnswerEvolveSection(const std::optional<ReportByCategoryModel>& report, QWidget* parent);
}  // namespace report_row
}  // namespace mock_report
