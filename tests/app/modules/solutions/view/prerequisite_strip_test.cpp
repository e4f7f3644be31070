#include <QTest>
#include <QWidget>

#include "app/modules/solutions/view/prerequisite_strip.h"
#include "app/services/solution_review/related_content.h"
#include "tests/support/test_registry.h"

namespace {

PrerequisiteConcept concept_(const QString& name, const QString& edgeKind) {
    PrerequisiteConcept c;
    c.name = name;
    c.edgeKind = edgeKind;
    return c;
}

// The chips' spoken names, in the order they stand.
QStringList chipNames(const PrerequisiteStrip& strip) {
    QStringList names;
    for (QWidget* w : strip.findChildren<QWidget*>())
        if (w->accessibleName().contains(QLatin1String(": "))) names << w->accessibleName();
    return names;
}

}  // namespace

// "Learn first": one chip per concept in the order received, a true prerequisite told apart from
// a concept that merely occurs with the question, and no strip when there is nothing to learn.
class PrerequisiteStripTest : public QObject {
    Q_OBJECT

private slots:
    void chipsFollowTheEdgeKind() {
        QWidget host;
        auto* strip = new PrerequisiteStrip(QStringLiteral("question"), QStringLiteral("q1"), &host);
        strip->showConcepts({concept_(QStringLiteral("Coronary anatomy"), QStringLiteral("prereq")),
                             concept_(QStringLiteral("ECG leads"), QStringLiteral("co_occur")),
                             concept_(QStringLiteral("Troponin kinetics"), QStringLiteral("prerequisite"))});
        QVERIFY(!strip->isHidden());
        QCOMPARE(strip->chipNames(), (QStringList{"Coronary anatomy", "ECG leads", "Troponin kinetics"}));
        QCOMPARE(chipNames(*strip), (QStringList{"Prerequisite: Coronary anatomy", "Related concept: ECG leads",
                                                 "Related concept: Troponin kinetics"}));
    }

    void nothingToLearnHidesTheStrip() {
        QWidget host;
        auto* strip = new PrerequisiteStrip(QStringLiteral("question"), QStringLiteral("q1"), &host);
        strip->showConcepts({});
        QVERIFY(strip->isHidden());
        QVERIFY(strip->chipNames().isEmpty());
    }
};

REGISTER_TEST(PrerequisiteStripTest);
#include "prerequisite_strip_test.moc"
