#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QCoroTask>
#include <chrono>
#include <optional>

// Where the user stopped in a video, on any device.
struct APP_EXPORT VideoPosition {
    qint64 positionSeconds = 0;
    std::chrono::seconds position() const { return std::chrono::seconds(positionSeconds); }
};

// Asks the server for a video's resume point: GET "<api>/video/<id>/position", one try of at
// most 6 s. Every problem gives nothing; the player then keeps its local resume point.
class APP_EXPORT VideoPositionService {
public:
    static constexpr qint64 kTimeoutMs = 6'000;
    static VideoPositionService& instance();
    QCoro::Task<std::optional<VideoPosition>> fetch(QString videoId);
};
