/*
 * Forwards both entries to the tutor's own code, the debrief as a map of named values.
 */
#include "app/modules/tutor/view/duzeri_tutor_entries.h"

#include <QVariantMap>

#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_integration_helpers.h"

void DuzeriTutorEntries::openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId,
                                       std::optional<QString> userExamId) {
    DuzeriIntegrationHelpers::openAskDuzeri(context, std::move(examId), std::move(questionId), std::move(userExamId));
}

void DuzeriTutorEntries::showMistakeDebrief(QWidget* context, Debrief d) {
    // These three keys are always present; a question left without a selected option sends an
    // empty string.
    QVariantMap args{{QStringLiteral("question_id"), d.questionId}, {QStringLiteral("selected_option"), d.selectedOption.value_or(QString())},
                     {QStringLiteral("exam_type"), d.examType}};
    // The optional values are added only when set, so a missing one shows as an absent key, not as
    // an empty value.
    if (d.correctOption) args.insert(QStringLiteral("correct_option"), *d.correctOption);
    if (d.examId) args.insert(QStringLiteral("exam_id"), *d.examId);
    if (d.userExamId) args.insert(QStringLiteral("user_exam_id"), *d.userExamId);
    tutor::showMistakeDebrief(context, args);
}
