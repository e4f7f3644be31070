#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>

class DeepLinkRouter;
namespace engine { class EventChannel; class Messenger; }

// Feeds the router from the host's app-links channel: the link the program was started with
// (once the start-up has opened its first page) and every later one. Effective once; a failed
// attach may be tried again.
class APP_EXPORT DeepLinkInit : public QObject {
    Q_OBJECT
public:
    explicit DeepLinkInit(DeepLinkRouter& router, engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    // Runs the given step once the start-up has left its splash (at once when it has): the start
    // link opens over the first page, which would otherwise replace it. Without a gate the link
    // opens after the next frame.
    using StartGate = std::function<void(std::function<void()>)>;
    void setStartGate(StartGate gate) { startGate_ = std::move(gate); }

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
    StartGate startGate_;
};
