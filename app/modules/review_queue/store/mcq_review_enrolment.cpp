/*
 * Forwards an attempt's enrolment to the review client; when no client is given it creates one
 * parented to itself, which Qt deletes with it.
 */
#include "app/modules/review_queue/store/mcq_review_enrolment.h"

#include "app/modules/review_queue/store/mcq_review_service.h"

McqReviewEnrolment::McqReviewEnrolment(McqReviewService* service, QObject* parent)
    : ReviewQueueEnrolment(parent), service_(service ? service : new McqReviewService(nullptr, this)) {}

QCoro::Task<int> McqReviewEnrolment::enrollFromAttempt(QString userExamId) {
    auto call = service_->enrollFromAttempt(std::move(userExamId));
    co_return co_await std::move(call);
}
