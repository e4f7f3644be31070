#include "app/modules/live_classes/store/zoom_meeting_session.h"

#include "app/modules/live_classes/store/zoom_meeting_config.h"

ZoomMeetingSession::ZoomMeetingSession(int watchdogMs, QObject* parent) : QObject(parent) {
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(watchdogMs);
    connect(&watchdog_, &QTimer::timeout, this, &ZoomMeetingSession::timedOut);
}

void ZoomMeetingSession::open() {
    if (!closed_ && !watchdog_.isActive()) watchdog_.start();
}

bool ZoomMeetingSession::beginBoot(bool pageReady) {
    if (closed_ || booting_ || !pageReady) return false;
    booting_ = true;
    emit changed();
    return true;
}

void ZoomMeetingSession::bootFailed(const QString& reason) {
    if (closed_) return;
    setError(QStringLiteral("Could not start Zoom: ") + reason);
}

void ZoomMeetingSession::onPageEvent(const Json& argument) {
    if (closed_ || argument.is_null()) return;
    const Json event = argument.is_object() ? argument : Json::object();
    const auto kind = event.find("kind");
    const QString name = kind != event.end() && kind->is_string() ? json_kit::toQString(kind->get<std::string>()) : QString();
    if (name == QLatin1String("ready")) {
        emit bootRequested();
    } else if (name == QLatin1String("join.ok")) {
        joined_ = true;
        watchdog_.stop();
        error_.reset();
        emit changed();
    } else if (name == QLatin1String("init.error") || name == QLatin1String("join.error") || name == QLatin1String("boot.error") ||
               name == QLatin1String("error")) {
        const auto data = event.find("data");
        setError(ZoomMeetingConfig::eventMessage(data != event.end() ? *data : Json()));
    } else if (name == QLatin1String("fallback")) {
        emit fallbackRequested();
    } else if (name == QLatin1String("left")) {
        if (joined_) pageLeft_ = true;
        emit closeRequested();
    }
}

void ZoomMeetingSession::retry() {
    if (closed_) return;
    error_.reset();
    booting_ = false;
    emit changed();
    emit bootRequested();
}

void ZoomMeetingSession::rejoin() {
    if (closed_ || !pageLeft_) return;
    pageLeft_ = false;
    joined_ = false;
    booting_ = false;
    error_.reset();
    emit changed();
    emit bootRequested();
}

void ZoomMeetingSession::setLeaving(bool on) {
    if (leaving_ == on) return;
    leaving_ = on;
    emit changed();
}

void ZoomMeetingSession::close() {
    closed_ = true;
    watchdog_.stop();
}

void ZoomMeetingSession::setError(std::optional<QString> error) {
    error_ = std::move(error);
    emit changed();
}

void ZoomMeetingSession::timedOut() {
    if (closed_ || joined_ || error_) return;
    setError(QStringLiteral("Timed out loading Zoom. Tap Open in Zoom app."));
}
