#pragma once
#include "app/core/app_export.h"
// One question of a section paper of a sectioned mock: the question fields with the enrichment
// keys (display id, topic, difficulty, timing, textbook references, tables). The enrichment is
// read but never written back, and an expected time that is not a number is left out rather
// than failing the whole paper.
#include <array>

#include "app/models/test_data.h"

struct APP_EXPORT SectionExamPaperDataModel : test_data::TestData {
    static SectionExamPaperDataModel fromJson(const Json& json) {
        SectionExamPaperDataModel m;
        static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(lenientExtras(json));
        return m;
    }
    // The enrichment keys as this record reads them: a time that is not a number, or a list key
    // that is not a list, is left out; list elements that are not maps are dropped.
    static Json lenientExtras(const Json& json) {
        if (!json.is_object()) return json;
        Json out = json;
        if (out.contains("estimated_time_seconds") && !out["estimated_time_seconds"].is_number()) out.erase("estimated_time_seconds");
        for (const char* key : {"textbook_references", "textbook_refs", "explanation_tables", "question_tables"}) {
            if (!out.contains(key)) continue;
            if (!out[key].is_array()) {
                out.erase(key);
                continue;
            }
            Json maps = Json::array();
            for (const Json& e : out[key])
                if (e.is_object()) maps.push_back(e);
            out[key] = std::move(maps);
        }
        return out;
    }
    // Written back as the section paper's own question keys, in their order, and nothing else:
    // the enrichment and the keys of other papers' questions stay out.
    Json toJson() const {
        const Json all = test_data::TestData::toJson();
        Json o = Json::object();
        for (const char* key : writtenKeys()) o[key] = all.contains(key) ? all[key] : Json(nullptr);
        // An option is its image, title, id and value (another paper's option also has a share).
        if (o["options"].is_array())
            for (Json& option : o["options"])
                if (option.is_object()) option.erase("percentage");
        return o;
    }
    static constexpr std::array<const char*, 17> writtenKeys() {
        return {"question_image", "explanation_image", "_id", "exam_id", "question_text", "correct_option",
                "selected_option", "is_correct", "explanation", "created_at", "updated_at", "id",
                "options", "question_number", "statusColor", "txtColor", "bookmarks"};
    }
};
