#pragma once
#include <QString>
#include <QVariantMap>

#include "app/models/json_kit.h"
#include "app/models/zoom_live_model.h"

// What the meeting page is given and what it sends back, in one place: the route's arguments,
// the boot configuration (written by the JSON writer, never pasted together), the two scripts
// the screen runs in the page, and the message of an error event.
struct ZoomMeetingConfig {
    ZoomLiveModel meeting;
    QString signature;
    QString sdkKey;
    QString userName;
    QString userEmail;

    // The route's argument map: "meeting" (the class as a JSON object or its JSON text),
    // "signature", "sdkKey", "userName" ("Student" when missing), "userEmail".
    static ZoomMeetingConfig fromArguments(const QVariantMap& args);

    // The seven members, in the page's order.
    Json bootConfiguration() const;
    // "window.bootZoom(<configuration>);", with "<" written as \u003c so no text of the class
    // can close a script element wherever the line ends up.
    QString bootScript() const;
    static QString leaveScript() { return QStringLiteral("window.leaveZoom && window.leaveZoom();"); }

    // The Zoom app link for the fallback: the app link, else the join link, else empty.
    QString fallbackLink() const;
    // A page console line with the signature and passcode blotted out, for the app's log.
    QString redacted(QString line) const;

    // The message of an error event's "data".
    static QString eventMessage(const Json& data);
};
