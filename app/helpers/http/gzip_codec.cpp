/*
 * Compresses bytes to gzip and expands gzip or zlib data in memory using zlib. Both directions
 * return a value only when zlib reports the end of the stream, so partial output never reaches the
 * caller. Each zlib state that was set up is released before the result is judged.
 */
#include "app/helpers/http/gzip_codec.h"

#include <zlib.h>

namespace {
constexpr int kGzipWindowBits = 15 + 16;   // 15-bit window, gzip framing
constexpr int kAutoDetectWindowBits = 15 + 32;  // accept gzip or zlib headers
constexpr int kMemLevel = 8;
constexpr int kChunk = 64 * 1024;
}  // namespace

std::optional<QByteArray> GzipCodec::compress(const QByteArray& data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    QByteArray out;
    // The buffer is sized for the worst case because deflate is called just once, with Z_FINISH,
    // and must fit everything.
    out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size())) + 32));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const auto written = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

std::optional<QByteArray> GzipCodec::inflate(const QByteArray& data, qsizetype maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    QByteArray out;
    char buffer[kChunk];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = kChunk;
        rc = ::inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const qsizetype produced = kChunk - static_cast<qsizetype>(stream.avail_out);
        // Comparing with the room left avoids adding sizes, and stops before the output passes
        // maxSize.
        if (produced > maxSize - out.size()) {
            // Any code other than Z_STREAM_END would do: it makes the final check return nothing.
            rc = Z_MEM_ERROR;
            break;
        }
        out.append(buffer, produced);
        // Input used up with buffer space to spare means zlib is waiting for bytes that won't
        // come. A full buffer may still have output pending, so the loop goes on.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // truncated input
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}
