#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class Preferences;

// The table the server read out of a question or explanation image, as Markdown.
struct APP_EXPORT ExtractedTableEntry {
    QString markdown;
};

// Turns images that show a table into the table's text: the server extracts it once, and the
// answers are kept for 7 days in memory and in the preferences, so an image view can draw a
// real table instead of the picture. Images without a table are not kept (asked again later).
class APP_EXPORT ExtractedTableService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFreshMs = 7LL * 24 * 3600 * 1000;
    static constexpr const char* kPreferenceKey = "extracted_tables_cache_v1";

    explicit ExtractedTableService(Preferences& preferences, QObject* parent = nullptr);

    // A fresh entry already in memory; no request, and the stored cache is not read.
    std::optional<ExtractedTableEntry> peek(const QString& url) const;
    // The tables of `urls` (only the images that have one), asking the server for those not
    // fresh in the cache. `token` goes as "Authorization" when not empty. Never fails.
    QCoro::Task<QHash<QString, ExtractedTableEntry>> fetchMany(QStringList urls, QString token);

private:
    struct Entry {
        QString markdown;
        double confidence = 0;
        bool adminCurated = false;
        qint64 fetchedAtMs = 0;
    };
    bool isFresh(const Entry& e, qint64 nowMs) const { return nowMs - e.fetchedAtMs <= kFreshMs; }
    void hydrateOnce();
    void persist();

    Preferences& preferences_;
    QHash<QString, Entry> cache_;
    bool hydrated_ = false;
};
