/*
 * Keeps a local copy of the remote configuration and answers typed reads from it without waiting.
 * refresh() fetches the values over a method channel and hands them to setValues(), which swaps
 * the copy and emits changed() when something differs; start() runs that read at once and then on
 * a timer. The typed getters go through value(), which looks in the copy first and in the in-app
 * tables second, so they work before the first fetch and after a failed one. ensureDefaults() and
 * markFetched() leave the copy untouched.
 */
#include "app/services/platform/remote_config_service.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

// Created on first use and never deleted. refresh() relies on this, since it uses the object again
// after its wait without checking that it still exists.
RemoteConfigService& RemoteConfigService::instance() {
    static auto* service = new RemoteConfigService;
    return *service;
}

QCoro::Task<void> RemoteConfigService::start() {
    // The null check keeps a second start() from adding another timer. The timer runs before the
    // first read is awaited, so a first read that fails is followed by another one 60 seconds
    // later.
    if (!poll_) {
        poll_ = new QTimer(this);
        poll_->setInterval(kRefreshMs);
        // The returned task is dropped on purpose of the slot: refresh() catches std::exception
        // itself, so no one has to await it. If a slow answer overlaps the next tick, the answer
        // that arrives last is the copy that stays.
        connect(poll_, &QTimer::timeout, this, [this] { refresh(); });
        poll_->start();
    }
    co_await refresh();
}

QCoro::Task<void> RemoteConfigService::refresh() {
    try {
        // The channel is a local of the coroutine, so it outlives the wait for the answer.
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kRemoteConfig));
        auto all = channel.invoke(QStringLiteral("getAll"));
        const QVariant answer = co_await std::move(all);
        // Only a successful fetch at start marks the configuration as fetched (the start
        // sequence calls markFetched); reading the active copy here proves nothing about it.
        setValues(answer.toMap());
    } catch (const std::exception& e) {
        // Keep the last copy: a failed read changes nothing the views show.
        qCDebug(lcPlatform).noquote() << QStringLiteral("[RemoteConfig] getAll failed: ") + QString::fromUtf8(e.what());
    }
}

// The copy is replaced, not merged: a key missing from the new answer falls back to its in-app
// default, and an empty map puts all keys back on the defaults. The equality test keeps the
// one-minute poll from waking listeners when nothing moved.
void RemoteConfigService::setValues(const QVariantMap& values) {
    if (values == values_) return;
    // Stored before the signal, so a slot that reads a value from changed() gets the new one.
    values_ = values;
    emit changed();
}

// Structured settings are held as JSON text, such as "{}", and their reader has to parse them;
// examCountdown() does so for its key. The map is built on the first call and shared afterwards,
// so the returned reference stays valid.
const QVariantMap& RemoteConfigService::firstTable() {
    static const QVariantMap table{
        {"minimum_app_version", "1.0.0"}, {"latest_app_version", "12.1.1"}, {"maintenance_mode", false}, {"maintenance_message", ""},
        {"enable_flat_content_tree", false}, {"enable_error_book", false}, {"enable_read_mode", false}, {"enable_ai_challenge", false},
        {"enable_notes_ai_summary", false}, {"enable_notes_recall_mode", false}, {"enable_video_transcript_search", false},
        {"enable_video_post_quiz", false}, {"enable_mock_ai_summary", false}, {"enable_mock_readiness_prediction", false},
        {"enable_unified_bookmarks", false}, {"enable_practice_session_persistence", true}, {"home_banner_config", "{}"},
        {"bottom_nav_config", "{}"}, {"onboarding_config", "{}"}, {"daily_pearl", "{}"}, {"announcement", "{}"}, {"exam_dates", "{}"},
        {"live_event", "{}"}, {"api_base_url", ""}, {"cdn_base_url", ""}, {"api_timeouts", R"({"connect":15,"receive":30,"send":15})"},
        {"cache_config", R"({"content_tree_ttl":60,"image_cache_days":30})"}, {"default_video_quality", "auto"},
        {"windows_distribution_mode", "self_distributed"}, {"exam_countdown", "{}"}, {"ui_skin", "default"},
    };
    return table;
}

// The value types matter to the readers: switches are real booleans, which getBool() returns
// directly, and counts are numbers for getInt().
const QVariantMap& RemoteConfigService::secondTable() {
    static const QVariantMap table{
        {"enable_flashcards", true}, {"enable_brain_planner", true}, {"enable_device_handoff", true}, {"enable_discussions", true},
        {"enable_leaderboard", true}, {"enable_offline_mode", true}, {"enable_7color_formatting", true}, {"enable_ai_thumbnails", true},
        {"error_book_interval_1", 1}, {"error_book_interval_2", 3}, {"error_book_interval_3", 7}, {"error_book_graduation_count", 3},
        {"force_update_min_version", "26.0.0"}, {"show_seasonal_banner", false}, {"seasonal_banner_text", ""}, {"seasonal_banner_url", ""},
        {"mcq_formatting_default", "full"}, {"ab_onboarding_variant", "control"}, {"ab_brain_cta_text", "Start Planning"},
        {"ota_banner_title", ""}, {"ota_banner_body", ""}, {"ota_critical_patch", false}, {"ota_critical_message", ""},
        {"ota_max_dismissals", 2}, {"ota_show_on_launch", true}, {"use_cdn_assets", false}, {"use_cdn_assets_brand", false},
        {"use_cdn_assets_image", false}, {"use_cdn_assets_icons", false}, {"use_cdn_assets_demo", false}, {"use_cdn_assets_zoom", false},
        {"splash_logo_url", ""}, {"splash_tagline", "Zonal Quest Digest"}, {"splash_subtitle", ""}, {"splash_duration_ms", 1500},
        {"splash_background_color", "#FFFFFF"},
    };
    return table;
}

const QVariantMap& RemoteConfigService::defaults() {
    static const QVariantMap table = [] {
        // Starts from a copy of the first table. The insert that follows overwrites on an equal
        // key, so the second table would win if a key were ever listed in both.
        QVariantMap all = firstTable();
        all.insert(secondTable());
        return all;
    }();
    return table;
}

QCoro::Task<void> RemoteConfigService::ensureDefaults() {
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kRemoteConfig));
        // The table travels as one argument named "defaults". Awaiting the call inside the try
        // block means that a failure reported with the reply is swallowed too, not just one raised
        // while sending.
        auto registration = channel.invoke(QStringLiteral("setDefaults"), QVariantMap{{QStringLiteral("defaults"), secondTable()}});
        co_await std::move(registration);
    } catch (const std::exception&) {
        // Every reader falls back to the in-app table itself, so a client that refuses the
        // registration (or is not there) changes no value the app reads.
    }
}

void RemoteConfigService::markFetched() { lastFetchedAt_ = Clock::now(); }

// A key present in the copy wins even when its value is empty: a remote "splash_tagline" of ""
// hides the in-app tagline. A key found in neither place gives an invalid QVariant, which the
// typed getters turn into their neutral answer.
QVariant RemoteConfigService::value(const QString& key) const {
    const auto it = values_.constFind(key);
    return it != values_.constEnd() ? *it : defaults().value(key);
}

QString RemoteConfigService::uiSkin() const {
    const QString skin = getString(QStringLiteral("ui_skin")).trimmed();
    return skin.isEmpty() ? QStringLiteral("default") : skin;
}

QVariantMap RemoteConfigService::examCountdown() const {
    const QString text = getString(QStringLiteral("exam_countdown"));
    if (text.isEmpty()) return {};
    // Any JSON value is valid here (a list or a number simply is not the object the card
    // reads); only text that is not JSON at all is worth a line.
    Json decoded;
    // This parser reports bad text by throwing, which supplies the reason for the log line. The
    // in-app default "{}" parses and ends as an empty map.
    try {
        decoded = Json::parse(text.toStdString());
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("RemoteConfig.exam_countdown parse failed: ") + QString::fromUtf8(e.what());
        return {};
    }
    // A value such as [1,2] is valid JSON but has no keys to read, so it gives an empty map
    // without a log line.
    if (!decoded.is_object()) return {};
    // Written out and parsed again by Qt, because the conversion to QVariantMap is offered by Qt's
    // own JSON object.
    return QJsonDocument::fromJson(QByteArray::fromStdString(decoded.dump())).object().toVariantMap();
}

QString RemoteConfigService::getString(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// Real booleans are returned as they are; other values are compared as text. " Yes " becomes "yes"
// and is true, the number 1 becomes "1" and is true, while 2, an empty text or a missing key is
// false.
bool RemoteConfigService::getBool(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes") ||
           text == QLatin1String("on");
}

// The fallback is used when the value cannot be converted, not just when the key is missing:
// "1500" gives 1500, "soon" gives the fallback. A key listed in the in-app tables with a number
// gives that number before the fallback is considered.
qint64 RemoteConfigService::getInt(const QString& key, qint64 fallback) const {
    bool ok = false;
    const qint64 n = value(key).toLongLong(&ok);
    return ok ? n : fallback;
}

bool RemoteConfigService::shouldServeFromCdn(const QString& assetPath) const {
    if (!useCdnAssets()) return false;
    // The folder is the second segment: "assets/brand/logo.png" gives "brand". A path without a
    // slash has one part, so the size check avoids reading past the list and leaves the folder
    // empty.
    const QStringList parts = assetPath.split(QLatin1Char('/'));
    const QString folder = parts.size() > 1 ? parts[1] : QString();
    using Switch = bool (RemoteConfigService::*)() const;
    static const QList<QPair<QString, Switch>> kFolders = {
        {QStringLiteral("brand"), &RemoteConfigService::useCdnAssetsBrand}, {QStringLiteral("image"), &RemoteConfigService::useCdnAssetsImage},
        {QStringLiteral("icons"), &RemoteConfigService::useCdnAssetsIcons}, {QStringLiteral("demo"), &RemoteConfigService::useCdnAssetsDemo},
        {QStringLiteral("zoom"), &RemoteConfigService::useCdnAssetsZoom}};
    for (const auto& [name, folderSwitch] : kFolders)
        if (folder == name && (this->*folderSwitch)()) return true;
    return useCdnAssets();
}
