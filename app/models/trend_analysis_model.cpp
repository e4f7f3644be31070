#include "app/models/trend_analysis_model.h"

namespace {

// A count the trend reply sends: a JSON number without fraction or exponent only.
std::optional<qint64> wholeNumber(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_number_integer() && !value.is_number_unsigned())
        throw json_kit::ModelReadError(key, "whole number", json_kit::kindName(value));
    return json_kit::lenientInt(value);
}

// An ISO-8601 date, optionally with a time and a zone: held in UTC when the text has a zone,
// else as local time.
std::optional<QDateTime> dateTime(const Json& object, const char* key) {
    const std::optional<QString> text = json_kit::text(object, key);
    if (!text) return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) throw json_kit::ModelReadError(key, "ISO-8601 date-time", "unreadable text");
    return parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
}

// The held time back as ISO-8601 text with milliseconds, "Z" for UTC, no zone for local time.
Json writeDateTime(const std::optional<QDateTime>& time) {
    if (!time) return nullptr;
    return json_kit::toStd(time->toString(Qt::ISODateWithMs));
}

}  // namespace

TopicWiseReport TopicWiseReport::fromJson(const Json& json) {
    json_kit::expectObject(json, "TopicWiseReport");
    TopicWiseReport m;
    m.topicName = json_kit::required(json_kit::text(json, "topicName"), "topicName");
    m.correctAnswers = json_kit::required(wholeNumber(json, "correctAnswers"), "correctAnswers");
    m.incorrectAnswers = json_kit::required(wholeNumber(json, "incorrectAnswers"), "incorrectAnswers");
    m.totalQuestions = json_kit::required(wholeNumber(json, "totalQuestions"), "totalQuestions");
    m.skippedAnswers = json_kit::required(wholeNumber(json, "skippedAnswers"), "skippedAnswers");
    m.totalTime = json_kit::required(json_kit::text(json, "totalTime"), "totalTime");
    return m;
}

Json TopicWiseReport::toJson() const {
    Json json = Json::object();
    json["topicName"] = json_kit::write(topicName);
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["totalQuestions"] = json_kit::write(totalQuestions);
    json["totalTime"] = json_kit::write(totalTime);
    return json;
}

TrendAnalysisModel TrendAnalysisModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "TrendAnalysisModel");
    TrendAnalysisModel m;
    m.examName = json_kit::required(json_kit::text(json, "exam_name"), "exam_name");
    m.totalUser = json_kit::required(wholeNumber(json, "totalUser"), "totalUser");
    m.userRank = json_kit::required(wholeNumber(json, "userRank"), "userRank");
    m.userFirstRank = json_kit::required(wholeNumber(json, "userFirstRank"), "userFirstRank");
    m.mymark = json_kit::required(json_kit::number(json, "mymark"), "mymark");
    m.candidate = json_kit::required(wholeNumber(json, "candidate"), "candidate");
    m.question = json_kit::required(wholeNumber(json, "Question"), "Question");
    m.duration = json_kit::required(json_kit::text(json, "Duration"), "Duration");
    m.isDeclaration = json_kit::required(json_kit::boolean(json, "isDeclaration"), "isDeclaration");
    m.declarationTime = json_kit::required(json_kit::text(json, "declarationTime"), "declarationTime");
    m.mark = json_kit::any(json, "mark");
    m.isAttemptcount = json_kit::required(wholeNumber(json, "isAttemptcount"), "isAttemptcount");
    m.date = json_kit::required(dateTime(json, "Date"), "Date");
    m.percentage = json_kit::required(json_kit::text(json, "percentage"), "percentage");
    m.correctAnswers = json_kit::required(wholeNumber(json, "correctAnswers"), "correctAnswers");
    m.incorrectAnswers = json_kit::required(wholeNumber(json, "incorrectAnswers"), "incorrectAnswers");
    m.skippedAnswers = json_kit::required(wholeNumber(json, "skippedAnswers"), "skippedAnswers");
    m.correctAnswersPercentage = json_kit::required(json_kit::text(json, "correctAnswersPercentage"), "correctAnswersPercentage");
    m.incorrectAnswersPercentage = json_kit::required(json_kit::text(json, "incorrectAnswersPercentage"), "incorrectAnswersPercentage");
    m.skippedAnswersPercentage = json_kit::required(json_kit::text(json, "skippedAnswersPercentage"), "skippedAnswersPercentage");
    m.leftqusestion = json_kit::required(wholeNumber(json, "leftqusestion"), "leftqusestion");
    m.accuracyPercentage = json_kit::required(json_kit::text(json, "accuracyPercentage"), "accuracyPercentage");
    m.attemptquetion = json_kit::required(wholeNumber(json, "Attemptquetion"), "Attemptquetion");
    m.userExamId = json_kit::required(json_kit::text(json, "userExamId"), "userExamId");
    m.timeOnQuestion = json_kit::required(json_kit::text(json, "TimeOnQuestion"), "TimeOnQuestion");
    m.time = json_kit::required(json_kit::text(json, "Time"), "Time");
    m.remainingAttempts = json_kit::required(wholeNumber(json, "remainingAttempts"), "remainingAttempts");
    m.guessedAnswersCount = json_kit::required(wholeNumber(json, "guessedAnswersCount"), "guessedAnswersCount");
    m.correctGuessCount = json_kit::required(wholeNumber(json, "correctGuessCount"), "correctGuessCount");
    m.correctGuessPercentage = json_kit::required(json_kit::text(json, "correctGuessPercentage"), "correctGuessPercentage");
    m.wrongGuessCount = json_kit::required(wholeNumber(json, "wrongGuessCount"), "wrongGuessCount");
    m.wrongGuessPercentage = json_kit::required(json_kit::text(json, "wrongGuessPercentage"), "wrongGuessPercentage");
    m.incorrectCorrect = json_kit::required(wholeNumber(json, "incorrect_correct"), "incorrect_correct");
    m.correctIncorrect = json_kit::required(wholeNumber(json, "correct_incorrect"), "correct_incorrect");
    m.incorrectIncorres = json_kit::required(wholeNumber(json, "incorrect_incorres"), "incorrect_incorres");
    m.topicWiseReport = json_kit::required(json_kit::modelList<TopicWiseReport>(json, "topicWiseReport"), "topicWiseReport");
    m.topThreeCorrect = json_kit::required(json_kit::modelList<TopThreeCorrect>(json, "topThreeCorrect"), "topThreeCorrect");
    m.lastThreeIncorrect = json_kit::required(json_kit::modelList<LastThreeIncorrect>(json, "lastThreeIncorrect"), "lastThreeIncorrect");
    m.isAttempt = json_kit::required(json_kit::boolean(json, "isAttempt"), "isAttempt");
    m.predictedRank2024 = json_kit::required(json_kit::text(json, "predicted_rank_2024"), "predicted_rank_2024");
    m.predictedRank2025 = json_kit::text(json, "predicted_rank_2025");
    // Checked for their form, then dropped: the model keeps no member for them.
    json_kit::text(json, "predicted_rank_2022");
    json_kit::text(json, "predicted_rank_2023");
    json_kit::text(json, "predicted_rank_2026");
    json_kit::required(json_kit::boolean(json, "Neet_SS"), "Neet_SS");
    return m;
}

Json TrendAnalysisModel::toJson() const {
    Json json = Json::object();
    json["exam_name"] = json_kit::write(examName);
    json["totalUser"] = json_kit::write(totalUser);
    json["userRank"] = json_kit::write(userRank);
    json["userFirstRank"] = json_kit::write(userFirstRank);
    json["mymark"] = json_kit::write(mymark);
    json["candidate"] = json_kit::write(candidate);
    json["Question"] = json_kit::write(question);
    json["Duration"] = json_kit::write(duration);
    json["isDeclaration"] = json_kit::write(isDeclaration);
    json["declarationTime"] = json_kit::write(declarationTime);
    json["mark"] = json_kit::write(mark);
    json["isAttemptcount"] = json_kit::write(isAttemptcount);
    json["Date"] = writeDateTime(date);
    json["percentage"] = json_kit::write(percentage);
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["skippedAnswers"] = json_kit::write(skippedAnswers);
    json["correctAnswersPercentage"] = json_kit::write(correctAnswersPercentage);
    json["incorrectAnswersPercentage"] = json_kit::write(incorrectAnswersPercentage);
    json["skippedAnswersPercentage"] = json_kit::write(skippedAnswersPercentage);
    json["leftqusestion"] = json_kit::write(leftqusestion);
    json["accuracyPercentage"] = json_kit::write(accuracyPercentage);
    json["Attemptquetion"] = json_kit::write(attemptquetion);
    json["userExamId"] = json_kit::write(userExamId);
    json["TimeOnQuestion"] = json_kit::write(timeOnQuestion);
    json["Time"] = json_kit::write(time);
    json["remainingAttempts"] = json_kit::write(remainingAttempts);
    json["guessedAnswersCount"] = json_kit::write(guessedAnswersCount);
    json["correctGuessCount"] = json_kit::write(correctGuessCount);
    json["correctGuessPercentage"] = json_kit::write(correctGuessPercentage);
    json["wrongGuessCount"] = json_kit::write(wrongGuessCount);
    json["wrongGuessPercentage"] = json_kit::write(wrongGuessPercentage);
    json["incorrect_correct"] = json_kit::write(incorrectCorrect);
    json["correct_incorrect"] = json_kit::write(correctIncorrect);
    json["incorrect_incorres"] = json_kit::write(incorrectIncorres);
    json["topicWiseReport"] = json_kit::write(topicWiseReport);
    json["topThreeCorrect"] = json_kit::write(topThreeCorrect);
    json["lastThreeIncorrect"] = json_kit::write(lastThreeIncorrect);
    return json;
}
