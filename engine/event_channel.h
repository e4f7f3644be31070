#pragma once
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "engine/engine_export.h"

namespace engine {

class EventStream;
class Messenger;

// The app's side of a named event stream. While an instance lives it counts as a listener;
// values arrive through `event`.
class ENGINE_EXPORT EventChannel : public QObject {
    Q_OBJECT
public:
    explicit EventChannel(const QString& name, QObject* parent = nullptr, Messenger* messenger = nullptr);
    ~EventChannel() override;

signals:
    void event(const QVariant& value);
    void error(const QString& code, const QString& message);

private:
    QPointer<EventStream> stream_;
};

}  // namespace engine
