/*
 * Reads inbox pages from the platform and keeps the last known unread count. A reply goes through
 * the fromJson readers, which build the page and its items, and then through publish, which stores
 * the count and announces it. The count refresh is a small fetch, and mark-all-read and sign-out
 * use publish as well. Without a token nothing is sent.
 */
#include "app/services/notifications/notification_inbox_service.h"

#include <QTimer>

#include "app/services/notifications/notifications_log.h"

using namespace json_kit;

namespace {

// A missing or null field becomes empty text, while a value of another type throws.
QString strictText(const Json& j, const char* key) { return text(j, key).value_or(QString()); }

// A value that is not text, is empty or cannot be read as an ISO date gives none instead of an
// exception, so a bad date doesn't cost the item.
std::optional<QDateTime> parseDate(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (!v.is_string()) return std::nullopt;
    const QString s = toQString(v.get<std::string>());
    if (s.isEmpty()) return std::nullopt;
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(s, Qt::ISODate);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

}  // namespace

NotificationItem NotificationItem::fromJson(const Json& j) {
    NotificationItem n;
    n.id = strictText(j, "_id");
    n.title = strictText(j, "title");
    n.body = strictText(j, "body");
    n.type = strictText(j, "type");
    n.category = text(j, "category").value_or(QStringLiteral("info"));
    n.deepLink = strictText(j, "deep_link");
    n.actionLabel = strictText(j, "action_label");
    n.queueItemId = strictText(j, "queue_item_id");
    // Read to check their form, not kept.
    text(j, "source");
    text(j, "channel");
    text(j, "image_url");
    parseDate(j, "clicked_at");
    n.createdAt = parseDate(j, "created_at");
    n.openedAt = parseDate(j, "opened_at");
    return n;
}

NotificationInboxPage NotificationInboxPage::fromJson(const Json& data) {
    NotificationInboxPage page;
    // Entries that are not objects are skipped, but a wrongly typed text field inside an object
    // throws and ends the reading of the whole page.
    for (const Json& e : asArray(valueAt(data, "notifications")))
        if (e.is_object()) page.items.append(NotificationItem::fromJson(e));
    // The number is read as a double and cut to an int, so 4 and 4.0 both give 4; a missing count
    // gives 0.
    page.unreadCount = int(number(data, "unread_count").value_or(Json(0)).get<double>());
    number(data, "total_count");
    page.loaded = true;
    return page;
}

NotificationInboxService::NotificationInboxService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// The stored count changes at once and the signal follows from the event loop, even when the count
// is unchanged. After publish(5) and publish(0) in one step, listeners hear 5 and then 0, while
// lastUnreadCount() is already 0 both times. The timer is bound to this object, so no signal
// follows its destruction.
void NotificationInboxService::publish(int count) {
    unread_ = count;
    // Listeners hear it after the step that read it has returned.
    QTimer::singleShot(0, this, [this, count] { emit unreadCountChanged(count); });
}

QCoro::Task<NotificationInboxPage> NotificationInboxService::fetch(int limit, QString category) {
    if (http_.token().isEmpty()) co_return NotificationInboxPage::empty();
    // The service may be destroyed while the request is pending; this pointer then turns null and
    // is checked before any member is used again.
    QPointer<NotificationInboxService> self(this);
    try {
        // The category is query-encoded: appended raw, a "&" or "#" in it would change the query.
        const QString path = QStringLiteral("/user/notifications?limit=%1&offset=0&category=%2").arg(limit).arg(PlatformHttp::q(category));
        auto send = http_.send(PlatformRequest::get(path));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!self || !reply || reply->statusCode != 200) co_return NotificationInboxPage::empty();
        const Json body = parse(reply->body);
        const Json& data = valueAt(body, "data");
        if (!data.is_object()) co_return NotificationInboxPage::empty();
        NotificationInboxPage page = NotificationInboxPage::fromJson(data);
        // Reached only by a page that was read in full: the failure paths skip it, so the earlier
        // count stays and no signal is sent.
        publish(page.unreadCount);
        co_return page;
    } catch (const std::exception& e) {
        qCDebug(lcNotifications).noquote() << "NotificationInboxService.fetch error: " + QString::fromUtf8(e.what());
    }
    co_return NotificationInboxPage::empty();
}

QCoro::Task<int> NotificationInboxService::refreshUnreadCount() {
    // fetch publishes the count itself. After a failure this returns 0, although lastUnreadCount()
    // keeps its earlier value.
    auto task = fetch(1, QStringLiteral("all"));
    const NotificationInboxPage page = co_await std::move(task);
    co_return page.unreadCount;
}

QCoro::Task<void> NotificationInboxService::markAllRead() {
    if (http_.token().isEmpty()) co_return;
    QPointer<NotificationInboxService> self(this);
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/user/notification/mark-all-read")));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (self && reply) publish(0);
    } catch (const std::exception& e) {
        qCDebug(lcNotifications).noquote() << "NotificationInboxService.markAllRead error: " + QString::fromUtf8(e.what());
    }
}
