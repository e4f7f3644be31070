/*
 * Posts one rating and reports whether it was sent, queued or refused. One idempotency key is made
 * before the first attempt and goes into both the direct request and the queued copy.
 */
#include "app/modules/recall/store/flashcard_review_sender.h"

#include <QUrl>
#include <atomic>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/progress/student_activity.h"
#include "app/services/sync/offline_queue.h"

QCoro::Task<FlashcardReviewSender::Outcome> FlashcardReviewSender::send(QString cardId, QString modeUsed, QString rating, qint64 timeSpentMs) const {
    // Without a token nothing is sent or queued.
    if (http_.token().isEmpty()) co_return Outcome::refused;
    const QString path = QStringLiteral("/flashcards/review");
    const Json body{{"card_id", cardId.toStdString()}, {"rating", rating.toStdString()}, {"mode_used", modeUsed.toStdString()}, {"time_spent_ms", timeSpentMs}};
    // Unique per review, so that two offline reviews of one card are both replayed in order; every
    // send of this review (its retries, the queue's replay) carries it.
    static std::atomic<qint64> sequence{0};
    // At 1700000000000 ms with the counter at 7 the number is 1700000000000007; the counter
    // separates reviews made within the same millisecond.
    const QString key = QStringLiteral("fc_review:%1:%2").arg(cardId).arg(Clock::nowMs() * 1000 + (sequence++ % 1000));
    bool queue = false;
    try {
        PlatformRequest request = PlatformRequest::post(path, PlatformHttp::encode(body));
        request.headers = IdempotencyKey::on({}, key);
        auto post = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(post);
        // A missing reply counts as undelivered, like a 5xx. Any other status except 200 leaves
        // queue false and ends as refused, so a 404 is not replayed.
        if (!reply || reply->statusCode >= 500) queue = true;
        else if (reply->statusCode == 200) {
            StudentActivity::instance().recordActivity();
            co_return Outcome::sent;
        }
    } catch (const TransportFailure&) {
        queue = true;
    }
    if (!queue) co_return Outcome::refused;
    try {
        OfflineQueue::instance().enqueue(key, QueuedMethod::post, QStringLiteral("flashcard_review"), QUrl(EndPoints::api(path), QUrl::StrictMode), body,
                                         IdempotencyKey::on(OfflineQueue::signedHeaders(), key));
    } catch (const std::exception&) {
        // The rating was not stored, so it must not be reported as queued.
        co_return Outcome::refused;
    }
    co_return Outcome::queued;
}
