#pragma once
#include "app/core/app_export.h"
// One answer option of a quiz question: {"answer_image", "answer_title", "_id", "value"}, all
// text. Other question families send options under the same names with more keys (a share of
// answers, for one); the quiz's option is its own record so that such a key, whatever its kind,
// never costs the student the quiz.
#include <QList>
#include <optional>

#include "app/models/json_kit.h"

namespace quiz_of_the_day {

struct APP_EXPORT Options {
    std::optional<QString> answerImage;  // image address of the option
    std::optional<QString> answerTitle;  // option markup shown to the user
    std::optional<QString> sId;
    std::optional<QString> value;  // the key that answers, guesses and "correct_option" carry

    static Options fromJson(const Json& json);
    Json toJson() const;
};

// The paper's option: the same four keys and meanings.
using OptionData = Options;

}  // namespace quiz_of_the_day

// Texts only: a list of options grows by moving its bytes.
Q_DECLARE_TYPEINFO(quiz_of_the_day::Options, Q_RELOCATABLE_TYPE);
