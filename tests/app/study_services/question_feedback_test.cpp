/*
 * Submits doubts, reports and note cards to a fake transport and checks both ends: the JSON that
 * was sent and the result the caller gets. The data tables pair one server answer with its
 * expected outcome, and the plain tests compare whole request bodies as text. Checks made before
 * sending show up as a request count of 0. The services are created inside each test and only the
 * world is shared, rebuilt before each data row.
 */
#include <QTest>

#include "app/services/question_insights/faculty_doubt_service.h"
#include "app/services/question_insights/question_report_service.h"
#include "app/services/question_insights/student_note_cards_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
const QString kQuestionFeedbackDoubt = QStringLiteral("/faculty-doubt/create");
const QString kQuestionFeedbackReport = QStringLiteral("/question-report");
const QString kQuestionFeedbackCards = QStringLiteral("/student/note-cards");
}  // namespace

// The three write-only question actions: what each sends, and the message or card each answer
// turns into.
class QuestionFeedbackTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

    // Parsing and dumping again removes differences in spacing but keeps the order of the keys, so
    // the comparisons below also fix the field order. At least one request must have been sent, as
    // last() needs a list that is not empty.
    std::string lastBody() const { return json_kit::parse(world_->net().requests.last().body).dump(); }

private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // The wire values, every row, in the order the sheets list them.
    void wireValuesInSheetOrder() {
        // Compared as a full list, so adding, removing or moving a category fails here until the
        // expected row is changed too.
        QStringList doubts;
        for (DoubtCategory c : doubt_category::all()) doubts << doubt_category::apiValue(c);
        QCOMPARE(doubts, (QStringList{"concept", "answer_wrong", "explanation_unclear", "image_issue", "other"}));
        QStringList reasons;
        for (ReportReason r : report_reason::all()) reasons << report_reason::apiValue(r);
        QCOMPARE(reasons, (QStringList{"wrong_correct_answer", "ambiguous", "typo", "image_missing", "outdated", "duplicate", "other"}));
    }

    void doubtOutcomes_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("questionId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ok");
        // How many requests are expected; -1 leaves the number unchecked.
        QTest::addColumn<int>("sent");
        const QString sent = QStringLiteral("Doubt sent to faculty — you'll be notified when it's resolved.");
        // Two things are wrong here, and the login message wins: the sign-in check comes before
        // the one on the text.
        QTest::newRow("signed out, blank text") << false << "q1" << " " << Answer::json(201, "{}") << "Please log in to send a doubt." << false << 0;
        QTest::newRow("blank text") << true << "q1" << "   " << Answer::json(201, "{}") << "Please type your doubt before sending." << false << 0;
        // An id of blanks counts as none. Together with the empty display id that doubtOutcomes
        // passes, nothing is left to name the question.
        QTest::newRow("no ids") << true << " " << "why?" << Answer::json(201, "{}")
                                << "Cannot identify this MCQ. Please reload and try again." << false << 0;
        // Success is not tied to 201; doubtWithOnlyDisplayId gets a plain 200 and is ok as well.
        QTest::newRow("created") << true << "q1" << "why?" << Answer::json(201, "{}") << sent << true << 1;
        // The server's own "error" text is shown to the user; the next row has no JSON to take it
        // from and falls back to a fixed message.
        QTest::newRow("refused with error") << true << "q1" << "why?" << Answer::json(422, R"({"error":"Too long"})") << "Too long" << false << 1;
        QTest::newRow("refused, not json") << true << "q1" << "why?" << Answer::json(400, "no") << "Could not send doubt" << false << 1;
        // The count is left open because this row is about the message, not about how often a lost
        // connection is tried.
        QTest::newRow("network") << true << "q1" << "why?" << Answer::fail(Fault::Connection) << "Network error — please try again." << false << -1;
    }
    void doubtOutcomes() {
        QFETCH(bool, signedIn);
        QFETCH(QString, questionId);
        QFETCH(QString, text);
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        QFETCH(bool, ok);
        QFETCH(int, sent);
        // Has to come before submit, which looks at the session when it is called.
        if (!signedIn) world_->signOut();
        world_->net().on("POST", StudyWorld::path(kQuestionFeedbackDoubt), answer);
        const FacultyDoubtService service;
        // The display id is always empty here, so questionId alone decides whether the question
        // can be identified.
        const FacultyDoubtService::Result result = awaitTask(service.submit(DoubtCategory::imageIssue, text, QString(), questionId));
        QCOMPARE(result.message, message);
        QCOMPARE(result.ok, ok);
        if (sent >= 0) QCOMPARE(world_->sent("POST", kQuestionFeedbackDoubt), sent);
    }

    void doubtWithOnlyDisplayId() {
        world_->net().on("POST", StudyWorld::path(kQuestionFeedbackDoubt), Answer::json(200, "{}"));
        const FacultyDoubtService service;
        // One of the two ids is enough. The display id is trimmed, and the missing question id is
        // left out of the body instead of being sent empty.
        QVERIFY(awaitTask(service.submit(DoubtCategory::answerWrong, QStringLiteral("why?"), QStringLiteral(" M12 "), QString())).ok);
        QCOMPARE(lastBody(), std::string(R"({"mcq_display_id":"M12","question_type":"mcq","doubt_text":"why?","doubt_category":"answer_wrong"})"));
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    void reportOutcomes_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("deduped");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ok");
        QTest::newRow("received") << Answer::json(200, "{}") << false << "Thanks — report received." << true;
        // A repeated report still counts as ok; only the flag and the message differ.
        QTest::newRow("deduped") << Answer::json(200, R"({"deduped":true})") << true << "You already reported this — the team is on it." << true;
        // Only a JSON true marks a duplicate. The text "yes" is ignored without failing the reply,
        // so the usual thanks appear, here also for a 201.
        QTest::newRow("deduped as text") << Answer::json(201, R"({"deduped":"yes"})") << false << "Thanks — report received." << true;
        // With both fields present, "message" is preferred to "error".
        QTest::newRow("message first") << Answer::json(409, R"({"message":"Closed","error":"x"})") << false << "Closed" << false;
        QTest::newRow("error") << Answer::json(400, R"({"error":"Bad reason"})") << false << "Bad reason" << false;
        // Without readable JSON there is no server text to show, so a fixed one is used.
        QTest::newRow("not json") << Answer::json(400, "<html>") << false << "Could not submit" << false;
    }
    void reportOutcomes() {
        QFETCH(Answer, answer);
        QFETCH(bool, deduped);
        QFETCH(QString, message);
        QFETCH(bool, ok);
        world_->net().on("POST", StudyWorld::path(kQuestionFeedbackReport), answer);
        const QuestionReportService service;
        const auto result = awaitTask(service.submit(QStringLiteral("q1"), QString(), QStringLiteral("Question"), ReportReason::typo));
        QCOMPARE(result.deduped, deduped);
        QCOMPARE(result.message, message);
        QCOMPARE(result.ok, ok);
    }

    void reportBodyLeavesOutBlanks() {
        world_->net().on("POST", StudyWorld::path(kQuestionFeedbackReport), Answer::json(200, "{}"));
        const QuestionReportService service;
        // The id is trimmed to q1, and the details, being only blanks, disappear from the body
        // along with the empty exam id.
        QVERIFY(awaitTask(service.submit(QStringLiteral(" q1 "), QStringLiteral("M1"), QStringLiteral("ErrorBook"),
                                         ReportReason::wrongCorrectAnswer, QStringLiteral("   "), QString()))
                    .ok);
        QCOMPARE(lastBody(),
                 std::string(R"({"question_id":"q1","mcq_display_id":"M1","question_source":"ErrorBook","reason":"wrong_correct_answer"})"));
        // The opposite case: no question id this time, while details and exam id are filled in and
        // appear at the end of the body, with " blurry " trimmed.
        QVERIFY(awaitTask(service.submit(QString(), QStringLiteral("M1"), QStringLiteral("Question"), ReportReason::imageMissing,
                                         QStringLiteral(" blurry "), QStringLiteral("ue-7")))
                    .ok);
        QCOMPARE(lastBody(), std::string(R"({"mcq_display_id":"M1","question_source":"Question","reason":"image_missing","details":"blurry","user_exam_id":"ue-7"})"));
        world_->signOut();
        const auto out = awaitTask(service.submit(QStringLiteral("q1"), QString(), QStringLiteral("Question"), ReportReason::other));
        QCOMPARE(out.message, QStringLiteral("Please log in to report."));
        // Still the two reports from before signing out, so the third was stopped before it
        // reached the network.
        QCOMPARE(world_->sent("POST", kQuestionFeedbackReport), 2);
    }

    void noteCards_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("questionId");  // empty: no card
        // The card may sit inside "data" or, as in the next row, at the top level.
        QTest::newRow("card in data") << Answer::json(200, R"({"data":{"card":{"question_id":"q3","created_at":"2026-01-02T03:04:05Z"}}})") << "q3";
        QTest::newRow("top-level card") << Answer::json(200, R"({"card":{"question_id":"q9"}})") << "q9";
        // Here only 200 will do, unlike doubts and reports, which accept 201 too.
        QTest::newRow("201") << Answer::json(201, R"({"card":{"question_id":"q9"}})") << "";
        // A "data" field of the wrong type ends the search; the valid card beside it is not used
        // as a substitute.
        QTest::newRow("data not an object") << Answer::json(200, R"({"data":[1],"card":{"question_id":"q9"}})") << "";
        QTest::newRow("no card") << Answer::json(200, R"({"data":{}})") << "";
        QTest::newRow("failure") << Answer::fail(Fault::Connection) << "";
    }
    void noteCards() {
        QFETCH(Answer, answer);
        QFETCH(QString, questionId);
        // With the clock standing still, a creation time filled in by the service can be compared
        // exactly with Clock::now() at the end.
        world_->clock().setAutoAdvance(false);
        world_->net().on("POST", StudyWorld::path(kQuestionFeedbackCards), answer);
        const StudentNoteCardsService service;
        const auto card = awaitTask(service.create(QStringLiteral("Q"), QStringLiteral("A"), QStringLiteral("Notes"), QStringLiteral("q3"), QString()));
        QCOMPARE(card.has_value(), !questionId.isEmpty());
        // Sent once: a create is never repeated on its own.
        QCOMPARE(world_->sent("POST", kQuestionFeedbackCards), 1);
        // Empty values are sent as empty strings, whereas the report leaves them out. The surface
        // "explanation" is set by the service, not by the caller.
        QCOMPARE(lastBody(), std::string(R"({"question":"Q","answer":"A","hint":"","collection":"Notes","question_id":"q3","surface":"explanation","source_note_id":"","source_purpose":""})"));
        // Rows without a card end here, since card is empty and must not be dereferenced.
        if (!card) return;
        QCOMPARE(card->questionId, questionId);
        // The q9 card carries no created_at, so the current time takes its place; the q3 card has
        // a date of its own and is not compared.
        if (questionId == QLatin1String("q9")) QCOMPARE(card->createdAt, Clock::now());
    }

    void noteCardQuestionCutsLongNotes() {
        // Blanks around the note are removed before it is quoted.
        QCOMPARE(StudentNoteCardsService::questionForNote(QStringLiteral("  short  ")), QStringLiteral("My note: \"short\""));
        const QString cut = StudentNoteCardsService::questionForNote(QString(70, QLatin1Char('x')));
        // Of the 70 characters 60 are kept, and the ellipsis inside the quotes comes on top of
        // them.
        QCOMPARE(cut, QStringLiteral("My note: \"") + QString(60, QLatin1Char('x')) + QStringLiteral("…\""));
        world_->signOut();
        QVERIFY(!awaitTask(StudentNoteCardsService().create(QStringLiteral("Q"), QStringLiteral("A"), QString(), QString(), QString())));
        // questionForNote only builds text, and the signed-out create stops early, so this test
        // sends nothing at all.
        QCOMPARE(world_->sent("POST", kQuestionFeedbackCards), 0);
    }
};

REGISTER_TEST(QuestionFeedbackTest);
#include "question_feedback_test.moc"
