/*
 * Fills the four insight functions with HTTP requests that share one helper for sending and
 * unwrapping the reply. A failed request, an exception or a null "data" becomes an empty object
 * there, so the callers need no error path of their own.
 */
#include "app/modules/home_cards/store/student_insight_calls.h"

#include <exception>

namespace {

// Both parameters are values because the coroutine may outlive the call that started it. A "data"
// of another kind, such as a list, is passed on as it is.
QCoro::Task<Json> studentInsightData(PlatformHttp http, PlatformRequest request) {
    try {
        auto send = http.sendForObject(std::move(request));
        const std::optional<Json> body = co_await std::move(send);
        if (!body) co_return Json::object();
        const Json& data = json_kit::valueAt(*body, "data");
        co_return data.is_null() ? Json::object() : data;
    } catch (const std::exception&) {
        co_return Json::object();
    }
}

}  // namespace

StudentInsightCalls StudentInsightCalls::overHttp(PlatformHttp http) {
    StudentInsightCalls calls;
    // Captures belong to the lambda object and not to the coroutine's frame. These lambdas
    // therefore read http only before their first co_await, when it is copied into the helper.
    calls.mockCoaching = [http](Json topicScores) -> QCoro::Task<Json> {
        // With no scores there is nothing to coach on, so no request is sent.
        if (!topicScores.is_array() || topicScores.empty()) co_return Json::object();
        auto data = studentInsightData(http, PlatformRequest::post(QStringLiteral("/student/insights/mock-coaching"),
                                                                   PlatformHttp::encode(Json{{"topicScores", topicScores}}), 15000));
        co_return co_await std::move(data);
    };
    calls.recentChanges = [http]() -> QCoro::Task<QList<Json>> {
        auto data = studentInsightData(http, PlatformRequest::get(QStringLiteral("/student/insights/recent-changes"), 15000));
        const Json d = co_await std::move(data);
        QList<Json> topics;
        // list refers into d, which must stay a named local while the loop runs. Entries that are
        // not objects are skipped.
        const Json& list = json_kit::valueAt(d, "topics");
        if (list.is_array())
            for (const Json& t : list)
                if (t.is_object()) topics << t;
        co_return topics;
    };
    calls.trapQuiz = [http](int limit) -> QCoro::Task<Json> {
        auto data = studentInsightData(http, PlatformRequest::get(QStringLiteral("/student/insights/trap-quiz?limit=%1").arg(limit), 15000));
        co_return co_await std::move(data);
    };
    calls.peerComparison = [http](QString topicId) -> QCoro::Task<Json> {
        // An empty id would leave an empty segment in the path, so it is answered without a
        // request.
        if (topicId.isEmpty()) co_return Json::object();
        auto data = studentInsightData(
            http, PlatformRequest::get(QStringLiteral("/student/insights/topic/") + PlatformHttp::seg(topicId) + QStringLiteral("/peer-comparison"), 15000));
        co_return co_await std::move(data);
    };
    return calls;
}
