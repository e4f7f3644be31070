/*
 * Hands the services the functions by which they reach the window: a presenter and a fallback
 * context for session health, and a presenter for the notifier. The notifier's presenter starts a
 * coroutine that tries the host's notification channel first and turns to a toast only when that
 * attempt throws.
 */
#include "app/modules/attempt_engine/view/attempt_engine_view_hooks.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/local_notifier.h"
#include "app/modules/attempt_engine/store/session_health.h"
#include "app/modules/attempt_engine/store/srs_daily_reminder_service.h"
#include "app/modules/attempt_engine/view/storage_full_notice.h"
#include "app/widgets/bottom_toast.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace attempt_engine_view {

namespace {

// A due reminder goes to the desktop's notifications through the host; without them (no
// system tray) it shows over the app's window.
QCoro::Task<void> showReminder(QString title, QString body) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kLocalNotifications));
    try {
        // A failure of either call, initialize or show, lands in the same handler and leads to the
        // toast.
        auto init = channel.invoke(QStringLiteral("initialize"), QVariantMap{{QStringLiteral("appName"), QStringLiteral("pelskora_lms")}});
        co_await std::move(init);
        auto show = channel.invoke(QStringLiteral("show"), QVariantMap{{QStringLiteral("id"), SrsDailyReminderService::kNotificationId},
                                                                      {QStringLiteral("title"), title},
                                                                      {QStringLiteral("body"), body}});
        co_await std::move(show);
        // Leaving here keeps a reminder the host accepted from being shown a second time as a
        // toast.
        co_return;
    } catch (const std::exception& e) {
        qCDebug(lcAttempt).noquote() << "[SrsDailyReminder] desktop notification not shown: " + QString::fromUtf8(e.what());
    }
    // The fallback stands after the handler because C++ allows no co_await inside a catch block.
    // The cast gives null when the navigator's context is not a widget, and with no active window
    // either the reminder is dropped.
    QPointer<QWidget> window = qobject_cast<QWidget*>(appNavigatorKey().currentContext());
    if (!window) window = QApplication::activeWindow();
    if (!window) co_return;
    auto toast = BottomToast::showSnackBar(window, title + QStringLiteral(" — ") + body, AppTokens::accent(window), 6000);
    co_await std::move(toast);
}

}  // namespace

void installHooks(AttemptEngineServices& services) {
    services.sessionHealth().setNoticePresenter(&StorageFullNotice::present);
    // The context is looked up at each call, so it is the one current then, not the one at
    // installation.
    services.sessionHealth().setFallbackContext([]() -> QObject* { return appNavigatorKey().currentContext(); });
    services.notifier().setPresenter([](const QString& title, const QString& body) {
        // showReminder takes both strings by value, so its coroutine keeps its own copies after
        // the presenter's references are gone.
        startTask(QStringLiteral("SrsDailyReminder.show"), showReminder(title, body));
    });
}

}  // namespace attempt_engine_view
