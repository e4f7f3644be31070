/*
 * Gives endpoint methods their common steps: send a request with the standard headers, judge its
 * status, and read the JSON or the server's message from it. A usual call goes through shim, then
 * expect or objectOrRefusal, which turn an unwanted reply into ApiFailure with the caller's text.
 * Nothing is kept between calls.
 */
#include "app/api_service/endpoint_kit.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/request_time_limit.h"
#include "app/helpers/http/resilient_http_shim.h"

namespace endpoint_kit {

QCoro::Task<HttpReply> shim(QByteArray method, QUrl url, std::optional<Json> body, Mode mode) {
    ApiService api;
    auto headersTask = api.standardHeaders(mode);
    const HttpHeaders headers = co_await std::move(headersTask);
    // No body sends empty bytes, but a given Json that is null is sent as the text "null".
    const QByteArray bytes = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
    auto send = resilient_http_shim::send(method, url, headers, bytes);
    co_return co_await std::move(send);
}

QCoro::Task<HttpReply> getAccepted(QUrl url, QList<int> accepted, QString failure, QString logName) {
    auto send = shim("GET", url);
    HttpReply reply = co_await std::move(send);
    if (!logName.isEmpty()) ApiService::logResponse(logName, reply.body);
    expect(reply, accepted, failure);
    co_return reply;
}

QCoro::Task<std::optional<HttpReply>> within(QCoro::Task<HttpReply> request, qint64 limitMs) {
    auto bounded = RequestTimeLimit::within(std::move(request), limitMs);
    co_return co_await std::move(bounded);
}

QString path(const QString& base, std::initializer_list<QString> ids) {
    QString out = base;
    for (const QString& id : ids) out = EndPoints::withId(out, id);
    return out;
}

QUrl withQuery(const QString& address, const QString& key, const QString& value) {
    // The "?" is added unconditionally, so `address` must not have a query already.
    return QUrl(address + QLatin1Char('?') + key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

bool isAccepted(int status, const QList<int>& accepted) {
    return !ApiService::isServerError(status) && accepted.contains(status);
}

void expect(const HttpReply& reply, const QList<int>& accepted, const QString& failure) {
    if (!isAccepted(reply.statusCode, accepted)) throw ApiFailure(failure);
}

Json objectOrRefusal(const HttpReply& reply, const QList<int>& accepted, const QString& failure) {
    // `accepted` matters only for statuses that are not server errors; past this branch the body
    // alone decides.
    if (!ApiService::isServerError(reply.statusCode)) {
        expect(reply, accepted, failure);
        return ApiService::decodeObject(reply.body);
    }
    const Json body = json_kit::parse(reply.body);
    // "err" and "error" count with any non-null value, but "code" only as text: {"code":"X"} is a
    // refusal, {"code":500} is not.
    const bool refusal = body.is_object() && (!json_kit::valueAt(body, "err").is_null() ||
                                              !json_kit::valueAt(body, "error").is_null() ||
                                              json_kit::valueAt(body, "code").is_string());
    if (!refusal) throw ApiFailure(failure);
    return body;
}

QList<Json> objectsOf(const Json& array) {
    QList<Json> out;
    // A value that is not an array gives an empty list, not an error.
    if (!array.is_array()) return out;
    for (const Json& item : array)
        if (item.is_object()) out.append(item);
    return out;
}

std::optional<QString> serverMessage(const QByteArray& body) {
    const Json value = json_kit::parse(body);
    if (!value.is_object()) return std::nullopt;
    // The top-level message wins, and an empty one is passed over:
    // {"message":"","err":{"message":"Expired"}} gives "Expired". The pointers are used only while
    // `value` is alive.
    for (const Json* holder : {&value, &json_kit::valueAt(value, "err")}) {
        const Json& message = json_kit::valueAt(*holder, "message");
        if (message.is_string() && !message.get<std::string>().empty())
            return QString::fromStdString(message.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace endpoint_kit
