/*
 * Lays out short texts in app fonts and asks Qt which font family really supplied a given glyph,
 * to check the fallback between text symbols and emoji. The fonts are loaded once up front, and
 * the whole class is skipped where the system lacks a family it needs.
 */
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// The family that draws the character at `index` of `text` in `font`.
QString familyDrawing(const QString& text, int index, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Returns from the first run, the only one expected for a single character; an empty name
    // means nothing was drawn there.
    for (const QGlyphRun& run : layout.glyphRuns(index, 1)) return run.rawFont().familyName();
    return {};
}

}  // namespace

// Characters the bundled text faces lack: arrows and suits read as text, pictographs as emoji.
class TextFallbackFontsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        AppFonts::load({build_paths::appFonts()});
        // A skip in initTestCase skips every test of the class.
        if (!QFontDatabase::families().contains(AppFonts::emojiFamily())) QSKIP("no colour emoji font on this system");
        if (AppFonts::textSymbolFamily().isEmpty()) QSKIP("no plain sans with arrows on this system");
    }

    void drawsArrowsAsTextAndPictographsAsEmoji_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("emoji");
        QTest::newRow("two-way arrow") << QStringLiteral("Watch↔MCQ correlation") << 5 << false;
        QTest::newRow("up-down arrow") << QStringLiteral("Sort ↕") << 5 << false;
        QTest::newRow("bolt") << QStringLiteral("⚡ Challenge") << 0 << true;
        // The index counts UTF-16 units: "Streak " takes 0 to 6, and the emoji's surrogate pair
        // begins at 7.
        QTest::newRow("fire") << QStringLiteral("Streak 🔥") << 7 << true;
    }
    void drawsArrowsAsTextAndPictographsAsEmoji() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(bool, emoji);
        QObject context;
        for (const TextStyle& style : {AppTokens::body(&context), AppTokens::titleSm(&context)}) {
            const QString family = familyDrawing(text, index, style.font);
            QVERIFY2(!family.isEmpty(), qPrintable(text));
            // Checks both directions: an arrow must not come from the emoji family, a pictograph
            // must.
            QCOMPARE(family == AppFonts::emojiFamily(), emoji);
        }
    }
};

REGISTER_TEST(TextFallbackFontsTest);
#include "text_fallback_fonts_test.moc"
