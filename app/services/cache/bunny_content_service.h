#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"

// The questions of one paper, in the order of the source.
using BunnyMcqResult = QList<Json>;

// Loads an exam's question paper from its copy on the content CDN when the backend says one
// exists, keeps the last download of each published version, and falls back to the caller's own
// API request whenever the CDN does not give questions. Copies are keyed
// "cache.bunny.bunny_mcq_exam:<exam id>:v<version>.body" (and ".cached_at"), the version deciding
// freshness; whole papers are too large for the preferences file, so the bodies live in the app
// database ("cdn_paper_cache") under those keys.
class APP_EXPORT BunnyContentService {
public:
    using Fallback = std::function<QCoro::Task<BunnyMcqResult>()>;

    static BunnyContentService& instance();

    QCoro::Task<BunnyMcqResult> getMcqJson(QString examId, Fallback fallback);
    // Removes every stored paper (and any "cache.bunny." preference an earlier version left).
    QCoro::Task<void> clearAll();

    static constexpr qint64 kMetaTtlMs = 1800LL * 1000;
    static constexpr qint64 kMetaTimeoutMs = 15'000;
    static constexpr qint64 kPaperTimeoutMs = 60'000;

    static QString versionKey(const QString& examId, qint64 version);
    static QString prefsKey(const QString& versionKey);           // "cache.bunny.<key>.body"
    static QString prefsTimestampKey(const QString& versionKey);  // "cache.bunny.<key>.cached_at"

private:
    struct Meta {
        QString cdnUrl;
        qint64 version = 0;
    };
    BunnyContentService() = default;
    QCoro::Task<std::optional<Meta>> fetchMeta(QString examId);
    std::optional<BunnyMcqResult> readVersionedCache(const QString& versionKey);
    void writeVersionedCache(const QString& versionKey, const Json& paper);
    QCoro::Task<std::optional<Json>> downloadPaper(QString cdnUrl);
    static BunnyMcqResult extractQuestions(const Json& paper);
    static void ensureTable();
};

// Owns the CDN PDF cache: the folder "pdf_cache" in the program's documents folder and the preference
// keys that begin with "bunny_pdf_meta:" or "bunny_pdf_meta_ts:".
class APP_EXPORT BunnyPdfService {
public:
    static BunnyPdfService& instance();
    QCoro::Task<void> clearAll();
    // The folder, created with its parents when missing.
    QString cacheDir();

private:
    BunnyPdfService() = default;
};
