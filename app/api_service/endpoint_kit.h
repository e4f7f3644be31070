#pragma once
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
QCoro::Task<HttpReply> shim(QByteArray method, QUrl url, std::optional<Json> body = std::nullopt,
                            Mode mode = Mode::Required);
// A shim GET with the standard headers that accepts only `accepted`, else ApiFailure(failure).
QCoro::Task<HttpReply> getAccepted(QUrl url, QList<int> accepted, QString failure);

// Waits at most `limitMs` (clock time) for the request: nothing when the limit passes first (the
// request is left to finish on its own and its reply is dropped); its failure otherwise.
QCoro::Task<std::optional<HttpReply>> within(QCoro::Task<HttpReply> request, qint64 limitMs);

// `base` + "/" + each id, every id percent-encoded as one path segment.
QString path(const QString& base, std::initializer_list<QString> ids);
// `address` + "?" + key "=" value (value percent-encoded; an empty value still sends "key=").
QUrl withQuery(const QString& address, const QString& key, const QString& value);

bool isAccepted(int status, const QList<int>& accepted);
// Throws ApiFailure(failure) unless the status is accepted.
void expect(const HttpReply& reply, const QList<int>& accepted, const QString& failure);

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

// The object elements of an array, in order (others skipped).
QList<Json> objectsOf(const Json& array);

// The text under "message" of an object body (also "err"."message"), when it is non-empty text.
std::optional<QString> serverMessage(const QByteArray& body);

}  // namespace endpoint_kit
