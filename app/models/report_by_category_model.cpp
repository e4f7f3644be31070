/*
 * Turns a parsed report into a ReportByCategoryModel and back, one key per member. fromJson leaves
 * a member unset when its key is missing or null and throws json_kit::ModelReadError on a value of
 * another kind; toJson writes an unset member as null. Both methods list the same keys in the same
 * order, so a member added to one belongs in the other too.
 */
#include "app/models/report_by_category_model.h"
#include "app/models/custom_test_report_by_category_model.h"

// Explicitly instantiates Qt's metatype data for a different model, which is why that model's
// header is included here. The language allows one such definition per program, so no other source
// file may repeat it.
QT_IMPL_METATYPE_EXTERN(CustomTestReportByCategoryModel)

using namespace json_kit;

ReportByCategoryModel ReportByCategoryModel::fromJson(const Json& j) {
    expectObject(j, "ReportByCategoryModel");
    ReportByCategoryModel m;
    m.categoryName = text(j, "category_name");
    // Kept as the Json value itself, so a rank sent as 12 is written back as 12 and one sent as
    // 12.5 as 12.5, with no rounding to a fixed C++ type.
    m.userRank = number(j, "userRank");
    m.userFirstRank = number(j, "userFirstRank");
    m.mymark = number(j, "mymark");
    m.candidate = integer(j, "candidate");
    m.isDeclaration = boolean(j, "isDeclaration");
    m.declarationTime = text(j, "declarationTime");
    // Json keys are case-sensitive: the capital first letter here and in Duration, Date and Time
    // is part of the key.
    m.Question = integer(j, "Question");
    m.isAttemptcount = integer(j, "isAttemptcount");
    m.Duration = text(j, "Duration");
    m.Date = text(j, "Date");
    m.mark = number(j, "mark");
    m.percentage = text(j, "percentage");
    m.correctAnswers = integer(j, "correctAnswers");
    m.incorrectAnswers = integer(j, "incorrectAnswers");
    m.skippedAnswers = integer(j, "skippedAnswers");
    m.correctAnswersPercentage = text(j, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = text(j, "incorrectAnswersPercentage");
    m.skippedAnswersPercentage = text(j, "skippedAnswersPercentage");
    // This spelling is the lookup key in both directions. Changing it here but not in toJson would
    // leave the member unset after a write and a read.
    m.leftqusestion = integer(j, "leftqusestion");
    m.accuracyPercentage = text(j, "accuracyPercentage");
    m.Attemptquetion = integer(j, "Attemptquetion");
    m.userExamId = text(j, "userExamId");
    m.TimeOnQuestion = text(j, "TimeOnQuestion");
    m.guessedAnswersCount = number(j, "guessedAnswersCount");
    m.correctGuessCount = integer(j, "correctGuessCount");
    m.wrongGuessCount = integer(j, "wrongGuessCount");
    m.incorrectCorrect = integer(j, "incorrect_correct");
    m.correctIncorrect = integer(j, "correct_incorrect");
    m.incorrectIncorres = integer(j, "incorrect_incorres");
    m.Time = text(j, "Time");
    return m;
}

Json ReportByCategoryModel::toJson() const {
    Json o = Json::object();
    o["category_name"] = write(categoryName);
    o["userRank"] = write(userRank);
    o["userFirstRank"] = write(userFirstRank);
    o["mymark"] = write(mymark);
    o["candidate"] = write(candidate);
    o["isDeclaration"] = write(isDeclaration);
    o["declarationTime"] = write(declarationTime);
    o["Question"] = write(Question);
    o["isAttemptcount"] = write(isAttemptcount);
    o["Duration"] = write(Duration);
    o["Date"] = write(Date);
    o["mark"] = write(mark);
    o["percentage"] = write(percentage);
    o["correctAnswers"] = write(correctAnswers);
    o["incorrectAnswers"] = write(incorrectAnswers);
    o["skippedAnswers"] = write(skippedAnswers);
    o["correctAnswersPercentage"] = write(correctAnswersPercentage);
    o["incorrectAnswersPercentage"] = write(incorrectAnswersPercentage);
    o["skippedAnswersPercentage"] = write(skippedAnswersPercentage);
    o["leftqusestion"] = write(leftqusestion);
    o["accuracyPercentage"] = write(accuracyPercentage);
    o["Attemptquetion"] = write(Attemptquetion);
    o["userExamId"] = write(userExamId);
    o["TimeOnQuestion"] = write(TimeOnQuestion);
    o["guessedAnswersCount"] = write(guessedAnswersCount);
    o["correctGuessCount"] = write(correctGuessCount);
    o["wrongGuessCount"] = write(wrongGuessCount);
    o["incorrect_correct"] = write(incorrectCorrect);
    o["correct_incorrect"] = write(correctIncorrect);
    o["incorrect_incorres"] = write(incorrectIncorres);
    o["Time"] = write(Time);
    return o;
}
