/*
 * Drives the fill-in-the-blank view through its real widgets and checks both what is shown and
 * which ratings come out. A RecallModeWorld supplies the rating callback, a clock moved by hand
 * and the list of ratings received, so times can be compared exactly. Each data row builds its own
 * world, item and view. Within a row the order counts: type, submit, wait for the first rating,
 * flush deferred deletions, read the verdict, and only then press an override.
 */
#include <QLineEdit>
#include <QTest>

#include "app/helpers/theme_context.h"
#include "app/modules/recall/view/fill_blank_mode.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

// Fill in the blank: the instruction line by the fact's gap, the 120-character field, the
// automatic rating on Submit or Enter with its verdict texts, and the override that follows it.
class FillBlankModeTest : public QObject {
    Q_OBJECT
private slots:
    void instruction_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("shown");
        QTest::newRow("four underscores") << "ACE inhibitors cause ____." << "" << false;
        QTest::newRow("three underscores") << "___ reverses heparin" << "" << false;
        // Two underscores are too short to be a gap, so the instruction still shows; three are
        // enough to hide it.
        QTest::newRow("two underscores") << "__ reverses heparin" << "" << true;
        QTest::newRow("no gap") << "Protamine reverses" << "" << true;
        // With an empty front the gap is looked for in the prompt instead.
        QTest::newRow("the prompt's gap when no front") << "" << "Heparin is reversed by ____" << false;
    }
    void instruction() {
        QFETCH(QString, front);
        QFETCH(QString, prompt);
        QFETCH(bool, shown);
        RecallModeWorld w;
        VozazaItem item;
        item.front = front;
        item.prompt = prompt;
        item.back = QStringLiteral("protamine");
        FillBlankMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("fillBlankInstruction")),
                 shown ? QStringList{"Type the answer that completes this fact:"} : QStringList{});
        // The item has no topic, so the chip falls back to the mode's name; submitAndOverride sets
        // a topic and expects that.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{"Fill the blank"});
    }

    void submitAndOverride_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("correct");
        // Object name of the button pressed after the verdict; empty ends the row there.
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("detail");
        // Case and the missing final "s" are both forgiven.
        QTest::newRow("right by Enter, then easy") << "ACE inhibitors" << "" << "ace inhibitor" << true << true << "fillBlankEasy" << "";
        // "ac" begins the expected answer but is too little of it to pass.
        QTest::newRow("wrong by Submit, then easy") << "ACE inhibitors" << "" << "ac" << false << false << "fillBlankEasy" << "ACE inhibitors";
        QTest::newRow("wrong, then hard") << "ACE inhibitors" << "" << "beta blockers" << false << false << "fillBlankHard" << "ACE inhibitors";
        QTest::newRow("blank field") << "ACE inhibitors" << "" << "   " << false << false << "" << "ACE inhibitors";
        // An empty back hands over to the answer field, and extra words around the expected text
        // do not spoil it.
        QTest::newRow("the answer when no back") << "" << "dry cough" << "mainly dry cough" << true << true << "" << "";
        // With nothing to compare against, any text is wrong, and the detail is one empty entry,
        // not an absent one.
        QTest::newRow("nothing expected") << "" << "" << "anything" << false << false << "" << "";
    }
    void submitAndOverride() {
        QFETCH(QString, back);
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(bool, correct);
        QFETCH(QString, override);
        QFETCH(QString, detail);
        RecallModeWorld w;
        VozazaItem item;
        item.front = QStringLiteral("ACE inhibitors cause ____.");
        item.back = back;
        item.answer = answer;
        item.topic = QStringLiteral("Pharmacology");
        FillBlankMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{"Pharmacology"});
        auto* edit = mode.findChild<QLineEdit*>(QStringLiteral("fillBlankAnswer"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("Type the answer…"));
        // Moved before submitting, so the first rating must carry exactly these 2500 ms.
        w.clock.advance(2500);
        QTest::keyClicks(edit, typed);
        if (byEnter) QTest::keyClick(edit, Qt::Key_Return);
        else RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("fillBlankSubmit")));
        QVERIFY(mode.submitted());
        QVERIFY(!edit->isEnabled());
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(w.rated[0].rating, correct ? VozazaRating::good : VozazaRating::again);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 2500);
        // Widgets dropped with deleteLater can still be found until this event is delivered, and
        // processEvents alone may leave it queued; the submit button would then still turn up
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallVerdictTitle")), QStringList{correct ? "Correct." : "Expected:"});
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallVerdictDetail")), correct ? QStringList{} : QStringList{detail});
        if (!correct && !detail.isEmpty() && override == QLatin1String("fillBlankHard")) recallModeShot(&mode, QStringLiteral("mode_fill_blank_wrong"));
        // The verdict reads in either theme: dark in the dark one, its texts clear on it.
        for (const bool dark : {true, false}) {
            theme_context::setDark(&mode, dark);
            const QString unread = unreadableMark(&mode, dark);
            QVERIFY2(unread.isEmpty(), qPrintable(unread));
        }
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("fillBlankSubmit")));
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("fillBlankHard"))->accessibleName(), QStringLiteral("Mark hard"));
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("fillBlankEasy"))->accessibleName(), QStringLiteral("Mark easy"));
        // A second Enter does not judge again.
        QTest::keyClick(edit, Qt::Key_Return);
        // Gives a second rating the chance to arrive before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(w.rated.size(), 1);
        if (override.isEmpty()) return;
        // The override's time runs on from the start: 2500 + 1000 = 3500 ms, not 1000.
        w.clock.advance(1000);
        RecallModeWorld::click(mode.findChild<QWidget*>(override));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 2; }));
        QCOMPARE(w.rated[1].rating, override == QLatin1String("fillBlankEasy") ? VozazaRating::easy : VozazaRating::hard);
        // Either override counts as correct, even in the rows whose typed answer was judged wrong.
        QVERIFY(w.rated[1].correct);
        QCOMPARE(w.rated[1].ms, 3500);
    }

    void answerCapped() {
        RecallModeWorld w;
        VozazaItem item;
        item.back = QStringLiteral("x");
        FillBlankMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        auto* edit = mode.findChild<QLineEdit*>(QStringLiteral("fillBlankAnswer"));
        // Typed key by key, so the 121st letter is the one refused.
        QTest::keyClicks(edit, QString(121, QLatin1Char('a')));
        QCOMPARE(edit->text().size(), 120);
    }
};

// Q_OBJECT in a .cpp needs its moc output included here, after the class it refers to.
REGISTER_TEST(FillBlankModeTest);
#include "fill_blank_mode_test.moc"
