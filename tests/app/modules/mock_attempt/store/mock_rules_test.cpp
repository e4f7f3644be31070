/*
 * Pins the results of the functions in mock_time_rules and mock_answer_rules with fixed inputs,
 * without a store or a server. A slot with a twin ending in _data runs once per row of that twin:
 * the twin declares the columns and the slot fetches them by the same name and type, so both must
 * change together. Enum values travel through the tables as int. The slots share no state, and the
 * palette rows come from one helper that gives them the same question id.
 */
#include <QTest>

#include "app/modules/mock_attempt/store/mock_answer_rules.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using mock_answer_rules::AnswerFlags;
using mock_answer_rules::PaletteState;
using mock_answer_rules::SheetCell;

// QTest stores table cells by metatype, so the model has to be declared as one before
// paletteRows_data can use it as a column. The macro specialises a template and must stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(QuestionPalleteModel)

namespace {
// The id is fixed to q1, so two rows built here are duplicates of one question until a test
// overwrites questionId. The flags are positional; mind their order when adding a row.
QuestionPalleteModel row(bool attempted, bool marked, bool both, std::optional<bool> skipped, bool guess) {
    QuestionPalleteModel r;
    r.questionId = QStringLiteral("q1");
    r.attempted = attempted;
    r.markedForReview = marked;
    r.attemptedMarkedForReview = both;
    r.skipped = skipped;
    r.guess = guess;
    return r;
}
}  // namespace

// The duration texts, the answer status a save sends and the palette's reading of server rows.
class MockRulesTest : public QObject {
    Q_OBJECT
private slots:
    // One text goes through four readers that differ in what they accept. An empty optional means
    // that the reader refuses the text, which is not the same as reading it as zero seconds.
    void durations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("strict");
        QTest::addColumn<qint64>("lenient");
        QTest::addColumn<std::optional<int>>("bundle");
        // The engine falls back to 90 seconds a question when the text gives it no usable
        // duration: 40 questions make 3600.
        QTest::addColumn<qint64>("engine");  // with 40 questions
        QTest::newRow("hms") << "01:30:00" << std::optional<qint64>(5400) << qint64(5400) << std::optional<int>(5400) << qint64(5400);
        QTest::newRow("short parts") << "2:0:0" << std::optional<qint64>(7200) << qint64(7200) << std::optional<int>(7200) << qint64(7200);
        // The strict reader takes the first three parts and drops the fourth; the lenient and
        // bundle readers do not accept the text. The engine's 3600 equals both one hour and the
        // 40-question fallback.
        QTest::newRow("four parts") << "01:00:00:99" << std::optional<qint64>(3600) << qint64(0) << std::optional<int>() << qint64(3600);
        // A bare number counts as minutes for the engine only: 180 * 60 = 10800, and 2.5 * 60 =
        // 150 in the next row.
        QTest::newRow("minutes") << "180" << std::optional<qint64>() << qint64(0) << std::optional<int>() << qint64(10800);
        QTest::newRow("decimal minutes") << "2.5" << std::optional<qint64>() << qint64(0) << std::optional<int>() << qint64(150);
        QTest::newRow("two parts") << "02:00" << std::optional<qint64>() << qint64(0) << std::optional<int>() << qint64(3600);
        // The lenient reader counts the unreadable part as zero and keeps the rest, 3600 + 0 + 10
        // = 3610, while strict and bundle refuse the whole text.
        QTest::newRow("word part") << "01:xx:10" << std::optional<qint64>() << qint64(3610) << std::optional<int>() << qint64(3600);
        // Zero is a real value for strict and bundle, but the engine treats it as no duration and
        // uses the fallback.
        QTest::newRow("zero") << "00:00:00" << std::optional<qint64>(0) << qint64(0) << std::optional<int>(0) << qint64(3600);
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, strict);
        QFETCH(qint64, lenient);
        QFETCH(std::optional<int>, bundle);
        QFETCH(qint64, engine);
        QCOMPARE(mock_time_rules::strictSeconds(text), strict);
        QCOMPARE(mock_time_rules::lenientSeconds(text), lenient);
        QCOMPARE(mock_time_rules::bundleTotalSeconds(text), bundle);
        // The count of 40 belongs to the engine column: another count would shift the rows that
        // rest on the fallback.
        QCOMPARE(mock_time_rules::engineLimitSeconds(text, 40), engine);
    }
    // With no text at all the limit comes from the question count, 3 * 90 = 270 seconds.
    void engineWithoutDuration() { QCOMPARE(mock_time_rules::engineLimitSeconds(std::nullopt, 3), qint64(270)); }

    // A staged resume of a one-hour paper.
    void resumeRemaining_data() {
        QTest::addColumn<qint64>("wall");
        QTest::addColumn<qint64>("booked");
        QTest::addColumn<std::optional<qint64>>("remaining");
        // A wall clock figure above zero wins over the booked one: 3600 - 1800 = 1800, not 3600 -
        // 600.
        QTest::newRow("wall clock") << qint64(1800) << qint64(600) << std::optional<qint64>(1800);
        QTest::newRow("booked when the wall clock is zero") << qint64(0) << qint64(600) << std::optional<qint64>(3000);
        // No time spent gives no value instead of the full 3600. That keeps it apart from a
        // used-up paper, which gives 0.
        QTest::newRow("nothing spent") << qint64(0) << qint64(0) << std::optional<qint64>();
        // 3600 - 5000 would be negative, so the result stops at 0.
        QTest::newRow("more than the paper") << qint64(5000) << qint64(0) << std::optional<qint64>(0);
    }
    void resumeRemaining() {
        QFETCH(qint64, wall);
        QFETCH(qint64, booked);
        QFETCH(std::optional<qint64>, remaining);
        QCOMPARE(mock_time_rules::resumeRemaining(3600, wall, booked), remaining);
    }

    void texts() {
        // 3,723,456 ms are 3723 whole seconds, or 1 h 2 min 3 s; the 456 ms are dropped. The next
        // two lines check the ends of the range: negative input gives zero and 25 hours stop at
        // 24.
        QCOMPARE(mock_time_rules::elapsedText(3'723'456), QStringLiteral("01:02:03"));
        QCOMPARE(mock_time_rules::elapsedText(-5), QStringLiteral("00:00:00"));
        QCOMPARE(mock_time_rules::elapsedText(25LL * 3600 * 1000), QStringLiteral("24:00:00"));
        // Minutes do not roll over into hours: 3725 = 62 * 60 + 5.
        QCOMPARE(mock_time_rules::minutesSeconds(3725), QStringLiteral("62:05"));
        QCOMPARE(mock_time_rules::minutesSeconds(10800), QStringLiteral("180:00"));
        QCOMPARE(mock_time_rules::twoDigits(7), QStringLiteral("07"));
        // An absent number gives a single 0, not one padded to two digits.
        QCOMPARE(mock_time_rules::twoDigits(std::nullopt), QStringLiteral("0"));
        // An absent flag is not read as false: it gives 10 where false gives 5.
        QCOMPARE(mock_time_rules::sessionSavePeriod(false), 5);
        QCOMPARE(mock_time_rules::sessionSavePeriod(std::nullopt), 10);
    }

    void relativeTime_data() {
        QTest::addColumn<qint64>("agoSeconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << "just now";
        // A negative age is a moment after now, and it reads like a fresh one instead of showing a
        // minus count.
        QTest::newRow("future") << qint64(-600) << "just now";
        QTest::newRow("1 min") << qint64(60) << "1 min ago";
        QTest::newRow("59 min") << qint64(59 * 60) << "59 mins ago";
        // The unit changes at the full count: 59 minutes stay minutes, 60 become 1 hour.
        QTest::newRow("60 min") << qint64(3600) << "1 hour ago";
        QTest::newRow("25 h") << qint64(25 * 3600) << "1 day ago";
        QTest::newRow("7 days") << qint64(7 * 86400) << "1 week ago";
        // Only whole units count: 13 / 7 leaves 1 week, and the plural starts at 14 days.
        QTest::newRow("13 days") << qint64(13 * 86400) << "1 week ago";
        QTest::newRow("14 days") << qint64(14 * 86400) << "2 weeks ago";
    }
    void relativeTime() {
        QFETCH(qint64, agoSeconds);
        QFETCH(QString, text);
        // The present moment is passed in, so the result does not depend on the machine's clock.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
        QCOMPARE(mock_time_rules::relativeTime(now.addSecs(-agoSeconds), now), text);
    }

    // The first rule that holds wins; the others are cleared.
    void status_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("both");
        QTest::addColumn<QString>("sent");  // the one flag on
        QTest::newRow("nothing chosen") << "" << false << false << false << "skipped";
        // A mark without an answer is sent as marked, not as skipped.
        QTest::newRow("nothing chosen, marked") << "" << false << true << false << "marked";
        // A guess is pending here too, so this row also shows that marked-with-answer ranks above
        // guess.
        QTest::newRow("chosen, marked with answer") << "B" << true << false << true << "attemptedMarked";
        QTest::newRow("chosen, guess") << "B" << true << false << false << "guess";
        // Once an option is chosen, the plain mark is dropped and only the attempt is sent.
        QTest::newRow("chosen, only marked") << "B" << false << true << false << "attempted";
        QTest::newRow("chosen") << "C" << false << false << false << "attempted";
    }
    void status() {
        QFETCH(QString, value);
        QFETCH(bool, guess);
        QFETCH(bool, marked);
        QFETCH(bool, both);
        QFETCH(QString, sent);
        AnswerFlags pending;
        pending.guess = guess;
        pending.marked = marked;
        pending.attemptedMarked = both;
        const AnswerFlags out = mock_answer_rules::derive(value, pending);
        const QList<QPair<QString, bool>> flags{{"attempted", out.attempted}, {"guess", out.guess}, {"marked", out.marked},
                                                {"attemptedMarked", out.attemptedMarked}, {"skipped", out.skipped}};
        // Goes through all five flags: a flag must be on exactly when its name is the expected
        // one, so a second flag left on fails just as a missing one does.
        for (const auto& [name, on] : flags) QCOMPARE(on, name == sent);
    }

    // A guess travels in "guess" alone; a sure answer in "selected_option".
    void record() {
        AnswerFlags guess;
        guess.guess = true;
        const auto g = mock_answer_rules::record("ue1", "q1", "B", guess, "", "00:00:12");
        QCOMPARE(g.selectedOption, QString());
        QCOMPARE(g.guess, QStringLiteral("B"));
        QCOMPARE(g.time, QStringLiteral("00:00:00"));
        QCOMPARE(g.timePerQuestion, QStringLiteral("00:00:12"));
        AnswerFlags sure;
        sure.attempted = true;
        const auto s = mock_answer_rules::record("ue1", "q1", "B", sure, "00:10:00", "00:00:12");
        QCOMPARE(s.selectedOption, QStringLiteral("B"));
        QCOMPARE(s.guess, QString());
        QVERIFY(s.attempted && !s.skipped && !s.markedForReview && !s.attemptedMarkedForReview);
    }

    void paletteRows_data() {
        QTest::addColumn<QuestionPalleteModel>("entry");
        // Both enums are stored as int and need no metatype of their own; a failed comparison then
        // prints numbers, not names.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("sheet");
        // The palette shows this as marked but still counts the question as answered, because the
        // combined flag stands for an answer even with attempted false.
        QTest::newRow("answered and marked") << row(false, false, true, std::nullopt, false) << int(PaletteState::marked) << true << int(SheetCell::answeredFlagged);
        // Attempted beats skipped when a row carries both.
        QTest::newRow("skipped and attempted") << row(true, false, false, true, false) << int(PaletteState::answered) << true << int(SheetCell::answered);
        // The palette shows a guess as a plain answer; the sheet sets it apart.
        QTest::newRow("attempted guess") << row(true, false, false, false, true) << int(PaletteState::answered) << true << int(SheetCell::guess);
        QTest::newRow("marked") << row(false, true, false, false, false) << int(PaletteState::marked) << false << int(SheetCell::markedForReview);
        QTest::newRow("skipped") << row(false, false, false, true, false) << int(PaletteState::skipped) << false << int(SheetCell::skipped);
        QTest::newRow("visited, nothing") << row(false, false, false, false, false) << int(PaletteState::notVisited) << false << int(SheetCell::unseen);
    }
    void paletteRows() {
        QFETCH(QuestionPalleteModel, entry);
        QFETCH(int, state);
        QFETCH(bool, answered);
        QFETCH(int, sheet);
        const auto m = mock_answer_rules::markOf(&entry);
        QCOMPARE(int(m.state), state);
        QCOMPARE(m.answered, answered);
        // The true is the question's own skipped flag. The last table row still expects unseen, so
        // a server row, when there is one, overrides that flag.
        QCOMPARE(int(mock_answer_rules::sheetCellOf(&entry, true)), sheet);
    }
    // The colours a palette writes into the paper's questions: the drawer and the side panel
    // each in their own marked and skipped shades; an unvisited question (or one past the marks)
    // in the theme's not-visited fill with grey text.
    void questionColours_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shades");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<quint32>("ink");
        const int drawer = int(mock_answer_rules::PaletteShades::drawer), panel = int(mock_answer_rules::PaletteShades::sidePanel);
        QTest::newRow("answered") << int(PaletteState::answered) << drawer << false << 0xFF32A545u << 0xFFFFFFFFu;
        // Answered keeps the same green in the panel and with dark on.
        QTest::newRow("answered, panel") << int(PaletteState::answered) << panel << true << 0xFF32A545u << 0xFFFFFFFFu;
        QTest::newRow("marked") << int(PaletteState::marked) << drawer << false << 0xFFFF9500u << 0xFFFFFFFFu;
        QTest::newRow("marked, panel") << int(PaletteState::marked) << panel << false << 0xFFE89B20u << 0xFFFFFFFFu;
        QTest::newRow("skipped") << int(PaletteState::skipped) << drawer << false << 0xFFFF3B30u << 0xFFFFFFFFu;
        QTest::newRow("skipped, panel") << int(PaletteState::skipped) << panel << false << 0xFFE23B3Bu << 0xFFFFFFFFu;
        QTest::newRow("not visited, light") << int(PaletteState::notVisited) << drawer << false << 0xFFE5E4FAu << 0xFFB3B3B3u;
        // The dark flag changes the unvisited fill, while the grey text stays the same.
        QTest::newRow("not visited, dark") << int(PaletteState::notVisited) << panel << true << 0xFF6C3FFFu << 0xFFB3B3B3u;
    }
    void questionColours() {
        QFETCH(int, state);
        QFETCH(int, shades);
        QFETCH(bool, dark);
        QFETCH(quint32, fill);
        QFETCH(quint32, ink);
        QList<test_data::TestData> questions(2);
        mock_answer_rules::QuestionMark m;
        m.state = PaletteState(state);
        // The list is painted in place, and the marks may be fewer than the questions.
        mock_answer_rules::paintQuestions(questions, {m}, mock_answer_rules::PaletteShades(shades), dark);
        // The quint32 widens to qint64 without a sign, so a colour whose top byte is FF stays a
        // positive number.
        QCOMPARE(questions[0].statusColor, std::optional<qint64>(fill));
        QCOMPARE(questions[0].txtColor, std::optional<qint64>(ink));
        // The second question has no mark: not visited.
        QCOMPARE(questions[1].statusColor, std::optional<qint64>(dark ? 0xFF6C3FFF : 0xFFE5E4FA));
        QCOMPARE(questions[1].txtColor, std::optional<qint64>(0xFFB3B3B3));
    }

    // A row that only says guess (no attempt) still reads as a guess; the sheet's precedence
    // puts an answered-and-marked row before its guess flag.
    void sheetPrecedence() {
        const QuestionPalleteModel guessOnly = row(false, false, false, false, true);
        const QuestionPalleteModel flaggedGuess = row(true, false, true, false, true);
        // A mark without an answer also ranks above the guess flag.
        const QuestionPalleteModel markedGuess = row(false, true, false, false, true);
        QCOMPARE(mock_answer_rules::sheetCellOf(&guessOnly, false), SheetCell::guess);
        QCOMPARE(mock_answer_rules::sheetCellOf(&flaggedGuess, false), SheetCell::answeredFlagged);
        QCOMPARE(mock_answer_rules::sheetCellOf(&markedGuess, false), SheetCell::markedForReview);
    }

    // Without a row the question's own skipped flag decides the sheet; the first row of a
    // question wins; a question without an id has none.
    void paletteLookup() {
        QCOMPARE(mock_answer_rules::sheetCellOf(nullptr, true), SheetCell::skipped);
        QCOMPARE(mock_answer_rules::sheetCellOf(nullptr, std::nullopt), SheetCell::unseen);
        const QList<QuestionPalleteModel> rows{row(true, false, false, false, false), row(false, true, false, false, false)};
        // Compares addresses: the result points into the caller's list and is not a copy, so it
        // holds only while that list is alive and unchanged.
        QCOMPARE(mock_answer_rules::entryFor(rows, "q1"), &rows[0]);
        QCOMPARE(mock_answer_rules::entryFor(rows, ""), nullptr);
        QList<test_data::TestData> paper(3);
        paper[0].sId = "q1";
        paper[1].sId = "q2";
        QList<QuestionPalleteModel> three{row(true, false, false, false, false), row(false, true, false, false, false)};
        // The helper writes q1 into its rows, so the second one needs its own id to match the
        // second question.
        three[1].questionId = "q2";
        const auto marks = mock_answer_rules::marksOf(paper, three);
        // Two of the three questions have an entry, and 2 / 3 = 0.667 rounds to 67. The marked
        // question counts although it has no answer. lround returns long, hence 67L.
        QCOMPARE(std::lround(mock_answer_rules::progressOf(marks) * 100), 67L);
        QVERIFY(!marks[2].hasEntry);
        // The server lists every question: a row with no flag set is a question not yet visited.
        const QuestionPalleteModel untouched = row(false, false, false, false, false);
        QVERIFY(!mock_answer_rules::markOf(&untouched).hasEntry);
        const QuestionPalleteModel skipped = row(false, false, false, true, false);
        QVERIFY(mock_answer_rules::markOf(&skipped).hasEntry);
    }

    void stemBlocks_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("images");
        QTest::addColumn<QStringList>("blocks");
        // The text before the placeholder is kept and trimmed; the words after it are not part of
        // the result.
        QTest::newRow("one placeholder, one image") << "Look at this ----img1---- and answer" << 1 << QStringList{"Look at this"};
        // Of the four pieces of text only the first two come back, even with three images.
        QTest::newRow("three placeholders, three images")
            << "First ----a---- Second ----b---- Third ----c---- Fourth" << 3 << QStringList{"First", "Second"};
        // The ends are trimmed, the run of line breaks shrinks to one, and the double hyphen
        // becomes a bullet.
        QTest::newRow("no images") << "  A stem\n\n\nwith -- a dash  " << 0 << QStringList{"A stem\nwith • a dash"};
    }
    void stemBlocks() {
        QFETCH(QString, stem);
        QFETCH(int, images);
        QFETCH(QStringList, blocks);
        QCOMPARE(mock_answer_rules::stemBlocks(stem, images), blocks);
    }
};

// The class is defined in a .cpp file, so the moc output has to be included below it; without that
// the members Q_OBJECT declares would have no definition at link time.
REGISTER_TEST(MockRulesTest);
#include "mock_rules_test.moc"
