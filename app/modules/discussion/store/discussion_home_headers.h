#pragma once
#include <QCoroTask>
#include <functional>

#include "app/helpers/http/http_headers.h"

class HttpTransport;

// The headers every request of the community home and its tabs carries: "Content-Type" and,
// while someone is signed in, "Authorization" with that account's token as stored.
using DiscussionHomeHeaders = std::function<QCoro::Task<HttpHeaders>()>;

namespace discussion_home_headers {
// The app's: the token read from the credential store at each call, so a tab never sends the
// token of an account that has since signed out.
DiscussionHomeHeaders app();
// Fixed headers (tests).
DiscussionHomeHeaders fixed(HttpHeaders headers);
}  // namespace discussion_home_headers
