#pragma once
#include <QList>
#include <QObject>
#include <QCoroTask>
#include <functional>

#include "app/models/video_topic_model.h"
#include "app/services/enrichment/video_study_plan.h"

class QWidget;

// What the catalogue's screens call of the video player's feature: the per-lecture download
// chip, the download manager sheet, the bulk download and the smart review player. The player's
// module fills these in the app scope; until it does, each is empty and the control that calls
// it is not shown.
class VideoCatalogueHooks : public QObject {
    Q_OBJECT
public:
    using DownloadChip = std::function<QWidget*(const VideoTopicModel& lecture, const QString& categoryId,
                                                const QString& subcategoryId, QWidget* parent)>;
    // Completes when the sheet closes.
    using DownloadManager = std::function<QCoro::Task<void>(QWidget* context)>;
    // Asks, queues the lectures not yet downloaded or downloading, reports by toast; the number
    // queued.
    using BulkDownload = std::function<QCoro::Task<int>(QWidget* context, QList<VideoTopicModel> lectures)>;
    // Opens the smart review player over the review-due set with clips of `clipSeconds`.
    using SmartReview = std::function<QCoro::Task<void>(QWidget* context, VideoReviewDueSet set, int clipSeconds)>;

    using QObject::QObject;

    DownloadChip downloadChip;
    DownloadManager showDownloadManager;
    BulkDownload enqueueMultipleVideos;
    SmartReview openSmartReview;
};
