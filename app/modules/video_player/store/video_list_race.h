#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/video_topic_detail_model.h"

// The server's lecture list racing its time limit: whichever ends first decides, and a reply
// that comes after the limit lands here unseen.
class VideoListRace : public QObject {
    Q_OBJECT
public:
    std::optional<QList<VideoTopicDetailModel>> rows;
    std::optional<QString> error;

signals:
    void finished();
};
