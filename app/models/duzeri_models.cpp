/*
 * Turns the tutor's JSON replies into value records and writes the preferences back. Small local
 * helpers look up a key and hand its value to a json_kit reader, and the record readers are mostly
 * lists of such calls. The memory reader builds on the weak-topic and preference readers. Where a
 * shape is enforced, ModelReadError leaves the reader and no partly filled record reaches the
 * caller. No state is kept between calls.
 */
#include "app/models/duzeri_models.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

namespace {

// A member's text with its default ("text, default D").
QString textOf(const Json& json, const char* key, const QString& fallback = QString()) {
    return json_kit::textOr(valueAt(json, key), fallback);
}

std::optional<QString> optionalTextOf(const Json& json, const char* key) {
    return json_kit::optionalText(valueAt(json, key));
}

qint64 toInt(const Json& json, const char* key, qint64 fallback = 0) {
    return json_kit::lenientIntOr(valueAt(json, key), fallback);
}

std::optional<QDateTime> parseDate(const Json& json, const char* key) {
    return json_kit::lenientDate(valueAt(json, key));
}

// An array's elements as texts, a null element as "", empty texts dropped; anything else: empty.
QStringList stringList(const Json& json, const char* key) {
    QStringList out;
    const Json& value = valueAt(json, key);
    if (!value.is_array()) return out;
    for (const Json& element : value) {
        // A null and an empty text both end as empty here and are dropped, so positions can shift:
        // ["a", null, "b"] becomes a and b at 0 and 1.
        const QString text = json_kit::textOr(element, QString());
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

// The total of a chat: an integer as is, anything else read from its text (12.0 spells no integer).
qint64 chatMessageTotal(const Json& value) {
    if (value.is_null()) return 0;
    // True integers are taken first because the route below accepts only text that spells an
    // integer: 12 and "12" both give 12, while 12.0 gives 0.
    if (value.is_number_integer() || value.is_number_unsigned()) return json_kit::lenientIntOr(value, 0);
    return json_kit::parseIntegerText(json_kit::textOr(value, QString())).value_or(0);
}

// Only the objects of an array; a value that is neither an array nor null fails the read.
QList<Json> objectsOf(const Json& json, const char* key) {
    const Json& value = valueAt(json, key);
    QList<Json> out;
    if (value.is_null()) return out;
    // Unlike stringList, which turns a wrong kind into an empty list, a text or an object here
    // raises an error naming the key, the expected kind and the one found.
    if (!value.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(value));
    for (const Json& element : value) {
        if (element.is_object()) out.append(element);
    }
    return out;
}

}  // namespace

DuzeriChat DuzeriChat::fromJson(const Json& json) {
    DuzeriChat m;
    m.id = json_kit::idText(json);
    m.userId = textOf(json, "user_id");
    m.title = textOf(json, "title", QStringLiteral("New chat"));
    m.contextKind = textOf(json, "context_kind", QStringLiteral("general"));
    m.contextQuestionId = optionalTextOf(json, "context_question_id");
    m.contextTopicName = optionalTextOf(json, "context_topic_name");
    m.contextSubtopicName = optionalTextOf(json, "context_subtopic_name");
    m.totalMessages = chatMessageTotal(valueAt(json, "total_messages"));
    m.lastActivityAt = parseDate(json, "last_activity_at");
    m.pinned = json_kit::isTrue(valueAt(json, "pinned"));
    m.archived = json_kit::isTrue(valueAt(json, "archived"));
    m.createdAt = parseDate(json, "created_at");
    return m;
}

DuzeriMessage DuzeriMessage::fromJson(const Json& json) {
    DuzeriMessage m;
    m.id = json_kit::idText(json);
    m.chatId = textOf(json, "chat_id");
    m.userId = textOf(json, "user_id");
    m.role = textOf(json, "role", QStringLiteral("assistant"));
    m.content = textOf(json, "content");
    m.images = stringList(json, "images");
    m.attachedQuestionId = optionalTextOf(json, "attached_question_id");
    m.model = optionalTextOf(json, "model");
    m.inputTokens = toInt(json, "input_tokens");
    m.outputTokens = toInt(json, "output_tokens");
    m.finishReason = optionalTextOf(json, "finish_reason");
    m.error = optionalTextOf(json, "error");
    m.latencyMs = toInt(json, "latency_ms");
    m.userRating = json_kit::integerIfNumber(valueAt(json, "user_rating"));
    m.savedSnippet = json_kit::isTrue(valueAt(json, "saved_snippet"));
    m.snippetNote = optionalTextOf(json, "snippet_note");
    m.snippetSavedAt = parseDate(json, "snippet_saved_at");
    m.suggestedFollowups = stringList(json, "suggested_followups");
    m.mermaidSource = optionalTextOf(json, "mermaid_source");
    m.generatedFlashcardsCount = toInt(json, "generated_flashcards_count");
    m.createdAt = parseDate(json, "created_at");
    // The one call here that can fail the read; when it does, everything read above it is lost
    // with the message.
    m.actions = objectsOf(json, "actions");
    return m;
}

DuzeriMessage DuzeriMessage::withAppendedText(const QString& fragment) const {
    DuzeriMessage next = *this;
    // Joined without a separator, so spaces have to come in the fragment: "kidney" and " stones"
    // give "kidney stones". The caller must keep the result, or the fragment is lost.
    next.content = content + fragment;
    return next;
}

DuzeriUsage DuzeriUsage::fromJson(const Json& json) {
    DuzeriUsage m;
    m.used = toInt(json, "used");
    m.cap = toInt(json, "cap", 100);
    // Read on its own and not worked out as cap minus used: a reply with used 30 and cap 50 but no
    // remaining gives 0, not 20.
    m.remaining = toInt(json, "remaining");
    return m;
}

// The values follow the declaration order used, cap, remaining, so reordering the members would
// silently change their meaning. A default-built record differs from this one: its remaining is 0.
DuzeriUsage DuzeriUsage::empty() { return DuzeriUsage{0, 100, 100}; }

DuzeriFlashcard DuzeriFlashcard::fromJson(const Json& json) {
    DuzeriFlashcard m;
    m.question = textOf(json, "question");
    m.answer = textOf(json, "answer");
    m.difficulty = textOf(json, "difficulty", QStringLiteral("medium"));
    return m;
}

DuzeriQuickPrompts DuzeriQuickPrompts::fromJson(const Json& json) {
    DuzeriQuickPrompts m;
    m.personal = stringList(json, "personal");
    m.suggested = stringList(json, "suggested");
    const Json& modes = valueAt(json, "modes");
    // The check decides the outcome even though nothing is stored: [{}] passes, while [{}, 3]
    // throws and the prompts already read are discarded.
    if (!modes.is_null()) {
        if (!modes.is_array()) throw json_kit::ModelReadError("modes", "array", json_kit::kindName(modes));
        for (const Json& mode : modes) {
            if (!mode.is_object()) throw json_kit::ModelReadError("modes", "object element", json_kit::kindName(mode));
        }
    }
    return m;
}

DuzeriWeakTopic DuzeriWeakTopic::fromJson(const Json& json) {
    DuzeriWeakTopic m;
    m.topic = textOf(json, "topic");
    m.subtopic = textOf(json, "subtopic");
    m.mistakeCount = toInt(json, "mistake_count", 1);
    return m;
}

DuzeriPreferences DuzeriPreferences::fromJson(const Json& json) {
    DuzeriPreferences m;
    m.tone = textOf(json, "tone", QStringLiteral("detailed"));
    // Tested for not being false, while flags such as pinned are tested for being true, so an
    // absent key leaves the section shown.
    m.showReferenceSection = json_kit::notFalse(valueAt(json, "show_reference_section"));
    m.showPearls = json_kit::notFalse(valueAt(json, "show_pearls"));
    m.showExaminerView = json_kit::notFalse(valueAt(json, "show_examiner_view"));
    return m;
}

DuzeriPreferences DuzeriPreferences::defaults() { return DuzeriPreferences{}; }

Json DuzeriPreferences::toJson() const {
    Json out = Json::object();
    // These are the same four keys that fromJson reads, so a key renamed on one side has to be
    // renamed on the other.
    out["tone"] = tone.toStdString();
    out["show_reference_section"] = showReferenceSection;
    out["show_pearls"] = showPearls;
    out["show_examiner_view"] = showExaminerView;
    return out;
}

DuzeriMemory DuzeriMemory::fromJson(const Json& json) {
    DuzeriMemory m;
    const Json& weak = valueAt(json, "weak_topics");
    // A weak_topics value that is not an array is passed over and leaves the list empty; only
    // inside an array does a wrong element end the read.
    if (weak.is_array()) {
        for (const Json& element : weak) {
            if (!element.is_object()) {
                throw json_kit::ModelReadError("weak_topics", "object element", json_kit::kindName(element));
            }
            m.weakTopics.append(DuzeriWeakTopic::fromJson(element));
        }
    }
    const Json& preferences = valueAt(json, "preferences");
    if (!preferences.is_null() && !preferences.is_object()) {
        throw json_kit::ModelReadError("preferences", "object", json_kit::kindName(preferences));
    }
    // Null is swapped for an empty object, so the preference reader fills in its defaults: tone
    // detailed and all three sections shown.
    m.preferences = DuzeriPreferences::fromJson(preferences.is_object() ? preferences : Json::object());
    m.notes = textOf(json, "notes");
    m.totalChats = toInt(json, "total_chats");
    m.totalDebriefs = toInt(json, "total_debriefs");
    m.totalFlashcardsGenerated = toInt(json, "total_flashcards_generated");
    return m;
}

DuzeriMemory DuzeriMemory::empty() { return DuzeriMemory{}; }
