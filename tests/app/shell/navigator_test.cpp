#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <QVBoxLayout>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/core/app_scope.h"
#include "app/shell/back_keys.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/debug_route_observer.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tappable.h"
#include "tests/support/await_task.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

namespace {

void addSimpleRows(const QStringList& names, bool named = false) {
    QList<RouteRow> rows;
    for (const QString& name : names) {
        RouteRow r;
        r.name = name;
        r.named = named;
        r.build = [name](const RouteArgs&) { return new QLabel(name); };
        rows << r;
    }
    Routes::addRows(rows);
}

QString topText(const Navigator& nav) { return qobject_cast<QLabel*>(nav.topPage())->text(); }

// The kit's button: it presses on Enter and Space and lets every other key go on to its parent.
class KitButton : public Tappable {
public:
    KitButton() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent*) override {}
};

// Tracks a push's result without blocking.
struct Pending {
    bool done = false;
    QVariant value;
};

QCoro::Task<void> track(QCoro::Task<QVariant> task, std::shared_ptr<Pending> out) {
    out->value = co_await std::move(task);
    out->done = true;
}

// A shown window holding one navigator, as the program's main window holds its own.
struct NavigatorWindow {
    QWidget window;
    Navigator* nav;
    NavigatorWindow() : nav(new Navigator(&Routes::onGenerateRouted, &window)) {
        window.resize(500, 400);
        (new QVBoxLayout(&window))->addWidget(nav);
        window.show();
        window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window); }
};

}  // namespace

class NavigatorTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Routes::resetForTests();
        DebugOverlayController::instance().resetForTests();
        Navigator::setAnimationsEnabled(false);
        addSimpleRows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        addSimpleRows({QStringLiteral("named1"), QStringLiteral("named2")}, true);
    }

    void pushResolvesWithThePoppedValue() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("A"));
        auto result = std::make_shared<Pending>();
        track(nav.pushNamed(QStringLiteral("B")), result);
        QCOMPARE(topText(nav), QStringLiteral("B"));
        QVERIFY(!result->done);
        QVERIFY(nav.pop(QStringLiteral("picked")));
        QTRY_VERIFY(result->done);
        QCOMPARE(result->value.toString(), QStringLiteral("picked"));
        QCOMPARE(topText(nav), QStringLiteral("A"));
    }

    void theLastPageIsNeverPopped() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("A"));
        QVERIFY(!nav.pop());
        QCOMPARE(nav.depth(), 1);
    }

    void replacementResolvesTheReplacedPush() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("A"));
        auto first = std::make_shared<Pending>();
        track(nav.pushNamed(QStringLiteral("B")), first);
        nav.pushReplacementNamed(QStringLiteral("C"), {}, 7);
        QTRY_VERIFY(first->done);
        QCOMPARE(first->value.toInt(), 7);
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(topText(nav), QStringLiteral("C"));
    }

    void pushAndRemoveUntilKeepsTheMatchingPage() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("named1"));
        nav.pushNamed(QStringLiteral("A"));
        auto removed = std::make_shared<Pending>();
        track(nav.pushNamed(QStringLiteral("B")), removed);
        nav.pushNamedAndRemoveUntil(QStringLiteral("C"), Navigator::withName(QStringLiteral("named1")));
        QCOMPARE(nav.depth(), 2);
        QTRY_VERIFY(removed->done);
        QVERIFY(!removed->value.isValid());
        nav.pushNamedAndRemoveUntil(QStringLiteral("D"), Navigator::removeAll());
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(topText(nav), QStringLiteral("D"));
    }

    void popBackToANamedRoute() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("named1"));
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        // Slide routes carry no name, so they cannot be found by it.
        QVERIFY(!nav.popUntilNamed(QStringLiteral("A")));
        QCOMPARE(nav.depth(), 3);
        QVERIFY(nav.popUntilNamed(QStringLiteral("named1")));
        QCOMPARE(nav.depth(), 1);
    }

    // A page taken out from beneath others: the pages above stay, its result comes back empty,
    // and Back then skips it; the first page and a page not on the stack are refused.
    void removeAPageFromBeneath() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("A"));
        auto removed = std::make_shared<Pending>();
        track(nav.pushNamed(QStringLiteral("B")), removed);
        QWidget* b = nav.topPage();
        nav.pushNamed(QStringLiteral("C"));
        QVERIFY(nav.removePageOf(b));
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(topText(nav), QStringLiteral("C"));
        QTRY_VERIFY(removed->done);
        QVERIFY(!removed->value.isValid());
        QVERIFY(!nav.removePageOf(b));
        QVERIFY(nav.pop());
        QCOMPARE(topText(nav), QStringLiteral("A"));
        QVERIFY(!nav.removePageOf(nav.topPage()));
        QCOMPARE(nav.depth(), 1);
    }

    void escapePopsTheTopPage() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(400, 300);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        QTest::keyClick(nav.topPage(), Qt::Key_Escape);
        QCOMPARE(nav.depth(), 1);
        QTest::keyClick(nav.topPage(), Qt::Key_Escape);
        QCOMPARE(nav.depth(), 1);
    }

    // A guarded page decides each back request: refused, it stays (and may act on the request);
    // agreed, it pops. Escape and maybePop ask; an explicit pop does not. A guard on a widget
    // inside the page counts too.
    void backGuardRefusesOrLetsGo() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(400, 300);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        auto* inner = new QWidget(nav.topPage());
        int asked = 0;
        bool allow = false;
        Navigator::setBackGuard(inner, [&] {
            ++asked;
            return allow;
        });
        QTest::keyClick(nav.topPage(), Qt::Key_Escape);
        QCOMPARE(nav.depth(), 2);
        QVERIFY(!nav.maybePop());
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(asked, 2);
        allow = true;
        QVERIFY(nav.maybePop());
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(asked, 3);
        // An explicit pop passes the guard by.
        nav.pushNamed(QStringLiteral("C"));
        allow = false;
        Navigator::setBackGuard(nav.topPage(), [&] {
            ++asked;
            return allow;
        });
        QVERIFY(nav.pop());
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(asked, 3);
    }

    void animatedPushAndPopSettle() {
        Navigator::setAnimationsEnabled(true);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(400, 300);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        QWidget* b = nav.topPage();
        QTRY_COMPARE(b->pos(), QPoint(0, 0));
        nav.pop();
        QPointer<QWidget> gone(b);
        QTRY_VERIFY(gone.isNull());
        QVERIFY(nav.topPage()->isVisible());
        Navigator::setAnimationsEnabled(false);
    }

    // A fading page comes in where it stands, over about 280 ms: it is never moved, only its
    // opacity rises; a sliding page starts off to the side.
    void aFadingPageStaysInPlaceAsItFadesIn_data() {
        QTest::addColumn<int>("transition");
        QTest::addColumn<bool>("moves");
        QTest::newRow("fade") << int(RouteTransition::fade) << false;
        QTest::newRow("slide") << int(RouteTransition::slide) << true;
    }
    void aFadingPageStaysInPlaceAsItFadesIn() {
        QFETCH(int, transition);
        QFETCH(bool, moves);
        Navigator::setAnimationsEnabled(true);
        auto restore = qScopeGuard([] { Navigator::setAnimationsEnabled(false); });
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(400, 300);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.pushNamed(QStringLiteral("A"));
        QTRY_COMPARE(nav.topPage()->pos(), QPoint(0, 0));
        QElapsedTimer clock;
        clock.start();
        auto* page = new QWidget;
        nav.push(std::make_shared<PageRoute>(RouteTransition(transition), RouteSettings{QStringLiteral("faded"), QVariant()},
                                             [page] { return page; }));
        QCOMPARE(page->pos() != QPoint(0, 0), moves);
        if (moves) return;
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
        QVERIFY(effect && effect->opacity() < 0.5);
        QTest::qWait(120);
        QCOMPARE(page->pos(), QPoint(0, 0));
        QTRY_VERIFY(!page->graphicsEffect());
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(page->pos(), QPoint(0, 0));
    }

    void routeTrailFollowsPushAndPop() {
        DebugRouteObserver observer;
        Navigator nav(&Routes::onGenerateRouted);
        nav.addObserver(&observer);
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        nav.pop();
        auto& c = DebugOverlayController::instance();
        QCOMPARE(c.currentRoute(), QStringLiteral("A"));
        QCOMPARE(c.routeTrail(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
        nav.removeObserver(&observer);
    }

    void trailKeepsTheSixNewest() {
        auto& c = DebugOverlayController::instance();
        for (const char* name : {"r1", "r2", "r3", "r4", "r5", "r6", "r7"}) c.setRoute(QString::fromLatin1(name));
        QCOMPARE(c.routeTrail(), (QStringList{"r7", "r6", "r5", "r4", "r3", "r2"}));
        QSignalSpy spy(&c, &DebugOverlayController::changed);
        c.setRoute(QStringLiteral("r7"));
        QCOMPARE(spy.count(), 0);
    }

    // A page shown takes the keys on its first control past the way back (Back or Close, which
    // an Enter would press by surprise), or on its list; a page with only Back starts there; a
    // page whose controls come with its content (after a load) hands the keys on when they
    // come; a page that takes the keys itself keeps them; and Back to a page hands them on again.
    void aShownPageTakesTheKeysOnItsFirstControl_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a form") << "form" << "Name";
        QTest::newRow("a list") << "list" << "Groups";
        QTest::newRow("only the way back") << "back" << "Back";
        QTest::newRow("content after a load") << "later" << "Retry";
        QTest::newRow("a page that takes the keys") << "own" << "page";
        QTest::newRow("a list rebuilt deep inside") << "rebuilt" << "Cardiology";
    }
    void aShownPageTakesTheKeysOnItsFirstControl() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        nav.pushNamed(QStringLiteral("A"));
        QPointer<QWidget> built;
        nav.push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            page->setAccessibleName(QStringLiteral("page"));
            auto* col = new QVBoxLayout(page);
            const auto button = [&](const QString& name) {
                auto* b = new QPushButton(name, page);
                b->setAccessibleName(name);
                col->addWidget(b);
                return b;
            };
            button(QStringLiteral("Back"));
            if (kind == QLatin1String("form")) {
                auto* field = new QLineEdit(page);
                field->setAccessibleName(QStringLiteral("Name"));
                col->addWidget(field);
                button(QStringLiteral("Save"));
            } else if (kind == QLatin1String("list")) {
                auto* list = new QListWidget(page);
                list->setAccessibleName(QStringLiteral("Groups"));
                list->addItems({QStringLiteral("Cardiology"), QStringLiteral("Nephrology")});
                col->addWidget(list);
            } else if (kind == QLatin1String("later")) {
                QTimer::singleShot(150, page, [page, col] {
                    auto* retry = new QPushButton(QStringLiteral("Retry"), page);
                    retry->setAccessibleName(QStringLiteral("Retry"));
                    col->addWidget(retry);
                });
            } else if (kind == QLatin1String("own")) {
                page->setFocusPolicy(Qt::StrongFocus);
                button(QStringLiteral("Next"));
            } else if (kind == QLatin1String("rebuilt")) {
                // Rows in a scrolled column, which the page hears nothing of when they change.
                auto* area = new QScrollArea(page);
                area->setWidgetResizable(true);
                auto* rows = new QWidget;
                rows->setObjectName(QStringLiteral("rows"));
                auto* rowColumn = new QVBoxLayout(rows);
                auto* row = new QPushButton(QStringLiteral("Cardiology"), rows);
                row->setAccessibleName(QStringLiteral("Cardiology"));
                rowColumn->addWidget(row);
                area->setWidget(rows);
                col->addWidget(area);
            }
            built = page;
            return page;
        }));
        QVERIFY(built);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == expected);
        if (kind == QLatin1String("own")) return;
        if (kind == QLatin1String("rebuilt")) {
            // The list reloads: the row with the keys goes and its twin comes. The keys are on the
            // twin at once, not on nothing until the page's next look.
            auto* rows = built->findChild<QWidget*>(QStringLiteral("rows"));
            delete QApplication::focusWidget();
            auto* twin = new QPushButton(QStringLiteral("Cardiology"), rows);
            twin->setAccessibleName(QStringLiteral("Cardiology"));
            rows->layout()->addWidget(twin);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == twin, 150);
        }
        // Back to it from a page over it: its first control again.
        nav.pushNamed(QStringLiteral("A"));
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && !built->isAncestorOf(QApplication::focusWidget()));
        nav.pop();
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == expected);
    }

    void unnamedRoutesAreNamedFromTheLastRequest() {
        DebugRouteObserver observer;
        Navigator nav(&Routes::onGenerateRouted);
        nav.addObserver(&observer);
        nav.pushNamed(QStringLiteral("A"));
        // A page route pushed directly: the table's last name belongs to the route below.
        nav.push(std::make_shared<PageRoute>(RouteTransition::slide, std::nullopt, [] { return new QLabel; }));
        QCOMPARE(observer.names(), (QStringList{QStringLiteral("A"), QStringLiteral("(unnamed)")}));
        nav.removeObserver(&observer);
    }

    void dialogsAndToastsLeaveTheRouteAlone() {
        DebugRouteObserver observer;
        Navigator nav(&Routes::onGenerateRouted);
        nav.addObserver(&observer);
        nav.resize(500, 400);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        auto* content = new QPushButton(QStringLiteral("OK"));
        auto result = std::make_shared<Pending>();
        track(Overlays::showDialog(nav.topPage(), content), result);
        QCOMPARE(Overlays::openCount(&nav), 1);
        QCOMPARE(nav.depth(), 1);
        Overlays::close(content, QStringLiteral("ok"));
        QTRY_VERIFY(result->done);
        QCOMPARE(result->value.toString(), QStringLiteral("ok"));
        QCOMPARE(DebugOverlayController::instance().currentRoute(), QStringLiteral("A"));

        // Escape dismisses a sheet with no value.
        auto sheetResult = std::make_shared<Pending>();
        auto* sheet = new QLabel(QStringLiteral("sheet"));
        track(Overlays::showSheet(nav.topPage(), sheet), sheetResult);
        QVERIFY(Overlays::dismissTop(&nav));
        QTRY_VERIFY(sheetResult->done);
        QVERIFY(!sheetResult->value.isValid());
        QCOMPARE(nav.depth(), 1);

        // A sheet whose content draws its own panel leaves the page behind it undimmed and gets
        // no padding around it; a plain sheet dims the page.
        const QRgb pageCorner = nav.grab().toImage().pixel(5, 5);
        for (bool bare : {true, false}) {
            auto* panel = new QWidget;
            panel->setMinimumHeight(80);
            if (bare) panel->setProperty(kit_host::kBareSheetProperty, true);
            auto shown = std::make_shared<Pending>();
            track(Overlays::showSheet(nav.topPage(), panel), shown);
            QCoreApplication::processEvents();
            QCOMPARE(nav.grab().toImage().pixel(5, 5) == pageCorner, bare);
            QCOMPARE(panel->mapTo(&nav, QPoint(0, 0)).y() + panel->height() == nav.height(), bare);
            QVERIFY(Overlays::dismissTop(&nav));
            QTRY_VERIFY(shown->done);
        }

        auto toast = std::make_shared<Pending>();
        track(Overlays::showToast(nav.topPage(), QStringLiteral("Saved"), 50), toast);
        QTRY_VERIFY(toast->done);
        nav.removeObserver(&observer);
    }

    // A dialog or sheet goes with the page that opened it: once that page has left the stack (by
    // whichever road) nothing of it stays over the page that follows; a page pushed over the
    // opener keeps its question, out of sight beneath it, for when the opener is back on top. A
    // dialog opened from a sheet goes with the sheet.
    void anOverlayGoesWithThePageThatOpenedIt_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("closes");
        QTest::newRow("popped") << "pop" << true;
        QTest::newRow("replaced") << "replace" << true;
        QTest::newRow("removed under a new page") << "removeUntil" << true;
        QTest::newRow("covered by a page pushed over it") << "push" << false;
        QTest::newRow("its sheet closed") << "sheet" << true;
    }
    void anOverlayGoesWithThePageThatOpenedIt() {
        QFETCH(QString, road);
        QFETCH(bool, closes);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        // The page's own control opens it, as an exam's screen asks from inside itself.
        auto* opener = new QWidget(nav.topPage());
        auto sheetShown = std::make_shared<Pending>();
        auto* sheet = new QLabel(QStringLiteral("sheet"));
        if (road == QLatin1String("sheet")) track(Overlays::showSheet(opener, sheet), sheetShown);
        auto* content = new QPushButton(QStringLiteral("Back"));
        QPointer<QPushButton> alive(content);
        auto shown = std::make_shared<Pending>();
        track(Overlays::showDialog(road == QLatin1String("sheet") ? static_cast<QWidget*>(sheet) : opener, content, false), shown);
        QCOMPARE(Overlays::openCount(&nav), road == QLatin1String("sheet") ? 2 : 1);

        if (road == QLatin1String("pop")) nav.pop();
        else if (road == QLatin1String("replace")) nav.pushReplacementNamed(QStringLiteral("C"));
        else if (road == QLatin1String("removeUntil")) nav.pushNamedAndRemoveUntil(QStringLiteral("C"), Navigator::removeAll());
        else if (road == QLatin1String("push")) nav.pushNamed(QStringLiteral("C"));
        else Overlays::close(sheet, QStringLiteral("done"));

        if (closes) {
            QTRY_VERIFY(shown->done);
            QVERIFY(!shown->value.isValid());
            QTRY_VERIFY(!alive);
            QCOMPARE(Overlays::openCount(&nav), 0);
        } else {
            QTest::qWait(50);
            QVERIFY(!shown->done);
            QVERIFY(alive && !alive->isVisible());
            QCOMPARE(Overlays::openCount(&nav), 0);
            QVERIFY(nav.pop());
            QCOMPARE(Overlays::openCount(&nav), 1);
            QVERIFY(alive->isVisible());
            Overlays::close(content, QStringLiteral("ok"));
            QTRY_VERIFY(shown->done);
            QCOMPARE(shown->value.toString(), QStringLiteral("ok"));
        }
        // The page beneath that shows now is untouched.
        QCOMPARE(topText(nav), road == QLatin1String("pop")                                         ? QStringLiteral("A")
                               : road == QLatin1String("sheet") || road == QLatin1String("push") ? QStringLiteral("B")
                                                                                                  : QStringLiteral("C"));
    }

    // A sheet of draggable height opens at its share of the window whatever its content asks
    // for, follows a drag of its top edge, stops at its bounds on either side and is put away
    // when pulled far below its lowest.
    void sheetDraggedWithinItsBounds() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(600, 1000);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        auto* content = new QLabel(QStringLiteral("short"));
        kit_host::setDraggableSheetHeight(content, 0.85, 0.5, 0.95);
        auto shown = std::make_shared<Pending>();
        track(Overlays::showSheet(nav.topPage(), content), shown);
        QCoreApplication::processEvents();
        QWidget* grip = nav.findChild<QWidget*>(QStringLiteral("sheetGrip"));
        QVERIFY(grip);
        QWidget* card = grip->parentWidget();
        QCOMPARE(card->height(), 850);
        QCOMPARE(card->geometry().bottom() + 1, 1000);
        const auto drag = [grip](int dy) {
            QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 10));
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 10 + dy), grip->mapToGlobal(QPointF(20, 10 + dy)), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(grip, &move);
            QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(20, 10 + dy));
        };
        drag(250);  // down by a quarter: 60 %
        QCOMPARE(card->height(), 600);
        drag(180);  // past half: held at half
        QCOMPARE(card->height(), 500);
        drag(-600);  // past 95 %: held there
        QCOMPARE(card->height(), 950);
        nav.resize(600, 800);  // the share holds as the window changes
        QCoreApplication::processEvents();
        QCOMPARE(card->height(), 760);
        drag(600);  // pulled far below half: put away, with no value
        QTRY_VERIFY(shown->done);
        QVERIFY(!shown->value.isValid());
        // Without the three shares a sheet still fits its content.
        auto* plain = new QLabel(QStringLiteral("plain"));
        plain->setFixedHeight(100);
        auto again = std::make_shared<Pending>();
        track(Overlays::showSheet(nav.topPage(), plain), again);
        QCoreApplication::processEvents();
        QVERIFY(!nav.findChild<QWidget*>(QStringLiteral("sheetGrip")) || !nav.findChild<QWidget*>(QStringLiteral("sheetGrip"))->isVisible());
        QVERIFY(plain->parentWidget()->height() < 200);
        QVERIFY(Overlays::dismissTop(&nav));
        QTRY_VERIFY(again->done);
    }

    // Turning the wheel over a draggable sheet's list moves the panel first, as dragging the
    // list does on a phone: on down it raises the panel to its highest before the list scrolls;
    // back up, the list returns to its top before the panel lowers, down to its lowest and no
    // further (the wheel never puts the sheet away). A list shown after the sheet opened does
    // the same; a list that only scrolls sideways leaves the panel alone.
    void sheetListWheelMovesThePanelFirst() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(600, 1000);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* list = new QScrollArea(content);
        auto* tall = new QWidget;
        tall->setFixedSize(300, 3000);
        list->setWidget(tall);
        column->addWidget(list);
        kit_host::setDraggableSheetHeight(content, 0.5, 0.4, 0.95);
        auto shown = std::make_shared<Pending>();
        track(Overlays::showSheet(nav.topPage(), content), shown);
        QCoreApplication::processEvents();
        QWidget* card = nav.findChild<QWidget*>(QStringLiteral("sheetGrip"))->parentWidget();
        QCOMPARE(card->height(), 500);
        const int step = QApplication::wheelScrollLines() * 20;
        const auto turn = [](QScrollArea* over, int notches) {
            // A wheel turn the list's rows do not take reaches its viewport (sent events are
            // not passed on to parents, so it is sent there).
            QWidget* target = over->viewport();
            const QPointF at(10, 10);
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &wheel);
            QCoreApplication::processEvents();
        };
        turn(list, -1);
        QCOMPARE(card->height(), 500 + step);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        for (int i = 0; i < 20; ++i) turn(list, -1);
        QCOMPARE(card->height(), 950);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        const int scrolled = list->verticalScrollBar()->value();
        turn(list, 1);  // the list goes back first, the panel stays up
        QCOMPARE(list->verticalScrollBar()->value(), std::max(0, scrolled - step));
        QCOMPARE(card->height(), 950);
        for (int i = 0; i < 40; ++i) turn(list, 1);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(card->height(), 400);
        QVERIFY(!shown->done);
        // A list added later, and one that only scrolls sideways.
        auto* later = new QScrollArea(content);
        auto* tallLater = new QWidget;
        tallLater->setFixedSize(300, 3000);
        later->setWidget(tallLater);
        column->addWidget(later);
        auto* sideways = new QScrollArea(content);
        auto* wide = new QWidget;
        wide->setFixedSize(3000, 20);
        sideways->setWidget(wide);
        sideways->setFixedHeight(40);
        column->addWidget(sideways);
        QCoreApplication::processEvents();
        turn(later, -1);
        QCOMPARE(card->height(), 400 + step);
        turn(sideways, -1);
        QCOMPARE(card->height(), 400 + step);
        QVERIFY(Overlays::dismissTop(&nav));
        QTRY_VERIFY(shown->done);
    }

    // A list in a sheet or dialog shows the card's surface behind what it scrolls (not Qt's
    // window-colour slab) and, running past its bottom, the kit's upright bar but none sideways,
    // whether it was there when the overlay opened or came into it later (a loaded result).
    void listsInAnOverlayShowItsSurface_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("plainArea");
        for (const bool sheet : {true, false})
            for (const bool later : {false, true})
                for (const bool plainArea : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(sheet ? "sheet" : "dialog", later ? "later" : "at open", plainArea ? "scroll area" : "list")))
                        << sheet << later << plainArea;
    }
    void listsInAnOverlayShowItsSurface() {
        QFETCH(bool, sheet);
        QFETCH(bool, later);
        QFETCH(bool, plainArea);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.pushNamed(QStringLiteral("A"));
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        col->setContentsMargins(0, 0, 0, 0);
        col->addSpacing(40);
        auto addList = [&]() -> QAbstractScrollArea* {
            QAbstractScrollArea* area = nullptr;
            if (plainArea) {
                auto* scroll = new QScrollArea;
                auto* inner = new QWidget;
                inner->setMinimumSize(600, 600);  // more than it shows: a bar would be drawn
                scroll->setWidget(inner);
                area = scroll;
            } else {
                auto* list = new QListWidget;
                for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("  "));
                area = list;
            }
            area->setFrameShape(QFrame::NoFrame);
            area->setFixedHeight(120);
            col->addWidget(area);
            return area;
        };
        QAbstractScrollArea* area = later ? nullptr : addList();
        auto shown = std::make_shared<Pending>();
        track(sheet ? Overlays::showSheet(nav.topPage(), content) : Overlays::showDialog(nav.topPage(), content), shown);
        QCoreApplication::processEvents();
        if (later) {
            area = addList();
            QTRY_VERIFY(area->isVisible());
        }
        // The list runs past its bottom: the kit's bar shows it (none sideways).
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        // A list that came later is fitted when the card lays itself out again, which may be a
        // turn of the loop after the list showed its bar at the platform's width.
        QTRY_COMPARE(area->verticalScrollBar()->width(), 10);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QTest::qWait(20);
        const QImage image = nav.grab().toImage();
        const QPoint inList = area->viewport()->mapTo(&nav, area->viewport()->rect().center());
        const QPoint onCard = content->mapTo(&nav, QPoint(content->width() / 2, 20));
        QCOMPARE(QColor(image.pixel(inList)).name(), QColor(image.pixel(onCard)).name());
        QVERIFY(Overlays::dismissTop(&nav));
        QTRY_VERIFY(shown->done);
    }

    // A sheet keeps the keys while it is open: a control of the page under it that takes the
    // focus (a page settling in, a card come late, as at start-up under the resume offer) hands
    // them straight back, so Enter acts on the sheet. A dialog over the sheet has them while it
    // is open, and a popup window is left be; once the sheet is gone the page takes them again.
    void aSheetKeepsTheKeysWhileItIsOpen() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        nav.pushNamed(QStringLiteral("A"));
        auto* pageField = new QPushButton(QStringLiteral("Page"), nav.topPage());
        pageField->show();
        auto* sheet = new QWidget;
        auto* column = new QVBoxLayout(sheet);
        auto* resume = new QPushButton(QStringLiteral("Resume"), sheet);
        column->addWidget(resume);
        sheet->setFocusProxy(resume);
        auto shown = std::make_shared<Pending>();
        track(Overlays::showSheet(nav.topPage(), sheet), shown);
        QCoreApplication::processEvents();
        QVERIFY(resume->hasFocus());
        pageField->setFocus(Qt::OtherFocusReason);
        QVERIFY2(resume->hasFocus(), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "no focus");
        QSignalSpy pressed(resume, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(pressed.count(), 1);

        // A dialog over it has the keys; gone, they are the sheet's again.
        auto* ok = new QPushButton(QStringLiteral("OK"));
        auto dialog = std::make_shared<Pending>();
        track(Overlays::showDialog(nav.topPage(), ok), dialog);
        QCoreApplication::processEvents();
        QVERIFY(ok->hasFocus());
        pageField->setFocus(Qt::OtherFocusReason);
        QVERIFY(ok->hasFocus());
        Overlays::close(ok, QStringLiteral("ok"));
        QTRY_VERIFY(dialog->done);
        QVERIFY(resume->hasFocus());

        // A popup of its own window takes the keys and is left with them.
        QWidget popup(nullptr, Qt::Popup);
        auto* inPopup = new QPushButton(QStringLiteral("In popup"), &popup);
        popup.show();
        inPopup->setFocus(Qt::PopupFocusReason);
        QVERIFY(!resume->hasFocus() || popup.isHidden());
        popup.close();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        QTRY_VERIFY(resume->hasFocus());

        QVERIFY(Overlays::dismissTop(&nav));
        QTRY_VERIFY(shown->done);
        pageField->setFocus(Qt::OtherFocusReason);
        QVERIFY(pageField->hasFocus());
    }

    // The page under a sheet may hold the keys: it took them while the window was not active
    // (the program coming up with a link, another window in front), when no change of focus is
    // announced. Escape still acts on the sheet: it closes one that may be put away, and the
    // page stays with the keys back on it; one that may not stays, with the keys, and so does
    // the page.
    void escapeActsOnTheSheetNotThePageBeneath_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("sheet that may be put away") << true;
        QTest::newRow("sheet that must be answered") << false;
    }
    void escapeActsOnTheSheetNotThePageBeneath() {
        QFETCH(bool, dismissible);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.pushNamed(QStringLiteral("A"));
        nav.pushNamed(QStringLiteral("B"));
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        auto* sheet = new QWidget;
        auto* resume = new QPushButton(QStringLiteral("Resume"), sheet);
        (new QVBoxLayout(sheet))->addWidget(resume);
        sheet->setFocusProxy(resume);
        auto shown = std::make_shared<Pending>();
        track(Overlays::showSheet(nav.topPage(), sheet, dismissible), shown);
        QCoreApplication::processEvents();
        // The page's content arrives and it gives the keys to its first control.
        auto* pageButton = new QPushButton(QStringLiteral("Page"), nav.topPage());
        pageButton->show();
        pageButton->setFocus(Qt::OtherFocusReason);
        QCOMPARE(nav.window()->focusWidget(), pageButton);

        QTest::keyClick(nav.window()->windowHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(topText(nav), QStringLiteral("B"));
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(shown->done, dismissible);
        if (!dismissible) {
            QCOMPARE(nav.window()->focusWidget(), resume);
            QVERIFY(Overlays::close(sheet));
            QTRY_VERIFY(shown->done);
        }
        QCOMPARE(nav.window()->focusWidget(), pageButton);
        // With the sheet gone the page's keys are its own again: Escape goes back a page.
        QTest::keyClick(nav.window()->windowHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(topText(nav), QStringLiteral("A"));
    }

    // Every back key with a dialog or sheet up acts on it, as Escape does: it closes one that
    // may be put away and leaves one that must be answered, and the page under it stays. That
    // holds with the keys on the overlay's button (the kit's takes none of them, so they climb
    // to the window) and with the keys left on the page beneath. The navigator lies inside the
    // window, as in the program, so a key nobody takes reaches a window that is not the
    // navigator. Once the overlay is gone, the same key goes back a page.
    void backKeysActOnTheOverlayNotThePage_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<bool>("keysOnPage");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int alt = int(Qt::AltModifier), none = int(Qt::NoModifier);
        QTest::newRow("Alt+Left, dialog") << false << true << false << int(Qt::Key_Left) << alt;
        QTest::newRow("Alt+Left, sheet") << true << true << false << int(Qt::Key_Left) << alt;
        QTest::newRow("Alt+Left, dialog that must be answered") << false << false << false << int(Qt::Key_Left) << alt;
        QTest::newRow("Alt+Left, keys on the page under a dialog") << false << true << true << int(Qt::Key_Left) << alt;
        QTest::newRow("Alt+Left, keys on the page under a sheet that must be answered") << true << false << true << int(Qt::Key_Left) << alt;
        QTest::newRow("Escape, dialog") << false << true << false << int(Qt::Key_Escape) << none;
        QTest::newRow("Escape, keys on the page under a dialog") << false << true << true << int(Qt::Key_Escape) << none;
        QTest::newRow("system back, dialog") << false << true << false << int(Qt::Key_Back) << none;
    }
    void backKeysActOnTheOverlayNotThePage() {
        QFETCH(bool, sheet);
        QFETCH(bool, dismissible);
        QFETCH(bool, keysOnPage);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        NavigatorWindow held;
        QVERIFY(held.active());
        QWidget& window = held.window;
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        nav->pushNamed(QStringLiteral("B"));
        auto* pageButton = new KitButton;
        pageButton->setParent(nav->topPage());
        pageButton->show();
        // The page takes the keys while the window is not active: no change is announced.
        QWidget other;
        if (keysOnPage) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        auto* ok = new KitButton;
        auto shown = std::make_shared<Pending>();
        track(sheet ? Overlays::showSheet(nav->topPage(), ok, dismissible) : Overlays::showDialog(nav->topPage(), ok, dismissible), shown);
        QCoreApplication::processEvents();
        QCOMPARE(window.focusWidget(), ok);
        if (keysOnPage) {
            pageButton->setFocus(Qt::OtherFocusReason);
            QCOMPARE(window.focusWidget(), pageButton);
        }

        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(topText(*nav), QStringLiteral("B"));
        QCOMPARE(shown->done, dismissible);
        if (!dismissible) {
            QCOMPARE(window.focusWidget(), ok);
            QVERIFY(Overlays::close(ok));
            QTRY_VERIFY(shown->done);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(topText(*nav), QStringLiteral("A"));
    }

    // Alt+Left in a dialog or sheet whose control takes the arrow keys (a chip row, a list) is
    // still the overlay's Escape: it closes what may be put away, and the page stays.
    void backChordClosesAnOverlayWhoseControlTakesTheArrows_data() {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("dialog") << false;
        QTest::newRow("sheet") << true;
    }
    void backChordClosesAnOverlayWhoseControlTakesTheArrows() {
        QFETCH(bool, sheet);
        struct ArrowTaker : QWidget {
            ArrowTaker() { setFocusPolicy(Qt::StrongFocus); setMinimumSize(120, 40); }
            int lefts = 0;
            void keyPressEvent(QKeyEvent* e) override {
                if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
                    ++lefts;
                    return e->accept();
                }
                QWidget::keyPressEvent(e);
            }
        };
        NavigatorWindow held;
        QVERIFY(held.active());
        QWidget& window = held.window;
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        nav->pushNamed(QStringLiteral("B"));
        auto* chips = new ArrowTaker;
        auto shown = std::make_shared<Pending>();
        track(sheet ? Overlays::showSheet(nav->topPage(), chips, true) : Overlays::showDialog(nav->topPage(), chips, true), shown);
        QCoreApplication::processEvents();
        chips->setFocus(Qt::TabFocusReason);
        QCOMPARE(window.focusWidget(), chips);
        QTest::keyClick(window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
        QCoreApplication::processEvents();
        QTRY_VERIFY(shown->done);
        QCOMPARE(topText(*nav), QStringLiteral("B"));
    }

    // A dialog or sheet whose fields hold what the student typed asks before it is put away
    // (Escape, Alt+Left, a click beside it): "Keep editing" (Enter, or Escape on the question)
    // leaves the form as it was, "Discard" closes it. Nothing is asked of a form left untouched,
    // typed back to what it held, a search box, or a form that keeps its typing itself.
    void typedInputIsNotThrownAwayUnasked_data() {
        QTest::addColumn<QString>("field");   // "line", "plain", "search"
        QTest::addColumn<QString>("typed");   // typed at the end of the field's text; "<" is Backspace
        QTest::addColumn<QString>("how");     // "escape", "chord", "beside"
        QTest::addColumn<bool>("keeps");      // the content keeps what is typed
        QTest::addColumn<bool>("asks");
        QTest::newRow("line, Escape") << "line" << "Ring Road" << "escape" << false << true;
        QTest::newRow("line, Alt+Left") << "line" << "Ring Road" << "chord" << false << true;
        QTest::newRow("line, click beside") << "line" << "Ring Road" << "beside" << false << true;
        QTest::newRow("text box, Escape") << "plain" << "Why B?" << "escape" << false << true;
        QTest::newRow("untouched") << "line" << "" << "escape" << false << false;
        QTest::newRow("typed back to what it held") << "line" << "x\b" << "escape" << false << false;
        QTest::newRow("search box") << "search" << "asthma" << "escape" << false << false;
        QTest::newRow("kept by the form") << "line" << "Ring Road" << "escape" << true << false;
    }
    void typedInputIsNotThrownAwayUnasked() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(bool, keeps);
        QFETCH(bool, asks);
        NavigatorWindow held;
        QVERIFY(held.active());
        QWidget& window = held.window;
        held.nav->pushNamed(QStringLiteral("A"));
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        QWidget* edit = nullptr;
        if (field == QLatin1String("plain")) {
            auto* box = new QPlainTextEdit(QStringLiteral("Held: "), form);
            edit = box;
        } else {
            auto* line = new QLineEdit(QStringLiteral("12 "), form);
            if (field == QLatin1String("search")) line->setPlaceholderText(QStringLiteral("Search topics"));
            edit = line;
        }
        column->addWidget(edit);
        form->setFocusProxy(edit);
        if (keeps) form->setProperty(kit_host::kKeepsTypedInputProperty, true);
        const auto textNow = [edit] {
            if (auto* line = qobject_cast<QLineEdit*>(edit)) return line->text();
            return static_cast<QPlainTextEdit*>(edit)->toPlainText();
        };
        auto shown = std::make_shared<Pending>();
        track(Overlays::showSheet(held.nav->topPage(), form), shown);
        QTRY_COMPARE(window.focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_End);
        for (const QChar c : typed) {
            if (c == QLatin1Char('<')) QTest::keyClick(edit, Qt::Key_Backspace);
            else QTest::keyClicks(edit, QString(c));
        }
        const QString after = textNow();
        const auto putAway = [&] {
            if (how == QLatin1String("escape")) QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            else if (how == QLatin1String("chord")) QTest::keyClick(window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
            else QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            QCoreApplication::processEvents();
        };
        const auto question = [&]() -> ExitConfirmDialog* {
            for (auto* d : window.findChildren<ExitConfirmDialog*>())
                if (d->isVisible()) return d;
            return nullptr;
        };
        putAway();
        if (!asks) {
            QTRY_VERIFY(shown->done);
            QVERIFY(!question());
            return;
        }
        QTRY_VERIFY(question());
        QCOMPARE(question()->accessibleName(), QStringLiteral("Discard what you typed?"));
        QVERIFY(!shown->done);
        // Enter keeps editing; so does Escape on the question.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!question());
        QVERIFY(!shown->done);
        QCOMPARE(textNow(), after);
        QTRY_COMPARE(window.focusWidget(), edit);
        putAway();
        QTRY_VERIFY(question());
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!question());
        QVERIFY(!shown->done);
        putAway();
        QTRY_VERIFY(question());
        sheet_parts::CtaButton* discard = nullptr;
        for (auto* b : question()->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Discard")) discard = b;
        QVERIFY(discard);
        QTest::mouseClick(discard, Qt::LeftButton, {}, discard->rect().center());
        QTRY_VERIFY(shown->done);
        QCOMPARE(held.nav->depth(), 1);
    }

    // A pushed page whose fields hold what the student typed asks before a back request throws
    // that away (Escape, Alt+Left, the mouse's back button, the page's own Back): "Keep editing"
    // (Enter, or Escape on the question) leaves the page as it was, "Discard" goes back. Nothing
    // is asked of a page left untouched, filled by the program, searched in, or keeping its
    // drafts itself, nor when the page goes by its own explicit pop (saved).
    void aPushedPageAsksBeforeItsTypingIsThrownAway_data() {
        QTest::addColumn<QString>("field");  // "line", "plain", "search", "filled" (set by the program)
        QTest::addColumn<QString>("how");    // "escape", "chord", "mouse", "button", "saved"
        QTest::addColumn<bool>("keeps");     // a part of the page keeps its draft
        QTest::addColumn<bool>("asks");
        QTest::newRow("line, Escape") << "line" << "escape" << false << true;
        QTest::newRow("line, Alt+Left") << "line" << "chord" << false << true;
        QTest::newRow("line, mouse back") << "line" << "mouse" << false << true;
        QTest::newRow("text box, the page's Back") << "plain" << "button" << false << true;
        QTest::newRow("filled by the program") << "filled" << "escape" << false << false;
        QTest::newRow("search box") << "search" << "escape" << false << false;
        QTest::newRow("a draft kept by the page") << "line" << "escape" << true << false;
        QTest::newRow("saved: the page's own pop") << "line" << "saved" << false << false;
    }
    void aPushedPageAsksBeforeItsTypingIsThrownAway() {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(bool, keeps);
        QFETCH(bool, asks);
        QWidget* edit = nullptr;
        RouteRow row;
        row.name = QStringLiteral("form");
        row.build = [&](const RouteArgs&) -> QWidget* {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* composer = new QWidget(page);
            (new QVBoxLayout(composer))->addWidget(edit = field == QLatin1String("plain") ? static_cast<QWidget*>(new QPlainTextEdit(composer))
                                                                                          : new QLineEdit(composer));
            if (field == QLatin1String("search")) static_cast<QLineEdit*>(edit)->setPlaceholderText(QStringLiteral("Search doubts"));
            if (keeps) composer->setProperty(kit_host::kKeepsTypedInputProperty, true);
            column->addWidget(composer);
            column->addWidget(new KitButton);
            return page;
        };
        Routes::addRows({row});
        NavigatorWindow held;
        QVERIFY(held.active());
        QWidget& window = held.window;
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        auto popped = std::make_shared<Pending>();
        track(nav->pushNamed(QStringLiteral("form")), popped);
        QVERIFY(edit);
        edit->setFocus();
        QTRY_COMPARE(window.focusWidget(), edit);
        if (field == QLatin1String("filled")) static_cast<QLineEdit*>(edit)->setText(QStringLiteral("Loaded from the profile"));
        else QTest::keyClicks(edit, QStringLiteral("Why is B wrong"));
        const auto goBack = [&] {
            if (how == QLatin1String("escape")) QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            else if (how == QLatin1String("chord")) QTest::keyClick(window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
            else if (how == QLatin1String("mouse")) {
                const QPoint at = edit->mapTo(&window, edit->rect().center());
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(edit->rect().center()), QPointF(at), edit->mapToGlobal(edit->rect().center()),
                                  Qt::BackButton, Qt::BackButton, Qt::NoModifier);
                QApplication::sendEvent(edit, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(edit->rect().center()), QPointF(at), edit->mapToGlobal(edit->rect().center()),
                                    Qt::BackButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(edit, &release);
            } else if (how == QLatin1String("button")) nav->maybePop();
            else nav->pop();
            QCoreApplication::processEvents();
        };
        const auto question = [&]() -> ExitConfirmDialog* {
            for (auto* d : window.findChildren<ExitConfirmDialog*>())
                if (d->isVisible()) return d;
            return nullptr;
        };
        goBack();
        if (!asks) {
            QTRY_VERIFY(popped->done);
            QVERIFY(!question());
            QCOMPARE(nav->depth(), 1);
            return;
        }
        QTRY_VERIFY(question());
        QCOMPARE(question()->accessibleName(), QStringLiteral("Discard what you typed?"));
        QVERIFY(!popped->done);
        // Enter keeps editing; so does Escape on the question; a second request asks again.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!question());
        QVERIFY(!popped->done);
        QCOMPARE(nav->depth(), 2);
        goBack();
        QTRY_VERIFY(question());
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!question());
        QVERIFY(!popped->done);
        goBack();
        QTRY_VERIFY(question());
        sheet_parts::CtaButton* discard = nullptr;
        for (auto* b : question()->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Discard")) discard = b;
        QVERIFY(discard);
        QTest::mouseClick(discard, Qt::LeftButton, {}, discard->rect().center());
        QTRY_VERIFY(popped->done);
        QCOMPARE(nav->depth(), 1);
    }

    // Back to a page gives the keys to the control that opened the page over it, with its ring
    // when a key opened it; a control the page rebuilt while it was covered, or rebuilds just
    // after it shows again, is found by its twin; a page that has none of them hands the keys
    // to its first control as on any showing.
    void backGivesTheKeysToTheOpener_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("opened by Enter") << "none" << true << "Cardiology";
        QTest::newRow("opened by a click") << "none" << false << "Cardiology";
        QTest::newRow("rebuilt while covered") << "covered" << true << "Cardiology";
        QTest::newRow("rebuilt as it shows again") << "after" << true << "Cardiology";
        QTest::newRow("gone without a twin") << "gone" << true << "Nephrology";
        QTest::newRow("content back after it shows again") << "reloading" << true << "Cardiology";
    }
    void backGivesTheKeysToTheOpener() {
        QFETCH(QString, change);
        QFETCH(bool, byKeys);
        QFETCH(QString, expected);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        nav.pushNamed(QStringLiteral("A"));
        QPointer<QWidget> built;
        QVBoxLayout* rows = nullptr;
        const auto addRow = [&](const QString& name) {
            auto* b = new QPushButton(name, built);
            b->setAccessibleName(name);
            rows->addWidget(b);
            b->show();
            connect(b, &QPushButton::clicked, &nav, [&nav] { nav.pushNamed(QStringLiteral("B")); });
            return b;
        };
        nav.push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            built = new QWidget;
            rows = new QVBoxLayout(built);
            return built;
        }));
        for (const char* name : {"Back", "Nephrology", "Cardiology", "Renal"}) addRow(QString::fromLatin1(name));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == QLatin1String("Nephrology"));
        // The student moves to Cardiology and opens it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Cardiology"));
        if (byKeys) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else QTest::mouseClick(QApplication::focusWidget(), Qt::LeftButton);
        QTRY_COMPARE(nav.depth(), 3);
        QTRY_VERIFY(QApplication::focusWidget() == nullptr || !built->isAncestorOf(QApplication::focusWidget()));
        const auto rebuild = [&] {
            for (QPushButton* b : built->findChildren<QPushButton*>()) delete b;
            addRow(QStringLiteral("Back"));
            addRow(QStringLiteral("Nephrology"));
            if (change != QLatin1String("gone")) addRow(QStringLiteral("Cardiology"));
            addRow(QStringLiteral("Renal"));
        };
        if (change == QLatin1String("covered") || change == QLatin1String("gone")) rebuild();
        // A reload: the rows go while the page is covered, and come back after it shows again.
        if (change == QLatin1String("reloading")) {
            for (QPushButton* b : built->findChildren<QPushButton*>()) delete b;
            QTimer::singleShot(150, built, rebuild);
        }
        QTest::keyClick(&nav, Qt::Key_Escape);
        QCOMPARE(nav.depth(), 2);
        if (change == QLatin1String("after")) {
            QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Cardiology"));
            rebuild();
        }
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == expected);
        QVERIFY(built->isAncestorOf(QApplication::focusWidget()));
        if (change == QLatin1String("none"))
            QCOMPARE(KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason()), byKeys);
        // The next Tab goes on from there, not from the top of the page.
        if (expected == QLatin1String("Cardiology")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Renal"));
        }
    }

    // A page opens at its top though the control it hands the keys to lies below its fold, and
    // stays there while its content comes above that control; the student's Tab still brings
    // the next control into view.
    void aPageOpensAtItsTopWhereverItsFirstControlLies_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("growsAbove");
        QTest::newRow("opened by Space") << true << false;
        QTest::newRow("opened by a click") << false << false;
        QTest::newRow("opened by Space, content comes above") << true << true;
        QTest::newRow("opened by a click, content comes above") << false << true;
    }
    void aPageOpensAtItsTopWhereverItsFirstControlLies() {
        QFETCH(bool, byKeys);
        QFETCH(bool, growsAbove);
        NavigatorWindow held;
        QVERIFY(held.active());
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        QWidget* opener = nullptr;
        nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            auto* page = new QWidget;
            auto* b = new QPushButton(QStringLiteral("Progress"), page);
            b->setAccessibleName(QStringLiteral("Progress"));
            (new QVBoxLayout(page))->addWidget(b);
            opener = b;
            return page;
        }));
        QScrollArea* area = nullptr;
        QVBoxLayout* column = nullptr;
        connect(qobject_cast<QPushButton*>(opener), &QPushButton::clicked, nav, [&] {
            nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
                auto* page = new QWidget;
                area = new QScrollArea(page);
                area->setWidgetResizable(true);
                auto* content = new QWidget;
                column = new QVBoxLayout(content);
                auto* figures = new QWidget(content);
                figures->setMinimumHeight(900);  // cards of figures, no control among them
                column->addWidget(figures);
                for (const char* name : {"Recommended", "Later"}) {
                    auto* card = new QPushButton(QString::fromLatin1(name), content);
                    card->setAccessibleName(QString::fromLatin1(name));
                    column->addWidget(card);
                }
                area->setWidget(content);
                (new QVBoxLayout(page))->addWidget(area);
                return page;
            }));
        });
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        if (byKeys) QTest::keyClick(opener, Qt::Key_Space);
        else QTest::mouseClick(opener, Qt::LeftButton);
        QTRY_COMPARE(nav->depth(), 3);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == QLatin1String("Recommended"));
        if (growsAbove) {
            auto* banner = new QWidget(area->widget());
            banner->setMinimumHeight(200);
            column->insertWidget(0, banner);
            banner->show();
        }
        QTest::qWait(100);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Recommended"));
        // The student's own move shows where the keys went.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Later"));
        QTRY_VERIFY(area->verticalScrollBar()->value() > 0);
        QWidget* later = QApplication::focusWidget();
        QVERIFY(area->viewport()->rect().contains(QRect(later->mapTo(area->viewport(), QPoint()), later->size())));
    }

    // A question that opened by itself ("Tour Bookmarks?" as the page came up) closed by a key
    // leaves the keys on a control of the page with its ring, so the student sees where the next
    // key goes: on the control the page had handed them to, or, where the page kept them itself,
    // on the control its first Tab reaches. Closed by the pointer, no ring shows.
    void aQuestionThatOpenedByItselfGivesTheKeysBackWithTheirRing_data() {
        QTest::addColumn<bool>("ownKeys");
        QTest::addColumn<QString>("close");
        QTest::newRow("a page of controls, Escape") << false << "escape";
        QTest::newRow("a page of controls, Enter") << false << "enter";
        QTest::newRow("a page of controls, a click outside") << false << "click";
        QTest::newRow("a page that takes the keys, Escape") << true << "escape";
        QTest::newRow("a page that takes the keys, Enter") << true << "enter";
        QTest::newRow("a page that takes the keys, a click outside") << true << "click";
    }
    void aQuestionThatOpenedByItselfGivesTheKeysBackWithTheirRing() {
        QFETCH(bool, ownKeys);
        QFETCH(QString, close);
        Navigator nav(&Routes::onGenerateRouted);
        testing_support::ShellKitScope kit(&nav);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        // The page comes up by itself, not after a key.
        QTest::mouseClick(&nav, Qt::LeftButton, {}, QPoint(2, 2));
        nav.pushNamed(QStringLiteral("A"));
        QPointer<QWidget> built;
        nav.push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            built = new QWidget;
            if (ownKeys) built->setFocusPolicy(Qt::StrongFocus);
            auto* col = new QVBoxLayout(built);
            for (const char* name : {"Bookmarks", "Sort"}) {
                auto* b = new KitButton;
                b->setAccessibleName(QString::fromLatin1(name));
                col->addWidget(b);
            }
            return built;
        }));
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == built) == ownKeys && built->isAncestorOf(QApplication::focusWidget()));
        auto shown = std::make_shared<Pending>();
        track([](QWidget* page) -> QCoro::Task<QVariant> {
            auto asked = promptForTutorial(page, QStringLiteral("Tour Bookmarks?"), QStringLiteral("30 seconds."));
            const auto choice = co_await std::move(asked);
            co_return choice ? QVariant(int(*choice)) : QVariant();
        }(built), shown);
        QTRY_VERIFY(nav.findChild<TutorialPromptDialog*>() && nav.findChild<TutorialPromptDialog*>()->isVisible());
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys && !built->isAncestorOf(keys));
        if (close == QLatin1String("click")) {
            auto* layer = nav.findChild<TutorialPromptDialog*>()->parentWidget();
            while (layer && layer->objectName() != QLatin1String("OverlayLayer")) layer = layer->parentWidget();
            QVERIFY(layer);
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));
        } else {
            QTest::keyClick(keys, close == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Return);
        }
        QTRY_VERIFY(shown->done);
        if (close == QLatin1String("click")) {
            QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == built || built->isAncestorOf(QApplication::focusWidget())));
            QVERIFY(!Tappable::focusRingShown(QApplication::focusWidget()));
            return;
        }
        QTRY_VERIFY(QApplication::focusWidget() && built->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(QApplication::focusWidget()->accessibleName() == QLatin1String("Bookmarks"), QApplication::focusWidget()->metaObject()->className());
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
    }

    // A sheet or dialog closed by Escape gives the keys back to the field or button that had
    // them when it opened, also when the page rebuilt that control while it was covered; a
    // control that now stands in its place under one object name (the folded card's header)
    // takes them when the rebuild changed its shape.
    void anOverlayGivesTheKeysBack_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("change");
        QTest::newRow("sheet over a field") << true << "none";
        QTest::newRow("dialog over a field") << false << "none";
        QTest::newRow("sheet, field rebuilt meanwhile") << true << "rebuilt";
        QTest::newRow("dialog, control of another shape meanwhile") << false << "reshaped";
    }
    void anOverlayGivesTheKeysBack() {
        QFETCH(bool, sheet);
        QFETCH(QString, change);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        nav.pushNamed(QStringLiteral("A"));
        auto* page = nav.topPage();
        auto* column = new QVBoxLayout(page);
        auto* first = new QPushButton(QStringLiteral("First"), page);
        column->addWidget(first);
        QWidget* field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("composer"));
        column->addWidget(field);
        first->show();
        field->show();
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        auto* ok = new QPushButton(QStringLiteral("OK"));
        auto shown = std::make_shared<Pending>();
        track(sheet ? Overlays::showSheet(page, ok) : Overlays::showDialog(page, ok), shown);
        QCoreApplication::processEvents();
        QVERIFY(ok->hasFocus());
        if (change != QLatin1String("none")) {
            delete field;
            field = change == QLatin1String("rebuilt") ? static_cast<QWidget*>(new QLineEdit(page)) : new QPushButton(QStringLiteral("Fold"), page);
            field->setObjectName(QStringLiteral("composer"));
            column->addWidget(field);
            field->show();
        }
        QTest::keyClick(ok, Qt::Key_Escape);
        QTRY_VERIFY(shown->done);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(Tappable::focusRingShown(field));
    }

    // A rebuild of the page's content that takes away the control with the keys (a card
    // unfolded by Enter on its header) leaves them on its twin, the control of the same object
    // name, so the next Tab goes into the unfolded card rather than to the top of the page.
    void aRebuildKeepsTheKeysOnTheSameControl_data() {
        QTest::addColumn<bool>("throughLoading");
        QTest::newRow("rebuilt at once") << false;
        QTest::newRow("rebuilt through a loading state") << true;
    }
    void aRebuildKeepsTheKeysOnTheSameControl() {
        QFETCH(bool, throughLoading);
        Navigator nav(&Routes::onGenerateRouted);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        nav.pushNamed(QStringLiteral("A"));
        QWidget* page = nullptr;
        nav.push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            page = new QWidget;
            return page;
        }));
        auto* column = new QVBoxLayout(page);
        auto* back = new QPushButton(QStringLiteral("Back"), page);
        back->setAccessibleName(QStringLiteral("Back"));
        column->addWidget(back);
        QPointer<QWidget> body;
        std::function<void(bool)> build;
        const auto replaceBody = [&](QWidget* next) {
            if (body) {
                delete column->replaceWidget(body, next);
                body->deleteLater();
            } else {
                column->addWidget(next);
            }
            body = next;
            next->show();
        };
        // A loading state first (nothing but a spinner), the content a moment later.
        const auto rebuild = [&](bool open) {
            if (!throughLoading) return build(open);
            replaceBody(new QLabel(QStringLiteral("Loading"), page));
            QTimer::singleShot(150, page, [&build, open] { build(open); });
        };
        build = [&](bool open) {
            auto* next = new QWidget(page);
            auto* rows = new QVBoxLayout(next);
            rows->addWidget(new QPushButton(QStringLiteral("Hero"), next));
            auto* fold = new QPushButton(open ? QStringLiteral("Fold") : QStringLiteral("Practice mode, show details"), next);
            fold->setObjectName(QStringLiteral("fold"));
            rows->addWidget(fold);
            // Rebuilt a turn later, as the page's store change arrives.
            connect(fold, &QPushButton::clicked, page, [&rebuild, open] { QTimer::singleShot(0, [&rebuild, open] { rebuild(!open); }); });
            if (open) {
                auto* start = new QPushButton(QStringLiteral("Start Practice"), next);
                start->setAccessibleName(QStringLiteral("Start Practice"));
                rows->addWidget(start);
            }
            replaceBody(next);
        };
        build(false);
        auto* fold = body->findChild<QPushButton*>(QStringLiteral("fold"));
        fold->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fold, Qt::Key_Space);
        QTRY_VERIFY(body && body->findChild<QPushButton*>(QStringLiteral("fold")) && body->findChild<QPushButton*>(QStringLiteral("fold")) != fold);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("fold") &&
                    body->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Start Practice"));
    }

    // A page that keeps Alt+Left for itself and closes the window with it (the home's second
    // back) takes the navigator along while the key is still on its way: nothing of the
    // navigator is touched after that.
    void aBackChordThatClosesTheWindowLeavesNothingBehind() {
        struct Closer : QWidget {
            QPointer<QWidget> window;
            Closer() { setFocusPolicy(Qt::StrongFocus); }
            void keyPressEvent(QKeyEvent* e) override {
                if (e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier && window) delete window.data();
            }
        };
        QPointer<QWidget> window = new QWidget;
        window->resize(400, 300);
        auto* nav = new Navigator(&Routes::onGenerateRouted, window);
        (new QVBoxLayout(window))->addWidget(nav);
        window->show();
        nav->pushNamed(QStringLiteral("A"));
        Closer* page = nullptr;
        nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            page = new Closer;
            BackKeys::keepOwnChord(page);
            return page;
        }));
        page->window = window;
        auto* button = new QPushButton(QStringLiteral("Start"), page);
        button->show();
        button->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        QCoreApplication::sendEvent(button, &press);
        QVERIFY(window.isNull());
    }

    // Every back key goes back from wherever the keys are: from nothing (the control that had
    // them went, the window came back without them), from the window itself, and from a focused
    // button of either kind, which takes Enter and Space but not the way back. Escape in a field
    // is the field's to use first; an empty one lets it go back.
    void aBackKeyGoesBackWhereverTheKeysAre_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("back");
        for (const char* holder : {"nothing", "the window", "a push button", "a kit button", "an empty field", "a page nested in a page"})
            for (const char* back : {"Escape", "Alt+Left", "Back key", "mouse back button"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(holder), QLatin1String(back)))) << holder << back;
    }
    void aBackKeyGoesBackWhereverTheKeysAre() {
        QFETCH(QString, holder);
        QFETCH(QString, back);
        NavigatorWindow held;
        QVERIFY(held.active());
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        QWidget* page = nullptr;
        nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            page = new QWidget;
            return page;
        }));
        auto* column = new QVBoxLayout(page);
        auto* push = new QPushButton(QStringLiteral("Start"), page);
        auto* kit = new KitButton;
        kit->setAccessibleName(QStringLiteral("Open"));
        auto* field = new QLineEdit(page);
        column->addWidget(push);
        column->addWidget(kit);
        column->addWidget(field);
        // A page that holds a navigator of its own: the back keys are the inner one's.
        Navigator* inner = nullptr;
        if (holder == QLatin1String("a page nested in a page")) {
            inner = new Navigator(&Routes::onGenerateRouted, page);
            column->addWidget(inner, 1);
            inner->pushNamed(QStringLiteral("C"));
            inner->pushNamed(QStringLiteral("D"));
        }
        page->show();
        QTest::qWait(50);  // the page's own hand-on of the keys is over
        if (holder == QLatin1String("a push button")) push->setFocus(Qt::TabFocusReason);
        else if (holder == QLatin1String("a kit button")) kit->setFocus(Qt::TabFocusReason);
        else if (holder == QLatin1String("an empty field")) field->setFocus(Qt::TabFocusReason);
        else if (QWidget* focus = held.window.focusWidget()) focus->clearFocus();
        if (holder == QLatin1String("the window")) {
            held.window.setFocusPolicy(Qt::StrongFocus);
            held.window.setFocus();
            QCOMPARE(QApplication::focusWidget(), &held.window);
        }
        if (holder == QLatin1String("nothing") || inner) QVERIFY(!QApplication::focusWidget());
        if (back == QLatin1String("Escape")) QTest::keyClick(held.window.windowHandle(), Qt::Key_Escape);
        else if (back == QLatin1String("Alt+Left")) QTest::keyClick(held.window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
        else if (back == QLatin1String("Back key")) QTest::keyClick(held.window.windowHandle(), Qt::Key_Back);
        else QTest::mouseClick(held.window.windowHandle(), Qt::BackButton, {}, QPoint(10, 10));
        if (inner) {
            QCOMPARE(inner->depth(), 1);
            QCOMPARE(nav->depth(), 2);
        } else {
            QCOMPARE(nav->depth(), 1);
            QCOMPARE(topText(*nav), QStringLiteral("A"));
        }
    }

    // With nothing to go back to and no control holding the keys, a back key does nothing, once:
    // handed to the page, it climbs back to the window without being handed on again.
    void aBackKeyWithNothingToGoBackToEnds() {
        NavigatorWindow held;
        QVERIFY(held.active());
        held.nav->pushNamed(QStringLiteral("A"));
        QTest::qWait(50);
        int escapes = 0;
        struct Counter : QObject {
            int* n;
            explicit Counter(int* count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) ++*n;
                return false;
            }
        } counter(&escapes);
        held.nav->topPage()->installEventFilter(&counter);
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Back}) {
            if (QWidget* focus = held.window.focusWidget()) focus->clearFocus();
            QTest::keyClick(held.window.windowHandle(), key, key == Qt::Key_Left ? Qt::AltModifier : Qt::NoModifier);
            QCOMPARE(held.nav->depth(), 1);
        }
        QCOMPARE(escapes, 2);  // Escape, and Alt+Left as Escape: each reached the page once
    }

    // Going back shows the page where the student had scrolled it, whichever back they used
    // (Escape, Alt+Left, the Back key, the mouse's back button): also when the page rebuilt its list while it
    // was covered, or reloads it after it shows again. A student who scrolls while the content
    // is coming back keeps their own place.
    void goingBackKeepsTheScrollPlace_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("change");
        for (const char* back : {"Escape", "Alt+Left", "Back key", "mouse back button"})
            for (const char* change : {"none", "rebuilt while covered", "reloads after it shows", "drawn anew after it shows"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(back), QLatin1String(change)))) << back << change;
        QTest::newRow("the student scrolls as it reloads") << "Alt+Left" << "scrolled while reloading";
    }
    void goingBackKeepsTheScrollPlace() {
        QFETCH(QString, back);
        QFETCH(QString, change);
        NavigatorWindow held;
        QVERIFY(held.active());
        QWidget& window = held.window;
        Navigator* nav = held.nav;
        nav->pushNamed(QStringLiteral("A"));
        QWidget* page = nullptr;
        nav->push(std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt, [&]() -> QWidget* {
            page = new QWidget;
            return page;
        }));
        auto* column = new QVBoxLayout(page);
        QPointer<QScrollArea> area;
        const auto fill = [&] {
            auto* rows = new QWidget;
            auto* layout = new QVBoxLayout(rows);
            for (int i = 0; i < 40; ++i) {
                auto* row = new QPushButton(QStringLiteral("Topic %1").arg(i), rows);
                row->setMinimumHeight(40);
                connect(row, &QPushButton::clicked, nav, [nav] { nav->pushNamed(QStringLiteral("B")); });
                layout->addWidget(row);
            }
            area->setWidget(rows);
        };
        const auto newArea = [&] {
            auto* next = new QScrollArea(page);
            next->setWidgetResizable(true);
            if (area) {
                delete column->replaceWidget(area, next);
                area->hide();
                area->deleteLater();
            } else {
                column->addWidget(next);
            }
            area = next;
            next->show();
            fill();
        };
        newArea();
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 1000);
        area->verticalScrollBar()->setValue(900);
        QWidget* row = area->widget()->childAt(area->widget()->mapFrom(area->viewport(), area->viewport()->rect().center()));
        QVERIFY(qobject_cast<QPushButton*>(row));
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(nav->depth(), 3);

        if (change == QLatin1String("rebuilt while covered")) newArea();
        const bool reloads = change.contains(QLatin1String("reload"));
        if (reloads) {
            delete area->takeWidget();
            QTimer::singleShot(150, page, fill);
        }
        QTest::qWait(20);
        // The page puts a new column in place of the old one once it shows again.
        if (change == QLatin1String("drawn anew after it shows")) QTimer::singleShot(150, page, newArea);
        if (back == QLatin1String("Escape")) QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        else if (back == QLatin1String("Alt+Left")) QTest::keyClick(window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
        else if (back == QLatin1String("Back key")) QTest::keyClick(window.windowHandle(), Qt::Key_Back);
        else QTest::mouseClick(nav->topPage(), Qt::BackButton);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->topPage(), page);
        if (change == QLatin1String("scrolled while reloading")) {
            QWheelEvent wheel(QPointF(20, 20), area->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area->viewport(), &wheel);
        }
        if (reloads) QTRY_VERIFY(area->widget() && area->verticalScrollBar()->maximum() > 1000);
        if (change == QLatin1String("drawn anew after it shows")) {
            const QPointer<QScrollArea> shown = area;
            QTRY_VERIFY(area != shown || !shown);
            QTRY_VERIFY(area->verticalScrollBar()->maximum() > 1000);
        }
        QTest::qWait(50);
        QCOMPARE(area->verticalScrollBar()->value(), change == QLatin1String("scrolled while reloading") ? 0 : 900);
    }

    // As in the program, the scope sits on the root inside the window, and the overlays are
    // children of the window beside it: a sheet or dialog still finds the stores of the page
    // that opened it, from its first showing on; content that brings its own scope keeps it.
    void overlaysSeeTheScopeOfTheirOpener() {
        QWidget window;
        window.resize(500, 400);
        auto* root = new QWidget(&window);
        root->resize(window.size());
        AppScope scope;
        auto* store = new QObject(&scope);
        scope.provideInstance<QObject>(QStringLiteral("Store"), store);
        AppScope::attach(root, &scope);
        Navigator nav(&Routes::onGenerateRouted, root);
        nav.resize(root->size());
        window.show();
        nav.pushNamed(QStringLiteral("A"));
        AppScope own;
        for (bool sheet : {true, false}) {
            for (AppScope* brought : {static_cast<AppScope*>(nullptr), &own}) {
                auto* content = new QLabel(QStringLiteral("content"));
                if (brought) AppScope::attach(content, brought);
                auto shown = std::make_shared<Pending>();
                track(sheet ? Overlays::showSheet(nav.topPage(), content) : Overlays::showDialog(nav.topPage(), content), shown);
                QCOMPARE(AppScope::of(content), brought ? brought : &scope);
                if (!brought) QCOMPARE(AppScope::find<QObject>(content), store);
                QVERIFY(Overlays::dismissTop(&nav));
                QTRY_VERIFY(shown->done);
            }
        }
    }
};

REGISTER_TEST(NavigatorTest);
#include "navigator_test.moc"
