#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/models/zoom_live_model.h"
#include "app/services/platform/platform_http.h"

class LiveClassService;
namespace engine { class Messenger; }

// Joining a live class: the attendance is recorded on this device and on the platform, the
// class becomes something to return to, and the meeting opens inside the program (the meeting
// page in a web view, with a signature from the platform) or else through its link in another
// program; when nothing can open the link, the student is offered the meeting app.
class APP_EXPORT ZoomLauncher : public QObject {
    Q_OBJECT
public:
    // The meeting app's store page that the "Zoom required" dialog opens.
    static constexpr const char* kInstallUrl = "https://zoom.us/download?id=us.zoom.videomeetings";

    // What the calling screen provides.
    struct Screen {
        std::function<bool()> stillShown;
        // Pushes "liveClassZoomMeeting" with the arguments and completes when it closes.
        std::function<QCoro::Task<void>(QVariantMap)> openMeeting;
        std::function<void(QString)> showError;
        std::function<void(QString)> showSuccess;
        std::function<void()> offerInstall;  // the "Zoom required" dialog
        // Records the class as something to return to (duration, link, meeting number, start, title).
        std::function<QCoro::Task<void>(int, QString, QString, QString, QString)> recordResume;
    };

    ZoomLauncher(PlatformHttp http, LiveClassService& classes, engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    // True when the meeting was opened (inside the program, or handed to another program).
    QCoro::Task<bool> joinMeeting(ZoomLiveModel meeting, Screen screen);
    // The signature object for the meeting page, or nothing.
    QCoro::Task<std::optional<Json>> fetchSdkSignature(QString meetingNumber);

private:
    QCoro::Task<bool> openInApp(ZoomLiveModel meeting, Screen screen);
    QCoro::Task<bool> openExternal(QString link, Screen screen);
    QCoro::Task<bool> launchExternal(QString link);
    QCoro::Task<void> recordServerAttendance(ZoomLiveModel meeting);

    PlatformHttp http_;
    LiveClassService& classes_;
    engine::Messenger* messenger_;
};
