#pragma once
#include <QString>
#include <exception>

#include "engine/engine_export.h"

namespace engine {

// The error a channel call answers with: a short machine code and a readable message.
// Handlers throw it; `MethodChannel::invoke` rethrows it in the caller's coroutine.
class ENGINE_EXPORT ChannelError : public std::exception {
public:
    ChannelError(QString code, QString message);

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

    // The answer for a channel nobody registered, or a method its handler does not know.
    static ChannelError notImplemented(const QString& channel, const QString& method);
    // The answer for arguments of the wrong shape.
    static ChannelError badArguments(const QString& method, const QString& detail);

private:
    QString code_;
    QString message_;
    QByteArray what_;
};

inline constexpr const char* kNotImplemented = "not_implemented";
inline constexpr const char* kBadArguments = "bad_arguments";

}  // namespace engine
