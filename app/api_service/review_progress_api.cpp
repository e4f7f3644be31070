#include "app/api_service/review_progress_api.h"

#include <cmath>

namespace {
const QString kReviewProgressPath = QStringLiteral("/student/review-progress");
}  // namespace

QCoro::Task<std::optional<int>> ReviewProgressApi::loadLastIndex(QString filter, QString mode, QString scopeId) const {
    if (token().isEmpty()) co_return std::nullopt;
    const QString path = kReviewProgressPath + QStringLiteral("?scope_type=single_mock&scope_id=") + PlatformHttp::q(scopeId) +
                         QStringLiteral("&filter=") + PlatformHttp::q(filter) + QStringLiteral("&mode=") + PlatformHttp::q(mode);
    try {
        auto send = http_.send(PlatformRequest::get(path));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        const Json& progress = body.is_object() ? json_kit::valueAt(body, "progress") : Json();
        const Json& index = progress.is_object() ? json_kit::valueAt(progress, "last_question_index") : Json();
        if (index.is_number() && std::isfinite(index.get<double>())) co_return int(index.get<double>());
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<bool> ReviewProgressApi::savePosition(Position p) const {
    if (token().isEmpty()) co_return false;
    Json body{{"scope_type", "single_mock"}, {"scope_id", p.scopeId.toStdString()}, {"filter", p.filter.toStdString()}, {"mode", p.mode.toStdString()},
              {"last_question_index", p.lastIndex}};
    if (p.lastQuestionId) body["last_question_id"] = p.lastQuestionId->toStdString();
    body["total_questions"] = p.total;
    body["questions_reviewed"] = p.lastIndex;
    body["time_spent_seconds"] = 0;
    PlatformRequest request = PlatformRequest::post(kReviewProgressPath, PlatformHttp::encode(body));
    request.method = "PATCH";
    try {
        auto send = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(send);
        co_return reply && reply->statusCode >= 200 && reply->statusCode < 300;
    } catch (const std::exception&) {
    }
    co_return false;
}
