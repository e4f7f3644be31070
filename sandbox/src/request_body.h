#pragma once
#include <QByteArray>
#include <optional>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// A request body as the routes read it: the client gzips large JSON bodies (with
// "Content-Encoding: gzip"), so those are inflated first.
class RequestBody {
public:
    // The body, inflated when `contentEncoding` is "gzip"; nothing when it does not inflate.
    static std::optional<QByteArray> decoded(const QByteArray& body, const QByteArray& contentEncoding);
    // Refuses to inflate past this size, so a tiny body cannot blow up into gigabytes.
    static constexpr qsizetype kMaxInflated = 64 * 1024 * 1024;
};

// A request body parsed once, before routing; the routes and the request log read this value.
struct ParsedBody {
    Json json = Json(Json::value_t::discarded);  // discarded: empty, not JSON, or not inflatable
    qsizetype size = 0;                          // bytes as received
    bool tooDeep = false;                        // nested past kMaxJsonDepth: answered 400 unread

    static ParsedBody of(const QByteArray& body, const QByteArray& contentEncoding);
};

}  // namespace sandbox
