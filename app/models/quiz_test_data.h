#pragma once
#include "app/core/app_export.h"
// One question of today's quiz as the today's-quiz reply carries it and the attempt screen walks
// it. Every key is optional; a value of another kind fails the read, except the descriptive keys
// the reply may carry and the quiz does not keep (see fromJson).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/quiz_options.h"

namespace quiz_of_the_day {

struct APP_EXPORT TestData {
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;  // answers and saved states are keyed by it
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> questionTextFormatted;  // read only
    std::optional<QString> correctOption;          // an option's "value" or its letter
    std::optional<QString> explanation;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<Options>> options;  // in display order
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;  // ARGB of the palette cell
    std::optional<qint64> txtColor;     // ARGB of the cell's number
    std::optional<bool> bookmarks;
    std::optional<QString> topicName;  // read only

    // The reply's descriptive extras are read and dropped: "mcq_display_id", "subtopicName",
    // "difficulty", "calibrated_difficulty_label" and "question_type" must still be text, while
    // the time and the reference and table lists are taken whatever they hold.
    static TestData fromJson(const Json& json);
    // The keys in their order, empty members as null; the read-only members are not written.
    Json toJson() const;
};

}  // namespace quiz_of_the_day

// Only Qt values and optionals of them: a list of questions grows by moving its bytes.
Q_DECLARE_TYPEINFO(quiz_of_the_day::TestData, Q_RELOCATABLE_TYPE);
