#include "host/webview_module/web_view_script_channel.h"

#include <QDebug>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <nlohmann/json.hpp>

namespace host::plugins {

namespace {

constexpr qsizetype kMaxPayload = 64 * 1024;

// The object the isolated script world sees over the channel: one entry point, nothing else.
class ScriptBridge : public QObject {
    Q_OBJECT
public:
    ScriptBridge(WebViewScriptChannel* owner) : QObject(owner), owner_(owner) {}
    Q_INVOKABLE void post(const QString& origin, const QString& kind, const QString& name, const QString& payload) {
        owner_->receive(origin, kind, name, payload);
    }

private:
    WebViewScriptChannel* owner_;
};

// The DOM event that carries a page's call from its own script world to the isolated one.
constexpr char kCallEvent[] = "pelskora-script-call";

QString qwebchannelSource() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[platform-view] qwebchannel.js is missing: pages cannot reach the app";
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript mainFrameScript(const QString& name, quint32 world, const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

// The page's side: window.pelskora, fixed and frozen, handing each call over as a DOM event.
// What it needs is taken at document creation, so a page that later replaces JSON or
// CustomEvent does not change how its calls travel.
QString pageApiSource() {
    return QStringLiteral(
               "(function(){var d=document,S=JSON.stringify,P=CustomEvent,E='%1';"
               "function send(k,n,p){d.dispatchEvent(new P(E,{detail:S([k,n,p])}));}"
               "Object.defineProperty(window,'pelskora',{value:Object.freeze({"
               "postMessage:function(t){send('message','',String(t));},"
               "callHandler:function(n,a){var j=S(a===undefined?null:a);send('handler',String(n),j===undefined?'null':j);}"
               "})});})();")
        .arg(QLatin1String(kCallEvent));
}

// The isolated side: takes the page's calls off the DOM, adds the document's origin (which no
// page script can fake here) and posts them over the channel once it is up.
QString isolatedSideSource() {
    return qwebchannelSource() + QStringLiteral(
               "\n;(function(){var q=[],b=null,tries=0;"
               "function flush(){while(b&&q.length){var c=q.shift();b.post(location.origin,c[0],c[1],c[2]);}}"
               "function connect(){if(typeof qt==='undefined'||!qt.webChannelTransport){if(++tries<500)setTimeout(connect,10);return;}"
               "new QWebChannel(qt.webChannelTransport,function(ch){b=ch.objects.pelskora;flush();});}"
               "document.addEventListener('%1',function(e){var c;try{c=JSON.parse(e.detail);}catch(x){return;}"
               "if(!Array.isArray(c)||c.length!==3)return;q.push([String(c[0]),String(c[1]),String(c[2])]);flush();},true);"
               "connect();})();")
                                     .arg(QLatin1String(kCallEvent));
}

}  // namespace

WebViewScriptChannel::WebViewScriptChannel(QWebEnginePage* page, const QUrl& openedWith, const QStringList& handlerNames,
                                           Deliver deliver)
    : QObject(page), origin_(originOf(openedWith)), names_(handlerNames.begin(), handlerNames.end()),
      deliver_(std::move(deliver)) {
    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("pelskora"), new ScriptBridge(this));
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    page->scripts().insert(mainFrameScript(QStringLiteral("pelskora-script-channel"), QWebEngineScript::ApplicationWorld,
                                           isolatedSideSource()));
    page->scripts().insert(mainFrameScript(QStringLiteral("pelskora-page-api"), QWebEngineScript::MainWorld, pageApiSource()));
}

QString WebViewScriptChannel::originOf(const QUrl& url) {
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) return QStringLiteral("file://");
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    if (url.host().isEmpty()) return {};
    const int defaultPort = scheme == QLatin1String("http") ? 80 : 443;
    const int port = url.port(defaultPort);
    QString out = scheme + QStringLiteral("://") + url.host().toLower();
    if (port != defaultPort) out += QLatin1Char(':') + QString::number(port);
    return out;
}

void WebViewScriptChannel::receive(const QString& origin, const QString& kind, const QString& name, const QString& payload) {
    if (origin_.isEmpty() || origin != origin_) {
        qWarning().noquote() << "[platform-view] dropped a page call" << (kind == QLatin1String("handler") ? name : kind)
                             << "from another origin";
        return;
    }
    if (kind == QLatin1String("message")) {
        deliver_(QStringLiteral("message"), {{QStringLiteral("data"), payload.left(kMaxPayload)}});
        return;
    }
    if (kind != QLatin1String("handler")) return;
    if (!names_.contains(name)) {
        qWarning().noquote() << "[platform-view] dropped a call of the unregistered handler" << name.left(64);
        return;
    }
    // A cut JSON text would no longer be JSON: an oversized argument is dropped, not shortened.
    if (payload.size() > kMaxPayload || !nlohmann::json::accept(payload.toStdString())) {
        qWarning().noquote() << "[platform-view] dropped a call of" << name << "with an unreadable or oversized argument";
        return;
    }
    deliver_(QStringLiteral("scriptHandler"), {{QStringLiteral("name"), name}, {QStringLiteral("argument"), payload}});
}

}  // namespace host::plugins

#include "web_view_script_channel.moc"
