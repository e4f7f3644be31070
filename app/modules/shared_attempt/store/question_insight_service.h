#pragma once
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
// accuracy. The empty value (nothing known) has zeros.
struct QuestionStats {
    qint64 avgTimeMs = 0;
    std::optional<qint64> medianTimeMs;
    std::optional<qint64> rank1TimeMs;
    int accuracyPercent = 0;
    int totalAttempts = 0;

    qint64 avgTimeSeconds() const { return (avgTimeMs + 500) / 1000; }
    std::optional<qint64> rank1TimeSeconds() const {
        return rank1TimeMs ? std::optional<qint64>((*rank1TimeMs + 500) / 1000) : std::nullopt;
    }
    static QuestionStats fromJson(const Json& json);
};

// The server's note on a question's answer distribution for one picked letter.
struct DistributionInsight {
    QString headline;
    QString body;
    QString tone = QStringLiteral("info");  // "success", "warn" or "info"
    QString generatedBy;

    bool isEmpty() const { return headline.trimmed().isEmpty(); }
    static DistributionInsight fromJson(const Json& json);
};

// Per-question insights of the answered page: the cohort's statistics and the distribution note.
// Results are kept in memory for the run and concurrent asks for one key share one request.
// Neither call fails: without a sign-in, on another status or on any error the empty value comes
// back (and an empty note is not kept, so a later ask tries again).
class QuestionInsightService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 10'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit QuestionInsightService(HttpTransport* client = nullptr, QObject* parent = nullptr);

    QCoro::Task<QuestionStats> stats(QString questionId);
    // `letter` is sent in upper case; the note is kept under the id and that letter.
    QCoro::Task<DistributionInsight> distributionInsight(QString questionId, QString letter);
    // Sign-out: forgets every kept answer; replies still on the way reach their callers but are
    // not kept.
    void clearAll();

private:
    QCoro::Task<std::optional<Json>> get(QString path, bool needsSuccessFlag);
    QCoro::Task<void> loadStats(QString questionId, std::shared_ptr<SharedOutcome<QuestionStats>> outcome);
    QCoro::Task<void> loadInsight(QString questionId, QString letter, std::shared_ptr<SharedOutcome<DistributionInsight>> outcome);

    HttpTransport* client_;
    quint64 epoch_ = 0;  // moves on at each clearAll
    QHash<QString, std::shared_ptr<SharedOutcome<QuestionStats>>> stats_;
    QHash<QString, DistributionInsight> notes_;
    QHash<QString, std::shared_ptr<SharedOutcome<DistributionInsight>>> notesInFlight_;
};
