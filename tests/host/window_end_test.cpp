#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include "host/src/host_window.h"
#include "tests/support/test_registry.h"

#if defined(HOST_TEST_HAS_XCB)
#include <xcb/xcb.h>
#endif

namespace {

// The program's window as its start makes it: its close ends the main loop.
class EndingWindow : public host::HostWindow {
public:
    bool destroyed = false;

protected:
    void OnDestroy() override { destroyed = true; }
};

#if defined(HOST_TEST_HAS_XCB)
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return a;
}

// What a window manager's close button sends: a WM_DELETE_WINDOW request.
void askToClose(xcb_connection_t* c, xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom(c, "WM_PROTOCOLS");
    e.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}
#endif

}  // namespace

// On an X display with no window manager, the two ways the program's window goes from outside:
// the close request a window manager sends, and another client destroying the window outright
// (`xdotool windowclose`). Either ends the main loop at once, through the window's own close (so
// what saves on the way out runs), instead of leaving the program running with no window.
class WindowEndTest : public QObject {
    Q_OBJECT
private slots:
    void theMainLoopEndsWithTheWindow_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("a close request") << false;
        QTest::newRow("destroyed by another client") << true;
    }
    void theMainLoopEndsWithTheWindow() {
#if !defined(HOST_TEST_HAS_XCB)
        QSKIP("needs the X client library");
#else
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X display (the host_window_end entry)");
        QFETCH(bool, destroyed);
        EndingWindow window;
        window.SetQuitOnClose(true);
        QVERIFY(window.Create(QStringLiteral("ending"), QPoint(10, 10), QSize(900, 700)));
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Another client of the display, as xdotool is.
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        QVERIFY(other && !xcb_connection_has_error(other));
        const auto id = xcb_window_t(window.winId());
        QElapsedTimer ending;
        QTimer::singleShot(0, [&] {
            ending.start();
            if (destroyed) {
                xcb_destroy_window(other, id);
                xcb_flush(other);
            } else {
                askToClose(other, id);
            }
        });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
        const int rc = QCoreApplication::exec();
        const qint64 ms = ending.elapsed();
        xcb_disconnect(other);
        QCOMPARE(rc, 0);
        QVERIFY(window.destroyed);
        QVERIFY2(ms < 2000, qPrintable(QStringLiteral("the loop ended %1 ms later").arg(ms)));
#endif
    }
};

REGISTER_TEST(WindowEndTest);
#include "window_end_test.moc"
