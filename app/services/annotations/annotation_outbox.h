#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QString>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"

namespace solution_annotation {

// Edited bundles not yet saved, kept on disk per account so that an edit made offline, or one
// whose saves all failed, survives a restart and goes out at that account's next start or
// sign-in. One JSON file in the app-support folder, written whole and atomically; an entry
// leaves it only once the server took that very edit. A file that cannot be read is never
// written over: the next edit moves it aside and starts a new one.
class APP_EXPORT AnnotationOutbox {
public:
    static constexpr const char* kFileName = "solution_annotations_pending.json";

    // `path` empty: the file in the app-support folder, resolved at each use.
    explicit AnnotationOutbox(QString path = {}) : path_(std::move(path)) {}

    // Keeps the bundle (with its dirty parts) of the account under the key.
    void put(const QString& account, const QString& key, const AnnotationBundle& bundle);
    void remove(const QString& account, const QString& key);
    // The bundles waiting for the account, by key, dirty flags restored.
    QHash<QString, AnnotationBundle> pending(const QString& account) const;

    // Migrated legacy documents, remembered per account and key so that a deleted or
    // recoloured migrated highlight is not brought back by the question data.
    bool legacyMigrated(const QString& account, const QString& key) const;
    void markLegacyMigrated(const QString& account, const QString& key);

private:
    QString filePath() const;
    // The document, or nothing when the file is there but cannot be read as one.
    std::optional<Json> readFile() const;
    // The document, empty when the file is unreadable (and left as it is).
    Json read() const;
    // The document to change and write back: an unreadable file is first moved aside; nothing
    // when even that fails.
    std::optional<Json> readForWrite() const;
    void write(const Json& document) const;

    QString path_;
};

}  // namespace solution_annotation
