#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"
#include "app/services/practice/practice_state.h"

// What a request for a fresh practice session gave.
struct APP_EXPORT PracticeRestartResult {
    bool ok = false;
    std::optional<QString> sessionId;
};

// The client of the server-side practice session of one exam: whether the student has one and
// its progress, and a fresh session on request. Answers are kept 30 s per account and exam so
// that screens can rebuild without a request each time. It also carries the counter that says
// topic accuracies went stale (the practice insights raise it, MCQ-bank screens listen).
class APP_EXPORT PracticeOverviewService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int topicAccuracyVersion READ topicAccuracyVersion NOTIFY topicAccuracyVersionChanged)
public:
    static constexpr qint64 kLifetimeMs = 30'000;

    explicit PracticeOverviewService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    // The exam's practice state; the not-started state on any failure (never throws).
    QCoro::Task<PracticeState> getActive(QString examId, bool force = false);
    // Asks for a fresh session; on success the exam's cached state is dropped.
    QCoro::Task<PracticeRestartResult> restart(QString examId);
    // Drops the exam's cached state.
    void invalidate(const QString& examId);
    // Forgets every account's answers (sign-out).
    void clearAll();

    // Raised each time topic accuracies went stale.
    int topicAccuracyVersion() const { return topicAccuracyVersion_; }
    void bumpTopicAccuracyVersion();

    const AccountHttp& http() const { return http_; }

signals:
    void topicAccuracyVersionChanged(int version);

private:
    QCoro::Task<PracticeState> fetchActive(QString examId, QString account);

    AccountHttp http_;
    AccountTimedCache<PracticeState> cache_{kLifetimeMs};
    // Raised by every invalidation: a reply requested before it is never stored after it.
    quint64 generation_ = 0;
    int topicAccuracyVersion_ = 0;
};
