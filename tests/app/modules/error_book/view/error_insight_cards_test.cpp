/*
 * Feeds numbered concept groups and reading recommendations to the card builders and compares the
 * label texts found under a bare host widget with the head of the same list. Qt Test runs a slot
 * once for each row of the slot with the same name plus "_data". Labels are looked up by object
 * name, so renaming one in the cards breaks these checks.
 */
#include <QTest>
#include <QWidget>

#include "app/modules/error_book/store/error_book_models.h"
#include "app/modules/error_book/view/error_insight_cards.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {
QStringList cardTexts(const QWidget& w, const QString& name) {
    QStringList out;
    for (KitText* t : w.findChildren<KitText*>(name)) out << t->text();
    return out;
}
}  // namespace

// The book's insight cards each show only the head of a long reply, in the reply's order.
class ErrorInsightCardsTest : public QObject {
    Q_OBJECT
private slots:
    void conceptChipsCapAtEight_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("shown");
        QTest::newRow("ten") << 10 << 8;
        QTest::newRow("eight") << 8 << 8;
        QTest::newRow("two") << 2 << 2;
    }
    void conceptChipsCapAtEight() {
        QFETCH(int, groups);
        QFETCH(int, shown);
        QList<ConceptErrorGroup> list;
        QStringList expected;
        for (int i = 0; i < groups; ++i) {
            // The counts fall from the list's length to 1, so no two chips read alike and a
            // swapped order shows: of ten groups the first chip is "Concept 0 · 10" and the last
            // one shown is "Concept 7 · 3".
            list << ConceptErrorGroup{QStringLiteral("Concept %1").arg(i), groups - i};
            if (i < shown) expected << QStringLiteral("Concept %1 · %2").arg(i).arg(groups - i);
        }
        QWidget host;
        error_insight_cards::conceptClusters(list, &host);
        QCOMPARE(cardTexts(host, QStringLiteral("conceptChipText")), expected);
    }

    void readingPicksCapAtThree_data() {
        QTest::addColumn<int>("recs");
        QTest::addColumn<int>("shown");
        QTest::newRow("five") << 5 << 3;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("one") << 1 << 1;
    }
    void readingPicksCapAtThree() {
        QFETCH(int, recs);
        QFETCH(int, shown);
        QList<ReadingRecommendation> list;
        QStringList titles, fixes;
        for (int i = 0; i < recs; ++i) {
            // The second value is one more than the title's index, so a mix-up of the two would
            // show.
            list << ReadingRecommendation{QStringLiteral("Chapter %1").arg(i), i + 1};
            if (i < shown) {
                titles << QStringLiteral("Chapter %1").arg(i);
                fixes << QStringLiteral("fixes %1").arg(i + 1);
            }
        }
        QWidget host;
        error_insight_cards::readingRecs(list, &host);
        QCOMPARE(cardTexts(host, QStringLiteral("readingTitle")), titles);
        QCOMPARE(cardTexts(host, QStringLiteral("readingFixes")), fixes);
    }
};

REGISTER_TEST(ErrorInsightCardsTest);
#include "error_insight_cards_test.moc"
