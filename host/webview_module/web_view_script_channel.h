#pragma once
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QWebEnginePage;

namespace host::plugins {

// The one way a page reaches the app, on Qt WebChannel. The page calls
//   window.pelskora.callHandler(name, argument)  -> event "scriptHandler" {name, argument: the
//                                                   argument as JSON text, at most 64 KiB}
//   window.pelskora.postMessage(text)            -> event "message" {data: text, at most 64 KiB}
// The channel's transport lives in a script world of its own that the page's scripts cannot
// reach; the page's calls cross over as DOM events of the main frame, and the isolated side adds
// the document's origin. A call is delivered only when that origin is the one the view was
// opened with (its start URL, or the base of its start HTML) and, for callHandler, only for a
// name the view registered; anything else is dropped and logged by name.
class WebViewScriptChannel : public QObject {
    Q_OBJECT
public:
    using Deliver = std::function<void(const QString& event, QVariantMap fields)>;

    WebViewScriptChannel(QWebEnginePage* page, const QUrl& openedWith, const QStringList& handlerNames, Deliver deliver);

    // "scheme://host[:port]" as a document reports it (no default port; "file://" for files);
    // empty for an address without an origin of its own (data:, about:blank, invalid).
    static QString originOf(const QUrl& url);

    // One call from the isolated side: kind "handler" (name, JSON text) or "message" (text).
    void receive(const QString& origin, const QString& kind, const QString& name, const QString& payload);

private:
    QString origin_;
    QSet<QString> names_;
    Deliver deliver_;
};

}  // namespace host::plugins
