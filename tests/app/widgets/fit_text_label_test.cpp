#include <QTest>

#include <QHBoxLayout>
#include <QImage>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/fit_text_label.h"
#include "tests/support/test_registry.h"

namespace fit_text_label_test {

// A title over a subtitle, as an app bar shows them.
FitTextLabel* titleBlock(QWidget* parent) {
    auto* label = new FitTextLabel(parent);
    label->addLine(QStringLiteral("Corvane"), [](const QObject* c) { return AppTokens::base(c, 800, 17, QColor(Qt::black)); });
    label->addLine(QStringLiteral("AI study coach and planner"), [](const QObject* c) { return AppTokens::base(c, 600, 11, QColor(Qt::black)); });
    return label;
}

// The box around every inked pixel of `w` drawn on white.
QRect inkBox(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

// The fit-to-width text block: lines keep their size while they fit and shrink together, never
// grow, when the width is short of the widest; the height the layout reserves stays.
class FitTextLabelTest : public QObject {
    Q_OBJECT
private slots:
    void shrinksOnlyWhenNarrowerThanTheWidestLine_data() {
        QTest::addColumn<int>("spare");       // width given minus the natural width (pixels)
        QTest::addColumn<double>("fraction");  // or, when non-zero, this share of the natural width
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("room to spare") << 40 << 0.0 << false;
        QTest::newRow("exactly the widest line") << 0 << 0.0 << false;
        QTest::newRow("one pixel short") << -1 << 0.0 << true;
        QTest::newRow("half the width") << 0 << 0.5 << true;
    }
    void shrinksOnlyWhenNarrowerThanTheWidestLine() {
        QFETCH(int, spare);
        QFETCH(double, fraction);
        QFETCH(bool, shrunk);
        QWidget host;
        FitTextLabel* label = titleBlock(&host);
        const double natural = label->naturalWidth();
        QVERIFY(natural > 60);
        const int naturalHeight = label->sizeHint().height();
        // The natural block as inked at full size, for comparison.
        label->resize(int(std::ceil(natural)) + 40, naturalHeight);
        const QRect full = inkBox(label);

        const int width = fraction > 0 ? int(natural * fraction) : int(std::ceil(natural)) + spare;
        label->resize(width, naturalHeight);
        const double scale = label->shownScale();
        if (!shrunk) {
            QCOMPARE(scale, 1.0);
            QCOMPARE(inkBox(label).size(), full.size());
            return;
        }
        QVERIFY(scale < 1.0);
        QVERIFY(natural * scale <= width + 0.001);
        // Both lines shrink alike: the inked block is narrower and shorter in the same proportion
        // (a cut block would keep its height).
        const QRect ink = inkBox(label);
        QVERIFY(qAbs(ink.width() - full.width() * scale) <= 3);
        QVERIFY(qAbs(ink.height() - full.height() * scale) <= 3);
        // The height the layout reserves does not change with the width.
        QCOMPARE(label->minimumSizeHint().height(), naturalHeight);
        QCOMPARE(label->minimumSizeHint().width(), 0);
    }

    // In a row beside fixed buttons the block takes what is left; a larger text scale widens
    // what it needs (read at the next measure), so the same row now shrinks it.
    void followsTheTextScaleInARow() {
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        FitTextLabel* label = titleBlock(&host);
        row->addWidget(label, 1);
        auto* buttons = new QWidget(&host);
        buttons->setFixedWidth(120);
        row->addWidget(buttons);
        const int natural = int(std::ceil(label->naturalWidth()));
        host.resize(natural + 120 + 10, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(label->shownScale(), 1.0);
        QCOMPARE(buttons->width(), 120);

        theme_context::setTextScale(&host, 1.5);
        QVERIFY(label->naturalWidth() > natural * 1.4);
        QVERIFY(label->shownScale() < 1.0);
        QVERIFY(label->naturalWidth() * label->shownScale() <= label->width() + 0.001);
        QCOMPARE(buttons->width(), 120);
    }

    // A changed line is measured again; an index out of range changes nothing.
    void lineTextsChange() {
        QWidget host;
        FitTextLabel* label = titleBlock(&host);
        const double before = label->naturalWidth();
        label->setLineText(1, QStringLiteral("AI"));
        QCOMPARE(label->lineText(1), QStringLiteral("AI"));
        QVERIFY(label->naturalWidth() < before);
        label->setLineText(5, QStringLiteral("ignored"));
        QCOMPARE(label->lineCount(), 2);
        QCOMPARE(label->lineText(5), QString());
    }
};

REGISTER_TEST(FitTextLabelTest);

}  // namespace fit_text_label_test

#include "fit_text_label_test.moc"
