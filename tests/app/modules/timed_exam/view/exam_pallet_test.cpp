/*
 * Opens the question palette in a real window over a real exam store and checks its figures, cell
 * names, colours, jump and ways of closing. Each test starts from a 30-question attempt with the
 * first question on screen, puts the answers it needs into the store and then opens the window, so
 * the palette is built from a known state. The palette goes on using the store it was given, which
 * is why the window is destroyed before the store after each test.
 */
#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_pallet.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using test_data::TestData;

namespace {

// Ids run from q0 while question numbers run from 1, so index 4 is q4 in the store and "Question
// 5" in a cell's name.
QList<TestData> paper(int n) {
    QList<TestData> out;
    for (int i = 0; i < n; ++i) out << TestData::fromJson(Json{{"_id", "q" + std::to_string(i)}, {"question_number", i + 1}});
    return out;
}

// A save reports success at once without a server, so the tests depend on the store and the
// palette alone.
ExamStoreBackend idleBackend() {
    ExamStoreBackend b;
    b.saveAnswers = [](QList<ExamAnsModel>, QString) -> QCoro::Task<AnswerBatchOutcome> { co_return AnswerBatchOutcome::saved; };
    return b;
}

}  // namespace

// The question palette against a real exam store: the strip's figures, the cells' states, the
// jump, the cells and keys that move the store and close the drawer, drawn light and dark.
class ExamPalletTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ExamStore> store_;
    // Owns the palette through its layout, so pallet_ is valid only while this window lives, and
    // each open() replaces both.
    std::unique_ptr<QWidget> window_;
    ExamPallet* pallet_ = nullptr;

    void open(bool dark) {
        window_ = std::make_unique<QWidget>();
        // The theme has to be on the window before the style sheet and the surface colour are
        // asked for, since both are taken from that window.
        theme_context::setDark(window_.get(), dark);
        window_->setStyleSheet(AppStyleSheet::build(window_.get()));
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, AppTokens::surface(window_.get()));
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
        window_->resize(360, 640);
        auto* column = new QVBoxLayout(window_.get());
        column->setContentsMargins(0, 0, 0, 0);
        pallet_ = new ExamPallet(*store_, QStringLiteral("ue1"), QStringLiteral("Cardiology Grand Test"));
        column->addWidget(pallet_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Writes a record straight into the store under the id paper() gave the question. The option
    // and the mark decide the state: "B" alone is answered, "C" with the mark is answered and
    // marked, "" with the mark is marked for review, and "" alone is skipped.
    void answer(int i, const QString& option, bool marked = false, bool guess = false) {
        store_->onAns(makeExamAnswer({"ue1", QStringLiteral("q%1").arg(i), option, marked, guess, "00:50:00", "00:00:30"}));
    }
    void shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/timed_exam"));
        QDir().mkpath(dir);
        QTest::qWait(30);
        QVERIFY(testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }
    void init() {
        store_ = std::make_unique<ExamStore>(idleBackend());
        store_->setData(paper(30), QStringLiteral("McqExam"));
        store_->setUserExamId(QStringLiteral("ue1"));
        store_->changeIndex(0);
    }
    void cleanup() {
        window_.reset();
        store_.reset();
    }

    void freshAttemptShowsEverythingUnvisited() {
        open(false);
        QCOMPARE(pallet_->cells().size(), 30);
        QCOMPARE(pallet_->stats().answered, 0);
        QCOMPARE(pallet_->stats().unanswered, 30);
        QCOMPARE(pallet_->stats().percent, 0);
        QCOMPARE(pallet_->cells()[0]->accessibleName(), QStringLiteral("Question 1, not visited, current"));
        QCOMPARE(pallet_->cells()[5]->accessibleName(), QStringLiteral("Question 6, not visited"));
        QVERIFY(pallet_->jumpButton()->isVisible());
        // The jump passes over the question on screen: question 1 is unanswered too, yet the offer
        // is Q2.
        QCOMPARE(pallet_->jumpButton()->accessibleName(), QStringLiteral("Jump to next unanswered (Q2)"));
    }

    void answeredStatesAndFigures() {
        answer(0, "B");
        answer(1, "C", true);
        answer(2, "", true);
        answer(3, "");
        answer(4, "A", false, true);
        store_->changeIndex(5);
        open(false);
        // Three questions hold an option (1, 2 and 5), the marked and the guessed one counted
        // among them, so 3 of 30 gives 10 percent. The review figure counts both marked questions,
        // answered or not.
        QCOMPARE(pallet_->stats().answered, 3);
        QCOMPARE(pallet_->stats().review, 2);
        QCOMPARE(pallet_->stats().answeredAndReview, 1);
        QCOMPARE(pallet_->stats().guess, 1);
        QCOMPARE(pallet_->stats().percent, 10);
        QCOMPARE(pallet_->cells()[1]->accessibleName(), QStringLiteral("Question 2, answered and marked for review"));
        QCOMPARE(pallet_->cells()[2]->accessibleName(), QStringLiteral("Question 3, marked for review"));
        QCOMPARE(pallet_->cells()[3]->accessibleName(), QStringLiteral("Question 4, skipped"));
        QCOMPARE(pallet_->cells()[5]->accessibleName(), QStringLiteral("Question 6, not visited, current"));
        QCOMPARE(pallet_->jumpTarget(), std::optional<int>(6));
        shot(QStringLiteral("palette_light"));
        // Only the window is built again; the store keeps its answers, so both pictures show the
        // same attempt.
        window_.reset();
        open(true);
        shot(QStringLiteral("palette_dark"));
    }

    // The drawer says what its colours mean: one legend entry per colour its cells take, each
    // drawn as its cells are, in either theme. A guess is of a chosen option and shows as answered.
    void legendExplainsTheCells_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void legendExplainsTheCells() {
        QFETCH(bool, dark);
        answer(0, "B");
        answer(1, "C", true);
        answer(2, "", true);
        answer(3, "");
        answer(4, "A", false, true);
        // Index 8 is on screen so that none of the cells compared below (0 to 4 and 7) is the
        // current question.
        store_->changeIndex(8);
        open(dark);
        // The kit's legend, the one every exam palette shows: each state its own swatch, in the
        // colours its cells take.
        auto* legend = pallet_->findChild<PaletteLegend*>();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->shownLabels(), PaletteLegend::cellLabels());
        // A label is turned into its place in cellLabels(), which is the right swatch index only
        // because the check above found the legend showing exactly those labels in that order.
        const auto swatch = [&](const char* label) { return legend->swatchColors(int(PaletteLegend::cellLabels().indexOf(QLatin1String(label)))); };
        const QList<std::pair<int, const char*>> cells{{0, "Answered"}, {1, "Answered + Marked"}, {2, "Marked"}, {3, "Skipped"}, {7, "Not visited"}};
        QSet<QRgb> seen;
        for (const auto& [index, label] : cells) {
            const PaletteCellColors cell = pallet_->cellColours(index);
            QCOMPARE(swatch(label).fill, cell.fill);
            QCOMPARE(swatch(label).border, cell.border);
            seen.insert(cell.fill.rgba());
        }
        // A set drops repeats, so five entries mean that the five states have five different
        // fills.
        QCOMPARE(seen.size(), int(cells.size()));
        // Question 5 is a guess and question 1 a plain answer; their fills match, so a guess could
        // not be a sixth entry in the set above.
        QCOMPARE(pallet_->cellColours(4).fill, pallet_->cellColours(0).fill);
        // The entries stand on a card of the second surface, inside its border.
        const QImage drawn = legend->grab().toImage();
        // The grabbed image is in device pixels while the widget is measured in logical ones, so
        // each coordinate is scaled: at a ratio of 2, the point 3 pixels in is read at 6.
        const qreal ratio = drawn.devicePixelRatio();
        QCOMPARE(drawn.pixelColor(int(3 * ratio), int(legend->height() / 2 * ratio)).rgb(), AppTokens::surface2(legend).rgb());
        QVERIFY(legend->heightForWidth(legend->width()) >= 18 + 2 * 10);
        shot(dark ? QStringLiteral("palette_legend_dark") : QStringLiteral("palette_legend_light"));
    }

    // One colour per answer state on every part of the exam screens: the submission summary's
    // marks, this drawer's legend and cells, and the legend under the other palettes (answered in
    // the accent, marked in the warning colour, ...), in either theme.
    void everyPartGivesAStateOneColour_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void everyPartGivesAStateOneColour() {
        QFETCH(bool, dark);
        open(dark);
        auto* drawerLegend = pallet_->findChild<PaletteLegend*>();
        QVERIFY(drawerLegend);
        // This legend and the summary below are children of the window, which deletes them with
        // itself.
        auto* shared = new PaletteLegend(PaletteLegend::cellSwatches(), window_.get());
        SubmissionSummaryDialog::Props props;
        // Zero counts are enough: the summary still lists its six rows, and only the colours of
        // their marks are compared.
        props.rows = exam_screen_content::summaryRows(QuestionStatusCounts{});
        auto* summary = new SubmissionSummaryDialog(std::move(props), window_.get());
        const QList<PaletteCellColors> marks = summary->rowMarks();
        QCOMPARE(marks.size(), 6);
        const auto sharedSwatch = [&](const QString& label) { return shared->swatchColors(int(PaletteLegend::cellLabels().indexOf(label))); };
        // Summary row → the shared legend's entry and the drawer legend's state.
        const struct {
            int row;
            QString label;
        } same[] = {{0, QStringLiteral("Answered")},          {1, QStringLiteral("Marked")}, {2, QStringLiteral("Answered + Marked")},
                    {3, QStringLiteral("Skipped")},           {4, QStringLiteral("Guess")},  {5, QStringLiteral("Not visited")}};
        for (const auto& s : same) {
            const PaletteCellColors mark = marks[s.row];
            // The legend entry is found by its text, so the table above fixes the order of the
            // summary's rows but not that of the legend.
            const int entry = int(PaletteLegend::cellLabels().indexOf(s.label));
            QCOMPARE(mark.fill, sharedSwatch(s.label).fill);
            QCOMPARE(mark.border, sharedSwatch(s.label).border);
            QCOMPARE(mark.fill, drawerLegend->swatchColors(entry).fill);
            QCOMPARE(mark.border, drawerLegend->swatchColors(entry).border);
        }
        // Agreement alone would also hold if every part were wrong in the same way, so two states
        // are pinned to the theme's own colours.
        QCOMPARE(marks[0].fill, AppTokens::accent(window_.get()));
        QCOMPARE(marks[1].fill, AppTokens::warning(window_.get()));
    }

    // A cell, the jump and Escape each close the drawer; the first two move the store there.
    void choosingMovesTheStoreAndCloses() {
        answer(0, "B");
        open(false);
        // Nothing in this test acts on the signal, so the palette stays up and one spy can count a
        // cell, the jump, Escape and the close button in turn.
        QSignalSpy closes(pallet_, &ExamPallet::closeRequested);
        QTest::mouseClick(pallet_->cells()[7], Qt::LeftButton);
        QCOMPARE(store_->currentQuestionIndex(), 7);
        QCOMPARE(closes.size(), 1);
        // With index 7 on screen and only question 1 answered, the refreshed target is the very
        // next index, 8.
        pallet_->refresh();
        QCOMPARE(pallet_->jumpTarget(), std::optional<int>(8));
        pallet_->jumpButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pallet_->jumpButton(), Qt::Key_Return);
        QCOMPARE(store_->currentQuestionIndex(), 8);
        QCOMPARE(closes.size(), 2);
        QTest::keyClick(pallet_, Qt::Key_Escape);
        QCOMPARE(closes.size(), 3);
        QTest::mouseClick(pallet_->closeButton(), Qt::LeftButton);
        QCOMPARE(closes.size(), 4);
    }

    void everythingAnsweredHidesTheJump() {
        for (int i = 0; i < 30; ++i) answer(i, "A");
        open(false);
        // An empty target means that no question is left to answer; the button is then hidden
        // instead of pointing at an answered one.
        QVERIFY(!pallet_->jumpTarget());
        QVERIFY(!pallet_->jumpButton()->isVisible());
        QCOMPARE(pallet_->stats().percent, 100);
    }

    // Opening the palette writes each state's colours into the store's questions, which every
    // palette of the attempt reads; a state that keeps the text colour leaves the paper's own.
    void coloursAreWrittenIntoTheQuestions_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QList<qint64>>("status");
        QTest::addColumn<QList<qint64>>("text");
        // A text colour the palette does not use for any state here, so a colour that was kept can
        // be told from one that was written.
        const qint64 own = 0xFF123456;
        // The entries follow the states set up below: answered, answered and marked, marked,
        // skipped, not visited. Only the last one's status colour differs between the themes, and
        // only its text colour is replaced.
        QTest::newRow("light") << false << QList<qint64>{0xFF32A545, 0xFF74367E, 0xFFFF9800, 0xFFF44336, 0xFFE5E4FA}
                               << QList<qint64>{own, own, own, own, 0xFFB3B3B3};
        QTest::newRow("dark") << true << QList<qint64>{0xFF32A545, 0xFF74367E, 0xFFFF9800, 0xFFF44336, 0xFF6C3FFF}
                              << QList<qint64>{own, own, own, own, 0xFFB3B3B3};
    }
    void coloursAreWrittenIntoTheQuestions() {
        QFETCH(bool, dark);
        QFETCH(QList<qint64>, status);
        QFETCH(QList<qint64>, text);
        QList<TestData> questions = paper(5);
        for (TestData& q : questions) q.txtColor = 0xFF123456;
        // Replaces the 30 questions from init() with five that carry their own text colour, before
        // any answer is given.
        store_->setData(questions, QStringLiteral("McqExam"));
        answer(0, "B");
        answer(1, "C", true);
        answer(2, "", true);
        answer(3, "");
        open(dark);
        // The store's own list is read, not the copy made above, since opening the palette changes
        // the questions the store holds.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(store_->questionList()[i].statusColor, std::optional<qint64>(status[i]));
            QCOMPARE(store_->questionList()[i].txtColor, std::optional<qint64>(text[i]));
        }
    }

    void everyControlIsNamedAndReachedByTab() {
        open(false);
        QList<QAbstractButton*> controls = pallet_->cells();
        controls << pallet_->jumpButton() << pallet_->closeButton();
        for (QAbstractButton* c : controls) {
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->text()));
            // The policy is a set of flags, so testing the one bit accepts Qt::StrongFocus as well
            // as plain Qt::TabFocus.
            QVERIFY(c->focusPolicy() & Qt::TabFocus);
        }
    }
};

REGISTER_TEST(ExamPalletTest);
#include "exam_pallet_test.moc"
