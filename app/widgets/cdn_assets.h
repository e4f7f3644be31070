#pragma once
#include "app/core/app_export.h"
#include <QString>

// The CDN address of an asset shipped with the app ("assets/image/win.png"): the CDN base, a
// slash and the path (one leading "/" dropped); an address that is already http(s) stays.
// The base is the media root build setting (PELSKORA_MEDIA_ROOT) unless set here.
class APP_EXPORT CDNAssets {
public:
    static QString url(const QString& path);
    static QString base();
    static void setBase(const QString& base);
};
