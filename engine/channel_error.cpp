/*
 * Builds the errors a channel call answers with, composing the text for what() once, at
 * construction.
 */
#include "engine/channel_error.h"

namespace engine {

// what_ reads the members, not the moved-from parameters, so it must stay declared after both:
// "failed" and "disk full" give "failed: disk full".
ChannelError::ChannelError(QString code, QString message)
    : code_(std::move(code)), message_(std::move(message)),
      what_((code_ + QStringLiteral(": ") + message_).toUtf8()) {}

ChannelError ChannelError::notImplemented(const QString& channel, const QString& method) {
    return ChannelError(QString::fromLatin1(kNotImplemented),
                        QStringLiteral("%1.%2 is not implemented").arg(channel, method));
}

ChannelError ChannelError::badArguments(const QString& method, const QString& detail) {
    return ChannelError(QString::fromLatin1(kBadArguments), QStringLiteral("%1: %2").arg(method, detail));
}

}  // namespace engine
