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
    if (flushArmed_) return;
    flushArmed_ = true;
    Clock::singleShot(kAutoFlushMs, this, [this] {
        flushArmed_ = false;
        startTask(QStringLiteral("PageDwellService.flush"), [this] { return flushNow(); });
    });
}

void PageDwellService::mergeBack(const Buffer& samples) {
    for (auto doc = samples.cbegin(); doc != samples.cend(); ++doc)
        for (auto page = doc->cbegin(); page != doc->cend(); ++page) buffer_[doc.key()][page.key()] += page.value();
}

QCoro::Task<void> PageDwellService::flushNow() {
    if (buffer_.isEmpty()) co_return;
    const Buffer batch = buffer_;
    buffer_.clear();
    if (http_.token().isEmpty()) {
        mergeBack(batch);
        co_return;
    }
    QPointer<PageDwellService> self(this);
    for (auto doc = batch.cbegin(); doc != batch.cend(); ++doc) {
        Json samples = Json::array();
        for (auto page = doc->cbegin(); page != doc->cend(); ++page) samples.push_back(Json{{"pageIndex", page.key()}, {"dwellMs", page.value()}});
        const Json body{{"contentId", doc.key().toStdString()}, {"samples", samples}};
        bool delivered = false;
        try {
            auto send = http_.send(PlatformRequest::post(QStringLiteral("/notes/page-dwell/batch"), PlatformHttp::encode(body), 12000));
            const std::optional<HttpReply> reply = co_await std::move(send);
            delivered = reply && reply->statusCode == 200;
            if (delivered) StudentActivity::instance().recordActivity();
            if (!reply) qCDebug(lcEngagement).noquote() << "[PageDwell] flush failed for " + doc.key() + ": timed out";
        } catch (const std::exception& e) {
            qCDebug(lcEngagement).noquote() << "[PageDwell] flush failed for " + doc.key() + ": " + QString::fromUtf8(e.what());
        }
        if (!self) co_return;
        if (!delivered) self->mergeBack(Buffer{{doc.key(), *doc}});
    }
    if (self && !self->buffer_.isEmpty()) self->armAutoFlush();
}
