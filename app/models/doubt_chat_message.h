#pragma once
#include "app/core/app_export.h"
// One message of a per-question doubt chat with the AI tutor, with the sources it cites.
#include <QDateTime>

#include "app/models/json_kit.h"

struct APP_EXPORT DoubtCitation {
    QString type;
    QString title;
    QString topicName;

    static DoubtCitation fromJson(const Json& json);
};

struct APP_EXPORT DoubtChatMessage {
    QString role = QStringLiteral("user");
    QString text;
    std::optional<QDateTime> createdAt;
    QList<DoubtCitation> citations;

    static DoubtChatMessage fromJson(const Json& json);
};
