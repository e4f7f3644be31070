#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "tests/monkey_walk/frame_watch.h"
#include "tests/support/test_registry.h"

// The monkey walk's watch: a GUI thread held busy is seen as a long frame, and a dialog left open
// by a nested event loop is closed, so the click that opened it returns.
class FrameWatchTest : public QObject {
    Q_OBJECT
private slots:
    void aBusyThreadIsALongFrame() {
        monkey_walk::FrameWatch watch;
        watch.restart();
        QTest::qWait(100);
        QVERIFY2(watch.longestGapMs() < 250, "an idle loop already counts as a long frame");
        QThread::msleep(400);
        QTest::qWait(60);
        QVERIFY(watch.longestGapMs() >= 400);
        watch.restart();
        QVERIFY(watch.longestGapMs() < 400);
    }
    void aDialogLeftOpenIsClosed() {
        monkey_walk::FrameWatch watch;
        watch.restart();
        QDialog dialog;
        QElapsedTimer open;
        open.start();
        const int result = dialog.exec();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(open.elapsed() < 5000);
        QCOMPARE(watch.closed(), QStringLiteral("QDialog"));
    }
};
REGISTER_TEST(FrameWatchTest);

#include "frame_watch_test.moc"
