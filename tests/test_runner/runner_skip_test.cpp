#include <QTest>

#include "tests/support/test_registry.h"

// Skips before any of its functions, as the web-view classes do on a platform without GL.
class WholeClassSkipsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QSKIP("this class needs what the machine lacks"); }
    void neverRuns() { QFAIL("a skipped class ran a function"); }
};

// Registered after the skipping class: its functions still run.
class LaterClassRunsTest : public QObject {
    Q_OBJECT
private slots:
    void runsItsFunctions() { QVERIFY(true); }
};

REGISTER_TEST(WholeClassSkipsTest);
REGISTER_TEST(LaterClassRunsTest);
#include "runner_skip_test.moc"
