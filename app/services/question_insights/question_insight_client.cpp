/*
 * Sends the GET shared by the insight clients and sorts the outcome into two layers of optional.
 * An empty outer layer means no usable reply came, and an empty inner one means the server replied
 * with nothing to show. QuestionInsightClient::fetch treats both as an empty result.
 */
#include "app/services/question_insights/question_insight_client.h"

#include "app/services/storage/preferences.h"

#include "app/services/question_insights/question_insight_request.h"
#include "app/services/storage/preferences.h"

QuestionInsightClientBase::QuestionInsightClientBase(QString suffix, PlatformHttp http, QObject* parent)
    : QObject(parent), suffix_(std::move(suffix)), http_(std::move(http)) {}

QString QuestionInsightClientBase::account() const {
    return question_insight_request::accountOf(http_.token(), http_.preferences().getString(QStringLiteral("user_id")).value_or(QString()));
}

QCoro::Task<std::optional<QuestionInsightClientBase::Answer>> QuestionInsightClientBase::ask(QString questionId) const {
    // A copy in the coroutine's frame, like the suffix below: the client may be destroyed during
    // the wait, so nothing after the await uses a member.
    const PlatformHttp http = http_;
    PlatformRequest request = PlatformRequest::get(
        QStringLiteral("/question/") + PlatformHttp::seg(questionId) + QLatin1Char('/') + suffix_, kTimeoutMs);
    // These endpoints take the token with its scheme word.
    request.withToken = false;
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + http.token());
    const QString what = suffix_;
    try {
        auto sent = http.send(request);
        const std::optional<HttpReply> reply = co_await std::move(sent);
        if (!reply) {
            qCDebug(lcQuestionInsights).noquote() << "question" << what << "timed out";
            co_return std::nullopt;
        }
        if (reply->statusCode != 200) co_return Answer{};
        const Json body = json_kit::parse(reply->body);
        // Only the boolean true passes; 1 or "true" counts as no success.
        if (!body.is_object() || json_kit::valueAt(body, "success") != true) co_return Answer{};
        const Json& data = json_kit::valueAt(body, "data");
        if (!data.is_object()) co_return Answer{};
        // Copies the object out of body, which ends with this coroutine.
        co_return Answer{data};
    } catch (const std::exception& e) {
        qCDebug(lcQuestionInsights).noquote() << "question" << what << "failed:" << e.what();
    }
    co_return std::nullopt;
}
