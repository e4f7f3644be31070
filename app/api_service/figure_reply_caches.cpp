#include "app/api_service/figure_reply_caches.h"

#include "app/api_service/api_service.h"
#include "app/api_service/error_book_api.h"
#include "app/api_service/mcq_review_api.h"
#include "app/helpers/end_points.h"
#include "app/services/cache/cached_http.h"
#include "app/services/progress/student_activity.h"

void FigureReplyCaches::followStudentActivity(QObject* owner) {
    using Kind = StudentActivity::Kind;
    // A submission judges a timed paper's answers into the book and the queue.
    StudentActivity::follow(owner, Kind::attemptSubmitted, [] {
        ErrorBookApi::dropCachedReplies();
        McqReviewApi::dropCachedQueue();
    });
    // A practice answer is judged the moment it is saved, so a wrong one is in the book at once:
    // the book's cached counts go with it, or its summary (read earlier by the home) would
    // disagree with a list read fresh.
    StudentActivity::follow(owner, Kind::activityRecorded, [] {
        dropQuestionBankTrees();
        ErrorBookApi::dropCachedReplies();
    });
}

void FigureReplyCaches::dropQuestionBankTrees() {
    for (const QString& level : {EndPoints::testCategory(), EndPoints::testSubCategory(), EndPoints::testTopic()})
        CachedHttp::clearByPrefix(ApiService::endpointUrl(level).toString());
}
