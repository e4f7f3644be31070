/*
 * Checks how textbook references are read from JSON and how the service keeps them per question.
 * The service is a singleton, so its entries are cleared around each test, and StudyWorld supplies
 * scripted answers and a clock the tests move by hand. Most service tests store a list first, by
 * priming or by a request, then use the recorded requests or a telling value in the result to show
 * whether the stored list or the server answered. The reading tests call TextbookRef::fromJson
 * directly and send nothing.
 */
#include <QRegularExpression>
#include <QTest>

#include "app/services/enrichment/textbook_ref.h"
#include "app/services/enrichment/textbook_refs_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// A reference that reads well, for tests that need a non-empty list. Its code "BL" and page 212
// show up again in results, which tells it apart from what a server answer carries.
const Json kTextbookRefsOne = Json{{"textbook_code", "BL"}, {"chapter_number", 3}, {"book_page", 212}};
}

// The textbook references of questions: primed from papers, fresh for 30 minutes, and the last
// list kept as the answer when the server fails.
class TextbookRefsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // The singleton outlives each test, so entries left from an earlier one could answer
        // without a request and upset the request counts.
        TextbookRefsService::instance().clear();
    }
    void cleanup() {
        TextbookRefsService::instance().clear();
        world_.reset();
    }

    void inlinePrimingServesThirtyMinutes() {
        TextbookRefsService& service = TextbookRefsService::instance();
        service.primeFromInline({Json{{"_id", "q1"}, {"textbook_refs", Json::array({kTextbookRefsOne})}},
                                 Json{{"_id", "q2"}, {"textbook_refs", Json::array()}}});
        // The server's answer carries "GY" while the primed list carries "BL", so the code in a
        // result shows where it came from.
        world_->net().setFallback(Answer::json(200, R"({"data":[{"textbook_code":"GY"}]})"));
        // From here time moves just by the advance() calls, which lets the test stand one
        // millisecond before the limit.
        world_->clock().setAutoAdvance(false);
        world_->clock().advance(TextbookRefsService::kFreshMs - 1);
        // At an age of kFreshMs - 1 the primed list still serves, and nothing has been sent.
        QCOMPARE(awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("Question"))).size(), 1);
        QVERIFY(world_->net().requests.isEmpty());
        // The mock kind is its own entry, asked under the master-question path.
        awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("MasterQuestion")));
        QVERIFY(world_->net().requests.last().url.path().endsWith(QStringLiteral("/master-question/q1/textbook-refs")));
        // An empty inline list was not stored: q2 is asked.
        awaitTask(service.getForQuestion(QStringLiteral("q2"), QStringLiteral("Question")));
        // One request for the "MasterQuestion" entry and one for q2; the primed q1 under
        // "Question" added none.
        QCOMPARE(world_->net().requests.size(), 2);
        // Brings the age of the q1 entry to exactly kFreshMs. That already counts as expired, so
        // the next call sends the third request.
        world_->clock().advance(1);
        const QList<TextbookRef> renewed = awaitTask(service.getForQuestion(QStringLiteral("q1"), QStringLiteral("Question")));
        QCOMPARE(world_->net().requests.size(), 3);
        QCOMPARE(renewed.first().textbookCode, QStringLiteral("GY"));
        // An id of blanks gives an empty list without asking the server, so the count below stays
        // at 3.
        QVERIFY(awaitTask(service.getForQuestion(QStringLiteral("  "), QStringLiteral("Question"))).isEmpty());
        QCOMPARE(world_->net().requests.size(), 3);
    }

    // A failed card request after an earlier success gives that list, however old.
    void staleListIsTheFallback() {
        TextbookRefsService& service = TextbookRefsService::instance();
        const QString path = StudyWorld::path(QStringLiteral("/question/q7/textbook-refs"));
        // The answers are given in order: the first request for q7 succeeds, the next one gets a
        // 500.
        world_->net().on("GET", path,
                         {Answer::json(200, QByteArray::fromStdString(Json{{"data", Json::array({kTextbookRefsOne})}}.dump())),
                          Answer::json(500, "{}")});
        QCOMPARE(awaitTask(service.getForQuestion(QStringLiteral("q7"), QStringLiteral("Question"))).size(), 1);
        world_->clock().setAutoAdvance(false);
        // Twice the fresh time makes the stored list stale, so the second call has to go to the
        // server and meet the 500.
        world_->clock().advance(2 * TextbookRefsService::kFreshMs);
        const QList<TextbookRef> fallback = awaitTask(service.getForQuestion(QStringLiteral("q7"), QStringLiteral("Question")));
        QCOMPARE(fallback.size(), 1);
        // Page 212 comes from the first answer; the failed reply held no references.
        QCOMPARE(fallback.first().pageLabel(), QStringLiteral("p.212"));
        // Nothing was ever stored for q8, so there is no older list to fall back on and the result
        // is empty.
        QVERIFY(awaitTask(service.getForQuestion(QStringLiteral("q8"), QStringLiteral("Question"))).isEmpty());
    }

    // Whole numbers: integers as they are, reals truncated toward zero, text and other types absent.
    void readingRules_data() {
        // The column names are looked up by text in readingRules(), so a rename has to be made in
        // both places. A chapter that is absent or unreadable shows as 0, and a page that is
        // absent gives an empty label.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("pageLabel");
        QTest::newRow("book page") << QByteArray(R"({"chapter_number":3,"book_page":212})") << 3 << QStringLiteral("p.212");
        QTest::newRow("real truncated") << QByteArray(R"({"chapter_number":7.9,"book_page":12.9})") << 7 << QStringLiteral("p.12");
        // Truncation goes toward zero: -2.7 becomes -2, where rounding down would give -3. A
        // negative page still gets a label.
        QTest::newRow("negative real") << QByteArray(R"({"book_page":-2.7})") << 0 << QStringLiteral("p.-2");
        QTest::newRow("text is not a number") << QByteArray(R"({"chapter_number":"7","book_page":"12"})") << 0 << QString();
        QTest::newRow("range") << QByteArray(R"({"book_page_start":210,"book_page_end":214})") << 0 << QStringLiteral("p.210–214");
        // Zero is a page like another: a start of 0 counts as present and gives "p.0–4".
        QTest::newRow("range from zero") << QByteArray(R"({"book_page_start":0,"book_page_end":4})") << 0 << QStringLiteral("p.0–4");
        // A range needs both ends; a start without an end gives no label.
        QTest::newRow("start only") << QByteArray(R"({"book_page_start":210})") << 0 << QString();
        // 99999999999 is above 2147483647, the largest 32-bit int, and 1e300 far more so. Both are
        // treated as absent, neither clamped nor wrapped.
        QTest::newRow("beyond an int") << QByteArray(R"({"chapter_number":1e300,"book_page":99999999999})") << 0 << QString();
    }
    void readingRules() {
        QFETCH(QByteArray, json);
        const TextbookRef ref = TextbookRef::fromJson(json_kit::parse(json));
        QTEST(ref.chapterNumber, "chapter");
        QTEST(ref.pageLabel(), "pageLabel");
    }

    // Every key in its own field, and the two kinds of match.
    void everyFieldInItsPlace() {
        // The values differ from one another, so two fields read from each other's keys would show
        // up as a mismatch.
        const TextbookRef r = TextbookRef::fromJson(json_kit::parse(QByteArray(
            R"({"textbook_id":"b1","textbook_code":"HAR","textbook_edition":"21e","chapter_id":7,"chapter_number":12,"chapter_title":"Renal","pdf_url":"https://cdn.test/h.pdf",)"
            R"("book_page":300,"pdf_page":310,"book_page_start":299,"book_page_end":305,"pdf_page_count":40,"section_hint":"SH","highlight_text":"HT","paragraph_text":"PT",)"
            R"("confidence":0.91,"match_type":"figure","figure_label":"Fig 3","figure_type":"Table","figure_caption":"FC","figure_description":"FD","figure_page":302})")));
        // Compared by position, so both lists must keep the same order. chapter_id is sent as the
        // number 7 and is held as the text "7".
        QCOMPARE(QStringList({r.textbookId, r.textbookCode, r.textbookEdition, r.chapterId, r.chapterTitle, r.pdfUrl, r.sectionHint, r.highlightText,
                              r.paragraphText, r.matchType, r.figureLabel, r.figureType, r.figureCaption, r.figureDescription}),
                 QStringList({"b1", "HAR", "21e", "7", "Renal", "https://cdn.test/h.pdf", "SH", "HT", "PT", "figure", "Fig 3", "Table", "FC", "FD"}));
        QCOMPARE(r.chapterNumber, 12);
        QCOMPARE(QList<std::optional<int>>({r.bookPage, r.pdfPage, r.bookPageStart, r.bookPageEnd, r.pdfPageCount, r.figurePage}),
                 QList<std::optional<int>>({300, 310, 299, 305, 40, 302}));
        QCOMPARE(r.confidence, std::optional<double>(0.91));
        // Highlight and paragraph text are present too, yet the match type "figure" together with
        // figure details makes this a figure match and not a paragraph match.
        QVERIFY(r.isFigureMatch() && !r.isParagraphMatch());
        QVERIFY(!TextbookRef::fromJson(json_kit::parse(QByteArray(R"({"confidence":"0.9"})"))).confidence);
        // The match type alone is not enough for a figure match when no figure details come with
        // it, whereas "paragraph" on the next line stands on its own.
        QVERIFY(!TextbookRef::fromJson(json_kit::parse(QByteArray(R"({"match_type":"figure"})"))).isFigureMatch());
        QVERIFY(TextbookRef::fromJson(json_kit::parse(QByteArray(R"({"match_type":"paragraph"})"))).isParagraphMatch());
        // Highlight text does not turn an explicit "figure" into a paragraph match, even with the
        // figure details missing.
        QVERIFY(!TextbookRef::fromJson(json_kit::parse(QByteArray(R"({"match_type":"figure","highlight_text":"x"})"))).isParagraphMatch());
    }

    // A paper's numeric ids are taken by their text form; "question_id" stands in for "_id".
    void inlineIdsByTextForm() {
        TextbookRefsService& service = TextbookRefsService::instance();
        service.primeFromInline({Json{{"_id", 41}, {"textbook_refs", Json::array({kTextbookRefsOne})}},
                                 Json{{"question_id", "q42"}, {"textbook_refs", Json::array({kTextbookRefsOne})}},
                                 Json{{"_id", "q43"}, {"textbook_refs", Json::array()}}});
        // The numeric _id 41 is found under the text "41". refsFor() gives its list directly, with
        // no task to await.
        QCOMPARE(service.refsFor(QStringLiteral("41")).size(), 1);
        QCOMPARE(service.refsFor(QStringLiteral("q42")).size(), 1);
        QVERIFY(service.refsFor(QStringLiteral("q43")).isEmpty());
    }

    // What a card request logs, and that it hands back read references.
    void cardRequestLogsAndReads() {
        TextbookRefsService& service = TextbookRefsService::instance();
        // The body is a bare array, where other answers here wrap the list in "data". The text
        // entry "junk" is no reference and is dropped, which is why the log below speaks of 1.
        world_->net().on("GET", StudyWorld::path(QStringLiteral("/question/q9/textbook-refs")),
                         Answer::json(200, R"([{"textbook_code":"HP","match_type":"","highlight_text":"Virchow"},"junk"])"));
        // Expected messages must be announced before the call that logs them, and the test fails
        // if one of them never comes.
        QTest::ignoreMessage(QtDebugMsg, "[TextbookRefs] GET /question/q9/textbook-refs");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[TextbookRefs\\] status=200 body_len=\\d+ first200=\\[")));
        QTest::ignoreMessage(QtDebugMsg, "[TextbookRefs] parsed 1 ref(s) for q9#Question");
        const QList<TextbookRef> refs = awaitTask(service.getForQuestion(QStringLiteral("q9"), QStringLiteral("Question")));
        QCOMPARE(refs.size(), 1);
        QCOMPARE(refs.first().textbookCode, QStringLiteral("HP"));
        // The match type is empty here, so the highlight text is what makes it a paragraph match.
        QVERIFY(refs.first().isParagraphMatch());
    }

    void batchStoresOnlyReadableLists() {
        TextbookRefsService& service = TextbookRefsService::instance();
        // The batch reply maps question ids to lists: q2 gets an empty one, q3 gets one reference.
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/textbook-refs/batch")),
                         Answer::json(200, QByteArray::fromStdString(
                                               Json{{"data", {{"q2", Json::array()}, {"q3", Json::array({kTextbookRefsOne})}}}}.dump())));
        awaitTask(service.primeFromBatch({QStringLiteral("q2"), QStringLiteral("q3")}));
        QCOMPARE(service.refsFor(QStringLiteral("q3")).size(), 1);
        // The empty list for q2 was not kept, so q2 does not count as fresh and the second batch
        // below asks for it again.
        QVERIFY(service.refsFor(QStringLiteral("q2")).isEmpty());
        // The body is compared as dumped text, so the order of the ids and of the keys counts as
        // well.
        QCOMPARE(json_kit::parse(world_->net().requests.last().body).dump(), std::string(R"({"question_ids":["q2","q3"],"kind":"Question"})"));
        // q3 is fresh now: only q2 is asked for again.
        awaitTask(service.primeFromBatch({QStringLiteral("q2"), QStringLiteral("q3")}));
        QCOMPARE(json_kit::parse(world_->net().requests.last().body).dump(), std::string(R"({"question_ids":["q2"],"kind":"Question"})"));
    }
};

REGISTER_TEST(TextbookRefsTest);
#include "textbook_refs_test.moc"
