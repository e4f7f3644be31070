#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>

#include "app/services/platform/platform_http.h"

// One published item of the platform's own social channels.
struct APP_EXPORT SocialContent {
    QString platform;
    QString contentType = QStringLiteral("video");
    QString url;
    QString title;
    QString description;
    QString thumbnail;
    QString channelName;
    QString externalId;
    int durationSec = 0;
    qint64 viewCount = 0;
    bool featured = false;

    // Throws json_kit::ModelReadError when a count is not a number.
    static SocialContent fromJson(const Json& json);
    bool isShort() const;
    bool isYouTube() const;
    // The thumbnail, else the video platform's still of a YouTube item, else "".
    QString bestThumbnail() const;
    // "m:ss" (minutes not split into hours), "" under one second.
    QString durationLabel() const;
};

// One of the platform's channels.
struct APP_EXPORT SocialChannel {
    QString platform;
    QString handle;
    QString url;
    QString displayName;
    qint64 subscriberCount = 0;
    QString ctaLabel;
    bool isPrimary = false;
    static SocialChannel fromJson(const Json& json);
};

// The feed of the platform's own social channels (no sign-in needed). Any failure gives an
// empty list.
class APP_EXPORT SocialMediaService : public QObject {
    Q_OBJECT
public:
    explicit SocialMediaService(PlatformHttp http, QObject* parent = nullptr);

    QCoro::Task<QList<SocialContent>> list(int limit, QString platform = {});
    QCoro::Task<QList<SocialChannel>> channels();

private:
    QCoro::Task<std::optional<Json>> dataList(QString path);
    PlatformHttp http_;
};
