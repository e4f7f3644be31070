#pragma once
#include "app/core/app_export.h"
// The notes reply for one question.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace get_notes_solution_model {
using ErrorModel = reply_error_model::ErrorModel;
}

// The note text attached to one question, or the error of a failed lookup.
struct APP_EXPORT GetNotesSolutionModel {
    std::optional<QString> Notes;
    std::optional<QString> sId;
    std::optional<QString> questionId;
    std::optional<get_notes_solution_model::ErrorModel> err;

    static GetNotesSolutionModel fromJson(const Json& json);
    Json toJson() const;
};
