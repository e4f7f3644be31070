/*
 * Keeps unsaved annotation bundles and the list of migrated keys in one JSON file, under "pending"
 * (account, then key, then bundle and dirty parts) and "migrated" (account, then a list of keys).
 * Nothing is cached: a change reads the whole file, edits the document and writes it back whole,
 * so changes must run one after another. readFile tells a missing file from an unreadable one, and
 * its callers differ on the second: queries treat it as empty, put and markLegacyMigrated move it
 * aside, and remove leaves it alone.
 */
#include "app/services/annotations/annotation_outbox.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/services/annotations/annotations_log.h"
#include "app/services/storage/app_support_folder.h"

namespace solution_annotation {

namespace {
// The outbox file stays small and local; a damaged one is read as empty rather than failing
// every edit, and moved aside rather than written over.
constexpr qint64 kOutboxMaxBytes = 64LL * 1024 * 1024;

Json outboxDirtyList(const AnnotationBundle& b) {
    Json out = Json::array();
    if (b.highlightsDirty) out.push_back("highlights");
    if (b.inksDirty) out.push_back("inks");
    if (b.stickyNotesDirty) out.push_back("sticky_notes");
    if (b.legacyDirty) out.push_back("legacy");
    return out;
}
// The member `key` of `doc` as a map (or list), replacing a value of another kind, so that a
// file written by another hand never makes an edit throw.
Json& member(Json& doc, const std::string& key, bool list = false) {
    // operator[] adds a missing key as null, which the next line turns into an empty map or list.
    // The result refers into doc, so callers change the document in place.
    Json& v = doc[key];
    if (list ? !v.is_array() : !v.is_object()) v = list ? Json::array() : Json::object();
    return v;
}
}  // namespace

QString AnnotationOutbox::filePath() const {
    return path_.isEmpty() ? AppSupportFolder::filePath(QString::fromLatin1(kFileName)) : path_;
}

std::optional<Json> AnnotationOutbox::readFile() const {
    QFile file(filePath());
    if (!file.exists()) return Json::object();
    // The size is checked before anything is loaded; a file over 64 MiB counts as unreadable, the
    // same as one that does not open.
    if (file.size() > kOutboxMaxBytes || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        Json doc = json_kit::parse(file.readAll());
        if (doc.is_object()) return doc;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Json AnnotationOutbox::read() const {
    std::optional<Json> doc = readFile();
    if (!doc) qCWarning(lcAnnotations) << "annotation outbox unreadable, read as empty and left on disk";
    return doc ? std::move(*doc) : Json::object();
}

std::optional<Json> AnnotationOutbox::readForWrite() const {
    if (std::optional<Json> doc = readFile()) return doc;
    // Writing over a file that could not be read would wipe every edit it holds: it is moved
    // aside whole (for a later look or repair) and a new outbox starts beside it.
    const QString path = filePath();
    const QString aside = path + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // QFile::rename does not replace an existing file, so the millisecond stamp in the name keeps
    // earlier copies apart.
    if (!QFile::rename(path, aside)) {
        qCWarning(lcAnnotations) << "annotation outbox unreadable and cannot be moved aside: not written";
        return std::nullopt;
    }
    qCWarning(lcAnnotations).noquote() << "annotation outbox unreadable, kept as" << QFileInfo(aside).fileName();
    return Json::object();
}

void AnnotationOutbox::write(const Json& document) const {
    // QSaveFile writes to a temporary file and replaces the real one in commit, so a failed write
    // leaves the previous outbox as it was.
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
    std::optional<Json> doc = readForWrite();
    if (!doc) return;
    Json entry = Json::object();
    entry["bundle"] = bundle.toJson();
    // The edited parts are stored beside the bundle because pending() sets the flags from this
    // list. A second put under the same key replaces bundle and list together.
    entry["dirty"] = outboxDirtyList(bundle);
    member(member(*doc, "pending"), account.toStdString())[key.toStdString()] = std::move(entry);
    write(*doc);
}

void AnnotationOutbox::remove(const QString& account, const QString& key) {
    std::optional<Json> doc = readFile();
    const std::string a = account.toStdString();
    // Checked before member(), which would create the account's map and lead to a needless write
    // when there is nothing to remove.
    if (!doc || !json_kit::asObject(json_kit::valueAt(*doc, "pending")).contains(a)) return;
    Json& pending = member(*doc, "pending");
    member(pending, a).erase(key.toStdString());
    if (pending[a].empty()) pending.erase(a);
    write(*doc);
}

QHash<QString, AnnotationBundle> AnnotationOutbox::pending(const QString& account) const {
    QHash<QString, AnnotationBundle> out;
    const Json doc = read();
    const Json byKey = json_kit::asObject(json_kit::asObject(json_kit::valueAt(doc, "pending")).value(account.toStdString(), Json()));
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        // Caught per entry, so one bundle that cannot be read is left out while the rest are
        // returned; unknown names in the dirty list set no flag.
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

// An unreadable file gives false, since read() then returns an empty document.
bool AnnotationOutbox::legacyMigrated(const QString& account, const QString& key) const {
    const Json doc = read();
    const Json keys = json_kit::asArray(json_kit::asObject(json_kit::valueAt(doc, "migrated")).value(account.toStdString(), Json()));
    return std::any_of(keys.begin(), keys.end(), [&key](const Json& k) { return k.is_string() && k.get<std::string>() == key.toStdString(); });
}

void AnnotationOutbox::markLegacyMigrated(const QString& account, const QString& key) {
    // The lookup keeps a key from being listed twice and spares a write.
    if (account.isEmpty() || key.isEmpty() || legacyMigrated(account, key)) return;
    std::optional<Json> doc = readForWrite();
    if (!doc) return;
    member(member(*doc, "migrated"), account.toStdString(), true).push_back(key.toStdString());
    write(*doc);
}

}  // namespace solution_annotation
