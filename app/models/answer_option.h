#pragma once
#include "app/core/app_export.h"
#include <optional>

#include "app/models/json_kit.h"

// One answer option of a question as the question lists send it: {"answer_image",
// "answer_title", "_id", "value"}.
struct APP_EXPORT AnswerOption {
    std::optional<QString> answerImage;  // image URL of the option
    std::optional<QString> answerTitle;  // option text
    std::optional<QString> sId;
    std::optional<QString> value;

    static AnswerOption fromJson(const Json& json);
    Json toJson() const;
};

// The same option in papers and solutions, which also carry "percentage": the share of
// students who chose it, a number spelled as text.
struct APP_EXPORT AnswerOptionWithShare {
    std::optional<QString> answerImage;
    std::optional<QString> answerTitle;
    std::optional<QString> sId;
    std::optional<QString> value;
    std::optional<QString> percentage;

    static AnswerOptionWithShare fromJson(const Json& json);
    Json toJson() const;
    // The four keys of a plain option, for the records whose options carry no share.
    Json toPlainJson() const;
    // `options` written as plain options; none: null.
    static Json plainList(const std::optional<QList<AnswerOptionWithShare>>& options);
};
// Texts only: a list of options grows by moving its bytes.
Q_DECLARE_TYPEINFO(AnswerOptionWithShare, Q_RELOCATABLE_TYPE);
