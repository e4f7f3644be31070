/*
 * Loads the ranking into entries_ and, separately, reads one student's reputation without any
 * object state. A load clears the error, takes a new generation number and awaits headers and
 * reply in turn; only the fetch holding the latest number may store its result and emit changed().
 */
#include "app/modules/discussion/store/discussion_leaderboard.h"

#include <QPointer>

#include "app/core/task_starter.h"

DiscussionLeaderboard::DiscussionLeaderboard(DiscussionHomeHeaders headers, HttpTransport* client, QObject* parent)
    : QObject(parent), headers_(std::move(headers)), api_(client) {}

void DiscussionLeaderboard::load() { startTask(QStringLiteral("discussion leaderboard"), reload()); }

QCoro::Task<void> DiscussionLeaderboard::reload() {
    loading_ = true;
    error_.clear();
    emit changed();
    auto task = fetch(++generation_);
    co_await std::move(task);
}

QCoro::Task<void> DiscussionLeaderboard::fetch(int generation) {
    QPointer<DiscussionLeaderboard> self(this);
    QList<Json> entries;
    QString error;
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.leaderboard(kLimit, headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        const Json data = r.dataOf200("fetch failed");
        if (data.contains("items") && data["items"].is_array())
            for (const Json& e : data["items"])
                if (e.is_object()) entries << e;
    } catch (const std::exception& e) {
        if (!self) co_return;
        error = QString::fromUtf8(e.what());
    }
    // If load 1 is still waiting when load 2 starts, generation_ is 2 and reply 1 ends here. It
    // must not clear loading_, because load 2 is still running.
    if (generation != generation_) co_return;
    loading_ = false;
    error_ = error;
    // A failed load keeps the previous ranking; a successful empty reply does clear it.
    if (error.isEmpty()) entries_ = entries;
    emit changed();
}

// The arguments are taken by value so that the coroutine owns them across its suspensions. Being
// static, it needs no QPointer guard and leaves the leaderboard's loading and error state alone.
QCoro::Task<std::optional<discussion_contributors::Reputation>> DiscussionLeaderboard::reputationOf(QString userId, DiscussionHomeHeaders headers,
                                                                                                   HttpTransport* client) {
    if (userId.isEmpty()) co_return std::nullopt;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        auto call = DiscussionApi(client).reputation(userId, h);
        const DiscussionReply r = co_await std::move(call);
        if (r.status != 200) co_return std::nullopt;
        const Json data = r.data();
        // Checked before parsing, since fromJson would turn a non-object into a reputation of
        // zeros instead of none.
        if (!data.contains("reputation") || !data["reputation"].is_object()) co_return std::nullopt;
        co_return discussion_contributors::Reputation::fromJson(data["reputation"]);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
