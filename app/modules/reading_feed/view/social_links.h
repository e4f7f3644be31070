#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// Opening a link from the social feed: only http(s), mailto and tel links go out, in-app first
// and then to the outside application; true when one of them opened it.
namespace social_links {
QCoro::Task<bool> open(QString link);
}  // namespace social_links
