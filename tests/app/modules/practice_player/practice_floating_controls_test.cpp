#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/widgets/attempt/draggable_fab_row.h"
#include "tests/app/modules/practice_player/practice_world.h"
#include "tests/support/floating_cover_check.h"
#include "tests/support/test_registry.h"

using namespace practice_world;

namespace {

QStringList hiddenBy(SharedAttemptScreen* screen, const QWidget* floater, const QList<const QWidget*>& floating) {
    QStringList out;
    for (const QString& line : testing_support::hiddenUnder(screen, floater->geometry(), floating))
        out << QStringLiteral("under %1: %2").arg(QString::fromLatin1(floater->metaObject()->className()), line);
    return out;
}

void scrollPagesTo(SharedAttemptScreen* screen, bool toEnd) {
    for (QScrollArea* area : screen->findChildren<QScrollArea*>())
        if (area->isVisibleTo(screen)) area->verticalScrollBar()->setValue(toEnd ? area->verticalScrollBar()->maximum() : 0);
    QTest::qWait(30);
}

}  // namespace

// What floats over the practice player hides nothing of the question: the round Previous and Next
// keep a column of their own at each side, so no option, percentage or count is ever under them;
// the row of "Annotate" and "More" leaves room below the page to scroll what it covers clear.
class PracticeFloatingControlsTest : public QObject {
    Q_OBJECT
private slots:
    void theQuestionStaysInReach_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void theQuestionStaysInReach() {
        QFETCH(QSize, size);
        PracticeWorld w(false, size);
        QVERIFY(w.world.ready());
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        // Q1 answered by key, then Q2: Previous is live and the answered question shows its
        // explanation, the others' answers and the row of actions.
        w.key(Qt::Key_2);
        w.key(Qt::Key_Right);
        // Answered right, so no question of why it was missed comes over the page.
        const QString right = screen->bundle().current()->correctOption.value_or(QStringLiteral("A"));
        w.key(Qt::Key_1 + (right.isEmpty() ? 0 : right.at(0).unicode() - 'A'));
        QVERIFY(w.world.waitFor([&] { return screen->fabRow() != nullptr && screen->fabRow()->isVisible(); }));
        QTest::qWait(100);
        const QList<AttemptPrevNextFab*> round = screen->findChildren<AttemptPrevNextFab*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(round.size(), 2);
        const QList<const QWidget*> floating{round[0], round[1], screen->fabRow()};
        QVERIFY(w.world.shot(QStringLiteral("floating_controls_%1x%2").arg(size.width()).arg(size.height())));
        for (bool toEnd : {false, true}) {
            scrollPagesTo(screen, toEnd);
            QStringList hidden;
            for (const AttemptPrevNextFab* fab : round) hidden << hiddenBy(screen, fab, floating);
            if (toEnd) hidden << hiddenBy(screen, screen->fabRow(), floating);
            QVERIFY2(hidden.isEmpty(), qPrintable((toEnd ? QStringLiteral("at the end: ") : QStringLiteral("at the top: ")) + hidden.join(QStringLiteral("; "))));
        }
    }
};

REGISTER_TEST(PracticeFloatingControlsTest);
#include "practice_floating_controls_test.moc"
