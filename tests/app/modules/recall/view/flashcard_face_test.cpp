/*
 * Fills recall cards with flashcards of many types and checks what they draw, hidden and revealed,
 * by collecting the texts found under fixed object names. The helpers do the shared work: faceCard
 * builds the data, show fills a card and flushes what it replaced, drawn and joined read the texts
 * back, and tableWindow puts a table card in a real styled window for the tests that need layout,
 * focus or pixels. Cards are often refilled in place, so nothing may be read between a fill and
 * its flush. Some tests also save light and dark screenshots.
 */
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/core/app_scope.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/view/flashcard_face.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/view/sideways_table.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// Sets just the four basic fields; tables, labels, source and image are added by the tests that
// need them. The id comes from the type, so two cards of one type share it ("c-versus").
Flashcard faceCard(const QString& type, const QString& front, const QString& back) {
    Flashcard f;
    f.cardId = QStringLiteral("c-") + type;
    f.cardType = type;
    f.front = front;
    f.back = back;
    return f;
}

// What a filled card draws: its texts (KitText and SmartContent) by object name, in order.
QStringList drawn(QWidget* root, const QString& name) {
    QStringList out;
    // The search covers the whole subtree. A widget of neither class adds nothing, so a mistyped
    // name gives an empty list, not an error.
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        if (auto* t = qobject_cast<KitText*>(w)) out << t->text();
        else if (auto* c = qobject_cast<SmartContent*>(w)) out << c->props().text;
    }
    return out;
}

// Fills the card the way the study screen does; the cleared children go at once.
void show(RecallTapCard* card, const Flashcard& f, bool revealed, std::function<void()> toggle, flashcard_face::TrapPick* pick) {
    // A click on a trap button writes through pick, so the pointer has to stay valid while the
    // card can be clicked. Tests that make no pick pass null.
    flashcard_face::fill(card, f, revealed, std::move(toggle), pick);
    // Many tests fill the same card twice. Until the deferred deletions run, the old face's
    // children are still found by name and their texts would mix with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An empty result means either no such widget or one with empty text; where the difference
// matters, the tests use drawn or findChild.
QString joined(QWidget* root, const QString& name) { return drawn(root, name).join(QLatin1Char('|')); }

// A window `width` wide, themed and styled as the app is, holding the table card at its top;
// the card's table once shown.
SidewaysTable* tableWindow(QWidget* window, const Flashcard& f, bool revealed, int width, bool dark) {
    // Needs a window without a layout, since a widget holds only one; callers make a new window
    // for each call. The theme is set before the style sheet is built from that same window.
    theme_context::setDark(window, dark);
    window->setAutoFillBackground(true);
    window->setStyleSheet(AppStyleSheet::build(window));
    auto* l = new QVBoxLayout(window);
    auto* card = new RecallTapCard([] {}, window);
    l->addWidget(card);
    l->addStretch(1);
    show(card, f, revealed, [] {}, nullptr);
    window->resize(width, 600);
    window->show();
    // Sizes and scroll ranges can be trusted only once the window is exposed. A null return covers
    // this timeout as well as a card without a table, so callers verify it first.
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    return card->findChild<SidewaysTable*>(QStringLiteral("flashcardTable"));
}

}  // namespace

// The flashcard faces: which face each type gets, what it draws before and after the reveal,
// the trap-buster verdict, the table rows and columns, the versus split and the source strip.
class FlashcardFaceTest : public QObject {
    Q_OBJECT
private slots:
    void faces_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("hiddenFront");
        // Compared through joined, so an empty string here means the face draws no front once
        // revealed: a classic card turns over, while most other faces keep the question in view.
        QTest::addColumn<QString>("shownFront");
        QTest::addColumn<QString>("shownBack");
        QTest::addColumn<bool>("hint");  // "Tap to reveal" while hidden
        QTest::newRow("classic") << "classic" << "" << "" << "Classic" << "(no front)" << "" << "(no back)" << true;
        QTest::newRow("mnemonic is classic") << "mnemonic" << "F" << "B" << "Classic" << "F" << "" << "B" << true;
        // Types are matched with their case, so "Versus" is treated as unknown and gets the
        // classic face.
        QTest::newRow("Versus in another case") << "Versus" << "A vs B" << "B" << "Classic" << "A vs B" << "" << "B" << true;
        QTest::newRow("one-liner, empty back") << "one_liner" << "" << "" << "Quick recall" << "(no prompt)" << "(no prompt)" << "?" << true;
        QTest::newRow("vignette") << "vignette" << "Man, 60, chest pain" << "STEMI" << "Clinical vignette" << "Man, 60, chest pain" << "Man, 60, chest pain" << "STEMI" << true;
        QTest::newRow("clinical pearl") << "clinical_pearl" << "Aspirin" << "Give early" << "Clinical pearl" << "Aspirin" << "Aspirin" << "Give early" << true;
        // The front is empty in both states because the two sides are drawn under their own names,
        // versusA and versusB.
        QTest::newRow("versus") << "versus" << "Asthma vs COPD" << "Reversibility" << "Distinguish" << "" << "" << "Reversibility" << true;
        // The back stays empty although the card is revealed, because the test passes no pick;
        // trapBusterVerdict covers the picks.
        QTest::newRow("trap buster") << "trap_buster" << "Digoxin saves lives" << "False" << "Trap buster" << "Digoxin saves lives" << "Digoxin saves lives" << "" << false;
        // No hint, as the table face has its own reveal button and a tap on the card does not turn
        // it.
        QTest::newRow("table recall") << "table_recall" << "Murmurs" << "" << "Table recall" << "Murmurs" << "Murmurs" << "" << false;
        QTest::newRow("image label") << "image_label" << "Name it" << "" << "Image label" << "Name it" << "Name it" << "" << true;
    }
    void faces() {
        QFETCH(QString, type);
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(QString, badge);
        QFETCH(QString, hiddenFront);
        QFETCH(QString, shownFront);
        QFETCH(QString, shownBack);
        QFETCH(bool, hint);
        const Flashcard f = faceCard(type, front, back);
        int taps = 0;
        // The card's own tap handler is empty, so taps counts only calls of the toggle given to
        // show.
        RecallTapCard card([] {});
        show(&card, f, false, [&taps] { ++taps; }, nullptr);
        QCOMPARE(joined(&card, QStringLiteral("flashcardBadgeText")), badge);
        QCOMPARE(joined(&card, QStringLiteral("flashcardFront")), hiddenFront);
        QCOMPARE(joined(&card, QStringLiteral("flashcardBack")), QString());
        auto* reveal = card.findChild<QWidget*>(QStringLiteral("flashcardRevealHint"));
        QCOMPARE(reveal != nullptr, hint);
        if (reveal) {
            // A quiet prompt in the muted tone, not an accent link.
            QCOMPARE(static_cast<sheet_parts::CtaButton*>(reveal)->labelColour(), AppTokens::muted(&card));
            // Shown before the click so that the hint is laid out and its centre is a real spot on
            // it.
            card.show();
            QTest::mouseClick(reveal, Qt::LeftButton, {}, reveal->rect().center());
            QCOMPARE(taps, 1);  // once, not twice
        }
        // The hint and tapTurns have to agree for every type: a face that says "Tap to reveal"
        // must turn on a tap, and one without the hint must not.
        QCOMPARE(flashcard_face::tapTurns(type), hint);
        // Refills the same card, so the checks below also prove that the hidden face's widgets are
        // gone.
        show(&card, f, true, [] {}, nullptr);
        QCOMPARE(joined(&card, QStringLiteral("flashcardFront")), shownFront);
        QCOMPARE(joined(&card, QStringLiteral("flashcardBack")), shownBack);
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("flashcardRevealHint")));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("flashcardProvenance")));  // the card has none
    }

    void trapBusterVerdict_data() {
        QTest::addColumn<int>("pick");  // -1 none, 0 FALSE, 1 TRUE
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("back");
        // The card's statement is taken to be the false one, so choosing FALSE is the right call
        // whatever the back says.
        QTest::newRow("FALSE") << 0 << "You called it right" << "It lowers admissions only";
        QTest::newRow("TRUE") << 1 << "You fell for it" << "It lowers admissions only";
        // Revealing without a choice gives neither a verdict nor the explanation.
        QTest::newRow("revealed without a pick") << -1 << "" << "";
    }
    void trapBusterVerdict() {
        QFETCH(int, pick);
        QFETCH(QString, verdict);
        QFETCH(QString, back);
        const Flashcard f = faceCard(QStringLiteral("trap_buster"), QStringLiteral("Digoxin lowers mortality"), QStringLiteral("It lowers admissions only"));
        flashcard_face::TrapPick chosen;
        bool revealed = false;
        RecallTapCard card([] {});
        card.show();
        // Both effects of a click are watched: the toggle flips revealed, and the choice lands in
        // chosen.
        show(&card, f, false, [&] { revealed = !revealed; }, &chosen);
        if (pick >= 0) {
            auto* b = card.findChild<QWidget*>(pick ? QStringLiteral("trapTrue") : QStringLiteral("trapFalse"));
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QVERIFY(revealed);
            // FALSE is stored as a set optional holding false, which is not the same as no pick.
            // Pick 0 gives optional(false), pick 1 optional(true).
            QCOMPARE(chosen, std::optional<bool>(pick == 1));
        }
        // The verdict is drawn from the pick handed back in, so the same chosen must be passed to
        // the second fill.
        show(&card, f, true, [] {}, &chosen);
        QCOMPARE(joined(&card, QStringLiteral("trapVerdictText")), verdict);
        QCOMPARE(joined(&card, QStringLiteral("flashcardBack")), back);
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("trapTrue")));
    }

    void tableRecall_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("firstRow");
        // Without headers the widest row sets the column count: three cells give Col 1 to Col 3.
        // Numbers and booleans become text.
        QTest::newRow("no headers, three cells") << QByteArray(R"([["a", 1, true], ["b"]])") << QStringList() << QStringList{"Col 1", "Col 2", "Col 3"} << 2 << "a|1|true";
        // A map row puts its label in the first cell, ahead of its cells. The 7 and the "x" are
        // neither list nor map, so they are dropped and one row is left.
        QTest::newRow("map row, label first") << QByteArray(R"([{"label": "MS", "cells": ["Rumble", "Snap"]}, 7, "x"])") << QStringList{"L", "S", "E"}
                                              << QStringList{"L", "S", "E"} << 1 << "MS|Rumble|Snap";
        // A missing label still takes up the first cell, as an empty text: "" and "z" join to
        // "|z". That makes two columns, though the second row has only its label.
        QTest::newRow("map without cells") << QByteArray(R"([{"cells": ["z"]}, {"label": "only"}])") << QStringList() << QStringList{"Col 1", "Col 2"} << 2 << "|z";
        // A map in place of the list gives no rows at all, yet the headers still name the columns.
        QTest::newRow("rows not a list") << QByteArray(R"({"a": 1})") << QStringList{"A"} << QStringList{"A"} << 0 << "";
    }
    void tableRecall() {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, columns);
        QFETCH(int, rowCount);
        QFETCH(QString, firstRow);
        Flashcard f = faceCard(QStringLiteral("table_recall"), QStringLiteral("Murmurs"), QStringLiteral("See the table"));
        f.headers = headers;
        f.rows = json_kit::parse(rows);
        // The parsing is checked on its own first; its row and column counts then predict what the
        // card should draw.
        const QList<QStringList> parsed = flashcard_face::tableRows(f);
        QCOMPARE(int(parsed.size()), rowCount);
        // first() must not be called on an empty list, hence the guard, repeated further down.
        if (rowCount) QCOMPARE(parsed.first().join(QLatin1Char('|')), firstRow);
        QCOMPARE(flashcard_face::tableColumns(f, parsed), columns);
        bool revealed = false;
        RecallTapCard card([] {});
        card.show();
        show(&card, f, false, [&] { revealed = true; }, nullptr);
        if (rowCount) {
            const QStringList hidden = drawn(&card, QStringLiteral("tableCell"));
            // Short rows are padded to the full width: two rows of three columns draw six cells,
            // although the first data row's JSON holds only four.
            QCOMPARE(int(hidden.size()), rowCount * int(columns.size()));
            QVERIFY(std::all_of(hidden.begin(), hidden.end(), [](const QString& c) { return c == QLatin1String("___"); }));  // labels too
            QCOMPARE(drawn(&card, QStringLiteral("tableHeader")), columns);
        } else {
            QCOMPARE(joined(&card, QStringLiteral("tableMissing")), QStringLiteral("(table not provided)"));
        }
        auto* reveal = card.findChild<sheet_parts::CtaButton*>(QStringLiteral("tableReveal"));
        QVERIFY(reveal);
        // A tonal button: an accent-soft face with an accent label, not the grey ghost.
        QCOMPARE(reveal->kind(), sheet_parts::CtaButton::Kind::tonal);
        // Colours are resolved from the button itself, so they follow whichever theme it is in.
        QCOMPARE(reveal->fillColour(), AppTokens::accentSoft(reveal));
        QCOMPARE(reveal->labelColour(), AppTokens::accent(reveal));
        QTest::mouseClick(reveal, Qt::LeftButton, {}, reveal->rect().center());
        QVERIFY(revealed);
        show(&card, f, true, [] {}, nullptr);
        // Cells come row by row, so the leading ones, as many as the first parsed row has, are
        // that row. With no rows the back text stands in for the table.
        if (rowCount) QCOMPARE(drawn(&card, QStringLiteral("tableCell")).mid(0, parsed.first().size()).join(QLatin1Char('|')), firstRow);
        else QCOMPARE(joined(&card, QStringLiteral("tableMissing")), QStringLiteral("See the table"));  // the back shows twice
        QCOMPARE(joined(&card, QStringLiteral("flashcardBack")), QStringLiteral("See the table"));
    }

    // A table wider than its card keeps every cell on one line and scrolls sideways (the bar, the
    // keys once Tab reaches it); one that fits shows no bar. Either way it is exactly as tall as
    // its rows (and the bar), so it never scrolls up and down.
    void tableScrollsSideways_data() {
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("wide cells in a narrow card")
            << 320 << QByteArray(R"([["Mitral stenosis", "Mid-diastolic rumble with an opening snap", "Loud first heart sound at the apex"], ["MR", "Pansystolic", "Displaced apex"]])")
            << true;
        // Few short cells and plenty of room: the counterpart that must neither show a bar nor
        // stop Tab.
        QTest::newRow("short cells in a wide card") << 700 << QByteArray(R"([["MS", "Rumble", "Snap"], ["MR", "Pansystolic", "Apex"]])") << false;
        // The longest text stands in a row with one cell for three columns, so a short row must
        // count towards the table's width too.
        QTest::newRow("a short row in a narrow card") << 260 << QByteArray(R"([["Aortic regurgitation, chronic and severe"], ["AS", "Ejection systolic", "Slow rising pulse"]])")
                                                     << true;
    }
    void tableScrollsSideways() {
        QFETCH(int, cardWidth);
        QFETCH(QByteArray, rows);
        QFETCH(bool, scrolls);
        Flashcard f = faceCard(QStringLiteral("table_recall"), QStringLiteral("Murmurs"), QStringLiteral("Timing is the key."));
        f.headers = QStringList{"Lesion", "Murmur", "Sign"};
        f.rows = json_kit::parse(rows);
        // Counts data rows only; the height checks add one for the header.
        const int rowCount = int(flashcard_face::tableRows(f).size());
        // Each state gets its own window, so no scroll position or focus carries over.
        for (const bool revealed : {false, true}) {
            QWidget window;
            SidewaysTable* table = tableWindow(&window, f, revealed, cardWidth, false);
            QVERIFY(table);
            QVERIFY(!table->accessibleName().isEmpty());
            // Takes in headers and cells alike, as both are KitText inside the table.
            const QList<KitText*> cells = table->findChildren<KitText*>();
            QVERIFY(!cells.isEmpty());
            for (KitText* cell : cells) {
                QVERIFY2(cell->width() >= cell->sizeHint().width(), qPrintable(cell->text()));  // not cut short
                // Less than two lines of the font plus 8 for padding: with a font 16 high the
                // limit is 40, so a cell of 39 passes.
                QVERIFY2(cell->height() < 2 * QFontMetrics(cell->font()).height() + 8, qPrintable(cell->text()));  // one line
            }
            // Hidden cells all read "___" and are much narrower, so the row's expectation holds
            // only for the revealed table.
            if (revealed) QCOMPARE(table->horizontalScrollBar()->maximum() > 0, scrolls);
            QCOMPARE(table->verticalScrollBar()->maximum(), 0);
            QCOMPARE(table->height(), table->heightForWidth(table->width()));
            // The bar's height is taken off first, so the bounds below measure nothing but rows. A
            // bar that is not visible takes no room.
            const int bar = table->horizontalScrollBar()->isVisible() ? table->horizontalScrollBar()->height() : 0;
            // Header included, two data rows make three: at least three row heights, and at most 3
            // * 44 + 3 = 135.
            QVERIFY(table->height() - bar >= (rowCount + 1) * SidewaysTable::kRowHeight);
            QVERIFY(table->height() - bar <= (rowCount + 1) * 44 + rowCount + 1);  // rows of 36 to 44 and their rules
            if (!revealed) continue;
            // Tab from the card reaches a table that is cut, and passes over one that fits; the
            // keys move a cut one sideways and leave it there.
            window.activateWindow();
            // focusWidget is null while the application has no active window, so the Tab check
            // would fail for the wrong reason without this wait.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* card = window.findChild<RecallTapCard*>();
            // Focus starts on the card so that a single Tab shows whether the table is the next
            // stop.
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget() == table, scrolls);
            if (!scrolls) continue;
            QScrollBar* h = table->horizontalScrollBar();
            // End and Home first take the bar to its two limits, so that the step by Right is
            // measured from a known 0.
            QTest::keyClick(table, Qt::Key_End);
            QCOMPARE(h->value(), h->maximum());
            QTest::keyClick(table, Qt::Key_Home);
            QCOMPARE(h->value(), 0);
            QTest::keyClick(table, Qt::Key_Right);
            QCOMPARE(h->value() > 0, scrolls);
        }
        // Matches the row by its name: renaming that row in the data would quietly stop the
        // screenshots.
        if (QByteArray(QTest::currentDataTag()) != "wide cells in a narrow card") return;
        // The wide table revealed and scrolled half way, light and dark (screenshots/recall/table_wide_*.png).
        for (const bool dark : {false, true}) {
            QWidget window;
            SidewaysTable* table = tableWindow(&window, f, true, cardWidth, dark);
            QVERIFY(table);
            // Half way, so that the table is cut at both edges in the picture.
            table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum() / 2);
            QTest::qWait(50);
            // Creates missing parent folders and also succeeds when the folder is already there,
            // so repeated runs and other tests can share it.
            QDir().mkpath(build_paths::built(QStringLiteral("screenshots/recall")));
            QVERIFY(testing_support::saveShot(window.grab(), build_paths::built(QStringLiteral("screenshots/recall/table_wide_%1.png").arg(dark ? "dark" : "light"))));
        }
    }

    // Reached by Tab, a table cut at its card's edge shows the kit's one ring inside its visible
    // part, over its cells (a cell scrolled under the edge never hides it) and clear of the scroll
    // bar; a click's focus shows none. A table that fits is no stop of the keys at all.
    void tableShowsTheKitsRing_data() {
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<bool>("dark");
        // Plain char pointers keep the JSON readable in the array; it becomes a QByteArray only
        // when the row is added.
        struct Row {
            const char* name;
            int cardWidth;
            const char* rows;
        };
        const Row rows[] = {{"scrolled half way", 320, R"([["Mitral stenosis", "Mid-diastolic rumble with an opening snap", "Loud first heart sound"], ["MR", "Pansystolic", "Displaced apex"], ["AS", "Ejection systolic", "Slow rising pulse"]])"},
                            {"fits its card", 700, R"([["MS", "Rumble", "Snap"], ["MR", "Pansystolic", "Apex"], ["AS", "Ejection", "Slow pulse"]])"}};
        // Two tables in two themes give four rows, with names such as "fits its card, dark".
        for (const Row& row : rows)
            for (const bool dark : {false, true})
                QTest::addRow("%s, %s", row.name, dark ? "dark" : "light") << row.cardWidth << QByteArray(row.rows) << dark;
    }
    void tableShowsTheKitsRing() {
        QFETCH(int, cardWidth);
        QFETCH(QByteArray, rows);
        QFETCH(bool, dark);
        Flashcard f = faceCard(QStringLiteral("table_recall"), QStringLiteral("Murmurs"), QStringLiteral("Timing is the key."));
        f.headers = QStringList{"Lesion", "Murmur", "Sign"};
        f.rows = json_kit::parse(rows);
        QWidget window;
        SidewaysTable* table = tableWindow(&window, f, true, cardWidth, dark);
        QVERIFY(table);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QScrollBar* bar = table->horizontalScrollBar();
        // Puts cells under both edges, the case where one could cover the ring. For a table that
        // fits, the maximum is 0 and this does nothing.
        bar->setValue(bar->maximum() / 2);
        // A table that fits must refuse focus altogether, so there is no ring to picture and the
        // row ends here.
        if (bar->maximum() <= 0) {
            QCOMPARE(table->focusPolicy(), Qt::NoFocus);
            return;
        }
        auto* card = window.findChild<RecallTapCard*>();
        const testing_support::RingShots shots = testing_support::ringShots(table, card);
        // Trouble in taking the pictures is reported before they are compared, so it is not
        // mistaken for a wrong ring.
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("recall"),
                                      QStringLiteral("table_ring_%1_%2").arg(bar->maximum() > 0 ? "scrolled" : "fits", dark ? "dark" : "light"));
        // The viewport leaves out the scroll bar, so the ring is expected around the visible cells
        // and not around the whole widget.
        const QString fault = testing_support::kitRingFault(shots, {table->viewport()->geometry()}, AppTokens::surface(table));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The ring stays off the scroll bar, and the table's keys still move it.
        if (bar->isVisible()) QCOMPARE(testing_support::mostApart(shots.keyed, shots.plain, QRect(bar->mapTo(table, QPoint(0, 0)), bar->size())), 0);
        // Focus is given back explicitly, so the key test does not depend on what the pictures
        // left focused.
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void versusSplit_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("vs") << "Asthma vs COPD" << "Asthma" << "COPD";
        // The separator is found in either case, and the sides keep the capitals they were written
        // with.
        QTest::newRow("VS keeps capitals") << "Asthma VS COPD" << "Asthma" << "COPD";
        // Only the short form separates. Without it the whole front becomes side A, and side B is
        // a question mark.
        QTest::newRow("versus does not split") << "Asthma versus COPD" << "Asthma versus COPD" << "?";
        // A separator at the very start leaves nothing for side A, so it does not split; the
        // leading space is kept as well.
        QTest::newRow("separator first") << " vs COPD" << " vs COPD" << "?";
    }
    void versusSplit() {
        QFETCH(QString, front);
        QFETCH(QString, a);
        QFETCH(QString, b);
        RecallTapCard card([] {});
        // Left hidden, since both sides are part of the question and show before the reveal.
        show(&card, faceCard(QStringLiteral("versus"), front, QString()), false, [] {}, nullptr);
        QCOMPARE(joined(&card, QStringLiteral("versusA")), a);
        QCOMPARE(joined(&card, QStringLiteral("versusB")), b);
    }

    // A Distinguish card that carries its question's table draws it as a table, before and after
    // the reveal, its cells apart from the two sides it asks to tell apart.
    void versusDrawsItsTable_data() {
        QTest::addColumn<bool>("revealed");
        QTest::newRow("asked") << false;
        QTest::newRow("revealed") << true;
    }
    void versusDrawsItsTable() {
        QFETCH(bool, revealed);
        // The question stands on a line of its own above the pair, so the split has to cope with a
        // front of two lines.
        Flashcard f = faceCard(QStringLiteral("versus"), QStringLiteral("Which lesion?\nMitral stenosis vs Aortic stenosis"), QStringLiteral("Mitral stenosis"));
        f.headers = QStringList{"Finding", "Value"};
        f.rows = json_kit::parse(QByteArray(R"([["Murmur", "Mid-diastolic rumble"], ["Snap", "Opening snap"]])"));
        RecallTapCard card([] {});
        card.show();
        show(&card, f, revealed, [] {}, nullptr);
        QVERIFY(card.findChild<SidewaysTable*>(QStringLiteral("flashcardTable")));
        QCOMPARE(drawn(&card, QStringLiteral("tableHeader")), (QStringList{"Finding", "Value"}));
        // The same texts are expected in both states: here the table belongs to the question,
        // unlike a table recall card, whose cells are blanked until the reveal.
        QCOMPARE(drawn(&card, QStringLiteral("tableCell")), (QStringList{"Murmur", "Mid-diastolic rumble", "Snap", "Opening snap"}));
        QCOMPARE(joined(&card, QStringLiteral("versusB")), QStringLiteral("Aortic stenosis"));
        // Side A is tested only for what must not leak in from the table, not for its exact text.
        QVERIFY(!joined(&card, QStringLiteral("versusA")).contains(QStringLiteral("rumble")));
    }

    void provenanceAndLabels_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("page");  // -1 none
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QStringList>("chips");
        // 75 s is 1 * 60 + 15, and both parts are padded to two digits.
        QTest::newRow("75 s") << "" << qint64(-1) << qint64(75) << QStringList{"🎥 01:15"};
        // Minutes run past 59 instead of turning into hours: 3725 = 62 * 60 + 5.
        QTest::newRow("3725 s, no cap at 59") << "" << qint64(-1) << qint64(3725) << QStringList{"🎥 62:05"};
        // The order is fixed: question id, page, then time.
        QTest::newRow("all three in order") << "MCQ-7" << qint64(12) << qint64(5) << QStringList{"📋 MCQ-7", "📖 p.12", "🎥 00:05"};
        QTest::newRow("none") << "" << qint64(-1) << qint64(-1) << QStringList();
    }
    void provenanceAndLabels() {
        QFETCH(QString, id);
        QFETCH(qint64, page);
        QFETCH(qint64, seconds);
        QFETCH(QStringList, chips);
        Flashcard f = faceCard(QStringLiteral("image_label"), QStringLiteral("Name it"), QString());
        f.mcqDisplayId = id;
        // Negative values leave the field unset, which is how a row says that the card has no page
        // or no time.
        if (page >= 0) f.pageNumber = page;
        if (seconds >= 0) f.timestamp = seconds;
        // A map gives its answer, a bare string is skipped, and a map without an answer still
        // gives a chip with empty text. Three entries therefore make two chips.
        f.labels = json_kit::parse(QByteArray(R"([{"answer": "P wave"}, "skip", {"x": 1}])"));
        RecallTapCard card([] {});
        show(&card, f, true, [] {}, nullptr);
        QCOMPARE(drawn(&card, QStringLiteral("provenanceChip")), chips);
        // The strip itself must be missing when it would hold no chips, not merely be empty.
        QCOMPARE(card.findChild<QWidget*>(QStringLiteral("flashcardProvenance")) != nullptr, !chips.isEmpty());
        QCOMPARE(drawn(&card, QStringLiteral("labelChip")), (QStringList{"P wave", ""}));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("flashcardImage")));  // no image URL
        // Labels that are a map and not a list draw no label box at all, even though this one has
        // an answer.
        f.labels = json_kit::parse(QByteArray(R"({"answer": "x"})"));
        f.imageUrl = QStringLiteral("http://127.0.0.1:9/none.png");
        // Only the presence of the image widget is checked, so nothing waits for a picture to
        // load.
        show(&card, f, true, [] {}, nullptr);
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("labelChips")));
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("flashcardImage")));
    }

    // An image-label card's picture is scaled to fit inside the card's width, uncropped, and
    // never drawn past its own size; one that cannot be loaded is the 160-high broken box. Drawn
    // light and dark (screenshots/recall/image_label_*.png).
    void imageFitsTheWidth_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wider than the card") << QSize(1600, 800) << false << false;
        QTest::newRow("taller than wide, dark") << QSize(600, 900) << false << true;
        QTest::newRow("smaller than the card") << QSize(200, 100) << false << false;
        QTest::newRow("cannot be loaded") << QSize(800, 400) << true << false;
    }
    void imageFitsTheWidth() {
        QFETCH(QSize, picture);
        QFETCH(bool, fails);
        QFETCH(bool, dark);
        QWidget window;
        AppScope scope;
        auto* images = new FakeImageLoader;
        // The fake is told its picture size and outcome before any card is filled, as the image
        // may be asked for as soon as it exists.
        images->pictureSize = picture;
        images->fail = fails;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        // The scope is attached to the window before the card is filled, so that the image below
        // it can find the fake loader.
        AppScope::attach(&window, &scope);
        theme_context::setDark(&window, dark);
        window.setAutoFillBackground(true);
        window.setStyleSheet(AppStyleSheet::build(&window));
        auto* l = new QVBoxLayout(&window);
        auto* card = new RecallTapCard([] {}, &window);
        l->addWidget(card);
        l->addStretch(1);
        Flashcard f = faceCard(QStringLiteral("image_label"), QStringLiteral("Name the labelled structures"), QString());
        f.imageUrl = QStringLiteral("https://cdn.test/heart.png");
        f.labels = json_kit::parse(QByteArray(R"([{"answer": "Aorta"}, {"answer": "Left ventricle"}])"));
        show(card, f, true, [] {}, nullptr);
        window.resize(480, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = card->findChild<MorventaImage*>(QStringLiteral("flashcardImage"));
        QVERIFY(view);
        // Loading ends later than the fill, so the test waits for either outcome before it
        // measures.
        QTRY_VERIFY(view->state() != MorventaImage::State::loading);
        QCoreApplication::processEvents();
        // Guards the height check: a view squeezed to almost no width could still satisfy the
        // ratio.
        QVERIFY2(view->width() > 300, qPrintable(QString::number(view->width())));
        if (fails) {
            QTRY_COMPARE(view->height(), 160);
            QVERIFY(view->errorView()->isVisible());
        } else {
            // The drawn width is the smaller of the view and the picture, so a picture is never
            // enlarged: 200 by 100 stays 100 high. At a view width of 440, 1600 by 800 would give
            // 220. Rounding up keeps the last partial line of pixels.
            const double shown = std::min<double>(view->width(), picture.width());
            QTRY_COMPARE(view->height(), int(std::ceil(shown * picture.height() / picture.width())));
        }
        QCOMPARE(drawn(card, QStringLiteral("labelChip")), (QStringList{"Aorta", "Left ventricle"}));
        // Leaves one light row, 1600 wide, and one dark row, 600 wide, so neither screenshot
        // overwrites the other.
        if (fails || picture.width() < 480) return;
        QTest::qWait(50);
        QDir().mkpath(build_paths::built(QStringLiteral("screenshots/recall")));
        QVERIFY(testing_support::saveShot(window.grab(), build_paths::built(QStringLiteral("screenshots/recall/image_label_%1.png").arg(dark ? "dark" : "light"))));
    }

    // The source chips wrap when the card is narrow: 6 apart along a line, 4 between lines.
    void provenanceWraps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("two lines") << 300 << 2;
        QTest::newRow("three lines") << 150 << 3;
    }
    void provenanceWraps() {
        QFETCH(int, width);
        QFETCH(int, lines);
        Flashcard f = faceCard(QStringLiteral("classic"), QStringLiteral("Drug of choice?"), QStringLiteral("Ethosuximide"));
        // All three sources are set, so there are always three chips and only the width decides
        // how they break.
        f.mcqDisplayId = QStringLiteral("NEET-PG-2024-0123");
        f.pageNumber = 412;
        f.timestamp = 3725;
        QWidget window;
        auto* l = new QVBoxLayout(&window);
        auto* card = new RecallTapCard([] {}, &window);
        l->addWidget(card);
        l->addStretch(1);
        show(card, f, true, [] {}, nullptr);
        window.resize(width, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QList<KitText*> chips = card->findChildren<KitText*>(QStringLiteral("provenanceChip"));
        QCOMPARE(chips.size(), 3);
        int wraps = 0;
        // Each chip is compared with the one before it: an equal top means the same line, anything
        // else counts as a wrap.
        for (int i = 1; i < chips.size(); ++i) {
            const QRect before = chips[i - 1]->geometry(), at = chips[i]->geometry();
            if (at.top() == before.top()) {
                // QRect::right() is left + width - 1, hence the extra 1: a chip at 0 that is 50
                // wide ends at 49, and the next at 56 leaves a gap of 6. bottom() works the same
                // way below.
                QCOMPARE(at.left() - before.right() - 1, 6);
            } else {
                ++wraps;
                QCOMPARE(at.top() - before.bottom() - 1, 4);
            }
        }
        // One more line than there are wraps: two wraps make three lines.
        QCOMPARE(wraps + 1, lines);
    }

    // Every face hidden and revealed, light and dark (build/screenshots/recall/faces_*.png).
    void gallery() {
        // The lines below reach into this list by position (1 trap buster, 2 table, 3 versus, 7
        // image label), so a card added in the middle would shift them.
        QList<Flashcard> cards{faceCard("classic", "First-line drug for absence seizures?", "Ethosuximide"),
                               faceCard("trap_buster", "Digoxin lowers mortality in heart failure.", "False: it lowers admissions, not deaths."),
                               faceCard("table_recall", "Murmurs of the mitral valve", "Timing is the key."),
                               faceCard("versus", "Asthma vs COPD", "Reversibility of the obstruction."),
                               faceCard("vignette", "A 60-year-old man with crushing chest pain and ST elevation in II, III, aVF.", "Inferior STEMI."),
                               faceCard("clinical_pearl", "Nitrates in right ventricular infarction", "Avoid: preload falls and pressure crashes."),
                               faceCard("one_liner", "Antidote for heparin?", "Protamine"),
                               faceCard("image_label", "Name the wave", "")};
        cards[2].headers = QStringList{"Lesion", "Murmur", "Sign"};
        // Mixes both row forms, a map with a label and a plain list, in one table.
        cards[2].rows = json_kit::parse(QByteArray(R"([{"label": "MS", "cells": ["Mid-diastolic rumble", "Opening snap"]}, ["MR", "Pansystolic", "Displaced apex"]])"));
        cards[7].labels = json_kit::parse(QByteArray(R"([{"answer": "P wave"}, {"answer": "QRS"}])"));
        cards[1].mcqDisplayId = QStringLiteral("MCQ-1042");
        cards[1].pageNumber = 12;
        cards[3].timestamp = 75;
        for (const bool dark : {false, true}) {
            QWidget page;
            theme_context::setDark(&page, dark);
            page.setAutoFillBackground(true);
            auto* grid = new QGridLayout(&page);
            for (int i = 0; i < cards.size(); ++i)
                for (const bool revealed : {false, true}) {
                    // Set to FALSE, not left empty, so that the revealed trap card shows its
                    // verdict and explanation; without a pick it would draw neither.
                    flashcard_face::TrapPick pick = false;
                    auto* card = new RecallTapCard([] {}, &page);
                    card->setMinimumWidth(300);
                    show(card, cards[i], revealed, [] {}, &pick);
                    // Two cards side by side, each with its revealed face right below the hidden
                    // one: card 3 goes to column 1, rows 2 and 3.
                    grid->addWidget(card, (i / 2) * 2 + (revealed ? 1 : 0), i % 2);
                }
            page.resize(760, 1900);
            page.show();
            // Leaves time for layout and painting before the grab. The only thing verified here is
            // that the picture is saved; the faces are checked by the tests above.
            QTest::qWait(100);
            QDir().mkpath(build_paths::built(QStringLiteral("screenshots/recall")));
            QVERIFY(testing_support::saveShot(page.grab(), build_paths::built(QStringLiteral("screenshots/recall/faces_%1.png").arg(dark ? "dark" : "light"))));
        }
    }
};

REGISTER_TEST(FlashcardFaceTest);
#include "flashcard_face_test.moc"
