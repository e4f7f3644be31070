#include <QTest>
#include <csignal>

#include "app/shell/terminate_request.h"
#include "tests/support/test_registry.h"

// A request from the system to end the program ends its event loop, as closing the window does,
// so what saves on the way out runs; the process does not die where it stands.
class TerminateRequestTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TerminateRequest::uninstall(); }

    // Each request reaches the event loop (two in a row, two quits), never the handler's frame:
    // a `kill`, Ctrl+C and the terminal closing alike.
    void aRequestIsHandledInTheEventLoop_data() {
        QTest::addColumn<int>("request");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void aRequestIsHandledInTheEventLoop() {
        QFETCH(int, request);
        int requests = 0;
        TerminateRequest::install([&requests] { ++requests; });
        std::raise(request);
        QCOMPARE(requests, 0);
        QTRY_COMPARE(requests, 1);
        std::raise(request);
        QTRY_COMPARE(requests, 2);
    }
};

REGISTER_TEST(TerminateRequestTest);
#include "terminate_request_test.moc"
