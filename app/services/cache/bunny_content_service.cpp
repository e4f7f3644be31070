/*
 * Answers a request for an exam's questions from the first source that has some: the stored copy
 * of the current version, the CDN download, then the caller's fallback. The metadata fetched first
 * supplies both the address and the version, and the version is part of the storage key, so a new
 * version misses the old copy. Failures in the CDN steps are logged or turned into an empty
 * result, which leads on to the next source. The PDF service at the end only manages its folder
 * and the preferences that go with it.
 */
#include "app/services/cache/bunny_content_service.h"

#include <QDir>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/cache/cache_log.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/private_folder.h"

namespace {

const QString kPrefix = QStringLiteral("cache.bunny.");

std::optional<Json> parseObject(const QByteArray& text) {
    Json value = json_kit::parse(text);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

void removePreferencesWithPrefix(const QStringList& prefixes) {
    auto& prefs = Preferences::instance();
    for (const QString& key : prefs.keys()) {
        for (const QString& prefix : prefixes) {
            if (key.startsWith(prefix)) {
                prefs.remove(key);
                break;
            }
        }
    }
}

}  // namespace

BunnyContentService& BunnyContentService::instance() {
    static BunnyContentService service;
    return service;
}

// Exam "42" at version 3 gives "bunny_mcq_exam:42:v3", and prefsKey() turns that into
// "cache.bunny.bunny_mcq_exam:42:v3.body". clearAll() finds the rows by that leading
// "cache.bunny.", so the stored keys must keep it.
QString BunnyContentService::versionKey(const QString& examId, qint64 version) {
    return QStringLiteral("bunny_mcq_exam:%1:v%2").arg(examId).arg(version);
}

QString BunnyContentService::prefsKey(const QString& versionKey) { return kPrefix + versionKey + QStringLiteral(".body"); }

QString BunnyContentService::prefsTimestampKey(const QString& versionKey) {
    return kPrefix + versionKey + QStringLiteral(".cached_at");
}

void BunnyContentService::ensureTable() {
    AppDatabase::instance().database().exec(
        "CREATE TABLE IF NOT EXISTS cdn_paper_cache (cache_key TEXT PRIMARY KEY, body TEXT NOT NULL, "
        "cached_at INTEGER NOT NULL)");
}

// A missing or non-array "questions" gives an empty list, which the callers treat as "no paper".
// Entries that are not objects are skipped and the rest keep their order.
BunnyMcqResult BunnyContentService::extractQuestions(const Json& paper) {
    BunnyMcqResult questions;
    const auto it = paper.find("questions");
    if (it == paper.end() || !it->is_array()) return questions;
    for (const auto& item : *it) {
        if (item.is_object()) questions.append(item);
    }
    return questions;
}

QCoro::Task<std::optional<BunnyContentService::Meta>> BunnyContentService::fetchMeta(QString examId) {
    std::optional<Json> meta;
    try {
        const QUrl url(EndPoints::api(QStringLiteral("/v3/exam/") + EndPoints::encodeSegment(examId) +
                                      QStringLiteral("/cdn-meta")));
        // The answer comes through CachedHttp with a lifetime of 30 minutes, so a newly published
        // version can go unnoticed that long. When the request fails, an older stored answer may
        // be used instead.
        auto task = CachedHttp::getJson(url, kMetaTtlMs, false, {}, kMetaTimeoutMs);
        const CachedHttpResult result = co_await std::move(task);
        meta = parseObject(result.body.toUtf8());
    } catch (const std::exception& e) {
        qCDebug(lcCache).noquote() << "[bunny] cdn meta unavailable:" << e.what();
    }
    if (!meta) co_return std::nullopt;
    // The fields are accepted either inside a "data" object or at the top level.
    const Json data = meta->contains("data") && (*meta)["data"].is_object() ? (*meta)["data"] : *meta;
    const auto hasCdn = data.find("has_cdn");
    const auto url = data.find("cdn_url");
    // This part runs outside the try block, and reading a JSON value as the wrong type throws. The
    // type checks before each get() therefore matter: without them a malformed answer would end
    // getMcqJson() with an exception instead of reaching the fallback.
    if (hasCdn == data.end() || !hasCdn->is_boolean() || !hasCdn->get<bool>()) co_return std::nullopt;
    if (url == data.end() || !url->is_string() || url->get<std::string>().empty()) co_return std::nullopt;
    Meta out;
    out.cdnUrl = QString::fromStdString(url->get<std::string>());
    const auto version = data.find("cdn_version");
    // A missing or non-numeric version stays 0, so the copy is kept under a key with ":v0".
    if (version != data.end() && version->is_number()) out.version = static_cast<qint64>(version->get<double>());
    co_return out;
}

// Looks only at the key, not at the age: a stored version stays valid until it is removed.
// Database errors count as a miss, so the caller goes on to the download.
std::optional<BunnyMcqResult> BunnyContentService::readVersionedCache(const QString& key) {
    try {
        ensureTable();
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT body FROM cdn_paper_cache WHERE cache_key = ?");
        q.bind(1, prefsKey(key).toStdString());
        if (!q.executeStep()) return std::nullopt;
        const auto paper = parseObject(QByteArray::fromStdString(q.getColumn(0).getString()));
        if (!paper) return std::nullopt;  // a copy that no longer decodes counts as absent
        BunnyMcqResult questions = extractQuestions(*paper);
        // An empty list is reported as a miss; otherwise getMcqJson() would return it and ask
        // neither the CDN nor the fallback.
        if (questions.isEmpty()) return std::nullopt;
        return questions;
    } catch (const std::exception& e) {
        qCWarning(lcCache).noquote() << "[DB] cdn paper read failed:" << e.what();
        return std::nullopt;
    }
}

// Failure is only logged, because the caller already holds the questions and can return them
// without a stored copy. Another version has another key, so writing it leaves the earlier row in
// place.
void BunnyContentService::writeVersionedCache(const QString& key, const Json& paper) {
    try {
        ensureTable();
        SQLite::Statement q(AppDatabase::instance().database(),
                            "INSERT OR REPLACE INTO cdn_paper_cache (cache_key, body, cached_at) VALUES (?, ?, ?)");
        q.bind(1, prefsKey(key).toStdString());
        q.bind(2, paper.dump());
        q.bind(3, static_cast<int64_t>(Clock::nowMs()));
        q.exec();
    } catch (const std::exception& e) {
        qCWarning(lcCache).noquote() << "[DB] cdn paper write failed:" << e.what();
    }
}

QCoro::Task<std::optional<Json>> BunnyContentService::downloadPaper(QString cdnUrl) {
    const QUrl url(cdnUrl);
    // Only plain web addresses from the server are fetched.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        co_return std::nullopt;
    }
    std::optional<HttpReply> reply;
    try {
        auto task = resilient_http_shim::send("GET", url, {}, {}, kPaperTimeoutMs);
        reply = co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcCache).noquote() << "[bunny] cdn paper download failed:" << e.what();
        co_return std::nullopt;
    }
    // An error status and a body that is not a JSON object both end as nothing, the same as a
    // failed connection.
    if (!reply->isSuccess()) co_return std::nullopt;
    co_return parseObject(reply->body);
}

// The fallback is called at most once, and only when no CDN step gave a question. Its exceptions
// are not caught here and reach the caller.
QCoro::Task<BunnyMcqResult> BunnyContentService::getMcqJson(QString examId, Fallback fallback) {
    auto metaTask = fetchMeta(examId);
    const std::optional<Meta> meta = co_await std::move(metaTask);
    if (meta) {
        const QString key = versionKey(examId, meta->version);
        if (auto cached = readVersionedCache(key)) co_return *cached;
        auto download = downloadPaper(meta->cdnUrl);
        const std::optional<Json> paper = co_await std::move(download);
        if (paper) {
            BunnyMcqResult questions = extractQuestions(*paper);
            if (!questions.isEmpty()) {
                // Stored only after at least one question was found, so an unusable download is
                // fetched again next time. The whole paper is kept, and readVersionedCache()
                // extracts the questions anew.
                writeVersionedCache(key, *paper);
                co_return questions;
            }
        }
    }
    auto fromApi = fallback();
    co_return co_await std::move(fromApi);
}

QCoro::Task<void> BunnyContentService::clearAll() {
    try {
        ensureTable();
        SQLite::Statement q(AppDatabase::instance().database(),
                            "DELETE FROM cdn_paper_cache WHERE cache_key LIKE ? ESCAPE '\\'");
        q.bind(1, AppDatabase::likePrefixPattern(kPrefix).toStdString());
        q.exec();
    } catch (...) {
    }
    // A separate try block, so the preferences are cleaned even when the database step failed.
    try {
        removePreferencesWithPrefix({kPrefix});
    } catch (...) {
    }
    co_return;
}

BunnyPdfService& BunnyPdfService::instance() {
    static BunnyPdfService service;
    return service;
}

// Creates the folder on every call, so it can be used again right after clearAll() has removed it.
QString BunnyPdfService::cacheDir() {
    const QString path = AppDocumentsFolder::filePath(QStringLiteral("pdf_cache"));
    PrivateFolder::ensure(path);
    return path;
}

QCoro::Task<void> BunnyPdfService::clearAll() {
    QDir dir(cacheDir());
    // A failed removal is logged and does not stop the metadata preferences from being cleared.
    if (!dir.removeRecursively()) qCDebug(lcCache).noquote() << "BunnyPdfService.clearAll cache delete failed: " << dir.path();
    try {
        removePreferencesWithPrefix({QStringLiteral("bunny_pdf_meta:"), QStringLiteral("bunny_pdf_meta_ts:")});
    } catch (const std::exception& e) {
        qCDebug(lcCache).noquote() << "BunnyPdfService.clearAll meta clear failed: " << e.what();
    }
    co_return;
}
