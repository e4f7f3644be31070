#include "app/modules/attempt_engine/view/attempt_engine_view_hooks.h"

#include <QApplication>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/local_notifier.h"
#include "app/modules/attempt_engine/store/session_health.h"
#include "app/modules/attempt_engine/view/storage_full_notice.h"
#include "app/widgets/bottom_toast.h"

namespace attempt_engine_view {

void installHooks(AttemptEngineServices& services) {
    services.sessionHealth().setNoticePresenter(&StorageFullNotice::present);
    // A due reminder shows over the app's window while the program runs.
    services.notifier().setPresenter([](const QString& title, const QString& body) {
        auto* window = qobject_cast<QWidget*>(appNavigatorKey().currentContext());
        if (!window) window = QApplication::activeWindow();
        if (!window) return;
        startTask(QStringLiteral("SrsDailyReminder"),
                  BottomToast::showSnackBar(window, title + QStringLiteral(" — ") + body, AppTokens::accent(window), 6000));
    });
}

}  // namespace attempt_engine_view
