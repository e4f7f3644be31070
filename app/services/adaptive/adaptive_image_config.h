#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the image memory cache, thumbnails and PDF rendering by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveImageConfig {
public:
    static const Json& config();
    static int maxCacheSizeMB();
    static int maxCacheCount();
};
