#pragma once
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class LegacyPlayerConnectivity;

// The older player's rendition choice: the stream it starts a lecture with, for the network the
// connectivity feed last reported and the device's own quality.
namespace legacy_quality_source {

// The picked rendition's name and address of `sources`; empty when there is none.
std::pair<QString, QString> pick(const QList<QPair<QString, QString>>& sources, const QStringList& connectivity);

// Asks the catalogue's store (found through the screen in `cell`) for a hosted video's renditions
// and answers the address to start with; empty when the store has none.
std::function<QCoro::Task<QString>(QString videoId)> make(std::shared_ptr<QPointer<QWidget>> cell,
                                                         std::shared_ptr<LegacyPlayerConnectivity> net);

}  // namespace legacy_quality_source
