/*
 * Builds a font at a given text scale, passes it through box_fit_font::within with a text and a
 * box, and measures the result. The text must stay inside the box, and the font may differ from
 * the one given only in rows that expect it to shrink.
 */
#include <QFontMetricsF>
#include <QObject>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/box_fit_font.h"
#include "tests/support/test_registry.h"

// Initials in an avatar and a figure in a ring: they follow the text size while they fit their
// box, then stop growing at its edge.
class BoxFitFontTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheTextUntilTheBoxIsFull_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("initials at 100 %") << 1.0 << "AM" << QSizeF(44, 40) << false;
        QTest::newRow("initials at 175 %") << 1.75 << "AM" << QSizeF(36, 31) << true;
        QTest::newRow("a figure at 200 %") << 2.0 << "100" << QSizeF(44, 22) << true;
        // With 200 of width for one digit, only the height of 12 can force the shrinking.
        QTest::newRow("a figure too tall at 200 %") << 2.0 << "0" << QSizeF(200, 12) << true;
        QTest::newRow("room to spare at 175 %") << 1.75 << "7" << QSizeF(200, 200) << false;
    }
    void followsTheTextUntilTheBoxIsFull() {
        QFETCH(double, scale);
        QFETCH(QString, text);
        QFETCH(QSizeF, room);
        QFETCH(bool, shrunk);
        QObject context;
        theme_context::setTextScale(&context, scale);
        const QFont font = AppTokens::base(&context, 700, 18, QColor(Qt::black)).font;
        const QFont fitted = box_fit_font::within(font, text, room);
        const QFontMetricsF metrics(fitted);
        // Measures the glyphs' own height, without the empty space a full line keeps above and
        // below them.
        const double ink = metrics.tightBoundingRect(text).height();
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width() + 1 && ink <= room.height() + 1,
                 qPrintable(QStringLiteral("%1 × %2 in %3 × %4").arg(metrics.horizontalAdvance(text)).arg(ink).arg(room.width()).arg(room.height())));
        // Any difference counts as shrunk, so text that already fits must get back an equal font.
        QCOMPARE(fitted != font, shrunk);
    }
};

REGISTER_TEST(BoxFitFontTest);
#include "box_fit_font_test.moc"
