#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"

// One concept of the student's last 30 days.
struct APP_EXPORT ConceptStat {
    QString conceptId;
    QString name;
    int attempted = 0;
    int correct = 0;
    double accuracy = 0;  // 0..1
    static ConceptStat fromJson(const Json& json);
};

struct APP_EXPORT ConceptProgressResult {
    QList<ConceptStat> weak;    // in reply order
    QList<ConceptStat> strong;  // in reply order
    double averageAccuracy = 0;
    bool hasData() const { return !weak.isEmpty() || !strong.isEmpty(); }
};

// How the student has done per concept over the last 30 days, and drill sets of unseen questions
// of a concept. The pages of a solution review share one answer for five minutes; it is kept per
// account (another student never sees it) and dropped at sign-out, and a failure is never kept.
// Calls never throw.
class APP_EXPORT ConceptProgressService : public QObject {
    Q_OBJECT
public:
    static constexpr int kWindowDays = 30;
    static constexpr int kDrillLimit = 15;
    static constexpr qint64 kKeepMs = 5 * 60 * 1000;

    explicit ConceptProgressService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    // Nothing when signed out, refused or unreadable.
    QCoro::Task<std::optional<ConceptProgressResult>> fetch();
    // The ids of unseen questions of the concepts, in reply order; empty on any failure.
    QCoro::Task<QStringList> drillQuestionIds(QStringList conceptIds);

    void clearAll() { cache_.clear(); }
    const AccountHttp& http() const { return http_; }

private:
    AccountHttp http_;
    AccountTimedCache<ConceptProgressResult> cache_{kKeepMs};
};
