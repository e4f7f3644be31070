#pragma once
#include <QStringList>
#include <QUrl>

namespace host::plugins {

// Which pages a web view may show. Pages come from the server (links in content, player and
// meeting pages), so a web view shows http and https pages, "about:blank", and local files only
// inside the program's own folders; any other scheme (another file, data:, blob:, qrc:) is
// refused. The HTML the app hands over itself is shown through the view's own HTML call, which
// does not pass through here.
class WebPagePolicy {
public:
    static bool allowsPage(const QUrl& url);
    // A base address for handed-over HTML: a page `allowsPage` accepts, else none (empty).
    static QUrl baseFor(const QUrl& requested);
    // The program's folders: its data, local data and cache folders and the folder of the
    // program itself (bundled pages).
    static QStringList ownFolders();
};

}  // namespace host::plugins
