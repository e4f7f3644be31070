#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// A proactive card from the tutor with a ready question.
struct DuzeriMoment {
    QString kind;
    QString icon = QStringLiteral("🤖");
    QString title;
    QString body;
    QString prompt;

    static DuzeriMoment fromJson(const Json& json);

    // The preference key that holds when a kind was last dismissed.
    static QString dismissedKey(const QString& kind);
    // True when a kind dismissed at `dismissedAt` (ISO text, maybe unreadable) shows again at
    // `now`: 24 whole hours later, or when there is no readable time.
    static bool showsAgain(const QString& dismissedAt, const QDateTime& now);
};
