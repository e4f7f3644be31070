#include "app/services/platform/version_check_service.h"
#include <utility>
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QRegularExpression>

#include "app/helpers/clock.h"
#include "app/services/storage/preferences.h"

namespace {

// The passive views take the reply's "data" when it is an object, else the reply itself only
// when it names its update type; any other object says nothing to them.
std::optional<UpdateInfo> versionStatusReading(const std::optional<Json>& body) {
    if (!body) return std::nullopt;
    const Json& data = json_kit::valueAt(*body, "data");
    if (data.is_object()) return UpdateInfo::fromObject(data);
    if (body->contains("update_type")) return UpdateInfo::fromObject(*body);
    return std::nullopt;
}

}  // namespace

VersionCheckService::VersionCheckService(PlatformHttp http, Sources sources, QObject* parent)
    : QObject(parent), http_(std::move(http)), sources_(std::move(sources)) {}

bool VersionCheckService::due(const char* key, qint64 intervalMs) const {
    const std::optional<qint64> last = http_.preferences().getInt(QLatin1String(key));
    return !last || Clock::nowMs() > *last + intervalMs;
}

bool VersionCheckService::dialogCheckDue() const { return due(kDialogCheckKey, kDialogIntervalMs); }

QString VersionCheckService::versionCheckPath() const {
    const QString version = sources_.installedVersion ? sources_.installedVersion() : QString();
    return QStringLiteral("/app/version-check?platform=windows&app_version=") + PlatformHttp::q(version);
}

QCoro::Task<std::optional<UpdateInfo>> VersionCheckService::fetch() {
    // Each try has its own 15 s and nothing caps the whole: a first try that hangs is given up
    // and tried again, so a slow moment does not hide a forced update for six hours.
    try {
        auto send = http_.plainGet(versionCheckPath());
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json j = json_kit::parse(reply.body);
        if (!j.is_object()) co_return std::nullopt;
        co_return UpdateInfo::fromJson(j);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Json>> VersionCheckService::fetchReply(qint64 timeoutMs) {
    PlatformRequest request = PlatformRequest::get(versionCheckPath(), timeoutMs);
    request.withToken = false;
    try {
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json j = json_kit::parse(reply->body);
        if (!j.is_object()) co_return std::nullopt;
        co_return j;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<UpdateInfo>> VersionCheckService::checkForDialogs(bool force) {
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (!force && sources_.examRunning && sources_.examRunning()) co_return std::as_const(lastInfo_);
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (!force && !dialogCheckDue()) co_return std::as_const(lastInfo_);
    // The pause starts before the server is asked: a failed check also waits six hours, so an
    // unreachable server is not asked again on every screen that opens.
    http_.preferences().setInt(QLatin1String(kDialogCheckKey), Clock::nowMs());
    QPointer<VersionCheckService> self(this);
    auto task = fetch();
    const std::optional<UpdateInfo> info = co_await std::move(task);
    if (!self) co_return info;
    lastInfo_ = info;
    co_return info;
}

QCoro::Task<std::optional<UpdateInfo>> VersionCheckService::fetchForBootstrap() {
    QPointer<VersionCheckService> self(this);
    auto task = fetch();
    const std::optional<UpdateInfo> info = co_await std::move(task);
    if (self) lastInfo_ = info;
    co_return info;
}

QCoro::Task<std::optional<QString>> VersionCheckService::fetchMinVersion() {
    PlatformRequest request = PlatformRequest::get(QStringLiteral("/app-meta/version-gate"), 4000);
    request.withToken = false;
    try {
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        static const QRegularExpression pattern(QStringLiteral("\"min_supported_version\"\\s*:\\s*\"([^\"]*)\""));
        const QRegularExpressionMatch m = pattern.match(reply->bodyText());
        if (!m.hasMatch()) co_return std::nullopt;
        co_return m.captured(1);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

AppUpdateStatus VersionCheckService::baseStatus() const {
    AppUpdateStatus s;
    s.currentVersion = sources_.installedVersion ? sources_.installedVersion() : QString();
    return s;
}

QCoro::Task<AppUpdateStatus> VersionCheckService::status() {
    QPointer<VersionCheckService> self(this);
    if (statusInFlight_) {
        SignalWait shared(this, &VersionCheckService::statusReady);
        co_await shared;
        co_return self && self->status_ ? *self->status_ : baseStatus();
    }
    if (!due(kStatusCheckKey, kStatusIntervalMs)) co_return status_.value_or(baseStatus());
    statusInFlight_ = true;
    auto task = runStatusCheck();
    const AppUpdateStatus result = co_await std::move(task);
    if (!self) co_return result;
    statusInFlight_ = false;
    status_ = result;
    emit statusReady();
    co_return result;
}

QCoro::Task<AppUpdateStatus> VersionCheckService::runStatusCheck() {
    QPointer<VersionCheckService> self(this);
    auto replyTask = fetchReply(4000);
    auto minTask = fetchMinVersion();
    const std::optional<UpdateInfo> info = versionStatusReading(co_await std::move(replyTask));
    const std::optional<QString> minimum = co_await std::move(minTask);
    if (!self) co_return AppUpdateStatus{};
    AppUpdateStatus s = baseStatus();
    bool optionalOffer = false;
    if (info) {
        if (info->updateType == UpdateType::force) s.updateAvailable = s.forceUpdate = true;
        if (info->updateType == UpdateType::soft || info->updateType == UpdateType::recommended) s.updateAvailable = optionalOffer = true;
        if (info->storeUrl) s.storeUrl = info->storeUrl;
        if (info->releaseNotes) s.releaseNotes = info->releaseNotes;
        if (!info->latestVersion.isEmpty()) s.latestVersion = info->latestVersion;
    }
    if (!s.forceUpdate && minimum && !minimum->isEmpty() && version_compare::compare(s.currentVersion, *minimum) < 0) s.forceUpdate = true;
    s.optionalUpdate = optionalOffer && !s.forceUpdate;
    // A failing request only removes its own part of the status; the merged check still ran, so
    // it uses the day.
    http_.preferences().setInt(QLatin1String(kStatusCheckKey), Clock::nowMs());
    co_return s;
}
