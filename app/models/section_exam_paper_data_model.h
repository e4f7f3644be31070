#pragma once
// One question of a section paper of a sectioned mock: the question fields with the enrichment
// keys (display id, topic, difficulty, timing, textbook references, tables). The enrichment is
// read but never written back, and an expected time that is not a number is left out rather
// than failing the whole paper.
#include <array>

#include "app/models/test_data.h"

struct SectionExamPaperDataModel : test_data::TestData {
    static SectionExamPaperDataModel fromJson(const Json& json) {
        SectionExamPaperDataModel m;
        if (json.is_object() && json.contains("estimated_time_seconds") && !json["estimated_time_seconds"].is_number() &&
            !json["estimated_time_seconds"].is_null()) {
            Json lenient = json;
            lenient.erase("estimated_time_seconds");
            static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(lenient);
        } else {
            static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(json);
        }
        return m;
    }
    Json toJson() const {
        Json o = test_data::TestData::toJson();
        for (const char* key : enrichmentKeys()) o.erase(key);
        return o;
    }
    static constexpr std::array<const char*, 11> enrichmentKeys() {
        return {"mcq_display_id", "topicName", "subtopicName", "difficulty", "calibrated_difficulty_label",
                "estimated_time_seconds", "question_type", "textbook_references", "textbook_refs",
                "explanation_tables", "question_tables"};
    }
};
