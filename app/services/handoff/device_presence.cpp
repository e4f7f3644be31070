/*
 * Tells the platform that this computer is in use and what its current screen offers to continue
 * elsewhere. The first start loads or creates the device id and reads the switch; heartbeats then
 * go out from a chain of one-shot timers, and also when the registry changes. A run number shared
 * by start, stop and the timers decides which chain is alive. Heartbeats and the background signal
 * leave through one posting coroutine that swallows failures. The rest turns the platform's device
 * list into rows with readable labels.
 */
#include "app/services/handoff/device_presence.h"

#include "app/models/json_kit.h"

#include <QHash>
#include <QUuid>

#include "app/helpers/clock.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/handoff/handoff_log.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/core/task_starter.h"
#include "app/services/storage/preferences.h"

namespace {
// UTC with milliseconds, so the text ends in "Z" and does not depend on this computer's time zone.
QString utcStamp() { return Clock::now().toUTC().toString(Qt::ISODateWithMs); }
}  // namespace

DevicePresence::DevicePresence(PlatformHttp http, Dependencies deps, QObject* parent)
    : QObject(parent), http_(std::move(http)), deps_(std::move(deps)) {
    // Safe to connect before the start: the flush returns while no heartbeat runs, so early
    // registry changes send nothing.
    if (deps_.registry) connect(deps_.registry, &HandoffRegistry::changed, this, &DevicePresence::flushHeartbeatNow);
}

void DevicePresence::initialize() {
    if (initialised_) {
        qCDebug(lcHandoff) << "[HANDOFF] initialize() already done, skipping";
        return;
    }
    // Marked first: a start that fails is not tried again in this run.
    initialised_ = true;
    qCDebug(lcHandoff) << "[HANDOFF] initialize() START";
    try {
        Preferences& prefs = http_.preferences();
        deviceId_ = prefs.getString(QLatin1String(kDeviceIdKey)).value_or(QString());
        // An empty stored id counts as none, so a fresh one is made and stored before the first
        // heartbeat can carry it.
        if (deviceId_.isEmpty()) {
            deviceId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
            prefs.setString(QLatin1String(kDeviceIdKey), deviceId_);
        }
        qCDebug(lcHandoff).noquote() << "[HANDOFF] device_id=" + deviceId_;
        // Must follow the lines that fill the id: the watcher writes back whatever the member
        // holds.
        keepDeviceId();
        deviceName_ = resolveDeviceName();
        qCDebug(lcHandoff).noquote() << "[HANDOFF] device_name=" + deviceName_;
        qCDebug(lcHandoff) << "[HANDOFF] device_type=desktop";
        enabled_ = prefs.getBool(QLatin1String(kEnabledKey)).value_or(true);
        qCDebug(lcHandoff).noquote() << QStringLiteral("[HANDOFF] enabled=") + (enabled_ ? QStringLiteral("true") : QStringLiteral("false"));
        if (deps_.observeLifecycle) deps_.observeLifecycle([this](Lifecycle state) { onLifecycle(state); });
        if (enabled_) {
            qCDebug(lcHandoff).noquote() << QStringLiteral("[HANDOFF] starting heartbeat…");
            startHeartbeat();
        } else {
            qCDebug(lcHandoff) << "[HANDOFF] handoff disabled in prefs — no heartbeat";
        }
        qCDebug(lcHandoff) << "[HANDOFF] initialize() OK";
    } catch (const std::exception& e) {
        // The error alone: a C++ exception carries no stack trace to print after it.
        qCDebug(lcHandoff).noquote() << "[HANDOFF] initialize() FAILED: " + QString::fromUtf8(e.what());
        throw;
    }
}

// The id names this computer's home, not the student signed in on it: a sign-out that empties
// the preferences would otherwise leave this run reporting under one id and the next start (or
// another window opened after it) under a new one, and the two would offer each other their
// sessions as another device's. Whenever the key goes, it is written back at once.
void DevicePresence::keepDeviceId() {
    Preferences& prefs = http_.preferences();
    connect(&prefs, &Preferences::changed, this, [this, &prefs](const QString& key) {
        // With no id in memory there is nothing to restore, and writing an empty one would store a
        // useless key.
        if (key != QLatin1String(kDeviceIdKey) || deviceId_.isEmpty()) return;
        // Ends the loop: if the write below reports a change of its own, the key is there again by
        // then.
        if (prefs.contains(key)) return;
        prefs.setString(key, deviceId_);
    });
}

// The computer's name; "Unknown device" when it cannot be read.
QString DevicePresence::resolveDeviceName() const {
    try {
        // A name of spaces only trims to empty and falls through to the default, as a missing
        // callback does.
        const QString name = deps_.deviceName ? deps_.deviceName().trimmed() : QString();
        if (!name.isEmpty()) return name;
    } catch (const std::exception&) {
    }
    return QStringLiteral("Unknown device");
}

HttpHeaders DevicePresence::deviceHeader() const {
    HttpHeaders h;
    // Left out when the id is not known yet, rather than sent empty.
    if (!deviceId_.isEmpty()) h.set(QStringLiteral("X-Handoff-Device-Id"), deviceId_);
    return h;
}

// Reads the live state of the current screen at each call. It may throw when that screen cannot
// describe itself, so callers must be ready for that.
Json DevicePresence::heartbeatBody() const {
    Json state;  // null unless a screen offers something
    if (deps_.registry)
        if (const HandoffCapable* screen = deps_.registry->current())
            if (const auto offered = screen->buildHandoffState()) state = offered->toJson();
    // Asked of the messaging service on every beat: it holds the token it was last handed, which
    // a refresh replaces, so a beat never carries one the service has dropped.
    const QString pushToken = deps_.pushToken ? deps_.pushToken().value_or(QString()) : QString();
    return Json{{"device_id", deviceId_.toStdString()},
                {"device_name", deviceName_.toStdString()},
                {"device_type", "desktop"},
                {"platform", "windows"},
                {"app_state", "foreground"},
                {"current_screen", nullptr},
                {"handoff_state", state},
                {"fcm_token", pushToken.isEmpty() ? Json() : Json(pushToken.toStdString())},
                {"timestamp", utcStamp().toStdString()}};
}

QCoro::Task<void> DevicePresence::post(Json body) {
    if (http_.token().isEmpty()) co_return;
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/devices/heartbeat"), PlatformHttp::encode(body), kPostTimeoutMs);
    // One attempt of at most 3 s: a lost heartbeat is replaced by the next one within 10 s, and by
    // then a retry would carry older state.
    request.retrying = false;
    request.headers = deviceHeader();
    try {
        auto send = http_.send(request);
        co_await std::move(send);
    } catch (const std::exception&) {
        // The next tick reports again.
    }
}

void DevicePresence::startHeartbeat() {
    running_ = true;
    // Starting again without a stop is allowed. The first start makes run 1, a second makes run 2,
    // and the timers armed with 1 end at their next firing instead of doubling the beats.
    const quint64 run = ++run_;
    flushHeartbeatNow();
    Clock::singleShot(kHeartbeatMs, this, [this, run] { tick(run); });
    Clock::singleShot(kOfferCheckMs, this, [this, run] { offerTick(run); });
}

void DevicePresence::tick(quint64 run) {
    if (run != run_ || !running_) return;
    flushHeartbeatNow();
    // Each tick arms the next one, so returning above without this call is what ends a chain.
    Clock::singleShot(kHeartbeatMs, this, [this, run] { tick(run); });
}

void DevicePresence::offerTick(quint64 run) {
    if (run != run_ || !running_) return;
    if (deps_.checkOffers) deps_.checkOffers();
    Clock::singleShot(kOfferCheckMs, this, [this, run] { offerTick(run); });
}

void DevicePresence::stopHeartbeat() {
    running_ = false;
    // The flag alone is not enough. Stop at 5 s and start again at 6 s: the old timer fires at 10
    // s and finds the flag true, but it holds run 1 while the counter stands at 3.
    ++run_;
}

void DevicePresence::flushHeartbeatNow() {
    if (!running_ || !enabled_) return;
    Json body;
    try {
        // Built at the time of the call, so the heartbeat describes the screen as it is now and
        // not as it is when the task gets to send.
        body = heartbeatBody();
    } catch (const std::exception&) {
        return;  // a screen that cannot describe itself loses this heartbeat only
    }
    // Turns null when this object is destroyed, which the task checks before it touches any
    // member.
    QPointer<DevicePresence> self(this);
    startTask(QStringLiteral("DevicePresence.heartbeat"), [self, body]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto task = self->post(body);
        co_await std::move(task);
    });
}

QCoro::Task<void> DevicePresence::sendBackgroundSignal() {
    const Json body{{"device_id", deviceId_.isEmpty() ? Json() : Json(deviceId_.toStdString())},
                    {"app_state", "background"},
                    {"handoff_state", nullptr},
                    {"timestamp", utcStamp().toStdString()}};
    auto task = post(body);
    co_await std::move(task);
}

QCoro::Task<void> DevicePresence::setEnabled(bool on) {
    // Set before the signal is awaited: ticks that fire meanwhile reach the flush, see the switch
    // off and send nothing after the background report.
    enabled_ = on;
    http_.preferences().setBool(QLatin1String(kEnabledKey), on);
    if (on) {
        startHeartbeat();
        co_return;
    }
    QPointer<DevicePresence> self(this);
    auto signal = sendBackgroundSignal();
    co_await std::move(signal);
    if (self) stopHeartbeat();
}

void DevicePresence::onLifecycle(Lifecycle state) {
    switch (state) {
    case Lifecycle::resumed:
        if (!enabled_) return;
        // Also sends a heartbeat at once, and retires any chain still alive from before.
        startHeartbeat();
        if (deps_.checkOffers) deps_.checkOffers();
        return;
    case Lifecycle::inactive:
    case Lifecycle::paused: {
        QPointer<DevicePresence> self(this);
        startTask(QStringLiteral("DevicePresence.background"), [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto task = self->sendBackgroundSignal();
            co_await std::move(task);
        });
        // Does not hold back the signal started above, since posting never looks at the running
        // flag.
        stopHeartbeat();
        return;
    }
    case Lifecycle::hidden:
        return;
    case Lifecycle::detached:
        // Unlike the paused case, no background signal is sent here.
        stopHeartbeat();
        return;
    }
}

HandoffDeviceRow HandoffDeviceRow::fromJson(const Json& json) {
    auto optionalText = [&json](const char* key) -> std::optional<QString> {
        const Json& v = json_kit::valueAt(json, key);
        if (v.is_null()) return std::nullopt;
        return json_kit::textForm(v);
    };
    HandoffDeviceRow row;
    row.name = optionalText("device_name").value_or(QString());
    row.type = optionalText("device_type");
    row.platform = optionalText("platform");
    const Json& seen = json_kit::valueAt(json, "last_seen");
    // A missing, non-text or unreadable time leaves the field empty, which the label below shows
    // as "never".
    if (seen.is_string()) {
        const QDateTime at = QDateTime::fromString(QString::fromStdString(seen.get<std::string>()), Qt::ISODateWithMs);
        if (at.isValid()) row.lastSeen = at;
    }
    // Only the JSON value true counts; the number 1 or the text "true" does not.
    row.isCurrent = json_kit::valueAt(json, "is_current") == Json(true);
    return row;
}

QString HandoffDeviceRow::platformLabel() const {
    if (isCurrent) return platformName();
    const QString id = platform.value_or(QString()).trimmed();
    if (id.isEmpty()) return QStringLiteral("?");
    static const QHash<QString, QString> names{{QStringLiteral("windows"), QStringLiteral("Windows")},
                                               {QStringLiteral("linux"), QStringLiteral("Linux")},
                                               {QStringLiteral("macos"), QStringLiteral("macOS")},
                                               {QStringLiteral("android"), QStringLiteral("Android")},
                                               {QStringLiteral("ios"), QStringLiteral("iOS")}};
    // An unlisted platform keeps its own spelling, trimmed: " Web " reads "Web", while "IOS" is
    // found as "ios" and reads "iOS".
    return names.value(id.toLower(), id);
}

QString HandoffDeviceRow::agoLabel(const std::optional<QDateTime>& lastSeen, const QDateTime& now) {
    if (!lastSeen) return QStringLiteral("never");
    const qint64 seconds = lastSeen->secsTo(now);
    // Also covers a time ahead of this clock, where the difference is negative. Division drops the
    // remainder: 3599 s reads "59m ago", 7200 s "2h ago" and 90000 s "1d ago".
    if (seconds < 60) return QStringLiteral("now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}

// Reads the preferences and not the member, so the answer holds before the start too.
bool DevicePresence::storedEnabled() const { return http_.preferences().getBool(QLatin1String(kEnabledKey)).value_or(true); }

QCoro::Task<std::optional<QList<HandoffDeviceRow>>> DevicePresence::listDevices() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    PlatformRequest request = PlatformRequest::get(QStringLiteral("/devices/list"), 5000);
    request.headers = deviceHeader();
    try {
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = PlatformHttp::objectOrData(*reply);
        const Json& devices = json_kit::valueAt(body, "devices");
        // Nothing means the list could not be read; an empty list means the platform named no
        // devices. Callers can tell the two apart.
        if (!devices.is_array()) co_return std::nullopt;
        QList<HandoffDeviceRow> rows;
        for (const Json& entry : devices)
            if (entry.is_object()) rows.append(HandoffDeviceRow::fromJson(entry));
        co_return rows;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
