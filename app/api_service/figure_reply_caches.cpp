#include "app/api_service/figure_reply_caches.h"

#include "app/api_service/api_service.h"
#include "app/api_service/error_book_api.h"
#include "app/api_service/mcq_review_api.h"
#include "app/helpers/end_points.h"
#include "app/services/cache/cached_http.h"
#include "app/services/progress/student_activity.h"

void FigureReplyCaches::followStudentActivity(QObject* owner) {
    using Kind = StudentActivity::Kind;
    // Only a submission judges answers into the book and the queue; answers saved on the way do not.
    StudentActivity::follow(owner, Kind::attemptSubmitted, [] {
        ErrorBookApi::dropCachedReplies();
        McqReviewApi::dropCachedQueue();
    });
    StudentActivity::follow(owner, Kind::activityRecorded, [] { dropQuestionBankTrees(); });
}

void FigureReplyCaches::dropQuestionBankTrees() {
    for (const QString& level : {EndPoints::testCategory(), EndPoints::testSubCategory(), EndPoints::testTopic()})
        CachedHttp::clearByPrefix(ApiService::endpointUrl(level).toString());
}
