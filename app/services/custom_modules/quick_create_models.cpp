/*
 * Reads the replies of the custom-module calls and supplies the field readers that the share
 * records use as well. The readers sit on json_kit and split bad input in two: a missing or null
 * value becomes a default, while a value of the wrong type throws and ends the read. Each fromJson
 * handles failure first and returns early, so payload objects are read only for a success. The
 * quick_create_type functions tie each kind to its name in requests and logs.
 */
#include "app/services/custom_modules/quick_create_models.h"

using namespace json_kit;

namespace custom_module_read {

QString string(const Json& o, const char* key, const QString& fallback) { return text(o, key).value_or(fallback); }

qint64 count(const Json& o, const char* key, qint64 fallback) { return integer(o, key).value_or(fallback); }

std::optional<qint64> optionalCount(const Json& o, const char* key) { return integer(o, key); }

// Compares instead of converting, so 1, "true" or a missing key reads as false and does not throw.
bool flag(const Json& o, const char* key) { return valueAt(o, key) == Json(true); }

// Null passes the check together with a missing key: "preview": null leaves the later reads on
// their defaults, while "preview": [] throws.
const Json& object(const Json& o, const char* key) {
    const Json& v = valueAt(o, key);
    if (!v.is_null() && !v.is_object()) throw ModelReadError(key, "object", kindName(v));
    return asObject(v);
}

const Json& list(const Json& o, const char* key) {
    const Json& v = valueAt(o, key);
    if (!v.is_null() && !v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return asArray(v);
}

void expectString(const Json& o, const char* key) { (void)text(o, key); }

void expectNumber(const Json& o, const char* key) { (void)real(o, key); }

// Entries that are not objects are skipped, but a name of the wrong type still throws. With
// "topic_name", [{"topic_name":"Heart"}, 7, {"topic_name":""}] gives just "Heart", and
// {"topic_name":7} ends the read.
QStringList names(const Json& entries, const char* nameKey) {
    QStringList out;
    for (const Json& entry : entries) {
        if (!entry.is_object()) continue;
        const QString name = string(entry, nameKey);
        if (!name.isEmpty()) out << name;
    }
    return out;
}

// Makes no type check of its own, unlike string(): any value but null goes through textForm.
std::optional<QString> textOrNothing(const Json& o, const char* key) {
    const Json& v = valueAt(o, key);
    if (v.is_null()) return std::nullopt;
    return textForm(v);
}

}  // namespace custom_module_read

using namespace custom_module_read;

namespace quick_create_type {

// Built once on first use and returned by reference. A new enumerator does not appear here by
// itself; it needs an entry in this list and a case in wireName.
const QList<QuickCreateType>& all() {
    static const QList<QuickCreateType> kAll{QuickCreateType::weakTopics,    QuickCreateType::errorBook,      QuickCreateType::dailyPractice,
                                             QuickCreateType::mockExamPrep,  QuickCreateType::examSimulation, QuickCreateType::spacedReview,
                                             QuickCreateType::bookmarked,    QuickCreateType::examPattern,    QuickCreateType::timedChallenge};
    return kAll;
}

QString wireName(QuickCreateType type) {
    switch (type) {
    case QuickCreateType::weakTopics: return QStringLiteral("weak_topics");
    case QuickCreateType::errorBook: return QStringLiteral("error_book");
    case QuickCreateType::dailyPractice: return QStringLiteral("daily_practice");
    case QuickCreateType::mockExamPrep: return QStringLiteral("mock_exam_prep");
    case QuickCreateType::examSimulation: return QStringLiteral("exam_simulation");
    case QuickCreateType::spacedReview: return QStringLiteral("spaced_review");
    case QuickCreateType::bookmarked: return QStringLiteral("bookmarked");
    case QuickCreateType::examPattern: return QStringLiteral("exam_pattern");
    case QuickCreateType::timedChallenge: return QStringLiteral("timed_challenge");
    }
    // Reached only by a value outside the enumerators; the switch has no default, which lets
    // compilers warn about a kind without a name.
    return {};
}

QString textForm(QuickCreateType type) { return QStringLiteral("QuickCreateType.") + wireName(type); }

}  // namespace quick_create_type

// The caller decides `ok`; the envelope's own "success" is not consulted. On failure the hint is
// always set, even when the envelope has none, so test its text and not just its presence.
QuickCreatePreview QuickCreatePreview::fromJson(const Json& envelope, bool ok) {
    QuickCreatePreview p;
    p.ok = ok;
    if (!ok) {
        p.hint = json_kit::textForm(valueAt(envelope, "hint"));
        p.error = json_kit::textForm(valueAt(envelope, "error"));
        return p;
    }
    const Json& preview = object(envelope, "preview");
    p.name = string(preview, "name");
    p.description = string(preview, "description");
    p.totalQuestions = count(preview, "total_questions");
    p.estimatedMinutes = count(preview, "estimated_minutes");
    // Not kept, but a breakdown that is not a list of topic rows is a broken reply.
    for (const Json& row : list(preview, "breakdown")) {
        if (!row.is_object()) continue;
        expectNumber(row, "count");
        expectNumber(row, "accuracy");
    }
    return p;
}

// Marks the result as a success without checking, so call it for successful replies only and use
// failure() for the rest. A malformed "preview" throws, and the id already read is lost with it.
QuickCreateResult QuickCreateResult::fromJson(const Json& envelope) {
    QuickCreateResult r;
    r.ok = true;
    r.id = json_kit::textForm(valueAt(object(envelope, "custom_test"), "_id"));
    if (!valueAt(envelope, "preview").is_null()) r.preview = QuickCreatePreview::fromJson(envelope, true);
    return r;
}

QuickCreateResult QuickCreateResult::failure(std::optional<QString> hint) {
    QuickCreateResult r;
    r.hint = std::move(hint);
    return r;
}

ParsedPrompt ParsedPrompt::fromJson(const Json& envelope) {
    ParsedPrompt p;
    p.ok = flag(envelope, "success");
    if (!p.ok) {
        p.hint = textOrNothing(envelope, "hint");
        // "message" stands in only when "hint" is missing or null; an empty hint still counts as
        // one.
        if (!p.hint) p.hint = textOrNothing(envelope, "message");
        return p;
    }
    const Json& parsed = object(envelope, "parsed");
    p.name = string(parsed, "name", QStringLiteral("Custom Module"));
    p.questionCount = count(parsed, "question_count");
    p.estimatedMinutes = count(parsed, "estimated_minutes");
    // Rows that are not objects are dropped, yet a topic without a name keeps its place, unlike in
    // names().
    for (const Json& topic : list(parsed, "topics"))
        if (topic.is_object()) p.topics.append(ParsedTopic{json_kit::textForm(valueAt(topic, "topic_name"))});
    // A null entry is kept as the word "null", so the list has as many books as the reply.
    for (const Json& book : list(parsed, "books")) p.books << (book.is_null() ? QStringLiteral("null") : json_kit::textForm(book));
    p.difficulty = text(parsed, "difficulty");
    p.source = string(parsed, "source", QStringLiteral("all"));
    p.rationale = string(parsed, "rationale");
    return p;
}
