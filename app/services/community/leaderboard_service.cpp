/*
 * Reads the study leaderboard and the list of followed students, and posts the opt-out, follow and
 * unfollow changes. Requests pass through `call`, which lets only replies marked successful
 * through; the public methods then build models from the JSON or reduce it to a bool. Exceptions
 * thrown while a request runs are caught and logged, so callers see an empty optional or false.
 */
#include "app/services/community/leaderboard_service.h"

#include <QLoggingCategory>

using namespace json_kit;

Q_LOGGING_CATEGORY(lcLeaderboard, "pelskora.leaderboard")

namespace {
int lenient(const Json& j, const char* key) { return int(lenientInt(valueAt(j, key))); }
// Strict on purpose of type: the number 1 or the text "true" does not count as true.
bool isTrue(const Json& j, const char* key) { return valueAt(j, key) == Json(true); }
QList<LeaderboardEntry> rows(const Json& j, const char* key) {
    QList<LeaderboardEntry> out;
    // Elements that are not objects are skipped, so one bad row does not cost the whole list; the
    // reply's order is kept.
    for (const Json& e : asArray(valueAt(j, key)))
        if (e.is_object()) out.append(LeaderboardEntry::fromJson(e));
    return out;
}
}  // namespace

LeaderboardEntry LeaderboardEntry::fromJson(const Json& j) {
    // The values are matched to the members by position. Rank, minutes and streak are all
    // integers, so reordering the struct's members would mix them up without a compile error.
    return LeaderboardEntry{lenient(j, "rank"), textForm(valueAt(j, "name")), lenient(j, "total_min"), isTrue(j, "is_me"),
                            textForm(valueAt(j, "user_id")), lenient(j, "streak")};
}

LeaderboardSelf LeaderboardSelf::fromJson(const Json& j) {
    LeaderboardSelf s;
    const Json& rank = valueAt(j, "rank");
    // Without a numeric rank the member keeps its default; a fractional one is cut toward zero.
    if (rank.is_number()) s.rank = int(rank.get<double>());
    s.totalMinutes = lenient(j, "total_min");
    s.notesMinutes = lenient(j, "notes_min");
    s.videoMinutes = lenient(j, "video_min");
    s.mcqMinutes = lenient(j, "mcq_min");
    s.streakDays = lenient(j, "streak");
    s.optedOut = isTrue(j, "opted_out");
    return s;
}

Leaderboard Leaderboard::fromJson(const Json& j) {
    Leaderboard b;
    b.participants = lenient(j, "participants");
    b.top = rows(j, "top");
    b.me = LeaderboardSelf::fromJson(asObject(valueAt(j, "me")));
    b.neighbors = rows(j, "neighbors");
    return b;
}

FollowingEntry FollowingEntry::fromJson(const Json& j) { return FollowingEntry{textForm(valueAt(j, "user_id")), textForm(valueAt(j, "name"))}; }

LeaderboardService::LeaderboardService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// Gives nothing both when no object came back and when "success" is anything but true. Exceptions
// are not caught here, so each caller needs its own try block.
QCoro::Task<std::optional<Json>> LeaderboardService::call(PlatformRequest request) {
    auto task = http_.sendForObject(std::move(request));
    const std::optional<Json> j = co_await std::move(task);
    if (!j || valueAt(*j, "success") != Json(true)) co_return std::nullopt;
    co_return j;
}

QCoro::Task<std::optional<Leaderboard>> LeaderboardService::fetch(QString period, QString scope) {
    try {
        // Both values are percent-encoded: the screens send only plain words ("day", "week",
        // "all", "friends"), which encoding leaves as they are, and any other text can then
        // never add a parameter or break the query.
        const QString path = QStringLiteral("/leaderboard/study?period=%1&scope=%2").arg(PlatformHttp::q(period), PlatformHttp::q(scope));
        auto task = call(PlatformRequest::get(path, 12000));
        const std::optional<Json> j = co_await std::move(task);
        if (j) co_return Leaderboard::fromJson(*j);
    } catch (const std::exception& e) {
        qCDebug(lcLeaderboard).noquote() << "[Leaderboard] fetch failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<FollowingEntry>>> LeaderboardService::listFollowing() {
    try {
        auto task = call(PlatformRequest::get(QStringLiteral("/leaderboard/following"), 10000));
        const std::optional<Json> j = co_await std::move(task);
        // Nothing means the request failed, while an empty list means the reply named nobody, so
        // callers can tell the two apart.
        if (!j) co_return std::nullopt;
        QList<FollowingEntry> out;
        for (const Json& e : asArray(valueAt(*j, "items")))
            if (e.is_object()) out.append(FollowingEntry::fromJson(e));
        co_return out;
    } catch (const std::exception& e) {
        qCDebug(lcLeaderboard).noquote() << "[Leaderboard] listFollowing failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// The shared path of the three changes. The parameters are taken by value because `logName` is
// still needed after the await, when the caller's temporaries are gone.
QCoro::Task<bool> LeaderboardService::simplePost(QString path, Json body, QString logName) {
    try {
        auto task = call(PlatformRequest::post(path, PlatformHttp::encode(body), 10000));
        const std::optional<Json> j = co_await std::move(task);
        // The rest of the reply is dropped. False covers a refusal as well as an exception, but
        // only the exception is logged here.
        co_return j.has_value();
    } catch (const std::exception& e) {
        qCDebug(lcLeaderboard).noquote() << "[Leaderboard] " + logName + " failed: " + QString::fromUtf8(e.what());
    }
    co_return false;
}

QCoro::Task<bool> LeaderboardService::setOptOut(bool optOut) {
    // Not a coroutine itself: it hands back the task of `simplePost`, which owns its arguments.
    return simplePost(QStringLiteral("/leaderboard/opt-out"), Json{{"opt_out", optOut}}, QStringLiteral("opt-out"));
}

QCoro::Task<bool> LeaderboardService::follow(QString userId) {
    return simplePost(QStringLiteral("/leaderboard/follow"), Json{{"target_user_id", userId.toStdString()}}, QStringLiteral("/leaderboard/follow"));
}

QCoro::Task<bool> LeaderboardService::unfollow(QString userId) {
    return simplePost(QStringLiteral("/leaderboard/unfollow"), Json{{"target_user_id", userId.toStdString()}},
                      QStringLiteral("/leaderboard/unfollow"));
}
