#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/helpers/clock.h"
#include "app/core/route_row.h"
#include "app/modules/live_classes/store/zoom_meeting_session.h"
#include "app/modules/live_classes/view/zoom_meeting_page.h"
#include "app/modules/live_classes/view/zoom_meeting_screen.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/webview/lazy_web_view.h"
#include "host/plugins/webview/webview_plugin.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/web_pages_here.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/on_screen.h"
#include "tests/support/test_registry.h"

namespace {

// The demo class that is live now, and a later one, as the sandbox seeds them; the topic holds
// quotes and a closing script tag on its way into the page.
const QString kTopic = QStringLiteral("Quotes \"ECG\" and </script><b>tags</b>");

Json zoomScreenMeeting(const char* id, const char* number, const char* password, bool links = true) {
    Json m{{"_id", id}, {"meeting_id", number}, {"password", password}, {"topic", kTopic.toStdString()}};
    if (links) {
        m["mobileAppUrl"] = "zoomus://zoom.us/join?confno=81234567101";
        m["join_url"] = "https://meet.pelskora.test/j/81234567101";
    }
    return m;
}

// A signature as the sandbox's signature route issues it.
QString zoomScreenSignature(const QString& number) {
    return QStringLiteral("%1:u-demo:0:%2").arg(number).arg((Clock::nowMs() / 1000) + 3600).toUtf8().toBase64();
}

struct ZoomScreenWorld {
    // Made before the world and gone after it: a meeting screen still open at the end tells
    // its page to leave as it goes.
    engine::PlatformViews views;
    std::unique_ptr<engine::PluginRegistrar> registrar;
    QList<QPair<QString, QVariantMap>> hostCalls;
    int watchdogMs = 25'000;
    testing_support::SandboxScreenWorld world;

    explicit ZoomScreenWorld(bool dark = false) : world(QStringLiteral("live_classes"), dark, {900, 620}) {
        engine::Messenger& messenger = *engine::Messenger::current();
        registrar = std::make_unique<engine::PluginRegistrar>(QStringLiteral("test"), &messenger, &views, world.window());
        host::plugins::WebViewPlugin::registerWith(*registrar);
        for (const char* channel : {engine::channels::kWindowManager, engine::channels::kWakeLock, engine::channels::kUrlLauncher}) {
            const QString name = QString::fromLatin1(channel);
            testing_support::setFakeHandler(messenger, name, [this, name](const engine::MethodCall& call) -> QVariant {
                hostCalls.append({name + QLatin1Char('.') + call.method, call.argMap()});
                return true;
            });
        }
        QUrl root = world.apiRoot();
        root.setPath(QStringLiteral("/meeting-sdk/"));
        qputenv("PELSKORA_MEETING_SDK_ROOT", root.toString().toUtf8());
        world.useRoutes({RouteRow{QStringLiteral("liveClassZoomMeeting"), ArgumentShape::any, RouteTransition::instant, false,
                                  [this](const RouteArgs& args) -> QWidget* {
                                      ZoomMeetingScreen::Options options;
                                      options.viewFactory = [this](const QVariantMap& params, QWidget* parent) {
                                          return views.create(QString::fromLatin1(engine::views::kWebView), params, parent);
                                      };
                                      options.watchdogMs = watchdogMs;
                                      return new ZoomMeetingScreen(args.map(), options);
                                  },
                                  {}}});
    }
    ~ZoomScreenWorld() { qunsetenv("PELSKORA_MEETING_SDK_ROOT"); }

    ZoomMeetingScreen* open(const Json& meeting, const QString& number) {
        world.open(QStringLiteral("liveClassZoomMeeting"),
                   QVariantMap{{QStringLiteral("meeting"), QVariant::fromValue(ZoomLiveModel::fromJson(meeting))},
                               {QStringLiteral("signature"), zoomScreenSignature(number)},
                               {QStringLiteral("sdkKey"), QStringLiteral("sandbox-meeting-sdk-key")}});
        return qobject_cast<ZoomMeetingScreen*>(world.navigator().topPage());
    }
    QVariant js(ZoomMeetingScreen* screen, const QString& source) {
        return testing_support::awaitTask(engine::MethodChannel(QString::fromLatin1(engine::channels::kWebView))
                                              .invoke(QStringLiteral("evaluateJavascript"),
                                                      QVariantMap{{QStringLiteral("viewId"), screen->page()->viewId()},
                                                                  {QStringLiteral("source"), source}}));
    }
    bool called(const QString& method, const char* key, const QVariant& value) const {
        for (const auto& c : hostCalls)
            if (c.first == method && c.second.value(QLatin1String(key)) == value) return true;
        return false;
    }
    // A visible kit button of the window by its accessible name.
    sheet_parts::CtaButton* button(const QString& name) const {
        for (auto* b : world.window()->findChildren<sheet_parts::CtaButton*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }
    bool onTop() { return world.navigator().depth() == 2; }
};

}  // namespace

// The in-app meeting screen in the real web view against the sandbox's stand-in meeting SDK:
// join, leave with a confirmation, the connection card with Retry and the meeting app, and the
// load watchdog. Runs on a virtual X display (ctest live_classes_meeting).
class ZoomMeetingScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The web engine has no window surface to draw into on the offscreen platform;
        // it is not even loaded there (the other classes of this run keep a plain process).
        // Each test skips on its own (init): a skipped initTestCase would leave the next class
        // of this run without its tests.
        if (!test_support::webPagesDrawHere()) return;
        QVERIFY(host::plugins::loadWebViewModuleForTesting());
        webReady_ = test_support::webPagesDrawHere();
    }
    void init() {
        if (!webReady_ && QByteArray(QTest::currentTestFunction()) != "permissionsOnlyForTheSdkRoot")
            QSKIP("no window system for web pages on this platform: run under xvfb-run");
    }

    // Only the page's own origin, the SDK's root, may use the camera and microphone.
    void permissionsOnlyForTheSdkRoot_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("granted");
        QTest::newRow("the page") << "http://127.0.0.1:8787/" << true;
        QTest::newRow("the page, path") << "http://127.0.0.1:8787/meeting-sdk/x" << true;
        QTest::newRow("another port") << "http://127.0.0.1:9999/" << false;
        QTest::newRow("another host") << "https://evil.test/" << false;
        QTest::newRow("file") << "file:///tmp/x.html" << false;
    }
    void permissionsOnlyForTheSdkRoot() {
        QFETCH(QString, origin);
        QFETCH(bool, granted);
        engine::Messenger messenger;  // the page listens for its view's events on the current one
        messenger.makeCurrent();
        const ZoomMeetingPage page(QUrl(QStringLiteral("http://127.0.0.1:8787/meeting-sdk/")), {});
        QCOMPARE(page.grants(QUrl(origin)), granted);
    }

    // Join the live class inside the program; the window goes full screen and stays awake; back
    // asks first ("Stay" keeps the class); the page's own leave asks too ("Stay" joins again); "Leave" shows the
    // overlay, tells the page and closes, and the window and display return to normal.
    void joinAndLeaveWithConfirmation_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void joinAndLeaveWithConfirmation() {
        QFETCH(bool, dark);
        ZoomScreenWorld w(dark);
        QVERIFY(w.world.ready());
        // The window the class opens in stays the one it was: a window re-made under the page
        // loses its surface and may never draw again.
        const WId native = w.world.window()->winId();
        const QPointer<QWindow> surface = w.world.window()->windowHandle();
        QVERIFY(surface);
        ZoomMeetingScreen* screen = w.open(zoomScreenMeeting("lc-101", "812 3456 7101", "sandbox"), QStringLiteral("81234567101"));
        QVERIFY(screen);
        QTRY_VERIFY(screen->page()->view());
        QTRY_VERIFY_WITH_TIMEOUT(w.js(screen, QStringLiteral("typeof window.bootZoom")).toString() == QLatin1String("function"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->session()->joined(), 20000);
        QVERIFY2(surface && w.world.window()->windowHandle() == surface.data() && w.world.window()->winId() == native,
                 "the window was made again when the meeting page loaded");
        QVERIFY(w.called(QStringLiteral("pelskora/window_manager.setFullScreen"), "isFullScreen", true));
        QVERIFY(w.called(QStringLiteral("pelskora/wakelock.toggle"), "enable", true));
        QTRY_VERIFY(w.js(screen, QStringLiteral("document.getElementById('participants').textContent")).toString().contains(QLatin1String("you are Student")));
        QVERIFY(!screen->connectionCard()->isVisible());
        QTest::qWait(300);
        w.world.shot(dark ? QStringLiteral("meeting_joined_dark") : QStringLiteral("meeting_joined_light"));

        QTest::keyClick(screen, Qt::Key_Escape);
        QTRY_COMPARE(Overlays::openCount(w.world.window()), 1);
        QVERIFY(w.button(QStringLiteral("Leave")));
        // The question shows over the meeting's page on the screen itself, not only in the
        // widgets: the page must not be composed above the window's other widgets.
        QWidget* question = w.button(QStringLiteral("Leave"))->parentWidget();
        const QRect area(question->mapTo(w.world.window(), QPoint(0, 0)), question->size());
        QTRY_VERIFY(testing_support::onScreenDifference(w.world.window(), area) >= 0 &&
                    testing_support::onScreenDifference(w.world.window(), area) < 6);
        w.world.shot(dark ? QStringLiteral("meeting_leave_dialog_dark") : QStringLiteral("meeting_leave_dialog_light"));
        QTest::mouseClick(w.button(QStringLiteral("Stay")), Qt::LeftButton);
        QTRY_COMPARE(Overlays::openCount(w.world.window()), 0);
        QTest::qWait(200);
        QVERIFY(w.onTop());
        QVERIFY(screen->session()->joined());

        // The page's own Leave hangs up before it asks: "Stay" joins the class again, so the page
        // never stays without its meeting.
        w.js(screen, QStringLiteral("document.getElementById('leave').click()"));
        QTRY_COMPARE_WITH_TIMEOUT(Overlays::openCount(w.world.window()), 1, 10000);
        QTest::mouseClick(w.button(QStringLiteral("Stay")), Qt::LeftButton);
        QTRY_COMPARE(Overlays::openCount(w.world.window()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(screen->session()->joined() && !screen->session()->pageLeft(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w.js(screen, QStringLiteral("document.getElementById('participants') ? document.getElementById('participants').textContent : ''"))
                                     .toString()
                                     .contains(QLatin1String("you are Student")),
                                 20000);
        QVERIFY(w.onTop());
        // The class is on the screen, not a black page: the window shows what its widgets
        // draw, and the stage holds the class's picture.
        QTRY_VERIFY(testing_support::onScreenDifference(w.world.window()) >= 0 && testing_support::onScreenDifference(w.world.window()) < 6);
        const QRect stage(screen->mapTo(w.world.window(), QPoint(0, 0)), screen->size());
        QTRY_VERIFY(testing_support::shownInkShare(w.world.window(), stage) > 0.02);

        // A second "Leave meeting": the question shows over the class on the screen, and
        // staying again keeps the class drawn.
        w.js(screen, QStringLiteral("document.getElementById('leave').click()"));
        QTRY_COMPARE_WITH_TIMEOUT(Overlays::openCount(w.world.window()), 1, 10000);
        {
            QWidget* again = w.button(QStringLiteral("Stay"))->parentWidget();
            const QRect area(again->mapTo(w.world.window(), QPoint(0, 0)), again->size());
            QTRY_VERIFY(testing_support::onScreenDifference(w.world.window(), area) >= 0 &&
                        testing_support::onScreenDifference(w.world.window(), area) < 6);
        }
        QTest::mouseClick(w.button(QStringLiteral("Stay")), Qt::LeftButton);
        QTRY_COMPARE(Overlays::openCount(w.world.window()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(screen->session()->joined() && !screen->session()->pageLeft(), 20000);
        QTRY_VERIFY(testing_support::onScreenDifference(w.world.window()) >= 0 && testing_support::onScreenDifference(w.world.window()) < 6);
        QTRY_VERIFY(testing_support::shownInkShare(w.world.window(), stage) > 0.02);
        QVERIFY(surface && w.world.window()->windowHandle() == surface.data());

        w.js(screen, QStringLiteral("document.getElementById('leave').click()"));  // the page's own Leave
        QTRY_COMPARE_WITH_TIMEOUT(Overlays::openCount(w.world.window()), 1, 10000);
        QTest::mouseClick(w.button(QStringLiteral("Leave")), Qt::LeftButton);
        QTRY_VERIFY(screen->leavingOverlay()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w.onTop(), 5000);
        QTRY_VERIFY(w.called(QStringLiteral("pelskora/window_manager.setFullScreen"), "isFullScreen", false));
        QVERIFY(w.called(QStringLiteral("pelskora/wakelock.toggle"), "enable", false));
        // Out of the class, the page under it draws in the same window.
        QTRY_VERIFY(testing_support::onScreenDifference(w.world.window()) >= 0 && testing_support::onScreenDifference(w.world.window()) < 6);
        QVERIFY(surface && w.world.window()->windowHandle() == surface.data());
    }

    // A wrong passcode: the card with the SDK's reason; Retry joins again (and fails again);
    // "Open in Zoom app" hands the app link over and closes without asking (never joined).
    void wrongPasscodeShowsTheCard() {
        ZoomScreenWorld w;
        QVERIFY(w.world.ready());
        ZoomMeetingScreen* screen = w.open(zoomScreenMeeting("lc-101", "81234567101", "not-it"), QStringLiteral("81234567101"));
        QVERIFY(screen);
        QSignalSpy events(screen->page(), &ZoomMeetingPage::zoomEvent);
        QTRY_VERIFY_WITH_TIMEOUT(screen->connectionCard()->isVisible(), 20000);
        auto* text = screen->connectionCard()->findChild<KitText*>(QStringLiteral("ZoomConnectionError"));
        QCOMPARE(text->text(), QStringLiteral("Passcode wrong."));
        QTest::qWait(200);
        w.world.shot(QStringLiteral("meeting_error_card_light"));
        const auto joinErrors = [&events] {
            int n = 0;
            for (const auto& e : events) n += json_kit::parse(e.at(0).toByteArray()).value("kind", "") == "join.error";
            return n;
        };
        // The first refusal can arrive while the screen is still being opened, before the spy
        // listens: the card already says it came; what matters is that it came once and that
        // Retry brings exactly one more.
        const int first = joinErrors();
        QVERIFY(first <= 1);
        QTest::mouseClick(w.button(QStringLiteral("Retry")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(joinErrors(), first + 1, 10000);
        QTest::qWait(300);
        QCOMPARE(joinErrors(), first + 1);
        QTRY_VERIFY(screen->connectionCard()->isVisible());
        QVERIFY(!screen->session()->joined());
        QTest::mouseClick(w.button(QStringLiteral("Open in Zoom app")), Qt::LeftButton);
        QTRY_VERIFY(w.called(QStringLiteral("pelskora/url_launcher.launch"), "url", QStringLiteral("zoomus://zoom.us/join?confno=81234567101")));
        QTRY_VERIFY(!w.onTop());
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
    }

    // A class that has not started keeps the page waiting: the boot configuration arrived whole
    // (the topic with its quotes and tag is shown as text), the watchdog puts up its message,
    // a fallback without a link keeps the screen, and back closes at once (never joined).
    void watchdogWhileWaitingForTheHost() {
        ZoomScreenWorld w;
        QVERIFY(w.world.ready());
        w.watchdogMs = 4000;
        ZoomMeetingScreen* screen = w.open(zoomScreenMeeting("lc-102", "81234567102", "sandbox", false), QStringLiteral("81234567102"));
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(w.js(screen, QStringLiteral("document.getElementById('status').textContent")).toString(),
                                  QStringLiteral("Joining ") + kTopic + QStringLiteral("…"), 20000);
        QCOMPARE(w.js(screen, QStringLiteral("document.querySelectorAll('b').length")).toInt(), 0);
        QVERIFY(!screen->connectionCard()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(screen->connectionCard()->isVisible(), 8000);
        QCOMPARE(*screen->session()->error(), QStringLiteral("Timed out loading Zoom. Tap Open in Zoom app."));
        w.js(screen, QStringLiteral("window.pelskora.callHandler('zoomEvent', {kind: 'fallback'})"));
        QTest::qWait(400);
        QVERIFY(w.onTop());
        QTest::keyClick(screen, Qt::Key_Escape);
        QTRY_VERIFY(!w.onTop());
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
    }

private:
    bool webReady_ = false;
};

REGISTER_TEST(ZoomMeetingScreenTest);
#include "zoom_meeting_screen_test.moc"
