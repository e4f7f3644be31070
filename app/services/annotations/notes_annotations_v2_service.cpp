/*
 * Talks to the server's "/notes-annotations-v2" endpoints and turns their JSON replies into
 * records. An operation describes its request as a Call and hands it to exchange(), which reads
 * the token, sends within the call's limit and lets successOf() judge the reply. What went wrong
 * with a request ends there as none, so the operations only test for it and convert the items. The
 * last seen version per content lives in the preferences, and no operation here reads or moves it:
 * that is left to the caller.
 */
#include "app/services/annotations/notes_annotations_v2_service.h"

#include <QUrl>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/request_time_limit.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/annotations/annotations_log.h"
#include "app/services/recents/sign_in_token.h"
#include "app/services/storage/preferences.h"

namespace {

void logNotesAnnotationsV2Service(const QString& line) { qCDebug(lcAnnotations).noquote() << line; }

QString api(const QString& path) { return EndPoints::api(QStringLiteral("/notes-annotations-v2") + path); }

// Encodes everything but letters, digits and "-._~", so "a&b" becomes "a%26b" and stays one query
// value.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QByteArray dumped(const Json& body) { return QByteArray::fromStdString(body.dump()); }

}  // namespace

NotesAnnotationsV2Service& NotesAnnotationsV2Service::instance() {
    static NotesAnnotationsV2Service service;
    return service;
}

QString NotesAnnotationsV2Service::versionPrefsKey(const QString& contentId) { return QString::fromLatin1(kVersionPrefix) + contentId; }

// A content without a stored version reads as 0, the same as one stored with 0.
qint64 NotesAnnotationsV2Service::getLastSeenVersion(const QString& contentId) const {
    return Preferences::instance().getInt(versionPrefsKey(contentId)).value_or(0);
}

// Stores the version as given, without comparing: a lower number replaces a higher one, so a
// caller that wants the highest has to compare first.
void NotesAnnotationsV2Service::setLastSeenVersion(const QString& contentId, qint64 version) {
    Preferences::instance().setInt(versionPrefsKey(contentId), version);
}

// ---- the one exchange every operation goes through ---------------------------------------------

QCoro::Task<std::optional<NotesAnnotationsV2Service::Success>> NotesAnnotationsV2Service::exchange(Call call) {
    try {
        auto tokenTask = SignInToken::read();
        const std::optional<QString> token = co_await std::move(tokenTask);
        // A missing token is an ordinary outcome here: it gives none without the failure line the
        // catch below writes.
        if (!token) co_return std::nullopt;
        const HttpHeaders headers{{"Content-Type", "application/json"}, {"Authorization", token->toUtf8()}};
        auto bounded = RequestTimeLimit::within(resilient_http_shim::send(call.method, call.url, headers, call.body), call.limitMs);
        const std::optional<HttpReply> reply = co_await std::move(bounded);
        // An empty reply means the limit ran out. Throwing sends it through the same catch as a
        // connection error, so both leave one failure line; a limit of 20'000 ms reads "no answer
        // within 20 s".
        if (!reply) throw std::runtime_error(QStringLiteral("no answer within %1 s").arg(call.limitMs / 1000).toStdString());
        // Logged before the reply is judged, so a refused request leaves its status in the log
        // even though the caller sees only none.
        if (!call.replyLog.isEmpty()) logNotesAnnotationsV2Service(call.replyLog + QStringLiteral(" status=%1").arg(reply->statusCode));
        co_return successOf(*reply, call.listKey);
    } catch (const std::exception& e) {
        logNotesAnnotationsV2Service(QStringLiteral("[AnnV2] %1 failed: ").arg(call.name) + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

std::optional<NotesAnnotationsV2Service::Success> NotesAnnotationsV2Service::successOf(const HttpReply& reply, const char* listKey) {
    // Tested before parsing: an error page that is not JSON gives a quiet none instead of a parse
    // error.
    if (reply.statusCode != 200) return std::nullopt;
    Success out;
    out.body = json_kit::parse(reply.body);
    if (!out.body.is_object()) throw std::runtime_error("the reply is not a JSON object");
    // Compared with the boolean itself, so a "success" holding the text "true" or the number 1
    // does not pass.
    if (json_kit::valueAt(out.body, "success") != Json(true)) return std::nullopt;
    const Json& list = json_kit::valueAt(out.body, listKey);
    // A value that is not an array leaves the items empty and the reply still counts as a success;
    // entries that are not objects are skipped.
    if (list.is_array())
        for (const Json& item : list)
            if (item.is_object()) out.items.append(item);
    return out;
}

// ---- operations --------------------------------------------------------------------------------

QCoro::Task<std::optional<QList<Json>>> NotesAnnotationsV2Service::upsertBatch(QList<Json> annotations, QString contentId) {
    // An empty list, not none: the caller can tell "nothing to do" from a failed request.
    if (contentId.isEmpty() || annotations.isEmpty()) co_return QList<Json>{};
    Json list = Json::array();
    for (const Json& a : annotations) list.push_back(a);
    Call call{"upsertBatch", "POST", QUrl(api(QStringLiteral("/upsert"))),
              dumped(Json{{"contentId", contentId.toStdString()}, {"annotations", list}}), kWriteTimeoutMs, "applied",
              QStringLiteral("[AnnV2] upsertBatch n=%1").arg(annotations.size())};
    auto request = exchange(std::move(call));
    const std::optional<Success> success = co_await std::move(request);
    if (!success) co_return std::nullopt;
    // These are the entries the server lists under "applied", not an echo of what was sent, so the
    // count can differ from the batch.
    co_return success->items;
}

QCoro::Task<std::optional<QList<Json>>> NotesAnnotationsV2Service::deleteBatch(QStringList annotationIds, QString contentId) {
    if (contentId.isEmpty() || annotationIds.isEmpty()) co_return QList<Json>{};
    Json ids = Json::array();
    for (const QString& id : annotationIds) ids.push_back(id.toStdString());
    Call call{"deleteBatch", "POST", QUrl(api(QStringLiteral("/delete"))),
              dumped(Json{{"contentId", contentId.toStdString()}, {"annotationIds", ids}}), kWriteTimeoutMs, "applied",
              QStringLiteral("[AnnV2] deleteBatch n=%1").arg(annotationIds.size())};
    auto request = exchange(std::move(call));
    const std::optional<Success> success = co_await std::move(request);
    if (!success) co_return std::nullopt;
    co_return success->items;
}

QCoro::Task<std::optional<AnnotationChanges>> NotesAnnotationsV2Service::changesSince(QString contentId, qint64 sinceVersion) {
    // Unlike the two batch calls, an empty id gives none here, which a caller cannot tell from a
    // failed request.
    if (contentId.isEmpty()) co_return std::nullopt;
    // The content id is query-encoded: an id is plain text to the server, never part of the query.
    const QUrl url(api(QStringLiteral("/changes?contentId=%1&sinceVersion=%2&limit=%3")
                           .arg(encoded(contentId))
                           .arg(sinceVersion)
                           .arg(kChangesPageSize)));
    Call call{"changesSince", "GET", url, {}, kChangesTimeoutMs, "items",
              QStringLiteral("[AnnV2] changesSince since=%1").arg(sinceVersion)};
    auto request = exchange(std::move(call));
    const std::optional<Success> success = co_await std::move(request);
    if (!success) co_return std::nullopt;
    AnnotationChanges changes;
    for (const Json& item : success->items) changes.items.append(AnnotationV2::fromJson(item));
    // Read from the body beside the items and only passed on. Storing it is a separate
    // setLastSeenVersion call, so a caller can apply the items first and keep the old cursor if
    // that fails.
    changes.maxVersion = annotation_coerce::integer(json_kit::valueAt(success->body, "maxVersion"));
    co_return changes;
}

QCoro::Task<std::optional<TaggedAnnotationsPage>> NotesAnnotationsV2Service::listByTag(QString search, QString tag) {
    QString address = api(QStringLiteral("/by-tag?tag=")) + encoded(tag);
    // Search text made only of spaces trims to nothing and sends no "q" at all.
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) address += QStringLiteral("&q=") + encoded(trimmed);
    // Formatted by itself and then appended, so arg() never scans the percent codes already in the
    // address.
    address += QStringLiteral("&limit=%1&skip=0").arg(kTagListLimit);
    auto request = exchange(Call{"listByTag", "GET", QUrl(address), {}, kTagListTimeoutMs, "items", {}});
    const std::optional<Success> success = co_await std::move(request);
    if (!success) co_return std::nullopt;
    TaggedAnnotationsPage page;
    for (const Json& item : success->items) page.items.append(TaggedAnnotation::fromJson(item));
    // The total is the server's own figure and is not checked against the number of items in this
    // page.
    page.total = annotation_coerce::integer(json_kit::valueAt(success->body, "total"));
    co_return page;
}

QCoro::Task<std::optional<QList<TagCount>>> NotesAnnotationsV2Service::tagHistogram() {
    // The last, empty field is the reply log: a successful call leaves no line, a thrown error
    // still does.
    auto request = exchange(Call{"tagHistogram", "GET", QUrl(api(QStringLiteral("/tag-histogram"))), {}, kHistogramTimeoutMs, "items", {}});
    const std::optional<Success> success = co_await std::move(request);
    if (!success) co_return std::nullopt;
    QList<TagCount> counts;
    for (const Json& item : success->items) counts.append(TagCount::fromJson(item));
    co_return counts;
}
