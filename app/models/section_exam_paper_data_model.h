#pragma once
// One question of a section paper of a sectioned mock: the question fields with the enrichment
// keys (display id, topic, difficulty, timing, textbook references, tables).
#include "app/models/test_data.h"

struct SectionExamPaperDataModel : test_data::TestData {
    static SectionExamPaperDataModel fromJson(const Json& json) {
        SectionExamPaperDataModel m;
        static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(json);
        return m;
    }
};
