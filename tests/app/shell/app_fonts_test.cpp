#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

#include "app/helpers/app_fonts.h"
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
};

REGISTER_TEST(AppFontsTest);
#include "app_fonts_test.moc"
