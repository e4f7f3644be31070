#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// The hosted-video player's embed address for a video id.
namespace vimeo_embed_page {

// "<root>/video/<id>?loop=0&autoplay=1&muted=1&playsinline=1": no loop, start at once, start
// muted, play inline. The id is one percent-encoded path segment, so an id holding "/", "?" or
// "#" cannot reach another page of the host. An empty (or blank) id still gives the address,
// with nothing after "/video/": the host's own page then tells the student the video is missing,
// rather than an empty player. `root` is the embed player's root (scheme and host), with or without a final "/".
// With `startSeconds` the page starts there: the host's "#t=<seconds>s" fragment (a negative
// value counts as 0), which the embed page reads itself, so no command has to reach it.
QUrl videoPage(const QString& videoId, const QString& root, std::optional<qint64> startSeconds = std::nullopt);

}  // namespace vimeo_embed_page
