#include <QApplication>
#include <QTest>
#include <memory>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/store/home_rules.h"
#include "app/modules/dashboard/view/liquid_glass_bar.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/view/discussion_challenge_card.h"
#include "app/modules/discussion/view/discussion_chip.h"
#include "app/modules/discussion/view/discussion_inbox_tab.h"
#include "app/modules/discussion/view/discussion_notification_card.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/shortcut_keys.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/dashboard/view/dashboard_tabs_rig.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"

using namespace dashboard_views_testing;

namespace {

QCoro::Task<void> dropToastResult(QCoro::Task<QVariant> task) { co_await std::move(task); }

// The first visible widget of `root` named `name`.
QWidget* shownNamed(QWidget* root, const QString& name) {
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

QRect boxInWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// The toasts standing over the window now, each where its box is drawn (window coordinates).
QList<QRect> toastBoxes(QWidget* window) {
    QList<QRect> out;
    for (BottomToastOverlayContainer* t : BottomToast::visibleToasts(window))
        out << t->boxRect().translated(t->mapTo(window, QPoint())).toAlignedRect();
    for (OverlayLayer* layer : window->findChildren<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly))
        if (layer->kind() == OverlayLayer::Kind::toast && layer->isVisible() && layer->content())
            out << boxInWindow(layer->content()->parentWidget());
    return out;
}

// How a toast comes up over a dashboard tab.
enum class ToastKind { backAgain, kitToast, shellToast };

// The parts of the community's inbox a keyboard user reaches by Tab, in the order the page reads.
enum class FeedStop { topicChip, labelChip, challenge, markAllRead, doubtCard };

bool isFeedStop(const QWidget* w, FeedStop stop) {
    switch (stop) {
    case FeedStop::topicChip: {
        const auto* chip = qobject_cast<const DiscussionChip*>(w);
        return chip && chip->label() == QLatin1String("Heart failure");
    }
    case FeedStop::labelChip: return qobject_cast<const DiscussionChip*>(w) && w->accessibleName() == QLatin1String("Concept label");
    case FeedStop::challenge: return qobject_cast<const DiscussionChallengeCard*>(w);
    case FeedStop::markAllRead: return w->objectName() == QLatin1String("DiscussionMarkAllRead");
    case FeedStop::doubtCard: return qobject_cast<const DiscussionNotificationCard*>(w) && w->accessibleName() == QLatin1String("Unread: Dr. Meera Pillai answered your doubt");
    }
    return false;
}

// The dashboard on its community tab (Ctrl+3), the inbox loaded with its chips, today's
// challenge and the demo student's unread replies, the keys on the shell.
DiscussionInboxTab* openCommunity(TabsRig& rig, ShortcutBus* bus) {
    ShortcutKeys::attach(rig.world.window(), [&rig] { return rig.shell; }, bus);
    rig.quiet();
    rig.shell->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(rig.shell, Qt::Key_3, Qt::ControlModifier);
    if (rig.shell->currentTab() != 2) return nullptr;
    DiscussionInboxTab* inbox = nullptr;
    const bool loaded = DashboardViewsWorld::waitFor([&] {
        inbox = findIn<DiscussionInboxTab>(rig.shell->currentPage());
        if (!inbox || inbox->inbox()->loading()) return false;
        for (FeedStop stop : {FeedStop::topicChip, FeedStop::challenge, FeedStop::markAllRead, FeedStop::doubtCard}) {
            const QList<QWidget*> all = inbox->findChildren<QWidget*>();
            if (std::none_of(all.begin(), all.end(), [stop](QWidget* w) { return w->isVisible() && isFeedStop(w, stop); })) return false;
        }
        return true;
    });
    rig.quiet();
    rig.shell->setFocus(Qt::OtherFocusReason);
    return loaded ? inbox : nullptr;
}

// The heading of a tab page and the first part of its body, each where it starts in the window;
// null where the page has not shown them yet.
struct TabEdges {
    QWidget* heading = nullptr;
    QWidget* body = nullptr;
};
TabEdges edgesOf(int tab, QWidget* page) {
    switch (tab) {
    case 0: {
        // The greeting, the home bar's first text.
        QWidget* bar = shownNamed(page, QStringLiteral("HomeTopBar"));
        QWidget* first = nullptr;
        if (bar)
            for (KitText* t : bar->findChildren<KitText*>())
                if (t->isVisible() && !t->text().isEmpty() && (!first || boxInWindow(t).left() < boxInWindow(first).left())) first = t;
        return {first, shownNamed(page, QStringLiteral("SearchEntry"))};
    }
    case 1: return {shownNamed(page, QStringLiteral("pageTitle")), shownNamed(page, QStringLiteral("categoryTile"))};
    case 2: {
        QWidget* title = nullptr;
        for (KitText* t : page->findChildren<KitText*>())
            if (t->isVisible() && t->text() == QLatin1String("Community")) title = t;
        return {title, findIn<DiscussionNotificationCard>(page)};
    }
    default: return {shownNamed(page, QStringLiteral("duzeriLogo")), shownNamed(page, QStringLiteral("duzeriSuggested"))};
    }
}

}  // namespace

Q_DECLARE_METATYPE(ToastKind)
Q_DECLARE_METATYPE(FeedStop)

// The signed-in dashboard at the desktop's window sizes: the leaderboards' tab keeps its cards
// in the heading's column, and a toast over any tab stands clear of the bottom bar.
class DashboardTabLooksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    QString token_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }
    void cleanupTestCase() { sandbox_.reset(); }

    // Ctrl+2 opens the leaderboards: the series' card starts where the heading and the cohort
    // strip start, with the tutor's Ask button floating over the page as in the program.
    void leaderboardCardSharesTheHeadingsEdge_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1600x900") << QSize(1600, 900);
    }
    void leaderboardCardSharesTheHeadingsEdge() {
        QFETCH(QSize, size);
        DashboardViewsWorld world(token_, false, size);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        // The app's series store, as the program provides it.
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, world.scope()));
        TabsRig rig(world);
        QVERIFY(rig.shell);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        rig.quiet();
        rig.shell->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(rig.shell->currentTab(), 1);
        QWidget* page = rig.shell->currentPage();
        QVERIFY(DashboardViewsWorld::waitFor([&] { return shownNamed(page, QStringLiteral("categoryTile")); }));
        rig.quiet();
        QVERIFY(world.shot(QStringLiteral("leaderboard_tab_%1x%2").arg(size.width()).arg(size.height())));
        QWidget* title = shownNamed(page, QStringLiteral("pageTitle"));
        QWidget* strip = shownNamed(page, QStringLiteral("cohortStrip"));
        QWidget* tile = shownNamed(page, QStringLiteral("categoryTile"));
        QVERIFY(title && strip && tile);
        const QString seen = QStringLiteral("heading at %1, strip at %2, card %3..%4 in a window %5 wide")
                                 .arg(boxInWindow(title).left()).arg(boxInWindow(strip).left())
                                 .arg(boxInWindow(tile).left()).arg(boxInWindow(tile).right()).arg(size.width());
        QVERIFY2(boxInWindow(strip).left() == boxInWindow(title).left(), qPrintable(seen));
        QVERIFY2(boxInWindow(tile).left() == boxInWindow(title).left(), qPrintable(seen));
    }

    // From the shell, Tab walks the community's inbox as it reads: the topic chips, the label
    // chips, today's challenge, "Mark all read" and each doubt card, every one with the ring, and
    // only then the bottom bar.
    void communityFeedIsWalkedByTab() {
        token_ = sandbox_->resetAndSignIn();
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        QVERIFY(openCommunity(rig, bus));
        const QList<FeedStop> order{FeedStop::topicChip, FeedStop::labelChip, FeedStop::challenge, FeedStop::markAllRead, FeedStop::doubtCard};
        QList<int> reachedAt(order.size(), -1);
        QStringList walked;
        for (int press = 0; press < 80; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (rig.shell->bar()->isAncestorOf(focus)) break;
            walked << testing_support::describe(focus);
            for (qsizetype i = 0; i < order.size(); ++i)
                if (reachedAt[i] < 0 && isFeedStop(focus, order[i])) {
                    reachedAt[i] = press;
                    QVERIFY2(Tappable::focusRingShown(focus), qPrintable(walked.last()));
                }
        }
        const QString seen = walked.join(QStringLiteral(", "));
        for (qsizetype i = 0; i < order.size(); ++i) {
            QVERIFY2(reachedAt[i] >= 0, qPrintable(QStringLiteral("stop %1 never reached; Tab went: %2").arg(i).arg(seen)));
            if (i > 0) QVERIFY2(reachedAt[i] > reachedAt[i - 1], qPrintable(QStringLiteral("stop %1 out of order; Tab went: %2").arg(i).arg(seen)));
        }
    }

    // Enter on a stop of the inbox, reached by Tab, does what a click on it does.
    void enterOnAFeedStopActsAsAClick_data() {
        QTest::addColumn<FeedStop>("stop");
        QTest::newRow("a topic chip filters by its topic") << FeedStop::topicChip;
        QTest::newRow("a label chip filters by its label") << FeedStop::labelChip;
        QTest::newRow("today's challenge opens its thread") << FeedStop::challenge;
        QTest::newRow("Mark all read reads them all") << FeedStop::markAllRead;
        QTest::newRow("a doubt card opens its thread") << FeedStop::doubtCard;
    }
    void enterOnAFeedStopActsAsAClick() {
        QFETCH(FeedStop, stop);
        token_ = sandbox_->resetAndSignIn();
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        DiscussionInboxTab* inbox = openCommunity(rig, bus);
        QVERIFY(inbox);
        QWidget* focus = nullptr;
        for (int press = 0; press < 80 && !(focus && isFeedStop(focus, stop)); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(focus && !rig.shell->bar()->isAncestorOf(focus));
        }
        QVERIFY(focus && isFeedStop(focus, stop));
        QVERIFY(Tappable::focusRingShown(focus));
        QTest::keyClick(focus, Qt::Key_Return);
        const QPointer<DiscussionInboxTab> tab(inbox);
        switch (stop) {
        case FeedStop::topicChip:
            QVERIFY(DashboardViewsWorld::waitFor([&] { return tab && tab->inbox()->topic() == QLatin1String("Heart failure"); }));
            break;
        case FeedStop::labelChip:
            QVERIFY(DashboardViewsWorld::waitFor([&] { return tab && tab->inbox()->label() == QLatin1String("concept_doubt"); }));
            break;
        case FeedStop::challenge:
        case FeedStop::doubtCard:
            QVERIFY(DashboardViewsWorld::waitFor([&] { return findIn<DiscussionThreadScreen>(world.window()); }));
            break;
        case FeedStop::markAllRead:
            QVERIFY(DashboardViewsWorld::waitFor([&] {
                if (!tab || tab->inbox()->loading() || tab->inbox()->items().isEmpty()) return false;
                return !tab->inbox()->anyUnread() && !tab->findChild<QWidget*>(QStringLiteral("DiscussionMarkAllRead"));
            }));
            break;
        }
    }

    // Tab round the whole window, from the shell across a tab's page, its floating button and
    // the bottom bar, stops only on controls: a page, a panel or a scroll that takes the keys
    // shows no ring and does nothing with Enter, so the keys seem lost there.
    void tabStopsOnlyOnControls_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("home") << 0;
        QTest::newRow("leaderboards") << 1;
        QTest::newRow("community") << 2;
        QTest::newRow("tutor") << 3;
    }
    void tabStopsOnlyOnControls() {
        QFETCH(int, tab);
        DashboardViewsWorld world(token_, false, QSize(1280, 720));
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.shell->selectTab(tab);
        rig.quiet();
        QApplication::setActiveWindow(world.window());
        rig.shell->setFocus(Qt::OtherFocusReason);
        for (const bool forward : {true, false}) {
            QStringList bare, walked;
            for (QWidget* stop : testing_support::tabWalk(120, forward)) {
                walked << testing_support::describe(stop);
                if (stop != rig.shell && !testing_support::isControl(stop)) bare << testing_support::describe(stop);
            }
            QVERIFY2(walked.size() > 10, qPrintable(walked.join(QStringLiteral(", "))));
            bare.removeDuplicates();
            QVERIFY2(bare.isEmpty(), qPrintable(QStringLiteral("%1 went by %2").arg(forward ? "Tab" : "Shift+Tab", bare.join(QStringLiteral(", ")))));
        }
    }

    // Every tab page lays out in its column: as wide as the window up to the tab's widest (the
    // home's own rule, the tutor's list, the content's cap for the others), centred. Each starts its heading and its body on one line, its own padding in from
    // the column's edge (the home's 20, the others' 16), or, where the tutor's Ask button floats
    // beside the column, as far in from both sides as the button's room takes.
    void tabPagesKeepTheirColumn_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("padding");
        const QStringList names{QStringLiteral("home"), QStringLiteral("leaderboards"), QStringLiteral("community"), QStringLiteral("tutor")};
        for (const QSize size : {QSize(800, 600), QSize(1280, 720), QSize(1600, 900)})
            for (int tab = 0; tab < 4; ++tab)
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2x%3").arg(names[tab]).arg(size.width()).arg(size.height())))
                    << size << tab << (tab == 0 ? Space::s20 : Space::s16);
    }
    void tabPagesKeepTheirColumn() {
        QFETCH(QSize, size);
        QFETCH(int, tab);
        QFETCH(int, padding);
        DashboardViewsWorld world(token_, false, size);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, world.scope()));
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.shell->selectTab(tab);
        rig.quiet();
        QWidget* page = rig.shell->currentPage();
        TabEdges edges;
        QVERIFY(DashboardViewsWorld::waitFor([&] {
            edges = edgesOf(tab, page);
            return edges.heading && edges.body;
        }));
        rig.quiet();
        QVERIFY(world.shot(QStringLiteral("tab%1_column_%2x%3").arg(tab).arg(size.width()).arg(size.height())));
        // Each tab's own widest column: the home's rule, else the content's cap (the tutor's start
        // list is narrower still inside its column, never wider).
        const double cap = tab == 0 ? home_rules::maxContentWidth(size.width()) : ResponsiveHelper::contentMaxWidth(page);
        const int capped = std::min(size.width(), int(cap));
        const int columnLeft = (size.width() - capped) / 2, columnRight = columnLeft + capped;
        // The room the tutor's Ask button takes at the column's right, where it floats.
        bool floater = false;
        int room = 0;
        for (DuzeriFloatingButton* button : page->findChildren<DuzeriFloatingButton*>())
            if (button->isVisible()) {
                floater = true;
                room = std::max(room, columnRight - boxInWindow(button).left() + FloatingClearance::kGap);
            }
        const QRect heading = boxInWindow(edges.heading), body = boxInWindow(edges.body);
        const QString seen = QStringLiteral("heading at %1, body at %2, the column %3..%4, the Ask button's room %5")
                                 .arg(heading.left()).arg(body.left()).arg(columnLeft).arg(columnRight - 1).arg(floater ? room : -1);
        QVERIFY2(heading.left() == body.left(), qPrintable(seen));
        if (!floater) {
            QVERIFY2(heading.left() == columnLeft + padding, qPrintable(seen));
            return;
        }
        // Beside the Ask button the column draws in from both sides by the button's room, the
        // page's padding counted in it.
        QVERIFY2(heading.left() >= columnLeft + padding / 2, qPrintable(seen));
        QVERIFY2(heading.left() >= columnLeft + room, qPrintable(seen));
    }

    // A toast over a dashboard tab, the back key's "Press back again to exit" or any other a
    // tab page shows, stands above the bottom bar for as long as it is fully shown.
    void toastsStandClearOfTheBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tab");
        QTest::addColumn<ToastKind>("kind");
        for (const QSize size : {QSize(800, 600), QSize(1280, 720)}) {
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(at + QStringLiteral(", back again on the home"))) << size << 0 << ToastKind::backAgain;
            QTest::newRow(qPrintable(at + QStringLiteral(", back again on the leaderboards"))) << size << 1 << ToastKind::backAgain;
            QTest::newRow(qPrintable(at + QStringLiteral(", a kit toast on the community"))) << size << 2 << ToastKind::kitToast;
            QTest::newRow(qPrintable(at + QStringLiteral(", a shell toast on the leaderboards"))) << size << 1 << ToastKind::shellToast;
        }
    }
    void toastsStandClearOfTheBar() {
        QFETCH(QSize, size);
        QFETCH(int, tab);
        QFETCH(ToastKind, kind);
        DashboardViewsWorld world(token_, false, size);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.shell->selectTab(tab);
        rig.quiet();
        QWidget* page = rig.shell->currentPage();
        switch (kind) {
        case ToastKind::backAgain:
            rig.shell->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(rig.shell, Qt::Key_Left, Qt::AltModifier);
            QVERIFY(DashboardViewsWorld::waitFor([&] { return rig.hinted(); }, 2000));
            break;
        case ToastKind::kitToast:
            startTask(QStringLiteral("test toast"), BottomToast::showBottomToastOverlay(AppTokens::accent(page), page, QStringLiteral("Saved")));
            break;
        case ToastKind::shellToast:
            startTask(QStringLiteral("test toast"), dropToastResult(Overlays::showToast(page, QStringLiteral("Saved"), 3000)));
            break;
        }
        // Fully shown once its rise has ended.
        DashboardViewsWorld::settle(BottomToastOverlayContainer::kSlideMs + 200);
        QVERIFY(world.shot(QStringLiteral("toast_over_tab%1_%2_%3x%4").arg(tab).arg(int(kind)).arg(size.width()).arg(size.height())));
        const QList<QRect> boxes = toastBoxes(world.window());
        QCOMPARE(boxes.size(), 1);
        const QRect bar = boxInWindow(rig.shell->bar());
        QVERIFY(rig.shell->bar()->isVisible());
        const QString seen = QStringLiteral("toast %1,%2 %3x%4, bar from y %5")
                                 .arg(boxes[0].x()).arg(boxes[0].y()).arg(boxes[0].width()).arg(boxes[0].height()).arg(bar.top());
        QVERIFY2(!boxes[0].intersects(bar), qPrintable(seen));
        QVERIFY2(boxes[0].bottom() < bar.top(), qPrintable(seen));
    }
};

REGISTER_TEST(DashboardTabLooksTest);
#include "dashboard_tab_looks_test.moc"
