#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <optional>

// gzip framing over zlib: request bodies are compressed (level 6, window bits 15, memory level 8,
// default strategy) and gzip- or deflate-encoded replies are inflated when the caller asked for
// gzip itself (Qt then leaves the body as it came).
class APP_EXPORT GzipCodec {
public:
    // The gzip member of `data`, or nothing when zlib fails.
    static std::optional<QByteArray> compress(const QByteArray& data, int level = 6);
    // Inflates a gzip or zlib stream (detected from its header); nothing when it is corrupt or
    // would inflate past `maxSize` bytes (a small body can claim gigabytes).
    static std::optional<QByteArray> inflate(const QByteArray& data, qsizetype maxSize);
};
