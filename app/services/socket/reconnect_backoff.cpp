#include "app/services/socket/reconnect_backoff.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

ReconnectBackoff::ReconnectBackoff(qint64 minMs, qint64 maxMs, double jitter, Random random)
    : minMs_(minMs), maxMs_(maxMs), jitter_(jitter), random_(std::move(random)) {
    if (!random_) random_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

qint64 ReconnectBackoff::next() {
    // Doubling stops well before it could overflow; the cap applies anyway.
    const int exponent = std::min(attempts_, 30);
    ++attempts_;
    double ms = double(minMs_) * std::pow(2.0, exponent);
    if (jitter_ > 0) {
        const double r = random_();
        const double deviation = std::floor(r * jitter_ * ms);
        // The same draw picks the direction, as the reference client does.
        ms = (int(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    return qint64(std::min(ms, double(maxMs_)));
}
