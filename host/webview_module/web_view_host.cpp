#include "host/webview_module/web_view_host.h"

#include <QMetaEnum>
#include <QOpenGLContext>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QCoroSignal>

#include "engine/plugin_registrar.h"
#include "engine/platform_views.h"
#include "host/plugins/method_table.h"
#include "host/plugins/webview/web_page_policy.h"
#include "host/webview_module/web_view_script_channel.h"

namespace host::plugins {

namespace {

// Keeps page navigation to the pages a web view may show (WebPagePolicy); the app hears of the
// others.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QObject* parent, std::function<void(const QUrl&)> blocked)
        : QWebEnginePage(parent), blocked_(std::move(blocked)) {}

    // Shows HTML the app handed over, under a base address the policy allows (else none).
    void showHtml(const QString& html, const QUrl& baseUrl) {
        handingOver_ = true;
        setHtml(html, WebPagePolicy::baseFor(baseUrl));
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Handed-over HTML arrives as a data: load of its own, typed into the main frame; no
        // page may navigate to data: itself.
        if (handingOver_ && isMainFrame && type == NavigationTypeTyped && url.scheme() == QLatin1String("data")) {
            handingOver_ = false;
            return true;
        }
        if (WebPagePolicy::allowsPage(url)) return true;
        blocked_(url);
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int, const QString&) override {
        if (console) console(level, message);
    }
    // A page never opens another window (pop-ups, target="_blank" links, window.open): the
    // player and meeting pages have no use for one, and a second window would escape the policy.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

public:
    std::function<void(JavaScriptConsoleMessageLevel, const QString&)> console;

    // Holds a page's permission request until the app answers it; returns its id.
    qint64 holdPermission(const QUrl& origin, Feature feature) {
        pendingPermissions_.insert(++lastPermissionId_, {origin, feature});
        return lastPermissionId_;
    }
    // Answers a held request: only an explicit "allow" grants; "deny", "none" (the user closed
    // the prompt without choosing) and anything else deny. False when no such request is held.
    bool answerPermission(qint64 requestId, const QString& decision) {
        const auto held = pendingPermissions_.take(requestId);
        if (!held.first.isValid()) return false;
        setFeaturePermission(held.first, held.second,
                             decision == QLatin1String("allow") ? PermissionGrantedByUser : PermissionDeniedByUser);
        return true;
    }

private:
    QHash<qint64, std::pair<QUrl, Feature>> pendingPermissions_;
    qint64 lastPermissionId_ = 0;
    std::function<void(const QUrl&)> blocked_;
    bool handingOver_ = false;
};

GuardedPage* guardedPage(QWebEngineView* view) { return static_cast<GuardedPage*>(view->page()); }

// A transparent page shows what lies under the view, so the widget stops painting its own
// background as well. QtWebEngine then composes the page above the whole window (its view stacks
// on top of every sibling), which hides what is drawn over it; an opaque colour keeps the
// window's stacking order.
void setPageBackground(QWebEngineView* view, const QColor& color) {
    view->page()->setBackgroundColor(color);
    view->setAttribute(Qt::WA_TranslucentBackground, color.alpha() < 255);
    view->setAutoFillBackground(false);
}

QString webViewFeatureName(QWebEnginePage::Feature feature) {
    const char* key = QMetaEnum::fromType<QWebEnginePage::Feature>().valueToKey(feature);
    return key ? QString::fromLatin1(key) : QString::number(int(feature));
}

// Carries a script result from runJavaScript's callback to the awaiting coroutine, once: a view
// destroyed mid-script answers null, and the engine may still call the callback afterwards,
// when the awaiting coroutine is already gone.
class ScriptResult : public QObject {
    Q_OBJECT
public:
    void finish(const QVariant& value) {
        if (finished_) return;
        finished_ = true;
        emit done(value);
    }
signals:
    void done(const QVariant& value);

private:
    bool finished_ = false;
};

}  // namespace

WebViewHost::WebViewHost(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                         const char* eventChannel)
    : QObject(registrar.messenger()), viewType_(viewType),
      events_(registrar.eventStream(QString::fromLatin1(eventChannel))) {
    using engine::MethodCall;
    registrar.platformViews()->registerFactory(
        QString::fromLatin1(viewType), [this](const QVariantMap& params, QWidget* parent) { return create(params, parent); });
    auto onView = [this](std::function<QVariant(QWebEngineView*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            const CallArgs args(call);
            return fn(views_.find(args), args);
        };
    };
    auto pageUrl = [](const CallArgs& args, const QString& key) {
        const QUrl url(args.string(key));
        if (!WebPagePolicy::allowsPage(url))
            args.fail(QStringLiteral("\"%1\" must be an http or https page (or a file of the program)").arg(key));
        return url;
    };
    MethodTable(QString::fromLatin1(channel))
        .on(QStringLiteral("loadUrl"), onView([pageUrl](QWebEngineView* v, const CallArgs& a) {
                v->load(pageUrl(a, QStringLiteral("url")));
                return QVariant();
            }))
        .on(QStringLiteral("loadHtml"), onView([](QWebEngineView* v, const CallArgs& a) {
                guardedPage(v)->showHtml(a.string(QStringLiteral("html")),
                                         QUrl(a.optString(QStringLiteral("baseUrl")).value_or(QString())));
                return QVariant();
            }))
        .onAsync(QStringLiteral("evaluateJavascript"), [this](MethodCall call) { return evaluate(std::move(call)); })
        .on(QStringLiteral("reload"), onView([](QWebEngineView* v, const CallArgs&) { v->reload(); return QVariant(); }))
        .on(QStringLiteral("goBack"), onView([](QWebEngineView* v, const CallArgs&) { v->back(); return QVariant(); }))
        .on(QStringLiteral("goForward"), onView([](QWebEngineView* v, const CallArgs&) { v->forward(); return QVariant(); }))
        .on(QStringLiteral("stopLoading"), onView([](QWebEngineView* v, const CallArgs&) { v->stop(); return QVariant(); }))
        .on(QStringLiteral("canGoBack"), onView([](QWebEngineView* v, const CallArgs&) {
                return QVariant(v->history()->canGoBack());
            }))
        .on(QStringLiteral("canGoForward"), onView([](QWebEngineView* v, const CallArgs&) {
                return QVariant(v->history()->canGoForward());
            }))
        .on(QStringLiteral("getUrl"), onView([](QWebEngineView* v, const CallArgs&) { return QVariant(v->url().toString()); }))
        .on(QStringLiteral("getTitle"), onView([](QWebEngineView* v, const CallArgs&) { return QVariant(v->title()); }))
        .on(QStringLiteral("setUserAgent"), onView([](QWebEngineView* v, const CallArgs& a) {
                v->page()->profile()->setHttpUserAgent(a.string(QStringLiteral("userAgent")));
                return QVariant();
            }))
        .on(QStringLiteral("setBackgroundColor"), onView([](QWebEngineView* v, const CallArgs& a) {
                const QColor color = QColor::fromString(a.string(QStringLiteral("color")));
                if (!color.isValid()) a.fail(QStringLiteral("\"color\" must be a colour name, \"#AARRGGBB\" or \"transparent\""));
                setPageBackground(v, color);
                return QVariant();
            }))
        .on(QStringLiteral("answerPermission"), onView([](QWebEngineView* v, const CallArgs& a) {
                return QVariant(guardedPage(v)->answerPermission(a.integer(QStringLiteral("requestId")),
                                                                 a.string(QStringLiteral("decision"))));
            }))
        .install(registrar);
}

QWidget* WebViewHost::create(const QVariantMap& params, QWidget* parent) {
    const qint64 id = ViewRegistry<QWebEngineView>::idFromParams(params, viewType_);
    if (id < 0) return nullptr;
    // QtWebEngine draws through the shared GL context and reads it unchecked: where none could be
    // made (a machine without GL), no web page is shown rather than the program ending.
    if (!QOpenGLContext::globalShareContext()) {
        qWarning().noquote() << "[webview] no GL context: the web page is not shown";
        return nullptr;
    }
    auto* view = new QWebEngineView(parent);
    auto* page = new GuardedPage(view, [this, id](const QUrl& url) {
        send(id, QStringLiteral("navigationBlocked"), {{QStringLiteral("url"), url.toString()}});
    });
    const QString html = params.value(QStringLiteral("html")).toString();
    const QUrl url(params.value(QStringLiteral("url")).toString());
    const QUrl baseUrl(params.value(QStringLiteral("baseUrl")).toString());
    new WebViewScriptChannel(page, html.isEmpty() ? url : WebPagePolicy::baseFor(baseUrl),
                             params.value(QStringLiteral("scriptHandlers")).toStringList(),
                             [this, id](const QString& event, QVariantMap fields) { send(id, event, std::move(fields)); });
    page->console = [this, id](QWebEnginePage::JavaScriptConsoleMessageLevel level, const QString& message) {
        const QString name = level == QWebEnginePage::ErrorMessageLevel     ? QStringLiteral("error")
                             : level == QWebEnginePage::WarningMessageLevel ? QStringLiteral("warning")
                                                                            : QStringLiteral("info");
        send(id, QStringLiteral("consoleMessage"), {{QStringLiteral("message"), message}, {QStringLiteral("level"), name}});
    };
    view->setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                   params.value(QStringLiteral("javascriptEnabled"), true).toBool());
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    const QColor background = QColor::fromString(params.value(QStringLiteral("backgroundColor")).toString());
    if (background.isValid()) setPageBackground(view, background);
    else if (params.value(QStringLiteral("transparentBackground")).toBool()) setPageBackground(view, Qt::transparent);
    watchPage(id, page, params.value(QStringLiteral("askPermissions")).toBool());
    const QString agent = params.value(QStringLiteral("userAgent")).toString();
    if (!agent.isEmpty()) page->profile()->setHttpUserAgent(agent);

    connect(view, &QWebEngineView::loadStarted, this, [this, id, view] {
        send(id, QStringLiteral("loadStarted"), {{QStringLiteral("url"), view->url().toString()}});
    });
    connect(view, &QWebEngineView::loadProgress, this,
            [this, id](int p) { send(id, QStringLiteral("progress"), {{QStringLiteral("progress"), p}}); });
    connect(view, &QWebEngineView::loadFinished, this, [this, id, view](bool ok) {
        send(id, QStringLiteral("loadFinished"), {{QStringLiteral("url"), view->url().toString()}, {QStringLiteral("ok"), ok}});
    });
    connect(view, &QWebEngineView::urlChanged, this,
            [this, id](const QUrl& url) { send(id, QStringLiteral("urlChanged"), {{QStringLiteral("url"), url.toString()}}); });
    connect(view, &QWebEngineView::titleChanged, this,
            [this, id](const QString& t) { send(id, QStringLiteral("titleChanged"), {{QStringLiteral("title"), t}}); });
    views_.add(id, view);

    if (!html.isEmpty()) {
        page->showHtml(html, baseUrl);
    } else if (WebPagePolicy::allowsPage(url)) {
        view->load(url);
    } else if (!url.isEmpty()) {
        qWarning().noquote() << "[platform-view]" << viewType_ << "refused a start URL of scheme" << url.scheme();
    }
    return view;
}

// The page's full-screen element fills the view; the app hears of it and decides what the window
// does. Permission requests are denied at once unless the view was made to ask: then the app
// answers each one ("answerPermission"), and until it does the page waits.
void WebViewHost::watchPage(qint64 id, QWebEnginePage* page, bool askPermissions) {
    connect(page, &QWebEnginePage::fullScreenRequested, this, [this, id](QWebEngineFullScreenRequest request) {
        request.accept();
        send(id, QStringLiteral("fullScreenChanged"), {{QStringLiteral("fullScreen"), request.toggleOn()}});
    });
    connect(page, &QWebEnginePage::featurePermissionRequested, this,
            [this, id, page, askPermissions](const QUrl& origin, QWebEnginePage::Feature feature) {
                if (!askPermissions) return page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                const qint64 requestId = static_cast<GuardedPage*>(page)->holdPermission(origin, feature);
                send(id, QStringLiteral("permissionRequested"),
                     {{QStringLiteral("requestId"), requestId}, {QStringLiteral("origin"), origin.toString()},
                      {QStringLiteral("permission"), webViewFeatureName(feature)}, {QStringLiteral("userInitiated"), false}});
            });
}

QCoro::Task<QVariant> WebViewHost::evaluate(engine::MethodCall call) {
    const CallArgs args(call);
    QPointer<QWebEngineView> view = views_.find(args);
    const QString source = args.string(QStringLiteral("source"));
    auto* result = new ScriptResult;
    QPointer<ScriptResult> guard(result);
    connect(view.data(), &QObject::destroyed, result, [result] { result->finish(QVariant()); });
    view->page()->runJavaScript(source, [guard](const QVariant& value) {
        if (guard) guard->finish(value);
    });
    auto done = qCoro(result, &ScriptResult::done);
    const QVariant value = co_await std::move(done);
    result->deleteLater();
    co_return value;
}

void WebViewHost::send(qint64 id, const QString& event, QVariantMap fields) {
    fields.insert(QStringLiteral("viewId"), id);
    fields.insert(QStringLiteral("event"), event);
    events_->send(fields);
}

}  // namespace host::plugins

#include "web_view_host.moc"
