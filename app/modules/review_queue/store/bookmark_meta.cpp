/*
 * Keeps one small JSON record per bookmarked question in the preferences store. save turns the
 * record into JSON text under the question's key, and load parses that text and lets fromJson fill
 * any gaps with defaults. Reading is lenient: unusable text gives no record, while a usable object
 * with missing members still gives a full one.
 */
#include "app/modules/review_queue/store/bookmark_meta.h"

#include "app/helpers/clock.h"
#include "app/services/storage/preferences.h"

// The ids are what gets stored, so changing one orphans saved records. Colours are not unique:
// "high_yield" and "general" are both yellow, so a category cannot be told from its colour.
QList<BookmarkMeta::Category> BookmarkMeta::categories() {
    return {
        {QStringLiteral("high_yield"), QStringLiteral("⭐ High-yield"), QStringLiteral("yellow")},
        {QStringLiteral("revise"), QStringLiteral("🔁 Need revision"), QStringLiteral("pink")},
        {QStringLiteral("tricky"), QStringLiteral("🧠 Tricky"), QStringLiteral("blue")},
        {QStringLiteral("pearl"), QStringLiteral("💎 Clinical pearl"), QStringLiteral("green")},
        {QStringLiteral("general"), QStringLiteral("🔖 General"), QStringLiteral("yellow")},
    };
}

QString BookmarkMeta::colorOf(const QString& categoryId) {
    for (const Category& c : categories())
        if (c.id == categoryId) return c.color;
    return QStringLiteral("yellow");
}

QString BookmarkMeta::key(const QString& questionId) { return QStringLiteral("mcq_bookmark_meta:") + questionId; }

namespace {
// Any JSON value as the text the record keeps (a number stays its digits).
QString bookmarkMetaText(const Json& json, const char* key, const QString& fallback) {
    // A JSON null counts as a missing member and takes the fallback.
    if (!json.contains(key) || json[key].is_null()) return fallback;
    const Json& v = json[key];
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    // Values that are not strings keep their JSON spelling: 5 becomes "5" and true becomes "true".
    return QString::fromStdString(v.dump());
}
}  // namespace

BookmarkMeta BookmarkMeta::fromJson(const Json& json) {
    BookmarkMeta m;
    if (!json.is_object()) return m;
    m.category = bookmarkMetaText(json, "category", QStringLiteral("general"));
    m.note = bookmarkMetaText(json, "note", QString());
    m.color = bookmarkMetaText(json, "color", QStringLiteral("yellow"));
    const QDateTime at = QDateTime::fromString(bookmarkMetaText(json, "savedAt", QString()), Qt::ISODateWithMs);
    // A record without a readable time gets the moment of loading, so its savedAt differs from one
    // load to the next until it is saved again.
    m.savedAt = at.isValid() ? at : Clock::now();
    return m;
}

Json BookmarkMeta::toJson() const {
    Json j = Json::object();
    j["category"] = category.toStdString();
    j["note"] = note.toStdString();
    j["color"] = color.toStdString();
    // The same format fromJson reads, so milliseconds survive the round trip.
    j["savedAt"] = savedAt.toString(Qt::ISODateWithMs).toStdString();
    return j;
}

std::optional<BookmarkMeta> BookmarkMeta::load(Preferences& preferences, const QString& questionId) {
    const QString text = preferences.getString(key(questionId)).value_or(QString());
    if (text.isEmpty()) return std::nullopt;
    try {
        // A parse failure throws and ends in the handler below, so damaged text looks to the
        // caller like a question with no record.
        const Json json = json_kit::parse(text.toUtf8());
        if (!json.is_object()) return std::nullopt;
        return fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool BookmarkMeta::save(Preferences& preferences, const QString& questionId, const BookmarkMeta& meta) {
    return preferences.setString(key(questionId), QString::fromStdString(meta.toJson().dump()));
}

bool BookmarkMeta::remove(Preferences& preferences, const QString& questionId) { return preferences.remove(key(questionId)); }
