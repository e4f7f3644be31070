/*
 * Covers two cards: the series card, built from a progress summary, and the score arc, built from
 * a list of attempts. scoreArc filters and sorts the attempts first, then derives the change, the
 * average step and the projection, and arcSubtitle and the plateau note put these into words. The
 * bar functions take plain numbers and are tested on their own.
 */
#include <QTest>

#include "app/modules/mock_report/store/progress_content.h"
#include "tests/support/test_registry.h"

using namespace progress_content;
using exam_attempts_model::Attempt;

namespace {

// The maximum defaults to 200, so the calls below give just the marks and the three counts that
// decide validity.
Attempt attempt(qint64 number, qint64 marks, qint64 correct, qint64 incorrect, qint64 skipped, qint64 total = 200) {
    Attempt a;
    a.isAttemptcount = number;
    a.mymark = marks;
    a.correctAnswers = correct;
    a.incorrectAnswers = incorrect;
    a.skippedAnswers = skipped;
    a.totalMarks = total;
    return a;
}

}  // namespace

// The series card's trend table, percentage colours, title and pills, and the score arc's
// validity rule, rounding, projection, plateau and bars.
class MockProgressContentTest : public QObject {
    Q_OBJECT
private slots:
    void trends_data() {
        QTest::addColumn<QString>("trend");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        // Tones are stored as int so that the column needs no metatype declaration for the enum.
        QTest::newRow("improving") << "improving" << "IMPROVING" << int(progress_content::Tone::green);
        QTest::newRow("declining") << "declining" << "DECLINING" << int(progress_content::Tone::red);
        QTest::newRow("mixed") << "mixed" << "MIXED" << int(progress_content::Tone::accent);
        QTest::newRow("flat") << "flat" << "STEADY" << int(progress_content::Tone::muted);
        // An empty trend falls back to the same label and tone as "flat".
        QTest::newRow("missing") << "" << "STEADY" << int(progress_content::Tone::muted);
    }
    void trends() {
        QFETCH(QString, trend);
        QTEST(trendOf(trend).label, "label");
        QTEST(int(trendOf(trend).tone), "tone");
    }

    void pctTones_data() {
        QTest::addColumn<int>("pct");  // -1: none
        QTest::addColumn<int>("tone");
        // Both limits belong to the higher band: 70 is already green, and 50 is already accent.
        QTest::newRow("70 green") << 70 << int(progress_content::Tone::green);
        QTest::newRow("69 accent") << 69 << int(progress_content::Tone::accent);
        QTest::newRow("50 accent") << 50 << int(progress_content::Tone::accent);
        QTest::newRow("49 red") << 49 << int(progress_content::Tone::red);
        QTest::newRow("none muted") << -1 << int(progress_content::Tone::muted);
    }
    void pctTones() {
        QFETCH(int, pct);
        // The column holds plain ints, so -1 stands for an absent percentage and is turned into an
        // empty optional here.
        QTEST(int(pctTone(pct < 0 ? std::nullopt : std::optional<qint64>(pct))), "tone");
    }

    void series() {
        exam_insights::SeriesProgress p;
        p.summary.attemptedCount = 1;
        p.summary.totalCount = 6;
        p.summary.avgPct = 64;
        p.summary.bestExamName = QStringLiteral("Grand Mock 2");
        p.summary.weakestExamName = QStringLiteral("Grand Mock 2");
        QVERIFY(!seriesShows(p, false));  // no exams
        // A default row is enough, since the card's visibility depends here on there being an
        // exam, not on what it holds.
        p.exams.append(exam_insights::SeriesExamRow{});
        QVERIFY(seriesShows(p, false));
        // The same progress is shown with false and hidden with true while one mock has been
        // attempted.
        QVERIFY(!seriesShows(p, true));  // one attempted mock
        QCOMPARE(seriesTitle(p.summary), QStringLiteral("1/6 mocks · Avg 64%"));
        // The weakest equal to the best is left out.
        QCOMPARE(seriesPills(p.summary), (QList<Pill>{{"Avg score", "64%", false, false}, {"Best", "Grand Mock 2", true, false}}));
        p.summary.weakestExamName = QStringLiteral("Grand Mock 5");
        // The two flags mark the best and the weakest pill, and both are false for the average.
        QCOMPARE(seriesPills(p.summary).last(), (Pill{"Weakest", "Grand Mock 5", false, true}));
        // The names and the average are still set, so the attempted count alone empties the pills.
        p.summary.attemptedCount = 0;
        QVERIFY(seriesPills(p.summary).isEmpty());
    }

    // Attempts that answered under a fifth of what they saw do not count; the rest sort by number.
    void arc() {
        // Attempt 2 answered 2 of 100 and drops out, while attempt 4 with 20 of 100 sits exactly
        // on a fifth and counts. In order, the marks are 120, 150 and 149. The change is 149 - 120
        // = 29, over two steps 14.5, and the projection is 149 + 15 = 164.
        const auto arc = scoreArc({attempt(3, 150, 40, 10, 50), attempt(1, 120, 30, 10, 60), attempt(2, 5, 1, 1, 98),
                                   attempt(4, 149, 10, 10, 80)},
                                  0);
        QVERIFY(arc);
        QCOMPARE(arc->attemptNumbers, (QList<qint64>{1, 3, 4}));
        QCOMPARE(arc->maxMarks, qint64(200));  // from the first valid attempt
        QCOMPARE(arc->change, qint64(29));
        QCOMPARE(arc->perAttempt, qint64(15));  // 14.5 rounds away from zero
        QCOMPARE(arc->projected, qint64(164));
        QVERIFY(arc->plateau.isEmpty());
        QCOMPARE(arcSubtitle(*arc), QStringLiteral("+29 marks across 3 attempts  ·  ~164 / 200 projected"));
        // A single attempt has no step to measure, so there is no arc.
        QVERIFY(!scoreArc({attempt(1, 100, 30, 10, 60)}, 200));
        // An attempt with zero counts is not valid, which leaves one of the two and again no arc.
        QVERIFY(!scoreArc({attempt(1, 100, 0, 0, 0), attempt(2, 100, 30, 10, 60)}, 200));
    }

    void plateauAndClamp() {
        // The marks 140, 141 and 143 lie 3 apart, and that spread appears in the note.
        const auto flat = scoreArc({attempt(1, 140, 40, 10, 50), attempt(2, 141, 40, 10, 50), attempt(3, 143, 40, 10, 50)}, 200);
        QVERIFY(flat);
        QVERIFY(flat->plateau.startsWith(QStringLiteral("Your last 3 attempts are within 3 marks of each other")));
        const auto falling = scoreArc({attempt(1, 30, 40, 10, 50), attempt(2, 5, 40, 10, 50)}, 200);
        QCOMPARE(falling->projected, qint64(0));  // 5 − 25 clamps to 0
        QCOMPARE(arcSubtitle(*falling), QStringLiteral("-25 marks across 2 attempts  ·  ~0 / 200 projected"));
        // The step is 45, so 195 + 45 = 240 is held at the maximum of 200.
        const auto rising = scoreArc({attempt(1, 150, 40, 10, 50), attempt(2, 195, 40, 10, 50)}, 200);
        QCOMPARE(rising->projected, qint64(200));
    }

    void bars_data() {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<qint64>("highest");
        QTest::addColumn<double>("height");
        QTest::newRow("highest fills") << qint64(150) << qint64(150) << 66.0;
        // The heights scale with the score: 75 of 150 is half of the full 66.
        QTest::newRow("half") << qint64(75) << qint64(150) << 33.0;
        // 1 of 150 would be 0.44 high, so the minimum of 4 applies.
        QTest::newRow("tiny at least 4") << qint64(1) << qint64(150) << 4.0;
        QTest::newRow("zero") << qint64(0) << qint64(150) << 4.0;
        QTest::newRow("negative") << qint64(-4) << qint64(150) << 4.0;
        // With a highest score of 0 there is nothing to divide by, and the bar gets the minimum
        // height.
        QTest::newRow("no highest") << qint64(3) << qint64(0) << 4.0;
    }
    void bars() {
        QFETCH(qint64, score);
        QFETCH(qint64, highest);
        QTEST(barHeight(score, highest, 90), "height");
    }

    void barLabels() {
        QCOMPARE(barLabel(2, 143, 200), QStringLiteral("A2  71%"));  // 71.5 truncated
        // A maximum of 0 gives 0% instead of a division by zero.
        QCOMPARE(barLabel(1, 143, 0), QStringLiteral("A1  0%"));
    }
};

REGISTER_TEST(MockProgressContentTest);
#include "progress_content_test.moc"
