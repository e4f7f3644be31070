/*
 * Turns received bytes into one parsed value: undo the content encoding, check the nesting, then
 * parse. Failures come back as an empty optional or a discarded value.
 */
#include "sandbox/src/request_body.h"

#include <zlib.h>

namespace sandbox {

namespace {

// Only a stream that reaches its end mark yields a result, so half a body is never passed on.
std::optional<QByteArray> gunzip(const QByteArray& body) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // gzip or zlib framing
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = static_cast<uInt>(body.size());
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        // Checked after each 16 KB chunk, so the output can pass the limit by at most one chunk
        // before the loop stops.
        if (out.size() > RequestBody::kMaxInflated) status = Z_MEM_ERROR;
        else if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;  // truncated
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace

std::optional<QByteArray> RequestBody::decoded(const QByteArray& body, const QByteArray& contentEncoding) {
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity") return body;
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate") return gunzip(body);
    return std::nullopt;
}

}  // namespace sandbox

namespace sandbox {

ParsedBody ParsedBody::of(const QByteArray& body, const QByteArray& contentEncoding) {
    ParsedBody parsed;
    // Set before the early returns, so the log can still give the size of a body that did not
    // inflate.
    parsed.size = body.size();
    if (body.isEmpty()) return parsed;
    const auto plain = RequestBody::decoded(body, contentEncoding);
    if (!plain) return parsed;
    // Depth is checked on the raw text, before the parser meets the nesting.
    parsed.tooDeep = nestsTooDeep(plain->constData(), static_cast<std::size_t>(plain->size()));
    if (!parsed.tooDeep) parsed.json = Json::parse(plain->constData(), plain->constData() + plain->size(), nullptr, false);
    return parsed;
}

}  // namespace sandbox
