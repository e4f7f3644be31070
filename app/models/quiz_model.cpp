/*
 * Reads today's quiz, including its list of questions, and writes it back under the same keys. The
 * object check comes first, then each key fills its own member, so no result depends on another
 * key.
 */
#include "app/models/quiz_model.h"

using namespace json_kit;

QuizModel QuizModel::fromJson(const Json& j) {
    expectObject(j, "QuizModel");
    QuizModel m;
    m.quizId = text(j, "quiz_id");
    m.quizUserExamId = text(j, "quizUserExam_id");
    m.quizName = text(j, "quiz_name");
    m.dateTime = text(j, "dateTime");
    // The duration stays text; whoever runs the timer has to parse it.
    m.timeDuration = text(j, "time_duration");
    m.description = text(j, "description");
    m.isTodayQuizComplete = boolean(j, "isTodayQuizComplete");
    m.correct = integer(j, "correct");
    // The questions are read as TestData, whose own rules decide what a malformed question does.
    m.test = modelList<quiz_of_the_day::TestData>(j, "test");
    m.incorrect = integer(j, "incorrect");
    // Marks are kept as Json numbers, so a deduction of 0.25 isn't forced into an integer.
    m.marksDeducted = number(j, "marks_deducted");
    m.marksAwarded = number(j, "marks_awarded");
    m.totalQuestion = integer(j, "totalQuestion");
    m.createdAt = text(j, "created_at");
    return m;
}

Json QuizModel::toJson() const {
    Json o = Json::object();
    o["quiz_id"] = write(quizId);
    o["quizUserExam_id"] = write(quizUserExamId);
    o["quiz_name"] = write(quizName);
    o["dateTime"] = write(dateTime);
    o["time_duration"] = write(timeDuration);
    o["description"] = write(description);
    o["isTodayQuizComplete"] = write(isTodayQuizComplete);
    o["correct"] = write(correct);
    // TestData leaves its read-only members out when written, so they don't survive a round trip
    // through this model.
    o["test"] = write(test);
    o["incorrect"] = write(incorrect);
    o["marks_deducted"] = write(marksDeducted);
    o["marks_awarded"] = write(marksAwarded);
    o["totalQuestion"] = write(totalQuestion);
    o["created_at"] = write(createdAt);
    return o;
}
