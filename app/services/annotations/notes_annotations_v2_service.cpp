#include "app/services/annotations/notes_annotations_v2_service.h"

#include <QDebug>
#include <QObject>
#include <QUrlQuery>
#include <coroutine>
#include <memory>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/recents/sign_in_token.h"
#include "app/services/storage/preferences.h"

namespace {

void log(const QString& line) { qDebug().noquote() << line; }
QString what(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A request racing its time limit: whichever ends first resumes the waiter.
struct Race {
    std::coroutine_handle<> waiter;
    bool settled = false;
    std::optional<HttpReply> reply;
    std::exception_ptr error;
    void settle() {
        if (settled) return;
        settled = true;
        if (waiter) std::exchange(waiter, nullptr).resume();
    }
};

struct RaceAwaiter {
    std::shared_ptr<Race> race;
    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
    void await_resume() const noexcept {}
};

QCoro::Task<void> runInto(std::shared_ptr<Race> race, QCoro::Task<HttpReply> request) {
    std::optional<HttpReply> reply;
    std::exception_ptr error;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        error = std::current_exception();
    }
    if (race->settled) co_return;
    race->reply = std::move(reply);
    race->error = error;
    race->settle();
}

QString api(const QString& path) { return EndPoints::api(QStringLiteral("/notes-annotations-v2") + path); }

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

NotesAnnotationsV2Service& NotesAnnotationsV2Service::instance() {
    static NotesAnnotationsV2Service service;
    return service;
}

QString NotesAnnotationsV2Service::versionPrefsKey(const QString& contentId) { return QString::fromLatin1(kVersionPrefix) + contentId; }

qint64 NotesAnnotationsV2Service::getLastSeenVersion(const QString& contentId) const {
    return Preferences::instance().getInt(versionPrefsKey(contentId)).value_or(0);
}

void NotesAnnotationsV2Service::setLastSeenVersion(const QString& contentId, qint64 version) {
    Preferences::instance().setInt(versionPrefsKey(contentId), version);
}

QCoro::Task<std::optional<HttpReply>> NotesAnnotationsV2Service::send(QByteArray method, QUrl url, QByteArray body, qint64 limitMs) {
    auto tokenTask = SignInToken::read();
    const std::optional<QString> token = co_await std::move(tokenTask);
    if (!token) co_return std::nullopt;
    const HttpHeaders headers{{"Content-Type", "application/json"}, {"Authorization", token->toUtf8()}};
    auto race = std::make_shared<Race>();
    QObject timerScope;
    Clock::singleShot(limitMs, &timerScope, [race] { race->settle(); });
    runInto(race, resilient_http_shim::send(method, url, headers, body));
    RaceAwaiter awaiter{race};  // named: GCC 12 mishandles temporaries in co_await
    co_await awaiter;
    if (race->error) std::rethrow_exception(race->error);
    if (!race->reply) throw std::runtime_error(QStringLiteral("no answer within %1 s").arg(limitMs / 1000).toStdString());
    co_return race->reply;
}

std::optional<QList<Json>> NotesAnnotationsV2Service::successList(const HttpReply& reply, const char* listKey, Json* whole) {
    if (reply.statusCode != 200) return std::nullopt;
    const Json body = json_kit::parse(reply.body);
    if (!body.is_object()) throw std::runtime_error("the reply is not a JSON object");
    if (json_kit::valueAt(body, "success") != Json(true)) return std::nullopt;
    QList<Json> items;
    const Json& list = json_kit::valueAt(body, listKey);
    if (list.is_array())
        for (const Json& item : list)
            if (item.is_object()) items.append(item);
    if (whole) *whole = body;
    return items;
}

QCoro::Task<std::optional<QList<Json>>> NotesAnnotationsV2Service::upsertBatch(QList<Json> annotations, QString contentId) {
    if (contentId.isEmpty() || annotations.isEmpty()) co_return QList<Json>{};
    try {
        Json list = Json::array();
        for (const Json& a : annotations) list.push_back(a);
        const Json body{{"contentId", contentId.toStdString()}, {"annotations", list}};
        auto request = send("POST", QUrl(api(QStringLiteral("/upsert"))), QByteArray::fromStdString(body.dump()), kWriteTimeoutMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) co_return std::nullopt;
        log(QStringLiteral("[AnnV2] upsertBatch n=%1 status=%2").arg(annotations.size()).arg(reply->statusCode));
        co_return successList(*reply, "applied");
    } catch (const std::exception& e) {
        log(QStringLiteral("[AnnV2] upsertBatch failed: ") + what(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QList<Json>>> NotesAnnotationsV2Service::deleteBatch(QStringList annotationIds, QString contentId) {
    if (contentId.isEmpty() || annotationIds.isEmpty()) co_return QList<Json>{};
    try {
        Json ids = Json::array();
        for (const QString& id : annotationIds) ids.push_back(id.toStdString());
        const Json body{{"contentId", contentId.toStdString()}, {"annotationIds", ids}};
        auto request = send("POST", QUrl(api(QStringLiteral("/delete"))), QByteArray::fromStdString(body.dump()), kWriteTimeoutMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) co_return std::nullopt;
        log(QStringLiteral("[AnnV2] deleteBatch n=%1 status=%2").arg(annotationIds.size()).arg(reply->statusCode));
        co_return successList(*reply, "applied");
    } catch (const std::exception& e) {
        log(QStringLiteral("[AnnV2] deleteBatch failed: ") + what(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<AnnotationChanges>> NotesAnnotationsV2Service::changesSince(QString contentId, qint64 sinceVersion) {
    if (contentId.isEmpty()) co_return std::nullopt;
    try {
        const QUrl url(api(QStringLiteral("/changes?contentId=%1&sinceVersion=%2&limit=%3")
                               .arg(encoded(contentId))
                               .arg(sinceVersion)
                               .arg(kChangesPageSize)));
        auto request = send("GET", url, {}, kReadTimeoutMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) co_return std::nullopt;
        log(QStringLiteral("[AnnV2] changesSince since=%1 status=%2").arg(sinceVersion).arg(reply->statusCode));
        Json whole;
        const auto items = successList(*reply, "items", &whole);
        if (!items) co_return std::nullopt;
        AnnotationChanges changes;
        for (const Json& item : *items) changes.items.append(AnnotationV2::fromJson(item));
        changes.maxVersion = annotation_coerce::integer(json_kit::valueAt(whole, "maxVersion"));
        co_return changes;
    } catch (const std::exception& e) {
        log(QStringLiteral("[AnnV2] changesSince failed: ") + what(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<TaggedAnnotationsPage>> NotesAnnotationsV2Service::listByTag(QString search, QString tag) {
    try {
        QString address = api(QStringLiteral("/by-tag?tag=")) + encoded(tag);
        const QString trimmed = search.trimmed();
        if (!trimmed.isEmpty()) address += QStringLiteral("&q=") + encoded(trimmed);
        address += QStringLiteral("&limit=%1&skip=0").arg(kTagListLimit);
        auto request = send("GET", QUrl(address), {}, kWriteTimeoutMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) co_return std::nullopt;
        Json whole;
        const auto items = successList(*reply, "items", &whole);
        if (!items) co_return std::nullopt;
        TaggedAnnotationsPage page;
        for (const Json& item : *items) page.items.append(TaggedAnnotation::fromJson(item));
        page.total = annotation_coerce::integer(json_kit::valueAt(whole, "total"));
        co_return page;
    } catch (const std::exception& e) {
        log(QStringLiteral("[AnnV2] listByTag failed: ") + what(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QList<TagCount>>> NotesAnnotationsV2Service::tagHistogram() {
    try {
        auto request = send("GET", QUrl(api(QStringLiteral("/tag-histogram"))), {}, kReadTimeoutMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) co_return std::nullopt;
        const auto items = successList(*reply, "items");
        if (!items) co_return std::nullopt;
        QList<TagCount> counts;
        for (const Json& item : *items) counts.append(TagCount::fromJson(item));
        co_return counts;
    } catch (const std::exception& e) {
        log(QStringLiteral("[AnnV2] tagHistogram failed: ") + what(e));
        co_return std::nullopt;
    }
}
