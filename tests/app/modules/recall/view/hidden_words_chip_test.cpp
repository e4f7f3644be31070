#include <QTest>

#include "app/modules/recall/view/hidden_words_chip.h"
#include "tests/support/test_registry.h"

namespace {

// The largest step of any channel between two neighbouring pixels of row `y`, from `x0` to `x1`,
// in the image's own (premultiplied) bytes: what is laid over the card.
int largestStep(const QImage& image, int y, int x0, int x1) {
    int step = 0;
    const uchar* row = image.constScanLine(y);
    for (int x = x0 + 1; x < x1; ++x)
        for (int ch = 0; ch < 4; ++ch) step = std::max(step, std::abs(int(row[x * 4 + ch]) - int(row[(x - 1) * 4 + ch])));
    return step;
}

const QString kDots3 = QString(3, QChar(0x2022));
const QString kDots12 = QString(12, QChar(0x2022));

}  // namespace

// The hidden words' chip: a true Gaussian of the named sigma, edges carried on (a uniform tint
// stays whole), the chip cut to its rounded outline with clear room either side, the bullets
// blurred past reading, and its rich-text form at the chip's logical size.
class HiddenWordsChipTest : public QObject {
    Q_OBJECT
private slots:
    void blurIsGaussian_data() {
        QTest::addColumn<double>("sigma");
        QTest::newRow("2") << 2.0;
        QTest::newRow("4") << 4.0;
        QTest::newRow("8") << 8.0;
        QTest::newRow("16 (8 at 2x)") << 16.0;
    }
    void blurIsGaussian() {
        QFETCH(double, sigma);
        const int half = int(6 * sigma), size = 2 * half + 1;
        // A line one pixel wide, across and then down: its spread is the blur's profile.
        for (bool across : {true, false}) {
            QImage line(size, size, QImage::Format_ARGB32_Premultiplied);
            line.fill(Qt::transparent);
            for (int i = 0; i < size; ++i) line.setPixelColor(across ? half : i, across ? i : half, Qt::white);
            const QImage out = HiddenWordsChip::blurred(line, sigma);
            double mass = 0, moment = 0;
            for (int i = 0; i < size; ++i) {
                const int a = across ? out.pixelColor(i, half).alpha() : out.pixelColor(half, i).alpha();
                mass += a;
                moment += a * double(i - half) * (i - half);
            }
            // Its weight kept, centred, of the given sigma, and no longer sharp.
            QVERIFY2(std::abs(mass - 255) < 255 * 0.1, qPrintable(QString::number(mass)));
            const double measured = std::sqrt(moment / mass);
            QVERIFY2(std::abs(measured - sigma) < sigma * 0.1, qPrintable(QStringLiteral("sigma %1 measured %2").arg(sigma).arg(measured)));
            const auto at = [&](int i) { return across ? out.pixelColor(i, half).alpha() : out.pixelColor(half, i).alpha(); };
            QCOMPARE(at(half - 2), at(half + 2));
            QVERIFY(at(half) < 255 / sigma);
        }
    }

    void uniformTintStaysWhole() {
        QImage tint(40, 12, QImage::Format_ARGB32_Premultiplied);
        tint.fill(QColor(120, 130, 140, 51));
        const QImage out = HiddenWordsChip::blurred(tint, 8);
        for (QPoint p : {QPoint(0, 0), QPoint(39, 11), QPoint(20, 6), QPoint(0, 11)}) QCOMPARE(out.pixel(p), tint.pixel(p));
    }

    void chip_data() {
        QTest::addColumn<double>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void chip() {
        QFETCH(double, dpr);
        QFont font;
        font.setPixelSize(16);
        const QColor muted(0x6B, 0x72, 0x80);
        const QImage three = HiddenWordsChip::image(kDots3, font, muted, dpr);
        const QImage twelve = HiddenWordsChip::image(kDots12, font, muted, dpr);
        QCOMPARE(three.devicePixelRatio(), dpr);
        QCOMPARE(three.height(), twelve.height());
        QVERIFY(twelve.deviceIndependentSize().width() > three.deviceIndependentSize().width() + 30);
        QVERIFY(three.deviceIndependentSize().height() >= 16);
        QCOMPARE(HiddenWordsChip::image(kDots3, font, muted, 1).size(), three.deviceIndependentSize().toSize());
        const int margin = int(HiddenWordsChip::kMargin * dpr), mid = twelve.height() / 2;
        // Clear room either side; the corners cut round; the tint all along the middle.
        QCOMPARE(twelve.pixelColor(0, mid).alpha(), 0);
        QCOMPARE(twelve.pixelColor(twelve.width() - 1, mid).alpha(), 0);
        QCOMPARE(twelve.pixelColor(margin, 0).alpha(), 0);
        QVERIFY(twelve.pixelColor(twelve.width() / 2, 0).alpha() > 30);
        QVERIFY(twelve.pixelColor(margin + 1, mid).alpha() > 30);
        // The bullets are blurred past reading: no sharp step between neighbours along the middle.
        const int step = largestStep(twelve, mid, margin + int(HiddenWordsChip::kRadius * dpr), twelve.width() - margin - int(HiddenWordsChip::kRadius * dpr));
        QVERIFY2(step <= 4, qPrintable(QStringLiteral("%1 in %2").arg(step).arg(twelve.width())));
        // Though the bullets still darken the middle a little: more than the bare tint.
        QVERIFY(twelve.pixelColor(twelve.width() / 2, mid).alpha() > twelve.pixelColor(twelve.width() / 2, 0).alpha());
    }

    void html() {
        QFont font;
        font.setPixelSize(16);
        const QImage image = HiddenWordsChip::image(kDots3, font, Qt::gray, 2);
        const QString tag = HiddenWordsChip::html(image, QStringLiteral("<3>"));
        const QSize logical = image.deviceIndependentSize().toSize();
        QVERIFY(tag.startsWith(QStringLiteral("<img src=\"data:image/png;base64,")));
        QVERIFY(tag.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(logical.width()).arg(logical.height())));
        QVERIFY(tag.contains(QStringLiteral("alt=\"&lt;3&gt;\"")));
        QVERIFY(tag.contains(QStringLiteral("vertical-align: middle")));
        const qsizetype start = tag.indexOf(QLatin1Char(',')) + 1;
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(tag.mid(start, tag.indexOf(QLatin1Char('"'), start) - start).toLatin1()), "PNG");
        QCOMPARE(decoded.size(), image.size());
    }
};

REGISTER_TEST(HiddenWordsChipTest);
#include "hidden_words_chip_test.moc"
