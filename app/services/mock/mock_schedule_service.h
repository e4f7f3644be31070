#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/mock/mock_schedule.h"

// The scheduled mocks: the list (home strip, calendar), registration for one, and its
// leaderboard. No state, no cache; every failure ends in an empty list, false or nothing.
class APP_EXPORT MockScheduleService {
public:
    static constexpr qint64 kTimeoutMs = 12'000;

    explicit MockScheduleService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<QList<MockScheduleData>> list(int limit);
    // True only when the server accepted: a 200 whose body does not say "success": false.
    QCoro::Task<bool> registerFor(QString scheduleId);
    QCoro::Task<std::optional<MockLeaderboardData>> leaderboard(QString scheduleId);

private:
    AccountHttp http_;
};
