#pragma once
#include "app/core/app_export.h"
#include <QtGlobal>

// Numbers the calls that publish into one observable, so an older reply that arrives after a
// newer call started never overwrites it.
class APP_EXPORT ReplyGeneration {
public:
    quint64 start() { return ++latest_; }
    bool isLatest(quint64 call) const { return call == latest_; }

private:
    quint64 latest_ = 0;
};
