#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// How the app's text face ("Jost", falling back to "DM Sans") resolves at each weight the tokens
// use: the face's style and the width of a line in it.
QStringList resolvedFaces() {
    QStringList faces;
    for (int weight : {400, 500, 600, 700, 800, 900}) {
        QFont font;
        font.setFamilies({QStringLiteral("Jost"), QStringLiteral("DM Sans")});
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(16);
        const QFontInfo info(font);
        faces << QStringLiteral("%1: %2 %3, %4 px")
                     .arg(weight)
                     .arg(info.family(), info.styleName())
                     .arg(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Morventa ZQD · 0123456789")), 0, 'f', 2);
    }
    return faces;
}

}  // namespace

// Fonts register in two steps: the faces the first page lays out with before the first frame,
// the rest after it. Text laid out between the two steps must look as it will afterwards, or a
// page would change under the student when the rest arrives. Font registration is process-wide,
// so the area's own run of this class alone (ctest "shell_app_fonts") starts from a process
// that registered nothing.
class AppFontsTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstStepResolvesTextAsTheWholeSetDoes() {
        if (AppFonts::isComplete() || QFontDatabase::hasFamily(QStringLiteral("Jost")))
            QSKIP("another test of this process registered the fonts already");
        const QStringList dirs{build_paths::appFonts()};

        AppFonts::loadFirstPage(dirs);
        QVERIFY(!AppFonts::isComplete());
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Jost")));
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("DM Sans")));  // the fallback waits
        const QStringList early = resolvedFaces();
        AppFonts::loadFirstPage(dirs);  // again: nothing changes
        QCOMPARE(resolvedFaces(), early);

        const QStringList families = AppFonts::load(dirs);
        QVERIFY(AppFonts::isComplete());
        QVERIFY(families.contains(QStringLiteral("Jost")));
        QVERIFY(families.contains(QStringLiteral("DM Sans")));
        QCOMPARE(resolvedFaces(), early);
        QCOMPARE(AppFonts::load(dirs), families);  // a second call registers nothing new
    }

    // A style with tabular figures draws every digit at one width (a page number or a count
    // stands still as it changes), in the regular and the bold face, while its letters keep the
    // text face's own widths. The plain style's digits differ, so the check can fail.
    void tabularFiguresHaveOneWidth_data() {
        QTest::addColumn<int>("weight");
        QTest::newRow("regular") << 400;
        QTest::newRow("semi-bold") << 600;
        QTest::newRow("bold") << 700;
    }
    void tabularFiguresHaveOneWidth() {
        QFETCH(int, weight);
        AppFonts::load({build_paths::appFonts()});
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Jost Tabular")));
        TextStyle plain;
        plain.font.setFamilies({QStringLiteral("Jost"), QStringLiteral("DM Sans")});
        plain.font.setWeight(QFont::Weight(weight));
        plain.font.setPixelSize(40);
        const TextStyle tabular = plain.withTabularFigures();
        QVERIFY(tabular.fontFeatures.contains(QStringLiteral("tnum")));
        QCOMPARE(tabular.withTabularFigures().font.families(), tabular.font.families());  // asked twice, listed once
        const QFontMetricsF even(tabular.font), own(plain.font);
        QSet<int> widths, plainWidths;
        for (QChar digit : QStringLiteral("0123456789")) {
            widths.insert(qRound(even.horizontalAdvance(digit) * 100));
            plainWidths.insert(qRound(own.horizontalAdvance(digit) * 100));
        }
        QCOMPARE(widths.size(), 1);
        QVERIFY(plainWidths.size() > 1);
        QCOMPARE(even.horizontalAdvance(QStringLiteral("Page ")), own.horizontalAdvance(QStringLiteral("Page ")));
        QCOMPARE(QFontInfo(tabular.font).weight(), QFontInfo(plain.font).weight());
    }
};

REGISTER_TEST(AppFontsTest);
#include "app_fonts_test.moc"
