/*
 * Answers single settings from the latest settings object, with a deployment value or built-in
 * text to fall back on. update() swaps the whole object and then signals; each getter looks its
 * key up afresh, so a call after the signal already reflects the new reply. The lookups share one
 * test for whether a sent value counts, and the web page fallbacks are built from one site root.
 */
#include "app/services/settings/app_settings_cache.h"

#include <QRegularExpression>

#include "app/helpers/service_roots.h"

// Deployment values: build settings (-D…) that the environment variable of the same name
// overrides at run time.
#ifndef PELSKORA_WEB_SITE_DEFAULT
#define PELSKORA_WEB_SITE_DEFAULT "https://www.morventazqd.com"
#endif
#ifndef PELSKORA_PLAY_STORE_URL_DEFAULT
#define PELSKORA_PLAY_STORE_URL_DEFAULT "https://play.google.com/store/apps/details?id=com.morventa.zqd"
#endif
#ifndef PELSKORA_APP_STORE_URL_DEFAULT
#define PELSKORA_APP_STORE_URL_DEFAULT "https://apps.apple.com/app/morventa-zqd/id6450000000"
#endif
#ifndef PELSKORA_SUPPORT_PHONE_DEFAULT
#define PELSKORA_SUPPORT_PHONE_DEFAULT "+919876543210"
#endif

namespace {

// Trailing slashes of the site go first, so "host/" and "/download" join as "host/download" with a
// single slash. None is added here, so `page` must begin with one.
QString webSitePage(const char* page) {
    QString site = ServiceRoots::setting("PELSKORA_WEB_SITE", PELSKORA_WEB_SITE_DEFAULT);
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    return site + QLatin1String(page);
}

QString supportPhoneDefault() { return ServiceRoots::setting("PELSKORA_SUPPORT_PHONE", PELSKORA_SUPPORT_PHONE_DEFAULT); }

// A text whose trimmed form is not empty; anything else counts as missing.
const Json* nonBlankText(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return nullptr;
    // Trimming only decides whether the text counts: "  " gives null, while " x " is found and
    // later read with its spaces. The pointer looks into `object`, so use it before that object is
    // replaced.
    return QString::fromStdString(it->get<std::string>()).trimmed().isEmpty() ? nullptr : &*it;
}

}  // namespace

AppSettingsCache& AppSettingsCache::instance() {
    static AppSettingsCache cache;
    return cache;
}

// The form is not checked here: after a reply that is not an object, the getters give their
// fallbacks.
void AppSettingsCache::update(Json settings) {
    value_ = std::move(settings);
    emit changed();
}

QString AppSettingsCache::setting(const char* key, const QString& fallback) const {
    const Json* value = nonBlankText(value_, key);
    return value ? QString::fromStdString(value->get<std::string>()) : fallback;
}

// These links sit one level deeper, under "legal_urls". When that entry is itself not an object,
// nonBlankText returns null and the fallback is given.
QString AppSettingsCache::legal(const char* key, const QString& fallback) const {
    const auto urls = value_.is_object() ? value_.find("legal_urls") : value_.end();
    if (!value_.is_object() || urls == value_.end()) return fallback;
    const Json* value = nonBlankText(*urls, key);
    return value ? QString::fromStdString(value->get<std::string>()) : fallback;
}

QString AppSettingsCache::refundUrl() const { return legal("refund", webSitePage("/refund-policy")); }
QString AppSettingsCache::termsUrl() const { return legal("terms", webSitePage("/terms-and-conditions")); }
QString AppSettingsCache::privacyUrl() const { return legal("privacy", webSitePage("/privacy-policy")); }

QString AppSettingsCache::playStoreUrl() const {
    return setting("play_store_url", ServiceRoots::setting("PELSKORA_PLAY_STORE_URL", PELSKORA_PLAY_STORE_URL_DEFAULT));
}

QString AppSettingsCache::appStoreUrl() const {
    return setting("app_store_url", ServiceRoots::setting("PELSKORA_APP_STORE_URL", PELSKORA_APP_STORE_URL_DEFAULT));
}

QString AppSettingsCache::shareAppUrl() const { return setting("share_app_url", webSitePage("/download")); }

QString AppSettingsCache::shareAppMessage() const {
    return setting("share_app_message", QStringLiteral("Morventa ZQD — VOVA-DU prep on every screen. Download: "));
}

QString AppSettingsCache::supportWhatsApp() const {
    QString digits = supportPhoneDefault();
    // The link takes digits only: "+12 34-5" becomes "12345". This shapes the default alone, which
    // comes from the deployment number and not from a sent "support_phone"; a sent
    // "support_whatsapp" is returned unchanged.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return setting("support_whatsapp", QStringLiteral("https://wa.me/") + digits);
}

QString AppSettingsCache::supportPhone() const { return setting("support_phone", supportPhoneDefault()); }
