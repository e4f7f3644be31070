#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>
#include <exception>

// The generic failure of an endpoint method on a status it does not accept; its text form is
// "Exception: " followed by the method's message (callers that show it strip that prefix).
class APP_EXPORT ApiFailure : public std::exception {
public:
    explicit ApiFailure(QString message);
    const QString& message() const { return message_; }
    QString toString() const { return QStringLiteral("Exception: ") + message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QByteArray what_;
};

// A method that needs the sign-in token was called while none is stored; nothing was sent.
class APP_EXPORT MissingTokenError : public std::exception {
public:
    const char* what() const noexcept override { return "No sign-in token is stored; the request was not sent"; }
};

// An accepted reply whose body is not JSON of the expected shape.
class APP_EXPORT ApiDecodingError : public std::exception {
public:
    explicit ApiDecodingError(QString detail);
    const char* what() const noexcept override { return what_.constData(); }

private:
    QByteArray what_;
};
