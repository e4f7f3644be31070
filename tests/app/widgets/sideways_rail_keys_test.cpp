#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/keyboard_focus.h"
#include "app/widgets/page_scroll.h"
#include "tests/support/active_window.h"
#include "tests/support/test_registry.h"

namespace {

// A page with a sideways row of cards as the home's rows build them (no bar under the row, no
// vertical scrolling), between a button above and one below. A card is a button itself or a
// box holding its button at its foot.
struct RailPage {
    QWidget window;
    PageScroll scroll;
    QScrollArea* rail = nullptr;
    QPushButton* above = nullptr;
    QList<QPushButton*> cards;

    explicit RailPage(bool buttonInCard) {
        window.resize(900, 600);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = PageScroll::make(&window, QMargins(20, 8, 20, 8), 8);
        column->addWidget(scroll.area);
        above = new QPushButton(QStringLiteral("Above"), scroll.body);
        scroll.column->addWidget(above);
        rail = new QScrollArea(scroll.body);
        rail->setFrameShape(QFrame::NoFrame);
        rail->setWidgetResizable(true);
        rail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rail->setStyleSheet(QStringLiteral("QScrollBar:horizontal { height: 0px; }"));
        auto* strip = new QWidget(rail);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 4);
        row->setSpacing(10);
        for (int i = 0; i < 8; ++i) {
            QPushButton* button = nullptr;
            if (buttonInCard) {
                auto* card = new QWidget(strip);
                card->setFixedSize(236, 160);
                auto* inner = new QVBoxLayout(card);
                inner->addStretch(1);
                button = new QPushButton(QStringLiteral("Create %1").arg(i + 1), card);
                inner->addWidget(button);
                row->addWidget(card);
            } else {
                button = new QPushButton(QStringLiteral("Class %1").arg(i + 1), strip);
                button->setFixedSize(236, 160);
                row->addWidget(button);
            }
            cards << button;
        }
        row->addStretch();
        rail->setWidget(strip);
        rail->setFixedHeight(180);
        scroll.column->addWidget(rail);
        scroll.column->addWidget(new QPushButton(QStringLiteral("Below"), scroll.body));
        scroll.column->addSpacing(800);
    }

    // Whether `w` lies wholly inside the row's view.
    bool wholeInRail(const QWidget* w) const {
        const QRect box(w->mapTo(rail->viewport(), QPoint()), w->size());
        return rail->viewport()->rect().contains(box);
    }
};

}  // namespace

// Every card of a sideways row is reached by Tab, and the row shows the one that holds the keys,
// the last as the first; Shift+Tab comes back the same way.
class SidewaysRailKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KeyboardFocus::instance(); }

    void tabReachesEveryCard_data() {
        QTest::addColumn<bool>("buttonInCard");
        QTest::newRow("the card is the button") << false;
        QTest::newRow("the button at the card's foot") << true;
    }
    void tabReachesEveryCard() {
        QFETCH(bool, buttonInCard);
        RailPage page(buttonInCard);
        page.window.show();
        QVERIFY(testing_support::showActive(page.window));
        QVERIFY(page.rail->horizontalScrollBar()->maximum() > 0);
        page.above->setFocus(Qt::TabFocusReason);
        for (QPushButton* card : page.cards) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(10);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card));
            QVERIFY2(page.wholeInRail(card), qPrintable(card->text()));
        }
        for (qsizetype i = page.cards.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::qWait(10);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.cards[i]));
            QVERIFY2(page.wholeInRail(page.cards[i]), qPrintable(page.cards[i]->text()));
        }
    }
};

REGISTER_TEST(SidewaysRailKeysTest);
#include "sideways_rail_keys_test.moc"
