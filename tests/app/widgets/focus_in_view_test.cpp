#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/floating_clearance.h"
#include "app/widgets/focus_in_view.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/page_scroll.h"
#include "tests/support/active_window.h"
#include "tests/support/test_registry.h"

namespace {

// A page with a bar floating over its foot: a first button, a gap, then the button the keys go
// to, which lies under the bar while the page is at its top, and a long column below. A banner
// above the button waits hidden, as a card the page adds after a reload.
struct FloatingBarPage {
    QWidget window;
    PageScroll scroll;
    QPushButton* first = nullptr;
    QWidget* banner = nullptr;
    QPushButton* target = nullptr;
    QWidget* bar = nullptr;

    FloatingBarPage() {
        window.resize(300, 300);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = PageScroll::make(&window, QMargins(8, 8, 8, 8), 4);
        column->addWidget(scroll.area);
        first = new QPushButton(QStringLiteral("first"), scroll.body);
        scroll.column->addWidget(first);
        banner = new QWidget(scroll.body);
        banner->setFixedHeight(150);
        banner->hide();
        scroll.column->addWidget(banner);
        scroll.column->addSpacing(200);
        target = new QPushButton(QStringLiteral("target"), scroll.body);
        target->setFixedHeight(30);
        scroll.column->addWidget(target);
        scroll.column->addSpacing(600);
        bar = new QWidget(&window);
        bar->setGeometry(20, 300 - 12 - 40, 260, 40);
        bar->show();
        bar->raise();
        FloatingClearance::track(bar, FloatingClearance::Room::below);
    }

    // Shows the window, active, its page scrolling.
    bool showScrolling() {
        if (!testing_support::showActive(window)) return false;
        return QTest::qWaitFor([this] { return scroll.area->verticalScrollBar()->maximum() > 0; });
    }
    QRect inWindow(const QWidget* w) const { return QRect(w->mapTo(&window, QPoint()), w->size()); }
    bool targetInView() const { return inWindow(scroll.area->viewport()).contains(inWindow(target)); }
    bool targetUnderBar() const { return inWindow(target).intersects(bar->geometry()); }
};

}  // namespace

// A page whose cards came after it (as a home's do once their data is in): a button at the top, a
// bar outside the page below it, then a card that folds by its "−" into a pill (and opens again
// by it), a card that a
// "×" closes and a last card, made before the other two and laid out after them, so the
// window's chain does not run in the page's reading order.
struct FoldingCardsPage {
    QWidget window;
    PageScroll scroll;
    QPushButton* top = nullptr;
    QPushButton* bar = nullptr;
    QPushButton* fold = nullptr;
    QPushButton* pill = nullptr;
    QWidget* closing = nullptr;
    QPushButton* close = nullptr;
    QPushButton* last = nullptr;

    FoldingCardsPage() {
        window.resize(320, 360);
        auto* column = new QVBoxLayout(&window);
        scroll = PageScroll::make(&window, QMargins(8, 8, 8, 8), 8);
        column->addWidget(scroll.area);
        bar = new QPushButton(QStringLiteral("bar"), &window);
        column->addWidget(bar);
        top = new QPushButton(QStringLiteral("top"), scroll.body);
        scroll.column->addWidget(top);
        scroll.column->addSpacing(400);  // the cards lie down the page
        last = new QPushButton(QStringLiteral("last"), scroll.body);
        auto* folding = new QWidget(scroll.body);
        auto* cardColumn = new QVBoxLayout(folding);
        auto* full = new QWidget(folding);
        auto* fullRow = new QVBoxLayout(full);
        fold = new QPushButton(QStringLiteral("fold"), full);
        fullRow->addWidget(fold);
        fullRow->addSpacing(60);
        pill = new QPushButton(QStringLiteral("pill"), folding);
        pill->hide();
        // The pill stands a little higher than the card's content it replaces, as a folded card's does.
        cardColumn->addWidget(pill);
        cardColumn->addWidget(full);
        QObject::connect(fold, &QPushButton::clicked, full, [this, full] {
            pill->show();
            full->hide();
        });
        QObject::connect(pill, &QPushButton::clicked, full, [this, full] {
            full->show();
            pill->hide();
        });
        closing = new QWidget(scroll.body);
        auto* closingRow = new QVBoxLayout(closing);
        close = new QPushButton(QStringLiteral("close"), closing);
        closingRow->addWidget(close);
        closingRow->addSpacing(60);
        QObject::connect(close, &QPushButton::clicked, closing, &QWidget::hide);
        scroll.column->addWidget(folding);
        scroll.column->addWidget(closing);
        scroll.column->addWidget(last);
        scroll.column->addSpacing(400);
    }
};

// The control that holds the keys stays where the student sees it: never under a bar floating
// over its page while it is in view, and shown again when the page's layout moves it away, but
// left where the student's own scrolling (the bar, the page keys) took it.
class FocusInViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KeyboardFocus::instance(); }

    void theKeysStayInSight_data() {
        QTest::addColumn<QStringList>("steps");  // after Tab from the first button onto the target
        QTest::addColumn<bool>("shown");         // the target ends in view, clear of the bar
        QTest::newRow("Tab onto it under the bar") << QStringList{} << true;
        QTest::newRow("End, Home") << QStringList{"End", "Home"} << true;
        QTest::newRow("Page Down, Page Up") << QStringList{"Page Down", "Page Up"} << true;
        QTest::newRow("a banner comes in above it") << QStringList{"banner"} << true;
        QTest::newRow("End takes it out of view") << QStringList{"End"} << false;
        QTest::newRow("scrolled away, then a banner above it") << QStringList{"scroll away", "banner"} << false;
    }
    void theKeysStayInSight() {
        QFETCH(QStringList, steps);
        QFETCH(bool, shown);
        FloatingBarPage page;
        QVERIFY(page.showScrolling());
        QScrollBar* v = page.scroll.area->verticalScrollBar();
        page.first->setFocus(Qt::TabFocusReason);
        v->setValue(0);
        QVERIFY(page.targetUnderBar());
        QTest::keyClick(page.first, Qt::Key_Tab);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.target));
        const QMap<QString, Qt::Key> keys{{"End", Qt::Key_End}, {"Home", Qt::Key_Home}, {"Page Down", Qt::Key_PageDown}, {"Page Up", Qt::Key_PageUp}};
        for (const QString& step : steps) {
            if (keys.contains(step)) QTest::keyClick(page.target, keys.value(step));
            else if (step == "banner") page.banner->show();
            else if (step == "scroll away") v->setValue(v->maximum());
            QTest::qWait(20);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.target));
        const QString where = QStringLiteral("target at %1..%2, scrolled %3 of %4")
                                  .arg(page.inWindow(page.target).top()).arg(page.inWindow(page.target).bottom()).arg(v->value()).arg(v->maximum());
        QVERIFY2(page.targetInView() == shown, qPrintable(where));
        if (shown) QVERIFY2(!page.targetUnderBar(), qPrintable(where));
        // The page keys still go all the way.
        if (steps.value(steps.size() - 1) == "End") QCOMPARE(v->value(), v->maximum());
    }

    // A press on the control the page keys took out of view shows it first, so what it opens or
    // changes is seen; one still in view (under the bar or not) answers where it is.
    void aPressShowsTheControlFirst_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("outOfView");  // End took the target out of view before the press
        QTest::newRow("Space, out of view") << int(Qt::Key_Space) << true;
        QTest::newRow("Return, out of view") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, out of view") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space, in view") << int(Qt::Key_Space) << false;
    }
    void aPressShowsTheControlFirst() {
        QFETCH(int, key);
        QFETCH(bool, outOfView);
        FloatingBarPage page;
        QVERIFY(page.showScrolling());
        QScrollBar* v = page.scroll.area->verticalScrollBar();
        page.target->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        if (outOfView) QTest::keyClick(page.target, Qt::Key_End);
        QTest::qWait(20);
        QCOMPARE(page.targetInView(), !outOfView);
        const int before = v->value();
        QTest::keyClick(page.target, Qt::Key(key));
        QTest::qWait(20);
        QVERIFY(page.targetInView());
        QVERIFY(!page.targetUnderBar());
        if (!outOfView) QCOMPARE(v->value(), before);
    }

    // The keys on a control whose card folds or closes under them stay on the page where it was:
    // on the pill the card folded into, on the card that now stands in the closed one's place,
    // the page left where it was scrolled; their ring only when the keys pressed it.
    void theKeysStayWhereTheirCardWent_data() {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("after");
        QTest::newRow("fold by Space") << "fold" << true << "pill";
        QTest::newRow("fold, then open again by Space") << "unfold" << true << "fold";
        QTest::newRow("close by Space") << "close" << true << "last";
        QTest::newRow("close by a click") << "close" << false << "last";
    }
    void theKeysStayWhereTheirCardWent() {
        QFETCH(QString, pressed);
        QFETCH(bool, byKeys);
        QFETCH(QString, after);
        FoldingCardsPage page;
        QVERIFY(testing_support::showActive(page.window));
        if (pressed == "unfold") {
            page.fold->click();
            QTest::qWait(20);
        }
        QPushButton* control = pressed == "fold" ? page.fold : pressed == "unfold" ? page.pill : page.close;
        page.scroll.area->ensureWidgetVisible(control);
        QTest::qWait(20);
        control->setFocus(byKeys ? Qt::TabFocusReason : Qt::MouseFocusReason);
        QScrollBar* v = page.scroll.area->verticalScrollBar();
        const int scrolled = v->value();
        if (byKeys) QTest::keyClick(control, Qt::Key_Space);
        else QTest::mouseClick(control, Qt::LeftButton);
        QTest::qWait(30);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        auto* button = qobject_cast<QPushButton*>(focus);
        QCOMPARE(button ? button->text() : QString::fromLatin1(focus->metaObject()->className()), after);
        QCOMPARE(KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason()), byKeys);
        QVERIFY2(std::abs(v->value() - scrolled) <= 120, qPrintable(QStringLiteral("%1 -> %2").arg(scrolled).arg(v->value())));
    }

    // Shift+Tab back up onto a control low in a row of cards shows the row whole, not only the
    // control: a sideways rail is shown whole by itself, a part that marks itself (a row with
    // arrows beside its rail) as well.
    void aRowIsShownWholeWithItsControl_data() {
        QTest::addColumn<bool>("marked");
        QTest::newRow("a sideways rail") << false;
        QTest::newRow("a part marked to show whole") << true;
    }
    void aRowIsShownWholeWithItsControl() {
        QFETCH(bool, marked);
        QWidget window;
        window.resize(300, 300);
        auto* column = new QVBoxLayout(&window);
        PageScroll scroll = PageScroll::make(&window, QMargins(8, 8, 8, 8), 8);
        column->addWidget(scroll.area);
        scroll.column->addSpacing(400);
        // The row: a card 160 high whose button is at its foot.
        auto* row = new QWidget(scroll.body);
        row->setFixedHeight(170);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* card = new QWidget;
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->addStretch(1);
        auto* inCard = new QPushButton(QStringLiteral("in the card"), card);
        cardColumn->addWidget(inCard);
        if (marked) {
            rowLayout->addWidget(card);
            FocusInView::showWholeWhenFocused(row);
        } else {
            auto* rail = new QScrollArea(row);
            rail->setWidgetResizable(true);
            rail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            rail->setWidget(card);
            rowLayout->addWidget(rail);
        }
        scroll.column->addWidget(row);
        auto* below = new QPushButton(QStringLiteral("below"), scroll.body);
        scroll.column->addWidget(below);
        scroll.column->addSpacing(600);
        QVERIFY(testing_support::showActive(window));
        QTRY_VERIFY(scroll.area->verticalScrollBar()->maximum() > 0);
        below->setFocus(Qt::OtherFocusReason);
        scroll.area->verticalScrollBar()->setValue(below->y() - 4);  // the row above the view
        QTest::qWait(20);
        QTest::keyClick(below, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(inCard));
        QTest::qWait(20);
        const QRect box(row->mapTo(scroll.area->viewport(), QPoint()), row->size());
        QVERIFY2(scroll.area->viewport()->rect().contains(box), qPrintable(QStringLiteral("row at %1..%2").arg(box.top()).arg(box.bottom())));
    }

    // A sideways rail (a row of cards) shows whole the control Tab brings the keys to, as the
    // page does; a focus handed on otherwise leaves the rail where the student scrolled it (and
    // one handed on from a control that went: the keyboard focus test's sideways strip).
    void aRailShowsTheControlTabReaches_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("handed on") << int(Qt::OtherFocusReason) << false;
    }
    void aRailShowsTheControlTabReaches() {
        QFETCH(int, reason);
        QFETCH(bool, shown);
        QWidget window;
        window.resize(220, 80);
        auto* column = new QVBoxLayout(&window);
        auto* rail = new QScrollArea(&window);
        rail->setWidgetResizable(true);
        rail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* strip = new QWidget;
        auto* row = new QHBoxLayout(strip);
        QList<QPushButton*> cards;
        for (int i = 0; i < 4; ++i) {
            cards << new QPushButton(QStringLiteral("card %1").arg(i + 1), strip);
            cards.last()->setFixedWidth(90);
            row->addWidget(cards.last());
        }
        rail->setWidget(strip);
        column->addWidget(rail);
        QVERIFY(testing_support::showActive(window));
        QTRY_VERIFY(rail->horizontalScrollBar()->maximum() > 0);
        rail->horizontalScrollBar()->setValue(0);
        QPushButton* card = cards[2];  // partly past the rail's right edge
        const auto whole = [&] { return rail->viewport()->rect().contains(QRect(card->mapTo(rail->viewport(), QPoint()), card->size())); };
        QVERIFY(!whole());
        cards[0]->setFocus(Qt::TabFocusReason);  // the keys come from the card before it
        QTest::qWait(20);
        card->setFocus(Qt::FocusReason(reason));
        QTest::qWait(20);
        QCOMPARE(whole(), shown);
        if (!shown) QCOMPARE(rail->horizontalScrollBar()->value(), 0);
    }
};

REGISTER_TEST(FocusInViewTest);
#include "focus_in_view_test.moc"
