#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "app/modules/recall/view/concept_map_mode.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {
// A map of three connections around "Hypertension", the last to a node no node list holds.
VozazaItem mapItem() {
    VozazaItem item;
    item.id = QStringLiteral("cm-1");
    item.mode = VozazaMode::conceptMap;
    item.conceptMapPayload = Json{
        {"nodes", Json::array({Json{{"id", "ht"}, {"label", "Hypertension"}, {"root", true}}, Json{{"id", "lvh"}, {"label", "LVH"}},
                               Json{{"id", "acei"}, {"label", "ACE inhibitor"}}})},
        {"edges", Json::array({Json{{"from", "ht"}, {"to", "lvh"}, {"label", "causes"}}, Json{{"from", "acei"}, {"to", "ht"}, {"label", "treated by ace inhibitors"}},
                               Json{{"from", "acei"}, {"to", "k"}, {"label", "inhibits"}}})}};
    return item;
}
}  // namespace

// A node's label on the concept map is read whole: its words wrap onto as many lines as it needs,
// each line within the circle at its height, and the circle grows to hold them; only a word
// longer than the largest circle is shortened with "…" (its node then has the full label as a
// tooltip). The ring is drawn in so a grown node stays on the map.
class ConceptMapModeTest : public QObject {
    Q_OBJECT
private slots:
    // A map with many connections scrolls under a short window: the Reveal button stays in sight.
    void manyConnectionsScroll() {
        RecallModeWorld w;
        VozazaItem item = mapItem();
        Json edges = Json::array();
        for (int i = 0; i < 14; ++i) edges.push_back(Json{{"from", "ht"}, {"to", "lvh"}, {"label", "causes"}});
        (*item.conceptMapPayload)["edges"] = edges;
        ConceptMapMode mode(item, w.rate());
        mode.resize(1280, 480);
        mode.show();
        QCoreApplication::processEvents();
        QCOMPARE(mode.fields().size(), 14);
        QWidget* reveal = mode.findChild<QWidget*>(QStringLiteral("conceptMapReveal"));
        QVERIFY(reveal && reveal->isVisible());
        const QRect at(reveal->mapTo(&mode, QPoint(0, 0)), reveal->size());
        QCOMPARE(mode.height(), 480);  // the rows do not stretch the window past the screen
        QVERIFY2(mode.rect().contains(at), qPrintable(QStringLiteral("Reveal at %1,%2 in %3 high").arg(at.x()).arg(at.y()).arg(mode.height())));
    }

    // Each connection is judged on its own answer, the expected text inside a longer answer
    // passing too; the share of right answers rates the card, the chips show the expected texts.
    void reveal_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("2 of 3: hard") << QStringList{"mainly causes", "ACE inhibitor!", "in"} << int(VozazaRating::hard) << false
                                      << QStringList{"conceptPassed", "conceptPassed", "conceptFailed"};
        QTest::newRow("3 of 3: good") << QStringList{"causes", "treated by ace", "inhibits"} << int(VozazaRating::good) << true
                                      << QStringList{"conceptPassed", "conceptPassed", "conceptPassed"};
        QTest::newRow("1 of 3: again") << QStringList{"ca", "", "inhibits it"} << int(VozazaRating::again) << false
                                       << QStringList{"conceptFailed", "conceptFailed", "conceptPassed"};
    }
    void reveal() {
        QFETCH(QStringList, typed);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        QFETCH(QStringList, chips);
        RecallModeWorld w;
        ConceptMapMode mode(mapItem(), w.rate());
        mode.resize(1280, 640);
        mode.show();
        QCOMPARE(mode.fields().size(), 3);
        QCOMPARE(mode.fields()[0]->lineEdit()->placeholderText(), QStringLiteral("relationship…"));
        w.clock.advance(4000);
        for (int i = 0; i < typed.size(); ++i) QTest::keyClicks(mode.fields()[i]->lineEdit(), typed[i]);
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("conceptMapReveal")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 4000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(mode.findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("conceptResultText")), (QStringList{"causes", "treated by ace inhibitors", "inhibits"}));
        QStringList marks;
        for (QWidget* chip : mode.findChildren<QWidget*>(QStringLiteral("conceptResult")))
            marks << (chip->findChild<KitIconView*>(QStringLiteral("resultChipIcon"))->name() == QLatin1String("check") ? "conceptPassed" : "conceptFailed");
        QCOMPARE(marks, chips);
    }

    // At a 900-wide window a connection's label and its revealed chip wrap onto two lines; each
    // row takes the height its wrapped texts need, none is cut to one line.
    void wrappedRowsTakeTheirHeight() {
        RecallModeWorld w;
        ConceptMapMode mode(mapItem(), w.rate());
        mode.resize(900, 640);
        mode.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mode));
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("conceptMapReveal")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QList<KitText*> texts;
        for (KitText* t : mode.findChildren<KitText*>())
            if (t->isVisible() && (t->text().contains(QStringLiteral(" → ")) || t->objectName() == QLatin1String("conceptResultText"))) texts << t;
        QCOMPARE(texts.size(), 6);
        bool wrapped = false;
        for (KitText* t : texts) {
            const int needs = t->heightForWidth(t->width());
            wrapped = wrapped || needs > QFontMetrics(t->font()).lineSpacing() * 3 / 2;
            QVERIFY2(t->height() >= needs, qPrintable(QStringLiteral("\"%1\" is %2 wide and %3 high, needs %4")
                                                          .arg(t->text()).arg(t->width()).arg(t->height()).arg(needs)));
        }
        QVERIFY2(wrapped, "no text wrapped at this width: the case does not show the fault");
    }

    void nodeLabelsFit_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("isRoot");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("whole");
        QTest::newRow("one long word on the ring") << "Troponin" << false << QStringList{"Troponin"} << true;
        QTest::newRow("a word longer than the largest circle") << "Echocardiographically-guided-pericardiocentesis" << false << QStringList() << false;
        QTest::newRow("two words on the root") << "Acute coronary syndromes" << true << QStringList() << true;
        QTest::newRow("short") << "ECG" << false << QStringList{"ECG"} << true;
        QTest::newRow("a note's heading on the root") << "Heart failure with reduced ejection fraction" << true << QStringList() << true;
        QTest::newRow("long on the ring") << "Mineralocorticoid receptor antagonist with a loop diuretic" << false << QStringList() << true;
    }
    void nodeLabelsFit() {
        QFETCH(QString, label);
        QFETCH(bool, isRoot);
        QFETCH(QStringList, lines);
        QFETCH(bool, whole);
        const QFont font = ConceptMapMode::nodeFont(QFont(), isRoot);
        const ConceptMapMode::NodeLook look = ConceptMapMode::nodeLook(label, isRoot, font);
        const double base = isRoot ? 32 : 24;
        QVERIFY(look.radius >= base && look.radius <= base * 2.5);
        QVERIFY(!look.lines.isEmpty());
        const QFontMetricsF fm(font);
        // Every line inside the circle: no wider than the chord at its farther edge.
        const double h = fm.height();
        for (int i = 0; i < look.lines.size() && !look.elided; ++i) {
            const double top = -h * look.lines.size() / 2 + i * h;
            const double far = std::max(std::abs(top), std::abs(top + h));
            QVERIFY2(far < look.radius, qPrintable(look.lines[i]));
            QVERIFY2(fm.horizontalAdvance(look.lines[i]) <= 2 * std::sqrt(look.radius * look.radius - far * far), qPrintable(look.lines[i]));
        }
        // Each line is the label's own words, in order; only the last may end cut with "…".
        const QString shown = look.lines.join(QLatin1Char(' '));
        QCOMPARE(!look.elided, whole);
        if (look.elided) {
            QVERIFY(look.lines.last().endsWith(QChar(0x2026)));
        } else {
            QCOMPARE(shown, label);
        }
        if (!lines.isEmpty()) QCOMPARE(look.lines, lines);
    }

    // Nodes grown for their labels stay on the map: each ring node lies wholly inside the square.
    void grownNodesStayOnTheMap() {
        VozazaConceptMap map;
        map.nodes.append({QStringLiteral("root"), QStringLiteral("Heart failure"), true});
        for (int i = 1; i <= 4; ++i) map.nodes.append({QStringLiteral("c%1").arg(i), QStringLiteral("Mineralocorticoid receptor antagonist %1").arg(i), false});
        const QFont font = ConceptMapMode::nodeFont(QFont(), false);
        const double r = ConceptMapMode::nodeLook(map.nodes[1].label, false, font).radius;
        QVERIFY(r > 24);
        const double side = 360;
        const QHash<QString, QPointF> at = ConceptMapMode::layout(map, side, side, r);
        for (int i = 1; i <= 4; ++i) {
            const QPointF c = at.value(QStringLiteral("c%1").arg(i));
            QVERIFY2(c.x() - r >= 0 && c.y() - r >= 0 && c.x() + r <= side && c.y() + r <= side, qPrintable(QStringLiteral("c%1").arg(i)));
        }
    }
};

REGISTER_TEST(ConceptMapModeTest);
#include "concept_map_mode_test.moc"
