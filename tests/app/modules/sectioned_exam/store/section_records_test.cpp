/*
 * Passes hand-built JSON through the fromJson readers of a section row, a paper question and a
 * creation reply, and sends the last two back out through toJson. Reading checks look at the
 * model's fields, while writing checks walk the keys of the written object in stored order. Qt
 * Test pairs sectionRow with sectionRow_data by name and runs it once per row. The other slots
 * build their own input, and no state is kept between them.
 */
#include <QStringList>
#include <QTest>

#include "app/models/create_section_exam_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "tests/support/test_registry.h"

// How the section-wise records read what the server sends: counts default to zero, numbers are
// truncated but texts are refused, the paper's extra keys never fail a question, and a
// section paper question is written back without them.
class SectionRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // A -1 stands for a question count that was not sent, which keeps it apart from a real zero.
    // In rows marked false the two counts are placeholders: the reader is expected to throw before
    // they are compared.
    void sectionRow_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("questions");  // -1: absent
        QTest::addColumn<qint64>("attempted");
        QTest::newRow("bare") << R"({"section_id":"s1"})" << true << qint64(-1) << qint64(0);
        QTest::newRow("float count truncates") << R"({"NumberOfQuestions":12.0,"attempted":2.7})" << true << qint64(12) << qint64(2);
        QTest::newRow("null counts read zero") << R"({"attempted":null})" << true << qint64(-1) << qint64(0);
        QTest::newRow("text count fails") << R"({"NumberOfQuestions":"12"})" << false << qint64(-1) << qint64(0);
        QTest::newRow("text flag fails") << R"({"isLocked":"yes"})" << false << qint64(-1) << qint64(0);
    }
    void sectionRow() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QFETCH(qint64, questions);
        QFETCH(qint64, attempted);
        try {
            // Both parsing and reading sit inside the try, so anything thrown by either counts as
            // a refusal. Keep the JSON of failing rows well formed, or the row no longer tests the
            // field's type.
            const GetSectionListModel m = GetSectionListModel::fromJson(json_kit::parse(json.toUtf8()));
            QVERIFY(reads);
            QCOMPARE(m.numberOfQuestions.value_or(-1), questions);
            QCOMPARE(m.attempted, attempted);
            // No row sends these four counts, so their defaults must add up to zero. A row that
            // sets one needs a column of its own.
            QCOMPARE(m.skipped + m.guess + m.markedForReview + m.attemptedMarkedForReview, qint64(0));
            QVERIFY(!m.notVisited);
        } catch (const std::exception&) {
            QVERIFY(!reads);
        }
    }

    void paperQuestionExtras() {
        const Json j{{"_id", "q1"}, {"question_number", 3}, {"estimated_time_seconds", "90"},
                     {"textbook_references", Json::array({Json{{"book", "Harrison"}}, "loose text"})},
                     {"question_tables", "not a list"}, {"mcq_display_id", "CAR-0001"}};
        const SectionExamPaperDataModel q = SectionExamPaperDataModel::fromJson(j);
        QCOMPARE(q.sId, std::optional<QString>(QStringLiteral("q1")));
        // The text "90" is not converted. Unlike a text count in a section row, which throws, it
        // leaves this field empty and the rest of the question still reads.
        QVERIFY(!q.estimatedTimeSeconds);
        // A number that is not whole still gives the expected time, cut to whole seconds.
        const SectionExamPaperDataModel timed = SectionExamPaperDataModel::fromJson(Json{{"_id", "q2"}, {"estimated_time_seconds", 90.7}});
        QCOMPARE(timed.estimatedTimeSeconds, std::optional<qint64>(90));
        // Of the two entries sent, the object stays and the bare text is dropped, giving 1. A
        // missing list would count as 0 and fail here.
        QCOMPARE(q.textbookReferences.value_or(QList<Json>()).size(), 1);
        QVERIFY(!q.questionTables);
        QCOMPARE(q.mcqDisplayId, std::optional<QString>(QStringLiteral("CAR-0001")));
        const Json written = q.toJson();
        // Some of these keys were sent and read above, others such as topicName were not, so
        // neither a value nor an empty placeholder may be written. The key doubles as the failure
        // message, naming the one that slipped through.
        for (const char* key : {"mcq_display_id", "topicName", "subtopicName", "difficulty", "calibrated_difficulty_label",
                                "estimated_time_seconds", "question_type", "textbook_references", "textbook_refs",
                                "explanation_tables", "question_tables"})
            QVERIFY2(!written.contains(key), key);
        QCOMPARE(QString::fromStdString(written.value("_id", "")), QStringLiteral("q1"));
    }

    // The writer writes the section paper's own keys, in their order, and an option's four.
    void paperQuestionWritesItsOwnKeys() {
        const Json j{{"_id", "q1"}, {"question_text", "Stem"}, {"question_text_formatted", "<b>Stem</b>"}, {"skipped", true},
                     {"concise_explanation", "short"}, {"tags", Json::array({"cardio"})}, {"topicName", "Valves"},
                     {"options", Json::array({Json{{"answer_title", "A"}, {"value", "a"}, {"_id", "o1"}, {"percentage", "40"}}})}};
        const Json written = SectionExamPaperDataModel::fromJson(j).toJson();
        QStringList keys;
        // This relies on Json keeping insertion order. With sorted keys, "_id" would come before
        // "question_image" and the comparison below would fail.
        for (auto it = written.begin(); it != written.end(); ++it) keys << QString::fromStdString(it.key());
        // The input has no exam_id or explanation, yet both are expected, so absent fields are
        // written too, while skipped, tags and concise_explanation are left out.
        QCOMPARE(keys, (QStringList{"question_image", "explanation_image", "_id", "exam_id", "question_text", "correct_option",
                                    "selected_option", "is_correct", "explanation", "created_at", "updated_at", "id", "options",
                                    "question_number", "statusColor", "txtColor", "bookmarks"}));
        QStringList optionKeys;
        // Indexing a const Json needs the key to exist. The comparison above has already
        // established that "options" is there.
        for (auto it = written["options"][0].begin(); it != written["options"][0].end(); ++it) optionKeys << QString::fromStdString(it.key());
        QCOMPARE(optionKeys, (QStringList{"answer_image", "answer_title", "_id", "value"}));
        QCOMPARE(QString::fromStdString(written.value("question_text", "")), QStringLiteral("Stem"));
    }

    void creationReplyError() {
        const CreateSectionExamModel ok = CreateSectionExamModel::fromJson(Json{{"_id", "a"}, {"err", nullptr}});
        QVERIFY(!ok.err);
        const CreateSectionExamModel refused =
            CreateSectionExamModel::fromJson(Json{{"err", Json{{"message", "This section is locked"}}}});
        QCOMPARE(refused.err->message, std::optional<QString>(QStringLiteral("This section is locked")));
    }

    // The creation reply writes its keys in its own order, the time stamps before the sections,
    // and each section entry its three.
    void creationReplyWritesItsKeysInOrder() {
        // The keys are deliberately out of order here, in the reply and in its section entry, so
        // the expected order can come from the writer alone and not from the input.
        const Json reply{{"section", Json::array({Json{{"status", "in_progress"}, {"section_id", "s1"}, {"_id", "e1"}}})},
                         {"updated_at", "2026-01-02"}, {"err", Json{{"message", "locked"}}}, {"userExam_id", "u1"},
                         {"created_at", "2026-01-01"}, {"_id", "a1"}};
        const Json written = CreateSectionExamModel::fromJson(reply).toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"_id", "userExam_id", "created_at", "updated_at", "section", "err"}));
        QStringList sectionKeys;
        for (auto it = written["section"][0].begin(); it != written["section"][0].end(); ++it) sectionKeys << QString::fromStdString(it.key());
        QCOMPARE(sectionKeys, (QStringList{"_id", "section_id", "status"}));
        // The two stamps differ in the input, so a writer that swapped their values would pass the
        // key check and fail here.
        QCOMPARE(QString::fromStdString(written["created_at"].get<std::string>()), QStringLiteral("2026-01-01"));
    }
};

REGISTER_TEST(SectionRecordsTest);
#include "section_records_test.moc"
