/*
 * Checks the exam paper model from the listed reply through saving and resuming, plus the two
 * questions it answers about itself: whether it is sectioned and whether it has metadata chips.
 * Reading is strict for some keys and lenient for others, which one table pins key by key. Nested
 * questions and sections are read with the paper, so a bad value in one of them can fail the whole
 * read. The round trip covers a paused attempt, and a separate fixture stands for papers saved
 * without progress.
 */
#include <QTest>

#include "app/models/test_exam_paper_list_model.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using model_fixtures::load;
using model_fixtures::parse;
using json_kit::ModelReadError;

class TestExamPaperListModelTest : public QObject {
    Q_OBJECT
private slots:
    void readsAListedPaper() {
        const auto p = TestExamPaperListModel::fromJson(load("exam_paper_list.json"));
        QCOMPARE(*p.marksDeducted, 0.25);
        QCOMPARE(*p.id, qint64(12));
        QCOMPARE(*p.marksAwarded, qint64(4));
        QCOMPARE(*p.totalQuestions, qint64(25));
        QCOMPARE(*p.targetExamYear, qint64(2025));
        QCOMPARE(*p.timeDuration, QString("01:30:00"));
        QVERIFY(!p.exitUserExamId);
        QCOMPARE(*p.tags, QStringList({"cardio", "5"}));
        QCOMPARE(*p.answeredCount, qint64(7));
        QCOMPARE(*p.correctCount, qint64(5));
        // A failed QCOMPARE returns from the test, so this size check keeps at(0) from reaching
        // into an empty list.
        QCOMPARE(p.test->size(), 2);
        QCOMPARE(*p.test->at(0).statusColor, qint64(2));
        QCOMPARE(*p.test->at(0).txtColor, qint64(31));
        QCOMPARE(p.sectiondata->size(), 2);
        QCOMPARE(*p.sectiondata->at(0).questionCount, qint64(50));
    }

    void readingRules_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");  // the member as the writer gives it back; "fails" when the read fails
        QTest::addColumn<QString>("key");
        QTest::newRow("total as text") << R"({"totalQuestions": "25"})" << "25" << "totalQuestions";
        QTest::newRow("deducted as text") << R"({"marks_deducted": "0.25"})" << "0.25" << "marks_deducted";
        // Held as a real, so a whole 1 is written as 1.0, unlike id below, where 12.0 becomes 12.
        QTest::newRow("whole deducted stays real") << R"({"marks_deducted": 1})" << "1.0" << "marks_deducted";
        QTest::newRow("id real") << R"({"id": 12.0})" << "12" << "id";
        // Numeric text is converted for this key, but a word fails the read. answered_count is
        // more lenient: a word leaves it unset and the paper still reads.
        QTest::newRow("total as word") << R"({"totalQuestions": "many"})" << "fails" << "totalQuestions";
        QTest::newRow("duration as number") << R"({"time_duration": 90})" << "fails" << "time_duration";
        QTest::newRow("flag as text") << R"({"isSection": "true"})" << "fails" << "isSection";
        // A null element is refused in topic_names, whereas tags drops it.
        QTest::newRow("null topic name") << R"({"topic_names": ["a", null]})" << "fails" << "topic_names";
        // Empty text and null are dropped and the number 5 becomes text, so four elements leave
        // two.
        QTest::newRow("tags mixed") << R"({"tags": ["x", "", null, 5]})" << R"(["x","5"])" << "tags";
        // A lone text is not split at the comma; like the object below, it leaves tags unset.
        QTest::newRow("tags one text") << R"({"tags": "a,b"})" << "null" << "tags";
        QTest::newRow("tags object") << R"({"tags": {"a": 1}})" << "null" << "tags";
        QTest::newRow("answered as text") << R"({"answered_count": "7"})" << "7" << "answered_count";
        // A boolean is not taken as 1 or 0; the count is left unset.
        QTest::newRow("answered as flag") << R"({"answered_count": true})" << "null" << "answered_count";
        QTest::newRow("answered as word") << R"({"answered_count": "seven"})" << "null" << "answered_count";
        // The fraction is cut off, so 3.7 gives index 3 and not 4.
        QTest::newRow("next as real") << R"({"next_unanswered_index": 3.7})" << "3" << "next_unanswered_index";
        // The error arises inside a question, where statusColor refuses a word, and must reach the
        // caller of the paper's reader.
        QTest::newRow("bad question") << R"({"test": [{"statusColor": "red"}]})" << "fails" << "test";
        QTest::newRow("bad section") << R"({"sectiondata": [{"questionCount": "lots"}]})" << "fails" << "sectiondata";
        QTest::newRow("question not object") << R"({"test": ["q"]})" << "fails" << "test";
    }
    void readingRules() {
        QFETCH(QString, json);
        QFETCH(QString, written);
        QFETCH(QString, key);
        const Json in = Json::parse(json.toStdString());
        if (written == "fails") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, TestExamPaperListModel::fromJson(in));
            return;
        }
        const Json out = TestExamPaperListModel::fromJson(in).toJson();
        QCOMPARE(model_fixtures::dump(out[key.toStdString()]), written);
    }

    void notAnObjectFails() {
        QVERIFY_THROWS_EXCEPTION(ModelReadError, TestExamPaperListModel::fromJson(parse("[1]")));
        QVERIFY_THROWS_EXCEPTION(ModelReadError, TestExamPaperListModel::fromJson(parse("\"paper\"")));
    }

    void writerWritesEveryKeyInOrder() {
        // A default-built paper has nothing set, which shows that unset members are written as
        // null and not left out.
        const Json out = TestExamPaperListModel().toJson();
        QCOMPARE(out.size(), std::size_t(53));
        for (const auto& item : out.items()) QVERIFY2(item.value().is_null(), item.key().c_str());
        QCOMPARE(QString::fromStdString(out.begin().key()), QString("negative_marking"));
        // end() is one past the last entry, so stepping back gives the last key; the size check
        // above ensures there is an entry to step back to.
        QCOMPARE(QString::fromStdString((--out.end()).key()), QString("description"));
        QVERIFY(out.contains("isSection") && out.contains("mode") && out.contains("sectiondata") && out.contains("test"));
    }

    // A paused attempt saves the paper and reads it back on resume: it must come back whole,
    // tags, progress and formatted stems included.
    void savedPaperResumesWhole() {
        const auto [first, second] = model_fixtures::roundTrip<TestExamPaperListModel>(load("exam_paper_list.json"));
        COMPARE_JSON(second, first);
        // Goes through dumped text, because a saved paper must be readable from its serialized
        // form and not just from a Json value in memory.
        const auto resumed = TestExamPaperListModel::fromJson(Json::parse(first.dump()));
        QCOMPARE(*resumed.tags, QStringList({"cardio", "5"}));
        QCOMPARE(*resumed.answeredCount, qint64(7));
        QCOMPARE(*resumed.correctCount, qint64(5));
        QCOMPARE(*resumed.nextUnansweredIndex, qint64(7));
        QCOMPARE(resumed.test->at(0).questionTextDisplay(), QString("<p>Which murmur is heard in <b>mitral stenosis</b>?</p>"));
        QCOMPARE(resumed.test->at(1).questionTextDisplay(), QString("First-line drug for stable angina?"));
    }

    // Papers saved before the progress keys were written still resume.
    void olderSavedPaperStillReads() {
        const auto p = TestExamPaperListModel::fromJson(load("exam_paper_saved_before_progress.json"));
        QCOMPARE(*p.examName, QString("Renal mock"));
        // Absent progress keys and tags are left unset, so a default such as 0 can't pass for real
        // progress.
        QVERIFY(!p.tags && !p.answeredCount && !p.nextUnansweredIndex);
        QCOMPARE(p.test->at(0).questionTextDisplay(), QString("Most common cause of nephrotic syndrome in children?"));
        QCOMPARE(*p.test->at(0).selectedOption, QString("a"));
    }

    void isSectioned_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("sectioned");
        QTest::newRow("flag true, any mode") << R"({"isSection": true, "mode": "linear"})" << true;
        QTest::newRow("flag null, sectioned mode") << R"({"mode": "sectioned"})" << true;
        // Either sign is enough: a false flag does not overrule the mode "sectioned".
        QTest::newRow("flag false, sectioned mode") << R"({"isSection": false, "mode": "sectioned"})" << true;
        // The mode is matched with its case, so "Sectioned" does not count.
        QTest::newRow("flag false, other mode") << R"({"isSection": false, "mode": "Sectioned"})" << false;
        QTest::newRow("nothing") << "{}" << false;
    }
    void isSectioned() {
        QFETCH(QString, json);
        QFETCH(bool, sectioned);
        QCOMPARE(TestExamPaperListModel::fromJson(Json::parse(json.toStdString())).isSectioned(), sectioned);
    }

    void hasMetadataChips_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("chips");
        // The type "mock" alone brings no chips, while "pyq" in the next row does.
        QTest::newRow("mock only") << R"({"exam_type": "mock"})" << false;
        QTest::newRow("other type") << R"({"exam_type": "pyq"})" << true;
        QTest::newRow("empty type") << R"({"exam_type": ""})" << false;
        // Year 0 is treated like no year, while the text "2025" below is read as a number and
        // counts.
        QTest::newRow("year zero") << R"({"target_exam_year": 0})" << false;
        QTest::newRow("year") << R"({"target_exam_year": "2025"})" << true;
        // The two covered lists do not count here, though topic_names with one entry does.
        QTest::newRow("topics covered only") << R"({"topics_covered": ["a"], "subjects_covered": ["b"]})" << false;
        QTest::newRow("topic names") << R"({"topic_names": ["a"]})" << true;
        QTest::newRow("empty lists") << R"({"book_source": [], "subject_names": []})" << false;
        QTest::newRow("difficulty") << R"({"difficulty": "easy"})" << true;
    }
    void hasMetadataChips() {
        QFETCH(QString, json);
        QFETCH(bool, chips);
        QCOMPARE(TestExamPaperListModel::fromJson(Json::parse(json.toStdString())).hasMetadataChips(), chips);
    }
};
REGISTER_TEST(TestExamPaperListModelTest);

#include "test_exam_paper_list_model_test.moc"
