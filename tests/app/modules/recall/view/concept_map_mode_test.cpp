#include <QFontMetricsF>
#include <QTest>

#include "app/modules/recall/view/concept_map_mode.h"
#include "tests/support/test_registry.h"

// A node's label on the concept map: every line within the circle's text width, whole words
// that fit shown whole (the circle grows for a long word), and a label too long for two lines
// shortened with "…" (its node then has the full label as a tooltip).
class ConceptMapModeTest : public QObject {
    Q_OBJECT
private slots:
    void nodeLabelsFit_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("isRoot");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one long word on the ring") << "Troponin" << false << QStringList{"Troponin"};
        QTest::newRow("a word longer than the largest circle") << "Echocardiographically" << false << QStringList();
        QTest::newRow("two words on the root") << "Acute coronary syndromes" << true << QStringList();
        QTest::newRow("short") << "ECG" << false << QStringList{"ECG"};
        QTest::newRow("too long for two lines") << "Mineralocorticoid receptor antagonist with a loop diuretic" << false << QStringList();
    }
    void nodeLabelsFit() {
        QFETCH(QString, label);
        QFETCH(bool, isRoot);
        QFETCH(QStringList, lines);
        const QFont font = ConceptMapMode::nodeFont(QFont(), isRoot);
        const ConceptMapMode::NodeLook look = ConceptMapMode::nodeLook(label, isRoot, font);
        const double base = isRoot ? 32 : 24;
        QVERIFY(look.radius >= base && look.radius <= base * 1.5);
        QVERIFY(!look.lines.isEmpty() && look.lines.size() <= 2);
        const QFontMetricsF fm(font);
        for (const QString& line : look.lines)
            QVERIFY2(fm.horizontalAdvance(line) <= 2 * look.radius - 6, qPrintable(line));
        // Each line is the label's own words, in order; only the last may end cut with "…".
        const QString shown = look.lines.join(QLatin1Char(' '));
        if (look.elided) {
            QVERIFY(look.lines.last().endsWith(QChar(0x2026)));
            QVERIFY(label.startsWith(shown.chopped(1).trimmed()));
        } else {
            QCOMPARE(shown, label);
        }
        if (!lines.isEmpty()) QCOMPARE(look.lines, lines);
        if (label.size() > 40) QVERIFY(look.elided);
    }
};

REGISTER_TEST(ConceptMapModeTest);
#include "concept_map_mode_test.moc"
