#pragma once
#include <QCoroTask>
#include <functional>

#include "app/api_service/content_feed_api.h"
#include "app/modules/reading_feed/store/testimonial_records.h"

// The app's client of the published reviews. `watch` gives the cached list at once and the
// server's afterwards; `list` asks for one exam's five-star reviews; `submit` sends a review for
// moderation. No call throws: a failure becomes no event, an empty list or an error result, each
// with its log line. It keeps no state of its own.
class TestimonialService {
public:
    static constexpr qint64 kCacheTtlMs = 1800LL * 1000;

    explicit TestimonialService(ContentFeedApi api = ContentFeedApi()) : api_(std::move(api)) {}

    // Calls `onList` with every list the cache and then the server give (at most two); returning
    // false from it stops the stream. A result that cannot be read is dropped.
    using ListListener = std::function<bool(const QList<GetTestimonialListModel>&)>;
    QCoro::Task<void> watch(ListListener onList) const;
    QCoro::Task<QList<GetTestimonialListModel>> list(QString exam = {}) const;
    QCoro::Task<TestimonialSubmitResult> submit(TestimonialDraft draft) const;

private:
    ContentFeedApi api_;
};
