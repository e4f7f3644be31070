#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <optional>

#include "app/services/platform/platform_http.h"

// The answer to a request for a deletion code.
struct APP_EXPORT DeleteRequestResult {
    bool success = false;
    QString maskedIdentifier;            // where the code went
    bool alreadyScheduled = false;       // a deletion is already in its grace period
    std::optional<QDateTime> deletionDueAt;
    std::optional<QString> hint;         // failure only
    static DeleteRequestResult fromJson(const Json& json);
};

// The answer to the code check.
struct APP_EXPORT DeleteVerifyResult {
    bool success = false;
    std::optional<QDateTime> deletionDueAt;
    int graceDaysRemaining = 0;
    std::optional<QString> errorMessage;  // failure with a known code only
    static DeleteVerifyResult fromJson(const Json& json);
};

// The account's deletion state.
struct APP_EXPORT DeleteStatus {
    bool success = false;
    bool inGrace = false;
    std::optional<QDateTime> deletionDueAt;
    int daysRemaining = 0;
    static DeleteStatus fromJson(const Json& json);
};

// The self-service account deletion: request a code by phone or e-mail, confirm it, read the
// scheduled state, cancel within the grace period. Nothing (false) means not signed in, no
// 200 reply, or a reply that could not be read; the screen shows that as a network error.
class APP_EXPORT AccountDeletionService : public QObject {
    Q_OBJECT
public:
    explicit AccountDeletionService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<std::optional<DeleteRequestResult>> requestDeletion(QString channel);
    QCoro::Task<std::optional<DeleteVerifyResult>> verifyDeletion(QString channel, QString code);
    QCoro::Task<std::optional<DeleteStatus>> status();
    QCoro::Task<bool> cancelDeletion();

private:
    // The decoded object of a 200 reply; nothing when signed out or the status is not 200;
    // throws when the body is not a JSON object.
    QCoro::Task<std::optional<Json>> call(QByteArray method, QString path, QByteArray body, qint64 timeoutMs);

    PlatformHttp http_;
};
