#pragma once
#include <QString>
#include <QCoroTask>

// Tells the study-plan side of the server how far the user got in a video: POST
// "<api>/video/progress" with {"content_id", "position_seconds", "duration_seconds",
// "completed"}, at most 8 s. Nothing is sent without a content id or a sign-in token; failures
// are logged and never raised.
class VideoProgressUpload {
public:
    static constexpr qint64 kTimeoutMs = 8'000;
    static QCoro::Task<void> send(bool completed, QString contentId, qint64 durationSeconds, qint64 positionSeconds);
    // Starts `send` without waiting for it.
    static void start(bool completed, const QString& contentId, qint64 durationSeconds, qint64 positionSeconds);
};
