#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/core/app_export.h"

class BoxStore;

namespace local_search {
// One searchable item stored on this device: a cached MCQ or a downloaded item.
struct APP_EXPORT Hit {
    QString type;  // "mcq", "notes", "mock", or a download's own content type
    QString id;
    QString title;
    QString excerpt;
    QVariantMap extras;  // "subcategory", "topic" of an MCQ; "content_type" of a download
};
// The tokens of a text: lower-case runs of a-z and 0-9 of two characters or more, stop words
// dropped, repeats kept.
APP_EXPORT QStringList tokenise(const QString& text);
}  // namespace local_search

// An in-memory inverted index over the MCQs of the box "mcq_cache" and the items of the box
// "downloads", for searching without a connection. It is kept as one JSON text in the box
// "local_search_index" so the next start restores it without a rebuild, and it is rebuilt
// 500 ms after the last change of either box. Searching only reads memory.
class APP_EXPORT LocalSearchIndex : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxHits = 100;
    static constexpr int kRebuildDebounceMs = 500;
    static constexpr const char* kBoxName = "local_search_index";

    // `boxes`: not owned; null means the app's.
    explicit LocalSearchIndex(BoxStore* boxes = nullptr, QObject* parent = nullptr);

    // The first call restores or builds the index and starts following both boxes; later calls
    // return at once.
    void initialize();
    // At most 100 hits, best first; `types` narrows them when given.
    QList<local_search::Hit> search(const QString& query, const std::optional<QStringList>& types = std::nullopt) const;
    // How many rebuilds ran (tests).
    int rebuildCount() const { return rebuilds_; }

private:
    void attachWatcher(const QString& boxName);
    void scheduleRebuild();
    void rebuildNow();
    void addHit(const local_search::Hit& hit, const QStringList& texts);
    void persist();
    bool restore();
    BoxStore& boxes() const;

    BoxStore* boxes_;
    QHash<QString, QSet<QString>> index_;
    QHash<QString, local_search::Hit> hits_;
    bool started_ = false;
    bool rebuilding_ = false;
    quint64 debounce_ = 0;
    int rebuilds_ = 0;
};
