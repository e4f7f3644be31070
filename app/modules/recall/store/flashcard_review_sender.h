#pragma once
#include <QCoroTask>
#include <QString>

#include "app/services/platform/platform_http.h"

// Sends one deck-study rating ("/flashcards/review"). A rating that cannot be delivered (no
// connection, a 5xx) waits in the offline queue instead of being lost.
class FlashcardReviewSender {
public:
    enum class Outcome { sent, queued, refused };
    explicit FlashcardReviewSender(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}
    QCoro::Task<Outcome> send(QString cardId, QString modeUsed, QString rating, qint64 timeSpentMs) const;

private:
    PlatformHttp http_;
};
