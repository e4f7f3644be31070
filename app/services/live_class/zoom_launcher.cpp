/*
 * Takes a meeting from a tap to an open window by two routes, tried in order: a signed page inside
 * the program, then the link handed to another program. joinMeeting drives this: it records
 * attendance, waits for the screen's resume record, then tries openInApp and, when that gives
 * false, openExternal. Standard exceptions from requests and channel calls are logged and become
 * false or nothing, so the next route can still run. The launcher may be destroyed while a
 * coroutine waits, so joinMeeting, openInApp and openExternal watch it through a QPointer.
 */
#include "app/services/live_class/zoom_launcher.h"

#include <QUrl>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/services/live_class/live_class_log.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

using namespace json_kit;

namespace {
// The first key that is stored wins, even when its value is blank: a userName of two spaces gives
// an empty name, not "Student". The fallback serves only when none of the keys is stored.
QString firstPresent(Preferences& prefs, std::initializer_list<const char*> keys, const QString& fallback) {
    for (const char* key : keys)
        if (const auto v = prefs.getString(QLatin1String(key))) return v->trimmed();
    return fallback;
}
}  // namespace

ZoomLauncher::ZoomLauncher(PlatformHttp http, LiveClassService& classes, engine::Messenger* messenger, QObject* parent)
    : QObject(parent), http_(std::move(http)), classes_(classes), messenger_(messenger) {}

QCoro::Task<bool> ZoomLauncher::joinMeeting(ZoomLiveModel meeting, Screen screen) {
    Haptics::medium();
    // Only absence counts: an app link that is present but empty is the one used.
    const QString link = meeting.mobileAppUrl ? *meeting.mobileAppUrl : meeting.joinUrl.value_or(QString());
    const QString number = meeting.meetingId.value_or(QString());
    // Either one is enough to go on: the number feeds the in-app route, the link the external one.
    if (link.isEmpty() && number.isEmpty()) {
        if (screen.showError) screen.showError(QStringLiteral("Meeting link missing — please refresh."));
        co_return false;
    }
    QPointer<ZoomLauncher> self(this);
    classes_.recordAttendance(number, meeting.topic.value_or(QString()));
    // Runs as its own task and is not awaited, so a slow server does not hold up the opening. The
    // meeting is captured by value because joinMeeting may have finished before the task reads it.
    startTask(QStringLiteral("ZoomLauncher.recordServerAttendance"), [self, meeting]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto task = self->recordServerAttendance(meeting);
        co_await std::move(task);
    });
    // A resume record that throws does not stop the join; control goes on to the opening routes.
    if (screen.recordResume) {
        try {
            auto resume = screen.recordResume(int(meeting.duration.value_or(60)), link, number, meeting.startTime.value_or(QString()),
                                              meeting.topic.value_or(QStringLiteral("Live class")));
            co_await std::move(resume);
        } catch (const std::exception&) {
        }
    }
    // The launcher may have gone during the wait above, and the calls below need its members.
    if (!self) co_return false;
    if (!number.isEmpty()) {
        // A true result arrives only after the screen's openMeeting task has completed, so
        // joinMeeting stays suspended for as long as that task runs.
        auto inApp = openInApp(meeting, screen);
        if (co_await std::move(inApp)) co_return true;
        qCDebug(lcLiveClass) << "ZoomLauncher: in-app path failed, falling back to URL.";
    }
    // Checked again because the in-app attempt waits on a request of its own.
    if (!self) co_return false;
    auto external = openExternal(link, screen);
    co_return co_await std::move(external);
}

// Sends nothing without a meeting number or a token. No reply, a status other than 200 and a body
// that is not an object all end as nothing, which openInApp treats as "use the link".
QCoro::Task<std::optional<Json>> ZoomLauncher::fetchSdkSignature(QString meetingNumber) {
    if (meetingNumber.isEmpty() || http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/liveclass/sdk-signature"),
                                                     PlatformHttp::encode(Json{{"meetingNumber", meetingNumber.toStdString()}, {"role", 0}}), 8000));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json j = PlatformHttp::objectOrData(*reply);
        // Caught just below, so an unusable body leaves a log line and gives nothing.
        if (!j.is_object()) throw std::runtime_error("reply is not a JSON object");
        co_return j;
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "ZoomLauncher.fetchSdkSignature failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// False tells joinMeeting to fall back to the link. That includes an exception thrown by
// openMeeting itself, even after the page was shown.
QCoro::Task<bool> ZoomLauncher::openInApp(ZoomLiveModel meeting, Screen screen) {
    try {
        QPointer<ZoomLauncher> self(this);
        auto fetch = fetchSdkSignature(meeting.meetingId.value_or(QString()));
        const std::optional<Json> signature = co_await std::move(fetch);
        if (!self || !signature) co_return false;
        const std::optional<QString> sig = text(*signature, "signature");
        const std::optional<QString> key = text(*signature, "sdkKey");
        // The page needs both values, and an empty one counts as missing.
        if (!sig || sig->isEmpty() || !key || key->isEmpty()) co_return false;
        Preferences& prefs = http_.preferences();
        const QString name = firstPresent(prefs, {"userName", "name", "full_name"}, QStringLiteral("Student"));
        const QString email = firstPresent(prefs, {"email", "userEmail"}, QString());
        // Asked after the signature request because the student may have left the screen in the
        // meantime. A screen without this callback counts as still shown.
        if (screen.stillShown && !screen.stillShown()) co_return false;
        if (!screen.openMeeting) co_return false;
        auto open = screen.openMeeting(QVariantMap{{"meeting", QVariant::fromValue(meeting)},
                                                   {"signature", *sig},
                                                   {"sdkKey", *key},
                                                   {"userName", name},
                                                   {"userEmail", email}});
        co_await std::move(open);
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "ZoomLauncher._openInApp failed: " + QString::fromUtf8(e.what());
    }
    co_return false;
}

QCoro::Task<bool> ZoomLauncher::openExternal(QString link, Screen screen) {
    if (link.isEmpty()) {
        if (screen.showError) screen.showError(QStringLiteral("No meeting link available."));
        co_return false;
    }
    QPointer<ZoomLauncher> self(this);
    auto launch = launchExternal(link);
    const bool opened = co_await std::move(launch);
    // Only the messages depend on the launcher and the screen still being there; the result is
    // returned either way.
    if (self && (!screen.stillShown || screen.stillShown())) {
        if (opened && screen.showSuccess) screen.showSuccess(QStringLiteral("Opening Zoom…"));
        if (!opened && screen.offerInstall) screen.offerInstall();
    }
    co_return opened;
}

// False covers a refused scheme, a "no" from the channel and an exception alike; openExternal
// answers each of them with the install offer.
QCoro::Task<bool> ZoomLauncher::launchExternal(QString link) {
    // Links from the server open only with the schemes a browser or meeting app handles.
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("zoommtg") &&
                           scheme != QLatin1String("zoomus")))
        co_return false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher), messenger_);
        const QVariantMap args{{"url", url.toString(QUrl::FullyEncoded)}};
        auto can = channel.invoke(QStringLiteral("canLaunch"), args);
        // An empty reply converts to false, so launch is called only after a clear yes.
        if (!(co_await std::move(can)).toBool()) co_return false;
        auto launch = channel.invoke(QStringLiteral("launch"), args);
        co_return (co_await std::move(launch)).toBool();
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "ZoomLauncher.launchExternal failed: " + QString::fromUtf8(e.what());
    }
    co_return false;
}

// Needs the record's own id (sId) as well as a token; without them only the local attendance entry
// is made. The reply is not examined, so a refusal by the server goes unnoticed here.
QCoro::Task<void> ZoomLauncher::recordServerAttendance(ZoomLiveModel meeting) {
    const QString id = meeting.sId.value_or(QString());
    if (http_.token().isEmpty() || id.isEmpty()) co_return;
    try {
        auto send = http_.send(PlatformRequest::post(
            QStringLiteral("/liveclass/attendance"),
            PlatformHttp::encode(Json{{"meetingId", id.toStdString()}, {"zoomMeetingNumber", meeting.meetingId.value_or(QString()).toStdString()}, {"source", "app"}}),
            6000));
        co_await std::move(send);
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "ZoomLauncher.recordServerAttendance failed: " + QString::fromUtf8(e.what());
    }
}
