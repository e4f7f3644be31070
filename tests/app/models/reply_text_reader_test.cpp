/*
 * Compares two ways of turning a JSON reply into models: fromJson on the parsed tree, and
 * reply_text_reader::readList on the text itself. readsOf picks a pair of reads by the model name
 * in a test row, and both give back an array of toJson results, so rows for different models share
 * the same test bodies. Some rows must be read alike, some must be declined by the text read, and
 * randomly damaged fixtures may be declined but must not be read differently. Three further tests
 * call readList directly to check integer clamping, string sharing and the kind of root it
 * accepts.
 */
#include <QFile>
#include <QTest>
#include <functional>
#include <limits>

#include "app/models/reply_text_reader.h"
#include "tests/app/models/json_mutator.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

namespace {

using Read = std::function<std::optional<Json>(const std::string&)>;

// What reading the parsed tree gives: the models written back, or nothing when the text is not
// JSON, is not a model (or list of models) or a model refuses a value.
template <typename M>
std::optional<Json> treeRead(const std::string& text) {
    // Text that is not JSON shows up here as a discarded value, while ModelReadError below covers
    // text that parses but does not fit the model. Both end as nullopt, so a caller cannot tell
    // them apart.
    const Json j = json_kit::parse(text);
    if (j.is_discarded()) return std::nullopt;
    // Only a model's own refusal is caught. Another kind of exception leaves this function instead
    // of passing for a refusal.
    try {
        // An array for both roots: a lone object gives the same result as a list holding just that
        // object, which matches textRead, where readList always hands over a list.
        Json out = Json::array();
        if (j.is_object()) {
            out.push_back(M::fromJson(j).toJson());
        } else if (j.is_array()) {
            // One refused row refuses the whole list: if the second row throws, the first one
            // already in out is dropped with it.
            for (const Json& e : j) out.push_back(M::fromJson(e).toJson());
        } else {
            return std::nullopt;
        }
        return out;
    } catch (const json_kit::ModelReadError&) {
        return std::nullopt;
    }
}

// The same result by way of readList. The argument true allows a lone object as the root, because
// treeRead takes one too; with false such a reply would be declined and the two could not be
// compared. Writing the models back with toJson lets the reads be compared as JSON, whatever the
// members of M are.
template <typename M>
std::optional<Json> textRead(const std::string& text) {
    const auto models = reply_text_reader::readList<M>(text, true);
    if (!models) return std::nullopt;
    Json out = Json::array();
    for (const M& m : *models) out.push_back(m.toJson());
    return out;
}

// Both reads of one model, with the model type hidden behind std::function so that a test row can
// choose it by name at run time.
struct Reads {
    Read tree;
    Read text;
};

// The models with a text reader, by the names the test rows use.
Reads readsOf(const QString& model) {
    using namespace solution_reports_model;
    // Built on the first call and kept for later ones. Both functions of an entry must name the
    // same model type, or the tests would compare unlike models.
    static const QMap<QString, Reads> table{
        {QStringLiteral("paper"), {&treeRead<TestExamPaperListModel>, &textRead<TestExamPaperListModel>}},
        {QStringLiteral("question"), {&treeRead<test_data::TestData>, &textRead<test_data::TestData>}},
        {QStringLiteral("section question"), {&treeRead<SectionExamPaperDataModel>, &textRead<SectionExamPaperDataModel>}},
        {QStringLiteral("quiz question"), {&treeRead<QuizExamPaperDataModel>, &textRead<QuizExamPaperDataModel>}},
        {QStringLiteral("paper question"), {&treeRead<ExamPaperDataModel>, &textRead<ExamPaperDataModel>}},
        {QStringLiteral("solution"), {&treeRead<SolutionReportsModel>, &textRead<SolutionReportsModel>}},
        {QStringLiteral("custom-test solution"),
         {&treeRead<CustomTestSolutionReportsModel>, &textRead<CustomTestSolutionReportsModel>}},
        {QStringLiteral("quiz solution"), {&treeRead<QuizSolutionReportsModel>, &textRead<QuizSolutionReportsModel>}},
    };
    // For an unknown name QMap::value would return a Reads with two empty functions, and calling
    // one throws std::bad_function_call. Stopping here names the mistyped model instead.
    if (!table.contains(model)) qFatal("no reader for %s", qPrintable(model));
    return table.value(model);
}

// The bytes of the file as they are on disk. A file that cannot be opened ends the run with its
// path; an empty text would only show up later, as a reply that fails to read.
std::string fixtureText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(path));
    return file.readAll().toStdString();
}

// A fixture as a QString, the type of the text column. The bytes are decoded as UTF-8 here and
// encoded again by toStdString in the test, so bytes that are not valid UTF-8 would not survive
// the trip unchanged.
QString fixture(const char* name) {
    return QString::fromStdString(fixtureText(build_paths::source(QStringLiteral("tests/app/models/fixtures/")) + QLatin1String(name)));
}

// The text read never gives a model the tree read would not: whenever it answers, both agree.
// Returns a description of the disagreement, or an empty text.
QString disagreement(const Reads& reads, const std::string& text) {
    const auto fromText = reads.text(text);
    // Declining counts as agreement, and the tree read is not even run. The check goes one way: a
    // model from the text alone is reported, a model from the tree alone is not.
    if (!fromText) return {};
    const auto fromTree = reads.tree(text);
    if (!fromTree) return QStringLiteral("text read a model the tree read refuses");
    // Compared as text: a real that is NaN (from the numeric text "NaN") never equals itself.
    if (model_fixtures::dump(*fromText) != model_fixtures::dump(*fromTree))
        return QStringLiteral("models differ: ") + model_fixtures::dump(*fromText);
    return {};
}

// Nests the number 1 inside the given brackets: deep(2, "[", "]") gives [[1]]. To nest objects,
// open has to carry a key as well, as in the row that uses "k".
std::string deep(int levels, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += "1";
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

}  // namespace

// The first two tables pull in opposite directions: a row of the first fails when the text read
// declines, and a row of the second fails when it answers. A new row has to go where the behaviour
// of readList puts it.
class ReplyTextReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Replies as the server sends them: the text read answers and gives what the tree read gives.
    void readsWhatTheTreeReads_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        const QString paper = QStringLiteral("paper");
        QTest::newRow("listed paper") << paper << fixture("exam_paper_list.json");
        QTest::newRow("saved paper") << paper << fixture("exam_paper_saved_before_progress.json");
        // Spelled out in full because this fixture lies under bench, and fixture() only looks in
        // the fixtures folder of the model tests.
        QTest::newRow("200-question paper") << paper << QString::fromStdString(fixtureText(build_paths::source(QStringLiteral("bench/models/fixtures/exam_paper_200.json"))));
        QTest::newRow("list of papers") << paper << QString::fromUtf8("[{\"exam_name\": \"a\"}, {\"exam_name\": \"b\", \"id\": \"7\"}]");
        // An empty list is an answer and not a refusal: readList has to return a set optional with
        // no models in it, or the first check of the test fails.
        QTest::newRow("empty list") << paper << QStringLiteral("[]");
        // Numbers sent as quoted text: spaces around a hexadecimal prefix, a signed fraction, an
        // exponent, and one inside a nested row. The row does not fix what each becomes, only that
        // both reads arrive at the same value.
        QTest::newRow("numeric texts") << paper << QStringLiteral(
            "{\"id\": \" 0x1F \", \"marks_deducted\": \"-0.5\", \"totalQuestions\": \"1e2\", \"sectiondata\": [{\"questionCount\": \"12\"}]}");
        // totalMarks is exactly the largest signed 64-bit value and highestScore lies beyond it.
        // The others try leading zeros, a single zero and digits followed by a letter.
        QTest::newRow("numeric texts at the edges") << paper << QStringLiteral(
            "{\"id\": \"999999999999999999\", \"totalMarks\": \"9223372036854775807\", \"highestScore\": \"99999999999999999999\",\n"
            "                \"participantCount\": \"007\", \"remainingAttempts\": \"0\", \"answered_count\": \"12a\", \"test\": [{\"question_number\": \"42\"}]}");
        // id is the largest unsigned 64-bit value and totalMarks the smallest signed one.
        // remainingAttempts has too many digits for either type, and the JSON library then stores
        // it as a floating-point number, so the text read has to end up with the same result.
        QTest::newRow("numbers at the edges") << paper << QStringLiteral(
            "{\"id\": 18446744073709551615, \"totalMarks\": -9223372036854775808, \"highestScore\": 1e300,\n                \"participantCount\": -0, \"marks_deducted\": 3, \"remainingAttempts\": 99999999999999999999999}");
        QTest::newRow("escapes") << paper << QStringLiteral(
            "{\"exam_name\": \"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t\", \"tags\": [\"\\u0000x\"]}");
        // Keys are compared as written; one spelled with an escape still names its member, and
        // a key that merely starts with a member's name is another member.
        QTest::newRow("escaped keys") << paper << QStringLiteral(
            "{\"exam\\u005fname\": \"a\", \"\\u0069d\": 4, \"test\": [{\"solution_enrichment\": {\"p\\u0065arl\": 1, \"pearl\": 2},\n"
            "                \"\\u005fid\": \"q\", \"options\": [{\"v\\u0061lue\": \"b\"}]}], \"exam_name\\\"\": \"x\"}");
        QTest::newRow("keys a member's name starts") << paper << QStringLiteral(
            "{\"exam_names\": \"no\", \"exam_nam\": \"no\", \"id_x\": 1, \"i\": 2, \"exam_name\": \"yes\"}");
        // A reader that stopped at the first exam_name would keep "a", while the parsed tree keeps
        // "b".
        QTest::newRow("repeated key, last wins") << paper << QString::fromUtf8("{\"exam_name\": \"a\", \"id\": 1, \"exam_name\": \"b\"}");
        // Skipping extra has to end at its own closing bracket, past the nested list and object,
        // or exam_name after it would be missed.
        QTest::newRow("unknown members") << paper << QStringLiteral(
            "{\"extra\": {\"deep\": [1, 2.5, \"x\", null, true, {\"k\": []}]}, \"exam_name\": \"a\", \"more\": -1e-3}");
        // These members take a value of the wrong kind without refusing the paper: a word or a
        // list for a count, a fraction for an index, and tags that mix texts with null, numbers
        // and an object. Other members are stricter; a null in topic_names is declined further
        // down.
        QTest::newRow("lenient members") << paper << QStringLiteral(
            "{\"answered_count\": \"seven\", \"correct_count\": [1], \"next_unanswered_index\": 2.9, \"tags\": [\"x\", \"\", null, 5, 2.0, {\"a\": [1]}]}");
        QTest::newRow("question members") << paper << QStringLiteral(
            "{\"test\": [{\"options\": [{\"_id\": \"o\"}], \"solution_enrichment\": {\"b\": 1, \"a\": {\"c\": [1.5, -2]}},\n                \"annotation_data\": [{\"x\": 1}], \"id\": \"3\", \"statusColor\": 4.7, \"estimated_time_seconds\": 30.9,\n                \"question_text\": null, \"question_image\": [\"a\", \"b\"]}]}");
        QTest::newRow("whitespace around") << paper << QStringLiteral(" \n\t{\"exam_name\": \"a\"}\r\n ");
        // The root and 511 arrays: 512 levels, the most json_kit::parse takes.
        QTest::newRow("deepest allowed") << paper << QString::fromUtf8("{\"extra\": ") + QString::fromStdString(deep(511, "[", "]")) +
                                                QStringLiteral("}");

        // The question lists of the exam, section and quiz papers.
        QTest::newRow("question list") << QStringLiteral("question") << QStringLiteral(
            "[{\"_id\": \"q1\", \"id\": \"12\", \"options\": [{\"value\": \"a\"}], \"tags\": [\"ecg\"]}, {\"question_number\": 2}]");
        QTest::newRow("section paper") << QStringLiteral("section question") << QStringLiteral(
            "[{\"_id\": \"s1\", \"txtColor\": \"0xFF\", \"word_count\": 120, \"is_image_based\": false}]");
        // skipped takes the text "no" here without refusing the row, while the section question
        // declines the same value in the next table.
        QTest::newRow("quiz paper") << QStringLiteral("quiz question") << QStringLiteral(
            "[{\"_id\": \"z1\", \"statusColor\": 4.5, \"question_text_formatted\": 5, \"skipped\": \"no\", "
            "\"difficulty\": \"hard\", \"textbook_refs\": [{\"b\": 1}], \"options\": [{\"value\": \"a\"}]}]");
        // The question paper: a numeric text that spells no number reads as unset.
        QTest::newRow("question paper") << QStringLiteral("paper question") << fixture("exam_paper_data_question.json");
        QTest::newRow("question paper, unspelled numbers") << QStringLiteral("paper question") << QStringLiteral(
            "[{\"id\": \"abc\", \"question_number\": \"\", \"statusColor\": \"7\", \"txtColor\": 2.5}]");
        // Solutions: the strict row and the custom-test and quiz rows, whose flags only count as
        // true or false.
        QTest::newRow("solution") << QStringLiteral("solution") << fixture("solution_reports_model.json");
        // The solution's id may be a real such as 3.9, but the text "3" is declined in the next
        // table.
        QTest::newRow("solution list") << QStringLiteral("solution") << QStringLiteral(
            "[{\"question_id\": \"q\", \"id\": 3.9, \"Notes\": \"mine\", \"options\": [{\"percentage\": \"10\"}], \"annotation_data\": []}]");
        QTest::newRow("custom-test solution") << QStringLiteral("custom-test solution") << QStringLiteral(
            "[{\"question_id\": \"q\", \"bookmarks\": \"yes\", \"is_correct\": 1, \"options\": []}, {\"bookmarks\": false}]");
        // Both id keys are present, so the reads have to choose the same one.
        QTest::newRow("quiz solution") << QStringLiteral("quiz solution") << QStringLiteral(
            "[{\"quizQuestion_id\": \"z\", \"question_id\": \"ignored\", \"is_correct\": true, \"bookmarks\": [1, {}]}]");
        // Notes and notes differ only in case and are two separate keys, so key matching has to
        // respect case.
        QTest::newRow("quiz solution, the row's own keys") << QStringLiteral("quiz solution") << QStringLiteral(
            "[{\"quizQuestion_id\": \"z\", \"guess\": \"b\", \"Notes\": \"n\", \"notes\": \"x\", \"id\": 4.5, "
            "\"estimated_time_seconds\": 80, \"textbook_refs\": [{\"b\": 1}], \"solution_enrichment\": {\"k\": [1]}, "
            "\"difficulty\": \"hard\", \"question_number\": 2, \"quizUserAnswer_id\": \"ua\"}]");
    }
    void readsWhatTheTreeReads() {
        QFETCH(QString, model);
        QFETCH(QString, text);
        const Reads reads = readsOf(model);
        const std::string bytes = text.toStdString();
        const auto fromText = reads.text(bytes);
        // Unlike in disagreement, declining is a failure here. Otherwise a text read that never
        // answered would pass the rows of this table.
        QVERIFY2(fromText, "the text read gave up on an ordinary reply");
        const auto fromTree = reads.tree(bytes);
        QVERIFY(fromTree);
        COMPARE_JSON(*fromText, *fromTree);
    }

    // Texts the tree read refuses (or that the text read leaves to it): no model comes out, so
    // the caller reads the tree and reports its error.
    void leavesFailuresToTheTreeRead_data() {
        // Only the text read is held to these rows. Once it declines, nothing asks whether the
        // tree read would take the text.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("text");
        const QString paper = QStringLiteral("paper");
        QTest::newRow("not JSON") << paper << QStringLiteral("{\"exam_name\": ");
        // A whole, valid paper comes first in this row, so the reader has to go on past its
        // closing bracket to the end of the text. Only whitespace may follow, as in the
        // "whitespace around" row.
        QTest::newRow("trailing text") << paper << QString::fromUtf8("{\"exam_name\": \"a\"} x");
        QTest::newRow("two roots") << paper << QString::fromUtf8("{} {}");
        QTest::newRow("a text") << paper << QString::fromUtf8("\"paper\"");
        QTest::newRow("a number") << paper << QStringLiteral("12");
        // The first row reads well, yet no partial list may come out.
        QTest::newRow("list with a text") << paper << QString::fromUtf8("[{\"exam_name\": \"a\"}, \"b\"]");
        // From here the bad value moves inward, from a member of the paper to one of a question
        // and then of an option. A refusal at each of these levels has to end the whole read.
        QTest::newRow("refused value") << paper << QString::fromUtf8("{\"time_duration\": 90}");
        QTest::newRow("refused numeric text") << paper << QString::fromUtf8("{\"totalQuestions\": \"many\"}");
        QTest::newRow("refused question") << paper << QString::fromUtf8("{\"test\": [{\"statusColor\": \"red\"}]}");
        QTest::newRow("refused option") << paper << QString::fromUtf8("{\"test\": [{\"options\": [{\"value\": 1}]}]}");
        QTest::newRow("null in a text list") << paper << QString::fromUtf8("{\"topic_names\": [\"a\", null]}");
        // No model keeps extra, but its value still has to be valid JSON, because the parser
        // refuses the whole text otherwise. Jumping to the closing quote or bracket without
        // checking what lies between would let this row and the next ones through.
        QTest::newRow("bad escape in an unknown member") << paper << QString::fromUtf8("{\"extra\": \"\\x\", \"exam_name\": \"a\"}");
        QTest::newRow("lone surrogate") << paper << QString::fromUtf8("{\"extra\": \"\\ud800\", \"exam_name\": \"a\"}");
        QTest::newRow("leading zero") << paper << QString::fromUtf8("{\"extra\": 01, \"exam_name\": \"a\"}");
        QTest::newRow("missing comma") << paper << QString::fromUtf8("{\"extra\": [1 2], \"exam_name\": \"a\"}");
        // A C++ \x escape takes in every hexadecimal digit after it, so the letter that follows
        // must not be one. With b in place of z the escape would read \x01b, which is character
        // 27.
        QTest::newRow("raw control character") << paper << QStringLiteral("{\"extra\": \"a\x01z\"}");
        QTest::newRow("bad literal") << paper << QString::fromUtf8("{\"extra\": tru, \"exam_name\": \"a\"}");
        // The root and 512 arrays make 513 levels, one more than the deepest allowed row. Depth
        // has to be counted even while a value is being skipped.
        QTest::newRow("too deep in an unknown member") << paper << QString::fromUtf8("{\"extra\": ") +
                                                              QString::fromStdString(deep(512, "[", "]")) + QStringLiteral("}");
        // The same limit inside a member that is kept, with nested objects in place of arrays.
        QTest::newRow("too deep in a map") << paper << QString::fromUtf8("{\"test\": [{\"solution_enrichment\": ") +
                                                  QString::fromStdString(deep(600, "{\"k\": ", "}")) + QStringLiteral("}]}");

        // The paper question reads past the same id "abc" in the table above, so this refusal
        // comes from the model and is not a rule for numeric text in general.
        QTest::newRow("question, unspelled number") << QStringLiteral("question") << QString::fromUtf8("[{\"id\": \"abc\"}]");
        QTest::newRow("section question, refused flag") << QStringLiteral("section question") << QString::fromUtf8("[{\"skipped\": \"no\"}]");
        QTest::newRow("paper question, refused number") << QStringLiteral("paper question") << QString::fromUtf8("[{\"id\": true}]");
        QTest::newRow("paper question, refused option") << QStringLiteral("paper question") << QString::fromUtf8("[{\"options\": [\"a\"]}]");
        QTest::newRow("solution, numeric text") << QStringLiteral("solution") << QString::fromUtf8("[{\"id\": \"3\"}]");
        QTest::newRow("solution, refused annotation") << QStringLiteral("solution") << QString::fromUtf8("[{\"annotation_data\": [1]}]");
        QTest::newRow("custom-test solution, refused id") << QStringLiteral("custom-test solution") << QString::fromUtf8("[{\"question_id\": 7}]");
        // The number 80 is read for this member in the table above; only the quoted form is
        // declined.
        QTest::newRow("quiz solution, time as text") << QStringLiteral("quiz solution") << QString::fromUtf8("[{\"estimated_time_seconds\": \"90\"}]");
        // One entry that is not an object is enough to decline the list, even with a good one
        // after it.
        QTest::newRow("quiz solution, refs with a number") << QStringLiteral("quiz solution") << QString::fromUtf8("[{\"textbook_refs\": [1, {\"a\": 2}]}]");
        // The real 4.5 is read for this member above, while text is declined even when it spells a
        // number. The paper question does take the text "7".
        QTest::newRow("quiz question, numeric text") << QStringLiteral("quiz question") << QString::fromUtf8("[{\"statusColor\": \" 4 \"}]");
        QTest::newRow("quiz question, time as text") << QStringLiteral("quiz question") << QString::fromUtf8("[{\"estimated_time_seconds\": \"90\"}]");
        QTest::newRow("quiz question, refs with a number") << QStringLiteral("quiz question") << QString::fromUtf8("[{\"textbook_refs\": [1, {\"a\": 2}]}]");
        // A flag that is neither true nor false is passed over, as [1, {}] is above, but its text
        // is still checked: \q is not a JSON escape.
        QTest::newRow("quiz solution, bad text in a flag") << QStringLiteral("quiz solution") << QString::fromUtf8("[{\"bookmarks\": \"\\q\"}]");
    }
    void leavesFailuresToTheTreeRead() {
        QFETCH(QString, model);
        QFETCH(QString, text);
        const Reads reads = readsOf(model);
        const std::string bytes = text.toStdString();
        QVERIFY(!reads.text(bytes));
        QCOMPARE(disagreement(reads, bytes), QString());
    }

    // An integer past the signed 64-bit range clamps to its largest value on both paths (it once
    // wrapped to -1 on the tree path).
    void integersPastTheSignedRangeClamp() {
        // Both ends of the range that fits an unsigned but not a signed 64-bit integer:
        // 18446744073709551615 is the largest unsigned value, and 9223372036854775808 is one past
        // the largest signed one.
        const std::string text = "{\"id\": 18446744073709551615, \"totalMarks\": 9223372036854775808}";
        const auto papers = reply_text_reader::readList<TestExamPaperListModel>(text, true);
        QVERIFY(papers);
        // Read straight from the tree and not through treeRead, because the loop checks the
        // model's own members and not the JSON written from them.
        const TestExamPaperListModel fromTree = TestExamPaperListModel::fromJson(json_kit::parse(text));
        for (const TestExamPaperListModel& p : {papers->front(), fromTree}) {
            QCOMPARE(*p.id, std::numeric_limits<qint64>::max());
            QCOMPARE(*p.totalMarks, std::numeric_limits<qint64>::max());
        }
    }

    // A text met again in one read shares the first one's copy; texts that only look alike
    // (the same length, head and tail) stay apart, as do texts of two reads.
    void repeatedTextsShareOneCopy() {
        // The dates differ only in the day, 01 against 15, between an equal head and tail.
        // Matching on length and ends alone would give the second question the first one's date.
        const std::string text = R"([{"test": [
            {"exam_id": "65a1f0c2e3b7a90012ab4242", "created_at": "2024-02-01T08:00:00.000Z", "options": [{"value": "a"}, {"value": "b"}]},
            {"exam_id": "65a1f0c2e3b7a90012ab4242", "created_at": "2024-02-15T08:00:00.000Z", "options": [{"value": "a"}, {"value": "b"}]}]}])";
        const auto first = reply_text_reader::readList<TestExamPaperListModel>(text, false);
        // The at() calls below need two questions, and the references taken next point into first,
        // which therefore has to stay alive to the end of the test.
        QVERIFY(first && first->front().test && first->front().test->size() == 2);
        const test_data::TestData& q1 = first->front().test->at(0);
        const test_data::TestData& q2 = first->front().test->at(1);
        QCOMPARE(*q2.examId, QStringLiteral("65a1f0c2e3b7a90012ab4242"));
        // isSharedWith asks whether two strings use the same data block, not whether they are
        // equal. Equal text in separate blocks would fail here, which is why the value itself is
        // compared on its own.
        QVERIFY(q1.examId->isSharedWith(*q2.examId));
        QVERIFY(q1.options->at(0).value->isSharedWith(*q2.options->at(0).value));
        QCOMPARE(*q1.createdAt, QStringLiteral("2024-02-01T08:00:00.000Z"));
        QCOMPARE(*q2.createdAt, QStringLiteral("2024-02-15T08:00:00.000Z"));
        QCOMPARE(*q2.options->at(1).value, QStringLiteral("b"));
        const auto second = reply_text_reader::readList<TestExamPaperListModel>(text, false);
        QVERIFY(second);
        QCOMPARE(*second->front().test->at(0).examId, *q1.examId);
        // Equal in value but stored separately, so sharing ends with the read. first is still
        // alive at this point, so its block cannot have been freed and handed out again to the
        // second read.
        QVERIFY(!second->front().test->at(0).examId->isSharedWith(*q1.examId));
    }

    // With false an object root gives no result at all, which is not the same as an empty list.
    // The same object in brackets reads as a list of one.
    void anObjectOnlyWhereAllowed() {
        QVERIFY(!reply_text_reader::readList<TestExamPaperListModel>("{\"exam_name\": \"a\"}", false));
        const auto list = reply_text_reader::readList<TestExamPaperListModel>("[{\"exam_name\": \"a\"}]", false);
        QVERIFY(list);
        QCOMPARE(list->size(), 1);
        QCOMPARE(*list->front().examName, QStringLiteral("a"));
    }

    // Random damage to real replies, as the fuzz target makes it: the text read never answers
    // with a model the tree read would not give.
    void mutatedRepliesNeverDisagree_data() {
        QTest::addColumn<QString>("model");
        // A path and not the text itself as in the tables above, because the test needs the parsed
        // fixture to damage.
        QTest::addColumn<QString>("fixture");
        QTest::newRow("listed paper") << QStringLiteral("paper") << build_paths::source(QStringLiteral("tests/app/models/fixtures/exam_paper_list.json"));
        QTest::newRow("saved paper") << QStringLiteral("paper") << build_paths::source(QStringLiteral("tests/app/models/fixtures/exam_paper_saved_before_progress.json"));
        QTest::newRow("question paper") << QStringLiteral("paper question") << build_paths::source(QStringLiteral("tests/app/models/fixtures/exam_paper_data_question.json"));
        QTest::newRow("solution") << QStringLiteral("solution") << build_paths::source(QStringLiteral("tests/app/models/fixtures/solution_reports_model.json"));
        // The same fixture as the row before, read by the other solution model.
        QTest::newRow("custom-test solution") << QStringLiteral("custom-test solution") << build_paths::source(QStringLiteral("tests/app/models/fixtures/solution_reports_model.json"));
    }
    void mutatedRepliesNeverDisagree() {
        QFETCH(QString, model);
        QFETCH(QString, fixture);
        const Reads reads = readsOf(model);
        // Inside this test fixture is the fetched path and hides the helper of that name, so the
        // file is read with fixtureText.
        const Json original = json_kit::parse(fixtureText(fixture));
        QVERIFY(!original.is_discarded());
        // Created anew for each row with the same argument, then used for both kinds of damage in
        // turn, so whatever state it keeps runs on from round to round.
        JsonMutator mutator(0x5eed);
        for (int i = 0; i < 300; ++i) {
            // By default dump throws on a string that is not valid UTF-8; replace writes a
            // substitute character instead, so a damaged string still gives text to read. The -1
            // keeps the output on one line.
            const std::string structural = mutator.mutate(original).dump(-1, ' ', false, Json::error_handler_t::replace);
            const QString a = disagreement(reads, structural);
            QVERIFY2(a.isEmpty(), qPrintable(QStringLiteral("mutation %1: %2").arg(i).arg(a)));
            // Damage to the text itself, which may no longer be JSON. The text read may then
            // decline, but it must not produce a model the tree read refuses.
            const std::string bytes = mutator.mutateBytes(original);
            const QString b = disagreement(reads, bytes);
            QVERIFY2(b.isEmpty(), qPrintable(QStringLiteral("byte mutation %1: %2").arg(i).arg(b)));
        }
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after the class, as
// below; without it the meta-object code would be missing at link time.
REGISTER_TEST(ReplyTextReaderTest);
#include "reply_text_reader_test.moc"
