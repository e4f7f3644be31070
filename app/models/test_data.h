#pragma once
#include "app/core/app_export.h"
// One multiple-choice question of an exam paper as the attempt and practice screens use it, with
// its answer options. Several reply families have classes of these names, hence the namespace.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/answer_option.h"
#include "app/models/json_kit.h"

namespace test_data {

// One answer option of a question.
using Options = AnswerOptionWithShare;

class APP_EXPORT TestData {
public:
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    // The stem with formatting; shown in place of questionText when non-empty.
    std::optional<QString> questionTextFormatted;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<bool> skipped;
    std::optional<bool> isHighlight;
    std::optional<QList<Json>> annotationData;
    std::optional<QList<Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<QString> selectedOption;
    std::optional<QString> correctPercentage;
    std::optional<bool> isCorrect;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<bool> bookmarks;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> sourceTextbook;
    std::optional<QStringList> tags;
    std::optional<QString> questionType;
    std::optional<QString> difficulty;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<qint64> wordCount;
    std::optional<bool> isImageBased;
    std::optional<QString> sourceReference;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QString> calibratedDifficultyLabel;

    // Numeric texts under "id", "question_number", "statusColor" and "txtColor" read as numbers;
    // any other text there fails the read.
    static TestData fromJson(const Json& json);
    // Every key, nulls included. The formatted stem is written too, so a question saved with an
    // attempt in progress shows the same stem when the attempt is resumed.
    Json toJson() const;

    // The stem to show: the formatted stem when non-empty, else the plain stem, else "".
    QString questionTextDisplay() const;
};

}  // namespace test_data

// Only Qt values, optionals of them and Json values (a type tag and a pointer): a list of
// questions grows by moving its bytes, which matters when a paper of hundreds is read.
Q_DECLARE_TYPEINFO(test_data::TestData, Q_RELOCATABLE_TYPE);
