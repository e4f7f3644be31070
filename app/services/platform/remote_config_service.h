#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <optional>
#include <QTimer>
#include <QVariantMap>

// The app's reading of remote configuration: a copy of the active values (remote over
// defaults) taken from the remote-config plug-in at start and refreshed every minute, read
// synchronously by the views. Every reader answers a neutral value (empty text, false) when the
// key is absent or remote configuration failed; nothing here ever throws.
class APP_EXPORT RemoteConfigService : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 60'000;

    static RemoteConfigService& instance();

    // Reads the values now and keeps them fresh (once; later calls only read again).
    QCoro::Task<void> start();
    QCoro::Task<void> refresh();
    // Replaces the whole copy (the plug-in's answer; tests).
    void setValues(const QVariantMap& values);
    QVariantMap values() const { return values_; }

    // The in-app defaults of every key (both tables), under the remote values.
    static const QVariantMap& defaults();
    // The defaults the start sequence registers with the client first, and the second table.
    static const QVariantMap& firstTable();
    static const QVariantMap& secondTable();
    // Registers the second table with the client; never fails.
    QCoro::Task<void> ensureDefaults();
    // The moment of the last successful fetch at start (not persisted).
    std::optional<QDateTime> lastFetchedAt() const { return lastFetchedAt_; }
    void markFetched();

    QString getString(const QString& key) const;
    bool getBool(const QString& key) const;
    qint64 getInt(const QString& key, qint64 fallback = 0) const;

    bool maintenanceMode() const { return getBool(QStringLiteral("maintenance_mode")); }
    QString maintenanceMessage() const { return getString(QStringLiteral("maintenance_message")); }
    // The CDN switches: the master one and one per asset folder.
    bool useCdnAssets() const { return getBool(QStringLiteral("use_cdn_assets")); }
    bool useCdnAssetsBrand() const { return getBool(QStringLiteral("use_cdn_assets_brand")); }
    bool useCdnAssetsImage() const { return getBool(QStringLiteral("use_cdn_assets_image")); }
    bool useCdnAssetsIcons() const { return getBool(QStringLiteral("use_cdn_assets_icons")); }
    bool useCdnAssetsDemo() const { return getBool(QStringLiteral("use_cdn_assets_demo")); }
    bool useCdnAssetsZoom() const { return getBool(QStringLiteral("use_cdn_assets_zoom")); }
    // Whether an asset path is served from the CDN: never with "use_cdn_assets" off; else the
    // folder switch of the path's second segment ("brand", "image", "icons", "demo", "zoom")
    // when it is on, and otherwise the master switch.
    bool shouldServeFromCdn(const QString& assetPath) const;

    QString splashLogoUrl() const { return getString(QStringLiteral("splash_logo_url")); }
    QString splashTagline() const { return getString(QStringLiteral("splash_tagline")); }
    QString splashSubtitle() const { return getString(QStringLiteral("splash_subtitle")); }
    qint64 splashDurationMs() const { return getInt(QStringLiteral("splash_duration_ms")); }
    QString splashBackgroundColor() const { return getString(QStringLiteral("splash_background_color")); }
    bool showSeasonalBanner() const { return getBool(QStringLiteral("show_seasonal_banner")); }
    QString seasonalBannerText() const { return getString(QStringLiteral("seasonal_banner_text")); }
    QString seasonalBannerUrl() const { return getString(QStringLiteral("seasonal_banner_url")); }
    QString forceUpdateMinVersion() const { return getString(QStringLiteral("force_update_min_version")); }
    // "ui_skin" trimmed; "default" when blank.
    QString uiSkin() const;
    // "exam_countdown" as a map; empty when blank, not JSON (logged) or not an object.
    QVariantMap examCountdown() const;

signals:
    void changed();

private:
    RemoteConfigService() = default;
    QVariant value(const QString& key) const;
    QVariantMap values_;
    std::optional<QDateTime> lastFetchedAt_;
    QTimer* poll_ = nullptr;
};
