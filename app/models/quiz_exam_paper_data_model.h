#pragma once
#include "app/core/app_export.h"
// One question of the day's quiz paper: the question, its options and palette colours, and a few
// descriptive extras kept for reading only.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/quiz_options.h"

struct APP_EXPORT QuizExamPaperDataModel {
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<quiz_of_the_day::OptionData>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<bool> bookmarks;
    // Read only.
    std::optional<QString> mcqDisplayId;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QString> questionType;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;

    // The expected time and the reference and table lists are taken as far as they are usable:
    // a time that is not a number is left empty, and of those lists only their object elements
    // are kept (anything but an array leaves the list empty). The quiz server fills these keys
    // unevenly, and they must not cost the student the paper. Any other key of another kind fails
    // the read; keys the paper does not name are passed over.
    static QuizExamPaperDataModel fromJson(const Json& json);
    // The paper's keys in their order, empty members as null; the descriptive extras are not
    // written.
    Json toJson() const;
};

// Only Qt values, optionals of them and Json values: a paper grows by moving its bytes.
Q_DECLARE_TYPEINFO(QuizExamPaperDataModel, Q_RELOCATABLE_TYPE);
