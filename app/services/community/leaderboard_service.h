#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "app/services/platform/platform_http.h"

// One row of the study-minutes board.
struct APP_EXPORT LeaderboardEntry {
    int rank = 0;
    QString name;
    int totalMinutes = 0;
    bool isMe = false;
    QString userId;
    int streakDays = 0;
    static LeaderboardEntry fromJson(const Json& json);
};

// The student's own standing.
struct APP_EXPORT LeaderboardSelf {
    std::optional<int> rank;  // none: not ranked
    int totalMinutes = 0;
    int notesMinutes = 0;
    int videoMinutes = 0;
    int mcqMinutes = 0;
    int streakDays = 0;
    bool optedOut = false;
    static LeaderboardSelf fromJson(const Json& json);
};

struct APP_EXPORT Leaderboard {
    int participants = 0;
    QList<LeaderboardEntry> top;
    LeaderboardSelf me;
    QList<LeaderboardEntry> neighbors;
    static Leaderboard fromJson(const Json& json);
};

struct APP_EXPORT FollowingEntry {
    QString userId;
    QString name;
    static FollowingEntry fromJson(const Json& json);
};

// The study-minutes leaderboard: the board of a period ("day", "week") and scope ("all",
// "friends"), the people the student follows, and follow, unfollow and opt-out.
class APP_EXPORT LeaderboardService : public QObject {
    Q_OBJECT
public:
    explicit LeaderboardService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<std::optional<Leaderboard>> fetch(QString period, QString scope);
    QCoro::Task<std::optional<QList<FollowingEntry>>> listFollowing();
    QCoro::Task<bool> setOptOut(bool optOut);
    QCoro::Task<bool> follow(QString userId);
    QCoro::Task<bool> unfollow(QString userId);

private:
    // The object of a 200 reply whose "success" is true; nothing otherwise (signed out, other
    // status, refused); throws on a reply that cannot be read.
    QCoro::Task<std::optional<Json>> call(PlatformRequest request);
    QCoro::Task<bool> simplePost(QString path, Json body, QString logName);

    PlatformHttp http_;
};
