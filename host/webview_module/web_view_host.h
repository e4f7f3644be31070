#pragma once
#include <QObject>
#include <QCoroTask>

#include "host/plugins/view_registry.h"

class QWebEnginePage;
class QWebEngineView;

namespace engine { class EventStream; class PluginRegistrar; struct MethodCall; }

namespace host::plugins {

// Web views on QtWebEngine, shared by the "web view" and "in-app web view" plug-ins (each
// with its own view type, channel and event channel).
//
// Platform view: creation parameters {viewId: int (required), url?: text, html?: text,
//   baseUrl?: text, userAgent?: text, javascriptEnabled?: bool (default true),
//   backgroundColor?: text (the page's colour where it paints nothing, as setBackgroundColor
//   reads it; wins over transparentBackground), transparentBackground?: bool (default false;
//   QtWebEngine draws a page that is not opaque above every widget of the window, so a view with
//   anything over it, a button, a spinner or a dialog, gives the colour under it instead),
//   askPermissions?: bool (default false: every
//   permission a page requests is denied at once), scriptHandlers?: [text] (the names the page
//   may call through window.pelskora.callHandler; WebViewScriptChannel)}. Pages never open other
//   windows.
// Channel methods (every one takes viewId):
//   loadUrl {url}                  -> null (pages WebPagePolicy allows: http, https,
//                                     "about:blank", files in the program's own folders)
//   loadHtml {html, baseUrl?}      -> null (a base the policy refuses is dropped)
//   evaluateJavascript {source}    -> the script's result (text, number, bool, list, map or null)
//   reload / goBack / goForward / stopLoading {} -> null
//   canGoBack / canGoForward {}    -> bool
//   getUrl {} -> text; getTitle {} -> text
//   setUserAgent {userAgent}       -> null
//   setBackgroundColor {color}     -> null ("transparent", "#RRGGBB", "#AARRGGBB" or a name)
//   answerPermission {requestId, decision: "allow" | "deny" | "none"} -> bool (false: no such
//                                     request); only "allow" grants, "none" denies
// Events {viewId, event, …}: "loadStarted" {url}, "progress" {progress: 0..100},
//   "loadFinished" {url, ok: bool}, "urlChanged" {url}, "titleChanged" {title},
//   "navigationBlocked" {url} (a link to another scheme; the app may hand it to the URL
//   launcher), "consoleMessage" {message, level: "info" | "warning" | "error"},
//   "fullScreenChanged" {fullScreen: bool} (the page entered or left full screen),
//   "permissionRequested" {requestId, origin, permission: Qt's feature name ("Geolocation",
//   "MediaAudioCapture", "Notifications" …), userInitiated: bool} (views made to ask only),
//   "message" {data: text, at most 64 KiB} (the page called window.pelskora.postMessage(text)),
//   "scriptHandler" {name, argument: JSON text} (the page called
//   window.pelskora.callHandler(name, argument) with a registered name). Both come only from the
//   origin the view was opened with: its start URL's, or its start HTML's base.
class WebViewHost : public QObject {
    Q_OBJECT
public:
    WebViewHost(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                const char* eventChannel);

private:
    QWidget* create(const QVariantMap& params, QWidget* parent);
    QCoro::Task<QVariant> evaluate(engine::MethodCall call);
    void watchPage(qint64 id, QWebEnginePage* page, bool askPermissions);
    void send(qint64 id, const QString& event, QVariantMap fields);
    const char* viewType_;
    engine::EventStream* events_;
    ViewRegistry<QWebEngineView> views_;
};

}  // namespace host::plugins
