/*
 * Signs the student out in a fixed order: the server is told first, then the local traces are
 * removed step by step. signOut() copies the platform and owner id out of Preferences at the
 * start, because a later step clears them; the all-devices request takes its token from there too.
 * clearLocalState() turns the replaceable Cleanup steps into one ordered list and passes them to
 * runStep(), which keeps a failing step from stopping the rest. The running_ flag admits one
 * sign-out at a time and is announced through runningChanged.
 */
#include "app/modules/dashboard/store/sign_out_service.h"

#include <QPointer>
#include <exception>

#include "app/helpers/end_points.h"
#include "app/helpers/http/request_time_limit.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/cache/bunny_content_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/recovery/data_recovery_service.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/sqlite_privacy.h"
#include "app/services/storage/secure_token_store.h"

namespace sign_out_detail {

const QString kLoggedInPlatform = QStringLiteral("loggedInPlatform");
const QString kToken = QStringLiteral("token");
const QString kUserId = QStringLiteral("user_id");

// Runs one clean-up step; a failing step is logged and the next one still runs.
QCoro::Task<void> runStep(const char* name, std::function<QCoro::Task<void>()> step) {
    // An unset step counts as done, so a Cleanup may leave members empty.
    if (!step) co_return;
    try {
        // The step is called inside the try as well, so a throw before it hands back its task is
        // caught like one raised while awaiting. The by-value parameter lives in this coroutine's
        // frame, which keeps a lambda's captures alive until its task ends.
        auto task = step();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcDashboard).noquote() << "sign-out step" << name << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcDashboard).noquote() << "sign-out step" << name << "failed";
    }
}

}  // namespace sign_out_detail

using namespace sign_out_detail;

SignOutService::Cleanup SignOutService::Cleanup::standard() {
    Cleanup c;
    c.accountData = [](const QString& ownerId) { AccountHold::leave(ownerId); };
    c.secrets = [] { return SecureTokenStore::instance().clearAll(); };
    c.bootstrapState = [] { return DataRecoveryService::instance().clearBootstrapState(); };
    c.responseCache = [] { CachedHttp::clearAll(); };
    c.paperCopies = [] { return BunnyContentService::instance().clearAll(); };
    c.pdfCache = [] { return BunnyPdfService::instance().clearAll(); };
    c.preferences = [] { Preferences::instance().clear(); };
    c.databaseLogs = [] {
        SqlitePrivacy::foldLogs(AppSupportFolder::path());
        // The box store can sit in a folder of its own; when both paths are equal, that folder is
        // folded once rather than twice.
        if (BoxStore::instance().folder() != AppSupportFolder::path()) SqlitePrivacy::foldLogs(BoxStore::instance().folder());
    };
    return c;
}

SignOutService::SignOutService(HomeStore& home, Cleanup cleanup, QObject* parent)
    : QObject(parent), home_(home), cleanup_(std::move(cleanup)) {}

void SignOutService::setRunning(bool running) {
    // Setting the same value again emits nothing, so listeners hear real changes only.
    if (running_ == running) return;
    running_ = running;
    emit runningChanged(running);
}

QCoro::Task<bool> SignOutService::signOut(bool allDevices) {
    // QCoro tasks start at once, so running_ is already up when the caller receives the task, and
    // a second call made meanwhile gets false.
    if (running_) co_return false;
    setRunning(true);
    QPointer<SignOutService> self(this);
    QPointer<HomeStore> home(&home_);
    const QString deviceType = Preferences::instance().getString(kLoggedInPlatform).value_or(QString());
    const QString ownerId = Preferences::instance().getString(kUserId).value_or(QString());

    // Each server call is tried on its own: an all-devices request that fails or times out must
    // not leave this device's session open on the server.
    if (allDevices) {
        auto everywhere = signOutAllDevices();
        co_await std::move(everywhere);
    }
    // The home store may have been destroyed while the all-devices request was awaited; the call
    // for this device is then skipped.
    if (home) {
        auto here = home->onSignoutUser(deviceType);
        co_await std::move(here);
    }
    // The clean-up runs even when this service goes away meanwhile: it uses no member after
    // this point except through the copy of the steps.
    auto cleanup = clearLocalState(ownerId);
    co_await std::move(cleanup);
    qCInfo(lcDashboard) << "signed out" << (allDevices ? "of every device" : "of this device");
    if (self) self->setRunning(false);
    // True means the sequence ran to its end; a clean-up step that failed was logged by runStep()
    // and does not change the answer.
    co_return true;
}

// The clean-up runs to its end even when this service goes away meanwhile: it works on a copy of
// the steps.
QCoro::Task<void> SignOutService::clearLocalState(QString ownerId) {
    const Cleanup steps = cleanup_;
    // Gives a plain function the task shape the list needs. The wrapper itself is never empty, so
    // runStep() cannot spot an unset step here and the check sits inside.
    const auto sync = [](std::function<void()> step) {
        return [step]() -> QCoro::Task<void> {
            if (step) step();
            co_return;
        };
    };
    // The student's own data goes first, while the rows still carry nothing of the next one.
    const std::function<void()> accountData = steps.accountData ? std::function<void()>([steps, ownerId] { steps.accountData(ownerId); })
                                                                : std::function<void()>();
    const QList<QPair<const char*, std::function<QCoro::Task<void>()>>> order = {
        {"account data", sync(accountData)},
        {"secrets", steps.secrets},         {"bootstrap state", steps.bootstrapState},
        {"response cache", sync(steps.responseCache)}, {"paper copies", steps.paperCopies},
        {"pdf cache", steps.pdfCache},      {"preferences", sync(steps.preferences)},
        {"database logs", sync(steps.databaseLogs)},
    };
    for (const auto& [name, step] : order) {
        // Awaiting one step before starting the next keeps the listed order for asynchronous steps
        // too, so the logs are folded after the deletions.
        auto run = runStep(name, step);
        co_await std::move(run);
    }
}

QCoro::Task<void> SignOutService::signOutAllDevices() {
    const QString token = Preferences::instance().getString(kToken).value_or(QString());
    // The token is the request's whole Authorization header; with none stored, nothing is sent.
    if (token.isEmpty()) co_return;
    try {
        const HttpHeaders headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                                  {QByteArrayLiteral("Authorization"), token.toUtf8()}};
        auto request = resilient_http_shim::get(QUrl(EndPoints::api(QStringLiteral("/logOutUserFromAllDevice"))), headers);
        // An empty result means the limit of 10,000 ms ran out. The status of a reply that does
        // arrive is not looked at, since the sign-out of this device follows either way.
        auto limited = RequestTimeLimit::within(std::move(request), kAllDevicesLimitMs);
        const auto reply = co_await std::move(limited);
        if (!reply) qCInfo(lcDashboard) << "all-devices sign-out timed out; signing out this device";
    } catch (const std::exception& e) {
        qCInfo(lcDashboard).noquote() << "all-devices sign-out failed:" << e.what();
    }
}
