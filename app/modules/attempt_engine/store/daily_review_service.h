#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/modules/attempt_engine/store/review_question.h"

class Preferences;

struct APP_EXPORT PoolSizes {
    int bookmarked = 0;
    int incorrect = 0;
    int review = 0;
};

struct APP_EXPORT SessionResult {
    int streakDays = 0;
    bool milestoneReached = false;
};

// The daily review: three local pools of questions to see again (bookmarked, answered wrongly,
// marked for review), today's deck of at most 20 composed from them by pool weight and by how
// long ago each question was last seen, and the streak and session count. Everything lives in
// the preferences store. Each change reads a value, changes it and writes it back in one step,
// so two changes never lose each other's work; writes answer false when they were not stored.
class APP_EXPORT DailyReviewService {
public:
    static constexpr const char* kBookmarkedKey = "dr_pool_bookmarked_v1";
    static constexpr const char* kIncorrectKey = "dr_pool_incorrect_v1";
    static constexpr const char* kReviewKey = "dr_pool_review_v1";
    static constexpr const char* kSeenKey = "dr_seen_map_v1";
    static constexpr const char* kStreakKey = "dr_streak_days_v1";
    static constexpr const char* kLastSessionKey = "dr_last_session_at_v1";
    static constexpr const char* kSessionsKey = "dr_sessions_count_v1";
    static constexpr int kPoolCap = 2000;
    static constexpr int kSeenCap = 5000;
    static constexpr int kDeckSize = 20;

    explicit DailyReviewService(Preferences& preferences) : preferences_(preferences) {}

    bool recordBookmark(const ReviewQuestion& q) { return addToPool(kBookmarkedKey, q); }
    bool recordIncorrect(const ReviewQuestion& q) { return addToPool(kIncorrectKey, q); }
    bool recordReview(const ReviewQuestion& q) { return addToPool(kReviewKey, q); }
    bool unrecordBookmark(const QString& id) { return removeFromPool(kBookmarkedKey, id); }
    bool unrecordIncorrect(const QString& id) { return removeFromPool(kIncorrectKey, id); }
    bool unrecordReview(const QString& id) { return removeFromPool(kReviewKey, id); }

    PoolSizes getPoolSizes() const;
    QList<ReviewQuestion> composeToday() const;
    bool markSeen(const QString& questionId);
    int currentStreak() const;
    int totalSessions() const;
    bool isCompletedToday() const;
    SessionResult recordSessionCompleted();

    // The pool under a key (empty when missing or unreadable, with a log line).
    QList<ReviewQuestion> loadPool(const char* key) const;
    // The recency boost of a seen time, in tenths: 9 when never seen (or unreadable), else 3 per
    // whole day since, at most 9.
    static int decayBoostTenths(const std::optional<QString>& seenAt);

private:
    bool addToPool(const char* key, const ReviewQuestion& q);
    bool removeFromPool(const char* key, const QString& id);
    bool savePool(const char* key, const QList<ReviewQuestion>& pool);
    QList<QPair<QString, QString>> loadSeenMap() const;
    // Calendar days from the last session's local date to today; none without a readable time.
    std::optional<qint64> daysSinceLastSession() const;

    Preferences& preferences_;
};
