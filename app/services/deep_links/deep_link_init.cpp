/*
 * Connects the host's app-links channel to the router. attach() runs listen(), which subscribes to
 * later links and starts a task asking for the start link; both kinds end in deliver(). The router
 * is told to expect a start link before the request goes out, and told again once it has been
 * dealt with, even when there was none or the request failed.
 */
#include "app/services/deep_links/deep_link_init.h"

#include <QTimer>
#include <QUrl>

#include "app/core/task_starter.h"
#include "app/services/deep_links/deep_link_log.h"
#include "app/services/deep_links/deep_link_router.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

DeepLinkInit::DeepLinkInit(DeepLinkRouter& router, engine::Messenger* messenger, QObject* parent)
    : QObject(parent), router_(router), messenger_(messenger) {}

void DeepLinkInit::deliver(const QString& link) {
    if (link.isEmpty()) return;
    router_.handle(QUrl(link, QUrl::TolerantMode));
}

void DeepLinkInit::attach() {
    if (attached_) return;
    attached_ = true;
    try {
        listen();
    } catch (const std::exception& e) {
        // A later call may try again.
        qCDebug(lcDeepLink).noquote() << QStringLiteral("DeepLinkInit.attach failed: ") + QString::fromUtf8(e.what());
        attached_ = false;
    }
}

void DeepLinkInit::listen() {
    // A retry after a failed attach may find the earlier channel here; deleting it drops its
    // connections, so no link is delivered twice.
    delete events_;
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kAppLinksEvents), this, messenger_);
    connect(events_, &engine::EventChannel::event, this, [this](const QVariant& value) { deliver(value.toString()); });
    connect(events_, &engine::EventChannel::error, this, [](const QString& code, const QString& message) {
        qCDebug(lcDeepLink).noquote() << "DeepLinkInit.uriLinkStream error: " + code + " " + message;
    });
    QPointer<DeepLinkInit> self(this);
    engine::Messenger* messenger = messenger_;
    // Must precede the task: settleStartLink() does nothing unless a link is expected, so settling
    // first would leave the router waiting.
    router_.expectStartLink();
    startTask(QStringLiteral("DeepLinkInit.getInitialLink"), [self, messenger]() -> QCoro::Task<void> {
        try {
            const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kAppLinks), messenger);
            auto call = channel.invoke(QStringLiteral("getInitialLink"));
            const QVariant link = co_await std::move(call);
            // This object may be destroyed while the reply is awaited, and the router is reached
            // only through it.
            if (!self) co_return;
            if (link.toString().isEmpty()) {
                self->router_.settleStartLink();
                co_return;
            }
            const QString text = link.toString();
            // Once the first screen is up, so the link opens over it (and is not replaced by it).
            const auto open = [self, text] {
                QTimer::singleShot(0, self, [self, text] {
                    if (!self) return;
                    // Delivered before settling, so listeners of startLinkSettled run after the
                    // link has been handled.
                    self->deliver(text);
                    self->router_.settleStartLink();
                });
            };
            if (self->startGate_) self->startGate_(open);
            else open();
        } catch (const std::exception& e) {
            qCDebug(lcDeepLink).noquote() << "DeepLinkInit.getInitialLink failed: " + QString::fromUtf8(e.what());
            if (self) self->router_.settleStartLink();
        }
    });
}
