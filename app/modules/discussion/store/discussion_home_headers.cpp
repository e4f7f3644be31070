/*
 * Supplies request headers as callables returning a coroutine: one asks ApiService again at each
 * call, the other hands out the copy it captured.
 */
#include "app/modules/discussion/store/discussion_home_headers.h"

#include "app/api_service/api_service.h"

namespace discussion_home_headers {

DiscussionHomeHeaders app() {
    return []() -> QCoro::Task<HttpHeaders> {
        auto read = ApiService().standardHeaders(ApiService::TokenMode::WhenPresent);
        co_return co_await std::move(read);
    };
}

DiscussionHomeHeaders fixed(HttpHeaders headers) {
    return [headers]() -> QCoro::Task<HttpHeaders> { co_return headers; };
}

}  // namespace discussion_home_headers
