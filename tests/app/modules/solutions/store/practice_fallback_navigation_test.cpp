/*
 * Replays scripted moves on a PracticeFallbackNavigation and records a line after each step, so a
 * row pins the whole path and not just its end. moves_data gives the question count, the script
 * and the expected lines; moves builds a new navigation for each row, checks its opening state,
 * then plays the script. The prompt pair tests a static function that needs no navigation at all.
 */
#include <QTest>

#include "app/modules/solutions/store/practice_fallback_navigation.h"
#include "tests/support/test_registry.h"

// The practice mock's fallback page: where Next and Previous leave the position and its flags,
// when the summary opens, when the system back closes the page, and the tutor's prompt.
class PracticeFallbackNavigationTest : public QObject {
    Q_OBJECT

private slots:
    // Moves: "n" Next, "p" Previous, "b" back; each step's header, first and last flags, and
    // "S" where a Next opened the summary or "C" where back closed the page.
    void moves_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("opening, no question") << 0 << QString() << QStringList{};
        // With no questions the first Next leaves position 1 for "0." and sets the last flag
        // without opening the summary. The second Next stays there and opens it.
        QTest::newRow("next on no question") << 0 << QStringLiteral("nn") << QStringList{"0. last", "0. last S"};
        QTest::newRow("back from the start closes") << 0 << QStringLiteral("b") << QStringList{"1. first C"};
        QTest::newRow("back after a next closes") << 0 << QStringLiteral("nb") << QStringList{"0. last", "0. last C"};
        QTest::newRow("previous at the start") << 0 << QStringLiteral("p") << QStringList{"1. first"};
        // Next goes 1 to 2 to 3, and a third Next opens the summary while the position stays at 3.
        // Previous then gives 2 and back gives 1 without closing. The first flag cannot be read
        // off the header: on returning to 1 the expected line has no "first".
        QTest::newRow("three questions") << 3 << QStringLiteral("nnnpb")
                                         << QStringList{"2.", "3. last", "3. last S", "2.", "1."};
        QTest::newRow("back from the second goes back") << 3 << QStringLiteral("nbb") << QStringList{"2.", "1.", "1. C"};
    }
    void moves() {
        QFETCH(int, count);
        QFETCH(QString, moves);
        QFETCH(QStringList, after);
        PracticeFallbackNavigation nav(count);
        QCOMPARE(nav.header(), QStringLiteral("1."));
        QVERIFY(nav.firstQuestion());
        QVERIFY(!nav.canGoPrevious(false));
        QVERIFY(nav.canGoNext(false));
        // The argument alone decides here: the same new navigation allows Next with false and
        // refuses it with true.
        QVERIFY(!nav.canGoNext(true));
        QStringList seen;
        for (QChar move : moves) {
            QString mark;
            // next() returns true when the summary opens and back() when the page closes. The last
            // branch takes any other letter as back, so a mistyped script still runs.
            if (move == QLatin1Char('n')) mark = nav.next() ? QStringLiteral(" S") : QString();
            else if (move == QLatin1Char('p')) nav.previous();
            else mark = nav.back() ? QStringLiteral(" C") : QString();
            QString line = nav.header();
            if (nav.firstQuestion()) line += QStringLiteral(" first");
            if (nav.lastQuestion()) line += QStringLiteral(" last");
            seen << line + mark;
        }
        QCOMPARE(seen, after);
    }

    void prompt_data() {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("four options") << QStringLiteral("V4R") << QStringLiteral("Which lead?") << QStringList{"V1", "V4R", "V7", "aVL"}
                                      << QStringLiteral("Explain why V4R is the answer to the Question Which lead? and why the remaining V1, V7, aVL are not correct answer");
        // Empty inputs leave the fixed wording as it is, so the doubled spaces in the expected
        // text are intended and must be kept.
        QTest::newRow("no question") << QString() << QString() << QStringList{}
                                     << QStringLiteral("Explain why  is the answer to the Question  and why the remaining  are not correct answer");
    }
    void prompt() {
        QFETCH(QString, correct);
        QFETCH(QString, stem);
        QFETCH(QStringList, titles);
        QFETCH(QString, prompt);
        QCOMPARE(PracticeFallbackNavigation::explanationPrompt(correct, stem, titles), prompt);
    }
};

REGISTER_TEST(PracticeFallbackNavigationTest);
#include "practice_fallback_navigation_test.moc"
