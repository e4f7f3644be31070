#include <QMouseEvent>
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/wide_split_layout.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

const QString kKey = QString::fromLatin1(WideSplitLayout::kPreferenceKey);

// A layout of 1208 pixels: 1200 to share once the 8-pixel divider is taken.
std::unique_ptr<WideSplitLayout> makeSplit() {
    auto split = std::make_unique<WideSplitLayout>(new QWidget, new QWidget, Preferences::instance());
    split->resize(1208, 700);
    return split;
}

}  // namespace

// The two panes' split: the window width that asks for it, the stored share read only when
// usable, a drag held within 0.3 … 0.7 and saved when it ends, and a double click back to half.
class WideSplitLayoutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        Preferences::instance().open(dirs_->appSupport() + QStringLiteral("/preferences.json"));
    }
    void cleanup() { dirs_.reset(); }

    void windowWidth() {
        QVERIFY(!WideSplitLayout::shouldUse(1099));
        QVERIFY(WideSplitLayout::shouldUse(1100));
    }

    void storedShare_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("ratio");
        QTest::newRow("inside") << 0.62 << 0.62;
        QTest::newRow("lower bound") << 0.3 << 0.3;
        QTest::newRow("upper bound") << 0.7 << 0.7;
        QTest::newRow("below: ignored, not clamped") << 0.25 << 0.5;
        QTest::newRow("above: ignored, not clamped") << 0.9 << 0.5;
    }
    void storedShare() {
        QFETCH(double, stored);
        QFETCH(double, ratio);
        Preferences::instance().setDouble(kKey, stored);
        auto split = makeSplit();
        QCOMPARE(split->ratio(), ratio);
        // An ignored value stays stored until the student drags.
        QCOMPARE(Preferences::instance().getDouble(kKey), std::optional<double>(stored));
    }

    void dragStopsAtTheBoundsAndSavesOnRelease() {
        auto split = makeSplit();
        QCOMPARE(split->leftWidth(), 600);
        split->beginDrag();
        QVERIFY(split->dividerActive());
        split->dragBy(500);
        QCOMPARE(split->leftWidth(), 840);
        QVERIFY(!Preferences::instance().contains(kKey));
        split->endDrag();
        QVERIFY(!split->dividerActive());
        QCOMPARE(Preferences::instance().getDouble(kKey), std::optional<double>(0.7));
        split->beginDrag();
        split->dragBy(-1000);
        split->endDrag();
        QCOMPARE(split->leftWidth(), 360);
        QCOMPARE(Preferences::instance().getDouble(kKey), std::optional<double>(0.3));
    }

    void doubleClickReturnsToHalf() {
        Preferences::instance().setDouble(kKey, 0.65);
        auto split = makeSplit();
        split->show();
        QCOMPARE(split->leftWidth(), 780);
        QTest::mouseDClick(split->divider(), Qt::LeftButton);
        QCOMPARE(split->ratio(), 0.5);
        QCOMPARE(split->leftWidth(), 600);
        QCOMPARE(Preferences::instance().getDouble(kKey), std::optional<double>(0.5));
    }
};

REGISTER_TEST(WideSplitLayoutTest);
#include "wide_split_layout_test.moc"
