/*
 * Turns the reply that lists custom tests into typed records and back. The outer record goes
 * through a field table shared by reader and writer, while tests and their questions are handled
 * key by key, so each of their keys is spelled once in a reader and again in a writer. A test
 * names its questions as a list of records, and a question does the same with its options. A
 * test's dates, metadata filters and name lists are read but left out when writing, as is a
 * question's formatted stem.
 */
#include "app/models/my_custom_test_list_model.h"

#include "app/models/model_fields.h"
#include "app/models/model_time.h"

using model_fields::field;

namespace my_custom_test_list_model {

namespace {

// An ISO-8601 date-time as an instant in local time; null for anything that is not one.
std::optional<QDateTime> localDateTime(const Json& value) {
    // Only a string can be taken as the std::string reference below. A number stops here, so
    // "created_at": 1709643600 gives no date instead of failing the whole test.
    if (!value.is_string()) return std::nullopt;
    // With the device at +05:30, "2024-03-05T13:00:00Z" becomes 18:30 on that day, while
    // "2024-03-05T18:30:00" has no zone and stays 18:30.
    return model_time::parseIso(json_kit::toQString(value.get_ref<const std::string&>()));
}

// Names as texts in order (numbers by their text form); empty texts dropped; never null.
QStringList nameList(const Json& value) {
    QStringList names;
    for (const Json& element : json_kit::asArray(value)) {
        const QString name = json_kit::textForm(element);
        // Skipping empty texts shifts later entries: ["A", "", "B"] puts "B" at index 1, not 2. An
        // index into one of these lists is therefore no index into the JSON array. Duplicates are
        // kept.
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

}  // namespace

// Fills one question through the strict readers, so a value of the wrong kind fails the read
// rather than leaving a gap. Keys mix snake case and camel case ("topicName" beside
// "question_type") and must stay exactly as spelled, since a misspelled key looks just like an
// absent one.
TestData TestData::fromJson(const Json& json) {
    json_kit::expectObject(json, "TestData");
    TestData m;
    m.questionImage = json_kit::textList(json, "question_image");
    m.explanationImage = json_kit::textList(json, "explanation_image");
    m.sId = json_kit::text(json, "_id");
    m.examId = json_kit::text(json, "exam_id");
    m.questionText = json_kit::text(json, "question_text");
    m.correctOption = json_kit::text(json, "correct_option");
    m.selectedOption = json_kit::text(json, "selected_option");
    // A missing answer state differs from false. Testing the optional itself only asks whether a
    // value is present, so a stored false still passes such a test; read the contained value.
    m.isCorrect = json_kit::boolean(json, "is_correct");
    m.explanation = json_kit::text(json, "explanation");
    m.conciseExplanation = json_kit::text(json, "concise_explanation");
    m.conciseSource = json_kit::text(json, "concise_source");
    m.solutionEnrichment = json_kit::map(json, "solution_enrichment");
    // Kept as the server's text here, unlike the key of the same name in Data, which is parsed
    // into a local time.
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.id = json_kit::integer(json, "id");
    m.options = json_kit::modelList<Options>(json, "options");
    m.questionNumber = json_kit::integer(json, "question_number");
    m.statusColor = json_kit::integer(json, "statusColor");
    m.txtColor = json_kit::integer(json, "txtColor");
    m.bookmarks = json_kit::boolean(json, "bookmarks");
    m.topicName = json_kit::text(json, "topicName");
    m.subtopicName = json_kit::text(json, "subtopicName");
    m.mcqDisplayId = json_kit::text(json, "mcq_display_id");
    m.difficulty = json_kit::text(json, "difficulty");
    m.calibratedDifficultyLabel = json_kit::text(json, "calibrated_difficulty_label");
    m.questionType = json_kit::text(json, "question_type");
    m.estimatedTimeSeconds = json_kit::integer(json, "estimated_time_seconds");
    // The two reference keys are read independently, and neither fills in for the other when it is
    // missing.
    m.textbookReferences = json_kit::mapList(json, "textbook_references");
    m.textbookRefs = json_kit::mapList(json, "textbook_refs");
    m.explanationTables = json_kit::mapList(json, "explanation_tables");
    m.questionTables = json_kit::mapList(json, "question_tables");
    m.questionTextFormatted = json_kit::text(json, "question_text_formatted");
    return m;
}

// Assigns every key listed here whether or not its member holds a value. The formatted stem is not
// among them, so a question that is written and read again shows its plain stem through
// questionTextDisplay().
Json TestData::toJson() const {
    Json json = Json::object();
    json["question_image"] = json_kit::write(questionImage);
    json["explanation_image"] = json_kit::write(explanationImage);
    json["_id"] = json_kit::write(sId);
    json["exam_id"] = json_kit::write(examId);
    json["question_text"] = json_kit::write(questionText);
    json["correct_option"] = json_kit::write(correctOption);
    json["selected_option"] = json_kit::write(selectedOption);
    json["is_correct"] = json_kit::write(isCorrect);
    json["explanation"] = json_kit::write(explanation);
    json["concise_explanation"] = json_kit::write(conciseExplanation);
    json["concise_source"] = json_kit::write(conciseSource);
    json["solution_enrichment"] = json_kit::write(solutionEnrichment);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    json["id"] = json_kit::write(id);
    json["options"] = json_kit::write(options);
    json["question_number"] = json_kit::write(questionNumber);
    json["statusColor"] = json_kit::write(statusColor);
    json["txtColor"] = json_kit::write(txtColor);
    json["bookmarks"] = json_kit::write(bookmarks);
    json["topicName"] = json_kit::write(topicName);
    json["subtopicName"] = json_kit::write(subtopicName);
    json["mcq_display_id"] = json_kit::write(mcqDisplayId);
    json["difficulty"] = json_kit::write(difficulty);
    json["calibrated_difficulty_label"] = json_kit::write(calibratedDifficultyLabel);
    json["question_type"] = json_kit::write(questionType);
    json["estimated_time_seconds"] = json_kit::write(estimatedTimeSeconds);
    json["textbook_references"] = json_kit::write(textbookReferences);
    json["textbook_refs"] = json_kit::write(textbookRefs);
    json["explanation_tables"] = json_kit::write(explanationTables);
    json["question_tables"] = json_kit::write(questionTables);
    return json;
}

QString TestData::questionTextDisplay() const {
    // The argument order is the order of preference. With the formatted stem empty and the plain
    // one "Which nerve?", the result is "Which nerve?"; swapped, a non-empty plain stem would hide
    // the formatted one.
    return json_kit::displayStem(questionTextFormatted, questionText);
}

// Reads in two stages: the settings and questions strictly, then the additional keys from
// "metadata_filters" on, where a value of the wrong form is dropped. A text in "category" fails
// the whole test, but an unreadable "created_at" only leaves that date null.
Data Data::fromJson(const Json& json) {
    json_kit::expectObject(json, "Data");
    Data m;
    m.sId = json_kit::text(json, "_id");
    m.testName = json_kit::text(json, "testName");
    m.category = json_kit::integer(json, "category");
    m.subcategory = json_kit::integer(json, "subcategory");
    m.topic = json_kit::integer(json, "topic");
    m.exam = json_kit::integer(json, "exam");
    m.numberOfQuestions = json_kit::integer(json, "NumberOfQuestions");
    // The duration stays text, while "per_question_seconds" below is an integer; nothing here
    // converts one into the other or checks that they agree.
    m.timeDuration = json_kit::text(json, "time_duration");
    m.description = json_kit::text(json, "Description");
    m.marksAwarded = json_kit::integer(json, "marks_awarded");
    m.marksDeducted = json_kit::integer(json, "marks_deducted");
    m.remainingAttempts = json_kit::integer(json, "RemainingAttempts");
    m.isGivenTest = json_kit::boolean(json, "isGivenTest");
    m.isAttempt = json_kit::boolean(json, "isAttempt");
    m.test = json_kit::modelList<TestData>(json, "test");
    m.exitUserExamId = json_kit::text(json, "exitUserExam_id");
    m.questionOrder = json_kit::text(json, "question_order");
    m.repeatPolicy = json_kit::text(json, "repeat_policy");
    m.timerMode = json_kit::text(json, "timer_mode");
    m.perQuestionSeconds = json_kit::integer(json, "per_question_seconds");
    m.negativeMarkingPreset = json_kit::text(json, "negative_marking_preset");
    m.explanationMode = json_kit::text(json, "explanation_mode");
    // The lenient reader is what keeps a malformed filter from failing the test; the strict map
    // reader used for "solution_enrichment" would not.
    m.metadataFilters = json_kit::lenientMap(json, "metadata_filters");
    m.createdAt = localDateTime(json_kit::valueAt(json, "created_at"));
    m.updatedAt = localDateTime(json_kit::valueAt(json, "updated_at"));
    m.lastAttemptedAt = localDateTime(json_kit::valueAt(json, "last_attempted_at"));
    m.topicNames = nameList(json_kit::valueAt(json, "topic_names"));
    m.subcategoryNames = nameList(json_kit::valueAt(json, "subcategory_names"));
    m.categoryNames = nameList(json_kit::valueAt(json, "category_names"));
    return m;
}

// Must be kept in step with the first stage of fromJson by hand, as no table ties the two
// together. A copy that went through this writer has no dates and empty name lists, so sorting by
// last attempt needs the record as first read.
Json Data::toJson() const {
    Json json = Json::object();
    json["_id"] = json_kit::write(sId);
    json["testName"] = json_kit::write(testName);
    json["category"] = json_kit::write(category);
    json["subcategory"] = json_kit::write(subcategory);
    json["topic"] = json_kit::write(topic);
    json["exam"] = json_kit::write(exam);
    json["NumberOfQuestions"] = json_kit::write(numberOfQuestions);
    json["time_duration"] = json_kit::write(timeDuration);
    json["Description"] = json_kit::write(description);
    json["marks_awarded"] = json_kit::write(marksAwarded);
    json["marks_deducted"] = json_kit::write(marksDeducted);
    json["RemainingAttempts"] = json_kit::write(remainingAttempts);
    json["isGivenTest"] = json_kit::write(isGivenTest);
    json["isAttempt"] = json_kit::write(isAttempt);
    json["test"] = json_kit::write(test);
    json["exitUserExam_id"] = json_kit::write(exitUserExamId);
    json["question_order"] = json_kit::write(questionOrder);
    json["repeat_policy"] = json_kit::write(repeatPolicy);
    json["timer_mode"] = json_kit::write(timerMode);
    json["per_question_seconds"] = json_kit::write(perQuestionSeconds);
    json["negative_marking_preset"] = json_kit::write(negativeMarkingPreset);
    json["explanation_mode"] = json_kit::write(explanationMode);
    return json;
}

// Pairs the member with its JSON key once for both directions, so reading and writing cannot drift
// apart. It has to stand above the two functions that use it.
constexpr auto kMyCustomTestListModelFields = std::make_tuple(
    field(&MyCustomTestListModel::data, "data"));

MyCustomTestListModel MyCustomTestListModel::fromJson(const Json& json) {
    return model_fields::read<MyCustomTestListModel>(json, "MyCustomTestListModel", kMyCustomTestListModelFields);
}

Json MyCustomTestListModel::toJson() const { return model_fields::write(*this, kMyCustomTestListModelFields); }

}  // namespace my_custom_test_list_model
