#pragma once
#include "app/modules/mock_catalogue/mock_catalogue.h"

// The exam page's insights with their cards: the catalogue asks for each card by kind and places
// what it gets; the kinds this program has no card for yet stay out (null).
class MockReportInsights : public ExamDetailInsights {
    Q_OBJECT
public:
    using ExamDetailInsights::ExamDetailInsights;
    QWidget* createCard(Card card, const CardInput& input, QWidget* parent) override;
    qsizetype comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts) const override;
    QCoro::Task<void> compareAttempts(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared) override;
};
