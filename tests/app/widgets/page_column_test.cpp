#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/page_scroll.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"
#include "tests/support/test_registry.h"

namespace {

// A page as the app builds them: the page scroll with 16 at its sides and a long column of rows.
struct ColumnPage {
    QWidget window;
    PageScroll scroll;
    QWidget* row = nullptr;

    ColumnPage(int width, bool ownWidth) {
        window.resize(width, 700);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = PageScroll::make(&window, QMargins(16, 8, 16, 8), 4);
        if (ownWidth) PageScroll::keepOwnWidth(scroll.area);
        column->addWidget(scroll.area);
        for (int i = 0; i < 60; ++i) {
            auto* line = new QWidget(scroll.body);
            line->setFixedHeight(40);
            scroll.column->addWidget(line);
            if (i == 0) row = line;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    // The row's box in the window.
    QRect rowBox() const { return QRect(row->mapTo(&window, QPoint()), row->size()); }
};

}  // namespace

// On a desktop-wide window wider than a content column may be, a page's column keeps to that
// width inside its sides, centred, as the home keeps its own; a page that lays out its own width
// keeps the whole.
class PageColumnTest : public QObject {
    Q_OBJECT
private slots:
    void theColumnKeepsItsWidth_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("ownWidth");
        QTest::addColumn<int>("expected");  // the row's width; 0 for the window's less the sides
        QTest::newRow("3840, a page of no width of its own") << 3840 << false << 1100;
        QTest::newRow("1280") << 1280 << false << 1100;
        QTest::newRow("1100") << 1100 << false << 1100;
        QTest::newRow("1000, below a desktop width: the whole width") << 1000 << false << 0;
        QTest::newRow("820") << 820 << false << 0;
        QTest::newRow("3840, a page of its own width") << 3840 << true << 0;
    }
    void theColumnKeepsItsWidth() {
        QFETCH(int, window);
        QFETCH(bool, ownWidth);
        QFETCH(int, expected);
        ColumnPage page(window, ownWidth);
        const int bar = page.scroll.area->verticalScrollBar()->isVisible() ? page.scroll.area->verticalScrollBar()->width() : 0;
        const int whole = window - bar - 32;
        const QRect box = page.rowBox();
        QCOMPARE(box.width(), expected ? std::min(expected, whole) : whole);
        // Centred: as much room at either side (the bar at the page's edge counts at the right).
        QVERIFY2(std::abs(box.left() - (window - bar - box.right() - 1)) <= 1, qPrintable(QStringLiteral("%1 .. %2").arg(box.left()).arg(box.right())));
        // The bar stays at the window's edge, not beside the column.
        if (bar) QCOMPARE(page.scroll.area->verticalScrollBar()->mapTo(&page.window, QPoint()).x() + bar, window);
    }

    // The instructions before a test keep to the column too: their cards and the start button
    // under them, centred, on a desktop-wide window; the whole width less the sides below it,
    // also once the window is narrowed again.
    void theInstructionsKeepTheColumn_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("expected");  // the start button's and the hero card's width
        QTest::newRow("3840") << 3840 << 1100;
        QTest::newRow("1280") << 1280 << 1100;
        QTest::newRow("1000") << 1000 << 1000 - 2 * Space::s20;
    }
    void theInstructionsKeepTheColumn() {
        QFETCH(int, window);
        QFETCH(int, expected);
        QWidget page;
        page.resize(window, 800);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        McqInstructionShell::Props props;
        props.title = QStringLiteral("Cardiology Test 3: Heart failure");
        props.heading = props.title;
        props.stats = {{QStringLiteral("help"), QStringLiteral("questions"), QStringLiteral("5")}};
        props.rules = {{QStringLiteral("Read each question carefully before answering."), false, QString()}};
        props.startLabel = QStringLiteral("Start Exam");
        auto* shell = new McqInstructionShell(props, &page);
        column->addWidget(shell);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::processEvents();
        QWidget* start = shell->findChild<QWidget*>(QStringLiteral("InstructionStart"));
        auto* scroll = shell->findChild<QScrollArea*>(QStringLiteral("InstructionScroll"));
        QVERIFY(start && scroll && scroll->widget());
        const auto box = [&page](const QWidget* w) { return QRect(w->mapTo(&page, QPoint()), w->size()); };
        const int bar = scroll->verticalScrollBar()->isVisible() ? scroll->verticalScrollBar()->width() : 0;
        QCOMPARE(box(start).width(), expected);
        QVERIFY2(std::abs(box(start).left() - (window - box(start).right() - 1)) <= 1, qPrintable(QStringLiteral("%1 .. %2").arg(box(start).left()).arg(box(start).right())));
        // The body's first card (the hero) lies on the button's line.
        QWidget* hero = nullptr;
        for (QObject* child : scroll->widget()->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && (!hero || w->y() < hero->y())) hero = w;
        QVERIFY(hero);
        QCOMPARE(box(hero).width(), std::min(expected, window - bar - 2 * Space::s20));
        // The student narrows the window: the bar does not hold it at its width.
        page.resize(900, 800);
        QTRY_COMPARE(page.width(), 900);
        QTRY_COMPARE(box(start).width(), 900 - 2 * Space::s20);
    }

    // A bar under a page (or an empty state) kept to the column: its controls stand under the
    // column, centred, on a desktop-wide window, while the bar itself runs from edge to edge;
    // below that width its own sides stay as it had them, uneven ones too.
    void aBarKeepsTheColumn_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("left");  // the button's left edge; its right edge mirrors it on a wide window
        QTest::addColumn<int>("width");
        QTest::newRow("3840") << 3840 << (3840 - 1100) / 2 << 1100;
        QTest::newRow("1280") << 1280 << (1280 - 1100) / 2 << 1100;
        QTest::newRow("1100: the bar's own sides") << 1100 << 16 << 1100 - 16 - 8;
        QTest::newRow("1000, below a desktop width") << 1000 << 16 << 1000 - 16 - 8;
    }
    void aBarKeepsTheColumn() {
        QFETCH(int, window);
        QFETCH(int, left);
        QFETCH(int, width);
        QWidget page;
        page.resize(window, 300);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        auto* bar = new QWidget(&page);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 8, 8, 8);
        auto* button = new QPushButton(QStringLiteral("Continue"), bar);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(button);
        ColumnSides::keep(bar, Space::s8);
        column->addWidget(bar);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::processEvents();
        QCOMPARE(bar->width(), window);
        QCOMPARE(button->mapTo(&page, QPoint()).x(), left);
        QCOMPARE(button->width(), width);
        // The window narrowed below a desktop width gives the bar its own sides back.
        page.resize(900, 300);
        QTRY_COMPARE(button->mapTo(&page, QPoint()).x(), 16);
        QCOMPARE(button->width(), 900 - 16 - 8);
    }

    // The wheel over the room beside the column scrolls the page as over the column.
    void theWheelBesideTheColumnScrollsThePage() {
        ColumnPage page(3840, false);
        QVERIFY(PageScroll::sideRoom(page.scroll.area) > 1000);
        QScrollBar* bar = page.scroll.area->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        const QPointF at(200, 300);
        QWheelEvent wheel(at, page.scroll.area->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.scroll.area, &wheel);
        QVERIFY(bar->value() > 0);
    }
};

// The typed text of a kit text field reads in either theme: the theme's ink over the field's
// fill, the hint in its own colour, whatever palette the field inherited.
class KitFieldInkTest : public QObject {
    Q_OBJECT
private slots:
    void typedTextReadsInBothThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void typedTextReadsInBothThemes() {
        QFETCH(bool, dark);
        QWidget window;
        // The platform's palette of the other brightness, as a sheet over the page may pass on.
        QPalette platform = window.palette();
        platform.setColor(QPalette::Text, dark ? QColor(0x10, 0x10, 0x10) : QColor(0xF0, 0xF0, 0xF0));
        window.setPalette(platform);
        theme_context::setDark(&window, dark);
        window.resize(420, 120);
        auto* column = new QVBoxLayout(&window);
        auto* field = new KitTextField(QStringLiteral("House no., building"), &window);
        field->lineEdit()->setText(QStringLiteral("12 Park Street"));
        column->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        const QString dir = build_paths::built(QStringLiteral("screenshots/widgets"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(shot, dir + QStringLiteral("/kit_field_typed_%1.png").arg(dark ? "dark" : "light")));
        const QColor ink = field->lineEdit()->palette().color(QPalette::Text);
        QCOMPARE(ink, AppTokens::ink(field));
        QVERIFY2(AppTokens::contrast(ink, AppTokens::surface(field)) >= 4.5, qPrintable(ink.name()));
        // A switch of theme carries the field with it once it is drawn again.
        theme_context::setDark(&window, !dark);
        field->repaint();
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), AppTokens::ink(field));
        QVERIFY(AppTokens::contrast(field->lineEdit()->palette().color(QPalette::Text), AppTokens::surface(field)) >= 4.5);
    }
};

REGISTER_TEST(PageColumnTest);
REGISTER_TEST(KitFieldInkTest);
#include "page_column_test.moc"
