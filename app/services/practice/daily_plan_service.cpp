/*
 * Fetches a plan of the day and falls back to a per-account mirror in the preferences when the
 * server gives no usable plan. A request either yields a parsed plan, which then replaces the
 * mirror, or ends in readCache(), where an unreadable mirror becomes an empty optional. The notes
 * and MCQ bank services only supply paths, a mirror key and a log name to this shared template.
 * The smart pick at the end follows the same request steps but has no mirror, so a failure there
 * gives nothing.
 */
#include "app/services/practice/daily_plan_service.h"

#include "app/services/practice/practice_log.h"
#include "app/services/storage/preferences.h"

using namespace practice_plans;

using namespace json_kit;

template <typename Plan>
QCoro::Task<std::optional<Plan>> DailyPlanService<Plan>::today(bool forceRefresh) {
    // The mirror is read by value after the await: this object may be a temporary of the caller.
    const DailyPlanService self = *this;
    // Without a token no request is sent; the mirror can still answer as long as an account is
    // known.
    if (self.http_.token().isEmpty()) co_return self.readCache();
    try {
        PlatformRequest request = forceRefresh ? PlatformRequest::post(QLatin1String(self.place_.refreshPath), "{}", kTimeoutMs)
                                               : PlatformRequest::get(QLatin1String(self.place_.todayPath), kTimeoutMs);
        auto task = self.http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(task);
        // Thrown only to reach the handler below, which logs it before the mirror answers; a
        // status other than 200 or a null plan takes the mirror without a log line.
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) co_return self.readCache();
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) throw std::runtime_error("reply is not a JSON object");
        const Json& plan = valueAt(*body, "plan");
        if (plan.is_null()) co_return self.readCache();
        expectObject(plan, "plan");
        // Parsed before it is mirrored: a plan that makes fromJson throw leaves the last good
        // mirror untouched.
        Plan model = Plan::fromJson(plan);
        self.writeCache(plan);
        co_return model;
    } catch (const std::exception& e) {
        qCDebug(lcPractice).noquote() << QLatin1String(self.place_.logName) + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
    }
    co_return self.readCache();
}

template <typename Plan>
std::optional<Plan> DailyPlanService<Plan>::readCache() const {
    const QString account = http_.account();
    if (account.isEmpty()) return std::nullopt;
    const std::optional<QString> stored = http_.platform().preferences().getString(QLatin1String(place_.mirrorKey));
    if (!stored || stored->isEmpty()) return std::nullopt;
    try {
        const Json mirror = parse(stored->toUtf8());
        // A mirror tagged for another account counts as absent; this check does not delete it.
        if (textForm(valueAt(mirror, "account")) != account) return std::nullopt;
        const Json& plan = valueAt(mirror, "plan");
        expectObject(plan, "plan");
        return Plan::fromJson(plan);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <typename Plan>
void DailyPlanService<Plan>::writeCache(const Json& plan) const {
    // The account's tag travels with the plan so that a later sign-in of someone else on this
    // computer never sees it.
    const Json mirror{{"account", toStd(http_.account())}, {"plan", plan}};
    http_.platform().preferences().setString(QLatin1String(place_.mirrorKey), QString::fromStdString(mirror.dump()));
}

template <typename Plan>
void DailyPlanService<Plan>::clearCache() const {
    http_.platform().preferences().remove(QLatin1String(place_.mirrorKey));
}

// The template bodies live in this source file, so other sources can link only against the plan
// types instantiated here; a further plan type needs its own line.
template class DailyPlanService<StudyPlan>;
template class DailyPlanService<McqBankPlan>;

StudyPlanService::StudyPlanService(AccountHttp http)
    : DailyPlanService<StudyPlan>({"/notes/study-plan/today", "/notes/study-plan/refresh", "study_plan_today_v1", "StudyPlanService.today"},
                                  std::move(http)) {}

McqBankPlanService::McqBankPlanService(AccountHttp http)
    : DailyPlanService<McqBankPlan>(
          {"/mcq-bank/plan/today", "/mcq-bank/plan/refresh", "mcq_bank_plan_today_v1", "McqBankPlanService.today"}, std::move(http)) {}

QCoro::Task<std::optional<McqBankSmartPickResult>> McqBankSmartPickService::fetch(int limit) {
    // Copied into the coroutine, so nothing after the await reads this object, which may be gone
    // by then.
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = http.send(PlatformRequest::get(QStringLiteral("/mcq-bank/smart-pick?limit=%1").arg(limit), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) co_return std::nullopt;
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) throw std::runtime_error("reply is not a JSON object");
        co_return McqBankSmartPickResult::fromJson(*body);
    } catch (const std::exception& e) {
        qCDebug(lcPractice).noquote() << QStringLiteral("McqBankSmartPickService.fetch failed: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}
