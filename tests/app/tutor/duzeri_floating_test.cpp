#include <QApplication>
#include <QScopeGuard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/modules/tutor/view/duzeri_fab_flight.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/widgets/shadow_underlay.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/tour_host.h"
#include "engine/messenger.h"
#include "tests/support/floating_cover_check.h"
#include "tests/support/temp_storage.h"
#include "tests/support/active_window.h"
#include "tests/support/test_registry.h"

namespace {
QCoro::Task<void> duzeriFloatingDropResult(QCoro::Task<QVariant> t) { co_await std::move(t); }

// The button after a control the keys start on.
struct ButtonAfterAControl {
    QWidget window;
    QPushButton* before = new QPushButton(QStringLiteral("before"), &window);
    DuzeriFloatingButton* button = new DuzeriFloatingButton(false, &window);

    ButtonAfterAControl() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(button);
    }
    // Shows the window and brings the keys to the button by Tab.
    bool tabToTheButton() {
        if (!testing_support::showActive(window)) return false;
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        return QApplication::focusWidget() == button;
    }
};
}  // namespace

// The Ask button on its own: the first tap widens it for 1.6 s, the always-wide one asks at once,
// and the dragged place is one for every screen until a double click puts it back.
class DuzeriFloatingTest : public QObject {
    Q_OBJECT
private slots:
    void firstTapOnlyWidens() {
        testing_support::TempStorage dirs;
        DuzeriFloatingButton button;
        button.show();
        QSignalSpy asked(&button, &DuzeriFloatingButton::askRequested);
        QCOMPARE(button.expansion(), 0.0);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QTRY_VERIFY(button.expansion() > 0.99);
        QCOMPARE(asked.size(), 0);
        // Untouched, it folds back once the 1.6 s are over.
        QTRY_VERIFY_WITH_TIMEOUT(button.expansion() < 0.01, 5000);
        QCOMPARE(asked.size(), 0);
    }

    // A tap while the button is wide asks, once, and keeps it from folding.
    void secondTapWhileWideAsks() {
        testing_support::TempStorage dirs;
        DuzeriFloatingButton button;
        button.show();
        QSignalSpy asked(&button, &DuzeriFloatingButton::askRequested);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QTRY_VERIFY(button.expansion() > 0.5);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QCOMPARE(asked.size(), 1);
    }

    // Reached by the keys the button widens and stays wide while it holds them, so a press by the
    // keys asks at once (mid-run too); the keys gone, it folds back.
    void theKeysWidenItAndAPressAsks_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("waitMs");  // after Tab, before the press
        QTest::newRow("Enter at once") << int(Qt::Key_Return) << 0;
        QTest::newRow("Space once past the tap's 1.6 s") << int(Qt::Key_Space) << 2000;
    }
    void theKeysWidenItAndAPressAsks() {
        QFETCH(int, key);
        QFETCH(int, waitMs);
        testing_support::TempStorage dirs;
        ButtonAfterAControl page;
        QVERIFY(page.tabToTheButton());
        DuzeriFloatingButton* button = page.button;
        QSignalSpy asked(button, &DuzeriFloatingButton::askRequested);
        if (waitMs) {
            QTest::qWait(waitMs);
            QCOMPARE(button->expansion(), 1.0);
        }
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(asked.size(), 1);
        // The sheet opened by the key puts the keys in its question field.
        QTRY_VERIFY(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) &&
                    QApplication::focusWidget()->accessibleName() == QLatin1String("Your question"));
    }

    void theKeysLeavingFoldIt() {
        testing_support::TempStorage dirs;
        ButtonAfterAControl page;
        QVERIFY(page.tabToTheButton());
        DuzeriFloatingButton* button = page.button;
        QTRY_COMPARE(button->expansion(), 1.0);
        QTest::keyClick(button, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.before));
        // At once, not after a tap's 1.6 s nor a fold's run: the control the keys went to is
        // never under the wide pill.
        QCOMPARE(button->expansion(), 0.0);
        QCOMPARE(button->width(), DuzeriFloatingButton::kSide);
    }

    // The width eases out over the run while the label comes in, linearly, over its last 45 %.
    void widthAndLabelAlongTheRun_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("label");
        QTest::newRow("collapsed") << 0.0 << 52 << 0.0;
        QTest::newRow("a quarter") << 0.25 << 52 + int(98 * (1 - 0.75 * 0.75 * 0.75)) << 0.0;
        QTest::newRow("half: mostly wide, no label") << 0.5 << 52 + int(98 * 0.875) << 0.0;
        QTest::newRow("label starts") << 0.55 << 52 + int(98 * (1 - 0.45 * 0.45 * 0.45)) << 0.0;
        QTest::newRow("label half in") << 0.775 << 52 + int(98 * (1 - 0.225 * 0.225 * 0.225)) << 0.5;
        QTest::newRow("expanded") << 1.0 << 150 << 1.0;
    }
    void widthAndLabelAlongTheRun() {
        QFETCH(double, progress);
        QFETCH(int, width);
        QFETCH(double, label);
        QCOMPARE(DuzeriFloatingButton::widthAt(progress), width);
        QVERIFY2(std::abs(DuzeriFloatingButton::labelOpacityAt(progress) - label) < 1e-9, qPrintable(QString::number(DuzeriFloatingButton::labelOpacityAt(progress))));
    }

    // At a large text size the wide pill grows to its whole label, and stands inside the window
    // whether it sits at its default place or where the student dragged it to the right edge,
    // on a screen as wide as the window or one that reaches past it.
    void theWidePillShowsItsWholeLabelInsideTheWindow_data() {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("default place") << false << 1280;
        QTest::newRow("dragged to the right edge") << true << 1280;
        QTest::newRow("a screen wider than the window") << false << 1600;
    }
    void theWidePillShowsItsWholeLabelInsideTheWindow() {
        QFETCH(bool, dragged);
        QFETCH(int, screenWidth);
        testing_support::TempStorage dirs;
        if (dragged) {
            Preferences::instance().setDouble(QStringLiteral("duzeri_fab_dx"), 5000);
            Preferences::instance().setDouble(QStringLiteral("duzeri_fab_dy"), 300);
        }
        QWidget window;
        window.resize(1280, 720);
        theme_context::setTextScale(&window, 1.75);
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* screen = new QWidget(&window);
        screen->setGeometry(0, 40, screenWidth, 680);
        DuzeriAware* aware = DuzeriAware::attach(screen, 110, 16);
        QVERIFY(testing_support::showActive(window));
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        DuzeriFloatingButton* button = aware->button();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        QTRY_COMPARE(button->expansion(), 1.0);
        const QFontMetrics label(AppTokens::base(button, 700, 13).font);
        QVERIFY2(button->width() >= DuzeriFloatingButton::kSide - 4 + label.horizontalAdvance(QStringLiteral("Ask Duzeri")),
                 qPrintable(QString::number(button->width())));
        QTRY_VERIFY2(aware->mapTo(&window, QPoint(aware->width(), 0)).x() <= window.width() - 8,
                     qPrintable(QStringLiteral("%1 of %2").arg(aware->mapTo(&window, QPoint(aware->width(), 0)).x()).arg(window.width())));
        QVERIFY(aware->x() >= 8);
    }

    // A page sliding in is laid out while it still stands past the window's right edge: the
    // button takes its default corner at the right all the same, and keeps it once the page
    // stands in its place (measured mid-slide it took the left end, and the page's column
    // followed it to one side).
    void aPageSlidingInKeepsTheButtonAtItsRightCorner() {
        testing_support::TempStorage dirs;
        QWidget window;
        window.resize(1280, 720);
        auto* nav = new Navigator([](const RouteSettings&) { return PageRoutePtr(); }, &window);
        nav->setGeometry(window.rect());
        auto* page = new QWidget(nav);
        page->setGeometry(nav->width(), 0, nav->width(), nav->height());
        QVERIFY(testing_support::showActive(window));
        DuzeriAware* aware = DuzeriAware::attach(page, 110, 16);
        QCoreApplication::processEvents();
        page->move(0, 0);
        QCoreApplication::processEvents();
        QCOMPARE(aware->geometry().right() + 1, page->width() - 16);
    }

    // The pill casts a soft shadow past its own box, from under the holder that carries it over
    // the screen; the shadow follows the holder and goes while the button is in flight.
    void thePillCastsASoftShadow() {
        testing_support::TempStorage dirs;
        QWidget window;
        window.resize(800, 600);
        auto* page = new QWidget(&window);
        page->setGeometry(window.rect());
        DuzeriAware* aware = DuzeriAware::attach(page, 110, 16);
        QVERIFY(testing_support::showActive(window));
        ShadowUnderlay* shadow = aware->button()->shadow();
        QVERIFY(shadow);
        QCOMPARE(shadow->target(), aware);
        QCOMPARE(shadow->parentWidget(), page);
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(aware->geometry()) && shadow->geometry() != aware->geometry());
        QCOMPARE(shadow->shownShadows(), DuzeriFloatingButton::shadows(aware));
        QVERIFY(!shadow->shownShadows().isEmpty());
        // Under the pill and below it, the page is tinted by the shadow.
        const QImage shot = window.grab().toImage();
        const QPoint under(aware->geometry().center().x(), aware->geometry().bottom() + 4);
        QVERIFY(shot.pixelColor(under * shot.devicePixelRatio()) != shot.pixelColor(QPoint(20, 20) * shot.devicePixelRatio()));
        aware->button()->setInFlight(true);
        QVERIFY(shadow->shownShadows().isEmpty());
    }

    // Moving between two screens that both show it, the button travels from its old place to its
    // new one while the pages slide: a picture of it flies between the two places, the real
    // buttons undrawn until it lands, and back again when the page is left.
    void theButtonTravelsBetweenScreens() {
        testing_support::TempStorage dirs;
        QWidget window;
        window.resize(900, 640);
        auto* nav = new Navigator([](const RouteSettings&) { return PageRoutePtr(); }, &window);
        nav->setGeometry(window.rect());
        const auto screen = [](int bottom, int right, DuzeriAware** made) {
            return [=] {
                auto* page = new QWidget;
                *made = DuzeriAware::attach(page, bottom, right);
                return page;
            };
        };
        DuzeriAware* first = nullptr;
        DuzeriAware* second = nullptr;
        startTask(QStringLiteral("fab flight first"), duzeriFloatingDropResult(nav->push(std::make_shared<PageRoute>(
                                                             RouteTransition::instant, RouteSettings{QStringLiteral("first"), {}}, screen(110, 16, &first)))));
        QVERIFY(testing_support::showActive(window));
        QVERIFY(first);
        const bool animated = Navigator::animationsEnabled();
        Navigator::setAnimationsEnabled(true);
        const auto restore = qScopeGuard([animated] { Navigator::setAnimationsEnabled(animated); });
        startTask(QStringLiteral("fab flight second"), duzeriFloatingDropResult(nav->push(std::make_shared<PageRoute>(
                                                              RouteTransition::slide, RouteSettings{QStringLiteral("second"), {}}, screen(320, 240, &second)))));
        QVERIFY(second);
        DuzeriFabFlight* flight = DuzeriFabFlight::watch(nav);
        QVERIFY(flight->flying());
        QVERIFY(first->button()->inFlight() && second->button()->inFlight());
        const QRect from = DuzeriFabFlight::restingRect(first->button(), nav);
        const QRect to = DuzeriFabFlight::restingRect(second->button(), nav);
        QVERIFY(from.center() != to.center());
        const int reach = DuzeriFloatingButton::kShadowReach;
        QCOMPARE(flight->flyer()->geometry().adjusted(reach, reach, -reach, -reach), from);
        // On its way it stands between the two places, and does not jump.
        QTest::qWait(DuzeriFabFlight::kFlightMs / 3);
        if (flight->flying()) {
            const QPoint at = flight->flyer()->geometry().center();
            QVERIFY2(at != from.center() && at.x() <= std::max(from.center().x(), to.center().x()) && at.x() >= std::min(from.center().x(), to.center().x()),
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!flight->flying(), 3000);
        QVERIFY(!second->button()->inFlight() && !first->button()->inFlight());
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("duzeriFabFlyer")) || !window.findChild<QWidget*>(QStringLiteral("duzeriFabFlyer"))->isVisible());
        // Back: it flies home to the first screen's place.
        QVERIFY(nav->pop());
        QVERIFY(flight->flying());
        QCOMPARE(flight->flyer()->geometry().adjusted(reach, reach, -reach, -reach), to);
        QTRY_VERIFY_WITH_TIMEOUT(!flight->flying(), 3000);
        QVERIFY(!first->button()->inFlight());
    }

    // The corners the button may take: 8 from the sides, 12 below the top inset, 16 above the
    // bottom inset; both sides of each edge.
    void allowedCorners_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<int>("topInset");
        QTest::addColumn<int>("bottomInset");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside") << QPoint(100, 100) << 0 << 0 << QPoint(100, 100);
        QTest::newRow("top-left corner") << QPoint(8, 12) << 0 << 0 << QPoint(8, 12);
        QTest::newRow("past top-left") << QPoint(7, 11) << 0 << 0 << QPoint(8, 12);
        QTest::newRow("bottom-right corner") << QPoint(340, 232) << 0 << 0 << QPoint(340, 232);
        QTest::newRow("past bottom-right") << QPoint(341, 233) << 0 << 0 << QPoint(340, 232);
        QTest::newRow("far outside") << QPoint(-500, 5000) << 0 << 0 << QPoint(8, 232);
        QTest::newRow("insets") << QPoint(0, 0) << 20 << 30 << QPoint(8, 32);
        QTest::newRow("insets, bottom") << QPoint(0, 1000) << 20 << 30 << QPoint(8, 202);
    }
    void allowedCorners() {
        QFETCH(QPoint, wanted);
        QFETCH(int, topInset);
        QFETCH(int, bottomInset);
        QFETCH(QPoint, placed);
        QCOMPARE(DuzeriAware::clamp(wanted, QSize(400, 300), topInset, bottomInset), placed);
    }

    // The always-wide button is built before it has a place (a screen asks for it by name, then
    // takes it in): once it stands in a window at a large text size it holds its whole label, and
    // it follows the text size when the student changes it.
    void theAlwaysWideButtonMeasuresWhereItStands() {
        testing_support::TempStorage dirs;
        QWidget window;
        window.resize(820, 720);
        theme_context::setTextScale(&window, 1.75);
        auto* button = new DuzeriFloatingButton(true);
        button->setParent(&window);
        QVERIFY(testing_support::showActive(window));
        const auto labelRoom = [button] {
            const QFontMetrics label(AppTokens::base(button, 700, 13).font);
            return DuzeriFloatingButton::kSide - 4 + label.horizontalAdvance(QStringLiteral("Ask Duzeri"));
        };
        QVERIFY2(button->width() >= labelRoom(), qPrintable(QStringLiteral("%1 < %2").arg(button->width()).arg(labelRoom())));
        theme_context::setTextScale(&window, 1.0);
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(button, &changed);
        QCOMPARE(button->width(), DuzeriFloatingButton::kExpandedWidth);
    }

    void alwaysWideAsksAtOnce() {
        testing_support::TempStorage dirs;
        DuzeriFloatingButton button(true);
        button.show();
        QCOMPARE(button.expansion(), 1.0);
        QSignalSpy asked(&button, &DuzeriFloatingButton::askRequested);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QCOMPARE(asked.size(), 1);
    }

    void dragIsSharedAndDoubleClickResets() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget first;
        first.resize(1000, 760);
        first.show();
        DuzeriAware* aware = DuzeriAware::attach(&first, 110, 16);
        const QPoint home = aware->pos();
        QCOMPARE(home, QPoint(1000 - 16 - DuzeriFloatingButton::kSide, 760 - 110 - DuzeriFloatingButton::kSide));
        DuzeriFloatingButton* b = aware->button();
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(26, 26));
        QTest::mouseMove(b, QPoint(26 - 100, 26 - 200));
        QVERIFY(b->isDragged());
        QTest::mouseMove(b, QPoint(26 - 300, 26 - 300));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(26 - 300, 26 - 300));
        QVERIFY(!b->isDragged());
        const QPoint moved = aware->pos();
        QVERIFY(moved != home);
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dx")).value_or(-1), double(moved.x()));
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dy")).value_or(-1), double(moved.y()));

        // Another screen, smaller: the same place, pulled inside its margins.
        QWidget second;
        second.resize(400, 300);
        second.show();
        DuzeriAware* other = DuzeriAware::attach(&second, 80, 24);
        QCOMPARE(other->pos(), DuzeriAware::clamp(moved, QSize(400, 300)));

        QTest::mouseDClick(other->button(), Qt::LeftButton, {}, QPoint(26, 26));
        QVERIFY(!Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dx")).has_value());
        QVERIFY(!Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dy")).has_value());
        QCOMPARE(other->pos(), QPoint(400 - 24 - DuzeriFloatingButton::kSide, 300 - 80 - DuzeriFloatingButton::kSide));
    }

    // The page leaves room for the button: its scroll keeps a column clear at the button's side,
    // so no line lies under it wherever the page is scrolled; a strip that scrolls sideways keeps
    // its size. Dragged away from the scroll, the room goes.
    void thePageLeavesRoomForIt_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("a page scroll with its bar") << true;
        QTest::newRow("a page scroll without bars, as the home's") << false;
    }
    void thePageLeavesRoomForIt() {
        QFETCH(bool, bars);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget screen;
        screen.resize(400, 300);
        auto* column = new QVBoxLayout(&screen);
        column->setContentsMargins(0, 0, 0, 0);
        auto* strip = new QScrollArea(&screen);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setWidgetResizable(true);
        strip->setWidget(new QLabel(QStringLiteral("chips")));
        strip->setFixedHeight(80);
        column->addWidget(strip);
        auto* scroll = new QScrollArea(&screen);
        scroll->setWidgetResizable(true);
        if (!bars) {
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        auto* content = new QWidget;
        auto* lines = new QVBoxLayout(content);
        QLabel* last = nullptr;
        for (int i = 0; i < 30; ++i) lines->addWidget(last = new QLabel(QStringLiteral("Line %1").arg(i)));
        scroll->setWidget(content);
        column->addWidget(scroll, 1);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        DuzeriAware* aware = DuzeriAware::attach(&screen, 110, 16);
        QTest::qWait(20);
        QVERIFY(FloatingClearance::reservedIn(content) != QMargins());
        QCOMPARE(FloatingClearance::reservedIn(strip->widget()), QMargins());
        for (int stop : {0, scroll->verticalScrollBar()->maximum()}) {
            scroll->verticalScrollBar()->setValue(stop);
            QTest::qWait(20);
            const QStringList hidden = testing_support::hiddenUnder(&screen, aware->geometry(), {aware});
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
        }
        QVERIFY(last->isVisibleTo(&screen));

        // Carried up over the strip, the button leaves the page's scroll as it was.
        QTest::mousePress(aware->button(), Qt::LeftButton, {}, QPoint(26, 26));
        QTest::mouseMove(aware->button(), QPoint(26, 26 - 400));
        QTest::mouseRelease(aware->button(), Qt::LeftButton, {}, QPoint(26, 26 - 400));
        QVERIFY(aware->geometry().bottom() < scroll->y());
        QCOMPARE(FloatingClearance::reservedIn(content), QMargins());
        QCOMPARE(content->contentsMargins().bottom(), 0);
        QCOMPARE(content->contentsMargins().right(), 0);
    }

    // Tab walks the screen's own controls before the floating button, cards built after it (a
    // search's results come once the reply is in) included; Shift+Tab comes back the same way.
    void tabReachesLateCardsBeforeTheButton() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget screen;
        screen.resize(400, 300);
        auto* column = new QVBoxLayout(&screen);
        auto* field = new QLineEdit(&screen);
        column->addWidget(field);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QApplication::setActiveWindow(&screen);
        DuzeriAware* aware = DuzeriAware::attach(&screen, 110, 16);
        QTest::qWait(20);
        QList<QPushButton*> cards;
        for (int i = 0; i < 2; ++i) {
            cards << new QPushButton(QStringLiteral("Result %1").arg(i + 1), &screen);
            column->addWidget(cards.last());
            cards.last()->show();
        }
        field->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
        const QList<QWidget*> walk{cards[0], cards[1], aware->button()};
        for (QWidget* next : walk) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now == next, now ? qPrintable(now->accessibleName() + QLatin1Char(' ') + now->metaObject()->className()) : "no focus");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), cards[1]);
    }

    // A tour over the page dims the button with the rest: a child added to the page later (a
    // card come in) no longer brings the button up over the dim.
    void neverAboveATourOverItsPage() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget screen;
        screen.resize(400, 300);
        auto* target = new QLabel(QStringLiteral("Cards"), &screen);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        DuzeriAware* aware = DuzeriAware::attach(&screen, 110, 16);
        TourHost* tour = TourHost::of(&screen);
        QCOMPARE(tour->parentWidget(), &screen);
        tour->registerTarget(QStringLiteral("cards"), target, QStringLiteral("Cards"), QStringLiteral("Your cards"));
        tour->start({QStringLiteral("cards")});
        new QLabel(QStringLiteral("Late card"), &screen);
        QTest::qWait(20);
        const QObjectList order = screen.children();
        QVERIFY2(order.indexOf(tour) > order.indexOf(aware), "the button is drawn above the tour's dim");
        tour->skip();
    }
};

REGISTER_TEST(DuzeriFloatingTest);
#include "duzeri_floating_test.moc"
