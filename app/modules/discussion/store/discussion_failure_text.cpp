#include "app/modules/discussion/store/discussion_failure_text.h"

#include <QRegularExpression>

#include "app/core/network/network_service.h"
#include "app/modules/discussion/store/discussion_log.h"

namespace discussion_failure_text {

QString forStudent(const QString& error) {
    qCDebug(lcDiscussion).noquote() << QStringLiteral("[Discussion] load failed: ") + error;
    // The loads word a reply of another status as "… failed (<status>)".
    static const QRegularExpression statusReply(QStringLiteral("failed \\((\\d{3})\\)$"));
    const QRegularExpressionMatch status = statusReply.match(error.trimmed());
    const bool serverAnswered = status.hasMatch();
    // A thread's lookup by question that the server does not know.
    if (serverAnswered && status.captured(1) == QLatin1String("404") && error.startsWith(QLatin1String("lookup failed")))
        return QStringLiteral("This discussion couldn't be found.");
    if (!serverAnswered && NetworkService::instance().status() == ConnectionStatus::offline)
        return QStringLiteral("You're offline. Check your connection and try again.");
    return QStringLiteral("Something went wrong on our side. Please try again in a moment.");
}

}  // namespace discussion_failure_text
