#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// Opening a link from the social feed: only http(s), mailto and tel links go out, in-app first
// and then to the outside application; true when one of them opened it. When none did, the
// student is told over `context`'s window.
namespace social_links {
QCoro::Task<bool> open(QString link, QWidget* context);
}  // namespace social_links
