#pragma once
#include <QString>
#include <optional>
#include <stdexcept>

// What the tutor's mode starts throw on an unexpected status: the server's message, its error
// code when it gave one, and the status. `isRateLimit` recognises the day's message cap.
class DuzeriApiException : public std::runtime_error {
public:
    DuzeriApiException(QString message, std::optional<QString> code, int statusCode)
        : std::runtime_error(describe(message, code, statusCode).toStdString()),
          message_(std::move(message)), code_(std::move(code)), statusCode_(statusCode) {}

    const QString& message() const { return message_; }
    const std::optional<QString>& code() const { return code_; }
    int statusCode() const { return statusCode_; }
    bool isRateLimit() const { return code_ == QStringLiteral("DUZERI_RATE_LIMIT") || statusCode_ == 429; }
    // "DuzeriApiException(<status>[/<code>]): <message>"
    QString toString() const { return describe(message_, code_, statusCode_); }

private:
    static QString describe(const QString& message, const std::optional<QString>& code, int status) {
        return QStringLiteral("DuzeriApiException(") + QString::number(status) + (code ? QStringLiteral("/") + *code : QString()) +
               QStringLiteral("): ") + message;
    }
    QString message_;
    std::optional<QString> code_;
    int statusCode_;
};
