#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/services/platform/update_info.h"

class DesktopUpdater;

// Turns one update offer of the version check into what the user sees: the desktop updater
// for self-distributed builds, the Microsoft Store dialogs, or the invitation to move to the
// Store. Stateless; dialogs show only while `context` is still on screen, otherwise the flow
// ends silently.
class APP_EXPORT WindowsUpdateManager {
public:
    static constexpr int kScheduledCheckSeconds = 3600;

    static QCoro::Task<void> handleUpdate(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater);
    // Gives the updater its feed and the hourly background check; failures are swallowed.
    static QCoro::Task<void> bootstrapSelfDistributed(QString feedUrl, DesktopUpdater* updater);

    // The updater's own checks. In the background its prompt shows only when a newer version
    // exists; with dialogs it also says when the app is up to date. Both throw when the check
    // fails (the callers fall back to the download page).
    static QCoro::Task<void> checkInBackground(QPointer<QWidget> context, DesktopUpdater* updater);
    static QCoro::Task<void> checkWithDialogs(QPointer<QWidget> context, DesktopUpdater* updater);

    // "ms-windows-store://pdp/?productid=…" from the product id when there is no store URL;
    // empty when there is neither.
    static QString storeTarget(const WindowsUpdatePayload& payload);

private:
    static QCoro::Task<void> handleSelfDistributed(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> feedAndCheck(QPointer<QWidget> context, QString feed, bool background, DesktopUpdater* updater);
    // Waits for an updater step; when it fails, the direct download page opens instead.
    static QCoro::Task<void> withDownloadFallback(QCoro::Task<void> step, WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> handleMicrosoftStore(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> handleTransition(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> showForcedUpdate(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> showStoreDialog(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater,
                                             bool forced, QString message, QString title);
    static QCoro::Task<void> openMicrosoftStore(WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> openDirectDownload(WindowsUpdatePayload payload, DesktopUpdater* updater);
    static QCoro::Task<void> showUpdaterPrompt(QPointer<QWidget> context, QVariantMap found, DesktopUpdater* updater);
};
