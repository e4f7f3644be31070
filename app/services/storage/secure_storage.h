#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QCoroTask>
#include <optional>

// The secure-storage plug-in (credential store) as seen by the app: read, write and delete of
// named text entries. Every call may throw engine::ChannelError.
class APP_EXPORT SecureStorage {
public:
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<void> write(QString key, QString value);
    static QCoro::Task<void> remove(QString key);
    // The channel the plug-in answers on.
    static QString channelName();
};
