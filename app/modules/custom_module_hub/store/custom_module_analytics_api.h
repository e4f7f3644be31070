#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/services/custom_modules/custom_module_http.h"

// One module's session history: how often it was completed, its best and average accuracy and
// one row per timed session.
struct CustomModuleAnalytics {
    struct Session {
        double accuracy = 0;
        qint64 correct = 0;
        qint64 incorrect = 0;
        qint64 skipped = 0;
        QString attemptedAt;
    };
    std::optional<qint64> timesCompleted;  // none: the reply had no module summary
    double bestAccuracy = 0;
    double averageAccuracy = 0;
    QList<Session> sessions;

    // From the reply's "data" object; objects only in the session list.
    static CustomModuleAnalytics fromJson(const Json& data);
    // "2025-02-04 · 09:05" in the date's own zone; "—" when it does not read.
    static QString dateLabel(const QString& attemptedAt);
    // A session's colour: 70 % and above success, 40 up to 70 accent, below 40 danger (wider
    // than the hub's cards: one session is a noisier figure than a topic's).
    enum class Band { success, accent, danger };
    static Band band(double accuracy) { return accuracy >= 70 ? Band::success : accuracy >= 40 ? Band::accent : Band::danger; }
};

// GET "/CustomTest/analytics/<module id>" with the stored token, within 10 seconds; nothing
// when signed out, for another status, on a failure or without a "data" object.
class CustomModuleAnalyticsApi {
public:
    static constexpr qint64 kTimeoutMs = 10'000;
    explicit CustomModuleAnalyticsApi(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}
    QCoro::Task<std::optional<CustomModuleAnalytics>> get(QString moduleId) const;

private:
    CustomModuleHttp http_;
};
