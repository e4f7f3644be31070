#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// What a taxonomy node's illustration is: the server's covers in two shapes and its main colour.
enum class IllustrationScope { category, subcategory, topic, chapter };

// The wire name of a scope ("category", "subcategory", "topic", "chapter").
APP_EXPORT QString illustrationScopeName(IllustrationScope scope);

struct APP_EXPORT IllustrationRef {
    IllustrationScope scope = IllustrationScope::chapter;
    QString id;
};

struct APP_EXPORT IllustrationUrls {
    QString landscape_url;
    QString portrait_url;
    QString dominant_color;  // as the server writes it
    bool hasUrl() const { return !landscape_url.isEmpty() || !portrait_url.isEmpty(); }
    static IllustrationUrls fromJson(const Json& item);
    bool operator==(const IllustrationUrls&) const = default;
};

// Cover illustrations of categories, subcategories, topics and chapters for list screens: one
// batch request per screen, answers kept in memory for the life of the scope (they are the same
// for every student). It never fails: without a sign-in, on a refused reply or an error the map
// holds what the memory already knew.
class APP_EXPORT IllustrationLookupService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 12'000;

    explicit IllustrationLookupService(QObject* parent = nullptr);

    // Node id → illustration for the refs that have one. Refs known from the memory (under
    // "<scope>-<id>") are answered without a request; the rest go in one POST.
    QCoro::Task<QHash<QString, IllustrationUrls>> lookupMany(QList<IllustrationRef> refs);
    // The one ref's illustration, or nothing when the server has none.
    QCoro::Task<std::optional<IllustrationUrls>> lookupOne(IllustrationRef ref);

    // The key a ref is looked up under in the memory (for example "chapter-42").
    static QString cacheKey(const IllustrationRef& ref);
    int cachedCount() const { return int(cache_.size()); }

private:
    // Reads the reply's items into `result`, keeping those with a "topic_key" in the memory.
    void take(const Json& body, QHash<QString, IllustrationUrls>& result);

    QHash<QString, IllustrationUrls> cache_;
};
