#pragma once
#include "app/core/app_export.h"
// Small shared steps of the endpoint methods: sending with the standard headers, reading a reply
// into models, and building addresses whose ids and query values are percent-encoded.
#include <QList>
#include <QString>
#include <QUrl>
#include <initializer_list>

#include "app/api_service/api_service.h"
#include "app/models/reply_text_reader.h"

namespace endpoint_kit {

using Mode = ApiService::TokenMode;

// A shim request with the headers of `mode` and, when given, the JSON body.
APP_EXPORT QCoro::Task<HttpReply> shim(QByteArray method, QUrl url, std::optional<Json> body = std::nullopt,
                            Mode mode = Mode::Required);
// A shim GET with the standard headers that accepts only `accepted`, else ApiFailure(failure).
// A non-empty `logName` logs the raw reply body (redacted by the shared logger) before the status
// is judged, so a refused or unreadable reply can be told apart in the log.
APP_EXPORT QCoro::Task<HttpReply> getAccepted(QUrl url, QList<int> accepted, QString failure, QString logName = QString());

// Waits at most `limitMs` (clock time) for the request: nothing when the limit passes first (the
// request is left to finish on its own and its reply is dropped); its failure otherwise.
APP_EXPORT QCoro::Task<std::optional<HttpReply>> within(QCoro::Task<HttpReply> request, qint64 limitMs);

// `base` + "/" + each id, every id percent-encoded as one path segment.
APP_EXPORT QString path(const QString& base, std::initializer_list<QString> ids);
// `address` + "?" + key "=" value (value percent-encoded; an empty value still sends "key=").
APP_EXPORT QUrl withQuery(const QString& address, const QString& key, const QString& value);

// True when `accepted` lists the status; a 5xx never counts, whatever the list says: the server
// could not handle the call, and its body is no reply of the endpoint.
APP_EXPORT bool isAccepted(int status, const QList<int>& accepted);
// Throws ApiFailure(failure) unless the status is accepted.
APP_EXPORT void expect(const HttpReply& reply, const QList<int>& accepted, const QString& failure);

// Every element (a JSON array or a list of objects) read into M, in order.
template <typename M, typename Items>
QList<M> listOf(const Items& items) {
    QList<M> out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const Json& item : items) out.append(M::fromJson(item));
    return out;
}

template <typename M>
M objectOf(const QByteArray& body) {
    return M::fromJson(ApiService::decodeObject(body));
}

// The large replies (papers, solutions) are read straight from the text when it can vouch for the
// result; the tree read decides everything else and gives every failure.
template <typename M>
QList<M> arrayOf(const QByteArray& body) {
    if constexpr (reply_text_reader::ReadsText<M>) {
        const std::string_view text(body.constData(), static_cast<std::size_t>(body.size()));
        if (auto direct = reply_text_reader::readList<M>(text, false)) return std::move(*direct);
    }
    return listOf<M>(ApiService::decodeArray(body));
}

// True when a model read from a reply carries the server's refusal: its "err" or "error" member.
template <typename M>
bool carriesRefusal(const M& model) {
    bool refused = false;
    if constexpr (requires { model.err.has_value(); }) refused = refused || model.err.has_value();
    if constexpr (requires { model.error.has_value(); }) refused = refused || model.error.has_value();
    return refused;
}

// A reply read into M where a 5xx counts only as the server's refusal, which the callers show: a
// 5xx whose body M reads with a refusal (see carriesRefusal) is returned as that refusal; any
// other 5xx fails with ApiFailure(failure), since it would read as a success without one. Other
// statuses must be in `accepted`.
template <typename M>
M replyOrRefusal(const HttpReply& reply, const QList<int>& accepted, const QString& failure) {
    if (!ApiService::isServerError(reply.statusCode)) {
        expect(reply, accepted, failure);
        return objectOf<M>(reply.body);
    }
    const Json body = json_kit::parse(reply.body);
    if (!body.is_object()) throw ApiFailure(failure);
    M model = M::fromJson(body);
    if (!carriesRefusal(model)) throw ApiFailure(failure);
    return model;
}

// The same for a reply read as a JSON object: a 5xx counts only when its object names the
// refusal ("err", "error", or the "code" of a refused account, as a deleted account is answered).
APP_EXPORT Json objectOrRefusal(const HttpReply& reply, const QList<int>& accepted, const QString& failure);

// The object elements of an array, in order (others skipped).
APP_EXPORT QList<Json> objectsOf(const Json& array);

// The text under "message" of an object body (also "err"."message"), when it is non-empty text.
APP_EXPORT std::optional<QString> serverMessage(const QByteArray& body);

}  // namespace endpoint_kit
