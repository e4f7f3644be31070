#pragma once
#include "app/api_service/api_errors.h"

// An endpoint's failure where the server said why it refused (its reply's "err.message",
// "message" or "error"): `reason()` is that text, for the screens that tell the student what was
// refused instead of a generic failure.
class APP_EXPORT ApiRefusal : public ApiFailure {
public:
    ApiRefusal(QString message, QString reason) : ApiFailure(std::move(message)), reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }
    // The server's reason in a refusal's body; empty when it gives none.
    static QString reasonIn(const QByteArray& body);

private:
    QString reason_;
};
