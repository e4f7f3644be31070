#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;
using mcq_pallet::PalletCell;

Q_DECLARE_METATYPE(PalletStatus)

namespace {

QList<PalletSection> sections(std::initializer_list<int> sizes) {
    QList<PalletSection> out;
    int n = 0;
    for (int size : sizes) {
        PalletSection s;
        for (int i = 0; i < size; ++i) s.items << PalletItem{QString::number(++n), PalletStatus::unseen};
        out << s;
    }
    return out;
}

}  // namespace

// The palette sheet: how callers' flags become cell states, how states look and sound, the
// positions across sections, the ringed cell, the legend, and jumps that arrive after the close.
class McqQuestionPalletTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Haptics::setPlayer([](Haptics::Kind) {}); }

    void statusFromFlags_data() {
        QTest::addColumn<bool>("attempted");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<PalletStatus>("status");
        QTest::newRow("nothing") << false << false << false << false << PalletStatus::unseen;
        QTest::newRow("answered and marked wins over guess") << true << true << true << false << PalletStatus::answeredFlagged;
        QTest::newRow("answered guess") << true << false << true << false << PalletStatus::guess;
        QTest::newRow("answered") << true << false << false << true << PalletStatus::answered;
        QTest::newRow("marked only") << false << true << true << true << PalletStatus::markedForReview;
        QTest::newRow("guess without answer") << false << false << true << true << PalletStatus::guess;
        QTest::newRow("skipped") << false << false << false << true << PalletStatus::skipped;
    }
    void statusFromFlags() {
        QFETCH(bool, attempted);
        QFETCH(bool, marked);
        QFETCH(bool, guess);
        QFETCH(bool, skipped);
        QFETCH(PalletStatus, status);
        QCOMPARE((PalletFlags{attempted, marked, guess, skipped}.palletStatus()), status);
    }

    void countLine_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << "0 questions";
        QTest::newRow("one") << 1 << "1 question";
        QTest::newRow("two") << 2 << "2 questions";
        QTest::newRow("twelve") << 12 << "12 questions";
    }
    void countLine() {
        QFETCH(int, total);
        QFETCH(QString, line);
        QCOMPARE(mcq_pallet::countLine(total), line);
    }

    // A mark looks the same with or without an answer (the warning fill and the bookmark) and only
    // its spoken state tells them apart; a guess is soft warning, not accent; the current cell
    // changes only its border.
    void cellLooks() {
        QWidget host;
        QList<PalletSection> s(1);
        s[0].items = {{"1", PalletStatus::answeredFlagged}, {"2", PalletStatus::markedForReview}, {"3", PalletStatus::guess},
                      {"4", PalletStatus::answered}, {"5", PalletStatus::skipped}};
        McqQuestionPallet sheet(s, 3, nullptr, &host);
        const auto cells = sheet.cells();
        QCOMPARE(cells.size(), 5);
        const PaletteCellColors flagged = cells[0]->colors(), marked = cells[1]->colors();
        QCOMPARE(marked.fill, AppTokens::warning(&host));
        QCOMPARE(flagged.fill, marked.fill);
        QCOMPARE(flagged.border, marked.border);
        QVERIFY(flagged.marker.has_value() && marked.marker.has_value());
        QCOMPARE(cells[0]->accessibleName(), QStringLiteral("Question 1, answered and marked for review"));
        QCOMPARE(cells[1]->accessibleName(), QStringLiteral("Question 2, marked for review"));
        QCOMPARE(cells[4]->accessibleName(), QStringLiteral("Question 5, skipped"));
        QCOMPARE(cells[2]->colors().fill, AppTokens::warningSoft(&host));
        QCOMPARE(cells[2]->colors().text, AppTokens::ink(&host));
        // Cell 4 is current: accent fill kept, border accent and 2 wide.
        QVERIFY(cells[3]->isCurrent());
        QCOMPARE(cells[3]->colors().fill, AppTokens::accent(&host));
        QCOMPARE(cells[3]->colors().borderWidth, 2.0);
        QCOMPARE(cells[4]->colors().borderWidth, 1.0);
        QCOMPARE(cells[4]->colors().fill, AppTokens::dangerSoft(&host));
    }

    // An answered question marked for review is painted pixel for pixel as a mark without an
    // answer, plain and on screen, in both themes.
    void anAnsweredMarkIsDrawnAsAMark_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("current");
        QTest::newRow("light") << false << false;
        QTest::newRow("light, on screen") << false << true;
        QTest::newRow("dark") << true << false;
        QTest::newRow("dark, on screen") << true << true;
    }
    void anAnsweredMarkIsDrawnAsAMark() {
        QFETCH(bool, dark);
        QFETCH(bool, current);
        QWidget host;
        theme_context::setDark(&host, dark);
        const auto paint = [&](PalletStatus status) {
            QList<PalletSection> s(1);
            s[0].items = {{"7", status}};
            McqQuestionPallet sheet(s, current ? 0 : -1, nullptr, &host);
            return sheet.cells()[0]->grab().toImage();
        };
        const QImage flagged = paint(PalletStatus::answeredFlagged), marked = paint(PalletStatus::markedForReview);
        QVERIFY(!flagged.isNull());
        QCOMPARE(flagged, marked);
        QVERIFY(flagged != paint(PalletStatus::answered));
    }

    // Every status, plain and as the current cell: fill, border, text, marker and the spoken
    // state. The current cell keeps its status colours and only takes a 2-pixel accent border.
    void everyStatusLooksAndSounds_data() {
        QTest::addColumn<PalletStatus>("status");
        QTest::addColumn<QString>("fill");    // token names
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<double>("width");      // the plain cell's border
        QTest::addColumn<QString>("markerInk");  // token name of the marker's colour
        QTest::newRow("unseen") << PalletStatus::unseen << "surface2" << "border" << "muted" << false << "not visited" << 1.0 << "";
        QTest::newRow("current") << PalletStatus::current << "surface2" << "border" << "muted" << false << "currently viewing" << 1.0 << "";
        QTest::newRow("answered") << PalletStatus::answered << "accent" << "accent" << "white" << false << "answered" << 1.0 << "";
        QTest::newRow("answered, flagged") << PalletStatus::answeredFlagged << "warning" << "warning" << "onWarning" << true
                                           << "answered and marked for review" << 1.0 << "onWarning";
        QTest::newRow("skipped") << PalletStatus::skipped << "dangerSoft" << "danger" << "ink" << false << "skipped" << 1.0 << "";
        // On the warning fill the number is in the ink that reads on it (white reads at 2.3:1).
        QTest::newRow("marked") << PalletStatus::markedForReview << "warning" << "warning" << "onWarning" << true << "marked for review" << 1.0
                                << "onWarning";
        QTest::newRow("guess") << PalletStatus::guess << "warningSoft" << "warning" << "ink" << false << "tagged as guess" << 1.0 << "";
    }
    void everyStatusLooksAndSounds() {
        QFETCH(PalletStatus, status);
        QFETCH(QString, fill);
        QFETCH(QString, border);
        QFETCH(QString, text);
        QFETCH(bool, marker);
        QFETCH(QString, spoken);
        QFETCH(double, width);
        QFETCH(QString, markerInk);
        QWidget host;
        const QHash<QString, QColor> token{{"surface2", AppTokens::surface2(&host)}, {"border", AppTokens::border(&host)},
                                           {"muted", AppTokens::muted(&host)},       {"accent", AppTokens::accent(&host)},
                                           {"white", QColor(Qt::white)},             {"warning", AppTokens::warning(&host)},
                                           {"dangerSoft", AppTokens::dangerSoft(&host)}, {"danger", AppTokens::danger(&host)},
                                           {"ink", AppTokens::ink(&host)},           {"warningSoft", AppTokens::warningSoft(&host)},
                                           {"onWarning", inkOnFill(AppTokens::warning(&host))},
                                           {"accentSoft", AppTokens::accentSoft(&host)}};
        QList<PalletSection> s(1);
        s[0].items = {{"7", status}, {"8", status}};
        McqQuestionPallet sheet(s, 1, nullptr, &host);  // the second cell is the one on screen
        const auto cells = sheet.cells();
        QCOMPARE(cells.size(), 2);
        const PaletteCellColors plain = cells[0]->colors(), current = cells[1]->colors();
        QCOMPARE(plain.fill, token.value(fill));
        QCOMPARE(plain.border, token.value(border));
        QCOMPARE(plain.text, token.value(text));
        QCOMPARE(plain.borderWidth, width);
        QCOMPARE(plain.marker.has_value(), marker);
        if (marker) QCOMPARE(plain.marker->rgb(), token.value(markerInk).rgb());
        if (markerInk == "onWarning") QVERIFY(qAbs(plain.marker->alphaF() - 0.9) < 0.01);
        QCOMPARE(cells[0]->accessibleName(), QStringLiteral("Question 7, ") + spoken);
        QCOMPARE(current.fill, plain.fill);
        QCOMPARE(current.text, plain.text);
        QCOMPARE(current.border, AppTokens::accent(&host));
        QCOMPARE(current.borderWidth, 2.0);
        QCOMPARE(current.marker.has_value(), marker);
    }

    // Positions run across sections; the first cell of the second section is 5 and is ringed
    // when current; an index outside the range rings nothing.
    void positionsAcrossSections() {
        McqQuestionPallet sheet(sections({5, 3}), 5, nullptr);
        QCOMPARE(sheet.countText(), QStringLiteral("8 questions"));
        QCOMPARE(sheet.cells()[5]->position(), 5);
        QCOMPARE(sheet.cells()[5]->item().label, QStringLiteral("6"));
        int ringed = 0;
        for (auto* c : sheet.cells()) ringed += c->isCurrent() ? 1 : 0;
        QCOMPARE(ringed, 1);
        QVERIFY(sheet.cells()[5]->isCurrent());
        McqQuestionPallet outside(sections({2}), 9, nullptr);
        for (auto* c : outside.cells()) QVERIFY(!c->isCurrent());
        McqQuestionPallet empty({}, 0, nullptr);
        QCOMPARE(empty.countText(), QStringLiteral("0 questions"));
        QVERIFY(empty.cells().isEmpty());
        QCOMPARE(empty.legendCaptions().size(), 5);
    }

    // Five captions in order, each laid out at its full width beside its swatch; the filled
    // swatches take their cells' fills, the outlined and the ringed one sit on the surface; the
    // sheet shows everything without scrolling when there is room.
    void legend() {
        McqQuestionPallet sheet(sections({1}), 0, nullptr);
        const QStringList captions{"Answered", "Marked for review", "Tagged guess", "Not visited / skipped", "Currently viewing"};
        QCOMPARE(sheet.legendCaptions(), captions);
        const auto swatch = [&](int i) { return sheet.legendColors(i); };
        QCOMPARE(swatch(0).fill, AppTokens::accent(&sheet));
        QCOMPARE(swatch(1).fill, AppTokens::warning(&sheet));
        QCOMPARE(swatch(2).fill, AppTokens::warningSoft(&sheet));
        QCOMPARE(swatch(2).border, AppTokens::warning(&sheet));
        QCOMPARE(swatch(3).fill, AppTokens::surface(&sheet));
        QCOMPARE(swatch(3).border, AppTokens::border(&sheet));
        QCOMPARE(swatch(3).borderWidth, 1.0);
        QCOMPARE(swatch(4).fill, AppTokens::surface(&sheet));
        QCOMPARE(swatch(4).border, AppTokens::accent(&sheet));
        QCOMPARE(swatch(4).borderWidth, 2.2);
        sheet.resize(640, 600);
        sheet.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTest::qWait(50);
        int shown = 0;
        for (KitText* t : sheet.findChildren<KitText*>()) {
            if (!captions.contains(t->text())) continue;
            ++shown;
            QVERIFY2(t->isVisible() && t->width() >= t->sizeHint().width(), qPrintable(t->text()));
        }
        QCOMPARE(shown, captions.size());
        QCOMPARE(sheet.findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
    }

    // A tap closes the sheet first and then hands the position to the caller; the close
    // buttons, Enter on a focused cell and a dismissal behave as the caller expects.
    void jumpArrivesAfterClose() {
        FakeKitHost host;
        QList<int> jumps;
        bool closedBeforeJump = false;
        auto task = McqQuestionPallet::show(&host.window, 5, [&](int p) {
            jumps << p;
            closedBeforeJump = host.last()->closed;
        }, sections({5, 3}));
        auto* sheet = host.lastAs<McqQuestionPallet>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->cells()[5], Qt::LeftButton);
        QTRY_COMPARE(jumps, QList<int>{5});
        QVERIFY(closedBeforeJump);
    }

    void keyboardJumpAndClosingWithoutJump() {
        FakeKitHost host;
        QList<int> jumps;
        auto first = McqQuestionPallet::show(&host.window, 0, [&](int p) { jumps << p; }, sections({4}));
        auto* sheet = host.lastAs<McqQuestionPallet>();
        sheet->cells()[2]->setFocus();
        QTest::keyClick(sheet->cells()[2], Qt::Key_Return);
        QTRY_COMPARE(jumps, QList<int>{2});

        auto second = McqQuestionPallet::show(&host.window, 0, [&](int p) { jumps << p; }, sections({4}));
        sheet = host.lastAs<McqQuestionPallet>();
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(host.last()->closed);
        auto third = McqQuestionPallet::show(&host.window, 0, [&](int p) { jumps << p; }, sections({4}));
        host.last()->finish(QVariant());  // Escape or the backdrop
        QTest::qWait(10);
        QCOMPARE(jumps, QList<int>{2});
    }
};

REGISTER_TEST(McqQuestionPalletTest);
#include "mcq_question_pallet_test.moc"
