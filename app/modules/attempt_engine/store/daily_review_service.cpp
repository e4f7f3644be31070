/*
 * Keeps the question pools, the times questions were last seen and the streak in the preferences
 * store, and builds the day's deck from them. No copy is held in memory: a call loads what it
 * needs, and a change is load, edit, trim to the cap and save. The deck is composed by reading
 * only; marking a question seen is a separate call, which lowers that question's rank in later
 * decks. The streak, the completed-today answer and the result of a session all rest on the
 * calendar days since the last stored session.
 */
#include "app/modules/attempt_engine/store/daily_review_service.h"

#include <QHash>
#include <algorithm>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {
namespace daily_review_detail {

// Pool weights in tenths: bookmarked 1.0, incorrect 0.7, review 0.4. Integer tenths keep the
// sums exact, so equal sums compare equal.
constexpr int kBookmarkedWeight = 10;
constexpr int kIncorrectWeight = 7;
constexpr int kReviewWeight = 4;

// Streak lengths are matched exactly: a streak of 7 is a milestone and one of 8 is not.
constexpr int kMilestones[] = {3, 7, 14, 30, 60, 100, 200, 365};

// The id becomes the object's key, so two entries with one id would collapse into the later one.
// markSeen updates an existing entry instead of adding a second.
Json seenJson(const QList<QPair<QString, QString>>& seen) {
    Json out = Json::object();
    for (const auto& [id, at] : seen) out[toStd(id)] = toStd(at);
    return out;
}

}  // namespace daily_review_detail
}  // namespace


// ---- pools ----

QList<ReviewQuestion> DailyReviewService::loadPool(const char* key) const {
    // A missing pool and an empty text are both the normal "nothing yet" case and give an empty
    // pool without a log line.
    const QString stored = preferences_.getString(QString::fromLatin1(key)).value_or(QString());
    if (stored.isEmpty()) return {};
    try {
        const Json list = parse(stored.toStdString());
        // Thrown to reach the handler below, so a value of the wrong shape ends the same way as a
        // text that does not parse.
        if (!list.is_array()) throw ModelReadError(key, "array", kindName(list));
        QList<ReviewQuestion> pool;
        // The pool is read as a whole: if one entry throws, the entries before it are not returned
        // either.
        for (const Json& entry : list) pool.append(ReviewQuestion::fromJson(entry));
        return pool;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << QStringLiteral("DailyReviewService _loadPool(%1) failed: %2")
                                              .arg(QString::fromLatin1(key), QString::fromUtf8(e.what()));
        return {};
    }
}

bool DailyReviewService::savePool(const char* key, const QList<ReviewQuestion>& pool) {
    Json list = Json::array();
    for (const ReviewQuestion& q : pool) list.push_back(q.toJson());
    return preferences_.setString(QString::fromLatin1(key), QString::fromStdString(list.dump()));
}

bool DailyReviewService::addToPool(const char* key, const ReviewQuestion& q) {
    // An empty id has nothing to store, which counts as success; false is kept for a write that
    // failed.
    if (q.id.isEmpty()) return true;
    QList<ReviewQuestion> pool = loadPool(key);
    // The old copy goes first, so each id stands in a pool once and adding it again refreshes its
    // content, its time and its place at the end.
    pool.removeIf([&q](const ReviewQuestion& e) { return e.id == q.id; });
    const IsoInstant now = IsoInstant::now();
    pool.append(q.copyWith(now));
    if (pool.size() > kPoolCap) {
        // An entry without a time counts as just added, so it is the last to go.
        std::stable_sort(pool.begin(), pool.end(), [&now](const ReviewQuestion& a, const ReviewQuestion& b) {
            return a.addedAt.value_or(now).micros() < b.addedAt.value_or(now).micros();
        });
        // The oldest now stand in front: with a cap of 2000 and 2001 entries, exactly the first
        // one is erased.
        pool.erase(pool.begin(), pool.begin() + (pool.size() - kPoolCap));
    }
    return savePool(key, pool);
}

bool DailyReviewService::removeFromPool(const char* key, const QString& id) {
    if (id.isEmpty()) return true;
    QList<ReviewQuestion> pool = loadPool(key);
    pool.removeIf([&id](const ReviewQuestion& e) { return e.id == id; });
    return savePool(key, pool);
}

PoolSizes DailyReviewService::getPoolSizes() const {
    return PoolSizes{int(loadPool(kBookmarkedKey).size()), int(loadPool(kIncorrectKey).size()), int(loadPool(kReviewKey).size())};
}

// ---- seen map and the deck ----

QList<QPair<QString, QString>> DailyReviewService::loadSeenMap() const {
    const std::optional<QString> stored = preferences_.getString(QString::fromLatin1(kSeenKey));
    if (!stored) return {};
    QList<QPair<QString, QString>> seen;
    try {
        const Json map = parse(stored->toStdString());
        if (!map.is_object()) throw ModelReadError(kSeenKey, "object", kindName(map));
        for (auto it = map.begin(); it != map.end(); ++it) {
            // One value that is not a text makes the whole map unreadable, and the handler returns
            // an empty map instead of the part read so far.
            if (!it.value().is_string()) throw ModelReadError(it.key(), "text", kindName(it.value()));
            seen.append({toQString(it.key()), toQString(it.value().get<std::string>())});
        }
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "DailyReviewService _loadSeenMap failed: " + QString::fromUtf8(e.what());
        return {};
    }
    return seen;
}

bool DailyReviewService::markSeen(const QString& questionId) {
    // A stored map that does not read is started afresh (the service only ever writes texts).
    QList<QPair<QString, QString>> seen = loadSeenMap();
    const QString now = IsoInstant::now().toIso();
    const auto existing = std::find_if(seen.begin(), seen.end(), [&questionId](const auto& e) { return e.first == questionId; });
    if (existing != seen.end()) existing->second = now;
    else seen.append({questionId, now});
    if (seen.size() > kSeenCap) {
        // All stamps share one text form, so ordering the texts orders the times.
        std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        // After sorting, the questions seen longest ago are in front. Forgetting one only makes it
        // count as never seen again.
        seen.erase(seen.begin(), seen.begin() + (seen.size() - kSeenCap));
    }
    return preferences_.setString(QString::fromLatin1(kSeenKey), QString::fromStdString(daily_review_detail::seenJson(seen).dump()));
}

int DailyReviewService::decayBoostTenths(const std::optional<QString>& seenAt) {
    // Never seen gives the same boost as seen three or more days ago.
    if (!seenAt) return 9;
    const std::optional<IsoInstant> at = IsoInstant::parse(*seenAt);
    if (!at) return 9;
    // These are full spans of 24 hours, not calendar days: 50 hours ago is 2 days and gives a
    // boost of 6. A seen time in the future is clamped to 0 days.
    const qint64 days = std::clamp<qint64>((Clock::nowMs() - at->ms()) / 86'400'000, 0, qint64(100));
    return int(qMin<qint64>(days * 3, 9));
}

QList<ReviewQuestion> DailyReviewService::composeToday() const {
    struct Scored {
        ReviewQuestion question;
        int weight;
        int boost;
    };
    QHash<QString, QString> seen;
    for (const auto& [id, at] : loadSeenMap()) seen.insert(id, at);
    QList<Scored> collected;
    // Positions are kept, not pointers, because appending to `collected` can move its elements.
    QHash<QString, qsizetype> indexById;
    const auto walk = [&](const char* key, int weight) {
        for (const ReviewQuestion& q : loadPool(key)) {
            if (q.id.isEmpty()) continue;
            // A question in several pools appears once, with its highest weight and not the sum:
            // bookmarked and incorrect gives 10, not 17. The copy from the pool walked first is
            // the one shown.
            if (indexById.contains(q.id)) {
                Scored& s = collected[indexById.value(q.id)];
                s.weight = qMax(s.weight, weight);
                continue;
            }
            const std::optional<QString> at = seen.contains(q.id) ? std::optional(seen.value(q.id)) : std::nullopt;
            indexById.insert(q.id, collected.size());
            collected.append(Scored{q, weight, decayBoostTenths(at)});
        }
    };
    // The order of the walks matters: it decides which copy of a shared question is kept and how
    // full ties in the sort below are ordered.
    walk(kBookmarkedKey, daily_review_detail::kBookmarkedWeight);
    walk(kIncorrectKey, daily_review_detail::kIncorrectWeight);
    walk(kReviewKey, daily_review_detail::kReviewWeight);
    // A review question never seen scores 4 + 9 = 13 and comes before a bookmarked one seen today
    // at 10 + 0. On equal sums the larger boost wins: incorrect seen yesterday, 7 + 3, goes before
    // bookmarked seen today.
    std::stable_sort(collected.begin(), collected.end(), [](const Scored& a, const Scored& b) {
        if (a.weight + a.boost != b.weight + b.boost) return a.weight + a.boost > b.weight + b.boost;
        return a.boost > b.boost;
    });
    QList<ReviewQuestion> deck;
    for (int i = 0; i < collected.size() && i < kDeckSize; ++i) deck.append(collected.at(i).question);
    return deck;
}

// ---- streak and sessions ----

std::optional<qint64> DailyReviewService::daysSinceLastSession() const {
    const std::optional<QString> stored = preferences_.getString(QString::fromLatin1(kLastSessionKey));
    if (!stored) return std::nullopt;
    const std::optional<IsoInstant> at = IsoInstant::parse(*stored);
    if (!at) return std::nullopt;
    // Local dates are compared, not hours: a session at 23:50 yesterday is one day ago at 00:10
    // today. A stored date after today gives a negative number.
    return at->toDateTime().toLocalTime().date().daysTo(Clock::now().date());
}

bool DailyReviewService::isCompletedToday() const { return daysSinceLastSession() == std::optional<qint64>(0); }

int DailyReviewService::currentStreak() const {
    const std::optional<qint64> days = daysSinceLastSession();
    // A session yesterday still shows its streak, since today's may yet come. A lapsed streak is
    // only reported as 0 here; the stored number changes with the next completed session.
    if (!days || *days >= 2) return 0;  // a later date than today also keeps the streak
    return int(preferences_.getInt(QString::fromLatin1(kStreakKey)).value_or(0));
}

int DailyReviewService::totalSessions() const { return int(preferences_.getInt(QString::fromLatin1(kSessionsKey)).value_or(0)); }

SessionResult DailyReviewService::recordSessionCompleted() {
    const int previous = int(preferences_.getInt(QString::fromLatin1(kStreakKey)).value_or(0));
    // Must be read before the new session time is written below, or the answer would be 0 days
    // each time.
    const std::optional<qint64> days = daysSinceLastSession();
    // The streak starts at 1 for a first session, after a gap of two days or more, and when the
    // stored date is later than today.
    int streak = 1;
    if (days == std::optional<qint64>(0)) streak = previous;
    else if (days == std::optional<qint64>(1)) streak = previous + 1;
    // From 6 yesterday to 7 today reports the milestone. A second session today finds 7 unchanged
    // and does not report it again.
    const bool milestone =
        streak != previous && std::find(std::begin(daily_review_detail::kMilestones), std::end(daily_review_detail::kMilestones), streak) != std::end(daily_review_detail::kMilestones);
    preferences_.setInt(QString::fromLatin1(kStreakKey), streak);
    preferences_.setString(QString::fromLatin1(kLastSessionKey), IsoInstant::now().toIso());
    // Each completed session counts, also a second one on the same day that leaves the streak as
    // it is.
    preferences_.setInt(QString::fromLatin1(kSessionsKey), totalSessions() + 1);
    return SessionResult{streak, milestone};
}
