#pragma once
#include "app/core/app_export.h"
// The score report of a daily-quiz attempt.
#include "app/models/json_kit.h"

struct APP_EXPORT QuizReportByCategoryModel {
    std::optional<QString> sId;
    std::optional<qint64> questionCount;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<Json> myScore;
    std::optional<Json> percentage;
    std::optional<Json> totalMarks;

    static QuizReportByCategoryModel fromJson(const Json& j) {
        using namespace json_kit;
        expectObject(j, "QuizReportByCategoryModel");
        QuizReportByCategoryModel m;
        m.sId = text(j, "_id");
        m.questionCount = integer(j, "questionCount");
        m.correctAnswers = integer(j, "correctAnswers");
        m.incorrectAnswers = integer(j, "incorrectAnswers");
        m.myScore = number(j, "myScore");
        m.percentage = number(j, "percentage");
        m.totalMarks = number(j, "totalMarks");
        return m;
    }
    Json toJson() const {
        using json_kit::write;
        return Json{{"_id", write(sId)}, {"questionCount", write(questionCount)},
                    {"correctAnswers", write(correctAnswers)}, {"incorrectAnswers", write(incorrectAnswers)},
                    {"myScore", write(myScore)}, {"percentage", write(percentage)}, {"totalMarks", write(totalMarks)}};
    }
};
