#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/floating_annotation_dock.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/ink_annotation_dock.h"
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

// Scrolls every page scroll to `share` of its range (0 the top, 1 the end).
void scrollPagesTo(SharedAttemptScreen* screen, double share) {
    for (QScrollArea* area : screen->findChildren<QScrollArea*>())
        if (area->isVisibleTo(screen)) area->verticalScrollBar()->setValue(qRound(area->verticalScrollBar()->maximum() * share));
    QTest::qWait(30);
}

// Answers the open question right, so no question of why it was missed comes over the page,
// and waits for the row of "Annotate" and "More".
bool answerRight(PracticeWorld& w, SharedAttemptScreen* screen) {
    const QString right = screen->bundle().current()->correctOption.value_or(QStringLiteral("A"));
    w.key(Qt::Key_1 + (right.isEmpty() ? 0 : right.at(0).unicode() - 'A'));
    if (!w.world.waitFor([&] { return screen->fabRow() != nullptr && screen->fabRow()->isVisible(); })) return false;
    QTest::qWait(100);
    return true;
}

// Where the floating controls stand in the window: the row of actions, then Previous and Next.
QList<QRect> floatingPlaces(SharedAttemptScreen* screen) {
    QList<QRect> out;
    QWidget* window = screen->window();
    const auto inWindow = [&](const QWidget* f) { return QRect(f->mapTo(window, QPoint(0, 0)), f->size()); };
    out << inWindow(screen->fabRow());
    for (const AttemptPrevNextFab* fab : screen->findChildren<AttemptPrevNextFab*>(QString(), Qt::FindDirectChildrenOnly)) out << inWindow(fab);
    return out;
}

// The floating controls of a practice opened at `size` with its first question answered.
QList<QRect> freshPlaces(QSize size) {
    PracticeWorld w(false, size);
    if (!w.world.ready()) return {};
    SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
    if (!screen || !answerRight(w, screen)) return {};
    return floatingPlaces(screen);
}

}  // namespace

// What floats over the practice player hides nothing of the question: the round Previous and Next
// and the row of "Annotate" and "More" keep a column of their own at the side, so no option,
// percentage, count or explanation text is ever under them, wherever the page is scrolled.
class PracticeFloatingControlsTest : public QObject {
    Q_OBJECT
private slots:
    void theQuestionStaysInReach_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("900 x 600") << QSize(900, 600);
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
        // Every control floating over the page (the round buttons, the row, an Ask button).
        QList<const QWidget*> floating;
        for (const QWidget* f : FloatingClearance::floatersOn(screen)) floating << f;
        QVERIFY(floating.contains(screen->fabRow()) && floating.contains(round[0]) && floating.contains(round[1]));
        QVERIFY(w.world.shot(QStringLiteral("floating_controls_%1x%2").arg(size.width()).arg(size.height())));
        // The choices as the page shows them: the cards before an answer, the rows after it.
        QList<const QWidget*> options;
        for (const QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("AttemptOptionCard"))) options << card;
        for (const QWidget* list : screen->findChildren<QWidget*>(QStringLiteral("OptionsCard")))
            for (const QWidget* row : list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) options << row;
        QVERIFY(options.size() >= 4);
        for (double share : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            scrollPagesTo(screen, share);
            QStringList hidden;
            for (const QWidget* f : floating) hidden << hiddenBy(screen, f, floating);
            // Each option's own box, not only its texts, stays clear of every control.
            for (const QWidget* option : options) {
                const QRect shown = testing_support::shownPart(option, screen);
                for (const QWidget* f : floating)
                    if (!shown.isEmpty() && shown.intersects(f->geometry()))
                        hidden << QStringLiteral("option %1 under %2").arg(option->accessibleName(), QString::fromLatin1(f->metaObject()->className()));
            }
            QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("scrolled to %1: ").arg(share) + hidden.join(QStringLiteral("; "))));
        }
    }

    // The row's first "Drag me anywhere" hint, for its three seconds, lies over no answer: it is
    // drawn on the row, in the column the page keeps clear, not in a bar across the window.
    void theRowsHintCoversNoAnswer_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void theRowsHintCoversNoAnswer() {
        QFETCH(QSize, size);
        PracticeWorld w(false, size);
        QVERIFY(w.world.ready());
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen && answerRight(w, screen));
        DraggableFabRow* row = screen->fabRow();
        QVERIFY(w.world.waitFor([&] { return row->hintShown(); }));
        QTest::qWait(100);
        QList<QRect> over;  // what shows the hint, in the screen's coordinates
        if (row->hintLabel() && row->hintLabel()->isVisible()) over << QRect(row->hintLabel()->mapTo(screen, QPoint()), row->hintLabel()->size());
        for (const BottomToastOverlayContainer* bar : BottomToast::visibleToasts(screen))
            over << QRect(bar->mapTo(screen, QPoint()), bar->size());
        QVERIFY(!over.isEmpty());
        QVERIFY(w.world.shot(QStringLiteral("floating_row_hint_%1x%2").arg(size.width()).arg(size.height())));
        QList<const QWidget*> options;
        for (const QWidget* list : screen->findChildren<QWidget*>(QStringLiteral("OptionsCard")))
            for (const QWidget* option : list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) options << option;
        for (const QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("AttemptOptionCard"))) options << card;
        QVERIFY(options.size() >= 4);
        QStringList covered;
        for (const QWidget* option : options) {
            const QRect shown = testing_support::shownPart(option, screen);
            for (const QRect& r : over)
                if (!shown.isEmpty() && shown.intersects(r)) covered << option->accessibleName();
        }
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(!row->hintLabel()->isVisible(), DraggableFabRow::kHintMs + 2000);
    }

    // A window resized back and forth puts the floating controls where a practice opened at that
    // size has them: the row of actions does not stay at the pixels of the narrower window, in
    // the middle of the wider page.
    void floatingControlsFollowTheWindow() {
        const QList<QSize> sizes{QSize(800, 600), QSize(1280, 720), QSize(800, 600)};
        QHash<QString, QList<QRect>> fresh;
        for (const QSize& size : sizes) {
            const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            if (!fresh.contains(name)) fresh[name] = freshPlaces(size);
            QCOMPARE(fresh[name].size(), 3);
        }
        PracticeWorld w(false, sizes.first());
        QVERIFY(w.world.ready());
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        QVERIFY(answerRight(w, screen));
        for (const QSize& size : sizes) {
            w.world.window()->resize(size);
            QTest::qWait(150);
            const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QCOMPARE(w.world.window()->size(), size);
            qInfo("at %s", qPrintable(name));
            QCOMPARE(floatingPlaces(screen), fresh[name]);
        }
    }

    // Round Previous / Next stay on top and in reach while the row of actions shows and while the
    // ink tools float over the question: a click at either button's centre lands on it.
    void roundButtonsStayClearOfTheTools_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("900 x 600") << QSize(900, 600);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void roundButtonsStayClearOfTheTools() {
        QFETCH(QSize, size);
        // Opened in a larger window, which is then made `size`.
        PracticeWorld w(false, size + QSize(400, 200));
        QVERIFY(w.world.ready());
        w.world.scope()->provideInstance<solution_annotation::AnnotationService>(
            QStringLiteral("SolutionAnnotationService"), new solution_annotation::AnnotationService(PlatformHttp(), {}, w.owner.get()));
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        const QString right = screen->bundle().current()->correctOption.value_or(QStringLiteral("A"));
        w.key(Qt::Key_1 + (right.isEmpty() ? 0 : right.at(0).unicode() - 'A'));
        QVERIFY(w.world.waitFor([&] { return screen->fabRow() != nullptr && screen->fabRow()->isVisible(); }));
        QTest::qWait(100);
        const auto reachable = [&](const char* when) {
            QStringList blocked;
            for (AttemptPrevNextFab* fab : screen->findChildren<AttemptPrevNextFab*>(QString(), Qt::FindDirectChildrenOnly)) {
                const QPoint centre = fab->mapTo(screen, fab->rect().center());
                QWidget* top = screen->childAt(centre);
                if (top != fab && !fab->isAncestorOf(top))
                    blocked << QStringLiteral("%1 under %2").arg(fab->accessibleName(), top ? QString::fromLatin1(top->metaObject()->className()) : QStringLiteral("nothing"));
                if (screen->fabRow()->geometry().intersects(fab->geometry().marginsRemoved(QMargins(8, 8, 8, 8))))
                    blocked << fab->accessibleName() + QStringLiteral(" meets the row of actions");
            }
            return blocked.isEmpty() ? QString() : QString::fromLatin1(when) + QStringLiteral(": ") + blocked.join(QStringLiteral("; "));
        };
        QString fault = reachable("answered");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The window made smaller: the row, kept on screen as the window shrinks, does not come
        // down onto Next.
        w.world.window()->resize(size);
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("floating_controls_resized_%1x%2").arg(size.width()).arg(size.height())));
        fault = reachable("after a larger window");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::mouseClick(screen->annotateTile(), Qt::LeftButton);
        InkAnnotationDock* tools = nullptr;
        QVERIFY(w.world.waitFor([&] { return (tools = screen->findChild<InkAnnotationDock*>()) != nullptr; }));
        // The tools folded to their button, then opened into their strip.
        fault = reachable("annotating");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        tools->open();
        QVERIFY(w.world.waitFor([&] { return tools->dock()->stripHolder()->isVisible(); }));
        QTest::qWait(300);  // the strip rises into place
        QVERIFY(w.world.shot(QStringLiteral("floating_tools_%1x%2").arg(size.width()).arg(size.height())));
        fault = reachable("with the ink tools open");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

REGISTER_TEST(PracticeFloatingControlsTest);
#include "practice_floating_controls_test.moc"
