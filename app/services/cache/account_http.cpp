/*
 * Turns one account's request into a key, runs it through RequestDeduplicator and hands the reply
 * back as a value, as nothing or as an exception. A time limit changes form on the way: an empty
 * result becomes SharedTimeOut inside the shared request, nothing again in send(), and a
 * runtime_error in successObject().
 */
#include "app/services/cache/account_http.h"

#include <stdexcept>

#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/request_deduplicator.h"
#include "app/services/cache/account_tag.h"

AccountHttp::AccountHttp(PlatformHttp http) : http_(std::move(http)) {}

QString AccountHttp::token() const { return AccountTag::usableToken(http_.token()); }

QString AccountHttp::account() const { return AccountTag::of(http_.token()); }

namespace {
// A time-out travels through the shared request as a failure so that every caller sees it.
class SharedTimeOut : public std::runtime_error {
public:
    SharedTimeOut() : std::runtime_error("timed out") {}
};
}  // namespace

QCoro::Task<std::optional<HttpReply>> AccountHttp::send(PlatformRequest request, QString generation) const {
    // The multi-argument arg() fills all places in one pass, so a "%20" in the path or body is not
    // taken for a placeholder.
    const QString key = QStringLiteral("account-http|%1|%2|%3|%4|%5")
                            .arg(account(), generation, QString::fromLatin1(request.method), request.path,
                                 QString::fromUtf8(request.body));
    // The shared request works on copies, so it does not depend on this object, which may be a
    // temporary.
    const PlatformHttp http = http_;
    try {
        auto shared = RequestDeduplicator::run(key, [http, request]() -> QCoro::Task<HttpReply> {
            auto task = http.send(request);
            std::optional<HttpReply> reply = co_await std::move(task);
            if (!reply) throw SharedTimeOut();
            co_return *reply;
        });
        HttpReply reply = co_await std::move(shared);
        co_return reply;
    } catch (const SharedTimeOut&) {
        co_return std::nullopt;
    }
}

std::optional<Json> AccountHttp::objectOf(const HttpReply& reply) {
    Json body = json_kit::parse(reply.body);
    if (!body.is_object()) return std::nullopt;
    return body;
}

QCoro::Task<std::optional<Json>> AccountHttp::successObject(PlatformRequest request, QString generation) const {
    auto task = send(std::move(request), std::move(generation));
    const std::optional<HttpReply> reply = co_await std::move(task);
    if (!reply) throw std::runtime_error("timed out");
    // The status is tested before parsing: an error page that is not JSON gives nothing instead of
    // throwing.
    if (reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
    // The text "true" does not count as success.
    if (!body.is_object() || json_kit::valueAt(body, "success") != Json(true)) co_return std::nullopt;
    co_return body;
}
