/*
 * Leads the user from an update payload to an installer, a store page or a download page,
 * depending on how the program was distributed. handleUpdate picks the branch: self-distributed
 * builds set a feed and let the updater check it, while the two store branches ask in a dialog and
 * then open the store. Dialogs report back through one result value, which confirmed turns into a
 * yes or no. The flows are coroutines whose window and updater can be destroyed while they wait,
 * so QPointers are tested before a dialog is shown and after many of the waits.
 */
#include "app/widgets/windows_update_manager.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/services/platform/desktop_updater.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/update_dialog.h"

Q_LOGGING_CATEGORY(lcWindowsUpdate, "app.update.flows")

using sheet_parts::CtaButton;

namespace windows_update_detail {

// The result that stands for the main action; addGo closes with it and confirmed compares against
// it, so both must use this constant.
const QString kGo = QStringLiteral("go");

// The QPointer turns null when the widget is destroyed, so a context that died during a wait
// counts as off screen, just like a hidden one.
bool onScreen(const QPointer<QWidget>& context) { return context && context->isVisible(); }

// Folds a missing value and an empty one into the same case, so callers need only test isEmpty.
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

// Shows `dialog` over `context` and answers whether it was closed through its main action.
QCoro::Task<bool> confirmed(QPointer<QWidget> context, UpdateDialog* dialog, bool forced) {
    // Callers add the body and the actions before they call this, so the fit sees the finished
    // content.
    dialog->fitBody();
    auto shown = kit_host::showDialog(context, dialog, !forced);
    const QVariant result = co_await std::move(shown);
    // Any result other than "go" reads as a no, so a dialog closed in another way never starts the
    // action.
    co_return result.toString() == kGo;
}

// Closes without handing over a result of its own. Callers leave this button out of forced
// dialogs.
void addLater(UpdateDialog* dialog) {
    QPointer<UpdateDialog> self(dialog);
    dialog->addAction(CtaButton::Kind::ghost, QStringLiteral("Later"), QString(), [self] { kit_host::close(self); }, QStringLiteral("LaterButton"));
}

void addGo(UpdateDialog* dialog, const QString& label, const QString& icon, const QString& objectName) {
    // The lambda holds a QPointer, not the raw pointer, so it doesn't keep a dangling address if
    // the dialog is destroyed first.
    QPointer<UpdateDialog> self(dialog);
    dialog->addAction(CtaButton::Kind::primary, label, icon, [self] { kit_host::close(self, kGo); }, objectName);
}

// The framed "Why switch?" box of the invitation to move to the Store.
QWidget* whySwitchBox() {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12);
    box->setObjectName(QStringLiteral("WhySwitchBox"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    col->addWidget(sheet_parts::text(QStringLiteral("Why switch?"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 800); }, box));
    // The lines hold non-ASCII dashes, hence fromUtf8 below.
    for (const char* line : {"Automatic updates — always latest", "Verified by Microsoft — trusted source", "Better Windows integration"})
        col->addWidget(UpdateDialog::bulletLine(QString::fromUtf8(line)));
    return box;
}

}  // namespace windows_update_detail

namespace wud = windows_update_detail;

QCoro::Task<void> WindowsUpdateManager::handleUpdate(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    // A null updater ends the flow here, which lets the handlers below use it without testing it
    // first.
    if (payload.type == QLatin1String("none") || !updater) co_return;
    switch (payload.distribution) {
    case WindowsDistribution::selfDistributed: {
        // The payload is moved into the handler's own coroutine frame, so it stays valid across
        // that handler's waits; it must not be read here afterwards.
        auto flow = handleSelfDistributed(context, std::move(payload), updater);
        co_await std::move(flow);
        break;
    }
    case WindowsDistribution::microsoftStore: {
        auto flow = handleMicrosoftStore(context, std::move(payload), updater);
        co_await std::move(flow);
        break;
    }
    case WindowsDistribution::transitioning: {
        auto flow = handleTransition(context, std::move(payload), updater);
        co_await std::move(flow);
        break;
    }
    }
}

QCoro::Task<void> WindowsUpdateManager::handleSelfDistributed(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    const QString feed = wud::text(payload.appcastUrl);
    // With no feed there is nothing to check, so the download page opens at once and no dialog is
    // shown, whatever the payload's type.
    if (feed.isEmpty()) {
        auto open = openDirectDownload(payload, updater);
        co_await std::move(open);
        co_return;
    }
    if (payload.type == QLatin1String("force")) {
        auto forced = showForcedUpdate(context, payload, updater);
        co_await std::move(forced);
        co_return;
    }
    // "soft" checks quietly and speaks up only for a new version; the other types reaching this
    // line also get the "up to date" dialog. The step is created in its own statement because the
    // next one moves the payload, whose type is read here.
    auto step = feedAndCheck(context, feed, payload.type == QLatin1String("soft"), updater);
    auto flow = withDownloadFallback(std::move(step), std::move(payload), updater);
    co_await std::move(flow);
}

// The feed has to be in place before the check, which asks whatever feed the updater holds at that
// moment.
QCoro::Task<void> WindowsUpdateManager::feedAndCheck(QPointer<QWidget> context, QString feed, bool background, DesktopUpdater* updater) {
    QPointer<DesktopUpdater> guard(updater);
    auto setFeed = updater->setFeedUrl(feed);
    co_await std::move(setFeed);
    // Setting the feed may outlast the updater, and the raw pointer can't show that; the guard
    // can.
    if (!guard) co_return;
    auto check = background ? checkInBackground(context, updater) : checkWithDialogs(context, updater);
    co_await std::move(check);
}

// Takes a step that is already running: a QCoro task starts when it is called and keeps its
// exception until it is awaited. That is why a step created outside the try block still has its
// failure caught here.
QCoro::Task<void> WindowsUpdateManager::withDownloadFallback(QCoro::Task<void> step, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    QPointer<DesktopUpdater> guard(updater);
    // C++ doesn't allow co_await inside a catch handler, so the failure is only noted there and
    // the page is opened after it.
    bool failed = false;
    try {
        co_await std::move(step);
    } catch (const std::exception& e) {
        qCInfo(lcWindowsUpdate).noquote() << "the desktop updater failed, opening the download page:" << e.what();
        failed = true;
    }
    if (failed && guard) {
        // This runs outside the try block, so an exception from opening the page goes on to the
        // caller.
        auto open = openDirectDownload(std::move(payload), updater);
        co_await std::move(open);
    }
}

// Shows the payload's own notes first and contacts the updater only after "Update now". The
// payload must stay intact until the fallback takes it at the end.
QCoro::Task<void> WindowsUpdateManager::showForcedUpdate(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    if (!wud::onScreen(context)) co_return;
    QPointer<DesktopUpdater> guard(updater);
    auto* dialog = new UpdateDialog(QStringLiteral("system_update"), &AppTokens::accent, QStringLiteral("Update required"));
    dialog->body()->addWidget(UpdateDialog::releaseNotes(payload.latestVersion, wud::text(payload.releaseNotes), payload.releaseNotesBullets));
    wud::addGo(dialog, QStringLiteral("Update now"), QString(), QStringLiteral("UpdateNowButton"));
    // Passing true marks the dialog as forced, in line with the missing "Later" button.
    auto shown = wud::confirmed(context, dialog, true);
    if (!(co_await std::move(shown)) || !guard) co_return;
    // The check uses the feed the updater already has (set at start or by an earlier offer).
    auto step = checkWithDialogs(context, updater);
    // If the check throws, the payload's download page opens instead, as in the flow that isn't
    // forced.
    auto flow = withDownloadFallback(std::move(step), std::move(payload), updater);
    co_await std::move(flow);
}

QCoro::Task<void> WindowsUpdateManager::handleMicrosoftStore(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    const bool forced = payload.type == QLatin1String("force");
    // The texts are built before the payload is moved into showStoreDialog. For type "force" and
    // version 2.1.0 the message starts "Version 2.1.0 is required to continue"; for other types it
    // is "Version 2.1.0 is available on the Microsoft Store."
    const QString message = forced ? QStringLiteral("Version ") + payload.latestVersion +
                                         QStringLiteral(" is required to continue. Please update from the Microsoft Store.")
                                   : QStringLiteral("Version ") + payload.latestVersion + QStringLiteral(" is available on the Microsoft Store.");
    const QString title = forced ? QStringLiteral("Update required") : QStringLiteral("Update available");
    auto dialog = showStoreDialog(context, std::move(payload), updater, forced, message, title);
    co_await std::move(dialog);
}

QCoro::Task<void> WindowsUpdateManager::showStoreDialog(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater,
                                                        bool forced, QString message, QString title) {
    if (!wud::onScreen(context)) co_return;
    QPointer<DesktopUpdater> guard(updater);
    auto* dialog = new UpdateDialog(QStringLiteral("storefront"), &AppTokens::accent, title);
    dialog->addBodyText(message, [](const QObject* c) { return AppTokens::body(c); }, QStringLiteral("StoreMessage"));
    // Notes without bullet lines are left out here: the message already names the version.
    if (!payload.releaseNotesBullets.isEmpty())
        dialog->body()->addWidget(UpdateDialog::releaseNotes(payload.latestVersion, wud::text(payload.releaseNotes), payload.releaseNotesBullets));
    if (!forced) wud::addLater(dialog);
    wud::addGo(dialog, QStringLiteral("Open Microsoft Store"), QStringLiteral("storefront"), QStringLiteral("OpenStoreButton"));
    auto shown = wud::confirmed(context, dialog, forced);
    // Declining and losing the updater end the same way: nothing is opened.
    if (!(co_await std::move(shown)) || !guard) co_return;
    auto open = openMicrosoftStore(std::move(payload), updater);
    co_await std::move(open);
}

QCoro::Task<void> WindowsUpdateManager::handleTransition(QPointer<QWidget> context, WindowsUpdatePayload payload, DesktopUpdater* updater) {
    if (!wud::onScreen(context)) co_return;
    QPointer<DesktopUpdater> guard(updater);
    // Read before the waits and the later move of the payload; it decides both the "Later" button
    // and how the dialog is shown.
    const bool forced = payload.type == QLatin1String("force");
    auto* dialog = new UpdateDialog(QStringLiteral("storefront"), &AppTokens::accent, QStringLiteral("Moving to Microsoft Store"));
    dialog->addBodyText(QStringLiteral("Morventa ZQD is now on the Microsoft Store. Please install from the Store — your data and "
                                       "progress will sync when you log in with the same account."),
                        [](const QObject* c) { return AppTokens::body(c); }, QStringLiteral("TransitionMessage"));
    dialog->body()->addWidget(wud::whySwitchBox());
    if (!forced) wud::addLater(dialog);
    wud::addGo(dialog, QStringLiteral("Get from Microsoft Store"), QStringLiteral("storefront"), QStringLiteral("GetFromStoreButton"));
    auto shown = wud::confirmed(context, dialog, forced);
    if (!(co_await std::move(shown)) || !guard) co_return;
    auto open = openMicrosoftStore(std::move(payload), updater);
    co_await std::move(open);
}

// A full store address wins and is used unchanged. Otherwise the link is built from the product
// id, percent-encoded so that reserved characters can't alter the query: an id "A B" ends the link
// with productid=A%20B. With neither, the result is empty and openMicrosoftStore opens nothing.
QString WindowsUpdateManager::storeTarget(const WindowsUpdatePayload& payload) {
    const QString storeUrl = wud::text(payload.storeUrl);
    if (!storeUrl.isEmpty()) return storeUrl;
    const QString product = wud::text(payload.msStoreProductId);
    if (product.isEmpty()) return {};
    return QStringLiteral("ms-windows-store://pdp/?productid=") + QString::fromLatin1(QUrl::toPercentEncoding(product));
}

QCoro::Task<void> WindowsUpdateManager::openMicrosoftStore(WindowsUpdatePayload payload, DesktopUpdater* updater) {
    const QString target = storeTarget(payload);
    if (target.isEmpty()) co_return;
    auto open = updater->openExternal(target);
    co_await std::move(open);
}

QCoro::Task<void> WindowsUpdateManager::openDirectDownload(WindowsUpdatePayload payload, DesktopUpdater* updater) {
    const QString url = wud::text(payload.downloadUrl);
    // Without a download address the fallback ends quietly.
    if (url.isEmpty()) co_return;
    auto open = updater->openExternal(url);
    co_await std::move(open);
}

// Prepares the updater without user interface. Failures derived from std::exception are logged and
// go no further, so a caller awaiting this isn't interrupted by them.
QCoro::Task<void> WindowsUpdateManager::bootstrapSelfDistributed(QString feedUrl, DesktopUpdater* updater) {
    if (feedUrl.isEmpty() || !updater) co_return;
    QPointer<DesktopUpdater> guard(updater);
    try {
        auto setFeed = updater->setFeedUrl(feedUrl);
        co_await std::move(setFeed);
        if (!guard) co_return;
        // Set before the first check, so a check that throws still leaves the interval in place.
        // If setting the feed throws, neither this nor the check is reached.
        updater->setScheduledCheckInterval(kScheduledCheckSeconds);
        // The start-up check has no window to show a prompt in: it only asks the feed; the
        // hourly checks that follow prompt over the main window.
        auto check = updater->check();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCInfo(lcWindowsUpdate).noquote() << "preparing the desktop updater failed:" << e.what();
    }
}

QCoro::Task<void> WindowsUpdateManager::checkInBackground(QPointer<QWidget> context, DesktopUpdater* updater) {
    QPointer<DesktopUpdater> guard(updater);
    auto check = updater->check();
    const QVariantMap found = co_await std::move(check);
    // A background check prompts once per version and run, and never during an exam.
    static QString promptedVersion;
    // A missing key gives an empty string, which equals the initial promptedVersion, so an offer
    // without a version number is not prompted for.
    const QString version = found.value(QStringLiteral("latestVersion")).toString();
    if (!guard || !found.value(QStringLiteral("updateAvailable")).toBool() || version == promptedVersion) co_return;
    // Leaves before the version is recorded, so a version found during an exam or while the
    // context is hidden can still be offered by a later background check.
    if (ExamModeService::instance().examMode() || !wud::onScreen(context)) co_return;
    // Recorded before the dialog opens, so a second background check finishing meanwhile doesn't
    // stack another prompt. "Later" counts as prompted too: after 2.1.0 was put off, finding 2.1.0
    // again stays silent, while 2.2.0 prompts.
    promptedVersion = version;
    auto prompt = showUpdaterPrompt(context, found, updater);
    co_await std::move(prompt);
}

// Doesn't consult or update the version remembered by checkInBackground, so a version put off
// there is offered again here. An exception from the check is left to withDownloadFallback, which
// both callers' steps pass through.
QCoro::Task<void> WindowsUpdateManager::checkWithDialogs(QPointer<QWidget> context, DesktopUpdater* updater) {
    auto check = updater->check();
    const QVariantMap found = co_await std::move(check);
    if (!wud::onScreen(context)) co_return;
    if (found.value(QStringLiteral("updateAvailable")).toBool()) {
        auto prompt = showUpdaterPrompt(context, found, updater);
        co_await std::move(prompt);
        co_return;
    }
    // Reached when updateAvailable is false and also when the key is missing, since an invalid
    // QVariant converts to false.
    auto* dialog = new UpdateDialog(QStringLiteral("check_circle"), &AppTokens::success, QStringLiteral("You're up to date"));
    const QString current = found.value(QStringLiteral("currentVersion")).toString();
    dialog->addBodyText(current.isEmpty() ? QStringLiteral("You have the newest version of Morventa ZQD.")
                                          : QStringLiteral("Morventa ZQD ") + current + QStringLiteral(" is the newest version available."),
                        [](const QObject* c) { return AppTokens::body(c); });
    wud::addGo(dialog, QStringLiteral("OK"), QString(), QStringLiteral("OkButton"));
    auto shown = wud::confirmed(context, dialog, false);
    // The answer is dropped: "OK" closes with the main action's result, but nothing follows from
    // it.
    co_await std::move(shown);
}

// The updater's own prompt for a version its feed offers: notes from the feed, "Later" and
// "Install". The installer replaces the program; when it cannot start, the feed's download
// page opens instead so the student is never left without a way to update.
QCoro::Task<void> WindowsUpdateManager::showUpdaterPrompt(QPointer<QWidget> context, QVariantMap found, DesktopUpdater* updater) {
    QPointer<DesktopUpdater> guard(updater);
    const QString version = found.value(QStringLiteral("latestVersion")).toString();
    auto* dialog = new UpdateDialog(QStringLiteral("system_update"), &AppTokens::accent, QStringLiteral("Update available"));
    dialog->addBodyText(QStringLiteral("Version ") + version + QStringLiteral(" is ready to install."),
                        [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); });
    // Trimmed so that notes made only of white space add no empty paragraph.
    const QString notes = found.value(QStringLiteral("releaseNotes")).toString().trimmed();
    if (!notes.isEmpty()) dialog->addBodyText(notes, [](const QObject* c) { return AppTokens::caption(c); }, QStringLiteral("FeedNotes"));
    wud::addLater(dialog);
    wud::addGo(dialog, QStringLiteral("Install"), QStringLiteral("download"), QStringLiteral("InstallButton"));
    auto shown = wud::confirmed(context, dialog, false);
    if (!(co_await std::move(shown)) || !guard) co_return;
    // The installer's failure is handled here and doesn't reach withDownloadFallback, so the page
    // opened is the one named by the feed, not the payload's.
    bool failed = false;
    try {
        auto install = updater->install();
        co_await std::move(install);
    } catch (const std::exception& e) {
        qCInfo(lcWindowsUpdate).noquote() << "the installer could not start:" << e.what();
        failed = true;
    }
    const QString page = found.value(QStringLiteral("downloadUrl")).toString();
    // The guard is tested again because waiting for the installer may outlast the updater; a feed
    // without a page opens nothing.
    if (failed && guard && !page.isEmpty()) {
        auto open = updater->openExternal(page);
        co_await std::move(open);
    }
}
