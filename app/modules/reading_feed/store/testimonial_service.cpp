/*
 * Fetches published reviews and sends new ones, turning failures into values the screens can show.
 * Watching runs each cached or fresh copy through the record reader and hands the list to the
 * listener, whose answer decides whether the stream goes on. Listing and submitting each await one
 * request, parse the reply and leave its meaning to the record functions. Exceptions derived from
 * std::exception are caught here, so callers need no handler for them.
 */
#include "app/modules/reading_feed/store/testimonial_service.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/services/cache/cached_http.h"

Q_LOGGING_CATEGORY(lcTestimonials, "pelskora.reading_feed.testimonials")

QCoro::Task<void> TestimonialService::watch(ListListener onList) const {
    try {
        // The cache lifetime is 1800 * 1000 ms, which is 30 minutes.
        auto stream = CachedHttp::stream(QUrl(EndPoints::api(ContentFeedApi::reviewsPath())), kCacheTtlMs,
                                         HttpHeaders{{"Content-Type", "application/json"}}, [onList](const CachedHttpResult& result) {
                                             try {
                                                 const Json body = json_kit::parse(result.body.toUtf8());
                                                 if (body.is_discarded()) return true;  // not JSON: no event, as for a broken review
                                                 // The listener runs inside this try block, so a
                                                 // std::exception it throws is also treated as an
                                                 // unreadable copy and the stream goes on.
                                                 return onList(testimonial_records::readList(body));
                                             } catch (const std::exception&) {
                                                 return true;  // this copy is unreadable; the next one may not be
                                             }
                                         });
        co_await std::move(stream);
    } catch (const std::exception& e) {
        qCWarning(lcTestimonials).noquote() << "TestimonialService.watch error: " + QString::fromUtf8(e.what());
    }
}

QCoro::Task<QList<GetTestimonialListModel>> TestimonialService::list(QString exam) const {
    try {
        auto request = api_.reviews(exam, 5);
        const HttpReply reply = co_await std::move(request);
        // Any other status ends here, before the body is parsed, so an error object is not
        // searched for reviews.
        if (reply.statusCode != 200) co_return {};
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        co_return testimonial_records::readList(body);
    } catch (const std::exception& e) {
        qCWarning(lcTestimonials).noquote() << "TestimonialService.list error: " + QString::fromUtf8(e.what());
        co_return {};
    }
}

QCoro::Task<TestimonialSubmitResult> TestimonialService::submit(TestimonialDraft draft) const {
    // Checked before the body is built, so without a token no request goes out.
    if (api_.token().isEmpty()) co_return TestimonialSubmitResult::error(QStringLiteral("Please log in first."));
    try {
        auto request = api_.submitReview(testimonial_records::submitBody(draft));
        const HttpReply reply = co_await std::move(request);
        // The status is not looked at: a refusal with a JSON body reaches the form with the
        // server's own message, and only a body that is not JSON becomes the network text.
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        co_return testimonial_records::readSubmitReply(body);
    } catch (const std::exception& e) {
        qCWarning(lcTestimonials).noquote() << "TestimonialService.submit error: " + QString::fromUtf8(e.what());
        co_return TestimonialSubmitResult::error(QStringLiteral("Network issue. Please retry."));
    }
}
