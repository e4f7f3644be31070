#include <QApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QJsonDocument>
#include <QTest>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/webview/lazy_web_view.h"
#include "host/plugins/webview/webview_plugin.h"
#include "app/modules/tutor/store/duzeri_mermaid_page.h"
#include "tests/host/plugin_harness.h"
#include "tests/support/web_pages_here.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// One web view on the sandbox's embed page, with every event it sent.
struct EmbedPageView {
    PluginHarness h;
    QList<QVariantMap> events;
    QWidget* view = nullptr;
    engine::EventChannel channel{QString::fromLatin1(engine::channels::kWebViewEvents), nullptr, &h.messenger};

    // A view showing handed-over HTML under a base address.
    EmbedPageView(const QString& html, const QUrl& base) {
        host::plugins::WebViewPlugin::registerWith(h.registrar);
        QObject::connect(&channel, &engine::EventChannel::event, &channel, [this](const QVariant& v) { events.append(v.toMap()); });
        view = h.views.create(QString::fromLatin1(engine::views::kWebView),
                              {{QStringLiteral("viewId"), 3}, {QStringLiteral("html"), html}, {QStringLiteral("baseUrl"), base.toString()},
                               {QStringLiteral("transparentBackground"), true}},
                              &h.window);
        h.window.resize(480, 320);
        if (view) view->resize(480, 320);
        h.window.show();
    }
    // The page messages of one type ("h", "err"), as JSON objects.
    QList<QVariantMap> pageMessages(const QString& type) const {
        QList<QVariantMap> out;
        for (const auto& e : events) {
            if (e.value(QStringLiteral("event")).toString() != QLatin1String("message")) continue;
            const QVariantMap m = QJsonDocument::fromJson(e.value(QStringLiteral("data")).toString().toUtf8()).toVariant().toMap();
            if (m.value(QStringLiteral("type")).toString() == type) out << m;
        }
        return out;
    }

    EmbedPageView(const QString& url, bool askPermissions, const QStringList& scriptHandlers = {}) {
        host::plugins::WebViewPlugin::registerWith(h.registrar);
        QObject::connect(&channel, &engine::EventChannel::event, &channel, [this](const QVariant& v) { events.append(v.toMap()); });
        view = h.views.create(QString::fromLatin1(engine::views::kWebView),
                              {{QStringLiteral("viewId"), 3}, {QStringLiteral("url"), url}, {QStringLiteral("askPermissions"), askPermissions},
                               {QStringLiteral("scriptHandlers"), scriptHandlers}},
                              &h.window);
        h.window.resize(480, 320);
        if (view) view->resize(480, 320);
        h.window.show();
    }
    ~EmbedPageView() { delete view; }

    QVariantMap last(const QString& name) const {
        for (int i = events.size() - 1; i >= 0; --i)
            if (events[i].value(QStringLiteral("event")).toString() == name) return events[i];
        return {};
    }
    int count(const QString& name) const {
        int n = 0;
        for (const auto& e : events) n += e.value(QStringLiteral("event")).toString() == name;
        return n;
    }
    QVariant call(const QString& method, QVariantMap args = {}) {
        args.insert(QStringLiteral("viewId"), 3);
        return h.call(QString::fromLatin1(engine::channels::kWebView), method, args);
    }
    QString errorOf(const QString& method, QVariantMap args) {
        args.insert(QStringLiteral("viewId"), 3);
        return h.errorOf(QString::fromLatin1(engine::channels::kWebView), method, args);
    }
    QVariant js(const QString& source) { return call(QStringLiteral("evaluateJavascript"), {{QStringLiteral("source"), source}}); }
    bool loaded() const { return last(QStringLiteral("loadFinished")).value(QStringLiteral("ok")).toBool(); }
};

}  // namespace

// The real web view on the sandbox's stand-in of the hosted player's embed page: it reports the
// page's full screen, asks the app for permissions (denying without an answer), turns
// transparent on request and never opens another window.
class WebViewHostTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(host::plugins::loadWebViewModuleForTesting());
        // ctest runs this class again on a virtual X display (host_web_view).
        if (!test_support::webPagesDrawHere()) QSKIP("no window system for web pages on this platform: run under xvfb-run");
        QVERIFY(sandbox_.start());
    }

    void embedPageReportsFullScreenAndTurnsTransparent() {
        EmbedPageView v(page(QStringLiteral("12345")), true);
        QVERIFY(v.view);
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        QCOMPARE(v.js(QStringLiteral("document.body.dataset.videoId")).toString(), QStringLiteral("12345"));
        QCOMPARE(v.js(QStringLiteral("document.getElementById('video').muted && document.getElementById('video').autoplay")).toBool(), true);
        // Transparent on request; a colour it cannot read is refused.
        QVERIFY(!v.view->testAttribute(Qt::WA_TranslucentBackground));
        v.call(QStringLiteral("setBackgroundColor"), {{QStringLiteral("color"), QStringLiteral("transparent")}});
        QVERIFY(v.view->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(v.errorOf(QStringLiteral("setBackgroundColor"), {{QStringLiteral("color"), QStringLiteral("no-such-colour")}}),
                 QStringLiteral("bad_arguments"));
        // Full screen needs the user's gesture: a key press on the focused button gives one.
        v.js(QStringLiteral("document.getElementById('fullscreen').focus()"));
        QWidget* input = v.view->focusProxy() ? v.view->focusProxy() : v.view;
        QTest::keyClick(input, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(v.count(QStringLiteral("fullScreenChanged")) >= 1, 10000);
        QCOMPARE(v.last(QStringLiteral("fullScreenChanged")).value(QStringLiteral("fullScreen")).toBool(), true);
        QTRY_VERIFY(v.js(QStringLiteral("document.fullscreenElement !== null")).toBool());
        v.js(QStringLiteral("document.exitFullscreen()"));
        QTRY_VERIFY_WITH_TIMEOUT(v.count(QStringLiteral("fullScreenChanged")) >= 2, 10000);
        QCOMPARE(v.last(QStringLiteral("fullScreenChanged")).value(QStringLiteral("fullScreen")).toBool(), false);
    }

    // A page draws in software: the shared GL context QtWebEngine looks for is a stand-in never
    // made for real, so no GL context of the driver (its rasteriser's compiled pipeline) is set up
    // for pages that never draw through it.
    void pagesDrawWithoutARealGlContext() {
        EmbedPageView v(page(QStringLiteral("424242")), false);
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        QCOMPARE(v.js(QStringLiteral("document.body.dataset.videoId")).toString(), QStringLiteral("424242"));
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
    }

    // A view made to ask reports the request and waits; an answer of "none" (the prompt closed
    // without a choice) or "deny" denies. A view not made to ask denies at once.
    void permissionsAreAskedAndDeniedByDefault_data() {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("decision");
        QTest::newRow("dismissed prompt") << true << "none";
        QTest::newRow("denied") << true << "deny";
        QTest::newRow("view that does not ask") << false << "";
    }
    void permissionsAreAskedAndDeniedByDefault() {
        QFETCH(bool, ask);
        QFETCH(QString, decision);
        EmbedPageView v(page(QStringLiteral("777")), ask);
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        v.js(QStringLiteral("askLocation()"));
        if (ask) {
            QTRY_VERIFY_WITH_TIMEOUT(v.count(QStringLiteral("permissionRequested")) == 1, 10000);
            const QVariantMap request = v.last(QStringLiteral("permissionRequested"));
            QCOMPARE(request.value(QStringLiteral("permission")).toString(), QStringLiteral("Geolocation"));
            QCOMPARE(QUrl(request.value(QStringLiteral("origin")).toString()).host(), QStringLiteral("127.0.0.1"));
            QTest::qWait(200);
            QCOMPARE(v.js(QStringLiteral("permissionAnswer")).toString(), QString());  // still waiting
            const qint64 id = request.value(QStringLiteral("requestId")).toLongLong();
            QCOMPARE(v.call(QStringLiteral("answerPermission"), {{QStringLiteral("requestId"), id}, {QStringLiteral("decision"), decision}}).toBool(), true);
            // A request is answered once.
            QCOMPARE(v.call(QStringLiteral("answerPermission"), {{QStringLiteral("requestId"), id}, {QStringLiteral("decision"), QStringLiteral("allow")}}).toBool(), false);
        }
        QTRY_COMPARE_WITH_TIMEOUT(v.js(QStringLiteral("permissionAnswer")).toString(), QStringLiteral("denied:1"), 10000);
        if (!ask) QCOMPARE(v.count(QStringLiteral("permissionRequested")), 0);
    }

    // window.open and a target="_blank" link open nothing, and the page stays where it is.
    void popUpsAreRefused() {
        EmbedPageView v(page(QStringLiteral("12345")), true);
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        const QString before = v.call(QStringLiteral("getUrl")).toString();
        const int windows = QApplication::topLevelWidgets().size();
        QCOMPARE(v.js(QStringLiteral("window.open('%1') === null").arg(page(QStringLiteral("1")))).toBool(), true);
        v.js(QStringLiteral("document.getElementById('popout').click()"));
        QTest::qWait(300);
        QCOMPARE(v.call(QStringLiteral("getUrl")).toString(), before);
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    }

    // A page reaches the app through window.pelskora.postMessage only: its own console lines,
    // even ones that look like messages, stay console lines, and it cannot replace the channel.
    void pagesMessageTheApp() {
        EmbedPageView v(page(QStringLiteral("12345")), true);
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        v.js(QStringLiteral("window.pelskora.postMessage('height:42'); console.info('pelskora-message:forged:x'); window.pelskora = null;"));
        QTRY_COMPARE(v.count(QStringLiteral("message")), 1);
        QCOMPARE(v.last(QStringLiteral("message")).value(QStringLiteral("data")).toString(), QStringLiteral("height:42"));
        QTRY_VERIFY(v.last(QStringLiteral("consoleMessage")).value(QStringLiteral("message")).toString().contains(QLatin1String("forged")));
        QCOMPARE(v.js(QStringLiteral("typeof window.pelskora.postMessage")).toString(), QStringLiteral("function"));
    }

    // Named handlers: a registered name reaches the app with its argument as JSON text; another
    // name, or any call once the view shows a page of another origin, is dropped. The channel's
    // transport is out of the page's reach.
    void pagesCallNamedHandlers_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("argument");
        QTest::newRow("object") << "window.pelskora.callHandler('zoomEvent', {type: 'join.ok', n: 2.5, s: 'say \"hi\" </script>'})"
                                << "zoomEvent" << "{\"type\":\"join.ok\",\"n\":2.5,\"s\":\"say \\\"hi\\\" </script>\"}";
        QTest::newRow("text") << "window.pelskora.callHandler('paymentEvent', 'done \u00e9')" << "paymentEvent" << "\"done \u00e9\"";
        QTest::newRow("no argument") << "window.pelskora.callHandler('zoomEvent')" << "zoomEvent" << "null";
        QTest::newRow("list") << "window.pelskora.callHandler('zoomEvent', [1, null, true])" << "zoomEvent" << "[1,null,true]";
        QTest::newRow("unregistered name") << "window.pelskora.callHandler('other', {a: 1})" << "" << "";
    }
    void pagesCallNamedHandlers() {
        QFETCH(QString, call);
        QFETCH(QString, name);
        QFETCH(QString, argument);
        EmbedPageView v(page(QStringLiteral("12345")), false, {QStringLiteral("zoomEvent"), QStringLiteral("paymentEvent")});
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        QCOMPARE(v.js(QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
        v.js(call);
        v.js(QStringLiteral("window.pelskora.postMessage('after')"));  // calls keep their order
        QTRY_COMPARE(v.count(QStringLiteral("message")), 1);
        QCOMPARE(v.count(QStringLiteral("scriptHandler")), name.isEmpty() ? 0 : 1);
        if (name.isEmpty()) return;
        const QVariantMap event = v.last(QStringLiteral("scriptHandler"));
        QCOMPARE(event.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(QJsonDocument::fromJson("[" + event.value(QStringLiteral("argument")).toString().toUtf8() + "]"),
                 QJsonDocument::fromJson("[" + argument.toUtf8() + "]"));
    }
    void callsFromAnotherOriginAreDropped() {
        EmbedPageView v(page(QStringLiteral("12345")), false, {QStringLiteral("zoomEvent")});
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        v.js(QStringLiteral("window.pelskora.callHandler('zoomEvent', {type: 'ready'})"));
        QTRY_COMPARE(v.count(QStringLiteral("scriptHandler")), 1);
        // The same server under another host name is another origin.
        QUrl other = sandbox_.baseUrl();
        other.setHost(QStringLiteral("127.0.0.2"));
        const int finished = v.count(QStringLiteral("loadFinished"));
        v.call(QStringLiteral("loadHtml"), {{QStringLiteral("html"), QStringLiteral("<p>elsewhere</p>")}, {QStringLiteral("baseUrl"), other.toString()}});
        QTRY_VERIFY_WITH_TIMEOUT(v.count(QStringLiteral("loadFinished")) > finished, 20000);
        QCOMPARE(v.js(QStringLiteral("location.origin")).toString(), other.toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
        v.js(QStringLiteral("window.pelskora.callHandler('zoomEvent', {type: 'forged'}); window.pelskora.postMessage('forged')"));
        QTest::qWait(500);
        QCOMPARE(v.count(QStringLiteral("scriptHandler")), 1);
        QCOMPARE(v.count(QStringLiteral("message")), 0);
    }

    // The tutor's diagram page with the mermaid shipped beside the program: a diagram reports its
    // height through the message channel, a broken one mermaid's error.
    void mermaidDiagramsReportHeightOrError() {
        if (!duzeri_mermaid_page::scriptAvailable()) QSKIP("mermaid is not shipped in this build (no npm at configure time)");
        EmbedPageView good(duzeri_mermaid_page::build(QStringLiteral("flowchart TD\n  A[Chest pain] --> B{ECG}\n  B --> C[STEMI]"), false),
                           duzeri_mermaid_page::baseUrl());
        QTRY_VERIFY_WITH_TIMEOUT(!good.pageMessages(QStringLiteral("h")).isEmpty(), 30000);
        QVERIFY(good.pageMessages(QStringLiteral("h")).last().value(QStringLiteral("value")).toDouble() > 40);
        QVERIFY(good.pageMessages(QStringLiteral("err")).isEmpty());
        QTest::qWait(300);
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/tutor"));
        testing_support::saveShot(good.h.window.grab(), QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/tutor/diagram_web_view.png"));
        EmbedPageView broken(duzeri_mermaid_page::build(QStringLiteral("flowchart TD\n  A[[[ --> </script>"), true), duzeri_mermaid_page::baseUrl());
        QTRY_VERIFY_WITH_TIMEOUT(!broken.pageMessages(QStringLiteral("err")).isEmpty(), 30000);
        QVERIFY(!broken.pageMessages(QStringLiteral("err")).first().value(QStringLiteral("value")).toString().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!broken.pageMessages(QStringLiteral("h")).isEmpty(), 10000);
    }

private:
    QString page(const QString& id) const {
        return sandbox_.baseUrl().toString() + QStringLiteral("/embed/video/") + id +
               QStringLiteral("?loop=0&autoplay=1&muted=1&playsinline=1");
    }
    testing_support::SandboxProcess sandbox_;
};

REGISTER_TEST(WebViewHostTest);
#include "web_view_host_test.moc"
