/*
 * Reads one palette section from JSON and writes it back under the same three keys, handing each
 * question to its own model.
 */
#pragma once
#include "app/core/app_export.h"
// One section of a sectioned palette: its name, status and its questions' answer states.
#include "app/models/question_pallete_model.h"

struct APP_EXPORT SectionQuestionPalleteModel {
    std::optional<QString> section;
    std::optional<QString> status;
    std::optional<QList<question_pallete_model::Question>> questions;

    static SectionQuestionPalleteModel fromJson(const Json& json) {
        // The shape check runs before any key is looked up, and the name passed with it says which
        // record was being read.
        json_kit::expectObject(json, "SectionQuestionPalleteModel");
        SectionQuestionPalleteModel m;
        m.section = json_kit::text(json, "section");
        m.status = json_kit::text(json, "status");
        m.questions = json_kit::modelList<question_pallete_model::Question>(json, "questions");
        return m;
    }
    Json toJson() const {
        return Json{{"section", json_kit::write(section)}, {"status", json_kit::write(status)},
                    {"questions", json_kit::write(questions)}};
    }
};
