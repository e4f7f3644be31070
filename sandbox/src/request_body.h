#pragma once
#include <QByteArray>
#include <optional>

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

}  // namespace sandbox
