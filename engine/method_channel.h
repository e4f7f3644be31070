#pragma once
#include <QString>
#include <QVariant>
#include <QCoroTask>

#include "engine/engine_export.h"

namespace engine {

class Messenger;

// A named channel from the app to a plug-in. `invoke` answers the plug-in's value or
// throws `ChannelError`.
class ENGINE_EXPORT MethodChannel {
public:
    explicit MethodChannel(QString name, Messenger* messenger = nullptr);

    const QString& name() const { return name_; }
    QCoro::Task<QVariant> invoke(QString method, QVariant arguments = {}) const;

private:
    QString name_;
    Messenger* messenger_;
};

}  // namespace engine
