/*
 * Delivers a report and, if that throws, tries a discussion post before giving up.
 */
#include "app/modules/solutions/store/question_report.h"

#include <exception>

namespace question_report {

// One arg call fills both places, so a "%1" typed by the student stays as typed.
QString fallbackPost(const Draft& draft) { return QStringLiteral("[REPORT:%1] %2").arg(draft.reasonValue, draft.typed); }

QCoro::Task<void> deliver(Draft draft, Send report, Send fallback) {
    // Kept outside the handler because co_await is not allowed inside a catch block; the fallback
    // therefore runs after it and can still rethrow the first error.
    std::exception_ptr reportError;
    try {
        auto sent = report(draft);
        co_await std::move(sent);
        co_return;
    } catch (...) {
        reportError = std::current_exception();
    }
    try {
        auto posted = fallback(draft);
        co_await std::move(posted);
    } catch (...) {
        std::rethrow_exception(reportError);
    }
}

}  // namespace question_report
