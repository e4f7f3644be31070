#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>

// A discussion post kept on the device until it can be sent.
struct APP_EXPORT DiscussionDraft {
    qint64 id = 0;
    QString kind;  // "new_thread", "reply" or "solution"
    QString title;
    QString body;
    QString parentId;
    QString questionId;
    QDateTime createdAt;
    bool submitted = false;
};
