#include "app/modules/reading_feed/view/social_links.h"

#include <QUrl>

#include "app/widgets/link_launcher.h"
#include "app/widgets/smart_content/content_links.h"

namespace social_links {

QCoro::Task<bool> open(QString link, QWidget* context) {
    // A link that does not parse or has another scheme is a failed launch as well.
    const QStringList modes{QStringLiteral("inAppBrowserView"), QStringLiteral("externalApplication")};
    const bool opened = co_await LinkLauncher::open(context, content_links::openable(link), modes);
    co_return opened;
}

}  // namespace social_links
