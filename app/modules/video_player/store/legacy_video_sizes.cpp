/*
 * Asks for a file's length without downloading its content and turns an unusable answer into no
 * value, so callers need not check for a negative number.
 */
#include "app/modules/video_player/store/legacy_video_sizes.h"

#include <QUrl>
#include <exception>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/video_player/store/video_player_log.h"

namespace legacy_video_sizes {

QCoro::Task<std::optional<qint64>> fileSize(QString address) {
    try {
        auto call = resilient_http_shim::head(QUrl(address));
        const HttpReply reply = co_await std::move(call);
        if (reply.statusCode != 200) co_return std::nullopt;
        bool ok = false;
        const qint64 length = reply.headers.value("content-length").trimmed().toLongLong(&ok);
        // A length of 0 passes, so an empty file stays distinct from an unknown length.
        if (!ok || length < 0) co_return std::nullopt;
        co_return length;
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("Error fetching file size: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

}  // namespace legacy_video_sizes
