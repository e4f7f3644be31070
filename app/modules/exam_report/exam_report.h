#pragma once
// What other modules may use of the exam report: its route name and the argument keys it reads.
// Open it with `Navigator::pushNamed(exam_report::kReportRoute, arguments)`.
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"

class QWidget;

namespace exam_report {
// The report of one finished mock attempt. Map keys: "paper" (`TestExamPaperListModel`, the
// mock's paper) and "userExamId" (text, the attempt).
inline const QString kReportRoute = QStringLiteral("examReportScreen");
inline const QString kPaperKey = QStringLiteral("paper");
inline const QString kUserExamIdKey = QStringLiteral("userExamId");

// The rank-prediction insights of one score (the mock report details screen shows them too):
// nothing below 1 mark; the figures come from the rank-prediction service of the card's app
// scope, asked for when the card is first shown.
QWidget* rankPredictionInsights(int score, int attempted, int correct, QWidget* parent);
// Opens the doubt chat about a question over `context` (the solution screen's "Ask faculty");
// `userExamId` absent: not tied to an attempt.
void openDoubtChat(QWidget* context, const QString& questionId, const std::optional<QString>& userExamId);
// The why-wrong sheet of one answer of an attempt over `context`: the platform's explanation of
// the answer, with a way on to the doubt chat; completes when it closes.
QCoro::Task<void> openWhyWrong(QWidget* context, QString questionId, QString userExamId);
// The fill of a predicted-ranking bar for a rank or a range "low - high" (the report's rule),
// for the series trend views.
double predictedRankProgress(const QString& range);
}  // namespace exam_report
