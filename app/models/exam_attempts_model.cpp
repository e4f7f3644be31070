/*
 * Reads and writes a mock exam's attempt window with its attempt rows. Each reader first insists
 * on an object, then wraps its mandatory keys in required, so one absent key fails the whole read
 * instead of leaving a default behind. The outer model reads its rows as a list of Attempt, and
 * the writers use the same keys as the readers.
 */
#include "app/models/exam_attempts_model.h"

using namespace json_kit;

namespace exam_attempts_model {

Attempt Attempt::fromJson(const Json& j) {
    expectObject(j, "Attempt");
    Attempt a;
    // Fields are read top to bottom, so when several mandatory keys are absent, the first one in
    // this order is the one that fails.
    a.userExamId = required(text(j, "userExamId"), "userExamId");
    a.isAttemptcount = required(integer(j, "isAttemptcount"), "isAttemptcount");
    a.userRank = required(integer(j, "userRank"), "userRank");
    a.mymark = required(integer(j, "mymark"), "mymark");
    a.Question = required(integer(j, "Question"), "Question");
    a.visitedQuestions = required(integer(j, "visitedQuestions"), "visitedQuestions");
    a.totalMarks = required(integer(j, "totalMarks"), "totalMarks");
    a.percentage = required(text(j, "percentage"), "percentage");
    a.accuracyPercentage = required(text(j, "accuracyPercentage"), "accuracyPercentage");
    // These three counts decide scored(): 15 right, 5 wrong and 80 skipped give 20 of 100, exactly
    // 0.2, which passes; 14 right, 5 wrong and 81 skipped give 0.19, which does not.
    a.correctAnswers = required(integer(j, "correctAnswers"), "correctAnswers");
    a.incorrectAnswers = required(integer(j, "incorrectAnswers"), "incorrectAnswers");
    a.skippedAnswers = required(integer(j, "skippedAnswers"), "skippedAnswers");
    a.predictedRank2024 = required(text(j, "predicted_rank_2024"), "predicted_rank_2024");
    a.predictedRank2022 = required(text(j, "predicted_rank_2022"), "predicted_rank_2022");
    a.predictedRank2023 = required(text(j, "predicted_rank_2023"), "predicted_rank_2023");
    // Left without required, so an attempt lacking the 2025 or 2026 rank still loads with that
    // rank unset.
    a.predictedRank2025 = text(j, "predicted_rank_2025");
    a.predictedRank2026 = text(j, "predicted_rank_2026");
    return a;
}

Json Attempt::toJson() const {
    Json o = Json::object();
    o["userExamId"] = toStd(userExamId);
    o["isAttemptcount"] = isAttemptcount;
    o["userRank"] = userRank;
    o["mymark"] = mymark;
    o["Question"] = Question;
    o["visitedQuestions"] = visitedQuestions;
    o["totalMarks"] = totalMarks;
    o["percentage"] = toStd(percentage);
    o["accuracyPercentage"] = toStd(accuracyPercentage);
    o["correctAnswers"] = correctAnswers;
    o["incorrectAnswers"] = incorrectAnswers;
    o["skippedAnswers"] = skippedAnswers;
    o["predicted_rank_2024"] = toStd(predictedRank2024);
    o["predicted_rank_2022"] = toStd(predictedRank2022);
    o["predicted_rank_2023"] = toStd(predictedRank2023);
    o["predicted_rank_2025"] = write(predictedRank2025);
    o["predicted_rank_2026"] = write(predictedRank2026);
    return o;
}

}  // namespace exam_attempts_model

ExamAttemptsModel ExamAttemptsModel::fromJson(const Json& j) {
    expectObject(j, "ExamAttemptsModel");
    ExamAttemptsModel m;
    m.lastTime = required(text(j, "lastTime"), "lastTime");
    m.examId = required(text(j, "examId"), "examId");
    m.declarationTime = required(text(j, "declarationTime"), "declarationTime");
    m.totime = required(text(j, "totime"), "totime");
    m.fromtime = required(text(j, "fromtime"), "fromtime");
    m.attemptList = required(modelList<exam_attempts_model::Attempt>(j, "attemptList"), "attemptList");
    return m;
}

Json ExamAttemptsModel::toJson() const {
    Json o = Json::object();
    o["lastTime"] = toStd(lastTime);
    o["examId"] = toStd(examId);
    o["declarationTime"] = toStd(declarationTime);
    o["totime"] = toStd(totime);
    o["fromtime"] = toStd(fromtime);
    // The optional built here is always set, even around an empty list, so no attempts is not
    // confused with an absent list.
    o["attemptList"] = write(std::optional<QList<exam_attempts_model::Attempt>>(attemptList));
    return o;
}
