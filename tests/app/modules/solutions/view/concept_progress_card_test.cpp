/*
 * Builds ConceptProgressCard widgets under a host that is never shown, hands them results through
 * showResult() and reads the outcome from the child texts, chipNames() and the hidden and loading
 * states. Checks by text find a KitText by its exact wording, so a changed label fails them just
 * as a missing one does. The host owns the cards and deletes them when it goes out of scope at the
 * end of a test.
 */
#include <QTest>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/view/concept_progress_card.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// The accuracy is passed in rather than worked out from the counts, so callers keep them in step:
// 3 of 7 is given as 0.4286.
ConceptStat stat(const QString& name, int attempted, int correct, double accuracy) {
    ConceptStat s;
    s.conceptId = QStringLiteral("c-") + name;
    s.name = name;
    s.attempted = attempted;
    s.correct = correct;
    s.accuracy = accuracy;
    return s;
}

// Searches all descendants, not just direct children, and returns nullptr when no text matches;
// the callers verify the pointer before they use it.
KitText* textOf(QWidget* root, const QString& text) {
    for (KitText* t : root->findChildren<KitText*>())
        if (t->text() == text) return t;
    return nullptr;
}

}  // namespace

// The card's drawn answer: the average pill's words and colour band, the two sections with their
// counts, the strong section showing only its first eight chips, and no card without concepts.
class ConceptProgressCardTest : public QObject {
    Q_OBJECT

private slots:
    void averagePill_data() {
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("band");
        // Both lower bounds belong to their band: 0.70 is already success and 0.50 already
        // warning, while 0.69 and 0.49 fall one band lower.
        QTest::newRow("0.70 is strong") << 0.70 << QStringLiteral("70% avg") << QStringLiteral("success");
        QTest::newRow("0.69 is middling") << 0.69 << QStringLiteral("69% avg") << QStringLiteral("warning");
        QTest::newRow("0.64 rounds") << 0.64 << QStringLiteral("64% avg") << QStringLiteral("warning");
        QTest::newRow("0.50 is middling") << 0.50 << QStringLiteral("50% avg") << QStringLiteral("warning");
        QTest::newRow("0.49 is weak") << 0.49 << QStringLiteral("49% avg") << QStringLiteral("danger");
    }
    void averagePill() {
        QFETCH(double, average);
        QFETCH(QString, text);
        QFETCH(QString, band);
        QWidget host;
        auto* card = new ConceptProgressCard(&host);
        ConceptProgressResult result;
        // One concept is needed for the card to be drawn at all. Its own accuracy does not affect
        // the pill, which follows averageAccuracy.
        result.weak = {stat(QStringLiteral("Shock"), 7, 3, 0.4286)};
        result.averageAccuracy = average;
        card->showResult(result);
        KitText* pill = textOf(card, text);
        QVERIFY2(pill, qPrintable(text));
        // The expected colour is asked for with the pill itself as the widget, so both sides of
        // the comparison come from the same context.
        const QColor expected = band == QLatin1String("success")   ? AppTokens::success(pill)
                                : band == QLatin1String("warning") ? AppTokens::warning(pill)
                                                                   : AppTokens::danger(pill);
        QCOMPARE(pill->textStyle().color, expected);
    }

    void sectionsCountAllAndShowEightStrong() {
        QWidget host;
        auto* card = new ConceptProgressCard(&host);
        ConceptProgressResult result;
        result.weak = {stat(QStringLiteral("Shock"), 7, 3, 0.4286), stat(QStringLiteral("Sepsis"), 4, 1, 0.25)};
        QStringList strongNames;
        // Twelve is more than the eight chips drawn, so the count in the heading and the number of
        // chips must differ.
        for (int i = 1; i <= 12; ++i) {
            strongNames << QStringLiteral("Strong %1").arg(i);
            result.strong << stat(strongNames.last(), 10, 9, 0.9);
        }
        result.averageAccuracy = 0.64;
        card->showResult(result);
        QVERIFY(!card->loading());
        QVERIFY(textOf(card, QStringLiteral("NEEDS WORK · 2")));
        QVERIFY(textOf(card, QStringLiteral("STRONG · 12")));
        // Weak names come first, then strong ones in the given order: 2 + 8 = 10 chips.
        QCOMPARE(card->chipNames(), QStringList({QStringLiteral("Shock"), QStringLiteral("Sepsis")}) + strongNames.mid(0, 8));
    }

    void nothingToShowDrawsNoCard() {
        QWidget host;
        auto* card = new ConceptProgressCard(&host);
        ConceptProgressResult empty;
        // An average alone does not make the card appear; without weak or strong concepts it stays
        // hidden.
        empty.averageAccuracy = 0.8;
        card->showResult(empty);
        // isVisible() would be false for any card here because the host is not shown; isHidden()
        // tells that the card itself was hidden.
        QVERIFY(card->isHidden());
        QVERIFY(card->chipNames().isEmpty());
        auto* failed = new ConceptProgressCard(&host);
        // No result at all also ends the loading state, so the card does not wait on after a
        // failure.
        failed->showResult(std::nullopt);
        QVERIFY(failed->isHidden());
        QVERIFY(!failed->loading());
    }
};

REGISTER_TEST(ConceptProgressCardTest);
#include "concept_progress_card_test.moc"
