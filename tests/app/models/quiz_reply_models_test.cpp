/*
 * Pins what the quiz models accept, keep and write back. The data rows name a model and give its
 * input as text; helper functions pick the matching type, read the input and return the result as
 * JSON text, or "fails" when the read throws ModelReadError. Paper and solution inputs go through
 * the reply text reader first and the JSON tree second, so both paths are held to the same
 * expectations. Further tests fix the set and order of the written keys, which relies on the Json
 * type keeping insertion order.
 */
#include <QTest>
#include <string_view>

#include "app/models/create_quiz_exam_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/json_kit.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_model.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_question_pallete_model.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/quiz_test_data.h"
#include "app/models/reply_text_reader.h"
#include "tests/support/test_registry.h"

namespace {

// What the model holds: its written keys, and for a paper question also the members it keeps
// for reading only.
Json held(const QuizSolutionReportsModel& m) { return m.toJson(); }
// toJson leaves these eleven members out, so without this overload a row asking for "difficulty"
// would get "absent". A further read-only member needs its own line here before a row can check
// it.
Json held(const QuizExamPaperDataModel& m) {
    using json_kit::write;
    Json out = m.toJson();
    out["mcq_display_id"] = write(m.mcqDisplayId);
    out["topicName"] = write(m.topicName);
    out["subtopicName"] = write(m.subtopicName);
    out["difficulty"] = write(m.difficulty);
    out["calibrated_difficulty_label"] = write(m.calibratedDifficultyLabel);
    out["estimated_time_seconds"] = write(m.estimatedTimeSeconds);
    out["question_type"] = write(m.questionType);
    out["textbook_references"] = write(m.textbookReferences);
    out["textbook_refs"] = write(m.textbookRefs);
    out["explanation_tables"] = write(m.explanationTables);
    out["question_tables"] = write(m.questionTables);
    return out;
}

// What the model holds under `key` after reading the object `input`, "absent" for a key it does
// not hold, or "fails" when the read fails. Lists are read as the reply reader reads them: the
// text first, the tree when the text read gives up, so a question the two paths would take
// differently shows here.
template <typename M>
QString written(const QString& input, const char* key) {
    const std::string text = input.toStdString();
    try {
        // An empty result sends the same text through the parser and fromJson. When there is a
        // result, front() relies on the list holding the one object that was passed in.
        const auto fromText = reply_text_reader::readList<M>(text, true);
        const Json out = fromText ? held(fromText->front()) : held(M::fromJson(json_kit::parse(text)));
        // "#keys" is not a key of the record but asks for the number of written keys. It counts
        // toJson directly, because held() would add the read-only members of a paper and give 26
        // instead of 15.
        if (std::string_view(key) == "#keys") return QStringLiteral("%1 keys").arg(M::fromJson(json_kit::parse(text)).toJson().size());
        // The value is returned as dumped JSON, so texts keep their quotes: "q1" comes back with
        // them. A key held without a value gives null, and a key that is not held gives the quoted
        // "absent".
        return QString::fromStdString(out.value(key, Json("absent")).dump());
    } catch (const json_kit::ModelReadError&) {
        // Returned without quotes, so it cannot be mistaken for a text value of the same wording.
        // Other exception types are not caught here and would end the test as an error.
        return QStringLiteral("fails");
    }
}

// Turns the model name of a data row into a template argument. An unknown name ends the run
// through qFatal, which does not return, so a mistyped row cannot pass unnoticed.
QString writtenBy(const QString& model, const QString& input, const char* key) {
    if (model == QLatin1String("paper")) return written<QuizExamPaperDataModel>(input, key);
    if (model == QLatin1String("solution")) return written<QuizSolutionReportsModel>(input, key);
    qFatal("no model %s", qPrintable(model));
}

// The keys an empty `M` writes, in its writer's order, joined by blanks.
template <typename M>
QString writtenKeys() {
    // An empty object is enough, since unset members still get their key.
    const Json out = M::fromJson(Json::object()).toJson();
    QStringList keys;
    for (auto it = out.begin(); it != out.end(); ++it) keys << QString::fromStdString(it.key());
    return keys.join(QLatin1Char(' '));
}

// Maps the record name of a data row to its type. Options have no model of their own here, so they
// are read and written through the question that owns them.
QString writtenKeysOf(const QString& record) {
    if (record == QLatin1String("quiz")) return writtenKeys<QuizModel>();
    if (record == QLatin1String("paper")) return writtenKeys<QuizExamPaperDataModel>();
    if (record == QLatin1String("question")) return writtenKeys<quiz_of_the_day::TestData>();
    if (record.endsWith(QLatin1String(" option"))) {
        // An empty question would have no option to look at, so one is supplied. The percentage is
        // there to show that it does not turn up among the written keys.
        const Json in = json_kit::parse(std::string(R"({"options": [{"value": "a", "percentage": "40"}]})"));
        // The start of the name picks the owner: "paper option" and "solution option" go to their
        // models, and what remains, here "question option", goes to the question of today's quiz.
        const Json out = record.startsWith(QLatin1String("paper"))      ? QuizExamPaperDataModel::fromJson(in).toJson()
                         : record.startsWith(QLatin1String("solution")) ? QuizSolutionReportsModel::fromJson(in).toJson()
                                                                        : quiz_of_the_day::TestData::fromJson(in).toJson();
        QStringList keys;
        for (auto it = out["options"][0].begin(); it != out["options"][0].end(); ++it) keys << QString::fromStdString(it.key());
        return keys.join(QLatin1Char(' '));
    }
    if (record == QLatin1String("attempt")) return writtenKeys<CreateQuizExamModel>();
    if (record == QLatin1String("answer")) return writtenKeys<QuizExamAnswer>();
    if (record == QLatin1String("palette")) return writtenKeys<QuizQuestionPalleteModel>();
    if (record == QLatin1String("counts")) return writtenKeys<QuizQuestionPalleteCountModel>();
    if (record == QLatin1String("report")) return writtenKeys<QuizReportByCategoryModel>();
    if (record == QLatin1String("query")) return writtenKeys<CreateQuizQueryModel>();
    qFatal("no record %s", qPrintable(record));
}

}  // namespace

// The quiz paper takes its expected time and its reference and table lists as far as they are
// usable; the solution row, which carries the same keys, refuses what it cannot keep.
class QuizReplyModelsTest : public QObject {
    Q_OBJECT
private slots:
    // The expected column holds dumped JSON: null means the key was read but nothing usable was
    // kept, a bare fails means the read threw. The same input often appears for both models, as
    // with the time "90" sent as text, which gives null in the paper and fails in the solution
    // row.
    void lenientPaperStrictSolution_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString paper = QStringLiteral("paper");
        const QString solution = QStringLiteral("solution");
        QTest::newRow("paper, time as text") << paper << R"({"estimated_time_seconds": "90"})" << "estimated_time_seconds" << "null";
        // The fraction is cut off, not rounded: 90.7 gives 90, not 91. The solution row does the
        // same.
        QTest::newRow("paper, fractional time") << paper << R"({"estimated_time_seconds": 90.7})" << "estimated_time_seconds" << "90";
        // The number 1 is dropped and the object after it survives. The solution row refuses this
        // same list.
        QTest::newRow("paper, refs with a number") << paper << R"({"textbook_refs": [1, {"a": 2}]})" << "textbook_refs" << R"([{"a":2}])";
        QTest::newRow("paper, references as text") << paper << R"({"textbook_references": "ch. 4"})" << "textbook_references" << "null";
        QTest::newRow("paper, tables keep objects in order")
            << paper << R"({"question_tables": [{"t": 1}, null, "x", {"t": 2}]})" << "question_tables" << R"([{"t":1},{"t":2}])";
        QTest::newRow("paper, explanation tables as object") << paper << R"({"explanation_tables": {"t": 1}})" << "explanation_tables" << "null";
        // An unusable time must not stop the rest of the question from being read.
        QTest::newRow("paper, other keys still read") << paper << R"({"estimated_time_seconds": "90", "_id": "q1"})" << "_id" << R"("q1")";
        // The leniency covers the time and the reference and table lists; a numeric text under id
        // still fails.
        QTest::newRow("paper, id as numeric text") << paper << R"({"id": "3"})" << "id" << "fails";
        QTest::newRow("paper, fractional number") << paper << R"({"question_number": 4.9})" << "question_number" << "4";
        QTest::newRow("paper, a key it does not name") << paper << R"({"tags": 5, "skipped": "no", "_id": "q1"})" << "_id" << R"("q1")";
        // The number 5 would be a wrong kind if this key were read as text. The result null shows
        // that it is neither read nor used to fill question_text.
        QTest::newRow("paper, formatted stem not read") << paper << R"({"question_text_formatted": 5})" << "question_text" << "null";
        QTest::newRow("paper, extras not written") << paper << R"({"difficulty": "hard"})" << "#keys" << "15 keys";
        QTest::newRow("paper, difficulty as a number") << paper << R"({"difficulty": 3})" << "difficulty" << "fails";
        QTest::newRow("solution, time as text") << solution << R"({"estimated_time_seconds": "90"})" << "estimated_time_seconds" << "fails";
        QTest::newRow("solution, fractional time") << solution << R"({"estimated_time_seconds": 90.7})" << "estimated_time_seconds" << "90";
        QTest::newRow("solution, refs with a number") << solution << R"({"textbook_refs": [1, {"a": 2}]})" << "textbook_refs" << "fails";
        QTest::newRow("solution, tables") << solution << R"({"question_tables": [{"t": 1}]})" << "question_tables" << R"([{"t":1}])";
        QTest::newRow("solution, note") << solution << R"({"Notes": "recheck"})" << "Notes" << R"("recheck")";
        // Keys are matched with their case, so "notes" does not reach the member behind "Notes".
        QTest::newRow("solution, lower-case note") << solution << R"({"notes": "recheck"})" << "Notes" << "null";
        QTest::newRow("solution, difficulty as a number") << solution << R"({"difficulty": 3})" << "difficulty" << "fails";
        QTest::newRow("solution, guess") << solution << R"({"guess": "b"})" << "guess" << R"("b")";
        // The object comes back exactly as it was sent.
        QTest::newRow("solution, enrichment passed on")
            << solution << R"({"solution_enrichment": {"pearl": "x"}})" << "solution_enrichment" << R"({"pearl":"x"})";
    }
    void lenientPaperStrictSolution() {
        QFETCH(QString, model);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The byte array made by toUtf8 lives until the end of the full expression, so the pointer
        // is valid during the call. Storing the pointer in a variable first would leave it
        // dangling.
        QCOMPARE(writtenBy(model, input, key.toUtf8().constData()), expected);
    }

    // Today's quiz carries its own questions: their descriptive extras are taken whatever they
    // hold and not kept, and a question refusing a value fails the whole reply.
    void todaysQuizQuestions() {
        const QuizModel quiz = QuizModel::fromJson(json_kit::parse(std::string(
            R"({"quiz_id": "z1", "correct": 7.9, "marks_awarded": 0.25,
                "test": [{"_id": "q1", "estimated_time_seconds": "90", "textbook_refs": [1, {"a": 2}]}]})")));
        // The count 7.9 is cut to 7, whereas the marks are held as raw JSON and keep their
        // fraction.
        QCOMPARE(*quiz.correct, 7);
        QCOMPARE(quiz.marksAwarded->get<double>(), 0.25);
        QVERIFY(quiz.test && quiz.test->size() == 1);
        QCOMPARE(*quiz.test->front().sId, QStringLiteral("q1"));
        QVERIFY(!quiz.test->front().toJson().contains("textbook_refs"));
        // One number under difficulty, deep in the question list, is enough to make the read of
        // the whole quiz throw.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 QuizModel::fromJson(json_kit::parse(std::string(R"({"test": [{"difficulty": 3}]})"))));
        QVERIFY(!QuizModel::fromJson(json_kit::parse(std::string("{}"))).quizId);
    }

    // A quiz option is the quiz's own record of four texts wherever it travels (today's quiz, the
    // paper, the solutions): a share of answers sent beside them, of any kind, is passed over,
    // while a wrong kind under one of its own keys fails the read. The question of today's quiz
    // takes its descriptive extras as the reply sends them, the text ones only as text.
    void quizOptionsAndQuestions_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // These five inputs are shared by the three models below. Two vary the kind of the ignored
        // share, and three put a wrong kind under a key the option does read.
        const QString number = QStringLiteral(R"({"options": [{"value": "a", "percentage": 40.5}]})");
        const QString object = QStringLiteral(R"({"options": [{"value": "a", "percentage": {"x": 1}}]})");
        const QString numericValue = QStringLiteral(R"({"options": [{"value": 1}]})");
        const QString numericTitle = QStringLiteral(R"({"options": [{"value": "a", "answer_title": 2}]})");
        const QString numericImage = QStringLiteral(R"({"options": [{"value": "a", "answer_image": true}]})");
        // Gives 3 times 5, so 15 rows. The accepted ones expect the four option keys with null for
        // those not sent, and no percentage.
        for (const char* model : {"question", "paper", "solution"}) {
            const QString m = QString::fromLatin1(model);
            QTest::newRow(qPrintable(m + ", number share ignored")) << m << number << R"({"answer_image":null,"answer_title":null,"_id":null,"value":"a"})";
            QTest::newRow(qPrintable(m + ", object share ignored")) << m << object << R"({"answer_image":null,"answer_title":null,"_id":null,"value":"a"})";
            QTest::newRow(qPrintable(m + ", value as a number")) << m << numericValue << "fails";
            QTest::newRow(qPrintable(m + ", title as a number")) << m << numericTitle << "fails";
            QTest::newRow(qPrintable(m + ", image as a flag")) << m << numericImage << "fails";
        }
        // The option list is empty so that the outcome depends on the extras alone: "[]" means
        // that none of the five mistyped ones failed the read.
        QTest::newRow("question, lenient extras") << "question"
            << R"({"_id": "q1", "estimated_time_seconds": "90", "textbook_references": 3, "textbook_refs": [1, {"a": 2}],
                  "explanation_tables": "t", "question_tables": {"t": 1}, "options": []})" << "[]";
        QTest::newRow("question, difficulty as a number") << "question" << R"({"difficulty": 3, "options": []})" << "fails";
        QTest::newRow("question, question type as a flag") << "question" << R"({"question_type": true, "options": []})" << "fails";
        QTest::newRow("question, display id as text") << "question" << R"({"mcq_display_id": "M-1", "options": []})" << "[]";
    }
    void quizOptionsAndQuestions() {
        QFETCH(QString, model);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString got;
        if (model == QLatin1String("question")) {
            // Through today's quiz, as the reply of the today's-quiz call reads it.
            try {
                // The input becomes the single question of a quiz, so that front() below has an
                // element and an error has to pass through the quiz reader.
                const Json quiz = json_kit::parse(QStringLiteral(R"({"test": [%1]})").arg(input).toStdString());
                const Json options = QuizModel::fromJson(quiz).test->front().toJson()["options"];
                // An empty list has no first element, so it is dumped whole and gives "[]".
                got = QString::fromStdString((options.empty() ? options : options[0]).dump());
            } catch (const json_kit::ModelReadError&) {
                got = QStringLiteral("fails");
            }
        } else {
            got = writtenBy(model, input, "options");
            // The helper returns the list as JSON text, which is parsed again to reach its first
            // option. The bare word fails is not JSON and has to be kept out of the parser. Paper
            // and solution rows each send one option, so index 0 exists.
            if (got != QLatin1String("fails")) got = QString::fromStdString(json_kit::parse(got.toStdString())[0].dump());
        }
        QCOMPARE(got, expected);
    }

    // Every quiz record writes its keys back in the order the server's record lists them, and
    // only those keys: a key inherited from a neighbouring record is not written.
    void recordsWriteTheirKeysInOrder_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("keys");
        // Adjacent literals are joined by the compiler, so the blank at the end of the first one
        // is needed: without it "test" and "incorrect" would become one key.
        QTest::newRow("today's quiz") << "quiz"
            << "quiz_id quizUserExam_id quiz_name dateTime time_duration description isTodayQuizComplete correct test "
               "incorrect marks_deducted marks_awarded totalQuestion created_at";
        QTest::newRow("paper question") << "paper"
            << "question_image explanation_image _id exam_id question_text correct_option explanation created_at "
               "updated_at id options question_number statusColor txtColor bookmarks";
        // The same 15 keys as for the paper, although it is another type; a change to one writer
        // does not carry over to the other.
        QTest::newRow("today's question") << "question"
            << "question_image explanation_image _id exam_id question_text correct_option explanation created_at "
               "updated_at id options question_number statusColor txtColor bookmarks";
        QTest::newRow("today's question option") << "question option" << "answer_image answer_title _id value";
        QTest::newRow("paper option") << "paper option" << "answer_image answer_title _id value";
        QTest::newRow("solution option") << "solution option" << "answer_image answer_title _id value";
        QTest::newRow("created attempt") << "attempt"
            << "score isAttemptcount isPractice _id exam_id start_time end_time user_id created_at updated_at id err";
        QTest::newRow("saved answer") << "answer"
            << "is_correct attempted marked_for_review attempted_marked_for_review skipped bookmarks deleted_at _id "
               "time guess previousSelected userExam_id question_id selected_option created_at updated_at id __v";
        QTest::newRow("palette cell") << "palette"
            << "question_id question_number attempted marked_for_review attempted_marked_for_review skipped guess";
        // Shares five state names with the palette cell above. The cell adds the question's id and
        // number, the totals add not_visited.
        QTest::newRow("palette totals") << "counts"
            << "attempted marked_for_review attempted_marked_for_review skipped not_visited guess";
        QTest::newRow("report") << "report"
            << "_id myScore totalMarks correctAnswers incorrectAnswers questionCount percentage";
        QTest::newRow("query") << "query"
            << "isSolveQuery IncorrectQuestion IncorrectAnswer ExplanationIssue OtherIssue _id user_id question_id "
               "query created_at";
    }
    void recordsWriteTheirKeysInOrder() {
        QFETCH(QString, record);
        QFETCH(QString, keys);
        // One comparison of the joined text covers names, order and number of keys at once.
        QCOMPARE(writtenKeysOf(record), keys);
    }

    // A solution row writes every key of its record in the record's order, an empty member as
    // null; what it reads comes back under the same key.
    void solutionRowWritesItsKeysInOrder() {
        // The keys stand in the order the writer is expected to use, so moving a line here changes
        // what is tested. Empty values are included on purpose: guess "" and textbook_refs [] must
        // come back as they are, not as null. The two colours exceed 2147483647, so a signed
        // 32-bit member could not bring them back.
        const Json row = json_kit::parse(std::string(R"({
            "is_correct": false, "bookmarks": true, "selected_option": "a", "guess": "", "question_image": ["s.png"],
            "explanation_image": [], "quizQuestion_id": "q1", "quizUserAnswer_id": "ua1", "exam_id": "e1",
            "question_text": "<p>stem</p>", "correct_option": "b", "explanation": "<p>why</p>",
            "concise_explanation": "short", "concise_source": "Harrison", "solution_enrichment": {"k": 1},
            "created_at": "2026-12-01T08:00:00Z", "updated_at": "2026-12-01T08:05:00Z", "id": 12,
            "options": [{"answer_image": null, "answer_title": "A", "_id": "o1", "value": "a"}],
            "question_number": 3, "statusColor": 4283215696, "txtColor": 4294967295, "bookmark_id": "bm1",
            "Notes": "note", "topicName": "Cardiology", "subtopicName": "Valves", "mcq_display_id": "MCQ-7",
            "difficulty": "hard", "calibrated_difficulty_label": "Hard", "question_type": "single",
            "estimated_time_seconds": 75, "textbook_references": [{"book": "B"}], "textbook_refs": [],
            "explanation_tables": [{"rows": []}], "question_tables": []})"));
        const Json out = QuizSolutionReportsModel::fromJson(row).toJson();
        std::vector<std::string> inKeys, outKeys;
        for (auto it = row.begin(); it != row.end(); ++it) inKeys.push_back(it.key());
        for (auto it = out.begin(); it != out.end(); ++it) outKeys.push_back(it.key());
        // Has to come before the value check: on a const Json, operator[] requires the key to
        // exist, and a mismatch here leaves the test first.
        QCOMPARE(outKeys, inKeys);
        // Values are compared one by one so that a failure names its key. The content of options
        // is left to quizOptionsAndQuestions.
        for (const std::string& key : inKeys)
            if (key != "options") QVERIFY2(out[key] == row[key], key.c_str());
        // With nothing sent, list members are written as null too, not as empty lists, which keeps
        // "not sent" apart from "sent empty".
        const Json empty = QuizSolutionReportsModel::fromJson(Json::object()).toJson();
        for (auto it = empty.begin(); it != empty.end(); ++it) QVERIFY2(it->is_null(), it.key().c_str());
    }
};

REGISTER_TEST(QuizReplyModelsTest);
#include "quiz_reply_models_test.moc"
