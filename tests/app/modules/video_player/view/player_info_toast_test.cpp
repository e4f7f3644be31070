#include <QImage>
#include <QTest>
#include <QWidget>

#include "app/modules/video_player/view/player_info_toast.h"
#include "tests/support/test_registry.h"

// The player's short message: a nearly black rounded box with white bold text that floats the
// margin above the window's bottom edge, replaces the message shown, and goes after two seconds.
class PlayerInfoToastTest : public QObject {
    Q_OBJECT
private slots:
    void floatsOverTheWindowBottomAndIsReplaced() {
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* inner = new QWidget(&window);
        PlayerInfoToast::show(inner, QStringLiteral("Saved for later"));
        PlayerInfoToast* shown = PlayerInfoToast::current(&window);
        QVERIFY(shown);
        QCOMPARE(shown->text(), QStringLiteral("Saved for later"));
        const QRect at = shown->geometry();
        QCOMPARE(at.left(), PlayerInfoToast::kMargin);
        QCOMPARE(window.width() - 1 - at.right(), PlayerInfoToast::kMargin);
        QCOMPARE(window.height() - 1 - at.bottom(), PlayerInfoToast::kMargin);

        const QImage image = shown->grab().toImage();
        const QColor box = image.pixelColor(4, image.height() / 2);
        QVERIFY2(box.red() < 40 && box.green() < 40 && box.blue() < 40 && box.alpha() > 200, qPrintable(box.name(QColor::HexArgb)));
        QVERIFY(image.pixelColor(0, 0).lightness() > box.lightness() + 60);  // a rounded corner: the window shows
        bool white = false;
        for (int x = 0; x < image.width() && !white; ++x)
            for (int y = 0; y < image.height() && !white; ++y) white = image.pixelColor(x, y).lightness() > 240;
        QVERIFY(white);

        PlayerInfoToast::show(inner, QStringLiteral("Removed from Watch Later"));
        QCOMPARE(PlayerInfoToast::current(&window)->text(), QStringLiteral("Removed from Watch Later"));
        int visible = 0;
        for (const PlayerInfoToast* t : window.findChildren<PlayerInfoToast*>())
            if (t->isVisible()) ++visible;
        QCOMPARE(visible, 1);

        QTest::qWait(PlayerInfoToast::kShownMs - 400);
        QVERIFY(PlayerInfoToast::current(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!PlayerInfoToast::current(&window), 1500);
    }

    // A note asked to stay longer outlasts the short ones and still goes on time.
    void staysAsLongAsAsked() {
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PlayerInfoToast::show(&window, QStringLiteral("Video not available for playback."), 4000);
        QTest::qWait(3600);
        QVERIFY(PlayerInfoToast::current(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!PlayerInfoToast::current(&window), 1500);
    }
};

REGISTER_TEST(PlayerInfoToastTest);
#include "player_info_toast_test.moc"
