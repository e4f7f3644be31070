/*
 * Checks how DistributionWording turns option shares and the student's pick into a headline, a
 * tone and a body text. A table of questions, with C as the correct option, goes through
 * DistributionWording::of, and the exact texts are compared. Two further tests cover questions
 * that yield no wording and the merging of a server note into wording already made. The numbers
 * sit close to the points where the text changes, so a changed threshold or rounding rule shows up
 * here.
 */
#include <QTest>

#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "tests/support/test_registry.h"

namespace {

// Four options A-D with the given shares (negative: none known); C is correct.
AttemptQuestion withShares(QList<double> shares, const QString& selected) {
    // C is correct throughout, so the third share in a row is that of the right answer. An empty
    // selection leaves selectedOption unset, which means no pick rather than a pick with an empty
    // name.
    AttemptQuestion q;
    q.correctOption = QStringLiteral("C");
    if (!selected.isEmpty()) q.selectedOption = selected;
    for (int i = 0; i < shares.size(); ++i)
        q.options << AttemptOption{QString(QChar(u'A' + i)), {}, {}, shares[i] < 0 ? std::nullopt : std::optional(shares[i])};
    return q;
}

}  // namespace

// How the answer distribution card words the shares for each kind of pick, and when a server
// note replaces that wording.
class DistributionWordingTest : public QObject {
    Q_OBJECT

private slots:
    void wording_data() {
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("body");
        using T = DistributionWording::Tone;
        // 65.5 is shown as 66. The largest wrong share, 20 for B, is too small to be called a
        // trap, and 66 still gets the "tougher" advice that 70 no longer gets.
        QTest::newRow("no pick, no big trap") << QList<double>{10, 20, 65.5, 4.5} << "" << "66% picked the right answer (C)" << int(T::accent) << "A tougher one — read the explanation closely.";
        QTest::newRow("no pick, a trap") << QList<double>{10, 45, 40, 5} << "" << "45% picked B — the #1 trap" << int(T::warning) << "Read why C is correct in the explanation below; the distinction is subtle.";
        // A and B both have 40, and the first in option order is named.
        QTest::newRow("trap tie: earliest") << QList<double>{40, 40, 20, 0} << "" << "40% picked A — the #1 trap" << int(T::warning) << "Read why C is correct in the explanation below; the distinction is subtle.";
        QTest::newRow("right with the majority") << QList<double>{10, 10, 70, 10} << "C" << "You're with the majority — 70% got this right" << int(T::success) << "Solid — this concept is well anchored.";
        QTest::newRow("right, sharp pick") << QList<double>{50, 15, 35, 0} << "C" << "Sharp pick — only 35% chose C" << int(T::success) << "Most students missed this. You're ahead of the curve.";
        QTest::newRow("right, in between") << QList<double>{30, 10, 60, 0} << "C" << "Right answer · 60% of students agreed" << int(T::success) << "Above-average pick. Verify the reasoning in the explanation.";
        // A counts as the trap because it leads the wrong options; C's higher 50 does not matter.
        QTest::newRow("wrong, the trap") << QList<double>{40, 10, 50, 0} << "A" << "You picked A — the #1 trap (40%)" << int(T::warning) << "This is the most common wrong answer. Check the explanation for the specific qualifier that rules it out.";
        // A leads the wrong options here too, but at 20 that is not enough for the trap wording.
        QTest::newRow("wrong, near miss") << QList<double>{20, 10, 70, 0} << "A" << "20% picked A — a near miss" << int(T::danger) << "The right answer (C) was picked by 70%. Read the explanation to lock in the distinction.";
        // 19.4 rounds to 19 and falls below the near miss, while 19.5 in the next row rounds to 20
        // and reaches it.
        QTest::newRow("wrong, rare") << QList<double>{19.4, 10, 70.6, 0} << "A" << "Only 19% picked A — not a common trap" << int(T::danger) << "You may have misread the question. Look for qualifiers like 'EXCEPT', 'NOT', or 'LEAST likely'.";
        // 70.5 is the telling value: it becomes 71, where rounding halves to the even number would
        // give 70.
        QTest::newRow("half rounds away from zero") << QList<double>{19.5, 10, 70.5, 0} << "A" << "20% picked A — a near miss" << int(T::danger) << "The right answer (C) was picked by 71%. Read the explanation to lock in the distinction.";
        QTest::newRow("no pick, most got it") << QList<double>{10, 15, 70, 5} << "" << "70% picked the right answer (C)" << int(T::accent)
                                              << "Most students got this right — make sure you can too.";
        // 39.5 is worded as 40 and is no longer a sharp pick, so the text agrees with the number
        // shown.
        QTest::newRow("right at 39.5 rounds to 40") << QList<double>{40, 15.5, 39.5, 5} << "C" << "Right answer · 40% of students agreed"
                                                    << int(T::success) << "Above-average pick. Verify the reasoning in the explanation.";
        // A and D have no known share. The card still appears because B and C have theirs, and the
        // picked D is worded as 0%.
        QTest::newRow("unknown shares count as 0") << QList<double>{-1, 30, 70, -1} << "D" << "Only 0% picked D — not a common trap" << int(T::danger) << "You may have misread the question. Look for qualifiers like 'EXCEPT', 'NOT', or 'LEAST likely'.";
    }
    void wording() {
        QFETCH(QList<double>, shares);
        QFETCH(QString, selected);
        QFETCH(QString, headline);
        QFETCH(int, tone);
        QFETCH(QString, body);
        const std::optional<DistributionWording> w = DistributionWording::of(withShares(shares, selected));
        // Must come before the values are read: a failed QVERIFY leaves the function, so an empty
        // optional is not dereferenced.
        QVERIFY(w);
        QCOMPARE(w->headline, headline);
        QCOMPARE(int(w->tone), tone);
        QCOMPARE(w->body, body);
    }

    // Shares that are all zero or unknown give no wording, even with a pick, and neither does a
    // question without options.
    void noSharesNoCard() {
        QVERIFY(!DistributionWording::of(withShares({0, 0, -1, 0}, QStringLiteral("A"))));
        QVERIFY(!DistributionWording::of(AttemptQuestion{}));
    }

    void serverNote() {
        const DistributionWording local = *DistributionWording::of(withShares({20, 10, 70, 0}, QStringLiteral("A")));
        // A headline of blanks cancels the whole note: its body and tone are dropped too, and the
        // result equals the local wording.
        QCOMPARE(local.withNote(QStringLiteral("   "), QStringLiteral("ignored"), QStringLiteral("success")), local);
        // The note brings a headline and a tone but no body, so the result mixes both sources, and
        // "warn" maps to warning.
        const DistributionWording noted = local.withNote(QStringLiteral("Classic distractor"), QString(), QStringLiteral("warn"));
        QCOMPARE(noted.headline, QStringLiteral("Classic distractor"));
        QCOMPARE(noted.body, local.body);  // an empty note body keeps the local advice
        QCOMPARE(noted.tone, DistributionWording::Tone::warning);
        // The local tone is danger, so accent can only come from the note's "info".
        QCOMPARE(local.withNote(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("info")).tone, DistributionWording::Tone::accent);
    }
};

REGISTER_TEST(DistributionWordingTest);
#include "distribution_wording_test.moc"
