#pragma once
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QCoroTask>
#include <functional>

#include "engine/engine_export.h"

namespace engine {

// One call on a method channel: the method name and a copy of its arguments.
struct MethodCall {
    QString method;
    QVariant arguments;

    // The arguments as a map (empty when they are not one).
    QVariantMap argMap() const { return arguments.toMap(); }
};

using MethodHandler = std::function<QCoro::Task<QVariant>(MethodCall)>;

// The stream side of an event channel: the plug-in sends, the app listens.
class ENGINE_EXPORT EventStream : public QObject {
    Q_OBJECT
public:
    explicit EventStream(QString name, QObject* parent = nullptr);
    const QString& name() const { return name_; }
    // Called by the owner of the stream (a plug-in) to deliver one value.
    void send(const QVariant& value) { emit event(value); }
    void sendError(const QString& code, const QString& message) { emit error(code, message); }
    int listenerCount() const { return listeners_; }

signals:
    void event(const QVariant& value);
    void error(const QString& code, const QString& message);
    // The first listener arrived / the last one left, so a plug-in can start or stop work.
    void listening(bool active);

private:
    friend class EventChannel;
    void addListener();
    void removeListener();
    QString name_;
    int listeners_ = 0;
};

// Routes named channels between the app module and the host's plug-ins. One instance is
// current per process (the engine's); tests make their own and make it current.
class ENGINE_EXPORT Messenger : public QObject {
    Q_OBJECT
public:
    explicit Messenger(QObject* parent = nullptr);
    ~Messenger() override;

    static Messenger* current();
    void makeCurrent();

    // Registers (or replaces, or with an empty handler removes) the handler of a channel.
    void setMethodHandler(const QString& channel, MethodHandler handler);
    bool hasMethodHandler(const QString& channel) const;
    // Channel names with a handler, in the order they were first registered.
    QStringList channels() const { return order_; }

    // Calls a channel. Unknown channels answer `ChannelError::notImplemented` at once.
    QCoro::Task<QVariant> invoke(QString channel, QString method, QVariant arguments);

    // The stream of an event channel, made on first use and kept for the process.
    EventStream* eventStream(const QString& name);

private:
    QHash<QString, MethodHandler> handlers_;
    QStringList order_;
    QHash<QString, EventStream*> streams_;
};

}  // namespace engine
