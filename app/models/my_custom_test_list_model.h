#pragma once
#include "app/core/app_export.h"
// The reply listing the user's custom tests and modules, with this reply family's own test,
// question and option records.
#include "app/models/answer_option.h"
#include "app/models/json_kit.h"

#include <QDateTime>

namespace my_custom_test_list_model {

// One option of a custom-test question.
using Options = AnswerOption;

// One question of a custom test. Unlike the exam paper's question, numeric keys must arrive as
// JSON numbers: no numeric-text coercion here.
struct APP_EXPORT TestData {
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> selectedOption;
    std::optional<bool> isCorrect;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<bool> bookmarks;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;

    // Read from "question_text_formatted" by fromJson; never written.
    std::optional<QString> questionTextFormatted;

    // The stem screens show: the formatted stem when non-empty, else the plain stem, else "".
    QString questionTextDisplay() const;

    static TestData fromJson(const Json& json);
    Json toJson() const;
};

// One custom test or custom module with its settings and, when sent, its questions.
struct APP_EXPORT Data {
    std::optional<QString> sId;
    std::optional<QString> testName;
    std::optional<qint64> category;
    std::optional<qint64> subcategory;
    std::optional<qint64> topic;
    std::optional<qint64> exam;
    std::optional<qint64> numberOfQuestions;
    std::optional<QString> timeDuration;  // "HH:MM:SS"
    std::optional<QString> description;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> marksDeducted;
    std::optional<qint64> remainingAttempts;
    std::optional<bool> isGivenTest;
    std::optional<bool> isAttempt;
    std::optional<QList<TestData>> test;  // the questions
    std::optional<QString> exitUserExamId;
    std::optional<QString> questionOrder;
    std::optional<QString> repeatPolicy;
    std::optional<QString> timerMode;
    std::optional<qint64> perQuestionSeconds;
    std::optional<QString> negativeMarkingPreset;
    std::optional<QString> explanationMode;

    // Set by fromJson from further keys, never failing on a value of the wrong form; not written,
    // so they do not survive a write followed by a read.
    std::optional<Json> metadataFilters;  // "metadata_filters", only when an object
    std::optional<QDateTime> createdAt;    // "created_at", in local time; null when absent or unparsable
    std::optional<QDateTime> updatedAt;    // "updated_at"
    std::optional<QDateTime> lastAttemptedAt;  // "last_attempted_at"
    QStringList topicNames;        // "topic_names", never null
    QStringList subcategoryNames;  // "subcategory_names"
    QStringList categoryNames;     // "category_names"

    static Data fromJson(const Json& json);
    Json toJson() const;
};

// The user's own custom tests and modules, in the server's order.
struct APP_EXPORT MyCustomTestListModel {
    std::optional<QList<Data>> data;

    static MyCustomTestListModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace my_custom_test_list_model
