/*
 * Keeps the declarations of what each store holds for a student, in a list for this run and in a
 * JSON file that outlasts it. declare() updates the run's list first, then reads the file, merges
 * the declaration in and writes it back if it changed anything. declared() reads the file and lays
 * this run's list over it. The store name is the key in both places, and names read from the file
 * pass a check before they are used.
 */
#include "app/services/storage/account_data_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "app/models/json_kit.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/storage_log.h"

namespace account_data_detail {

// The file stays tiny; anything larger is not ours.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// One list for the whole process, returned by reference so that callers change it in place.
QList<AccountData>& thisRun() {
    static QList<AccountData> declared;
    return declared;
}

// Stricter than plainName(), since this is for table names: "answers_2" passes, while "2answers"
// and "my-table" do not.
bool identifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

Json textList(const QStringList& list) {
    Json out = Json::array();
    for (const QString& item : list) out.push_back(item.toStdString());
    return out;
}

Json tableList(const QList<AccountData::Table>& tables) {
    Json out = Json::array();
    for (const AccountData::Table& t : tables) out.push_back(Json{{"file", t.file.toStdString()}, {"table", t.table.toStdString()}});
    return out;
}

// The keys here must match those in fromJson(). A key renamed on one side only would silently read
// back as an empty list.
Json toJson(const AccountData& d) {
    return Json{{"store", d.store.toStdString()},
                {"held_preferences", textList(d.heldPreferences)},
                {"kept_preferences", textList(d.keptPreferences)},
                {"cleared_preferences", textList(d.clearedPreferences)},
                {"held_tables", tableList(d.heldTables)},
                {"cleared_boxes", textList(d.clearedBoxes)},
                {"cleared_tables", tableList(d.clearedTables)},
                {"cleared_files", textList(d.clearedFiles)}};
}

// Names read back from the file are kept only when plain: the file could have been edited.
QStringList namesAt(const Json& object, const char* key, bool (*valid)(const QString&)) {
    QStringList out;
    // The type is tested first because get<std::string>() throws on any other kind; a bad entry is
    // skipped and the rest are kept.
    for (const Json& item : json_kit::asArray(json_kit::valueAt(object, key)))
        if (item.is_string() && valid(QString::fromStdString(item.get<std::string>()))) out << QString::fromStdString(item.get<std::string>());
    return out;
}

// Preference keys are not file names, so any characters are allowed, including the trailing "*" of
// a kept preference; only the length is limited, to 1 to 199.
bool anyKey(const QString& key) { return !key.isEmpty() && key.size() < 200; }

QList<AccountData::Table> tablesAt(const Json& object, const char* key) {
    QList<AccountData::Table> out;
    for (const Json& item : json_kit::asArray(json_kit::valueAt(object, key))) {
        const Json file = json_kit::valueAt(item, "file");
        const Json table = json_kit::valueAt(item, "table");
        if (!file.is_string() || !table.is_string()) continue;
        AccountData::Table t{QString::fromStdString(file.get<std::string>()), QString::fromStdString(table.get<std::string>())};
        // Both halves must pass, or the pair is dropped: a file without a usable table name says
        // nothing about what to hold or clear.
        if (AccountDataRegistry::plainName(t.file) && identifier(t.table)) out << t;
    }
    return out;
}

AccountData fromJson(const Json& object) {
    AccountData d;
    const Json store = json_kit::valueAt(object, "store");
    // A missing or non-text store becomes an empty name, which readFile() uses to drop the entry.
    d.store = store.is_string() ? QString::fromStdString(store.get<std::string>()) : QString();
    d.heldPreferences = namesAt(object, "held_preferences", anyKey);
    d.keptPreferences = namesAt(object, "kept_preferences", anyKey);
    d.clearedPreferences = namesAt(object, "cleared_preferences", anyKey);
    d.heldTables = tablesAt(object, "held_tables");
    d.clearedBoxes = namesAt(object, "cleared_boxes", AccountDataRegistry::plainName);
    d.clearedTables = tablesAt(object, "cleared_tables");
    d.clearedFiles = namesAt(object, "cleared_files", AccountDataRegistry::plainName);
    return d;
}

QList<AccountData> readFile() {
    QFile file(AccountDataRegistry::filePath());
    // A file that is missing, too large or cannot be opened reads as no declarations. Exactly
    // 1048576 bytes is still accepted.
    if (!file.exists() || file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) return {};
    const Json document = json_kit::parse(file.readAll());
    QList<AccountData> out;
    for (const Json& item : json_kit::asArray(json_kit::valueAt(document, "stores"))) {
        AccountData d = fromJson(item);
        if (!d.store.isEmpty()) out << d;
    }
    return out;
}

void writeFile(const QList<AccountData>& all) {
    Json stores = Json::array();
    for (const AccountData& d : all) stores.push_back(toJson(d));
    // QSaveFile writes to a temporary file and replaces the real one on commit(), so a failed
    // write leaves the earlier list intact. The failure is only logged; the declaration still
    // counts for this run.
    QSaveFile file(AccountDataRegistry::filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(Json{{"stores", stores}}.dump())) < 0 || !file.commit())
        qCWarning(lcStorage) << "the list of per-student stores could not be written";
}

// `over` replaces the declaration of the same store in `base`.
void merge(QList<AccountData>& base, const AccountData& over) {
    // Replaces the whole declaration, not field by field: if the old one cleared file "a" and the
    // new one clears "b", only "b" remains. This also keeps one entry per store.
    for (AccountData& d : base)
        if (d.store == over.store) {
            d = over;
            return;
        }
    base << over;
}

}  // namespace account_data_detail

using namespace account_data_detail;

// Accepts 1 to 199 characters: "notes.db" passes, while ".hidden", "a..b" and "dir/notes.db" are
// refused. The file readers above rely on this to keep names inside the app-support folder.
bool AccountDataRegistry::plainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return name.size() < 200 && !name.contains(QLatin1String("..")) && plain.match(name).hasMatch();
}

QString AccountDataRegistry::filePath() { return AppSupportFolder::filePath(QString::fromLatin1(kFileName)); }

void AccountDataRegistry::declare(const AccountData& data) {
    // Stores made again and again declare the same each time: the file is read once per run.
    if (data.store.isEmpty() || thisRun().contains(data)) return;
    // Recorded before the file is touched, so a repeat returns early even if the write below
    // fails. A declaration that differs in any field is not a repeat and goes through again.
    merge(thisRun(), data);
    QList<AccountData> stored = readFile();
    // An identical declaration from an earlier run needs no write, so an ordinary start leaves the
    // file alone.
    for (const AccountData& d : stored)
        if (d == data) return;
    merge(stored, data);
    writeFile(stored);
}

QList<AccountData> AccountDataRegistry::declared() {
    QList<AccountData> all = readFile();
    // This run is laid over the file, so a store's current declaration wins, while stores not
    // loaded in this run keep the one from the file.
    for (const AccountData& d : thisRun()) merge(all, d);
    return all;
}

// After this, a declaration made before counts as new, so the next declare() reads the file again.
void AccountDataRegistry::resetForTesting() { thisRun().clear(); }
