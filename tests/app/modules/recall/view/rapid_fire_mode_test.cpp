#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/recall/view/rapid_fire_mode.h"
#include "app/widgets/kit_text.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

QStringList rapidTexts(const QWidget* w, const char* name) {
    QStringList out;
    for (const KitText* t : w->findChildren<KitText*>(QLatin1String(name))) out << t->text();
    return out;
}

}  // namespace

// The rapid-fire countdown: its header on each side of the 3-second turn, a timed-out answer
// missed even when it matched, and the verdict's lines.
class RapidFireModeTest : public QObject {
    Q_OBJECT
private slots:
    void countdownAndVerdict_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("waitOut");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("right in time") << "V4R" << false << "Correct" << "Answer: V4R";
        QTest::newRow("right but timed out") << "V4R" << true << "Missed" << "You: V4R\nAnswer: V4R";
        QTest::newRow("nothing typed") << "" << true << "Missed" << "You: —\nAnswer: V4R";
        QTest::newRow("wrong") << "V1" << false << "Missed" << "You: V1\nAnswer: V4R";
    }
    void countdownAndVerdict() {
        QFETCH(QString, typed);
        QFETCH(bool, waitOut);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        testing_support::TempStorage dirs;
        VirtualClock clock;
        Clock::setSource(&clock);
        VozazaItem item;
        item.id = QStringLiteral("i1");
        item.prompt = QStringLiteral("Which lead shows right ventricular infarction?");
        item.answer = QStringLiteral("V4R");
        QList<VozazaRating> rated;
        {
            RapidFireMode mode(item, [&](VozazaItem, VozazaRating r, qint64, bool) -> QCoro::Task<void> {
                rated << r;
                co_return;
            }, 5);
            mode.show();
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 5s"));
            clock.advance(1000);
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 4s"));
            QVERIFY(!mode.urgent());
            clock.advance(1000);
            QCOMPARE(mode.headerText(), QStringLiteral("Rapid Fire · 3s"));
            QVERIFY(mode.urgent());
            if (!typed.isEmpty()) QTest::keyClicks(mode.findChild<QLineEdit*>(), typed);
            if (waitOut) clock.advance(3000);
            else mode.submit();
            QVERIFY(mode.submitted());
            QCOMPARE(rapidTexts(&mode, "recallVerdictTitle"), QStringList{title});
            QCOMPARE(rapidTexts(&mode, "recallVerdictDetail"), QStringList{detail});
            mode.next();
            QTRY_COMPARE(rated.size(), 1);
            QCOMPARE(rated.first(), title == QLatin1String("Correct") ? VozazaRating::good : VozazaRating::again);
        }
        Clock::setSource(nullptr);
    }
};

REGISTER_TEST(RapidFireModeTest);
#include "rapid_fire_mode_test.moc"
