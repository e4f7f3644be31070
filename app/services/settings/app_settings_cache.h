#pragma once
#include "app/core/app_export.h"
#include <QObject>

#include "app/models/json_kit.h"

// The latest settings reply of the platform, for the screens that read single settings (support
// contacts, store and legal links). The settings call publishes each fresh reply here.
class APP_EXPORT AppSettingsCache : public QObject {
    Q_OBJECT
public:
    static AppSettingsCache& instance();

    // Replaces the value with the decoded settings object (taken over, not copied) and tells
    // the listeners.
    void update(Json settings);
    // The latest settings object (an empty object before the first reply).
    const Json& value() const { return value_; }

    // Single settings; each gives its default (a deployment setting) until the server has sent
    // a non-blank text under its key. Texts are given untrimmed.
    QString refundUrl() const;
    QString termsUrl() const;
    QString privacyUrl() const;
    QString playStoreUrl() const;
    QString appStoreUrl() const;
    QString shareAppUrl() const;
    QString shareAppMessage() const;
    QString supportWhatsApp() const;
    QString supportPhone() const;

signals:
    void changed();

private:
    AppSettingsCache() = default;
    QString legal(const char* key, const QString& fallback) const;
    QString setting(const char* key, const QString& fallback) const;
    Json value_ = Json::object();
};
