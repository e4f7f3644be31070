/*
 * Checks the functions of q_palette and QPaletteVisibility::availableFilters without drawing
 * anything. Most checks come as a pair: a slot ending in _data fills a table, and Qt Test runs the
 * slot of the same name once per row, which fetches the columns by name. Enum values travel
 * through the tables as int and are cast back before the call. Cells come from item() and
 * fortyOfATest(), so no state passes from one slot to the next. Expected values are mostly joined
 * into one string or list, so one comparison covers content and order together.
 */
#include <QTest>

#include "app/modules/shared_attempt/store/q_palette_model.h"
#include "tests/support/test_registry.h"

// The palette's rules that do not draw: which filters each kind of screen offers, what each
// filter keeps, the summary counts, the cell geometry, what a cell shows and says, and where the
// scrolling row centres the current cell.
class QPaletteModelTest : public QObject {
    Q_OBJECT

    using S = QPrimaryStatus;
    using F = QPaletteFilter;
    using C = QPaletteContext;

    // Each letter in flags sets one boolean, in any order, and other letters are ignored: "bmg"
    // gives a bookmarked, marked and guessed cell. Without an id the question becomes "q" plus the
    // number, so cells with different numbers are different questions; passing the same id twice
    // makes two cells of one question.
    static QPaletteItem item(int number, S status, QString flags = {}, QString id = {}) {
        QPaletteItem i;
        i.number = number;
        i.questionId = id.isEmpty() ? QStringLiteral("q%1").arg(number) : id;
        i.status = status;
        i.bookmarked = flags.contains(QLatin1Char('b'));
        i.discussion = flags.contains(QLatin1Char('d'));
        i.marked = flags.contains(QLatin1Char('m'));
        i.guessed = flags.contains(QLatin1Char('g'));
        return i;
    }

    // 40 questions of a timed test: 3 skipped, 20 answered (2 of them marked, 1 a guess), the rest open.
    static QList<QPaletteItem> fortyOfATest() {
        QList<QPaletteItem> items;
        for (int n = 1; n <= 40; ++n) {
            // The tests run in order, so n <= 23 is reached only from 4 upwards: 1 to 3 are
            // skipped, 4 to 23 answered (20 cells), 24 to 40 unattempted (17 cells). The expected
            // texts in chipsAndDimming and counts_data depend on these bounds.
            const S status = n <= 3 ? S::skipped : n <= 23 ? S::answered : S::unattempted;
            // The flags fall on 5, 6 and 7, which are all answered. Marked 2 and Guessed 1
            // therefore overlap with Answered 20 instead of adding to it, and only 20 + 17 + 3
            // makes up the 40.
            items << item(n, status, n == 5 || n == 6 ? QStringLiteral("m") : n == 7 ? QStringLiteral("g") : QString());
        }
        return items;
    }

    // Keeps what follows the first dot of textOf(), so a prefix before it does not have to be
    // repeated in the tables. A text without a dot would come out as an empty name.
    static QStringList names(const QList<F>& filters) {
        QStringList out;
        for (F f : filters) out << q_palette::textOf(f).section(QLatin1Char('.'), 1);
        return out;
    }

private slots:
    // The names are joined with spaces in the order returned, so a row fixes the order of the
    // filters as well as the choice. Moving a filter fails the test just as dropping one does.
    void offeredFilters_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("filters");
        QTest::newRow("practice") << int(C::practice) << "all";
        QTest::newRow("test") << int(C::testMode) << "all answered unattempted skipped marked guessed";
        QTest::newRow("mock attempt") << int(C::mockAttempt) << "all answered unattempted skipped marked guessed";
        QTest::newRow("solutions") << int(C::solutionsReview) << "all correct incorrect skipped guessed bookmarked";
        QTest::newRow("mock review") << int(C::mockReview) << "all correct incorrect skipped guessed guessedWrong bookmarked discussion";
        QTest::newRow("custom") << int(C::customModule) << "all correct incorrect unattempted";
        QTest::newRow("error book") << int(C::errorBook) << "all correct incorrect bookmarked";
        QTest::newRow("bookmarks") << int(C::bookmarksReview) << "all correct incorrect bookmarked";
        // This context offers no filter at all, not even "all"; the empty list joins to an empty
        // string.
        QTest::newRow("challenge") << int(C::challengeMode) << "";
    }
    void offeredFilters() {
        QFETCH(int, context);
        QFETCH(QString, filters);
        QCOMPARE(names(QPaletteVisibility::availableFilters(C(context))).join(QLatin1Char(' ')), filters);
    }

    // Status and flags vary separately because the filters read different ones. F::marked,
    // F::guessed, F::bookmarked and F::discussion follow the flag, so a status of markedForReview
    // or guessed without its flag is dropped. F::answered takes three statuses: answered, correct
    // and incorrect. F::guessedWrong needs both the guess flag and an incorrect status.
    void filterKeeps_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("kept");
        QTest::newRow("answered keeps correct") << int(F::answered) << int(S::correct) << "" << true;
        QTest::newRow("answered keeps incorrect") << int(F::answered) << int(S::incorrect) << "" << true;
        QTest::newRow("answered drops skipped") << int(F::answered) << int(S::skipped) << "" << false;
        QTest::newRow("guessed right is guessed") << int(F::guessed) << int(S::correct) << "g" << true;
        QTest::newRow("guessed right is not guessed wrong") << int(F::guessedWrong) << int(S::correct) << "g" << false;
        QTest::newRow("guessed wrong") << int(F::guessedWrong) << int(S::incorrect) << "g" << true;
        QTest::newRow("wrong without guess") << int(F::guessedWrong) << int(S::incorrect) << "" << false;
        QTest::newRow("marked flag, any status") << int(F::marked) << int(S::unattempted) << "m" << true;
        QTest::newRow("marked status is not the flag") << int(F::marked) << int(S::markedForReview) << "" << false;
        QTest::newRow("bookmarked") << int(F::bookmarked) << int(S::correct) << "b" << true;
        QTest::newRow("discussion") << int(F::discussion) << int(S::correct) << "" << false;
        QTest::newRow("unattempted") << int(F::unattempted) << int(S::unattempted) << "" << true;
        QTest::newRow("unattempted drops answered") << int(F::unattempted) << int(S::answered) << "" << false;
        QTest::newRow("all keeps anything") << int(F::all) << int(S::skipped) << "" << true;
        QTest::newRow("correct") << int(F::correct) << int(S::correct) << "" << true;
        QTest::newRow("correct drops answered") << int(F::correct) << int(S::answered) << "" << false;
        QTest::newRow("incorrect") << int(F::incorrect) << int(S::incorrect) << "" << true;
        QTest::newRow("incorrect drops correct") << int(F::incorrect) << int(S::correct) << "" << false;
        QTest::newRow("answered") << int(F::answered) << int(S::answered) << "" << true;
        QTest::newRow("skipped") << int(F::skipped) << int(S::skipped) << "" << true;
        QTest::newRow("skipped drops unattempted") << int(F::skipped) << int(S::unattempted) << "" << false;
        QTest::newRow("guessed without the flag") << int(F::guessed) << int(S::guessed) << "" << false;
        QTest::newRow("bookmarked without the flag") << int(F::bookmarked) << int(S::correct) << "" << false;
        QTest::newRow("discussion flag") << int(F::discussion) << int(S::unattempted) << "d" << true;
    }
    void filterKeeps() {
        QFETCH(int, filter);
        QFETCH(int, status);
        QFETCH(QString, flags);
        QFETCH(bool, kept);
        // The cell number is the same in every row, so only the status and the flags can change
        // the result.
        QCOMPARE(q_palette::keeps(F(filter), item(4, S(status), flags)), kept);
    }

    // Forty questions, three skipped: the chips read "All · 40" and "Skipped · 3", and the skipped
    // filter leaves 3 cells at full strength.
    void chipsAndDimming() {
        const QList<QPaletteItem> items = fortyOfATest();
        QCOMPARE(q_palette::chipText(F::all, items), QStringLiteral("All · 40"));
        QCOMPARE(q_palette::chipText(F::skipped, items), QStringLiteral("Skipped · 3"));
        // A filter that keeps nothing still shows its zero. The one guess in the fixture, question
        // 7, has the status answered, not incorrect, so it does not count here.
        QCOMPARE(q_palette::chipText(F::guessedWrong, items), QStringLiteral("Guessed wrong · 0"));
        int passing = 0;
        // passes() takes the whole list besides the cell, because the answer can depend on other
        // cells with the same questionId. Here all forty ids differ, so the result is simply the
        // three skipped cells.
        for (const QPaletteItem& i : items) passing += q_palette::passes(F::skipped, i, items) ? 1 : 0;
        QCOMPARE(passing, 3);
        // Two cells of one question go together: the second passes because the first is kept.
        const QList<QPaletteItem> twins{item(1, S::skipped, {}, "same"), item(2, S::answered, {}, "same"), item(3, S::answered)};
        // On its own this cell is answered and the skipped filter would drop it; it passes through
        // twins[0], which shares the id "same" and is skipped.
        QVERIFY(q_palette::passes(F::skipped, twins[1], twins));
        // The third cell has the default id "q3", so no kept cell speaks for it and its own
        // answered status decides.
        QVERIFY(!q_palette::passes(F::skipped, twins[2], twins));
    }

    // The nine contexts fall into three summaries. The test and the mock attempt list exam
    // figures, the solutions, mock and bookmarks reviews list right and wrong with skipped and
    // guessed, and the other four list right, wrong and remaining. The fixture has no correct or
    // incorrect status, so the 20 answered cells add to neither figure, and Remaining 17 leaves
    // out the 3 skipped ones.
    void counts_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exam") << int(C::testMode) << "Answered 20, Unattempted 17, Skipped 3, Marked 2, Guessed 1";
        QTest::newRow("review") << int(C::solutionsReview) << "Correct 0, Incorrect 0, Skipped 3, Guessed 1";
        QTest::newRow("practice") << int(C::practice) << "Correct 0, Incorrect 0, Remaining 17";
        QTest::newRow("error book counts like practice") << int(C::errorBook) << "Correct 0, Incorrect 0, Remaining 17";
        QTest::newRow("mock attempt is an exam") << int(C::mockAttempt) << "Answered 20, Unattempted 17, Skipped 3, Marked 2, Guessed 1";
        QTest::newRow("mock review") << int(C::mockReview) << "Correct 0, Incorrect 0, Skipped 3, Guessed 1";
        QTest::newRow("bookmarks review") << int(C::bookmarksReview) << "Correct 0, Incorrect 0, Skipped 3, Guessed 1";
        QTest::newRow("custom module") << int(C::customModule) << "Correct 0, Incorrect 0, Remaining 17";
        QTest::newRow("challenge") << int(C::challengeMode) << "Correct 0, Incorrect 0, Remaining 17";
    }
    void counts() {
        QFETCH(int, context);
        QFETCH(QString, expected);
        QStringList got;
        // The pairs are read in the order counts() returns them, so label, number and position are
        // all compared at once.
        for (const auto& [label, n] : q_palette::counts(C(context), fortyOfATest())) got << QStringLiteral("%1 %2").arg(label).arg(n);
        QCOMPARE(got.join(QStringLiteral(", ")), expected);
    }

    // Tier and context both decide the size. The mock attempt and the challenge use the smaller
    // set within each tier: 42 falls to 36 on the high tier and 38 to 32 on the low one. The other
    // contexts listed here share the larger set.
    void cellGeometry_data() {
        QTest::addColumn<bool>("lowTier");
        QTest::addColumn<int>("context");
        QTest::addColumn<QList<double>>("geometry");  // size, radius, font, spacing, badge
        QTest::newRow("low, practice") << true << int(C::practice) << QList<double>{38, 8, 12, 5, 12};
        QTest::newRow("low, mock attempt") << true << int(C::mockAttempt) << QList<double>{32, 6, 10, 3, 10};
        QTest::newRow("high, test") << false << int(C::testMode) << QList<double>{42, 10, 13, 6, 14};
        QTest::newRow("high, challenge") << false << int(C::challengeMode) << QList<double>{36, 8, 11, 4, 12};
        QTest::newRow("low, challenge") << true << int(C::challengeMode) << QList<double>{32, 6, 10, 3, 10};
        QTest::newRow("high, mock attempt") << false << int(C::mockAttempt) << QList<double>{36, 8, 11, 4, 12};
        QTest::newRow("low, solutions") << true << int(C::solutionsReview) << QList<double>{38, 8, 12, 5, 12};
        QTest::newRow("high, practice") << false << int(C::practice) << QList<double>{42, 10, 13, 6, 14};
    }
    void cellGeometry() {
        QFETCH(bool, lowTier);
        QFETCH(int, context);
        QFETCH(QList<double>, geometry);
        const QPaletteCellConfig c = q_palette::cellConfig(lowTier, C(context));
        // The extra parentheses are needed because QCOMPARE is a macro: the commas inside the
        // braces would otherwise be taken as separators between its arguments.
        QCOMPARE((QList<double>{c.cellSize, c.radius, c.fontSize, c.spacing, c.badgeSize}), geometry);
    }

    // What a cell shows and says: an exam palette never tells right from wrong; a review one does.
    void shownAndSpoken_data() {
        // In a timed context a correct or incorrect status is replaced before it is shown. With
        // the guess flag the row shows guessed, with the mark flag marked for review, and with
        // neither plain answered. The label starts from the shown status and then adds a phrase
        // for each flag set, such as "marked as guess" or "flagged".
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("test, right guess") << int(C::testMode) << int(S::correct) << "g" << false << int(S::guessed)
                                           << "Question 4, guessed, marked as guess";
        QTest::newRow("test, wrong marked") << int(C::testMode) << int(S::incorrect) << "m" << false << int(S::markedForReview)
                                            << "Question 4, marked for review, flagged";
        QTest::newRow("mock, right plain") << int(C::mockAttempt) << int(S::correct) << "" << false << int(S::answered)
                                           << "Question 4, answered";
        QTest::newRow("review, right guess") << int(C::solutionsReview) << int(S::correct) << "g" << false << int(S::correct)
                                             << "Question 4, correct, marked as guess";
        // Being current outranks the stored status, so "skipped" is neither shown nor spoken. The
        // bookmark is still spoken in a test, although markers() requires that its marker is not
        // drawn there.
        QTest::newRow("current skipped") << int(C::testMode) << int(S::skipped) << "b" << true << int(S::current)
                                         << "Question 4, current question, bookmarked";
        QTest::newRow("review, wrong") << int(C::solutionsReview) << int(S::incorrect) << "" << false << int(S::incorrect)
                                       << "Question 4, incorrect";
        QTest::newRow("practice, right") << int(C::practice) << int(S::correct) << "" << false << int(S::correct) << "Question 4, correct";
        QTest::newRow("skipped") << int(C::testMode) << int(S::skipped) << "" << false << int(S::skipped) << "Question 4, skipped";
        QTest::newRow("guessed status") << int(C::practice) << int(S::guessed) << "" << false << int(S::guessed) << "Question 4, guessed";
        QTest::newRow("marked status") << int(C::practice) << int(S::markedForReview) << "" << false << int(S::markedForReview)
                                       << "Question 4, marked for review";
        QTest::newRow("open") << int(C::practice) << int(S::unattempted) << "" << false << int(S::unattempted)
                              << "Question 4, not attempted";
    }
    void shownAndSpoken() {
        QFETCH(int, context);
        QFETCH(int, status);
        QFETCH(QString, flags);
        QFETCH(bool, current);
        QFETCH(int, shown);
        QFETCH(QString, label);
        const QPaletteItem i = item(4, S(status), flags);
        // Both sides go through textOf() so that a failure prints status names instead of bare
        // numbers.
        QCOMPARE(q_palette::textOf(q_palette::displayStatus(i, C(context), current)), q_palette::textOf(S(shown)));
        QCOMPARE(q_palette::accessibilityLabel(i, C(context), current), label);
    }

    // Markers by context: bookmarks never in timed contexts; marks and guesses only in five.
    void markers() {
        // The cell carries all three flags and a correct status, so wherever a marker is refused
        // for it, the context alone is the reason.
        const QPaletteItem all = item(2, S::correct, QStringLiteral("bmg"));
        QVERIFY(q_palette::showsBookmarkMarker(all, C::practice));
        for (C c : {C::testMode, C::mockAttempt, C::challengeMode}) QVERIFY(!q_palette::showsBookmarkMarker(all, c));
        for (C c : {C::testMode, C::solutionsReview, C::mockAttempt, C::mockReview, C::customModule}) {
            QVERIFY(q_palette::showsMarkMarker(all, c));
            QVERIFY(q_palette::showsGuessMarker(all, c));
        }
        for (C c : {C::practice, C::errorBook, C::challengeMode, C::bookmarksReview}) QVERIFY(!q_palette::showsGuessMarker(all, c));
        // The check mark needs both a context that shows it and a correct status: the next two
        // lines change one of these at a time.
        QVERIFY(q_palette::showsCheckMark(all, C::errorBook));
        QVERIFY(!q_palette::showsCheckMark(all, C::practice));
        QVERIFY(!q_palette::showsCheckMark(item(2, S::incorrect), C::errorBook));
    }

    void centring_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<double>("expected");  // -1: left where it is
        // pitch 50, viewport 400: the target is i·50 − 175.
        QTest::newRow("first stays at 0") << 0 << 100 << 4600.0 << 0.0;
        // 20 · 50 − 175 = 825. The 175 is half the viewport less half a pitch, 200 − 25, which
        // puts the middle of the cell in the middle of the view.
        QTest::newRow("middle") << 20 << 100 << 4600.0 << 825.0;
        // 99 · 50 − 175 = 4775 lies beyond the largest offset, 100 · 50 − 400 = 4600, so the
        // result stops there. The first row is held at the other end, where −175 becomes 0.
        QTest::newRow("last is clamped") << 99 << 100 << 4600.0 << 4600.0;
        // An index outside 0 to count − 1 gives no offset instead of a clamped one, so the row
        // does not move for a cell that does not exist.
        QTest::newRow("past the items") << 120 << 100 << 4600.0 << -1.0;
        QTest::newRow("negative") << -1 << 100 << 4600.0 << -1.0;
    }
    void centring() {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(double, maxOffset);
        QFETCH(double, expected);
        // Real offsets are clamped to 0 or more, so −1 cannot be mistaken for one and can stand
        // for the empty optional.
        const std::optional<double> offset = q_palette::centreOffset(current, count, 50, 400, maxOffset);
        QCOMPARE(offset.value_or(-1.0), expected);
    }
};

// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp; the
// generated code has to come after the full class definition.
REGISTER_TEST(QPaletteModelTest);
#include "q_palette_model_test.moc"
