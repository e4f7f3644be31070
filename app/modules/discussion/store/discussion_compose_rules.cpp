/*
 * Checks and reshapes compose text without touching any widget or stored state: each function
 * works from its arguments alone. One group decides whether a text may be published and when its
 * length is shown, another builds draft keys and splits them again, and a third copies the usable
 * parts of a question into a snapshot. The mention functions find the "@" token at the caret and
 * replace it, the second relying on the first for the position.
 */
#include "app/modules/discussion/store/discussion_compose_rules.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_compose {

namespace {

bool isAsciiAlnum(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isMentionChar(QChar c) { return isAsciiAlnum(c) || c == '_' || c == '.' || c == '-'; }

// A text that is empty after trimming adds no key, so the receiver sees an absent field and never
// an empty one.
void copyTrimmed(Json& out, const char* to, const Json& q, const char* from) {
    const QString t = dr::trimmed(q, from);
    if (!t.isEmpty()) out[to] = t.toStdString();
}

Json trimmedTexts(const Json& q, const char* key) {
    Json out = Json::array();
    if (!q.is_object() || !q.contains(key) || !q[key].is_array()) return out;
    for (const Json& v : q[key])
        if (v.is_string()) {
            const QString t = QString::fromStdString(v.get<std::string>()).trimmed();
            if (!t.isEmpty()) out.push_back(t.toStdString());
        }
    return out;
}

Json maps(const Json& q, const char* key) {
    Json out = Json::array();
    if (!q.is_object() || !q.contains(key) || !q[key].is_array()) return out;
    for (const Json& v : q[key])
        if (v.is_object()) out.push_back(v);
    return out;
}

}  // namespace

// Length is checked first, on the trimmed text. The second count is of ASCII letters and digits,
// not of words: "ok!!!!!!!!" has the required 10 characters but only two that count, so it is
// refused, while "abc!!!!!!!" passes.
std::optional<QString> refusal(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 10) return QStringLiteral("Please write at least 10 characters.");
    int words = 0;
    for (QChar c : t)
        if (isAsciiAlnum(c)) ++words;
    if (words < 3) return QStringLiteral("Please describe your doubt in words — emoji-only posts can't be analysed.");
    return std::nullopt;
}

QString counterText(const QString& text) {
    // The untrimmed length is used, so spaces count: 400 gives nothing and 401 gives "401 / 5000".
    if (text.size() <= kCounterFrom) return {};
    return QString::number(text.size()) + QStringLiteral(" / 5000");
}

// The order is a priority: a question id wins even when the other two are known. The prefixes keep
// equal ids of different kinds apart, and draftParts depends on "q:".
QString draftKey(const QString& questionId, const QString& discussionId, const QString& mcqDisplayId) {
    if (!questionId.isEmpty()) return QStringLiteral("q:") + questionId;
    if (!discussionId.isEmpty()) return QStringLiteral("d:") + discussionId;
    if (!mcqDisplayId.isEmpty()) return QStringLiteral("m:") + mcqDisplayId;
    return {};
}

// Only a question key loses its prefix: "q:42" gives questionId "42" and an empty parentId, while
// "d:7" is kept whole as parentId "d:7" with an empty questionId.
DraftParts draftParts(const QString& key, const QString& text) {
    if (key.startsWith(QLatin1String("q:"))) return {text.trimmed(), QString(), key.mid(2)};
    return {text.trimmed(), key, QString()};
}

// Several keys are renamed on the way, such as topic_name to topic and an option's value to key.
// Fields with nothing usable are left out, so a question that is not an object gives an empty
// object.
Json mcqContext(const Json& q) {
    Json out = Json::object();
    copyTrimmed(out, "mcq_display_id", q, "mcq_display_id");
    copyTrimmed(out, "question_text", q, "question_text");
    copyTrimmed(out, "topic", q, "topic_name");
    copyTrimmed(out, "subtopic", q, "subtopic_name");
    copyTrimmed(out, "source", q, "source_reference");
    copyTrimmed(out, "source_textbook", q, "source_textbook");
    copyTrimmed(out, "difficulty", q, "difficulty");
    copyTrimmed(out, "question_type", q, "question_type");
    if (q.is_object() && q.contains("estimated_time_seconds") && q["estimated_time_seconds"].is_number())
        out["estimated_time_seconds"] = dr::count(q, "estimated_time_seconds");
    Json options = Json::array();
    for (const Json& o : maps(q, "options")) {
        Json one = Json::object();
        copyTrimmed(one, "key", o, "value");
        copyTrimmed(one, "text", o, "answer_title");
        copyTrimmed(one, "image", o, "answer_image");
        // An option is added even if none of its three texts is usable, so the remaining options
        // keep their order and count.
        options.push_back(one);
    }
    if (!options.empty()) out["options"] = options;
    copyTrimmed(out, "correct_option", q, "correct_option");
    copyTrimmed(out, "explanation", q, "explanation");
    out["question_images"] = trimmedTexts(q, "question_image");
    out["explanation_images"] = trimmedTexts(q, "explanation_image");
    out["question_tables"] = maps(q, "question_tables");
    out["explanation_tables"] = maps(q, "explanation_tables");
    out["tags"] = trimmedTexts(q, "tags");
    out["book_source"] = trimmedTexts(q, "book_source");
    // The six lists were set unconditionally above; the empty ones are removed here.
    for (const char* key : {"question_images", "explanation_images", "question_tables", "explanation_tables", "tags", "book_source"})
        if (out[key].empty()) out.erase(key);
    return out;
}

// Walks left from the caret over handle characters and needs an "@" where it stops. For "hi @an"
// with the caret at 6 it stops at index 3 and returns the query "an" with position 3. A space in
// between, or a caret at 0, gives no token.
std::optional<MentionToken> mentionTokenAt(const QString& text, int caret) {
    caret = std::clamp(caret, 0, int(text.size()));
    if (caret == 0) return std::nullopt;
    int i = caret - 1;
    while (i >= 0 && isMentionChar(text[i])) --i;
    if (i < 0 || text[i] != '@') return std::nullopt;
    return MentionToken{text.mid(i + 1, caret - i - 1), i};
}

std::optional<std::pair<QString, int>> insertMention(const QString& text, int caret, const QString& username) {
    if (username.isEmpty()) return std::nullopt;
    const auto token = mentionTokenAt(text, caret);
    if (!token) return std::nullopt;
    // The same clamp as in mentionTokenAt, so that the text kept after the caret starts exactly
    // where the token ended.
    caret = std::clamp(caret, 0, int(text.size()));
    const QString out = text.left(token->position) + QLatin1Char('@') + username + QLatin1Char(' ') + text.mid(caret);
    // The 2 stands for the "@" and the trailing space. Picking "anna" for "hi @an" gives "hi @anna
    // " and a caret of 3 + 4 + 2 = 9.
    return std::make_pair(out, int(token->position + username.size() + 2));
}

}  // namespace discussion_compose
