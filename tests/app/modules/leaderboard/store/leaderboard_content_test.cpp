/*
 * Pins down the texts and choices behind the leaderboard pages as plain function results, with no
 * server and no widgets. Most tests are tables: a _data function fills rows of inputs and expected
 * values, and the function of the same name runs once per row. The rows sit on the edges where a
 * wording, unit or state changes. Times are compared with a fixed instant passed in, so results do
 * not depend on when the tests run.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "app/modules/leaderboard/store/leaderboard_content.h"
#include "tests/support/test_registry.h"

using namespace leaderboard_content;

// Lets the model travel in a QVariant, which is how QTest columns store their values. The macro
// specialises a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(TestCategoryModel)

namespace {

// Builds a series from the fields the tests vary. A missing NEET SS flag is passed on as missing,
// not as false, since the track filter treats the two differently. The question count stays unset.
TestCategoryModel series(QString name, QString description, std::optional<bool> neetSs, qint64 exams = 0, qint64 attempts = 0) {
    TestCategoryModel c;
    c.categoryId = name.toLower();
    c.categoryName = name;
    c.description = description;
    c.neetSS = neetSs;
    c.examCount = exams;
    c.userExamCount = attempts;
    return c;
}

// Reduces the list to names in their given order, so comparing with a QStringList checks both
// selection and order.
QStringList names(const QList<TestCategoryModel>& list) {
    QStringList out;
    for (const auto& c : list) out << c.categoryName.value_or(QString());
    return out;
}

// Keeps the chip texts in order, so a chip that is missing, extra or misplaced fails the
// comparison.
QStringList texts(const QList<Chip>& chips) {
    QStringList out;
    for (const auto& c : chips) out << c.text;
    return out;
}

// One series for each state of the flag: true, missing and false. The counts add up to 3+1+2 = 6
// mocks and 40+12+7 = 59 attempts, figures that cohortStrip_data repeats, so change them together.
const QList<TestCategoryModel> kSeries{
    series("Grand mocks", "Full-length papers", true, 3, 40),
    series("Nephrology", "Kidney and electrolytes", std::nullopt, 1, 12),
    series("Gastroenterology", "Liver and pancreas", false, 2, 7),
};

}  // namespace

// Holds no state between tests; each function works on its own locals or on the constant series
// above.
class LeaderboardContentTest : public QObject {
    Q_OBJECT
private slots:
    // One rounding rule for every figure: halves away from zero, broken numbers as 0.
    void fixedRounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("avg one decimal") << 62.44 << 1 << "62.4";
        QTest::newRow("half up") << 62.45 << 1 << "62.5";
        QTest::newRow("top whole") << 179.6 << 0 << "180";
        QTest::newRow("whole half") << 179.5 << 0 << "180";
        // Tells the rule apart from plain half-up rounding, which would turn -2.5 into -2.
        QTest::newRow("negative half") << -2.5 << 0 << "-3";
        // -0.04 rounds to zero at one decimal, and the minus sign must go with it: no "-0.0".
        QTest::newRow("tiny negative is 0") << -0.04 << 1 << "0.0";
        // A broken number still honours the decimals asked for: "0.0" with one here, "0" with none
        // in the next row.
        QTest::newRow("NaN") << std::nan("") << 1 << "0.0";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0 << "0";
    }
    void fixedRounding() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // QTEST takes the expected value from the named column of the current row, so that column
        // needs no QFETCH.
        QTEST(fixed(value, decimals), "text");
    }

    // Counts below 1000 are written out, from 1000 they are thousands with "k", and from 100000
    // they are hundreds of thousands with "L", both with one decimal.
    void compactCounts_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0k";
        QTest::newRow("1500") << qint64(1500) << "1.5k";
        // The unit is chosen from the count before rounding: 99999 is below 100000 and stays in
        // "k", although 99.999 then rounds to 100.0.
        QTest::newRow("99999 stays k") << qint64(99999) << "100.0k";
        QTest::newRow("100000") << qint64(100000) << "1.0L";
        QTest::newRow("150000") << qint64(150000) << "1.5L";
        QTest::newRow("0") << qint64(0) << "0";
    }
    void compactCounts() {
        QFETCH(qint64, n);
        QTEST(fmtK(n), "text");
    }

    // The track splits on the NEET SS flag alone (missing is NEET SS); the query reads name and
    // description; both keep the server's order.
    void filters_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("all") << "All" << "" << QStringList{"Grand mocks", "Nephrology", "Gastroenterology"} << false;
        QTest::newRow("neet keeps missing flag") << "NEET SS" << "" << QStringList{"Grand mocks", "Nephrology"} << true;
        QTest::newRow("ini") << "INI-SS-ET" << "" << QStringList{"Gastroenterology"} << true;
        // Spaces match like an empty query, so the full list stays, yet the view counts as
        // filtered because the query text itself is not empty.
        QTest::newRow("spaces filter nothing") << "All" << "   " << QStringList{"Grand mocks", "Nephrology", "Gastroenterology"} << true;
        // The spaces around the word are ignored and so is its case; "kidney" occurs in the
        // description and not in the name.
        QTest::newRow("description only") << "All" << " KIDNEY " << QStringList{"Nephrology"} << true;
        QTest::newRow("name, any case") << "All" << "gAsTrO" << QStringList{"Gastroenterology"} << true;
        // Only Nephrology mentions the kidney, and its missing flag puts it in NEET SS, so the two
        // filters together leave nothing.
        QTest::newRow("both filters") << "INI-SS-ET" << "kidney" << QStringList{} << true;
    }
    void filters() {
        QFETCH(QString, track);
        QFETCH(QString, query);
        QTEST(names(applyQueryFilter(applyTrackFilter(kSeries, track), query)), "shown");
        // The query comes first here, while the track is applied first above. Both are strings, so
        // swapping them would compile unnoticed.
        QTEST(isFiltered(query, track), "filtered");
    }

    void searchFromFiveSeries() {
        // Four copies of one series will do, as just the number of series is being tested; the
        // fifth one tips it.
        QList<TestCategoryModel> four(4, kSeries.first());
        QVERIFY(!offersSearch(four));
        four.append(kSeries.first());
        QVERIFY(offersSearch(four));
    }

    // Totals over every series the store holds; the track only adds its name.
    void cohortStrip_data() {
        QTest::addColumn<QList<TestCategoryModel>>("all");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("totals") << kSeries << "All" << "6 mocks with declared results" << "59 attempts";
        // The numbers stay those of the whole list. If the track narrowed them, INI-SS-ET would
        // give 2 mocks and 7 attempts.
        QTest::newRow("track named") << kSeries << "INI-SS-ET" << "6 mocks with declared results" << "59 attempts in INI-SS-ET";
        // Both nouns lose their plural at exactly 1.
        QTest::newRow("one of each") << QList{series("A", "", true, 1, 1)} << "All" << "1 mock with declared results" << "1 attempt";
        QTest::newRow("compact students") << QList{series("A", "", true, 2, 99999)} << "All" << "2 mocks with declared results"
                                          << "100.0k attempts";
        // Without a mock the first line changes its wording and the second is empty, not "0
        // attempts".
        QTest::newRow("nothing") << QList<TestCategoryModel>{} << "All" << "No mocks with declared results yet" << "";
    }
    void cohortStrip() {
        QFETCH(QList<TestCategoryModel>, all);
        QFETCH(QString, track);
        const CohortLines lines = cohortLines(all, track);
        QTEST(lines.first, "first");
        QTEST(lines.second, "second");
    }

    void seriesChips_data() {
        QTest::addColumn<TestCategoryModel>("category");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("tag");
        // 1500 attempts go through the compact form and become "1.5k"; the question count is set
        // apart because series() does not take it.
        TestCategoryModel full = series("A", "", true, 1, 1500);
        full.questionCount = 120;
        QTest::newRow("all chips, plural attempts") << full << QStringList{"1 mock", "1.5k attempts", "120 Qs", "Live ranks"} << "NEET SS";
        // No mocks means no mock chip at all. The attempts chip keeps its plural even at 1, unlike
        // the cohort line.
        TestCategoryModel one = series("B", "", false, 0, 1);
        QTest::newRow("one attempt keeps the plural") << one << QStringList{"1 attempts", "Live ranks"} << "INI-SS-ET";
        // With nothing set, the chips for counts drop out, and the missing flag is tagged NEET SS,
        // in line with the track filter.
        TestCategoryModel bare;
        QTest::newRow("nothing but live ranks") << bare << QStringList{"Live ranks"} << "NEET SS";
    }
    void seriesChips() {
        QFETCH(TestCategoryModel, category);
        QTEST(texts(categoryChips(category)), "chips");
        QTEST(trackTag(category), "tag");
    }

    // Live strictly inside the window, whatever the attempt; attempted only outside it.
    void paperPill_data() {
        // The rows are measured against the fixed instant 10:00 UTC set in paperPill().
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("attempted");
        QTest::addColumn<int>("pill");
        // Being live wins over having attempted the paper.
        QTest::newRow("live and attempted") << "2026-03-01T09:00:00.000Z" << "2026-03-01T12:00:00Z" << true << int(Pill::live);
        QTest::newRow("at the opening instant") << "2026-03-01T10:00:00.000Z" << "2026-03-01T12:00:00Z" << false << int(Pill::none);
        // The closing instant is already outside the window, so the attempt decides the pill.
        QTest::newRow("at the closing instant") << "2026-03-01T08:00:00Z" << "2026-03-01T10:00:00.000Z" << true << int(Pill::attempted);
        QTest::newRow("no window, attempted") << "" << "" << true << int(Pill::attempted);
        // A start that cannot be read makes the window useless, even with a good end, and the
        // paper is not live.
        QTest::newRow("unreadable window") << "soon" << "2026-03-01T12:00:00Z" << false << int(Pill::none);
        // The offset has to be applied: 14:00 to 16:00 at +05:30 is 08:30 to 10:30 UTC, which
        // contains 10:00. Read as UTC, the window would not have opened yet.
        QTest::newRow("offset zone") << "2026-03-01T14:00:00+05:30" << "2026-03-01T16:00:00+05:30" << false << int(Pill::live);
    }
    void paperPill() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, attempted);
        TestExamPaperListModel p;
        // An empty column leaves the field unset, so the row without a window tests missing times
        // and not empty strings.
        if (!from.isEmpty()) p.fromtime = from;
        if (!to.isEmpty()) p.totime = to;
        p.isGivenTest = attempted;
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        // The enum is compared as an int because the column stores it as one.
        QTEST(int(pillFor(p, now)), "pill");
    }

    void paperChipTexts_data() {
        QTest::addColumn<TestExamPaperListModel>("paper");
        QTest::addColumn<QStringList>("chips");
        // The rank of the top score is left unset on purpose; the chip must then read #1.
        TestExamPaperListModel full;
        full.totalQuestions = 200;
        full.totalMarks = 800;
        full.timeDuration = QStringLiteral("03:30:00");
        full.participantCount = 1500;
        full.highestScore = 180;
        QTest::newRow("full, rank missing is 1")
            << full << QStringList{"200 Qs", "800 marks", "03:30:00", "1.5k attempted", "Top 180 · #1", "Tap to view ranks"};
        TestExamPaperListModel small;
        small.participantCount = 999;
        // A top score of 0 suppresses its chip, even though a rank is set on the next line.
        small.highestScore = 0;
        small.highestScoreRank = 4;
        QTest::newRow("no top score at 0") << small << QStringList{"999 attempted", "Tap to view ranks"};
        QTest::newRow("bare paper") << TestExamPaperListModel{} << QStringList{"Tap to view ranks"};
    }
    void paperChipTexts() {
        QFETCH(TestExamPaperListModel, paper);
        QTEST(texts(paperChips(paper)), "chips");
    }

    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Just the two largest units are shown: 2 days and 5 hours, with the remaining 59 seconds
        // dropped.
        QTest::newRow("days") << qint64(2 * 86400 + 5 * 3600 + 59) << "2d 5h";
        QTest::newRow("26 hours") << qint64(26 * 3600) << "1d 2h";
        // The lower unit stays even when it is zero, giving "3h 0m", and the 30 seconds are cut,
        // not rounded up.
        QTest::newRow("hours") << qint64(3 * 3600 + 30) << "3h 0m";
        QTest::newRow("minutes") << qint64(4 * 60 + 9) << "4m 9s";
        QTest::newRow("seconds") << qint64(59) << "59s";
        QTest::newRow("zero") << qint64(0) << "0s";
    }
    void durations() {
        QFETCH(qint64, seconds);
        QTEST(fmtDuration(seconds), "text");
    }

    void declarationLine() {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        // No declaration time is known, so the line makes no promise about when.
        QCOMPARE(notReadyLine(std::nullopt, now), QStringLiteral("Rankings will be declared soon."));
        QCOMPARE(notReadyLine(now.addSecs(26 * 3600), now), QStringLiteral("Rankings declared in 1d 2h"));
        // 999 ms is less than one whole second and shows as "0s", but the time still lies ahead,
        // so the wording stays with the countdown.
        QCOMPARE(notReadyLine(now.addMSecs(999), now), QStringLiteral("Rankings declared in 0s"));
        // One millisecond past the time is enough to switch from the countdown to the computing
        // text.
        QCOMPARE(notReadyLine(now.addMSecs(-1), now), QStringLiteral("Rankings are being computed…"));
    }

    void mockTitles() {
        // The same object is filled step by step, so each check shows a stronger source taking
        // over: the fixed word "Mock", then the exam's name, then the display name.
        MockScheduleData s;
        QCOMPARE(mockTitle(s), QStringLiteral("Leaderboard - Mock"));
        // The optional needs a value before its name can be set through the arrow on the next
        // line.
        s.examMeta = MockExamMeta{};
        s.examMeta->examName = QStringLiteral("Grand Mock 1");
        QCOMPARE(mockTitle(s), QStringLiteral("Leaderboard - Grand Mock 1"));
        s.displayName = QStringLiteral("Sunday Grand Test");
        QCOMPARE(mockTitle(s), QStringLiteral("Leaderboard - Sunday Grand Test"));
    }

    // Which page shows, what the strip reads, and which entries become rows and which is "You".
    void mockBoard_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<int>("myRank");  // 0: none
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("podium");
        QTest::addColumn<QStringList>("rows");
        // The state hides the board, but the podium and the rows are worked out from the entries
        // alone and ignore the declaration. A caller has to look at the state first.
        QTest::newRow("not declared") << 5 << false << 0 << int(MockBoardState::notDeclared) << true << QStringList{"Rank 4", "Rank 5"};
        QTest::newRow("declared, empty") << 0 << true << 0 << int(MockBoardState::noEntries) << false << QStringList{};
        // Fewer than three entries give no podium, so ranks 1 and 2 must appear as rows or they
        // would be lost.
        QTest::newRow("two: no podium, both rows") << 2 << true << 0 << int(MockBoardState::entries) << false << QStringList{"Rank 1", "Rank 2"};
        // The own rank 2 stands on the podium, so no row reads "You".
        QTest::newRow("three: podium only") << 3 << true << 2 << int(MockBoardState::entries) << true << QStringList{};
        // The podium takes ranks 1 to 3 and the rows start at 4; the entry whose rank equals the
        // own rank 7 is labelled "You".
        QTest::newRow("own row among the rest") << 8 << true << 7 << int(MockBoardState::entries) << true
                                                << QStringList{"Rank 4", "Rank 5", "Rank 6", "You", "Rank 8"};
        QTest::newRow("own rank matches nothing") << 4 << true << 40 << int(MockBoardState::entries) << true << QStringList{"Rank 4"};
    }
    void mockBoard() {
        QFETCH(int, entries);
        QFETCH(int, myRank);
        MockLeaderboardData d;
        QFETCH(bool, declared);
        d.rankDeclared = declared;
        // Scores fall from 199 as the ranks rise from 1, and the names are left empty so that the
        // labels read "Rank" and the number.
        for (int i = 1; i <= entries; ++i) d.top.append({200.0 - i, QString(), i});
        // 0 in the column stands for no rank, which must stay an empty optional and not become
        // rank 0.
        if (myRank) d.myRank = myRank;
        QTEST(int(mockBoardView(false, std::nullopt, d).state), "state");
        QTEST(showsPodium(d), "podium");
        QStringList labels;
        for (const auto& row : rankingRows(d)) labels << rowLabel(row, d.myRank);
        QTEST(labels, "rows");
    }

    // Settles which state wins when several apply: loading beats an error, and an error beats data
    // that is present.
    void mockBoardPrecedence() {
        MockLeaderboardData d;
        d.rankDeclared = true;
        QCOMPARE(int(mockBoardView(true, QStringLiteral("x"), d).state), int(MockBoardState::loading));
        const MockBoardView failed = mockBoardView(false, QStringLiteral("Unable to load leaderboard"), d);
        QCOMPARE(int(failed.state), int(MockBoardState::error));
        QCOMPARE(failed.message, QStringLiteral("Unable to load leaderboard"));
        // Neither loading nor an error nor data: the message fills the gap so that the page is not
        // blank.
        QCOMPARE(mockBoardView(false, std::nullopt, std::nullopt).message, QStringLiteral("No data"));
        // Zero submissions must print as "0". The top score is shown as a whole number, 179.6 as
        // 180, and the average with one decimal, 62.44 as 62.4.
        d.totalSubmissions = 0;
        d.topScore = 179.6;
        d.avgScore = 62.44;
        const MockStats stats = mockStats(d);
        QCOMPARE(QStringList({stats.submissions, stats.top, stats.avg}), QStringList({"0", "180", "62.4"}));
    }

    // The preview card's texts: the summary's two forms, the strip's colour and lines, and one
    // percentage rule (integer division, none below a maximum of 1).
    void previewTexts_data() {
        QTest::addColumn<int>("best");  // -1: none
        QTest::addColumn<int>("rank");  // 0: none
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("inTop10");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Without a best score the summary shows the cohort's average and threshold instead, and
        // the strip names the threshold as the goal.
        QTest::newRow("no best") << -1 << 0 << 200 << "1240 students  ·  Avg 92/200  ·  Top 10%: 141+" << false
                                 << "No valid attempt yet — to break into the top 10% you'll need 141/200 or higher." << "";
        // The gap is the threshold less the best score: 141 - 118 = 23.
        QTest::newRow("best and rank") << 118 << 233 << 200 << "1240 students  ·  Your best: 118/200  ·  #233" << false
                                       << "Your best: 118/200 · Rank #233" << "+23 marks to break into the top 10%.";
        // A best score of 0 is a real result, so the own form is used and the gap is the full 141.
        QTest::newRow("zero is a best") << 0 << 0 << 200 << "1240 students  ·  Your best: 0/200" << false << "Your best: 0/200"
                                        << "+141 marks to break into the top 10%.";
        // Meeting the threshold is enough; the comparison includes equality.
        QTest::newRow("exactly the threshold") << 141 << 90 << 200 << "1240 students  ·  Your best: 141/200  ·  #90" << true
                                               << "Your best: 141/200 · Rank #90" << "You're already in the top 10% on this exam.";
        // A maximum of 0 sends the summary back to the cohort form although a best score exists,
        // while the strip still uses that score: 141 - 50 = 91.
        QTest::newRow("no maximum") << 50 << 3 << 0 << "1240 students  ·  Avg 92/0  ·  Top 10%: 141+" << false
                                    << "Your best: 50/0 · Rank #3" << "+91 marks to break into the top 10%.";
    }
    void previewTexts() {
        QFETCH(int, best);
        QFETCH(int, rank);
        QFETCH(int, max);
        LeaderboardPreview p;
        p.available = true;
        p.totalAttempters = 1240;
        p.avgScore = 92;
        p.top10Threshold = 141;
        p.maxScore = max;
        // The test is for -1, not for zero, so a best score of 0 reaches the model as a value; a
        // rank needs to be above 0.
        if (best >= 0) p.yourBest = best;
        if (rank > 0) p.yourRank = rank;
        QTEST(previewSummary(p), "summary");
        const PositionStrip strip = positionStrip(p);
        QTEST(strip.inTop10, "inTop10");
        QTEST(strip.first, "first");
        QTEST(strip.second, "second");
    }

    void previewPercentagesAndRows() {
        // 149 * 100 / 200 is 74.5, cut to 74 by the integer division.
        QCOMPARE(sharePct(149, 200), std::optional<qint64>(74));
        QCOMPARE(sharePct(5, 0), std::nullopt);
        QCOMPARE(statLine(92, 200), QStringLiteral("92 / 200 (46%)"));
        // With no usable maximum the bracket is left out here, whereas topRowScore below prints 0%
        // in the same case.
        QCOMPARE(statLine(92, 0), QStringLiteral("92 / 0"));
        QCOMPARE(topRowScore(TopRankRow{1, 149, 200, "Asha"}), QStringLiteral("149/200 (74%)"));
        QCOMPARE(topRowScore(TopRankRow{2, 10, 0, ""}), QStringLiteral("10/0 (0%)"));
        // An empty name falls back to the rank.
        QCOMPARE(topRowName(TopRankRow{5, 0, 0, ""}), QStringLiteral("Rank 5"));
        // Ranks past 3 get the bronze medal too, so 5 is a defined input.
        QCOMPARE(QStringList({medal(1), medal(2), medal(3), medal(5)}), QStringList({"🥇", "🥈", "🥉", "🥉"}));
        LeaderboardPreview none;
        QVERIFY(!previewShows(std::nullopt));
        QVERIFY(!previewShows(none));
        // Being available is not enough to show the card; at least one attempter is needed as
        // well, which the last two checks establish.
        none.available = true;
        QVERIFY(!previewShows(none));
        none.totalAttempters = 1;
        QVERIFY(previewShows(none));
    }
};

// The moc include below belongs to this registration's class: Q_OBJECT in a source file needs its
// generated code in the same unit.
REGISTER_TEST(LeaderboardContentTest);
#include "leaderboard_content_test.moc"
