/*
 * Collects reading time per page and posts it, one request per document. Samples go into one
 * shared buffer and arm a single timer, whose callback starts flushNow; a direct call takes the
 * same path. flushNow empties the buffer first and works on its own copy, so samples recorded
 * during sending and those that failed meet again in the buffer.
 */
#include "app/services/engagement/page_dwell_service.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/engagement/engagement_log.h"
#include "app/services/progress/student_activity.h"

PageDwellService::PageDwellService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

void PageDwellService::record(const QString& contentId, int pageIndex, qint64 dwellMs) {
    if (contentId.isEmpty() || pageIndex < 0 || dwellMs <= 0) return;
    buffer_[contentId][pageIndex] += dwellMs;
    armAutoFlush();
}

void PageDwellService::armAutoFlush() {
    // Later samples do not restart the timer, so steady reading cannot put the flush off.
    if (flushArmed_) return;
    flushArmed_ = true;
    Clock::singleShot(kAutoFlushMs, this, [this] {
        // Cleared before the flush starts, so that samples left over can arm the timer again.
        flushArmed_ = false;
        startTask(QStringLiteral("PageDwellService.flush"), [this] { return flushNow(); });
    });
}

// Adds instead of assigning: 4000 ms that failed and 1500 ms recorded meanwhile make 5500 ms.
void PageDwellService::mergeBack(const Buffer& samples) {
    for (const auto& [contentId, pages] : samples)
        for (const auto& [pageIndex, ms] : pages) buffer_[contentId][pageIndex] += ms;
}

QCoro::Task<void> PageDwellService::flushNow() {
    if (buffer_.isEmpty()) co_return;
    const Buffer batch = buffer_;
    buffer_.clear();
    if (http_.token().isEmpty()) {
        mergeBack(batch);
        co_return;
    }
    // The service may be destroyed while a reply is awaited, so after each await its members are
    // used only once this pointer is found non-null.
    QPointer<PageDwellService> self(this);
    for (const auto& [contentId, pages] : batch) {
        Json samples = Json::array();
        for (const auto& [pageIndex, ms] : pages) samples.push_back(Json{{"pageIndex", pageIndex}, {"dwellMs", ms}});
        const Json body{{"contentId", contentId.toStdString()}, {"samples", samples}};
        bool delivered = false;
        try {
            auto send = http_.send(PlatformRequest::post(QStringLiteral("/notes/page-dwell/batch"), PlatformHttp::encode(body), 12000));
            const std::optional<HttpReply> reply = co_await std::move(send);
            delivered = reply && reply->statusCode == 200;
            if (delivered) StudentActivity::instance().recordActivity();
            if (!reply) qCDebug(lcEngagement).noquote() << "[PageDwell] flush failed for " + contentId + ": timed out";
        } catch (const std::exception& e) {
            qCDebug(lcEngagement).noquote() << "[PageDwell] flush failed for " + contentId + ": " + QString::fromUtf8(e.what());
        }
        if (!self) co_return;
        if (!delivered) self->mergeBack(Buffer{{contentId, pages}});
    }
    if (self && !self->buffer_.isEmpty()) self->armAutoFlush();
}
