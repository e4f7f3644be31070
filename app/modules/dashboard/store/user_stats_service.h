#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The four study numbers of the profile page.
struct APP_EXPORT UserStats {
    int questionsAttempted = 0;
    int accuracyPercent = 0;
    int currentStreakDays = 0;
    int mocksAttempted = 0;
    // Reads "questions_attempted", "accuracy_percent", "current_streak_days" and
    // "mocks_attempted"; a missing or non-numeric value counts as 0.
    static UserStats fromJson(const Json& data);
    bool operator==(const UserStats&) const = default;
};

// GET "/user/stats" for the signed-in student. Never fails towards the caller: signed out, on
// another status or shape, or on an error, the answer is all zeros.
class APP_EXPORT UserStatsService {
public:
    explicit UserStatsService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}
    QCoro::Task<UserStats> fetch() const;

private:
    PlatformHttp http_;
};
