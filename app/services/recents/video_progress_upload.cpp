/*
 * Posts the progress of one video to the server, either awaited through send or started and left
 * alone through start. The token is read before the request is built, and exceptions end in the
 * log, so a caller that never looks at the task misses nothing it would have to handle.
 */
#include "app/services/recents/video_progress_upload.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/models/json_kit.h"
#include "app/services/recents/recents_log.h"
#include "app/services/recents/sign_in_token.h"

// The content id is taken by value because the coroutine outlives the call: start may return, and
// its caller's string may be gone, while this still waits for the token.
QCoro::Task<void> VideoProgressUpload::send(bool completed, QString contentId, qint64 durationSeconds, qint64 positionSeconds) {
    if (contentId.isEmpty()) co_return;
    try {
        auto tokenTask = SignInToken::read();
        const std::optional<QString> token = co_await std::move(tokenTask);
        if (!token) co_return;
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(EndPoints::api(QStringLiteral("/video/progress")));
        request.headers = HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token->toUtf8()}};
        const Json body{{"content_id", contentId.toStdString()},
                        {"position_seconds", positionSeconds},
                        {"duration_seconds", durationSeconds},
                        {"completed", completed}};
        request.body = QByteArray::fromStdString(body.dump());
        auto once = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, kTimeoutMs);
        co_await std::move(once);
    } catch (const std::exception& e) {
        qCDebug(lcRecents).noquote() << "VideoStudyPlanService.upsertProgress failed: " + QString::fromUtf8(e.what());
    }
}

void VideoProgressUpload::start(bool completed, const QString& contentId, qint64 durationSeconds, qint64 positionSeconds) {
    // Dropping the returned task does not cancel it; a QCoro coroutine that has started runs on to
    // its end.
    send(completed, contentId, durationSeconds, positionSeconds);
}
