#pragma once
// Steps shared by the report-list, bookmark, catalogue, home, content and printed-notes endpoints:
// one shim request with the standard headers, and reading replies into models. A model that
// refuses an element (a value of the wrong kind) fails the whole call with ApiDecodingError, so a
// caller never gets half a list or a model reader's own exception.
#include <QList>

#include "app/api_service/api_errors.h"
#include "app/api_service/api_service.h"
#include "app/helpers/http/http_message.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/reply_text_reader.h"

namespace reply_reading {

// One request through the shim with the headers of `mode`.
inline QCoro::Task<HttpReply> shim(const ApiService& api, QByteArray method, QUrl url, QByteArray body = {},
                                   ApiService::TokenMode mode = ApiService::TokenMode::Required) {
    auto headersTask = api.standardHeaders(mode);
    const HttpHeaders headers = co_await std::move(headersTask);
    auto send = resilient_http_shim::send(std::move(method), std::move(url), headers, std::move(body));
    co_return co_await std::move(send);
}

inline QCoro::Task<HttpReply> shimGet(const ApiService& api, QUrl url,
                                      ApiService::TokenMode mode = ApiService::TokenMode::Required) {
    auto send = shim(api, "GET", std::move(url), {}, mode);
    co_return co_await std::move(send);
}

// The failure message of the older endpoints, whatever they fetch.
inline const QString kFetchUsersFailed = QStringLiteral("Failed to fetch users");

// A JSON body as the bytes sent.
inline QByteArray bytes(const Json& body) { return QByteArray::fromStdString(body.dump()); }

// Each element of a JSON array read into M, in order.
template <typename M>
QList<M> readEach(const Json& array) {
    if (!array.is_array()) throw ApiDecodingError(QStringLiteral("expected a JSON array"));
    QList<M> out;
    out.reserve(static_cast<qsizetype>(array.size()));
    try {
        for (const Json& item : array) out.append(M::fromJson(item));
    } catch (const json_kit::ModelReadError& e) {
        throw ApiDecodingError(QString::fromUtf8(e.what()));
    }
    return out;
}

// One JSON object read into M.
template <typename M>
M readOne(const Json& object) {
    if (!object.is_object()) throw ApiDecodingError(QStringLiteral("expected a JSON object"));
    try {
        return M::fromJson(object);
    } catch (const json_kit::ModelReadError& e) {
        throw ApiDecodingError(QString::fromUtf8(e.what()));
    }
}

// The large replies (papers, solutions) read straight from their text into models, without a Json
// tree; nullopt for other models, and whenever the tree read must decide (it then gives the error).
template <typename M>
std::optional<QList<M>> readTextDirectly(const QByteArray& body, bool objectAllowed) {
    if constexpr (reply_text_reader::ReadsText<M>)
        return reply_text_reader::readList<M>(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                                              objectAllowed);
    else
        return std::nullopt;
}

template <typename M>
M objectReply(const HttpReply& reply) {
    return readOne<M>(ApiService::decode(reply.body));
}

// "array → list of M": the reply's body must be a JSON array.
template <typename M>
QList<M> arrayReply(const HttpReply& reply) {
    if (auto direct = readTextDirectly<M>(reply.body, false)) return std::move(*direct);
    return readEach<M>(ApiService::decode(reply.body));
}

// "array or object → list of M": on 200 an array gives one M per element, one object a list of
// one, any other JSON value ApiFailure("Invalid JSON response"); any other accepted status must
// carry an array.
template <typename M>
QList<M> arrayOrObjectReply(const HttpReply& reply) {
    if (auto direct = readTextDirectly<M>(reply.body, reply.statusCode == 200)) return std::move(*direct);
    const Json body = ApiService::decode(reply.body);
    if (reply.statusCode != 200) return readEach<M>(body);
    if (body.is_object()) return {readOne<M>(body)};
    if (!body.is_array()) throw ApiFailure(QStringLiteral("Invalid JSON response"));
    return readEach<M>(body);
}

// A shim GET read as an array; only a 200 carries the list.
template <typename M>
QCoro::Task<QList<M>> shimList(const ApiService* api, QUrl url, QString logName, QString message = kFetchUsersFailed,
                               ApiService::TokenMode mode = ApiService::TokenMode::Required) {
    auto get = shimGet(*api, url, mode);
    const HttpReply reply = co_await std::move(get);
    if (!logName.isEmpty()) ApiService::logResponse(logName, reply.body);
    ApiService::expectStatus(reply, {200}, message);
    co_return arrayReply<M>(reply);
}

// "array or envelope → list of M": an array, or an object whose "data" member is the array
// (a missing or null "data" gives an empty list).
template <typename M>
QList<M> arrayOrEnvelope(const Json& body) {
    if (body.is_object()) {
        const Json& data = json_kit::valueAt(body, "data");
        if (data.is_null()) return {};
        return readEach<M>(data);
    }
    return readEach<M>(body);
}

}  // namespace reply_reading
