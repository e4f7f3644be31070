#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/shell/tab_from_click.h"
#include "tests/support/active_window.h"
#include "tests/support/test_registry.h"

namespace {
// A page as the home lays one out: a bell above a tall scroll of sections, each a heading with
// a row of cards beside empty room, and a bar of tabs below.
struct SectionsPage {
    QWidget window;
    QPushButton* bell = new QPushButton(QStringLiteral("Notifications"));
    QScrollArea* scroll = new QScrollArea;
    QList<QLabel*> headings;
    QList<QList<QPushButton*>> cards;
    QPushButton* homeTab = new QPushButton(QStringLiteral("Home"));

    SectionsPage() {
        window.resize(900, 600);
        auto* page = new QVBoxLayout(&window);
        page->addWidget(bell, 0, Qt::AlignRight);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        for (int s = 0; s < 4; ++s) {
            auto* heading = new QLabel(QStringLiteral("Section %1").arg(s));
            heading->setFixedHeight(60);
            column->addWidget(heading);
            headings << heading;
            auto* row = new QHBoxLayout;
            QList<QPushButton*> rowCards;
            for (int c = 0; c < 3; ++c) {
                auto* card = new QPushButton(QStringLiteral("Card %1.%2").arg(s).arg(c));
                card->setFixedSize(160, 200);
                row->addWidget(card);
                rowCards << card;
            }
            row->addStretch();
            column->addLayout(row);
            cards << rowCards;
        }
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        page->addWidget(scroll, 1);
        page->addWidget(homeTab, 0, Qt::AlignLeft);
    }
    // A click on the empty room to the right of section `s`'s heading, the section scrolled in.
    void clickBesideHeading(int s) {
        scroll->ensureWidgetVisible(headings[s], 0, 0);
        QTest::mouseClick(headings[s], Qt::LeftButton, {}, QPoint(headings[s]->width() - 20, 30));
    }
};
}  // namespace

// Tab after a click that moves no focus goes on from the point clicked, and the page keeps its
// place, as a browser does; a click that moves the focus leaves Tab to Qt.
class TabFromClickTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TabFromClick::install(); }

    void tabGoesOnFromTheClick_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("wantSection");
        QTest::addColumn<int>("wantCard");
        QTest::newRow("Tab: the first card below the heading") << int(Qt::Key_Tab) << 2 << 2 << 0;
        QTest::newRow("Shift+Tab: the last card above it") << int(Qt::Key_Backtab) << 2 << 1 << 2;
        QTest::newRow("the last section: its own card, not the tabs below") << int(Qt::Key_Tab) << 3 << 3 << 0;
    }
    void tabGoesOnFromTheClick() {
        QFETCH(int, key);
        QFETCH(int, section);
        QFETCH(int, wantSection);
        QFETCH(int, wantCard);
        SectionsPage page;
        QVERIFY(testing_support::showActive(page.window));
        page.bell->setFocus(Qt::TabFocusReason);
        page.clickBesideHeading(section);
        // The empty room gives the keys to no control (at most to the scroll around it, whose
        // own Tab would start at its first card, at the top).
        QVERIFY(QApplication::focusWidget() == page.bell || QApplication::focusWidget() == page.scroll);
        const int place = page.scroll->verticalScrollBar()->value();
        QVERIFY(place > 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* want = page.cards[wantSection][wantCard];
        QVERIFY2(QApplication::focusWidget() == want, QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName() +
                                                                                                QApplication::focusWidget()->property("text").toString())
                                                                                  : "no focus");
        // The page stays about where it was: it never went back to the bell at the top.
        QVERIFY2(std::abs(page.scroll->verticalScrollBar()->value() - place) < 300, qPrintable(QString::number(page.scroll->verticalScrollBar()->value())));
        // The next Tab goes on from the card as ever.
        if (key == Qt::Key_Tab) {
            QTest::keyClick(want, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), page.cards[wantSection][wantCard + 1]);
        }
    }

    // A click on a control puts the keys on it, and Tab goes to the control after it; the point
    // of an earlier click on empty room no longer counts once the focus moved.
    void aClickedControlKeepsItsPlaceInTheChain() {
        SectionsPage page;
        QVERIFY(testing_support::showActive(page.window));
        page.clickBesideHeading(3);
        page.scroll->ensureWidgetVisible(page.cards[1][1]);
        QTest::mouseClick(page.cards[1][1], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), page.cards[1][1]);
        QTest::keyClick(page.cards[1][1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page.cards[1][2]);
    }
};

REGISTER_TEST(TabFromClickTest);
#include "tab_from_click_test.moc"
