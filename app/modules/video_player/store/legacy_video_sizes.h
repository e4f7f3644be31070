#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

// The length of a stream rendition, asked with HEAD through the resilient shim: the
// "content-length" of a 200 reply; nothing on another status, for a length that is missing or
// not a number, and on a failure (logged as "Error fetching file size: …").
namespace legacy_video_sizes {

QCoro::Task<std::optional<qint64>> fileSize(QString address);

}  // namespace legacy_video_sizes
