/*
 * Compares the colours that review_palette returns with literal values, row by row. Qt Test runs
 * each slot once per row of the function with the same name plus "_data", and QFETCH reads the
 * columns by name, so names and types must agree between the two. Tones and note colours are
 * compared as hex text, highlights as whole QColor values. No state is shared between rows.
 */
#include <QTest>
#include <QWidget>

#include "app/modules/review_queue/view/review_palette.h"
#include "tests/support/test_registry.h"

// The review screens' fixed colours in the light theme: each tone's shade and each sticky
// note's swatch and fill, an unknown note colour drawn yellow.
class ReviewPaletteTest : public QObject {
    Q_OBJECT

private slots:
    // The tone travels as an int, a type Qt Test can store without registering the enum; tones()
    // casts it back before the lookup.
    void tones_data() {
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("hex");
        using review_figures::Tone;
        QTest::newRow("red 400") << int(Tone::red) << "#ef5350";
        QTest::newRow("red 500") << int(Tone::brightRed) << "#f44336";
        QTest::newRow("red 700") << int(Tone::darkRed) << "#d32f2f";
        QTest::newRow("orange 400") << int(Tone::lightOrange) << "#ffa726";
        QTest::newRow("orange 500") << int(Tone::orange) << "#ff9800";
        QTest::newRow("orange 600") << int(Tone::orangeDeep) << "#fb8c00";
        QTest::newRow("orange 700") << int(Tone::orangeDark) << "#f57c00";
        QTest::newRow("deep orange 400") << int(Tone::deepOrange) << "#ff7043";
        QTest::newRow("green 500") << int(Tone::green) << "#4caf50";
        QTest::newRow("green 600") << int(Tone::greenDeep) << "#43a047";
        QTest::newRow("blue 400") << int(Tone::lightBlue) << "#42a5f5";
        QTest::newRow("blue 500") << int(Tone::blue) << "#2196f3";
        QTest::newRow("indigo") << int(Tone::indigo) << "#3f51b5";
        QTest::newRow("purple") << int(Tone::purple) << "#9c27b0";
        QTest::newRow("teal") << int(Tone::teal) << "#009688";
        QTest::newRow("grey") << int(Tone::grey) << "#9e9e9e";
        QTest::newRow("daily amber") << int(Tone::dailyAmber) << "#e89b20";
        QTest::newRow("daily red") << int(Tone::dailyRed) << "#e23b3b";
        QTest::newRow("daily blue") << int(Tone::dailyBlue) << "#1e88e5";
        QTest::newRow("daily green") << int(Tone::dailyGreen) << "#33ad48";
    }
    void tones() {
        QFETCH(int, tone);
        QFETCH(QString, hex);
        QWidget context;
        // QColor::name() gives lower-case "#rrggbb" without the alpha, so the expected text must
        // be lower-case too, and a change in opacity alone would not show here.
        QCOMPARE(review_palette::color(review_figures::Tone(tone), &context).name(), hex);
    }

    void noteColours_data() {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("fill");
        QTest::newRow("yellow") << "yellow" << "#ffe082" << "#fffde7";
        QTest::newRow("blue") << "blue" << "#90caf9" << "#e3f2fd";
        QTest::newRow("pink") << "pink" << "#f48fb1" << "#fce4ec";
        QTest::newRow("green") << "green" << "#a5d6a7" << "#e8f5e9";
        // Purple is a Tone but not a note colour, so the row expects the same pair as "yellow".
        QTest::newRow("purple reads as yellow") << "purple" << "#ffe082" << "#fffde7";
    }
    void noteColours() {
        QFETCH(QString, color);
        QFETCH(QString, swatch);
        QFETCH(QString, fill);
        QWidget context;
        QCOMPARE(review_palette::noteSwatch(color).name(), swatch);
        QCOMPARE(review_palette::noteFill(color, &context).name(), fill);
    }

    void highlightColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("yellow") << "yellow" << QColor(0xFF, 0xF5, 0x9D);
        QTest::newRow("blue") << "blue" << QColor(0xB3, 0xE5, 0xFC);
        QTest::newRow("pink") << "pink" << QColor(0xF8, 0xBB, 0xD0);
        QTest::newRow("green") << "green" << QColor(0xC8, 0xE6, 0xC9);
        // Qt::transparent is black with alpha 0. Its name() would read "#000000", the same as
        // opaque black, which is why this table holds QColor values instead of hex text.
        QTest::newRow("any other is clear") << "orange" << QColor(Qt::transparent);
    }
    void highlightColours() {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QCOMPARE(review_palette::highlight(name), colour);
    }
};

// The class has Q_OBJECT inside a .cpp, so moc's output must be included below it for the
// meta-object code to be built.
REGISTER_TEST(ReviewPaletteTest);
#include "review_palette_test.moc"
