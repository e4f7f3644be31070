#pragma once
#include <QString>
#include <QUrl>

// The hosted-video player's embed address for a video id.
namespace vimeo_embed_page {

// "<root>/video/<id>?loop=0&autoplay=1&muted=1&playsinline=1": no loop, start at once, start
// muted, play inline. The id is one percent-encoded path segment, so an id holding "/", "?" or
// "#" cannot reach another page of the host; an empty (or blank) id gives no address (nothing
// is loaded). `root` is the embed player's root (scheme and host), with or without a final "/".
QUrl videoPage(const QString& videoId, const QString& root);

}  // namespace vimeo_embed_page
