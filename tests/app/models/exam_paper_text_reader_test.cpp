/*
 * Holds a direct text reader for exam papers to the results of the slower route that parses a JSON
 * tree first. Both routes end in an array of papers written back to JSON, or in nothing, which
 * makes them comparable. The direct reader may give up on a text, and its caller then uses the
 * tree; what it must not do is answer differently. Ordinary replies must be answered, broken ones
 * must be left, and randomly damaged ones must not produce a disagreement.
 */
#include <QFile>
#include <QTest>
#include <limits>

#include "app/models/exam_paper_text_reader.h"
#include "tests/app/models/json_mutator.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

namespace {

// What reading the parsed tree gives: the papers written back, or nothing when the text is not
// JSON, is not a paper (or list of papers) or a paper refuses a value.
std::optional<Json> treeRead(const std::string& text) {
    // Bad JSON comes back here as a discarded value, which must be tested before the value is
    // used.
    const Json j = json_kit::parse(text);
    if (j.is_discarded()) return std::nullopt;
    try {
        Json out = Json::array();
        // A single paper is wrapped in an array of one, so it compares directly with the list that
        // the text read returns.
        if (j.is_object()) {
            out.push_back(TestExamPaperListModel::fromJson(j).toJson());
        } else if (j.is_array()) {
            for (const Json& e : j) out.push_back(TestExamPaperListModel::fromJson(e).toJson());
        } else {
            return std::nullopt;
        }
        return out;
    } catch (const json_kit::ModelReadError&) {
        return std::nullopt;
    }
}

// Brings the text read to the same form as treeRead. The true lets the root be a single paper
// object as well as a list.
std::optional<Json> textRead(const std::string& text) {
    const auto papers = exam_paper_text_reader::readPapers(text, true);
    if (!papers) return std::nullopt;
    Json out = Json::array();
    for (const TestExamPaperListModel& p : *papers) out.push_back(p.toJson());
    return out;
}

std::string fixtureText(const QString& path) {
    QFile file(path);
    // A helper that returns a value cannot use QVERIFY, which does a bare return, so a missing
    // fixture ends the whole program.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(path));
    return file.readAll().toStdString();
}

// The text read never gives a paper the tree read would not: whenever it answers, both agree.
// Returns a description of the disagreement, or an empty text.
QString disagreement(const std::string& text) {
    // Giving up counts as agreement with anything. A test that needs an answer therefore has to
    // check textRead itself.
    const auto fromText = textRead(text);
    if (!fromText) return {};
    const auto fromTree = treeRead(text);
    if (!fromTree) return QStringLiteral("text read a paper the tree read refuses");
    // Compared as text: a real that is NaN (from the numeric text "NaN") never equals itself.
    if (model_fixtures::dump(*fromText) != model_fixtures::dump(*fromTree))
        return QStringLiteral("papers differ: ") + model_fixtures::dump(*fromText);
    return {};
}

// Wraps the number 1 in the given number of levels: deep(2, "[", "]") gives [[1]]. The opening
// text may carry a key, as in {"k": , to nest objects.
std::string deep(int levels, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += "1";
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

}  // namespace

class ExamPaperTextReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Replies as the server sends them: the text read answers and gives what the tree read gives.
    void readsWhatTheTreeReads_data() {
        QTest::addColumn<QString>("text");
        const auto fixture = [](const char* name) {
            return QString::fromStdString(fixtureText(QStringLiteral(MODEL_FIXTURES_DIR "/") + QLatin1String(name)));
        };
        QTest::newRow("listed paper") << fixture("exam_paper_list.json");
        QTest::newRow("saved paper") << fixture("exam_paper_saved_before_progress.json");
        QTest::newRow("200-question paper") << QString::fromStdString(fixtureText(QStringLiteral(TEST_SOURCE_DIR "/../../../bench/models/fixtures/exam_paper_200.json")));
        QTest::newRow("list of papers") << QString::fromUtf8("[{\"exam_name\": \"a\"}, {\"exam_name\": \"b\", \"id\": \"7\"}]");
        QTest::newRow("empty list") << QStringLiteral("[]");
        // These members take numbers written as text, with spaces around them, a hex prefix or an
        // exponent. The row asks that both reads accept them and agree on the values.
        QTest::newRow("numeric texts") << QStringLiteral(
            "{\"id\": \" 0x1F \", \"marks_deducted\": \"-0.5\", \"totalQuestions\": \"1e2\", \"sectiondata\": [{\"questionCount\": \"12\"}]}");
        // Covers the largest unsigned and the smallest signed 64-bit integers, a negative zero,
        // and an integer too long for 64 bits, where two number readers could easily part ways.
        QTest::newRow("numbers at the edges") << QStringLiteral(
            "{\"id\": 18446744073709551615, \"totalMarks\": -9223372036854775808, \"highestScore\": 1e300,\n                \"participantCount\": -0, \"marks_deducted\": 3, \"remainingAttempts\": 99999999999999999999999}");
        // Includes a surrogate pair, which stands for one character, and an escaped NUL at the
        // start of a tag, where a reader that treats text as NUL-terminated would lose the x.
        QTest::newRow("escapes") << QStringLiteral(
            "{\"exam_name\": \"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t\", \"tags\": [\"\\u0000x\"]}");
        // The second exam_name replaces the first, and the id between them is kept, so a repeated
        // key must overwrite its own member and nothing else.
        QTest::newRow("repeated key, last wins") << QString::fromUtf8("{\"exam_name\": \"a\", \"id\": 1, \"exam_name\": \"b\"}");
        QTest::newRow("unknown members") << QStringLiteral(
            "{\"extra\": {\"deep\": [1, 2.5, \"x\", null, true, {\"k\": []}]}, \"exam_name\": \"a\", \"more\": -1e-3}");
        // Some members shrug off bad values: answered_count takes "seven" without failing, while
        // totalQuestions given as "many" is refused in the failure table. The same split holds for
        // null in tags and null in topic_names.
        QTest::newRow("lenient members") << QStringLiteral(
            "{\"answered_count\": \"seven\", \"correct_count\": [1], \"next_unanswered_index\": 2.9, \"tags\": [\"x\", \"\", null, 5, 2.0, {\"a\": [1]}]}");
        QTest::newRow("question members") << QStringLiteral(
            "{\"test\": [{\"options\": [{\"_id\": \"o\"}], \"solution_enrichment\": {\"b\": 1, \"a\": {\"c\": [1.5, -2]}},\n                \"annotation_data\": [{\"x\": 1}], \"id\": \"3\", \"statusColor\": 4.7, \"estimated_time_seconds\": 30.9,\n                \"question_text\": null, \"question_image\": [\"a\", \"b\"]}]}");
        QTest::newRow("whitespace around") << QStringLiteral(" \n\t{\"exam_name\": \"a\"}\r\n ");
        // The root and 511 arrays: 512 levels, the most json_kit::parse takes.
        QTest::newRow("deepest allowed") << QString::fromUtf8("{\"extra\": ") + QString::fromStdString(deep(511, "[", "]")) +
                                                QStringLiteral("}");
    }
    void readsWhatTheTreeReads() {
        QFETCH(QString, text);
        const std::string bytes = text.toStdString();
        const auto fromText = textRead(bytes);
        // An answer is required here, or a reader that gave up on everything would still pass the
        // agreement checks.
        QVERIFY2(fromText, "the text read gave up on an ordinary reply");
        const auto fromTree = treeRead(bytes);
        QVERIFY(fromTree);
        COMPARE_JSON(*fromText, *fromTree);
    }

    // Texts the tree read refuses (or that the text read leaves to it): no paper comes out, so
    // the caller reads the tree and reports its error.
    void leavesFailuresToTheTreeRead_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QStringLiteral("{\"exam_name\": ");
        QTest::newRow("trailing text") << QString::fromUtf8("{\"exam_name\": \"a\"} x");
        QTest::newRow("two roots") << QString::fromUtf8("{} {}");
        QTest::newRow("a text") << QString::fromUtf8("\"paper\"");
        QTest::newRow("a number") << QStringLiteral("12");
        QTest::newRow("list with a text") << QString::fromUtf8("[{\"exam_name\": \"a\"}, \"b\"]");
        QTest::newRow("refused value") << QString::fromUtf8("{\"time_duration\": 90}");
        QTest::newRow("refused numeric text") << QString::fromUtf8("{\"totalQuestions\": \"many\"}");
        QTest::newRow("refused question") << QString::fromUtf8("{\"test\": [{\"statusColor\": \"red\"}]}");
        QTest::newRow("refused option") << QString::fromUtf8("{\"test\": [{\"options\": [{\"value\": 1}]}]}");
        QTest::newRow("null in a text list") << QString::fromUtf8("{\"topic_names\": [\"a\", null]}");
        // Unknown members are skipped but still checked. This row and several below put the error
        // inside extra, and a reader that jumped over it would return a paper for text that is not
        // valid JSON.
        QTest::newRow("bad escape in an unknown member") << QString::fromUtf8("{\"extra\": \"\\x\", \"exam_name\": \"a\"}");
        QTest::newRow("lone surrogate") << QString::fromUtf8("{\"extra\": \"\\ud800\", \"exam_name\": \"a\"}");
        QTest::newRow("leading zero") << QString::fromUtf8("{\"extra\": 01, \"exam_name\": \"a\"}");
        QTest::newRow("missing comma") << QString::fromUtf8("{\"extra\": [1 2], \"exam_name\": \"a\"}");
        QTest::newRow("raw control character") << QStringLiteral("{\"extra\": \"a\x01z\"}");
        QTest::newRow("bad literal") << QString::fromUtf8("{\"extra\": tru, \"exam_name\": \"a\"}");
        // One level past the deepest allowed row: the root object and 512 arrays make 513 levels,
        // and the limit is 512.
        QTest::newRow("too deep in an unknown member") << QString::fromUtf8("{\"extra\": ") +
                                                              QString::fromStdString(deep(512, "[", "]")) + QStringLiteral("}");
        // The depth limit must hold inside a known member as well, where nested objects are kept
        // and not skipped.
        QTest::newRow("too deep in a map") << QString::fromUtf8("{\"test\": [{\"solution_enrichment\": ") +
                                                  QString::fromStdString(deep(600, "{\"k\": ", "}")) + QStringLiteral("}]}");
    }
    void leavesFailuresToTheTreeRead() {
        QFETCH(QString, text);
        const std::string bytes = text.toStdString();
        QVERIFY(!textRead(bytes));
        QCOMPARE(disagreement(bytes), QString());
    }

    // An integer past the signed 64-bit range clamps to its largest value on both paths (it once
    // wrapped to -1 on the tree path).
    void integersPastTheSignedRangeClamp() {
        // The id is 2^64 - 1, and totalMarks is 2^63, just one more than the largest signed value,
        // 9223372036854775807. Both must come out as that value.
        const std::string text = "{\"id\": 18446744073709551615, \"totalMarks\": 9223372036854775808}";
        const auto papers = exam_paper_text_reader::readPapers(text, true);
        QVERIFY(papers);
        const TestExamPaperListModel fromTree = TestExamPaperListModel::fromJson(json_kit::parse(text));
        for (const TestExamPaperListModel& p : {papers->front(), fromTree}) {
            QCOMPARE(*p.id, std::numeric_limits<qint64>::max());
            QCOMPARE(*p.totalMarks, std::numeric_limits<qint64>::max());
        }
    }

    void anObjectOnlyWhereAllowed() {
        // With false, a single paper at the root is refused although the same paper inside a list
        // is accepted.
        QVERIFY(!exam_paper_text_reader::readPapers("{\"exam_name\": \"a\"}", false));
        const auto list = exam_paper_text_reader::readPapers("[{\"exam_name\": \"a\"}]", false);
        QVERIFY(list);
        QCOMPARE(list->size(), 1);
        QCOMPARE(*list->front().examName, QStringLiteral("a"));
    }

    // Random damage to real replies, as the fuzz target makes it: the text read never answers
    // with a paper the tree read would not give.
    void mutatedRepliesNeverDisagree_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("listed paper") << QStringLiteral(MODEL_FIXTURES_DIR "/exam_paper_list.json");
        QTest::newRow("saved paper") << QStringLiteral(MODEL_FIXTURES_DIR "/exam_paper_saved_before_progress.json");
    }
    void mutatedRepliesNeverDisagree() {
        QFETCH(QString, fixture);
        const Json original = json_kit::parse(fixtureText(fixture));
        QVERIFY(!original.is_discarded());
        // The seed is fixed, and the messages below carry the loop index, so a failure can be
        // traced to its step.
        JsonMutator mutator(0x5eed);
        for (int i = 0; i < 300; ++i) {
            // Mutated texts may hold invalid UTF-8, on which dump() throws by default; the replace
            // handler substitutes a replacement character so that the text can still be compared.
            const std::string structural = mutator.mutate(original).dump(-1, ' ', false, Json::error_handler_t::replace);
            const QString a = disagreement(structural);
            QVERIFY2(a.isEmpty(), qPrintable(QStringLiteral("mutation %1: %2").arg(i).arg(a)));
            // Unlike the mutation above, which is dumped from a tree and so is well-formed JSON,
            // damaged bytes may not parse at all. The text read then has to give up, since any
            // answer would be reported as a disagreement.
            const std::string bytes = mutator.mutateBytes(original);
            const QString b = disagreement(bytes);
            QVERIFY2(b.isEmpty(), qPrintable(QStringLiteral("byte mutation %1: %2").arg(i).arg(b)));
        }
    }
};

REGISTER_TEST(ExamPaperTextReaderTest);
#include "exam_paper_text_reader_test.moc"
