#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/cleanup/shared_outcome.h"

class HttpTransport;

// How the cohort did on one question: the timing the time insight compares against and the
// accuracy. The zero value (nothing known) has zeros and no median or rank-1 time.
struct APP_EXPORT QuestionStats {
    qint64 avgTimeMs = 0;
    std::optional<qint64> medianTimeMs;
    std::optional<qint64> rank1TimeMs;
    int accuracyPercent = 0;
    int totalAttempts = 0;

    // Whole seconds, halves away from zero (1500 ms is 2 s, 1499 ms is 1 s).
    qint64 avgTimeSeconds() const { return wholeSeconds(avgTimeMs); }
    std::optional<qint64> rank1TimeSeconds() const { return rank1TimeMs ? std::optional<qint64>(wholeSeconds(*rank1TimeMs)) : std::nullopt; }
    static qint64 wholeSeconds(qint64 ms) { return ms < 0 ? -((-ms + 500) / 1000) : (ms + 500) / 1000; }
    // Integers read leniently: numbers are cut, numeric text is parsed, anything else is absent.
    static QuestionStats fromJson(const Json& json);
};

// The cohort's statistics of the questions on the answered practice page. The server's answers
// are kept for the run per account and question, "no statistics" included, and concurrent asks
// for one question share one request. A failure to get any answer (time-out, lost connection,
// server fault) is not kept: the next answered page asks again. The zero value comes back on
// every failure; the call never fails.
class APP_EXPORT QuestionStatsService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 10'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit QuestionStatsService(HttpTransport* client = nullptr, QObject* parent = nullptr);

    QCoro::Task<QuestionStats> get(QString questionId);
    // Sign-out: forgets every kept answer; replies still on the way reach their callers but are
    // not kept.
    void clearAll();

private:
    QCoro::Task<void> load(QString key, QString questionId, QString token, std::shared_ptr<SharedOutcome<QuestionStats>> outcome);

    HttpTransport* client_;
    quint64 epoch_ = 0;  // moves on at each clearAll
    QHash<QString, std::shared_ptr<SharedOutcome<QuestionStats>>> stats_;  // by account "::" id
};
