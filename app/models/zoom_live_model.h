#pragma once
#include "app/core/app_export.h"
// A live class held as a meeting.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One live class: the meeting to join, its schedule, host, agenda and materials, and after the class
// its recording and attendance. "password" and "recording_passcode" are meeting passcodes: code that
// holds this model never logs them.
struct APP_EXPORT ZoomLiveModel {
    std::optional<QString> sId;
    std::optional<QString> status;
    std::optional<QString> joinUrl;
    std::optional<QString> password;
    std::optional<QString> topic;
    std::optional<QString> meetingId;
    std::optional<QString> startTime;
    std::optional<QString> description;
    std::optional<QString> pdfUrl;
    std::optional<QString> mobileAppUrl;
    std::optional<qint64> duration;
    std::optional<QString> hostName;
    std::optional<QString> hostBio;
    std::optional<QString> hostAvatarUrl;
    std::optional<QStringList> agenda;
    std::optional<QList<Json>> materials;
    std::optional<QString> recordingUrl;
    std::optional<QString> recordingPasscode;
    std::optional<qint64> attendeeCount;
    std::optional<QStringList> tags;

    static ZoomLiveModel fromJson(const Json& json);
    Json toJson() const;
};
