#pragma once
#include <QObject>
#include <QPointer>
#include <optional>

#include "app/api_service/review_progress_api.h"

// Sends review-mode reading positions one at a time, in the order they were taken, and keeps
// only the newest one waiting: a fast scroll makes many positions, and a slow reply to an older
// one must never land on the server after a newer one.
class ReviewPositionSaver : public QObject {
    Q_OBJECT
public:
    explicit ReviewPositionSaver(ReviewProgressApi api = ReviewProgressApi(), QObject* parent = nullptr);

    // Queues `position`; it replaces any position still waiting to be sent.
    void save(ReviewProgressApi::Position position);
    bool busy() const { return inFlight_; }

signals:
    // The queue ran dry (tests).
    void idle();

private:
    QCoro::Task<void> drain();
    ReviewProgressApi api_;
    std::optional<ReviewProgressApi::Position> pending_;
    bool inFlight_ = false;
};
