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

// The concept map view: its connections and their verdicts, and how the map lays out its nodes.
// A node keeps its size whatever its label (32 for the root, 24 on the ring); the label wraps
// within 58 or 42 onto two lines at most and a longer one is cut with "…" (the node then has the
// full label as a tooltip).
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
        QTest::addColumn<bool>("whole");
        QTest::newRow("short on the ring") << "ECG" << false << true;
        QTest::newRow("two short words on the root") << "Heart failure" << true << true;
        QTest::newRow("a word longer than a line") << "Echocardiographically-guided-pericardiocentesis" << false << false;
        QTest::newRow("a note's heading on the root") << "Heart failure with reduced ejection fraction" << true << false;
        QTest::newRow("long on the ring") << "Mineralocorticoid receptor antagonist with a loop diuretic" << false << false;
        QTest::newRow("empty") << "" << false << true;
    }
    void nodeLabelsFit() {
        QFETCH(QString, label);
        QFETCH(bool, isRoot);
        QFETCH(bool, whole);
        const QFont font = ConceptMapMode::nodeFont(QFont(), isRoot);
        const ConceptMapMode::NodeLook look = ConceptMapMode::nodeLook(label, isRoot, font);
        // The circle never grows for its label.
        QCOMPARE(look.radius, isRoot ? 32.0 : 24.0);
        const double wrap = isRoot ? 58 : 42;
        QVERIFY(look.lines.size() <= 2);
        QCOMPARE(look.lines.isEmpty(), label.isEmpty());
        const QFontMetricsF fm(font);
        for (const QString& line : look.lines) QVERIFY2(fm.horizontalAdvance(line) <= wrap + 0.5, qPrintable(line));
        // The lines are the label's own text in order; a cut one ends the label with "…".
        QString shown = look.lines.join(QString());
        QCOMPARE(!look.elided, whole);
        if (look.elided) {
            QCOMPARE(look.lines.size(), 2);
            QVERIFY(shown.endsWith(QChar(0x2026)));
            shown.chop(1);
        }
        shown.remove(QLatin1Char(' '));
        const QString text = QString(label).remove(QLatin1Char(' '));
        QVERIFY2(whole ? shown == text : text.startsWith(shown), qPrintable(look.lines.join(QLatin1Char('|'))));
    }

    // The ring: radius min(w, h) / 2.4 around the centre, the first node straight above, the
    // others following clockwise; every node of its fixed size lies inside the square.
    void ringLayout() {
        VozazaConceptMap map;
        map.nodes.append({QStringLiteral("c1"), QStringLiteral("Loop diuretic"), false});
        map.nodes.append({QStringLiteral("root"), QStringLiteral("Heart failure"), true});
        for (int i = 2; i <= 4; ++i) map.nodes.append({QStringLiteral("c%1").arg(i), QStringLiteral("Mineralocorticoid receptor antagonist %1").arg(i), false});
        const double side = 360, R = side / 2.4;
        const QHash<QString, QPointF> at = ConceptMapMode::layout(map, side, side);
        QCOMPARE(at.size(), 5);
        QCOMPARE(at.value(QStringLiteral("root")), QPointF(180, 180));
        const QList<QPointF> expected{{180, 180 - R}, {180 + R, 180}, {180, 180 + R}, {180 - R, 180}};
        for (int i = 1; i <= 4; ++i) {
            const QPointF c = at.value(QStringLiteral("c%1").arg(i));
            QVERIFY2(std::abs(c.x() - expected[i - 1].x()) < 1e-9 && std::abs(c.y() - expected[i - 1].y()) < 1e-9, qPrintable(QStringLiteral("c%1").arg(i)));
            QVERIFY(c.x() - 24 >= 0 && c.y() - 24 >= 0 && c.x() + 24 <= side && c.y() + 24 <= side);
        }
        // Only the root: nothing is drawn, not even the root.
        VozazaConceptMap lone;
        lone.nodes.append({QStringLiteral("root"), QStringLiteral("Heart failure"), true});
        QVERIFY(ConceptMapMode::layout(lone, side, side).isEmpty());
    }
};

REGISTER_TEST(ConceptMapModeTest);
#include "concept_map_mode_test.moc"
