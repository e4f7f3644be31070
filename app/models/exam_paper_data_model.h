#pragma once
#include "app/core/app_export.h"
// One question of an exam paper as the question-paper endpoints deliver it, with its options.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One answer option of a paper question.
class APP_EXPORT OptionData {
public:
    std::optional<QString> answerImage;
    std::optional<QString> answerTitle;
    std::optional<QString> sId;
    std::optional<QString> value;
    std::optional<QString> percentage;

    static OptionData fromJson(const Json& json);
    Json toJson() const;
};

class APP_EXPORT ExamPaperDataModel {
public:
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    // Set from "question_text_formatted"; not written.
    std::optional<QString> questionTextFormatted;
    std::optional<QString> correctOption;
    std::optional<QString> selectedOption;
    std::optional<bool> isCorrect;
    std::optional<QString> correctPercentage;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<OptionData>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<bool> bookmarks;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QList<Json>> textbookReferences;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QString> questionType;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;

    // Texts under "id", "question_number", "statusColor" and "txtColor" read as their number, or
    // as unset when they spell none; they never fail the read.
    static ExamPaperDataModel fromJson(const Json& json);
    Json toJson() const;
};
