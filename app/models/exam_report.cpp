/*
 * Converts the analysis of one attempt between its JSON object and typed members, with a fromJson
 * and toJson pair for each type. ExamReport::fromJson first checks that it got an object, copies
 * single values key by key, and builds its topic, accuracy and per-question lists through
 * modelList with the row type as template argument. toJson mirrors this: it starts from an empty
 * object and writes each member under the key it was read from. Nothing is computed or compared
 * between members, and the calls share no state.
 */
#include "app/models/exam_report.h"

using namespace json_kit;

// The counts are not checked against each other: 6 correct, 2 incorrect, 1 skipped and a
// totalQuestions of 20 are kept exactly so. Code that needs a sum or a share has to choose which
// of them to rely on.
TopicReport TopicReport::fromJson(const Json& j) {
    // The object check runs before the first key lookup. The string names the type being read, so
    // a reader copied from this one needs its own name here.
    expectObject(j, "TopicReport");
    TopicReport m;
    m.topicName = text(j, "topicName");
    m.correctAnswers = integer(j, "correctAnswers");
    m.incorrectAnswers = integer(j, "incorrectAnswers");
    m.skippedAnswers = integer(j, "skippedAnswers");
    m.guessedAnswers = integer(j, "guessedAnswers");
    m.totalQuestions = integer(j, "totalQuestions");
    m.totalTime = text(j, "totalTime");
    return m;
}

// Each key must match the one in fromJson letter for letter; the compiler cannot check this, and a
// mismatch would lose the value on a round trip. Unset members are not skipped: their key is still
// assigned, with whatever write gives for an empty optional.
Json TopicReport::toJson() const {
    Json o = Json::object();
    o["topicName"] = write(topicName);
    o["correctAnswers"] = write(correctAnswers);
    o["incorrectAnswers"] = write(incorrectAnswers);
    o["skippedAnswers"] = write(skippedAnswers);
    o["guessedAnswers"] = write(guessedAnswers);
    o["totalQuestions"] = write(totalQuestions);
    o["totalTime"] = write(totalTime);
    return o;
}

AccuracyReport AccuracyReport::fromJson(const Json& j) {
    expectObject(j, "AccuracyReport");
    AccuracyReport m;
    m.topicName = text(j, "topicName");
    m.correctAnswers = integer(j, "correctAnswers");
    m.incorrectAnswers = integer(j, "incorrectAnswers");
    // This is text and is not worked out from the two counts above: with 3 correct and 1 incorrect
    // it stays the string that came with them.
    m.accuracyPercentage = text(j, "accuracyPercentage");
    return m;
}

Json AccuracyReport::toJson() const {
    Json o = Json::object();
    o["topicName"] = write(topicName);
    o["correctAnswers"] = write(correctAnswers);
    o["incorrectAnswers"] = write(incorrectAnswers);
    o["accuracyPercentage"] = write(accuracyPercentage);
    return o;
}

TimeAnalytics TimeAnalytics::fromJson(const Json& j) {
    expectObject(j, "TimeAnalytics");
    TimeAnalytics m;
    // One object mixes two key styles, question_number beside topicName, so a key cannot be
    // derived from its member's name.
    m.questionNumber = integer(j, "question_number");
    m.mcqDisplayId = text(j, "mcq_display_id");
    m.topicName = text(j, "topicName");
    m.questionText = text(j, "question_text");
    m.timePerQuestion = text(j, "timePerQuestion");
    // Three independent optional flags, not one state: nothing here makes them exclusive or
    // ensures that one is set, so a caller must handle none or several being true.
    m.correct = boolean(j, "correct");
    m.incorrect = boolean(j, "incorrect");
    m.skipped = boolean(j, "skipped");
    // Both marks are whole numbers here, unlike TestsPaper, whose marks_deducted is held as a
    // real.
    m.marksAwarded = integer(j, "marks_awarded");
    m.marksDeducted = integer(j, "marks_deducted");
    return m;
}

Json TimeAnalytics::toJson() const {
    Json o = Json::object();
    o["question_number"] = write(questionNumber);
    o["mcq_display_id"] = write(mcqDisplayId);
    o["topicName"] = write(topicName);
    o["question_text"] = write(questionText);
    o["timePerQuestion"] = write(timePerQuestion);
    o["correct"] = write(correct);
    o["incorrect"] = write(incorrect);
    o["skipped"] = write(skipped);
    o["marks_awarded"] = write(marksAwarded);
    o["marks_deducted"] = write(marksDeducted);
    return o;
}

ExamReport ExamReport::fromJson(const Json& j) {
    expectObject(j, "ExamReport");
    ExamReport m;
    m.userRank = integer(j, "userRank");
    m.mymark = integer(j, "mymark");
    m.Question = integer(j, "Question");
    m.Duration = text(j, "Duration");
    m.isDeclaration = boolean(j, "isDeclaration");
    m.declarationTime = text(j, "declarationTime");
    m.mark = integer(j, "mark");
    m.isAttemptcount = integer(j, "isAttemptcount");
    m.Date = text(j, "Date");
    m.percentage = text(j, "percentage");
    // Each year has its own key and member, so a further year takes a new member, a line here and
    // a line in toJson.
    m.predictedRank2022 = text(j, "predicted_rank_2022");
    m.predictedRank2023 = text(j, "predicted_rank_2023");
    m.predictedRank2024 = text(j, "predicted_rank_2024");
    m.predictedRank2025 = text(j, "predicted_rank_2025");
    m.predictedRank2026 = text(j, "predicted_rank_2026");
    m.correctAnswers = integer(j, "correctAnswers");
    m.incorrectAnswers = integer(j, "incorrectAnswers");
    m.skippedAnswers = integer(j, "skippedAnswers");
    m.correctAnswersPercentage = text(j, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = text(j, "incorrectAnswersPercentage");
    m.skippedAnswersPercentage = text(j, "skippedAnswersPercentage");
    // The key is matched as spelled, like Attemptquetion and incorrect_incorres below. Tidying the
    // spelling on this side alone would leave the member unread.
    m.leftqusestion = integer(j, "leftqusestion");
    m.accuracyPercentage = text(j, "accuracyPercentage");
    m.Attemptquetion = integer(j, "Attemptquetion");
    m.userExamId = text(j, "userExamId");
    m.TimeOnQuestion = text(j, "TimeOnQuestion");
    m.Time = text(j, "Time");
    m.guessedAnswersCount = integer(j, "guessedAnswersCount");
    m.correctGuessCount = integer(j, "correctGuessCount");
    m.correctGuessPercentage = text(j, "correctGuessPercentage");
    m.wrongGuessCount = integer(j, "wrongGuessCount");
    m.wrongGuessPercentage = text(j, "wrongGuessPercentage");
    // The two keys are mirror images and both members are qint64, so swapping them would compile
    // and quietly exchange the counts. The same holds in toJson.
    m.incorrectCorrect = integer(j, "incorrect_correct");
    m.correctIncorrect = integer(j, "correct_incorrect");
    m.incorrectIncorres = integer(j, "incorrect_incorres");
    m.topicNameReport = modelList<TopicReport>(j, "topicNameReport");
    // Both accuracy lists share one row type, so only the key tells them apart. The "three" in the
    // names is not enforced here; callers should use the list's real length.
    m.topThreeCorrect = modelList<AccuracyReport>(j, "topThreeCorrect");
    m.lastThreeIncorrect = modelList<AccuracyReport>(j, "lastThreeIncorrect");
    m.totalTime = text(j, "totalTime");
    m.timeAnalytics = modelList<TimeAnalytics>(j, "timeAnalytics");
    m.isNeetSs = boolean(j, "is_neet_ss");
    m.isInisset = boolean(j, "is_inisset");
    m.categoryName = text(j, "category_name");
    m.rawMark = integer(j, "raw_mark");
    m.rawTotalMarks = integer(j, "raw_total_marks");
    // The flag does not gate its neighbours: raw_mark, extrapolated_mark and extrapolation_basis
    // are read whether it is true, false or unset. With raw_mark 120 and extrapolated_mark 160
    // both values are kept, and the caller picks one.
    m.extrapolated = boolean(j, "extrapolated");
    m.extrapolatedMark = integer(j, "extrapolated_mark");
    m.extrapolationBasis = integer(j, "extrapolation_basis");
    return m;
}

// A member left out here still compiles but vanishes from the output, so extend this method and
// fromJson together.
Json ExamReport::toJson() const {
    Json o = Json::object();
    o["userRank"] = write(userRank);
    o["mymark"] = write(mymark);
    o["Question"] = write(Question);
    o["Duration"] = write(Duration);
    o["isDeclaration"] = write(isDeclaration);
    o["declarationTime"] = write(declarationTime);
    o["mark"] = write(mark);
    o["isAttemptcount"] = write(isAttemptcount);
    o["Date"] = write(Date);
    o["percentage"] = write(percentage);
    o["predicted_rank_2022"] = write(predictedRank2022);
    o["predicted_rank_2023"] = write(predictedRank2023);
    o["predicted_rank_2024"] = write(predictedRank2024);
    o["predicted_rank_2025"] = write(predictedRank2025);
    o["predicted_rank_2026"] = write(predictedRank2026);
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
    o["Time"] = write(Time);
    o["guessedAnswersCount"] = write(guessedAnswersCount);
    o["correctGuessCount"] = write(correctGuessCount);
    o["correctGuessPercentage"] = write(correctGuessPercentage);
    o["wrongGuessCount"] = write(wrongGuessCount);
    o["wrongGuessPercentage"] = write(wrongGuessPercentage);
    o["incorrect_correct"] = write(incorrectCorrect);
    o["correct_incorrect"] = write(correctIncorrect);
    o["incorrect_incorres"] = write(incorrectIncorres);
    o["topicNameReport"] = write(topicNameReport);
    o["topThreeCorrect"] = write(topThreeCorrect);
    o["lastThreeIncorrect"] = write(lastThreeIncorrect);
    o["totalTime"] = write(totalTime);
    o["timeAnalytics"] = write(timeAnalytics);
    o["is_neet_ss"] = write(isNeetSs);
    o["is_inisset"] = write(isInisset);
    o["category_name"] = write(categoryName);
    o["raw_mark"] = write(rawMark);
    o["raw_total_marks"] = write(rawTotalMarks);
    o["extrapolated"] = write(extrapolated);
    o["extrapolated_mark"] = write(extrapolatedMark);
    o["extrapolation_basis"] = write(extrapolationBasis);
    return o;
}
