#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QUrl>

// Where a queued write goes. The queue keeps the write's route under the service root it was
// made for, not its whole address: the root can move between runs (another server, another
// port), and a write kept with the old address would be sent for good to a server the program
// no longer talks to. An address under no service root is kept whole.
class APP_EXPORT QueuedAddress {
public:
    // The text a queue row keeps for `address`.
    static QString stored(const QUrl& address);
    // The address a row's text is sent to now: its route under today's root. A whole address an
    // earlier version kept under the REST root's path goes to today's REST root too.
    static QUrl replay(const QString& stored);
};
