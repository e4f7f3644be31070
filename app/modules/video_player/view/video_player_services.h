#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/modules/video_player/store/video_player_store.h"

// The program's services behind the player store: the offline table, the API's lecture and
// chapter lists, the enrichment, the recents list, the wake lock and the toast. `screen` is
// filled once the screen exists; the look-ups that need the app scope go through it.
namespace video_player_services {

using ScreenCell = std::shared_ptr<QPointer<QWidget>>;

VideoPlayerStore::Services production(ScreenCell screen);
// The older player's records on top of `production`: its HLS test, the "HH:MM:SS" progress
// record ("/ContentProgress") and the planner's completion check and "content done". Failures
// are left unsaid: the lecture plays on.
void addLegacyRecords(VideoPlayerStore::Services& services, ScreenCell screen);
// The player the routes build: the host's plug-in, unless a test put its own here.
using BackendFactory = std::function<VideoPlayerBackend*(QWidget* surface, QObject* owner)>;
BackendFactory& backendOverride();
BackendFactory backendFactory();
// The offline copy of a title id, only when its file lies inside the program's documents folder.
std::optional<QString> downloadedFile(const QString& titleId);
// The CDN host that precedes a chapter id in a lecture's address (build setting).
QString chapterCdnDomain();

}  // namespace video_player_services
