#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWheelEvent>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/font_scale.h"
#include "app/helpers/theme_context.h"
#include "app/shell/app_style.h"
#include "app/shell/navigator.h"
#include "app/shell/no_thumb_scroll_behavior.h"
#include "app/shell/overlays.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/page_scroll.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/on_screen.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;

namespace {

QString themeName(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

// Pixels of `image` in a clear colour (not grey, not the background): an emoji drawn from the
// colour font has many; a blank or a monochrome box has none.
int kitLookColouredPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && c.hsvSaturation() > 90 && c.value() > 60) ++n;
        }
    return n;
}

// `text` in the body style, black on white, as a label draws it.
QImage kitLookDrawn(const QString& text, const QObject* context) {
    const QFont font = AppTokens::titleLg(context).font;
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(4, 4 + metrics.ascent()), text);
    p.end();
    return image;
}

// Collects Qt's warnings about fonts while it lives.
class KitLookFontWarnings {
public:
    KitLookFontWarnings() {
        messages().clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.contains(QLatin1String("Point size"))) messages() << text;
            if (previousHandler()) previousHandler()(type, context, text);
        });
        previousHandler() = previous_;
    }
    ~KitLookFontWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    static QtMessageHandler& previousHandler() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    QtMessageHandler previous_ = nullptr;
};

// A window with the app's style sheet, as the root gives one to every screen.
class KitLookWindow : public QWidget {
public:
    explicit KitLookWindow(bool dark, QSize size = {640, 480}) {
        theme_context::setDark(this, dark);
        static AppStyle* style = new AppStyle;  // the root's style, shared by every window here
        setStyle(style);
        setStyleSheet(AppStyleSheet::build(this));
        setFont(AppTokens::body(this).font);
        resize(size);
        new QVBoxLayout(this);
    }
};

QWidget* kitLookTallContent(int height) {
    auto* content = new QWidget;
    content->setMinimumSize(200, height);
    return content;
}

}  // namespace

// What every screen gains from the kit: emoji in colour, menus in the app's look and inside the
// window, no scroll bars but the ones kept, the date picker in the tokens, fonts never sized <= 0.
class KitLookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        loadFonts();
        NoThumbScrollBehavior::install();
    }

    // The quoted texts' emoji draw from the colour font through the text families' substitution.
    void emojiDrawInColour_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("trophy") << QStringLiteral("🏆  Today's Leaderboard");
        QTest::newRow("book") << QStringLiteral("📖 Solutions & Explanations");
        QTest::newRow("cross") << QStringLiteral("❌");
        QTest::newRow("bulb") << QStringLiteral("💡");
        QTest::newRow("fire") << QStringLiteral("🔥 Rapid Fire");
    }
    void emojiDrawInColour() {
        QFETCH(QString, text);
        QWidget context;
        QVERIFY2(kitLookColouredPixels(kitLookDrawn(text, &context)) > 20, qPrintable(text));
        // The words beside them stay in the bundled family.
        QCOMPARE(QFontInfo(AppTokens::body(&context).font).family(), QStringLiteral("Jost"));
    }

    void menuOpensInsideBounds_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("fits") << QPoint(120, 60) << QSize(150, 100) << QPoint(120, 60);
        QTest::newRow("past the right edge") << QPoint(450, 60) << QSize(150, 100) << QPoint(350, 60);
        QTest::newRow("past the bottom") << QPoint(120, 300) << QSize(150, 100) << QPoint(120, 250);
        QTest::newRow("past the corner") << QPoint(490, 340) << QSize(150, 100) << QPoint(350, 250);
        QTest::newRow("larger than the window") << QPoint(300, 200) << QSize(500, 400) << QPoint(100, 50);
    }
    void menuOpensInsideBounds() {
        QFETCH(QPoint, wanted);
        QFETCH(QSize, size);
        QFETCH(QPoint, placed);
        QCOMPARE(KitMenu::placeInside(wanted, size, QRect(100, 50, 400, 300)), placed);
    }

    // A ⋮ at the window's lower right corner opens its menu inside the window (the screen has
    // room past it), in the app's font and colours.
    void menuStaysInsideTheWindow_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void menuStaysInsideTheWindow() {
        QFETCH(bool, dark);
        KitLookWindow window(dark, {420, 320});
        auto* more = new QToolButton(&window);
        more->setText(QStringLiteral("⋮"));
        more->setGeometry(window.width() - 40, window.height() - 40, 36, 36);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* menu = new KitMenu(more);
        for (const char* label : {"Rename chat", "Delete chat", "Share conversation"}) menu->addAction(QString::fromLatin1(label));
        menu->popup(more->mapToGlobal(QPoint(more->width(), more->height())));
        QTRY_VERIFY(menu->isVisible());
        const QRect inWindow(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(inWindow.contains(menu->geometry()), qPrintable(QStringLiteral("menu at %1,%2 %3x%4").arg(menu->x()).arg(menu->y())
                                                                     .arg(menu->width()).arg(menu->height())));
        QCOMPARE(QFontInfo(menu->font()).family(), QStringLiteral("Jost"));
        // The surface of the theme behind the items.
        const QImage picture = menu->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, 3).rgb(), AppTokens::surface(&window).rgb());
        QVERIFY(saveShot(menu, QStringLiteral("kit_menu_") + themeName(dark)));
        menu->close();
        delete menu;
    }

    // A drawn entry of a menu: its icon at 16, 8 before the label in bold caption type, icon and
    // label each in its own colour; the entry taken by a click or by Return is the one `choose`
    // answers (a click on a drawn entry is not an answer `exec` gives).
    void menuRowsAreDrawnAndTaken_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("Return") << true;
    }
    void menuRowsAreDrawnAndTaken() {
        QFETCH(bool, byKey);
        KitLookWindow window(false, {420, 320});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KitMenu menu(&window, false);
        const QColor danger = AppTokens::danger(&window);
        menu.addRowAction({QStringLiteral("link"), QStringLiteral("Copy link"), AppTokens::muted(&window), AppTokens::ink(&window)}, QStringLiteral("copy_link"));
        QAction* remove = menu.addRowAction({QStringLiteral("delete"), QStringLiteral("Delete"), danger, danger}, QStringLiteral("delete"));
        bool looked = false;
        QTimer::singleShot(150, &window, [&] {
            auto* row = qobject_cast<KitMenuRow*>(static_cast<QWidgetAction*>(remove)->defaultWidget());
            if (!row) {
                menu.close();
                return;
            }
            const QFont f = row->font();
            const QFont caption = AppTokens::caption(&window).font;
            looked = f.bold() && f.pixelSize() == caption.pixelSize() && f.pointSizeF() == caption.pointSizeF();
            // The label's ink is the danger colour: some pixel right of the icon and its gap is it.
            const QImage picture = row->grab().toImage();
            bool dangerInk = false;
            for (int x = 12 + KitMenuRow::kIconSize + KitMenuRow::kGap; x < picture.width() && !dangerInk; ++x)
                for (int y = 0; y < picture.height() && !dangerInk; ++y) dangerInk = picture.pixelColor(x, y).rgb() == danger.rgb();
            looked = looked && dangerInk && (byKey || saveShot(&menu, QStringLiteral("kit_menu_rows_light")));
            if (byKey) {
                menu.setActiveAction(remove);
                QTest::keyClick(&menu, Qt::Key_Return);
            } else {
                QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            }
        });
        QAction* taken = menu.choose(window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(looked);
        QCOMPARE(taken, remove);
        QCOMPARE(taken->data().toString(), QStringLiteral("delete"));
    }

    // A combo box in the fields' look, its list of choices in the app's font.
    void comboBoxInTheKitsLook_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void comboBoxInTheKitsLook() {
        QFETCH(bool, dark);
        KitLookWindow window(dark, {420, 320});
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Andhra Pradesh"), QStringLiteral("Arunachal Pradesh"), QStringLiteral("Assam")});
        window.layout()->addWidget(combo);
        static_cast<QVBoxLayout*>(window.layout())->addStretch();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(QFontInfo(combo->view()->font()).family(), QStringLiteral("Jost"));
        // The field is drawn on the theme's surface, as the text fields are.
        const QImage field = combo->grab().toImage();
        QCOMPARE(field.pixelColor(field.width() / 3, field.height() / 2).rgb(), AppTokens::surface(&window).rgb());
        QVERIFY(saveShot(&window, QStringLiteral("kit_combo_") + themeName(dark)));
        QVERIFY(saveShot(combo->view()->window(), QStringLiteral("kit_combo_list_") + themeName(dark)));
        combo->hidePopup();
    }

    // A page or list whose content runs past its bottom shows the kit's thin bar (the thumb in
    // the strong border colour), with or without the app's style sheet above it (the home and
    // the drawer are drawn without one) and in both themes; content that fits shows none, and a
    // kept bar shows always. The wheel scrolls as before.
    void scrollBarsShowWhereContentOverflows_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        for (bool dark : {false, true}) {
            const char* theme = dark ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("a long plain area, %1").arg(theme))) << "plain" << true << 900 << dark << 10;
            QTest::newRow(qPrintable(QStringLiteral("a long page, %1").arg(theme))) << "page" << true << 900 << dark << 10;
            QTest::newRow(qPrintable(QStringLiteral("a long page without the sheet, %1").arg(theme))) << "page" << false << 900 << dark << 10;
            QTest::newRow(qPrintable(QStringLiteral("a short page, %1").arg(theme))) << "page" << false << 100 << dark << 0;
            QTest::newRow(qPrintable(QStringLiteral("a short list that keeps its bar, %1").arg(theme))) << "kept" << true << 100 << dark << 10;
        }
    }
    void scrollBarsShowWhereContentOverflows() {
        QFETCH(QString, kind);
        QFETCH(bool, sheet);
        QFETCH(int, contentHeight);
        QFETCH(bool, dark);
        QFETCH(int, width);
        KitLookWindow window(dark, {400, 300});
        if (!sheet) window.setStyleSheet(QString());
        QScrollArea* area = nullptr;
        if (kind == QLatin1String("page")) {
            area = PageScroll::make(&window, QMargins(), 0).area;
            area->widget()->layout()->addWidget(kitLookTallContent(contentHeight));
        } else {
            area = new QScrollArea(&window);
            area->setWidget(kitLookTallContent(contentHeight));
            if (kind == QLatin1String("kept")) KitScrollBars::keepVisible(area);
        }
        window.layout()->addWidget(area);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = area->verticalScrollBar();
        QTRY_COMPARE(bar->width() * int(bar->isVisible()), width);
        QCOMPARE(area->viewport()->width(), area->width() - width);
        if (width == 0) return;
        if (contentHeight > 300) {
            // The thumb is drawn in the theme's strong border colour at the top of the bar.
            const QImage shot = bar->grab().toImage();
            const QColor thumb = shot.pixelColor(shot.width() / 2, shot.height() / 10);
            QCOMPARE(thumb.rgb(), AppTokens::borderStrong(&window).rgb());
            QWheelEvent down(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &down);
            QVERIFY(bar->value() > 0);
        }
    }

    // The wheel over what a page holds, handed from the control under the pointer to its parents
    // until one takes it, as the window system's turns are: an upright turn over a sideways strip,
    // a drop-down or a spin box scrolls the page and leaves them as they were, focused or not
    // (reached by Tab, or clicked and a value picked from its list); Shift moves the strip. Where
    // the page has nothing to scroll, a control reached by Tab takes the turn.
    void theWheelScrollsThePageOverWhatItHolds_data() {
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("expected");  // "page", "strip" or "control"
        QTest::addColumn<int>("reason");        // how the focus came
        QTest::addColumn<bool>("pageScrolls");
        const int tab = int(Qt::TabFocusReason), click = int(Qt::MouseFocusReason);
        QTest::newRow("strip") << "strip" << false << false << "page" << tab << true;
        QTest::newRow("strip, Shift") << "strip" << true << false << "strip" << tab << true;
        QTest::newRow("drop-down") << "combo" << false << false << "page" << tab << true;
        QTest::newRow("drop-down reached by Tab") << "combo" << false << true << "page" << tab << true;
        QTest::newRow("drop-down clicked, a state picked") << "combo" << false << true << "page" << click << true;
        QTest::newRow("drop-down reached by Tab, nothing to scroll") << "combo" << false << true << "control" << tab << false;
        QTest::newRow("drop-down clicked, nothing to scroll") << "combo" << false << true << "none" << click << false;
        QTest::newRow("spin box") << "spin" << false << false << "page" << tab << true;
        QTest::newRow("spin box reached by Tab") << "spin" << false << true << "page" << tab << true;
        QTest::newRow("spin box clicked") << "spin" << false << true << "page" << click << true;
        QTest::newRow("spin box reached by Tab, nothing to scroll") << "spin" << false << true << "control" << tab << false;
    }
    void theWheelScrollsThePageOverWhatItHolds() {
        QFETCH(QString, under);
        QFETCH(bool, shift);
        QFETCH(bool, focused);
        QFETCH(QString, expected);
        QFETCH(int, reason);
        QFETCH(bool, pageScrolls);
        KitLookWindow window(false, {400, 300});
        auto* page = new QScrollArea(&window);
        page->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* strip = new QScrollArea;
        auto* row = new QWidget;
        row->setMinimumSize(1600, 80);
        strip->setWidget(row);
        strip->setFixedHeight(100);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Cardiology"), QStringLiteral("Nephrology"), QStringLiteral("Neurology")});
        auto* spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        column->addWidget(strip);
        column->addWidget(combo);
        column->addWidget(spin);
        if (pageScrolls) column->addWidget(kitLookTallContent(1200));
        page->setWidget(content);
        window.layout()->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        QTRY_COMPARE(page->verticalScrollBar()->maximum() > 0, pageScrolls);
        QWidget* target = under == QLatin1String("strip") ? strip->viewport() : under == QLatin1String("combo") ? static_cast<QWidget*>(combo) : spin;
        if (focused) {
            target->setFocus(Qt::FocusReason(reason));
            QTRY_VERIFY(target->hasFocus());
            if (reason == Qt::MouseFocusReason && under == QLatin1String("combo")) {
                // Picked from its list: the list closes and gives the focus back to the box.
                QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
                QTRY_VERIFY(combo->view()->isVisible());
                QTest::keyClick(combo->view(), Qt::Key_Return);
                QTRY_VERIFY(!combo->view()->isVisible());
                QTRY_VERIFY(combo->hasFocus());
            }
        }
        const QPoint at = target->rect().center();
        for (QWidget* w = target; w; w = w->parentWidget()) {
            const QPointF p = target->mapTo(w, QPointF(at));
            QWheelEvent turn(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            if ((QApplication::sendEvent(w, &turn) && turn.isAccepted()) || w->isWindow()) break;
        }
        const bool pageMoved = page->verticalScrollBar()->value() > 0;
        const bool stripMoved = strip->horizontalScrollBar()->value() > 0;
        const bool controlChanged = combo->currentIndex() != 0 || spin->value() != 50;
        QCOMPARE(pageMoved, expected == QLatin1String("page"));
        QCOMPARE(stripMoved, expected == QLatin1String("strip"));
        QCOMPARE(controlChanged, expected == QLatin1String("control"));
        // The wheel alone gives no control the focus: Qt gives it on a turn to a control that
        // takes the focus by the wheel, and none does.
        if (!focused) QVERIFY(!combo->hasFocus() && !spin->hasFocus());
        QVERIFY(combo->focusPolicy() != Qt::WheelFocus && spin->focusPolicy() != Qt::WheelFocus);
    }

    // Who takes an upright turn over a sideways strip, by what lies behind it: a page that
    // scrolls takes it from a row of cards; with no page to scroll (one that fits, or none) the
    // row moves along; the question palette, picked from, moves along wherever it lies, and at
    // its end leaves the turn to the page.
    void anUprightTurnMovesAStripWithNoPageBehind_data() {
        QTest::addColumn<bool>("palette");
        QTest::addColumn<QString>("behind");  // "scrolls", "fits" or "none"
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("expected");  // "page" or "strip"
        QTest::newRow("row, page scrolls") << false << "scrolls" << false << "page";
        QTest::newRow("row, page fits") << false << "fits" << false << "strip";
        QTest::newRow("row, no page") << false << "none" << false << "strip";
        QTest::newRow("palette, page scrolls") << true << "scrolls" << false << "strip";
        QTest::newRow("palette, no page") << true << "none" << false << "strip";
        QTest::newRow("palette at its end, page scrolls") << true << "scrolls" << true << "page";
    }
    void anUprightTurnMovesAStripWithNoPageBehind() {
        QFETCH(bool, palette);
        QFETCH(QString, behind);
        QFETCH(bool, atEnd);
        QFETCH(QString, expected);
        KitLookWindow window(false, {400, 300});
        QScrollArea* strip = nullptr;
        if (palette) {
            QList<MiniPaletteCellState> cells;
            for (int i = 0; i < 40; ++i) cells.append(MiniPaletteCellState{i, false, i == 0});
            strip = new MiniPaletteStrip(cells, [](int) {});
        } else {
            strip = new QScrollArea;
            auto* row = new QWidget;
            row->setMinimumSize(1600, 80);
            strip->setWidget(row);
            strip->setFixedHeight(100);
            strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        QScrollArea* page = nullptr;
        if (behind == QLatin1String("none")) {
            window.layout()->addWidget(strip);
        } else {
            page = new QScrollArea(&window);
            page->setWidgetResizable(true);
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            column->addWidget(strip);
            column->addWidget(kitLookTallContent(behind == QLatin1String("scrolls") ? 1200 : 20));
            page->setWidget(content);
            window.layout()->addWidget(page);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* sideways = strip->horizontalScrollBar();
        QTRY_VERIFY(sideways->maximum() > 0);
        if (page) QTRY_COMPARE(page->verticalScrollBar()->maximum() > 0, behind == QLatin1String("scrolls"));
        QTest::qWait(20);  // the palette puts its current cell in view after the frame
        sideways->setValue(atEnd ? sideways->maximum() : 0);
        const int stripBefore = sideways->value();
        // Handed up from the viewport as the window system's turns are, until one takes it.
        const QPointF at = strip->viewport()->rect().center();
        for (QWidget* w = strip->viewport(); w; w = w->parentWidget()) {
            const QPointF p = strip->viewport()->mapTo(w, at);
            QWheelEvent turn(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            if ((QApplication::sendEvent(w, &turn) && turn.isAccepted()) || w->isWindow()) break;
        }
        const bool pageMoved = page && page->verticalScrollBar()->value() > 0;
        QCOMPARE(pageMoved, expected == QLatin1String("page"));
        QCOMPARE(sideways->value() > stripBefore, expected == QLatin1String("strip"));
    }

    // A strip at its end in the turn's direction leaves a Shift turn (to the page around it,
    // which the wheel then scrolls): in between, the strip moves sideways.
    void aStripAtItsEndLeavesTheWheelToThePage() {
        KitLookWindow window(false, {400, 200});
        auto* strip = new QScrollArea(&window);
        auto* row = new QWidget;
        row->setMinimumSize(900, 80);
        strip->setWidget(row);
        strip->setFixedHeight(100);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.layout()->addWidget(strip);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* sideways = strip->horizontalScrollBar();
        QTRY_VERIFY(sideways->maximum() > 0);
        const auto turn = [&](int angle) {
            const QPointF at = strip->viewport()->rect().center();
            const QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ShiftModifier,
                                    Qt::NoScrollPhase, false);
            return NoThumbScrollBehavior::scrollSideways(strip, &wheel);
        };
        QVERIFY2(!turn(120), "a strip at its start took a turn up");
        QCOMPARE(sideways->value(), 0);
        QVERIFY(turn(-120));
        QVERIFY(sideways->value() > 0);
        QVERIFY(turn(120));
        QCOMPARE(sideways->value(), 0);
        sideways->setValue(sideways->maximum());
        QVERIFY2(!turn(-120), "a strip at its end took a turn down");
        QCOMPARE(sideways->value(), sideways->maximum());
        QVERIFY(turn(120));
        QVERIFY(sideways->value() < sideways->maximum());
    }

    // The calendar in the tokens: weekends in ink, the accent's chevrons instead of Qt's arrows,
    // and the date of birth's picker light over a dark window.
    void datePickerInTheKitsLook_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("light");
        QTest::newRow("study plan, light") << false << false;
        QTest::newRow("study plan, dark") << true << false;
        QTest::newRow("date of birth, dark window") << true << true;
    }
    void datePickerInTheKitsLook() {
        QFETCH(bool, dark);
        QFETCH(bool, light);
        ScreensWorld world;
        ScreenHost host(dark);
        host.setStyleSheet(AppStyleSheet::build(&host));
        host.resize(800, 600);
        host.showPage(new QWidget);
        DatePickerDialog::Options options{QStringLiteral("Date of birth"), QDate(2000, 6, 15), QDate(1900, 1, 1), QDate(2026, 12, 29), light};
        DatePickerDialog::pickThen(host.navigator(), options, [](QDate) {});
        settle(100);
        auto* picker = host.findChild<DatePickerDialog*>();
        QVERIFY(picker);
        const bool drawnDark = dark && !light;
        QCOMPARE(AppTokens::isDark(picker), drawnDark);
        QCOMPARE(AppTokens::isDark(picker->parentWidget()), drawnDark);
        QCalendarWidget* calendar = picker->calendar();
        // What the calendar's cells are drawn with: a weekend day in ink (not red), and the row of
        // day names on the picker's surface in the muted colour, Saturday and Sunday included.
        auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        const QColor ink = AppTokens::ink(picker), muted = AppTokens::muted(picker), surface = AppTokens::surface(picker);
        QStringList wrong;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex name = view->model()->index(0, column), day = view->model()->index(3, column);
            const QString label = name.data().toString();
            if (name.data(Qt::ForegroundRole).value<QBrush>().color() != muted) wrong << label + QStringLiteral(" name colour");
            if (name.data(Qt::BackgroundRole).value<QBrush>().color() != surface) wrong << label + QStringLiteral(" name background");
            if (day.data(Qt::ForegroundRole).value<QBrush>().color() != ink) wrong << label + QStringLiteral(" day colour");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String(", "))));
        for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto* button = calendar->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(button);
            // The chevron is drawn in the accent: the stock arrows are green in every theme.
            const QImage icon = button->icon().pixmap(22, 22).toImage();
            const QColor accent = AppTokens::accent(picker);
            bool accentSeen = false;
            for (int y = 0; y < icon.height() && !accentSeen; ++y)
                for (int x = 0; x < icon.width() && !accentSeen; ++x) {
                    const QColor c = icon.pixelColor(x, y);
                    accentSeen = c.alpha() > 200 && std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                                                            std::abs(c.blue() - accent.blue()) < 40;
                }
            QVERIFY(accentSeen);
        }
        QCOMPARE(QFontInfo(calendar->font()).family(), QStringLiteral("Jost"));
        QVERIFY(saveShot(&host, QStringLiteral("kit_date_picker_%1%2").arg(themeName(dark), light ? QStringLiteral("_birth") : QString())));
        QTest::keyClick(picker, Qt::Key_Escape);
    }

    // A sheet whose content shrinks leaves nothing of its old panel on the screen: what the window
    // shows is what its widgets paint now (the old shadow was left as an empty panel's outline).
    // What a list in a sheet scrolls shows the sheet's surface, not a grey slab of the window colour.
    void sheetsThatShrinkLeaveNoGhost_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sheetsThatShrinkLeaveNoGhost() {
        QFETCH(bool, dark);
        ScreensWorld world;
        ScreenHost host(dark);
        host.resize(800, 600);
        host.showPage(new QWidget);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = new QScrollArea(content);
        list->setWidgetResizable(true);
        list->setWidget(kitLookTallContent(120));
        list->setFixedHeight(420);
        column->addWidget(list);
        kit_host::showSheet(host.navigator(), content);
        settle(300);
        const QPoint inList = list->mapTo(&host, QPoint(list->width() / 2, 60));
        const QRgb listShows = host.grab().toImage().pixelColor(inList).rgb();
        QVERIFY(saveShot(&host, QStringLiteral("kit_sheet_tall_") + themeName(dark)));
        list->setFixedHeight(120);
        settle(300);
        const double difference = testing_support::onScreenDifference(&host);
        QVERIFY(difference >= 0);
        QVERIFY2(difference < 0.5, qPrintable(QString::number(difference)));
        QVERIFY(saveShot(&host, QStringLiteral("kit_sheet_shrunk_") + themeName(dark)));
        QCOMPARE(listShows, AppTokens::surface(&host).rgb());
    }

    // A style scaled from a pixel-sized font keeps its unit: no point size of zero or less, and
    // no warning from the font system.
    void scaledFontsKeepTheirUnit_data() {
        QTest::addColumn<bool>("pixels");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("size");
        QTest::newRow("pixels grown") << true << 1.3 << 18.0;
        QTest::newRow("pixels shrunk to the floor") << true << 0.01 << 1.0;
        QTest::newRow("points grown") << false << 1.4 << 14.0;
    }
    void scaledFontsKeepTheirUnit() {
        QFETCH(bool, pixels);
        QFETCH(double, factor);
        QFETCH(double, size);
        KitLookFontWarnings warnings;
        QFont font;
        if (pixels) font.setPixelSize(14);
        else font.setPointSizeF(10);
        const QFont scaled = FontScale::scaled(font, factor);
        QCOMPARE(pixels ? double(scaled.pixelSize()) : scaled.pointSizeF(), size);
        QVERIFY2(KitLookFontWarnings::messages().isEmpty(), qPrintable(KitLookFontWarnings::messages().join(QLatin1Char('\n'))));
    }
};

REGISTER_TEST(KitLookTest);
#include "kit_look_test.moc"
