/*
 * Drives a two-pane splitter and a rail of folding buttons with synthetic mouse and key events,
 * then reads back pane geometry, saved preferences and recorded haptics. Before each test, init
 * opens a preferences file in a new temporary directory and empties the haptics list, so results
 * do not carry over. makeSplit builds a view whose id selects its preference key, and dragDivider
 * plays one press, move and release on it. A share to be restored has to be in Preferences before
 * makeSplit runs.
 */
#include <QTest>

#include "app/helpers/haptics.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/widgets/resizable_split_view.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

// A split of 1006 pixels: 1000 to share between the panes.
std::unique_ptr<ResizableSplitView> makeSplit(const QString& id, int width = 1006) {
    auto view = std::make_unique<ResizableSplitView>(new QWidget, new DesktopAIRail(QStringLiteral("AI tools"), {}), id);
    view->resize(width, 600);
    view->show();
    QTest::qWait(1);  // the saved share arrives after the first frame
    return view;
}

void dragDivider(ResizableSplitView& view, int dx) {
    QWidget* d = view.divider();
    const QPoint start = d->rect().center();
    QTest::mousePress(d, Qt::LeftButton, {}, start);
    // The move is built by hand so that it carries the held left button along with matching local
    // and global positions. Both are worked out before the event is sent, while the divider still
    // stands where it was pressed.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)), d->mapToGlobal(QPointF(start + QPoint(dx, 0))),
                     Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(d, &move);
    QTest::mouseRelease(d, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

}  // namespace

// Divider limits, drag, persistence per id, and the rail's folding buttons.
class SplitViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    // Filled by the player that init installs. Tests compare the number of entries as well as
    // their kinds, so a stray extra haptic fails them.
    QList<Haptics::Kind> haptics_;

private slots:
    // Qt Test runs this before each test function and again for each data row, so the three drag
    // rows do not see each other's saved share.
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        Preferences::instance().open(dirs_->appSupport() + QStringLiteral("/preferences.json"));
        haptics_.clear();
        Haptics::setPlayer([this](Haptics::Kind k) { haptics_ << k; });
    }
    void cleanup() {
        // The player captures this object, so it is taken out again when the test ends.
        Haptics::setPlayer({});
        dirs_.reset();
    }

    // The start is 550 of 1000. Moving by 100 gives 650; -900 would give -350 and is held at 300;
    // 900 would give 1450 and is held at 780.
    void dragStaysWithinTheLimitsAndSavesTheLimit_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("left");
        QTest::addColumn<double>("saved");
        QTest::newRow("inside") << 100 << 650 << 0.65;
        QTest::newRow("past the left limit") << -900 << 300 << 0.3;
        QTest::newRow("past the right limit") << 900 << 780 << 0.78;
    }
    void dragStaysWithinTheLimitsAndSavesTheLimit() {
        QFETCH(int, dx);
        QFETCH(int, left);
        QFETCH(double, saved);
        auto view = makeSplit(QStringLiteral("video_player"));
        // With nothing saved the share is 0.55, so the 1000 shared pixels split into 550 and 450.
        QCOMPARE(view->leftWidth(), 550);
        QCOMPARE(view->leftPane()->width(), 550);
        QCOMPARE(view->divider()->geometry(), QRect(550, 0, 6, 600));
        QCOMPARE(view->rightPane()->width(), 450);
        dragDivider(*view, dx);
        QCOMPARE(view->leftPane()->width(), left);
        QCOMPARE(view->rightPane()->x(), left + 6);
        QCOMPARE(view->rightPane()->width(), 1000 - left);
        // The share is stored as a fraction, not in pixels, and after clamping: the -900 drag
        // stores 0.3.
        const auto stored = Preferences::instance().getDouble(QStringLiteral("split_view_v1::video_player"));
        QVERIFY(stored.has_value());
        QCOMPARE(*stored, saved);
        // One light haptic for the whole gesture, whether or not a limit was reached.
        QCOMPARE(haptics_, QList<Haptics::Kind>{Haptics::Kind::light});
    }

    void storedShareIsClamped_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("shown");
        QTest::newRow("too wide") << 0.9 << 0.78;
        QTest::newRow("too narrow") << 0.1 << 0.3;
        QTest::newRow("inside") << 0.42 << 0.42;
    }
    void storedShareIsClamped() {
        QFETCH(double, stored);
        QFETCH(double, shown);
        Preferences::instance().setDouble(QStringLiteral("split_view_v1::notes_read"), stored);
        auto view = makeSplit(QStringLiteral("notes_read"));
        // The limits hold for restored values as well as for drags, so a stored 0.9 shows as 0.78.
        QTRY_COMPARE(view->leftFraction(), shown);
        // Another screen keeps its own position.
        auto other = makeSplit(QStringLiteral("video_player"));
        QCOMPARE(other->leftFraction(), 0.55);
    }

    // Text under a key that should hold a number counts as no saved share.
    void unreadableSavedValueKeepsTheStart() {
        Preferences::instance().setString(QStringLiteral("split_view_v1::notes_read"), QStringLiteral("wide"));
        auto view = makeSplit(QStringLiteral("notes_read"));
        QCOMPARE(view->leftFraction(), 0.55);
    }

    void resizeKeepsTheShare() {
        auto view = makeSplit(QStringLiteral("video_player"));
        dragDivider(*view, -150);  // 400 of 1000
        // The drag left a share of 0.4; the new width leaves 2006 - 6 = 2000 to divide, and 0.4 of
        // that is 800.
        view->resize(2006, 600);
        QCOMPARE(view->leftPane()->width(), 800);
    }

    void clicksAreNoGesture() {
        auto view = makeSplit(QStringLiteral("video_player"));
        QTest::mouseDClick(view->divider(), Qt::LeftButton);
        QTest::mouseClick(view->divider(), Qt::LeftButton);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("split_view_v1::video_player")));
        QCOMPARE(view->leftFraction(), 0.55);
        QVERIFY(haptics_.isEmpty());
        QCOMPARE(view->divider()->cursor().shape(), Qt::SplitHCursor);
    }

    void railButtonsFoldAndAlwaysCallOnTap() {
        int summaryTaps = 0, tutorTaps = 0;
        QList<DesktopAIRailAction> actions;
        // The fourth field builds the panel. Summary has one and folds; the tutor's is empty, so
        // it does not expand and shows a forward arrow instead.
        actions << DesktopAIRailAction{QStringLiteral("Summary"), QStringLiteral("Key points"), QStringLiteral("notes"),
                                       [](QWidget*) { return new QWidget; }, [&] { ++summaryTaps; }};
        actions << DesktopAIRailAction{QStringLiteral("Vidir Tutor"), {}, QStringLiteral("school"), {}, [&] { ++tutorTaps; }};
        DesktopAIRail rail(QStringLiteral("AI tools"), actions, new QWidget);
        rail.resize(360, 600);
        rail.show();
        auto* summary = rail.buttons()[0];
        auto* tutor = rail.buttons()[1];
        QCOMPARE(summary->trailingIcon(), QStringLiteral("expand_more"));
        QCOMPARE(tutor->trailingIcon(), QStringLiteral("arrow_forward_ios"));
        QTest::mouseClick(summary->topRow(), Qt::LeftButton);
        QVERIFY(summary->expanded());
        QVERIFY(summary->panel());
        QCOMPARE(summary->trailingIcon(), QStringLiteral("expand_less"));
        QTest::keyClick(summary->topRow(), Qt::Key_Return);
        QVERIFY(!summary->expanded());
        // Folding shut calls onTap just as opening does, hence two.
        QCOMPARE(summaryTaps, 2);
        QTest::keyClick(tutor->topRow(), Qt::Key_Space);
        QVERIFY(!tutor->expanded());
        QCOMPARE(tutorTaps, 1);
        // Two from Summary, for opening and closing, and one from the tutor.
        QCOMPARE(haptics_.count(Haptics::Kind::selection), 3);
        // Several panels may be open at once.
        QTest::mouseClick(summary->topRow(), Qt::LeftButton);
        QVERIFY(summary->expanded());
    }
};

REGISTER_TEST(SplitViewTest);
#include "split_view_test.moc"
