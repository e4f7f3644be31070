/*
 * Checks the functions that turn an attempt's type, time left and answer records into what the
 * exam screen shows, without building a screen or a store. Where a case has a table, the slot
 * ending in _data fills it and the slot of the same name without the ending runs once for each
 * row. Questions and records are joined by ids (q0, q1 and so on), so the two helpers must build
 * them alike. One case goes further and builds the question widget to count its pieces, images and
 * tables.
 */
#include <QTest>

#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "tests/support/test_registry.h"

using test_data::TestData;
namespace content = exam_screen_content;

namespace {
QList<TestData> questions(int n) {
    QList<TestData> out;
    for (int i = 0; i < n; ++i) out << TestData::fromJson(Json{{"_id", "q" + std::to_string(i)}});
    return out;
}
// An empty option with the mark set is a question marked without an answer; an empty option with
// neither flag is one that was seen and skipped.
ExamAnsModel record(int i, const QString& option, bool marked, bool guess) {
    return makeExamAnswer({"ue", QStringLiteral("q%1").arg(i), option, marked, guess, "00:10:00", "00:00:10"});
}
}  // namespace

// Lets the enum be used as a column of test data. The macro has to stand at global scope, outside
// the anonymous namespace above.
Q_DECLARE_METATYPE(content::SubmitEntry)

// What the timed exam screen shows and offers, from the store's state alone.
class ExamScreenContentTest : public QObject {
    Q_OBJECT
private slots:
    void questionHeader_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The total is padded to two digits and the position is not, so 5 reads "05" beside a
        // plain "1", while 120 keeps its three digits.
        QTest::newRow("first of 5") << 0 << 5 << "1." << "1 / 05";
        QTest::newRow("first of 120") << 0 << 120 << "1." << "1 / 120";
        QTest::newRow("tenth of 12") << 9 << 12 << "10." << "10 / 12";
    }
    void questionHeader() {
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(QString, left);
        QFETCH(QString, right);
        const auto h = content::questionHeader(index, total);
        QCOMPARE(h.left, left);
        QCOMPARE(h.right, right);
    }

    // Which submission each entry point opens, by type and time left.
    void submitEntries_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("time");
        QTest::addColumn<content::SubmitEntry>("bottomBar");
        QTest::addColumn<content::SubmitEntry>("panel");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("submit");
        using E = content::SubmitEntry;
        // Among these rows, only a mock with time left gets different answers from the two entry
        // points: the bar gives a notice while the panel asks to confirm. Cancel is offered in the
        // rows with time left and withheld at "00:00:00"; submit is offered in both.
        QTest::newRow("mock, time left") << "MockExam" << "00:12:05" << E::lastQuestionNotice << E::confirm << true << true;
        QTest::newRow("mock, time up") << "MockExam" << "00:00:00" << E::summary << E::summary << false << true;
        QTest::newRow("bookmark, time left") << "McqBookmark" << "00:10:00" << E::confirm << E::confirm << true << true;
        QTest::newRow("test, time up") << "McqExam" << "00:00:00" << E::confirm << E::confirm << false << true;
    }
    void submitEntries() {
        QFETCH(QString, type);
        QFETCH(QString, time);
        QFETCH(content::SubmitEntry, bottomBar);
        QFETCH(content::SubmitEntry, panel);
        QFETCH(bool, cancel);
        QFETCH(bool, submit);
        QCOMPARE(content::bottomBarSubmit(type, time), bottomBar);
        QCOMPARE(content::panelSubmit(type, time), panel);
        QCOMPARE(content::summaryButtons(type, time).cancel, cancel);
        QCOMPARE(content::summaryButtons(type, time).submit, submit);
    }

    // Without the desktop panel on screen a mock with time left is handed in from the bottom bar,
    // through the same confirmation the panel opens; at time-up and for other types nothing changes.
    void bottomBarSubmitWithoutThePanel_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("time");
        QTest::addColumn<content::SubmitEntry>("entry");
        using E = content::SubmitEntry;
        // For the same type and time submitEntries expects the last-question notice; without the
        // panel it becomes the confirmation.
        QTest::newRow("mock, time left") << "MockExam" << "00:12:05" << E::confirm;
        QTest::newRow("mock, time up") << "MockExam" << "00:00:00" << E::summary;
        QTest::newRow("test, time left") << "McqExam" << "00:10:00" << E::confirm;
    }
    void bottomBarSubmitWithoutThePanel() {
        QFETCH(QString, type);
        QFETCH(QString, time);
        QFETCH(content::SubmitEntry, entry);
        // The third argument says that the panel is not on screen; submitEntries leaves it at its
        // default.
        QCOMPARE(content::bottomBarSubmit(type, time, false), entry);
    }

    void lastQuestionNoticeNamesTheTimeLeft() {
        QCOMPARE(content::lastQuestionNotice(QStringLiteral("00:12:05")),
                 QStringLiteral("Last question — exam submits when the timer hits 00:00. Use 00:12:05 to review your answers."));
    }

    // Counts with two digits; "Not Visited" never below "00" when flags overlap.
    void summaryRows() {
        QList<ExamAnsModel> answers{record(0, "a", false, false), record(1, "b", true, false), record(2, "", true, false)};
        // The second record counts both as marked and as answered and marked, so the checked rows
        // add up to 1 + 2 + 1 = 4 for a paper of three. Taking that from the total would give -1,
        // and the last row must still read "00".
        const auto rows = content::summaryRows(analyzeQuestionStatus(answers, 3));
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].label + rows[0].count, QStringLiteral("Attempted01"));
        QCOMPARE(rows[1].label + rows[1].count, QStringLiteral("Marked for Review02"));
        QCOMPARE(rows[2].label + rows[2].count, QStringLiteral("Attempted and Marked for Review01"));
        QCOMPARE(rows[5].label + rows[5].count, QStringLiteral("Not Visited00"));
    }

    // The cells of both palettes: answered, marked and guessed as the records say.
    void paletteCells() {
        ExamAnsModel flaggedAnswer = record(6, "d", false, false);  // marked after it was answered
        flaggedAnswer.attempted = false;
        flaggedAnswer.attemptedMarkedForReview = true;
        // Its option and flags stay at their defaults; that the record exists at all is what makes
        // question 8 skipped and not unvisited.
        ExamAnsModel seen;  // shown, an option picked and taken back
        seen.userExamId = QStringLiteral("ue");
        seen.questionId = QStringLiteral("q7");
        // Seven records for eight questions: q5 has none, so the sixth record belongs to q6 and a
        // cell has to find its record by id, not by position.
        const QList<ExamAnsModel> answers{record(0, "a", false, false), record(1, "b", true, false), record(2, "c", false, true),
                                          record(3, "", true, false), record(4, "", false, false), flaggedAnswer, seen};
        const auto cells = content::miniPaletteCells(questions(8), answers, 2);
        // Each state the cell draws: a question shown and left without an answer is skipped,
        // one never shown is not visited, an answer marked for review is drawn as both.
        const QList<QuestionStatus> drawn{QuestionStatus::answered, QuestionStatus::marked,  QuestionStatus::answered,
                                          QuestionStatus::marked,   QuestionStatus::skipped, QuestionStatus::notVisited,
                                          QuestionStatus::marked,   QuestionStatus::skipped};
        // The states are compared by name so that a failure prints words.
        for (int i = 0; i < drawn.size(); ++i) QCOMPARE(questionStatusName(cells[i].toStatus()), questionStatusName(drawn[i]));
        // Cells 6 and 3 are both drawn as marked; the flags still tell that the first holds an
        // answer and the second does not.
        QVERIFY(cells[6].isAnswered && cells[6].isMarked);
        QVERIFY(cells[0].isAnswered && !cells[0].isMarked);
        QVERIFY(cells[1].isAnswered && cells[1].isMarked);
        // A guess is a flag beside the status: this cell is drawn as answered. It is also the
        // current one, from the index 2 passed above.
        QVERIFY(cells[2].isCurrent && cells[2].isGuess);
        QVERIFY(!cells[3].isAnswered && cells[3].isMarked);
        QVERIFY(!cells[5].isAnswered && !cells[5].isMarked && !cells[5].isGuess);
        // Only six questions go in although the records reach q7. These items split the states
        // further than the cells do: a marked answer and a guess each have a status of their own.
        const auto items = content::palletItems(questions(6), answers);
        const QList<PalletStatus> expected{PalletStatus::answered, PalletStatus::answeredFlagged, PalletStatus::guess,
                                           PalletStatus::markedForReview, PalletStatus::skipped, PalletStatus::unseen};
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(items[i].status, expected[i]);
        // Labels count from 1, so index 5 reads "6".
        QCOMPARE(items[5].label, QStringLiteral("6"));
    }

    void mockDetailCount_data() {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("count");
        // The count handed on is one less than the attempts remaining, 3 giving 2.
        QTest::newRow("three left") << 3 << 2;
        // In the first column -1 stands for a paper without the field; in the second it is the
        // count expected.
        QTest::newRow("absent") << -1 << -1;
    }
    void mockDetailCount() {
        QFETCH(int, remaining);
        QFETCH(int, count);
        ExamLaunch launch;
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-1");
        if (remaining >= 0) paper.remainingAttempts = remaining;
        launch.paper = paper;
        const QVariantMap args = content::mockDetailArguments(launch);
        // toInt() gives 0 for a missing key, so an expected -1 also proves that a count was put
        // into the arguments.
        QCOMPARE(args.value(QStringLiteral("count")).toInt(), count);
        QCOMPARE(args.value(QStringLiteral("id")).toString(), QStringLiteral("mock-1"));
        QCOMPARE(args.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
        QVERIFY(args.value(QStringLiteral("showPredictive")).toBool());
    }

    // The stem's pieces, its images after every piece shown, and the tables once at the end.
    void questionView_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("segments");
        QTest::addColumn<bool>("tables");
        // The same text gives one piece when the question has no image and two when it has three,
        // so the number of pieces depends on the images as well as on the markers.
        QTest::newRow("two markers, no image") << "One----img1----Two----img2----Three" << 0 << 1 << false;
        QTest::newRow("two markers, three images") << "One----img1----Two----img2----Three" << 3 << 2 << false;
        QTest::newRow("no marker, one image, tables") << "Whole stem" << 1 << 1 << true;
    }
    void questionView() {
        QFETCH(QString, text);
        QFETCH(int, images);
        QFETCH(int, segments);
        QFETCH(bool, tables);
        Json q{{"_id", "q1"}, {"question_text", text.toStdString()}};
        Json urls = Json::array();
        for (int i = 0; i < images; ++i) urls.push_back("https://cdn.example.org/img" + std::to_string(i) + ".png");
        q["question_image"] = urls;
        // The key is added only for the row that wants tables; the other questions come without
        // the field.
        if (tables) q["question_tables"] = Json::array({Json{{"title", "Doses"}, {"rows", Json::array({Json::array({"A", "B"})})}}});
        QuestionWidget view(TestData::fromJson(q), ContentEnv{});
        QCOMPARE(view.segments().size(), segments);
        // Every piece is followed by all the images: 2 pieces with 3 images make 6 views, and 1
        // piece with none makes 0.
        QCOMPARE(view.imageViews(), segments * images);
        QCOMPARE(view.showsTables(), tables);
        // Without images this loop has nothing to check, which is why the count is compared first.
        for (auto* image : view.findChildren<ZoomableExamImage*>()) {
            QCOMPARE(image->badgeText(), QStringLiteral("Click to enlarge"));
            QCOMPARE(image->maxCoverZoom(), 2.0);
        }
        bool hint = false;
        for (auto* t : view.findChildren<KitText*>()) hint = hint || t->text() == QStringLiteral("Tap the image to zoom In/Out");
        // The hint has to be absent as well as present: the row without images expects no such
        // text anywhere in the view.
        QCOMPARE(hint, images > 0 && segments > 0);
    }
};

REGISTER_TEST(ExamScreenContentTest);
#include "exam_screen_content_test.moc"
