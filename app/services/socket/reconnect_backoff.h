#pragma once
#include "app/core/app_export.h"
#include <QtGlobal>
#include <functional>

// The pause before each reconnection try: the first pause is `minMs`, each later one doubles,
// none exceeds `maxMs`, and each is spread by up to ±`jitter` of itself so that many clients
// cut off together do not all come back at the same moment. Successful connection resets it.
class APP_EXPORT ReconnectBackoff {
public:
    // A number in [0, 1); the default draws from the global random generator.
    using Random = std::function<double()>;

    ReconnectBackoff(qint64 minMs = 2000, qint64 maxMs = 30000, double jitter = 0.5, Random random = {});

    // The pause before the next try (and counts the try).
    qint64 next();
    void reset() { attempts_ = 0; }
    int attempts() const { return attempts_; }

private:
    qint64 minMs_;
    qint64 maxMs_;
    double jitter_;
    Random random_;
    int attempts_ = 0;
};
