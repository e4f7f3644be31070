#include "app/services/annotations/solution_annotation_api.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_compression.h"
#include "app/services/annotations/annotations_log.h"

namespace solution_annotation {

// Each value is percent-encoded here, where the query is put together: the ids and names come from
// outside (a question, a collection), and a "&", "=" or "#" in one must stay part of its value
// rather than change the address asked for.
QString SolutionAnnotationApi::loadPath(const BundleAddress& a) {
    return QStringLiteral("/solution-annotation?question_id=") + PlatformHttp::q(a.questionId) +
           QStringLiteral("&collection=") + PlatformHttp::q(a.collection) + QStringLiteral("&surface=") +
           PlatformHttp::q(a.surface);
}

QCoro::Task<std::optional<AnnotationBundle>> SolutionAnnotationApi::load(BundleAddress address) const {
    // The retrying GET gives each try its own 30 s: no limit over the whole call, or a first
    // try that stalls would leave no time for the next.
    PlatformRequest request = PlatformRequest::get(loadPath(address));
    request.withToken = !http_.token().isEmpty();
    try {
        auto call = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(call);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        if (!body.is_object() || !body.contains("success") || body.at("success") != Json(true)) co_return std::nullopt;
        co_return AnnotationBundle::fromJson(body);
    } catch (const std::exception& e) {
        qCDebug(lcAnnotations).noquote() << "solution annotation load failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<bool> SolutionAnnotationApi::save(BundleAddress address, Json bundle) const {
    const QString token = http_.token();
    if (token.isEmpty()) co_return false;
    Json body = Json::object();
    body["question_id"] = address.questionId.toStdString();
    body["collection"] = address.collection.toStdString();
    body["surface"] = address.surface.toStdString();
    body["annotation_data"] = std::move(bundle);
    try {
        HttpHeaders headers;
        headers.set(QStringLiteral("Authorization"), token);
        auto call = HttpCompression::putJson(EndPoints::api(QStringLiteral("/solution-annotation")), std::move(body), headers);
        const HttpReply reply = co_await std::move(call);
        co_return reply.isSuccess();
    } catch (const std::exception& e) {
        qCDebug(lcAnnotations).noquote() << "solution annotation save failed:" << e.what();
    }
    co_return false;
}

}  // namespace solution_annotation
