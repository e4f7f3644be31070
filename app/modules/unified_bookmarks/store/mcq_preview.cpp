/*
 * Reads a question's JSON into the preview's fields and tells which option is correct, by position
 * or by text.
 */
#include "app/modules/unified_bookmarks/store/mcq_preview.h"

namespace {
QString mcqPreviewText(const Json& j, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const Json& v = json_kit::valueAt(j, key);
        // The first key that is not null wins, even if its text is empty: an empty "question_text"
        // hides "stem", and the caller then uses the fallback stem.
        if (!v.is_null()) return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json_kit::textForm(v);
    }
    return {};
}
}  // namespace

std::optional<McqPreview> McqPreview::fromData(const Json& data, const QString& fallbackStem) {
    const Json& q = json_kit::valueAt(data, "question");
    if (!q.is_object()) return std::nullopt;
    McqPreview p;
    p.stem = mcqPreviewText(q, {"question_text", "stem"});
    if (p.stem.isEmpty()) p.stem = fallbackStem;
    for (const Json& o : json_kit::asArray(json_kit::valueAt(q, "options")))
        if (o.is_object()) p.options.append({mcqPreviewText(o, {"text", "option", "value"}), mcqPreviewText(o, {"text"})});
    const Json& index = json_kit::valueAt(q, "correct_option_index");
    // Without a numeric index the default of -1 stays, which matches no real option.
    if (index.is_number()) p.correctIndex = json_kit::lenientInt(index);
    p.correctText = mcqPreviewText(q, {"correct_option"});
    p.explanation = mcqPreviewText(q, {"explanation", "solution"});
    return p;
}

bool McqPreview::isCorrect(int index) const {
    if (index == correctIndex) return true;
    // The check for empty text keeps options without a "text" entry from matching a question that
    // names no correct text.
    return !correctText.isEmpty() && index >= 0 && index < options.size() && options[index].textEntry == correctText;
}

// Index 5 gives "F" and index 6 gives "7".
QString McqPreview::badge(int index) { return index < 6 ? QString(QChar('A' + index)) : QString::number(index + 1); }
