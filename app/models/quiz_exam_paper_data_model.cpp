#include "app/models/quiz_exam_paper_data_model.h"

#include <array>

using namespace json_kit;

namespace {

constexpr std::array kMapListKeys = {"textbook_references", "textbook_refs", "explanation_tables", "question_tables"};
constexpr const char* kTimeKey = "estimated_time_seconds";

bool usableTime(const Json& j) { return isAbsent(j, kTimeKey) || valueAt(j, kTimeKey).is_number(); }

bool usable(const Json& j, const char* key) {
    if (isAbsent(j, key)) return true;
    const Json& v = valueAt(j, key);
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (!e.is_object()) return false;
    return true;
}

bool allUsable(const Json& j) {
    if (!usableTime(j)) return false;
    for (const char* key : kMapListKeys)
        if (!usable(j, key)) return false;
    return true;
}

// The question with its unusable lenient values taken out, so the strict reader sees only what
// it can keep.
Json withUsableValues(const Json& j) {
    Json copy = j;
    if (!usableTime(j)) copy.erase(kTimeKey);
    for (const char* key : kMapListKeys) {
        if (usable(j, key)) continue;
        const Json& v = valueAt(j, key);
        if (!v.is_array()) {
            copy.erase(key);
            continue;
        }
        Json kept = Json::array();
        for (const Json& e : v)
            if (e.is_object()) kept.push_back(e);
        copy[key] = std::move(kept);
    }
    return copy;
}

}  // namespace

QuizExamPaperDataModel QuizExamPaperDataModel::fromJson(const Json& json) {
    expectObject(json, "QuizExamPaperDataModel");
    QuizExamPaperDataModel m;
    static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(allUsable(json) ? json : withUsableValues(json));
    return m;
}
