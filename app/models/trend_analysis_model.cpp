/*
 * Turns one JSON row of trend data into typed members and back again. The small readers at the top
 * join a check of a value's form with a check that it is there, and both fromJson functions are
 * built from them. TrendAnalysisModel reads its topic list through TopicWiseReport, so the strict
 * rules reach down into the nested rows. Each read fills a local model and returns it only at the
 * end, so a read that throws leaves no half-filled model with the caller.
 */
#include "app/models/trend_analysis_model.h"

namespace {

// A count the trend reply sends: a JSON number without fraction or exponent only.
std::optional<qint64> wholeNumber(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    // Null is reported as unset, not as an error, so this reader alone accepts it. Callers that
    // need the count go through requiredWhole.
    if (value.is_null()) return std::nullopt;
    // The parser stores 7 as an integer, which passes. It stores 7.0 and 7e0 as floating point, so
    // both throw here, as does the text "7".
    if (!value.is_number_integer() && !value.is_number_unsigned())
        throw json_kit::ModelReadError(key, "whole number", json_kit::kindName(value));
    // The lenient reader is reached only after the check above, so it is handed nothing but
    // integer numbers.
    return json_kit::lenientInt(value);
}

// Two steps that both name the key: text reads the value, then required insists that one was
// there. The other required readers follow the same pattern.
QString requiredText(const Json& object, const char* key) {
    return json_kit::required(json_kit::text(object, key), key);
}

qint64 requiredWhole(const Json& object, const char* key) { return json_kit::required(wholeNumber(object, key), key); }

// A list that must be present; each element an object read by X::fromJson.
template <typename X>
QList<X> requiredList(const Json& object, const char* key) {
    // X is given by the caller because it cannot be deduced from the arguments. It needs a
    // fromJson of its own.
    return json_kit::required(json_kit::modelList<X>(object, key), key);
}

// An ISO-8601 date, optionally with a time and a zone: held in UTC when the text has a zone,
// else as local time.
std::optional<QDateTime> dateTime(const Json& object, const char* key) {
    const std::optional<QString> text = json_kit::text(object, key);
    if (!text) return std::nullopt;
    // This format accepts text with or without milliseconds. Text that does not parse gives an
    // invalid QDateTime instead of an exception, hence the check that follows.
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) throw json_kit::ModelReadError(key, "ISO-8601 date-time", "unreadable text");
    // Text with an offset is moved to UTC: 2025-03-01T10:00:00+05:30 is held as 04:30 UTC. The
    // same text without an offset stays 10:00 local time, so its instant depends on the machine's
    // time zone.
    return parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
}

// The held time back as ISO-8601 text with milliseconds, "Z" for UTC, no zone for local time.
Json writeDateTime(const std::optional<QDateTime>& time) {
    // An unset time becomes JSON null, so the caller's key is still written.
    if (!time) return nullptr;
    return json_kit::toStd(time->toString(Qt::ISODateWithMs));
}

}  // namespace

TopicWiseReport TopicWiseReport::fromJson(const Json& json) {
    // Runs before the key reads, so a value of the wrong kind is reported under the model's name
    // and not as a missing key.
    json_kit::expectObject(json, "TopicWiseReport");
    TopicWiseReport m;
    m.topicName = requiredText(json, "topicName");
    m.correctAnswers = requiredWhole(json, "correctAnswers");
    m.incorrectAnswers = requiredWhole(json, "incorrectAnswers");
    m.totalQuestions = requiredWhole(json, "totalQuestions");
    m.skippedAnswers = requiredWhole(json, "skippedAnswers");
    m.totalTime = requiredText(json, "totalTime");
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

// After a successful read every optional member except predictedRank2025 holds a value. A model
// built in code has no such guarantee, so check members before use if the source is unknown.
TrendAnalysisModel TrendAnalysisModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "TrendAnalysisModel");
    TrendAnalysisModel m;
    m.examName = requiredText(json, "exam_name");
    m.totalUser = requiredWhole(json, "totalUser");
    m.userRank = requiredWhole(json, "userRank");
    m.userFirstRank = requiredWhole(json, "userFirstRank");
    // Not read with requiredWhole, since a mark may have a fraction: 12 and 12.5 are both
    // accepted.
    m.mymark = json_kit::required(json_kit::number(json, "mymark"), "mymark");
    m.candidate = requiredWhole(json, "candidate");
    m.question = requiredWhole(json, "Question");
    m.duration = requiredText(json, "Duration");
    m.isDeclaration = json_kit::required(json_kit::boolean(json, "isDeclaration"), "isDeclaration");
    m.declarationTime = requiredText(json, "declarationTime");
    m.mark = json_kit::any(json, "mark");
    m.isAttemptcount = requiredWhole(json, "isAttemptcount");
    m.date = json_kit::required(dateTime(json, "Date"), "Date");
    m.percentage = requiredText(json, "percentage");
    m.correctAnswers = requiredWhole(json, "correctAnswers");
    m.incorrectAnswers = requiredWhole(json, "incorrectAnswers");
    m.skippedAnswers = requiredWhole(json, "skippedAnswers");
    m.correctAnswersPercentage = requiredText(json, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = requiredText(json, "incorrectAnswersPercentage");
    m.skippedAnswersPercentage = requiredText(json, "skippedAnswersPercentage");
    // Keys are matched exactly, including odd spellings and capitals such as "leftqusestion",
    // "Attemptquetion" and "Date". Tidying a key here would make the read fail on a row that uses
    // the present name.
    m.leftqusestion = requiredWhole(json, "leftqusestion");
    m.accuracyPercentage = requiredText(json, "accuracyPercentage");
    m.attemptquetion = requiredWhole(json, "Attemptquetion");
    m.userExamId = requiredText(json, "userExamId");
    m.timeOnQuestion = requiredText(json, "TimeOnQuestion");
    m.time = requiredText(json, "Time");
    m.remainingAttempts = requiredWhole(json, "remainingAttempts");
    m.guessedAnswersCount = requiredWhole(json, "guessedAnswersCount");
    m.correctGuessCount = requiredWhole(json, "correctGuessCount");
    m.correctGuessPercentage = requiredText(json, "correctGuessPercentage");
    m.wrongGuessCount = requiredWhole(json, "wrongGuessCount");
    m.wrongGuessPercentage = requiredText(json, "wrongGuessPercentage");
    m.incorrectCorrect = requiredWhole(json, "incorrect_correct");
    m.correctIncorrect = requiredWhole(json, "correct_incorrect");
    m.incorrectIncorres = requiredWhole(json, "incorrect_incorres");
    // Each element must carry all six TopicWiseReport keys, "skippedAnswers" included.
    m.topicWiseReport = requiredList<TopicWiseReport>(json, "topicWiseReport");
    m.topThreeCorrect = requiredList<TopThreeCorrect>(json, "topThreeCorrect");
    m.lastThreeIncorrect = requiredList<LastThreeIncorrect>(json, "lastThreeIncorrect");
    m.isAttempt = json_kit::required(json_kit::boolean(json, "isAttempt"), "isAttempt");
    m.predictedRank2024 = requiredText(json, "predicted_rank_2024");
    m.predictedRank2025 = json_kit::text(json, "predicted_rank_2025");
    // Checked for their form, then dropped: the model keeps no member for them.
    json_kit::text(json, "predicted_rank_2022");
    json_kit::text(json, "predicted_rank_2023");
    json_kit::text(json, "predicted_rank_2026");
    // Unlike the three ranks above, this flag must be present: a row without it is refused
    // although its value is not kept.
    json_kit::required(json_kit::boolean(json, "Neet_SS"), "Neet_SS");
    return m;
}

// Of the top-level keys that fromJson requires, "isAttempt", "predicted_rank_2024" and "Neet_SS"
// are not written. Code that needs to read a row back has to add them first.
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
    // The instant survives but the text may not: a date received with the offset +05:30 is written
    // in UTC with "Z".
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
