/*
 * Loads the inbox, the filter topics and today's challenge, and sends the read marks. Each request
 * first awaits headers_, then the API call, and announces new state through changed(). Inbox loads
 * are numbered by generation_: reload and markAllRead raise it before calling fetch, and fetch
 * drops its result when the number has moved on. The topics and the challenge are optional extras,
 * so their failures are swallowed and never reach error_. Since the object may be destroyed while
 * a coroutine is suspended, members are touched again only after the QPointer is checked.
 */
#include "app/modules/discussion/store/discussion_inbox.h"

#include <QPointer>
#include <QSet>
#include <QUrl>

#include "app/core/task_starter.h"
#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

DiscussionInbox::DiscussionInbox(DiscussionHomeHeaders headers, HttpTransport* client, QObject* parent)
    : QObject(parent), headers_(std::move(headers)), api_(client) {}

// The three requests run independently, so a slow or failed one does not hold back the others.
void DiscussionInbox::start() {
    load();
    startTask(QStringLiteral("discussion inbox challenge"), fetchChallenge());
    startTask(QStringLiteral("discussion inbox topics"), fetchTopics());
}

void DiscussionInbox::load() { startTask(QStringLiteral("discussion inbox"), reload()); }

QCoro::Task<void> DiscussionInbox::reload() {
    loading_ = true;
    error_.clear();
    emit changed();
    // The number is raised before the request starts, which makes every fetch still under way
    // stale at once.
    auto task = fetch(++generation_);
    co_await std::move(task);
}

// Choosing the chip already chosen keeps it and reloads; only an empty choice clears it.
void DiscussionInbox::setTopic(const QString& topic) {
    topic_ = topic;
    load();
}

void DiscussionInbox::setLabel(const QString& label) {
    label_ = label;
    load();
}

// Empty filters are left out rather than sent blank. Topic "A&B" with no label gives
// "limit=30&topic=A%26B"; without the encoding the "&" would split the value.
QString DiscussionInbox::query(const QString& topic, const QString& label) {
    QString q = QStringLiteral("limit=%1").arg(kLimit);
    const auto pair = [&q](const char* key, const QString& value) {
        if (!value.isEmpty()) q += QLatin1Char('&') + QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    pair("topic", topic);
    pair("label", label);
    return q;
}

QList<Json> DiscussionInbox::dedupe(const Json& items) {
    QList<Json> kept;
    if (!items.is_array()) return kept;
    // Two sets keep the key kinds apart, so a server-given "dedupe_key" can never hide an item
    // identified by its composed key.
    QSet<QString> dedupeKeys, otherKeys;
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        if (const QString key = dr::trimmed(item, "dedupe_key"); !key.isEmpty()) {
            if (dedupeKeys.contains(key)) continue;
            dedupeKeys.insert(key);
            kept << item;
            continue;
        }
        QString key = QStringList{dr::text(item, "kind"), dr::text(item, "summary"), dr::text(item, "snippet"), dr::text(item, "discussion_id"),
                                  dr::text(item, "question_id")}
                          .join(QLatin1Char('|'));
        // Five empty parts joined by "|" leave exactly four separators, so this text means that
        // nothing identifies the item but its "_id". Without this step, all such items would
        // collapse into one.
        if (key == QLatin1String("||||")) key = dr::text(item, "_id");
        if (key.isEmpty() || otherKeys.contains(key)) continue;
        otherKeys.insert(key);
        kept << item;
    }
    return kept;
}

// A "read_at" that is absent or null means unread; any other value counts as read, whatever its
// type.
bool DiscussionInbox::unread(const Json& item) { return !item.contains("read_at") || item["read_at"].is_null(); }

bool DiscussionInbox::anyUnread() const {
    return std::any_of(items_.begin(), items_.end(), [](const Json& i) { return unread(i); });
}

QVariantMap DiscussionInbox::threadArguments(const Json& item) {
    QVariantMap args;
    const auto put = [&](const char* arg, const char* key) {
        if (const QString v = dr::text(item, key); !v.isEmpty()) args.insert(QLatin1String(arg), v);
    };
    put("mcqDisplayId", "mcq_display_id");
    put("questionId", "question_id");
    put("discussionId", "discussion_id");
    return args;
}

QCoro::Task<void> DiscussionInbox::fetch(int generation) {
    // The guard turns null when the object is deleted during a suspension, and the coroutine then
    // ends without reading a member.
    QPointer<DiscussionInbox> self(this);
    QList<Json> items;
    QString error;
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        // The filters are read after the headers arrive. If they changed during that wait,
        // setTopic or setLabel has also started a newer load, so this reply is dropped below.
        auto call = api_.inbox(query(topic_, label_), headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        const Json data = r.dataOf200("fetch failed");
        items = dedupe(data.contains("items") ? data["items"] : Json::array());
    } catch (const std::exception& e) {
        if (!self) co_return;
        error = QString::fromUtf8(e.what());
    }
    // A newer request (other filters, a reload) was sent meanwhile: this reply is stale.
    if (generation != generation_) co_return;
    loading_ = false;
    error_ = error;
    // On a failure the earlier items stay, so error() and a filled list can be present together.
    if (error.isEmpty()) items_ = items;
    emit changed();
}

QCoro::Task<void> DiscussionInbox::fetchTopics() {
    QPointer<DiscussionInbox> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.topics(kTopicLimit, headers);
        const DiscussionReply r = co_await std::move(call);
        // Another status leaves topics_ as it was and emits nothing.
        if (!self || r.status != 200) co_return;
        const Json data = r.data();
        QList<Json> topics;
        if (data.contains("topics") && data["topics"].is_array())
            for (const Json& t : data["topics"])
                if (t.is_object()) topics << t;
        topics_ = topics;
        emit changed();
    } catch (const std::exception&) {
        // No topic chips then.
    }
}

QCoro::Task<void> DiscussionInbox::fetchChallenge() {
    QPointer<DiscussionInbox> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.challengeToday(headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self || r.status != 200) co_return;
        const Json data = r.data();
        // A 200 reply without a challenge object resets the card to null, whereas a failed request
        // keeps the previous one.
        challenge_ = data.contains("challenge") && data["challenge"].is_object() ? data["challenge"] : Json();
        emit changed();
    } catch (const std::exception&) {
        // No challenge card then.
    }
}

// The result says whether the request was reached, not whether it succeeded: an exception still
// gives true. items_ is not touched, so the item looks unread until the next load.
QCoro::Task<bool> DiscussionInbox::markRead(QString notificationId) {
    if (notificationId.isEmpty()) co_return false;
    QPointer<DiscussionInbox> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return false;
        auto call = api_.markInboxRead({notificationId}, headers);
        co_await std::move(call);
    } catch (const std::exception&) {
        // Opening the thread goes ahead.
    }
    co_return true;
}

QCoro::Task<bool> DiscussionInbox::markAllRead() {
    QPointer<DiscussionInbox> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return false;
        // The empty id list is what asks for every notification, which is why markRead refuses an
        // empty id before sending.
        auto call = api_.markInboxRead({}, headers);
        co_await std::move(call);
    } catch (const std::exception&) {
        co_return false;
    }
    if (!self) co_return false;
    // These are the steps of reload, run here after a reply of any status; an exception has
    // already left with false.
    const int generation = ++generation_;
    loading_ = true;
    error_.clear();
    emit changed();
    auto reload = fetch(generation);
    co_await std::move(reload);
    // False when the object was deleted during the reload.
    co_return bool(self);
}
