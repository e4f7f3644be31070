#pragma once
#include <QList>
#include <QCoroTask>
#include <optional>

#include "app/models/video_topic_model.h"
#include "app/modules/video_player/store/video_download_rules.h"
#include "app/modules/video_player/store/video_player_inputs.h"

class QWidget;
class VideoCatalogueHooks;

// The download road of lectures: the per-lecture chip and the player's button (download →
// quality → queued, or remove the offline copy), the bulk download and the download manager.
namespace video_download_hooks {

// The catalogue's hooks: the download entries and the smart review player.
VideoCatalogueHooks* filledHooks();
// The player's "Download" button for the lecture it plays.
QWidget* playerDownloadButton(const VideoPlayerInputs& inputs, QWidget* parent);
// One lecture: asks the quality (or the removal when it is on the device); true when something
// was queued or removed.
QCoro::Task<bool> enqueueVideoDownload(QWidget* context, VideoTopicModel lecture, QString categoryId, QString subcategoryId);
// The player's lecture: the same road over the renditions it was opened with
// (`video_download_rules::playerQualities`), keyed by its title id, else its topic id.
QCoro::Task<bool> enqueueVideoDownloadRaw(QWidget* context, VideoPlayerInputs inputs);
QCoro::Task<int> enqueueMultipleVideos(QWidget* context, QList<VideoTopicModel> lectures);
QCoro::Task<void> showDownloadManager(QWidget* context);
// The quality sheet's content (tests drive it); closes with the chosen option's index.
QWidget* qualitySheet(const QList<video_download_rules::QualityOption>& options, const QString& title);
// The manager's content: every task of the queue with its state; tests drive it.
QWidget* downloadManagerSheet();

}  // namespace video_download_hooks
