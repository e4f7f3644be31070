#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/models/json_kit.h"

// The offline storage policy: per performance tier, unless the disk holding the documents
// folder has less than 200 MB free, in which case the low-disk policy applies whatever the tier.
class APP_EXPORT AdaptiveStorage {
public:
    static constexpr qint64 kLowDiskMb = 200;
    // Assumed when the machine cannot tell its free space (neither low nor warning).
    static constexpr qint64 kUnknownFreeMb = 2000;

    // The policy map; a tier map also says "warn_low_storage" (below 500 / 300 / 200 MB free on
    // the low / medium / high tier). Never fails.
    static QCoro::Task<Json> getConfig();
    // Free space, in whole MB, of the volume that holds the documents folder.
    static QCoro::Task<qint64> freeDiskMB();
};
