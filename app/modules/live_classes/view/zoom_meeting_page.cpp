/*
 * Puts the bundled meeting page into a platform web view and carries messages between that page
 * and the rest of the program. Commands go out on the web view's method channel and reports come
 * back on its event channel, both marked with the view id taken in the constructor. The
 * constructor subscribes to events before create() makes the view, so the page cannot speak before
 * someone listens. onEvent() turns page messages into signals, but settles permission requests
 * itself by comparing the asking origin with that of the SDK root.
 */
#include "app/modules/live_classes/view/zoom_meeting_page.h"

#include <QColor>
#include <QFile>
#include <QWidget>

#include "app/core/task_starter.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

// View ids only need to be unique among the live web views of this process.
qint64 zoomMeetingNextViewId() {
    static qint64 next = 56'000;
    // The increment comes first, so the first id handed out is 56001 and 0 is never one.
    return ++next;
}

// Reduces a URL to scheme, host and port so that different spellings of one origin compare equal:
// under https, host "Abc" without a port and host "abc" with port 443 give the same text. Path and
// query drop out. An invalid URL or one without a host gives an empty string, which must not be
// taken for a match.
QString zoomMeetingOrigin(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') + QString::number(url.port(defaultPort));
}

}  // namespace

ZoomMeetingPage::ZoomMeetingPage(QUrl sdkRoot, ViewFactory factory, QObject* parent)
    : QObject(parent), sdkRoot_(std::move(sdkRoot)), factory_(std::move(factory)), viewId_(zoomMeetingNextViewId()) {
    // An empty factory selects the default, which looks up the running engine when the view is
    // made, not here; with no engine running it yields null.
    if (!factory_) {
        factory_ = [](const QVariantMap& params, QWidget* parent) -> QWidget* {
            engine::Engine* running = engine::Engine::running();
            return running ? running->createPlatformView(QString::fromLatin1(engine::views::kWebView), params, parent) : nullptr;
        };
    }
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kWebViewEvents), this);
    connect(events_, &engine::EventChannel::event, this, &ZoomMeetingPage::onEvent);
}

// The view lives inside a parent widget that may have destroyed it already. The QPointer is null
// then, and deleting null does nothing.
ZoomMeetingPage::~ZoomMeetingPage() { delete view_.data(); }

QString ZoomMeetingPage::pageHtml() {
    QFile file(QStringLiteral(":/assets/zoom/zoom_web_sdk.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QWidget* ZoomMeetingPage::create(QWidget* parent) {
    const QString html = pageHtml();
    const QString scheme = sdkRoot_.scheme().toLower();
    // The root becomes the page's base URL and the origin that grants() compares with, so without
    // an http or https root, or without page text, the factory is not even called.
    if (html.isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) return nullptr;
    view_ = factory_({{QStringLiteral("viewId"), viewId_},
                                         {QStringLiteral("html"), html},
                                         {QStringLiteral("baseUrl"), sdkRoot_.toString(QUrl::FullyEncoded)},
                                         // The stage's own black, opaque: a transparent page would be
                                         // drawn over the Leave pill, the card and the dialogs.
                                         {QStringLiteral("backgroundColor"), QColor(Qt::black).name()},
                                         {QStringLiteral("askPermissions"), true},
                                         {QStringLiteral("scriptHandlers"), QStringList{QStringLiteral("zoomEvent")}}},
                     parent);
    if (view_) view_->setAccessibleName(QStringLiteral("Live class meeting"));
    return view_;
}

// The script is taken by value because the coroutine may suspend after the caller's own string is
// gone. A channel error passes out through co_await to whoever awaits the task.
QCoro::Task<void> ZoomMeetingPage::evaluate(QString script) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWebView));
    auto run = channel.invoke(QStringLiteral("evaluateJavascript"),
                              QVariantMap{{QStringLiteral("viewId"), viewId_}, {QStringLiteral("source"), script}});
    co_await std::move(run);
}

bool ZoomMeetingPage::grants(const QUrl& origin) const {
    const QString own = zoomMeetingOrigin(sdkRoot_);
    // Without the empty check, an unusable root and an unusable request would both reduce to an
    // empty string and count as equal.
    return !own.isEmpty() && zoomMeetingOrigin(origin) == own;
}

void ZoomMeetingPage::answerPermission(qint64 requestId, bool allow) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWebView));
    // The task captures copies, the view id included, instead of the page object, so sending the
    // answer does not depend on the page still existing.
    startTask(QStringLiteral("live class permission answer"),
              [channel, requestId, allow, id = viewId_]() -> QCoro::Task<void> {
                  auto answered = channel.invoke(QStringLiteral("answerPermission"),
                                                 QVariantMap{{QStringLiteral("viewId"), id},
                                                             {QStringLiteral("requestId"), requestId},
                                                             {QStringLiteral("decision"), allow ? QStringLiteral("allow") : QStringLiteral("deny")}});
                  co_await std::move(answered);
              });
}

void ZoomMeetingPage::onEvent(const QVariant& value) {
    const QVariantMap map = value.toMap();
    // The channel's events name their view, and those of other views are dropped here. An event
    // without an id reads as 0, which matches no view.
    if (map.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
    const QString event = map.value(QStringLiteral("event")).toString();
    if (event == QLatin1String("scriptHandler") && map.value(QStringLiteral("name")).toString() == QLatin1String("zoomEvent")) {
        emit zoomEvent(map.value(QStringLiteral("argument")).toString().toUtf8());
    } else if (event == QLatin1String("consoleMessage")) {
        emit consoleLine(map.value(QStringLiteral("message")).toString());
    } else if (event == QLatin1String("permissionRequested")) {
        // Each request for this view gets an answer, allow or deny. A missing or unreadable origin
        // becomes an empty URL, which grants() refuses.
        answerPermission(map.value(QStringLiteral("requestId")).toLongLong(), grants(QUrl(map.value(QStringLiteral("origin")).toString())));
    }
}
