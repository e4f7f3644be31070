/*
 * Checks the exam section's surrounding views with hand-made data: the countdown band, summary
 * strip, side rail, palette drawer and palette screen. Three small builders make answers, sections
 * and questions, which go straight into the pure rule functions of section_band, section_rail,
 * section_pallet and section_palette_screen; the returned values are compared with literals. Where
 * a rule shows only in a live widget (pulsing, wrapping, clicks, hover), the test builds that
 * widget and drives it with calls or events. The _data slots supply rows to the slot of the same
 * name. No state is shared between slots, so each sets up its own records and widgets.
 */
#include <QSet>
#include <QSignalSpy>
#include <QEnterEvent>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "app/helpers/app_tokens.h"
#include "app/modules/sectioned_exam/store/section_exam_store.h"
#include "app/modules/sectioned_exam/view/section_exam_pallet.h"
#include "app/modules/sectioned_exam/view/palette_summary_strip.h"
#include "app/modules/sectioned_exam/view/section_pallet_rules.h"
#include "app/modules/sectioned_exam/view/section_rail_blocks.h"
#include "app/modules/sectioned_exam/view/section_side_rail_palette.h"
#include "app/modules/sectioned_exam/view/section_timer_band.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/test_registry.h"

namespace {

// Derives the three answer flags from the option, mark and guess, so at most one of them is true:
// option alone gives attempted, option with mark gives attemptedMarkedForReview, mark alone gives
// markedForReview. The skipped flag and the guess are copied as given and may stand beside any of
// them.
ExamAnsModel answer(const QString& id, const QString& selected, bool marked, const QString& guess = {}, bool skipped = false) {
    ExamAnsModel a;
    a.questionId = id;
    a.selectedOption = selected;
    // A guess keeps attempted false even with an option chosen: answer("q", "A", false, "A") has
    // selectedOption "A" and guess "A" but no flag set. Tests that expect such a record to count
    // as answered rely on this.
    a.attempted = !selected.isEmpty() && !marked && guess.isEmpty();
    a.attemptedMarkedForReview = !selected.isEmpty() && marked;
    a.markedForReview = selected.isEmpty() && marked;
    a.skipped = skipped;
    a.guess = guess;
    return a;
}

// A null id or name leaves that field at its default; the tests pass nullptr as the name to get a
// section that must be labelled by its letter. The attempt counts are not set here, so a test that
// needs them fills them in afterwards.
GetSectionListModel section(const char* id, const char* name, int questions) {
    GetSectionListModel s;
    if (id) s.sectionId = QString::fromLatin1(id);
    if (name) s.section = QString::fromLatin1(name);
    s.numberOfQuestions = questions;
    return s;
}

// The ids run from q0 to q(n-1), so a question's id carries its index. Answers are matched by
// writing the same id, as answer("q2", ...) does for the third question.
QList<test_data::TestData> sectionQuestions(int n) {
    QList<test_data::TestData> out;
    for (int i = 0; i < n; ++i) {
        test_data::TestData q;
        q.sId = QStringLiteral("q%1").arg(i);
        out << q;
    }
    return out;
}

}  // namespace

// Lets palletStatus_data use whole answer records as a test column and palletStatus fetch them
// back. The macro specialises a Qt template, so it has to stay at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(ExamAnsModel)

// The views around the section's question: the countdown band, the summary strip, the side
// rail's blocks and cells, and the palette drawer's and palette screen's rules.
class SectionViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of each limit: 119 s is critical and 120 s is not, 29 s pulses
    // and 30 s does not. Figures and bar have separate colour columns because they change at
    // different points; at half time the figures are still ink while the bar is already warning.
    void bandLook_data() {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<bool>("pulsing");
        QTest::addColumn<QString>("figures");  // token name of the figures' colour
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("text");
        QTest::newRow("119 s is critical") << 119 << 1200 << true << false << "danger" << "danger" << "01:59";
        // Past the critical range, the share of time left picks the colours: 120 of 1200 is a
        // tenth, which gives warning figures over a danger bar.
        QTest::newRow("120 s by the fraction") << 120 << 1200 << false << false << "warning" << "danger" << "02:00";
        QTest::newRow("30 s does not pulse") << 30 << 1200 << true << false << "danger" << "danger" << "00:30";
        QTest::newRow("29 s pulses") << 29 << 1200 << true << true << "danger" << "danger" << "00:29";
        // Zero is outside both the critical and the pulsing range, so the figures drop back from
        // danger to the warning colour that their share of 0 gives.
        QTest::newRow("0 s neither") << 0 << 1200 << false << false << "warning" << "danger" << "00:00";
        QTest::newRow("half left") << 600 << 1200 << false << false << "ink" << "warning" << "10:00";
        // 300 of 1200 is exactly a quarter, and the boundary value already belongs to the lower
        // step: warning figures, danger bar.
        QTest::newRow("a quarter left") << 300 << 1200 << false << false << "warning" << "danger" << "05:00";
        // Half the time is left, as in the 600 of 1200 row, so the colours are the same; what this
        // row adds is the hours part, which appears at 3600 s.
        QTest::newRow("hours shown") << 3600 << 7200 << false << false << "ink" << "warning" << "01:00:00";
        // A total of 0 is raised to 1 and the 5 s left are cut to it, hence "00:01". One second is
        // critical and pulses, so the figures are danger, yet 1 of 1 is a full share and the bar
        // stays accent.
        QTest::newRow("no duration counts one second") << 5 << 0 << true << true << "danger" << "accent" << "00:01";
    }
    void bandLook() {
        QFETCH(int, remaining);
        QFETCH(int, total);
        QFETCH(bool, critical);
        QFETCH(bool, pulsing);
        QFETCH(QString, figures);
        QFETCH(QString, bar);
        QFETCH(QString, text);
        QWidget context;
        // Turns a column's token name into a colour at run time, because the tokens are resolved
        // against a widget that does not exist yet when the rows are built. "accent" is the
        // fallthrough and so has no test of its own.
        const auto colour = [&context](const QString& name) {
            return name == "danger" ? AppTokens::danger(&context) : name == "warning" ? AppTokens::warning(&context)
                                                         : name == "ink"       ? AppTokens::ink(&context)
                                                                               : AppTokens::accent(&context);
        };
        // The third argument is the time left in the whole exam. It is the same for every row, and
        // 3599 s is one second short of needing the hours part, hence "59:59" below.
        const SectionBandLook l = section_band::look(remaining, total, 3599);
        QCOMPARE(l.critical, critical);
        QCOMPARE(l.pulsing, pulsing);
        QCOMPARE(l.figureColor(&context), colour(figures));
        QCOMPARE(l.barColor(&context), colour(bar));
        QCOMPARE(l.sectionText, text);
        QCOMPARE(l.totalText, QStringLiteral("59:59"));
    }

    // A band made with 20 s left stays still until its next values; then it pulses until it
    // leaves the last half minute.
    // Each entry of the section palette's legend is a state of its own, but for "Answered +
    // Marked": its swatch is the plain warning one of "Marked", not the accent-soft look its
    // cells wear.
    void paletteLegendGivesEachStateItsSwatch() {
        QWidget context;
        const QStringList labels = SectionExamPallet::legendLabels();
        QCOMPARE(labels, (QStringList{QStringLiteral("Answered"), QStringLiteral("Marked"), QStringLiteral("Answered + Marked"), QStringLiteral("Guess"),
                                      QStringLiteral("Skipped"), QStringLiteral("Not Visited"), QStringLiteral("Current")}));
        QSet<QString> looks;
        for (const QString& label : labels) {
            const PaletteCellColors c = SectionExamPallet::legendSwatch(&context, label);
            // Joins fill, border and border width into one key, so two swatches count as alike
            // only when all three agree. HexArgb keeps the alpha, so the same colour at another
            // opacity is a different look.
            looks.insert(c.fill.name(QColor::HexArgb) + c.border.name(QColor::HexArgb) + QString::number(c.borderWidth));
        }
        // Seven labels must give six distinct looks; the single shared one is the pair compared
        // next. A second pair falling together would make it five and fail here.
        QCOMPARE(looks.size(), int(labels.size()) - 1);
        const PaletteCellColors both = SectionExamPallet::legendSwatch(&context, QStringLiteral("Answered + Marked"));
        const PaletteCellColors marked = SectionExamPallet::legendSwatch(&context, QStringLiteral("Marked"));
        QCOMPARE(both.fill, AppTokens::warning(&context));
        QCOMPARE(both.fill, marked.fill);
        QCOMPARE(both.border, marked.border);
        QCOMPARE(both.borderWidth, marked.borderWidth);
        QVERIFY(both.fill != AppTokens::accentSoft(&context));
        // The cells themselves keep their own look.
        QCOMPARE(ExamPaletteColors::forStatus(&context, false, QuestionStatus::marked, false, true).fill, AppTokens::accentSoft(&context));
    }

    // The order of calls matters: the first setValues never starts the pulse here, though 20 s is
    // already inside the pulsing range, while the second call at 19 s does. At 0 s the range has
    // ended and the pulse must stop. The last two numbers are the section's full length and the
    // time left overall.
    void bandPulsesFromItsSecondValues() {
        SectionTimerBand band;
        band.setValues(QStringLiteral("Section A"), 20, 600, 900);
        QVERIFY(!band.pulseRunning());
        band.setValues(QStringLiteral("Section A"), 19, 600, 899);
        QVERIFY(band.pulseRunning());
        band.setValues(QStringLiteral("Section A"), 0, 600, 880);
        QVERIFY(!band.pulseRunning());
    }

    void stripWrapsWhenNarrow() {
        PaletteSummaryStrip strip;
        // The first five counts add up to the sixth: 4 + 1 + 1 + 2 + 2 = 10. Only the answered
        // chip shows the total.
        strip.setCounts({4, 1, 1, 2, 2, 10});
        QCOMPARE(strip.chipTexts(), (QStringList{"4 / 10 Answered", "1 Marked", "1 Guessed", "2 Skipped", "2 Untouched"}));
        const auto wide = strip.chipRects(600);
        // Equal tops mean that all five chips share one row at 600 px.
        QVERIFY(std::all_of(wide.begin(), wide.end(), [&](const QRectF& r) { return r.top() == wide.first().top(); }));
        // The row is spread to the full width, so the last chip ends 12 px before the edge; the
        // tolerance of 1 px allows for fractional chip widths.
        QVERIFY(qAbs(wide.last().right() - (600 - 12)) < 1);
        const auto narrow = strip.chipRects(300);
        QVERIFY(narrow.last().top() > narrow.first().top());
        // The height has to grow with the wrapping, or a layout that asks heightForWidth would
        // leave no room for the second row.
        QVERIFY(strip.heightForWidth(300) > strip.heightForWidth(600));
    }

    void summaryCountsNeverNegative() {
        // A guessed and skipped record counts under two flags: untouched would drop below zero.
        const auto s = section_rail::summaryCounts({answer("q0", "A", false, "A", true)}, 1);
        // The record counts as answered although answer() left attempted false because of the
        // guess. With one question, 1 - 1 answered - 1 skipped would be -1, which must be held at
        // 0.
        QCOMPARE(s.answered, 1);
        QCOMPARE(s.skipped, 1);
        QCOMPARE(s.notVisited, 0);
    }

    void synthesisedCells() {
        // The arguments are total, answered, marked, guessed and skipped. Guesses are part of the
        // answered count, so 4 answered with 3 guesses gives three guess cells and one plain
        // answered cell; then come 1 marked, 2 skipped and the 3 left over.
        const auto cells = section_rail::synthesiseCells(10, 4, 1, 3, 2);
        QCOMPARE(cells.size(), 10);
        QString kinds;
        // The guess flag is read first, so a cell that is both a guess and answered is written as
        // g.
        for (const auto& c : cells) kinds += c.isGuess ? 'g' : c.isAnswered ? 'a' : c.isMarked ? 'm' : c.isSkipped ? 's' : '.';
        QCOMPARE(kinds, QStringLiteral("ggga" "m" "ss" "..."));
        // Counts that exceed the total must not add cells: 4 answered and 1 marked in a section of
        // 3 still give 3 cells.
        QCOMPARE(section_rail::synthesiseCells(3, 4, 1, 0, 0).size(), 3);
    }

    // Finished, current, then the rest locked; every id once, nameless sections by letter.
    void railBlocks() {
        section_rail::RailInputs in;
        // The same section is listed twice here and once more in storeSections, yet it must give a
        // single block.
        in.finished = {section("s1", "Cardio", 10), section("s1", "Cardio", 10)};
        in.current = section("s2", nullptr, 4);
        in.storeSections = {section("s1", "Cardio", 10), section("s2", nullptr, 4), section("s3", "Neuro", 6)};
        // The counts are set on the store's record only; the copies in finished have none. The "4
        // ans" chip below therefore shows that a completed block takes its figures from the store.
        in.storeSections[0].attempted = 4;
        in.storeSections[0].markedForReview = 1;
        in.storeSections[0].guess = 1;
        in.storeSections[0].skipped = 2;
        in.questions = sectionQuestions(4);
        // Only q0 is answered and q2 is merely marked, so the active block's answered count is 1.
        // currentIndex is 2 as well, which makes that cell both current and marked.
        in.answers = {answer("q0", "A", false), answer("q2", "", true)};
        in.currentIndex = 2;
        const auto blocks = section_rail::buildBlocks(in);
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks[0].status, SectionRailStatus::completed);
        // The section has no name, so it takes the letter of its place in the rail: second, hence
        // B.
        QCOMPARE(blocks[1].label, QStringLiteral("B"));
        QCOMPARE(blocks[1].status, SectionRailStatus::active);
        QCOMPARE(blocks[1].answered, 1);
        QVERIFY(blocks[1].cells[2].isCurrent && blocks[1].cells[2].isMarked);
        QCOMPARE(blocks[2].label, QStringLiteral("Neuro"));
        // A locked section gets no cells at all, though its record says 6 questions.
        QVERIFY(blocks[2].cells.isEmpty());

        QStringList chips;
        for (const auto& c : section_rail::chips(blocks[0])) chips << QStringLiteral("%1 %2").arg(c.value).arg(c.label);
        // Untouched is what remains after all four other counts: 10 - 4 - 1 - 1 - 2 = 2. Guesses
        // are taken off here, unlike in section_pallet::sectionCounts.
        QCOMPARE(chips, (QStringList{"4 ans", "1 mrk", "1 gss", "2 skp", "2 unt"}));
        QCOMPARE(section_rail::subtitle(blocks[2], QStringLiteral("B")), QStringLiteral("6 Qs · Starts after Section B"));
        auto one = blocks[2];
        one.total = 1;
        QCOMPARE(section_rail::subtitle(one, QStringLiteral("B")), QStringLiteral("1 Qs · Starts after Section B"));
        // Without a preceding section to name, the subtitle is the plain question count.
        QCOMPARE(section_rail::subtitle(blocks[2], std::nullopt), QStringLiteral("6 questions"));
    }

    // The current section's id is already in finished, and the finished entry wins: one completed
    // block and no active one beside it.
    void activeSectionAlreadyFinishedHasNoActiveBlock() {
        section_rail::RailInputs in;
        in.finished = {section("s1", "A", 3)};
        in.current = section("s1", "A", 3);
        const auto blocks = section_rail::buildBlocks(in);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].status, SectionRailStatus::completed);
    }

    // A mock resumed after its first section ran out while the program was closed: this run of
    // screens sat no section, yet the rail and the palette show the server's closed section as
    // done (with its answers), ahead of the current one, never as waiting.
    void sectionClosedWhileAwayReadsAsDone() {
        GetSectionListModel cardio = section("s1", "Cardiology", 10);
        // This flag alone must make the section completed, since RailInputs::finished stays empty
        // in this test.
        cardio.isCompleteSection = true;
        cardio.attempted = 2;
        const QList<GetSectionListModel> store{cardio, section("s2", "Nephrology", 8), section("s3", "Neurology", 8)};
        section_rail::RailInputs in;
        in.current = store[1];
        in.storeSections = store;
        in.questions = sectionQuestions(8);
        const auto rail = section_rail::buildBlocks(in);
        QCOMPARE(rail.size(), 3);
        QCOMPARE(rail[0].label, QStringLiteral("Cardiology"));
        QCOMPARE(rail[0].status, SectionRailStatus::completed);
        QCOMPARE(rail[0].answered, 2);
        QCOMPARE(rail[1].status, SectionRailStatus::active);
        QCOMPARE(rail[2].status, SectionRailStatus::locked);

        // The drawer works out its own blocks with its own status type, so the same data is
        // checked again there. The arguments are the finished sections (none), the current one,
        // the store's list and the questions.
        const auto pallet = section_pallet::blocks({}, store[1], store, {});
        QCOMPARE(pallet.size(), 3);
        QCOMPARE(pallet[0].name, QStringLiteral("Cardiology"));
        QCOMPARE(pallet[0].status, SectionDisplayStatus::submitted);
        QCOMPARE(pallet[1].status, SectionDisplayStatus::inProgress);
        QCOMPARE(pallet[2].status, SectionDisplayStatus::locked);
    }

    // Only the active block's cells answer a click, with the question's own index.
    void railTaps() {
        QList<int> tapped;
        // The callback holds tapped by reference, so tapped is declared before the rail and
        // outlives it.
        SectionSideRailPalette rail([&tapped](int i) { tapped << i; });
        rail.resize(320, 800);
        // The blocks are built by hand, so the widget is tested apart from buildBlocks. The first
        // two have cells and differ in status, which leaves the status as the reason why only one
        // answers.
        SectionRailBlock done{QStringLiteral("A"), SectionRailStatus::completed, 2, 1, 0, 0, 0, section_rail::synthesiseCells(2, 1, 0, 0, 0)};
        SectionRailBlock live{QStringLiteral("B"), SectionRailStatus::active, 3, 0, 0, 0, 0, section_rail::sectionCells(sectionQuestions(3), {}, 0)};
        SectionRailBlock later{QStringLiteral("C"), SectionRailStatus::locked, 5, 0, 0, 0, 0, {}};
        rail.setBlocks({done, live, later});
        rail.show();
        // The cells need a shown and laid out window before mouse clicks can land on them.
        QVERIFY(QTest::qWaitForWindowExposed(&rail));
        QCOMPARE(rail.cellsOf(2).size(), 0);
        // cellsOf takes the block's place in the rail. This click on the completed block must add
        // nothing, so the list ends with just the 2 from the active block's third cell.
        QTest::mouseClick(rail.cellsOf(0).at(1), Qt::LeftButton);
        QTest::mouseClick(rail.cellsOf(1).at(2), Qt::LeftButton);
        QCOMPARE(tapped, QList<int>{2});
    }

    // The rows fix the precedence: a mark or a skip decides the status before a guess does. A
    // marked cell still reports its guess, while a skipped one drops it.
    void palletStatus_data() {
        QTest::addColumn<ExamAnsModel>("record");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<bool>("hasAnswer");
        QTest::newRow("attempted and guessed: the guess look") << answer("q", "A", false, "A") << int(QuestionStatus::answered) << true << true;
        QTest::newRow("marked with a guess: marked") << answer("q", "", true, "B") << int(QuestionStatus::marked) << true << false;
        QTest::newRow("answered and marked") << answer("q", "C", true) << int(QuestionStatus::marked) << false << true;
        QTest::newRow("skipped with a guess: skipped") << answer("q", "", false, "B", true) << int(QuestionStatus::skipped) << false << false;
        QTest::newRow("attempted and marked for review: the mark decides") << [] {
            // answer() never sets attempted together with a mark, so attempted is switched on by
            // hand. No option is selected either, so hasAnswer being true here comes from that
            // flag.
            ExamAnsModel both = answer("q", "", true, "B");
            both.attempted = true;
            return both;
        }() << int(QuestionStatus::marked) << true << true;
        QTest::newRow("no flags: not visited") << answer("q", "", false) << int(QuestionStatus::notVisited) << false << false;
    }
    void palletStatus() {
        QFETCH(ExamAnsModel, record);
        QFETCH(int, status);
        QFETCH(bool, guess);
        QFETCH(bool, hasAnswer);
        // A guess record with nothing attempted: the records above are built by the writer's rule.
        const auto s = section_pallet::resolveStatus(QStringLiteral("q"), {record});
        QCOMPARE(int(s.status), status);
        QCOMPARE(s.isGuess, guess);
        QCOMPARE(s.hasAnswer, hasAnswer);
        // An id without a record must give a default CellState, not the state of some other
        // question's record.
        QCOMPARE(section_pallet::resolveStatus(QStringLiteral("other"), {record}), section_pallet::CellState{});
    }

    // A finished section without "not_visited": the rest of its questions, guesses not taken off.
    void submittedSectionCounts() {
        GetSectionListModel record = section("s1", "Cardio", 10);
        record.attempted = 4;
        record.markedForReview = 1;
        record.skipped = 2;
        record.guess = 3;
        const section_pallet::Block block{QStringLiteral("Cardio"), 10, 0, SectionDisplayStatus::submitted};
        const auto counts = section_pallet::sectionCounts(block, {record}, {});
        // 10 - 4 answered - 1 marked - 2 skipped = 3. The 3 guesses are already among the
        // answered, so taking them off too would give 0.
        QCOMPARE(counts.value(QStringLiteral("notVisited")), 3);
        const auto tiles = section_pallet::synthesiseTiles(counts, 10);
        QString kinds;
        // Tiles that are not guesses are written as their QuestionStatus number, so the expected
        // string depends on the enum's values: 3 answered, 2 marked, 1 skipped, 0 not visited.
        // Renumbering the enum breaks this test.
        for (const auto& t : tiles) kinds += t.isGuess ? 'g' : QString::number(int(t.status)).at(0);
        QCOMPARE(kinds, QStringLiteral("ggg3" "2" "11" "000"));
        // Unknown to the store and the list: all not visited.
        const section_pallet::Block stranger{QStringLiteral("Renal"), 6, 0, SectionDisplayStatus::submitted};
        // The block's name matches no record, so there are no counts to subtract and all 6
        // questions stay not visited.
        QCOMPARE(section_pallet::sectionCounts(stranger, {record}, {}).value(QStringLiteral("notVisited")), 6);
    }

    // A finished section's chips: answered and marked each count the questions answered and
    // marked; "marked" in the palette's violet, the rest in their state's colour.
    void submittedChips() {
        // The answeredMarked question is added to two chips: 4 + 1 = 5 answered and 2 + 1 = 3
        // marked. The chip values may therefore add up to more than the number of questions. The
        // notVisited count of 0 gets no chip.
        const QMap<QString, int> counts{{QStringLiteral("answered"), 4}, {QStringLiteral("answeredMarked"), 1}, {QStringLiteral("marked"), 2},
                                        {QStringLiteral("guess"), 3},    {QStringLiteral("skipped"), 1},        {QStringLiteral("notVisited"), 0}};
        const auto chips = section_pallet::submittedChips(counts);
        QCOMPARE(chips.size(), 4);
        QObject context;
        const QList<std::tuple<int, QString, QColor>> expected{{5, QStringLiteral("answered"), AppTokens::success(&context)},
                                                               {3, QStringLiteral("marked"), QColor::fromRgba(0xFF8B5CF6u)},
                                                               {3, QStringLiteral("guessed"), AppTokens::warning(&context)},
                                                               {1, QStringLiteral("skipped"), AppTokens::muted(&context)}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(chips[i].value, std::get<0>(expected[i]));
            QCOMPARE(chips[i].label, std::get<1>(expected[i]));
            QCOMPARE(chips[i].colour(&context), std::get<2>(expected[i]));
        }
    }

    // Before the store holds anything the drawer shows a progress indicator, no section, and
    // the pinned "Submit Exam", held back in an earlier section.
    void palletBeforeLoad() {
        SectionExamStore store{SectionExamBackend{}};
        SectionExamPallet pallet(store, {});
        pallet.refresh();
        // The spinner is found by its object name, so renaming it in the drawer fails this test.
        QVERIFY(pallet.findChild<KitSpinner*>(QStringLiteral("palletSpinner")));
        QVERIFY(pallet.blockTitles().isEmpty());
        QVERIFY(pallet.submitButton());
        // The button must exist but be inactive: with nothing loaded it is shown and held back.
        QVERIFY(!pallet.submitButton()->active());
    }

    // A finished section's faded grid wakes its tooltip after 500 ms of hovering, its own timer
    // in place of the style's delay; leaving before puts it back to sleep.
    void submittedSectionTooltipWakesAfterHalfASecond() {
        SectionExamStore store{SectionExamBackend{}};
        SectionExamPallet::Inputs in;
        in.sectionData = section("s2", "Renal", 4);
        in.questionList = {sectionQuestions(4)};
        // sectionsList holds the section already finished, whose name appears in the tooltip;
        // sectionData is the one being sat.
        in.sectionsList = {section("s1", "Cardio", 5)};
        SectionExamPallet pallet(store, in);
        pallet.resize(420, 900);
        pallet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pallet));
        pallet.refresh();
        auto* faded = pallet.findChild<QWidget*>(QStringLiteral("submittedSectionGrid"));
        QVERIFY(faded);
        QCOMPARE(faded->toolTip(), QStringLiteral("Section Cardio already submitted — read-only"));
        auto* wake = faded->findChild<QTimer*>(QStringLiteral("submittedTipWake"));
        QVERIFY(wake);
        QCOMPARE(wake->interval(), 500);
        QVERIFY(wake->isSingleShot());
        // The enter and leave events are made by hand and sent directly, so the result does not
        // depend on where the real pointer is. sendEvent returns after delivery, so the timer can
        // be checked at once.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), faded->mapToGlobal(QPointF(4, 4)));
        QCoreApplication::sendEvent(faded, &enter);
        QVERIFY(wake->isActive());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(faded, &leave);
        // The check comes right after the leave event, far sooner than 500 ms. A single-shot timer
        // also turns inactive once it has fired, so a wait here would no longer prove that leaving
        // stopped it.
        QVERIFY(!wake->isActive());
    }

    void palletCaption_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("notVisited");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one left") << false << 1 << "1 question still to visit — submit unlocks once you have opened every question.";
        QTest::newRow("two left") << false << 2 << "2 questions still to visit — submit unlocks once you have opened every question.";
        QTest::newRow("all seen") << false << 0 << "";
        // With every question seen, being in an earlier section still holds the button back, and
        // the caption then gives that reason in place of a count.
        QTest::newRow("earlier section, all seen") << true << 0
                                                   << "Mock exam in progress — final Submit unlocks automatically once the last section has been "
                                                      "served. Earlier sections auto-advance when their timer hits 00:00.";
    }
    void palletCaption() {
        QFETCH(bool, held);
        QFETCH(int, notVisited);
        QFETCH(QString, caption);
        // Works out enabled by the button's rule, so ctaCaption is never given a contradictory set
        // of arguments. An enabled button has an empty caption.
        const bool enabled = notVisited == 0 && !held;
        QCOMPARE(section_pallet::ctaCaption(enabled, held, notVisited), caption);
    }

    void palletBlocksListEachSectionOnce() {
        // Section s1 is in the finished list, the current section and the store's list at once; it
        // must appear once, as submitted. The nameless s2 comes second and is called B.
        const auto blocks = section_pallet::blocks({section("s1", "A", 5)}, section("s1", "A", 5),
                                                   {section("s1", "A", 5), section("s2", nullptr, 4)}, {});
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].status, SectionDisplayStatus::submitted);
        QCOMPARE(blocks[1].name, QStringLiteral("B"));
        QCOMPARE(section_pallet::subtitle(blocks[1], QStringLiteral("A")), QStringLiteral("4 questions  ·  Starts after Section A"));
        auto single = blocks[1];
        single.total = 1;
        QCOMPARE(section_pallet::subtitle(single, QStringLiteral("A")), QStringLiteral("1 questions  ·  Starts after Section A"));
    }

    // The palette screen's cells take the state of the first flag that is set, drawn in that
    // state's palette colours (the ones every palette and summary of the exam gives it).
    void paletteScreenCells_data() {
        // Each letter switches on one flag. The rows with two letters fix the order: attempted
        // comes before skipped, and skipped before guess.
        QTest::addColumn<QString>("flags");  // a attempted, m marked, x attempted+marked, s skipped, g guess
        QTest::addColumn<int>("state");
        QTest::newRow("attempted and skipped: answered") << "as" << int(AnswerCountState::answered);
        QTest::newRow("skipped and guess: skipped") << "sg" << int(AnswerCountState::skipped);
        QTest::newRow("guess alone: guessed") << "g" << int(AnswerCountState::guessed);
        QTest::newRow("marked: marked") << "m" << int(AnswerCountState::marked);
        QTest::newRow("attempted and marked: answered and marked") << "x" << int(AnswerCountState::answeredMarked);
        QTest::newRow("nothing: not visited") << "" << int(AnswerCountState::notVisited);
    }
    void paletteScreenCells() {
        QFETCH(QString, flags);
        QFETCH(int, state);
        question_pallete_model::Question q;
        if (flags.contains('a')) q.attempted = true;
        if (flags.contains('m')) q.markedForReview = true;
        if (flags.contains('x')) q.attemptedMarkedForReview = true;
        if (flags.contains('s')) q.skipped = true;
        if (flags.contains('g')) q.guess = true;
        if (!flags.contains('a')) q.attempted = false;  // a false flag falls through
        QCOMPARE(int(section_palette_screen::cellState(q)), state);
    }

    // The screen's own colours: the cells in the six states (the default tile follows the theme,
    // its number stays grey) and the legend, which differs from the cells for "Attempted" and
    // "Not Visited".
    void paletteScreenColours_data() {
        // Only the "not visited" state is listed in both themes, since its fill is the one that
        // changes; each other state is checked in a single theme.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<quint32>("legend");
        const quint32 white = 0xFFFFFFFFu;
        QTest::newRow("attempted") << int(AnswerCountState::answered) << false << 0xFF32A545u << white << 0xFF4CAF50u;
        QTest::newRow("marked") << int(AnswerCountState::marked) << false << 0xFF2196F3u << white << 0xFF2196F3u;
        QTest::newRow("attempted and marked") << int(AnswerCountState::answeredMarked) << true << 0xFFFFAB40u << white << 0xFFFFAB40u;
        QTest::newRow("skipped") << int(AnswerCountState::skipped) << false << 0xFFF44336u << white << 0xFFF44336u;
        QTest::newRow("guess") << int(AnswerCountState::guessed) << true << 0xFF795548u << white << 0xFF795548u;
        QTest::newRow("not visited, light") << int(AnswerCountState::notVisited) << false << 0xFFE5E4FAu << 0xFFB3B3B3u << 0xFF000000u;
        QTest::newRow("not visited, dark") << int(AnswerCountState::notVisited) << true << 0xFF6C3FFFu << 0xFFB3B3B3u << 0xFF000000u;
    }
    void paletteScreenColours() {
        QFETCH(int, state);
        QFETCH(bool, dark);
        const auto c = section_palette_screen::cellColours(AnswerCountState(state), dark);
        // QTEST compares with the named column of the current row directly, so these three columns
        // need no QFETCH.
        QTEST(c.fill, "fill");
        QTEST(c.number, "number");
        QTEST(section_palette_screen::legendColour(AnswerCountState(state)), "legend");
    }

    // The badge by exact status, in both themes.
    void paletteScreenBadges_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("Submitted") << "Submitted" << false << "Submitted" << 0xFF32A545u;
        QTest::newRow("submitted") << "submitted" << true << "Submitted" << 0xFF32A545u;
        QTest::newRow("On Going, light") << "On Going" << false << "On Going" << 0xFF0048D0u;
        QTest::newRow("in_progress, dark") << "in_progress" << true << "On Going" << 0xFF6C3FFFu;
        // The match is on exact spelling: "in_progress" is known, but its upper-case form is not
        // and falls to "Locked", the same result as no status at all.
        QTest::newRow("other case") << "IN_PROGRESS" << false << "Locked" << 0xFFFF0000u;
        QTest::newRow("absent") << "" << false << "Locked" << 0xFFFF0000u;
    }
    void paletteScreenBadges() {
        QFETCH(QString, status);
        QFETCH(bool, dark);
        // A row cannot leave out its status, so an empty string stands for an absent one and is
        // turned into an empty optional here.
        const auto b = section_palette_screen::badge(status.isEmpty() ? std::optional<QString>() : std::optional<QString>(status), dark);
        QTEST(b.text, "text");
        QTEST(b.colour, "colour");
    }

    void paletteScreenTexts() {
        using namespace section_palette_screen;
        QCOMPARE(badge(QStringLiteral("IN_PROGRESS"), false).text, QStringLiteral("Locked"));
        QCOMPARE(badge(QStringLiteral("in_progress"), true).colour, 0xFF6C3FFFu);
        QCOMPARE(badge(QStringLiteral("submitted"), false).text, QStringLiteral("Submitted"));
        QCOMPARE(countText(12), QStringLiteral("12 questions"));
        // This screen uses the singular for one question, while the subtitles of the rail and the
        // drawer keep their plural.
        QCOMPARE(countText(1), QStringLiteral("1 question"));
        QVERIFY(!isWide({1160, 800}));
        // Both sides have to exceed their limit: 1161 by 691 is the smallest wide size, and the
        // lines around it miss by one pixel in width (1160) or in height (690).
        QVERIFY(isWide({1161, 691}));
        QVERIFY(!isWide({1161, 690}));
    }
};

// Enters the class in the test registry. The moc include after it is needed because a Q_OBJECT
// class defined in a .cpp file has its generated code compiled in that same file.
REGISTER_TEST(SectionViewsTest);
#include "section_views_test.moc"
