#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "app/models/json_kit.h"
#include "app/services/cleanup/shared_outcome.h"

class HttpTransport;

// The server's note on a question's answer distribution for one picked letter.
struct APP_EXPORT DistributionInsight {
    QString headline;
    QString body;
    QString tone = QStringLiteral("info");  // "success", "warn" or "info"
    QString generatedBy;

    bool isEmpty() const { return headline.trimmed().isEmpty(); }
    static DistributionInsight fromJson(const Json& json);
};

// The note on how other students answered a question, for the option the student picked. A
// note read successfully is kept for the run per account, question and letter; concurrent asks
// share one request; anything else gives the empty note, which is not kept (a later ask tries
// again). Never fails.
class APP_EXPORT DistributionInsightService : public QObject {
    Q_OBJECT
public:
    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit DistributionInsightService(HttpTransport* client = nullptr, QObject* parent = nullptr);

    // `letter` in any case; it is sent and kept in upper case.
    QCoro::Task<DistributionInsight> get(QString questionId, QString letter);
    // Sign-out: forgets every kept note; replies still on the way are not kept.
    void clearAll();

private:
    QCoro::Task<void> load(QString key, QString questionId, QString letter, QString token,
                           std::shared_ptr<SharedOutcome<DistributionInsight>> outcome);

    HttpTransport* client_;
    quint64 epoch_ = 0;
    QHash<QString, DistributionInsight> notes_;  // by account "::" id "|" letter
    QHash<QString, std::shared_ptr<SharedOutcome<DistributionInsight>>> inFlight_;
};
