#pragma once
#include "app/modules/review_queue/store/review_queue_enrolment.h"

class McqReviewService;

// The enrolment through the review queue's client (the scope's, or a new one when none is given).
class McqReviewEnrolment : public ReviewQueueEnrolment {
    Q_OBJECT
public:
    explicit McqReviewEnrolment(McqReviewService* service = nullptr, QObject* parent = nullptr);
    QCoro::Task<int> enrollFromAttempt(QString userExamId) override;

private:
    McqReviewService* service_;
};
