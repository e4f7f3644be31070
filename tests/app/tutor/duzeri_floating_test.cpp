#include <QSignalSpy>
#include <QTest>

#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// The Ask button on its own: the first tap widens it for 1.6 s, the always-wide one asks at once,
// and the dragged place is one for every screen until a double click puts it back.
class DuzeriFloatingTest : public QObject {
    Q_OBJECT
private slots:
    void firstTapOnlyWidens() {
        testing_support::TempStorage dirs;
        DuzeriFloatingButton button;
        button.show();
        QSignalSpy asked(&button, &DuzeriFloatingButton::askRequested);
        QCOMPARE(button.expansion(), 0.0);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QTRY_VERIFY(button.expansion() > 0.99);
        QCOMPARE(asked.size(), 0);
        // Untouched, it folds back once the 1.6 s are over.
        QTRY_VERIFY_WITH_TIMEOUT(button.expansion() < 0.01, 5000);
        QCOMPARE(asked.size(), 0);
    }

    void alwaysWideAsksAtOnce() {
        testing_support::TempStorage dirs;
        DuzeriFloatingButton button(true);
        button.show();
        QCOMPARE(button.expansion(), 1.0);
        QSignalSpy asked(&button, &DuzeriFloatingButton::askRequested);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(26, 26));
        QCOMPARE(asked.size(), 1);
    }

    void dragIsSharedAndDoubleClickResets() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget first;
        first.resize(1000, 760);
        first.show();
        DuzeriAware* aware = DuzeriAware::attach(&first, 110, 16);
        const QPoint home = aware->pos();
        QCOMPARE(home, QPoint(1000 - 16 - DuzeriFloatingButton::kSide, 760 - 110 - DuzeriFloatingButton::kSide));
        DuzeriFloatingButton* b = aware->button();
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(26, 26));
        QTest::mouseMove(b, QPoint(26 - 100, 26 - 200));
        QVERIFY(b->isDragged());
        QTest::mouseMove(b, QPoint(26 - 300, 26 - 300));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(26 - 300, 26 - 300));
        QVERIFY(!b->isDragged());
        const QPoint moved = aware->pos();
        QVERIFY(moved != home);
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dx")).value_or(-1), double(moved.x()));
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dy")).value_or(-1), double(moved.y()));

        // Another screen, smaller: the same place, pulled inside its margins.
        QWidget second;
        second.resize(400, 300);
        second.show();
        DuzeriAware* other = DuzeriAware::attach(&second, 80, 24);
        QCOMPARE(other->pos(), DuzeriAware::clamp(moved, QSize(400, 300)));

        QTest::mouseDClick(other->button(), Qt::LeftButton, {}, QPoint(26, 26));
        QVERIFY(!Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dx")).has_value());
        QVERIFY(!Preferences::instance().getDouble(QStringLiteral("duzeri_fab_dy")).has_value());
        QCOMPARE(other->pos(), QPoint(400 - 24 - DuzeriFloatingButton::kSide, 300 - 80 - DuzeriFloatingButton::kSide));
    }
};

REGISTER_TEST(DuzeriFloatingTest);
#include "duzeri_floating_test.moc"
