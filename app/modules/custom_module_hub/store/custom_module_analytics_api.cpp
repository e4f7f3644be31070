/*
 * Fetches one module's analytics and turns the reply into a CustomModuleAnalytics value. The
 * coroutine get sends the request, and its parser looks for a "data" object, which fromJson then
 * reads field by field. Absent or wrongly typed figures become 0 instead of failing the whole
 * reply, so nothing is returned only for a failed read or an envelope without that object.
 * dateLabel stands apart and words a session's date text for display.
 */
#include "app/modules/custom_module_hub/store/custom_module_analytics_api.h"

#include <cmath>

#include "app/services/platform/platform_http.h"

namespace {

// The type is tested before get, which throws on a mismatch. 72 and 72.5 both pass; null, "72" and
// a missing key give 0.
double analyticsNumber(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

CustomModuleAnalytics CustomModuleAnalytics::fromJson(const Json& data) {
    CustomModuleAnalytics a;
    const auto module = data.find("module");
    // timesCompleted is set only in this branch: a summary that lacks the count gives 0, while a
    // reply without a summary leaves it empty.
    if (module != data.end() && module->is_object()) {
        a.timesCompleted = qint64(analyticsNumber(*module, "timesCompleted"));
        a.bestAccuracy = analyticsNumber(*module, "bestAccuracy");
        a.averageAccuracy = analyticsNumber(*module, "averageAccuracy");
    }
    const auto sessions = data.find("sessions");
    if (sessions != data.end() && sessions->is_array())
        for (const Json& row : *sessions) {
            if (!row.is_object()) continue;
            Session s;
            s.accuracy = analyticsNumber(row, "accuracy");
            s.correct = qint64(analyticsNumber(row, "correct"));
            s.incorrect = qint64(analyticsNumber(row, "incorrect"));
            s.skipped = qint64(analyticsNumber(row, "skipped"));
            const auto at = row.find("attemptedAt");
            if (at != row.end() && at->is_string()) s.attemptedAt = QString::fromStdString(at->get<std::string>());
            a.sessions << s;
        }
    return a;
}

QString CustomModuleAnalytics::dateLabel(const QString& attemptedAt) {
    const QDateTime at = QDateTime::fromString(attemptedAt, Qt::ISODateWithMs);
    if (!at.isValid()) return QStringLiteral("\u2014");
    // A time with a zone designator is shown on the student's clock, as the module's attempts
    // card shows the same hand-in: in UTC the two screens named one attempt by two times. A
    // time without one is read as written.
    const QDateTime shown = at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
    return shown.toString(QStringLiteral("yyyy-MM-dd \u00B7 HH:mm"));
}

QCoro::Task<std::optional<CustomModuleAnalytics>> CustomModuleAnalyticsApi::get(QString moduleId) const {
    // A copy in the coroutine's own frame, so the request does not depend on the api object living
    // on while it is suspended.
    const CustomModuleHttp http = http_;
    auto task = http.read<std::optional<CustomModuleAnalytics>>(
        PlatformRequest::get(QStringLiteral("/CustomTest/analytics/") + PlatformHttp::seg(moduleId), kTimeoutMs),
        QStringLiteral("Analytics.get(%1) failed: ").arg(moduleId), [](const Json& envelope) -> std::optional<CustomModuleAnalytics> {
            const auto data = envelope.find("data");
            if (data == envelope.end() || !data->is_object()) return std::nullopt;
            return CustomModuleAnalytics::fromJson(*data);
        });
    auto result = co_await std::move(task);
    // Two layers of optional: the outer is empty when the read brought no value, the inner when
    // the parser found no "data" object. Both end as nothing.
    if (!result || !*result) co_return std::nullopt;
    co_return **result;
}
