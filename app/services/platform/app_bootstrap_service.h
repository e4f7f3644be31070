#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

// The app's own start-up hook, started once after the first frame with the other background
// steps. The desktop client has no start-up work for it, so starting completes at once; it holds
// no state, so there is no object to make or share.
class APP_EXPORT AppBootstrapService {
public:
    static QCoro::Task<void> start();
};
