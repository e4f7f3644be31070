#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/practice/study_plans.h"

// Where one plan of the day lives on the server and in the preferences.
struct APP_EXPORT DailyPlanPlace {
    const char* todayPath;    // GET
    const char* refreshPath;  // POST "{}" for a fresh plan
    const char* mirrorKey;    // preference holding the last good plan
    const char* logName;      // "StudyPlanService.today"
};

// A plan of the day (the notes library's reading plan, the MCQ bank's practice plan): fetched
// from the server, or made afresh on request, with the last good plan mirrored in the
// preferences so the student still sees it offline. The mirror belongs to the account that
// fetched it and is never answered to another one. Never fails to its caller.
template <typename Plan>
class APP_EXPORT DailyPlanService {
public:
    static constexpr qint64 kTimeoutMs = 30'000;

    DailyPlanService(DailyPlanPlace place, AccountHttp http = AccountHttp()) : place_(place), http_(std::move(http)) {}

    // The plan of the day; the mirrored plan when the server cannot give one; nothing when
    // neither exists.
    QCoro::Task<std::optional<Plan>> today(bool forceRefresh = false);
    // The mirrored plan of the signed-in account, if readable.
    std::optional<Plan> readCache() const;
    // Forgets the mirror (sign-out).
    void clearCache() const;

private:
    void writeCache(const Json& plan) const;

    DailyPlanPlace place_;
    AccountHttp http_;
};

// Today's reading plan of the notes library.
class APP_EXPORT StudyPlanService : public DailyPlanService<practice_plans::StudyPlan> {
public:
    explicit StudyPlanService(AccountHttp http = AccountHttp());
};

// Today's practice plan of the MCQ bank (the AI plan card of the MCQ bank home).
class APP_EXPORT McqBankPlanService : public DailyPlanService<practice_plans::McqBankPlan> {
public:
    explicit McqBankPlanService(AccountHttp http = AccountHttp());
};

// Questions picked for the student's level (the smart pick card), without any cache.
class APP_EXPORT McqBankSmartPickService {
public:
    static constexpr qint64 kTimeoutMs = 20'000;

    explicit McqBankSmartPickService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // At most `limit` picks; nothing on any failure.
    QCoro::Task<std::optional<practice_plans::McqBankSmartPickResult>> fetch(int limit);

private:
    AccountHttp http_;
};
