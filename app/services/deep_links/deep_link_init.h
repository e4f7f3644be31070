#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>

class DeepLinkRouter;
namespace engine { class EventChannel; class Messenger; }

// Feeds the router from the host's app-links channel: the link the program was started with
// (after the next frame) and every later one (a second start hands its link to the running
// program). Effective once; a failed attach may be tried again.
class APP_EXPORT DeepLinkInit : public QObject {
    Q_OBJECT
public:
    explicit DeepLinkInit(DeepLinkRouter& router, engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    void attach();
    bool isAttached() const { return attached_; }

private:
    void deliver(const QString& link);
    // Subscribes to later links and asks for the one that started the process.
    void listen();

    DeepLinkRouter& router_;
    engine::Messenger* messenger_;
    QPointer<engine::EventChannel> events_;
    bool attached_ = false;
};
