/*
 * Shows a web page in a platform view and passes its events on as signals. The view has to be
 * created by `initialize` before a page is loaded, since the commands name it by its id. A
 * permission request goes out as a signal with a request id, and the answer comes back through
 * `answerPermission` with that same id.
 */
#include "app/modules/video_player/view/channel_video_web_view.h"

#include <QWidget>

#include "app/core/task_starter.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

// View ids only need to be unique among the live web views of this process.
qint64 channelVideoWebViewNextId() {
    static qint64 next = 9'000;
    return ++next;
}

QString channelVideoWebViewDecision(VideoWebView::PermissionAnswer answer) {
    switch (answer) {
    case VideoWebView::PermissionAnswer::allow: return QStringLiteral("allow");
    case VideoWebView::PermissionAnswer::deny: return QStringLiteral("deny");
    case VideoWebView::PermissionAnswer::none: break;
    }
    // Reached for the `none` answer: its case breaks out of the switch, while the other two return
    // directly.
    return QStringLiteral("none");
}

}  // namespace

ChannelVideoWebView::ChannelVideoWebView(QObject* parent) : VideoWebView(parent), viewId_(channelVideoWebViewNextId()) {
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kWebViewEvents), this);
    connect(events_, &engine::EventChannel::event, this, &ChannelVideoWebView::onEvent);
}

ChannelVideoWebView::~ChannelVideoWebView() { delete view_.data(); }

// Nothing is awaited here, so the view exists or the error is set by the time the first call
// returns. A missing engine, a null parent and a view that could not be created all end in the
// same ChannelError, stored in the task and thrown when it is awaited.
QCoro::Task<void> ChannelVideoWebView::initialize(QWidget* parent) {
    engine::Engine* running = engine::Engine::running();
    if (running && parent)
        view_ = running->createPlatformView(QString::fromLatin1(engine::views::kWebView),
                                            {{QStringLiteral("viewId"), viewId_}, {QStringLiteral("askPermissions"), true}}, parent);
    if (!view_)
        throw engine::ChannelError(QString::fromLatin1(engine::channels::kUnavailable),
                                   QStringLiteral("The web view is not available on this machine."));
    view_->setAccessibleName(QStringLiteral("Hosted video player"));
    co_return;
}

// A ChannelError from the channel is not caught here, so it reaches whoever awaits the task.
QCoro::Task<void> ChannelVideoWebView::call(QString method, QVariantMap args) {
    args.insert(QStringLiteral("viewId"), viewId_);
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWebView));
    auto invoked = channel.invoke(method, args);
    co_await std::move(invoked);
}

QCoro::Task<void> ChannelVideoWebView::setTransparentBackground() {
    return call(QStringLiteral("setBackgroundColor"), {{QStringLiteral("color"), QStringLiteral("transparent")}});
}

QCoro::Task<void> ChannelVideoWebView::load(QUrl url) {
    // The fully encoded form keeps escapes in the address: a "%2F" inside a path segment is sent
    // as "%2F", not as a slash that would split the segment.
    return call(QStringLiteral("loadUrl"), {{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
}

void ChannelVideoWebView::answerPermission(qint64 requestId, PermissionAnswer answer) {
    // This method returns nothing to await, so the call is handed to `startTask` under a name.
    startTask(QStringLiteral("web view permission answer"),
              call(QStringLiteral("answerPermission"),
                   {{QStringLiteral("requestId"), requestId}, {QStringLiteral("decision"), channelVideoWebViewDecision(answer)}}));
}

void ChannelVideoWebView::onEvent(const QVariant& value) {
    const QVariantMap map = value.toMap();
    // An event meant for another web view carries another id and stops here; one without an id
    // reads as 0, which is below the first id, 9001.
    if (map.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
    const QString event = map.value(QStringLiteral("event")).toString();
    if (event == QLatin1String("urlChanged")) {
        emit urlChanged(map.value(QStringLiteral("url")).toString());
    } else if (event == QLatin1String("fullScreenChanged")) {
        emit fullScreenChanged(map.value(QStringLiteral("fullScreen")).toBool());
    } else if (event == QLatin1String("loadStarted")) {
        emit loadingChanged(true);
    } else if (event == QLatin1String("loadFinished")) {
        emit loadingChanged(false);
    } else if (event == QLatin1String("permissionRequested")) {
        // The listener has to keep the request id, since the answer is matched to the request by
        // it.
        emit permissionRequested(map.value(QStringLiteral("requestId")).toLongLong(), map.value(QStringLiteral("origin")).toString(),
                                 map.value(QStringLiteral("permission")).toString(),
                                 map.value(QStringLiteral("userInitiated")).toBool());
    }
}
