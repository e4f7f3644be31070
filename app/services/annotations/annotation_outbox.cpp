#include "app/services/annotations/annotation_outbox.h"

#include <QFile>
#include <QSaveFile>

#include "app/services/annotations/annotations_log.h"
#include "app/services/storage/app_support_folder.h"

namespace solution_annotation {

namespace {
// The outbox file stays small and local; a damaged one is read as empty rather than failing
// every edit.
constexpr qint64 kOutboxMaxBytes = 64LL * 1024 * 1024;

Json outboxDirtyList(const AnnotationBundle& b) {
    Json out = Json::array();
    if (b.highlightsDirty) out.push_back("highlights");
    if (b.inksDirty) out.push_back("inks");
    if (b.stickyNotesDirty) out.push_back("sticky_notes");
    if (b.legacyDirty) out.push_back("legacy");
    return out;
}
}  // namespace

QString AnnotationOutbox::filePath() const {
    return path_.isEmpty() ? AppSupportFolder::filePath(QString::fromLatin1(kFileName)) : path_;
}

Json AnnotationOutbox::read() const {
    QFile file(filePath());
    if (!file.exists() || file.size() > kOutboxMaxBytes || !file.open(QIODevice::ReadOnly)) return Json::object();
    try {
        Json doc = json_kit::parse(file.readAll());
        return doc.is_object() ? doc : Json::object();
    } catch (const std::exception& e) {
        qCWarning(lcAnnotations).noquote() << "annotation outbox unreadable, starting empty:" << e.what();
        return Json::object();
    }
}

void AnnotationOutbox::write(const Json& document) const {
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcAnnotations) << "annotation outbox cannot be written";
        return;
    }
    file.write(QByteArray::fromStdString(document.dump()));
    if (!file.commit()) qCWarning(lcAnnotations) << "annotation outbox write failed";
}

void AnnotationOutbox::put(const QString& account, const QString& key, const AnnotationBundle& bundle) {
    if (account.isEmpty() || key.isEmpty()) return;
    Json doc = read();
    Json entry = Json::object();
    entry["bundle"] = bundle.toJson();
    entry["dirty"] = outboxDirtyList(bundle);
    doc["pending"][account.toStdString()][key.toStdString()] = std::move(entry);
    write(doc);
}

void AnnotationOutbox::remove(const QString& account, const QString& key) {
    Json doc = read();
    const std::string a = account.toStdString();
    if (!doc.contains("pending") || !doc["pending"].contains(a)) return;
    doc["pending"][a].erase(key.toStdString());
    if (doc["pending"][a].empty()) doc["pending"].erase(a);
    write(doc);
}

QHash<QString, AnnotationBundle> AnnotationOutbox::pending(const QString& account) const {
    QHash<QString, AnnotationBundle> out;
    const Json doc = read();
    const Json byKey = json_kit::asObject(json_kit::asObject(json_kit::valueAt(doc, "pending")).value(account.toStdString(), Json()));
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        try {
            AnnotationBundle b = AnnotationBundle::fromJson(json_kit::valueAt(it.value(), "bundle"));
            for (const Json& part : json_kit::asArray(json_kit::valueAt(it.value(), "dirty"))) {
                const std::string name = part.is_string() ? part.get<std::string>() : std::string();
                b.highlightsDirty |= name == "highlights";
                b.inksDirty |= name == "inks";
                b.stickyNotesDirty |= name == "sticky_notes";
                b.legacyDirty |= name == "legacy";
            }
            out.insert(QString::fromStdString(it.key()), std::move(b));
        } catch (const std::exception& e) {
            qCWarning(lcAnnotations).noquote() << "pending annotation unreadable, kept on disk:" << e.what();
        }
    }
    return out;
}

bool AnnotationOutbox::legacyMigrated(const QString& account, const QString& key) const {
    const Json doc = read();
    const Json keys = json_kit::asArray(json_kit::asObject(json_kit::valueAt(doc, "migrated")).value(account.toStdString(), Json()));
    return std::any_of(keys.begin(), keys.end(), [&key](const Json& k) { return k.is_string() && k.get<std::string>() == key.toStdString(); });
}

void AnnotationOutbox::markLegacyMigrated(const QString& account, const QString& key) {
    if (account.isEmpty() || key.isEmpty() || legacyMigrated(account, key)) return;
    Json doc = read();
    doc["migrated"][account.toStdString()].push_back(key.toStdString());
    write(doc);
}

}  // namespace solution_annotation
