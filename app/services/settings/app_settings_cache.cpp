#include "app/services/settings/app_settings_cache.h"

AppSettingsCache& AppSettingsCache::instance() {
    static AppSettingsCache cache;
    return cache;
}

void AppSettingsCache::update(const Json& settings) {
    value_ = settings;
    emit changed();
}
