#include <QTest>
#include <memory>

#include "app/widgets/attempt/wide_split_layout.h"
#include "app/services/storage/preferences.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

// The split layout of wide windows: where it is used, the stored share it trusts, the drag limits
// and the double click, each saved for the next layout.
class WideSplitLayoutTest : public QObject {
    Q_OBJECT
    const QString key = QString::fromLatin1(WideSplitLayout::kPreferenceKey);
    std::unique_ptr<testing_support::TempAppDirs> dirs_;

private slots:
    // The preferences live in a temporary folder for each case.
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        Preferences::instance().open(dirs_->appSupport() + QStringLiteral("/preferences.json"));
    }
    void cleanup() { dirs_.reset(); }

    void usedFrom1100() {
        QVERIFY(!WideSplitLayout::shouldUse(1099));
        QVERIFY(WideSplitLayout::shouldUse(1100));
    }

    void storedShare_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("used");
        QTest::newRow("inside") << 0.62 << 0.62;
        QTest::newRow("lowest") << 0.3 << 0.3;
        QTest::newRow("too small") << 0.25 << 0.5;
        QTest::newRow("too large") << 0.71 << 0.5;
    }
    void storedShare() {
        QFETCH(double, stored);
        QFETCH(double, used);
        Preferences::instance().setDouble(key, stored);
        WideSplitLayout layout(new QWidget, new QWidget, Preferences::instance());
        QCOMPARE(layout.ratio(), used);
        Preferences::instance().setString(key, QStringLiteral("wide"));  // not a number
        QCOMPARE(WideSplitLayout::storedRatio(Preferences::instance()), 0.5);
    }

    // 1208 wide: 600 on the left; a drag of 500 stops at 0.7 × 1200 = 840 and is saved; a double
    // click returns to half and saves that.
    void dragAndReset() {
        WideSplitLayout layout(new QWidget, new QWidget, Preferences::instance());
        layout.resize(1208, 600);
        layout.show();
        QCOMPARE(layout.leftWidth(), 600);
        layout.beginDrag();
        QVERIFY(layout.dividerActive());
        layout.dragBy(500);
        QCOMPARE(layout.leftWidth(), 840);
        layout.endDrag();
        QVERIFY(!layout.dividerActive());
        QCOMPARE(Preferences::instance().getDouble(key), std::optional<double>(0.7));
        QCOMPARE(layout.divider()->geometry(), QRect(840, 0, 8, 600));
        QTest::mouseDClick(layout.divider(), Qt::LeftButton);
        QCOMPARE(layout.ratio(), 0.5);
        QCOMPARE(Preferences::instance().getDouble(key), std::optional<double>(0.5));
        // The divider takes the keyboard too.
        layout.divider()->setFocus();
        QTest::keyClick(layout.divider(), Qt::Key_Left);
        QCOMPARE(layout.leftWidth(), 576);
    }
};

REGISTER_TEST(WideSplitLayoutTest);
#include "wide_split_layout_test.moc"
