#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <optional>

#include "app/services/platform/platform_http.h"

struct APP_EXPORT DailyQuote {
    QString text;
    QString author;
    QString style;
};

// Today's study activity and the streak.
struct APP_EXPORT DailyStreakSnapshot {
    int mcqsSolved = 0;
    int mocksCompleted = 0;
    int notesPagesRead = 0;
    int videosMinutes = 0;
    int studyMinutes = 0;
    int currentStreakDays = 0;
    int longestStreakDays = 0;
    DailyQuote quote;
    std::optional<int> todayAccuracy;
    // Throws json_kit::ModelReadError when a count is not a number.
    static DailyStreakSnapshot fromJson(const Json& json);
};

// The streak of the home screen and the practice tiles: cached for 120 s, one request at a
// time (callers that come meanwhile share its answer), and `snapshotChanged` for every screen
// that shows it. A failed refresh answers the last good snapshot.
class APP_EXPORT DailyStreakService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCacheMs = 120'000;
    // The preferences key of the figures of the last successful fetch (an offline start shows them).
    static constexpr const char* kLastKnownKey = "daily_streak_last_known_v1";

    explicit DailyStreakService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<std::optional<DailyStreakSnapshot>> get(bool forceRefresh = false);
    // After an answer: forget the cache and refresh (an ongoing refresh serves).
    void markActivity();
    // The latest snapshot a fetch brought (what screens show); kept while a refresh runs.
    std::optional<DailyStreakSnapshot> snapshot() const { return latest_; }
    // Sign-out: the kept snapshot belonged to the student who left.
    void forgetAccount();

signals:
    void snapshotChanged();
    void fetchFinished();

private:
    QCoro::Task<std::optional<DailyStreakSnapshot>> fetch();
    // What this run holds in memory is dropped; a fetch in flight answers nobody.
    void forgetHeld();
    void keepLastKnown(const Json& reply);
    std::optional<DailyStreakSnapshot> lastKnown() const;

    PlatformHttp http_;
    // The cache that answers within 120 s; `markActivity` forgets it.
    std::optional<DailyStreakSnapshot> cached_;
    std::optional<qint64> cachedAtMs_;
    // The value of the notifier: every successful fetch replaces it.
    std::optional<DailyStreakSnapshot> latest_;
    bool inFlight_ = false;
    // Raised whenever the kept figures are forgotten: a fetch begun before answers nobody.
    int generation_ = 0;
    int inFlightGeneration_ = 0;
    // The account tag of the sign-in the figures belong to.
    QString account_;
    // What the fetch in flight answered, for the callers that waited on it.
    std::optional<DailyStreakSnapshot> inFlightAnswer_;
};
