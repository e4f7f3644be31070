#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QCoroTask>

// Opens the five shared boxes once per process: "sync_queue", "mcq_cache", "mock_cache",
// "downloads", "user_progress" (the sensitive ones sealed, through SecureHive). A box file that
// cannot be read is set aside and recreated empty; a box refused for its key state is left
// closed, never emptied. Never fails.
class APP_EXPORT HiveBoxes {
public:
    static const QStringList& sharedBoxes();
    static QCoro::Task<void> init();
    static bool isReady();
    static void resetForTesting();
};
