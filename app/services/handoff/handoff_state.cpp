/*
 * Translates activity kinds to and from their names and handoff states to and from JSON. One table
 * holds both names of each kind and serves the lookups in either direction. A state's type goes
 * out through the table and comes back through an exact search of it.
 */
#include "app/services/handoff/handoff_state.h"

#include <array>

using namespace json_kit;

namespace {
struct Names {
    const char* api;
    const char* value;
};
// Indexed by the enum's numeric value, so rows must keep the order of HandoffType: mockExam is 2
// and finds "mock_exam" in the third row. A new kind needs its row at the same position and a
// larger array size.
constexpr std::array<Names, 12> kNames{{
    {"mcq_practice", "mcqPractice"},       {"mcq_test", "mcqTest"},           {"mock_exam", "mockExam"},
    {"notes_reading", "notesReading"},     {"video_watching", "videoWatching"}, {"vozaza_session", "vozazaSession"},
    {"flashcard_study", "flashcardStudy"}, {"custom_module", "customModule"},   {"error_book_review", "errorBookReview"},
    {"duzeri_chat", "duzeriChat"},         {"global_search", "globalSearch"},   {"solution_review", "solutionReview"},
}};
}  // namespace

namespace handoff_type {

QString apiName(HandoffType type) { return QLatin1String(kNames[std::size_t(type)].api); }
QString valueName(HandoffType type) { return QLatin1String(kNames[std::size_t(type)].value); }

// The row index found is cast straight back to the enum; the match is case-sensitive.
std::optional<HandoffType> tryFromApi(const QString& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == QLatin1String(kNames[i].api)) return HandoffType(i);
    return std::nullopt;
}

}  // namespace handoff_type

Json HandoffState::toJson() const {
    // An absent session id is written as an explicit null, which fromJson reads back as absent.
    return Json{{"type", handoff_type::apiName(type).toStdString()},
                {"data", data},
                {"session_id", sessionId ? Json(sessionId->toStdString()) : Json()},
                {"preview_text", previewText.toStdString()}};
}

HandoffState HandoffState::fromJson(const Json& j) {
    HandoffState s;
    s.type = handoff_type::tryFromApi(textForm(valueAt(j, "type"))).value_or(HandoffType::mcqPractice);
    // Only a missing "data" stands for an empty map: any value that came, null included, must
    // be an object.
    const bool hasData = j.is_object() && j.contains("data");
    const Json& data = valueAt(j, "data");
    if (hasData && !data.is_object()) throw ModelReadError("data", "object", kindName(data));
    s.data = hasData ? data : Json::object();
    if (!valueAt(j, "session_id").is_null()) s.sessionId = textForm(valueAt(j, "session_id"));
    s.previewText = textForm(valueAt(j, "preview_text"));
    return s;
}
