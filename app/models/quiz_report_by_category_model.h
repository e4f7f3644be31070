/*
 * Carries a quiz attempt's score from the server's reply to its readers and back to JSON. Counts
 * are integers, while score, marks and percentage stay Json numbers that may hold fractions.
 */
#pragma once
#include "app/core/app_export.h"
// The score report of a daily-quiz attempt.
#include "app/models/json_kit.h"

struct APP_EXPORT QuizReportByCategoryModel {
    std::optional<QString> sId;
    std::optional<Json> myScore;
    std::optional<Json> totalMarks;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> questionCount;
    std::optional<Json> percentage;

    static QuizReportByCategoryModel fromJson(const Json& j) {
        using namespace json_kit;
        // This runs before the key reads so that a reply of the wrong shape fails under the
        // model's name.
        expectObject(j, "QuizReportByCategoryModel");
        QuizReportByCategoryModel m;
        m.sId = text(j, "_id");
        m.myScore = number(j, "myScore");
        m.totalMarks = number(j, "totalMarks");
        m.correctAnswers = integer(j, "correctAnswers");
        m.incorrectAnswers = integer(j, "incorrectAnswers");
        m.questionCount = integer(j, "questionCount");
        // The percentage is taken as sent, not worked out: 30 of 40 marks sent with 70 stays 70,
        // and zero total marks cause no division here.
        m.percentage = number(j, "percentage");
        return m;
    }
    // The report's keys in the order the server sends them, empty members as null.
    Json toJson() const {
        using json_kit::write;
        // Each inner pair starts with a text key, which makes the list a JSON object instead of an
        // array.
        return Json{{"_id", write(sId)},
                    {"myScore", write(myScore)},
                    {"totalMarks", write(totalMarks)},
                    {"correctAnswers", write(correctAnswers)},
                    {"incorrectAnswers", write(incorrectAnswers)},
                    {"questionCount", write(questionCount)},
                    {"percentage", write(percentage)}};
    }
};
