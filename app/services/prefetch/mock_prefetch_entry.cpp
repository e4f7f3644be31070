/*
 * Converts one scheduled mock exam to and from the JSON record kept in the preferences. Reading is
 * lenient field by field through textAt and dateAt, so most damage costs a default value, while a
 * wrongly typed size or a non-object rejects the record.
 */
#include "app/services/prefetch/mock_prefetch_entry.h"

#include "app/helpers/clock.h"

namespace {

QString textAt(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::optional<QDateTime> dateAt(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    if (!value.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

// Milliseconds are written so that a time keeps them when it is read back.
std::string isoText(const QDateTime& time) { return time.toString(Qt::ISODateWithMs).toStdString(); }

}  // namespace

Json MockPrefetchEntry::toJson() const {
    Json out = Json::object();
    out["exam_id"] = examId.toStdString();
    out["exam_name"] = examName.toStdString();
    out["scheduled_at"] = isoText(scheduledAt);
    out["ready"] = ready;
    // The key is written even without a time, as an explicit null.
    out["cached_at"] = cachedAt ? Json(isoText(*cachedAt)) : Json();
    out["file_bytes"] = fileBytes;
    return out;
}

std::optional<MockPrefetchEntry> MockPrefetchEntry::fromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const Json& bytes = json_kit::valueAt(json, "file_bytes");
    // Checked before any field is filled: "12" as text rejects the record, while null passes and
    // reads as 0 below.
    if (!bytes.is_null() && !bytes.is_number()) return std::nullopt;
    MockPrefetchEntry entry;
    entry.examId = textAt(json, "exam_id");
    entry.examName = textAt(json, "exam_name");
    entry.scheduledAt = dateAt(json, "scheduled_at").value_or(Clock::now());
    const Json& ready = json_kit::valueAt(json, "ready");
    // The type test must come first because get<bool> throws on other types; 1 and "true"
    // therefore read as not ready.
    entry.ready = ready.is_boolean() && ready.get<bool>();
    entry.cachedAt = dateAt(json, "cached_at");
    entry.fileBytes = bytes.is_number() ? json_kit::lenientInt(bytes) : 0;
    return entry;
}
