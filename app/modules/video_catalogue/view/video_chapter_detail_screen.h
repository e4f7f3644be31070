#pragma once
#include <QHash>
#include <QString>
#include <QWidget>
#include <QCoroTask>

#include "app/models/video_topic_model.h"

class QVBoxLayout;
class VideoCategoryStore;

// The last page of the older browsing chain ("videochapterdetail"): the lectures of one chapter
// as a grid of cards with their watch status, six filter chips, a bookmark toggle and a download
// control on each card, a button that queues every lecture for offline viewing and the number
// already offline. Works on the app-wide catalogue store, which loads the lectures and mirrors
// the download queue; a lecture's key is its title id (store/video_title_id.h).
class VideoChapterDetailScreen : public QWidget {
    Q_OBJECT
public:
    VideoChapterDetailScreen(QString chapter, QString subcatId, VideoCategoryStore* store = nullptr, QWidget* parent = nullptr);

    QString filter() const { return filter_; }
    void setFilter(const QString& filter);
    // The lectures shown: filtered, completed ones last, bookmark flips applied.
    QList<VideoTopicModel> shownLectures() const;
    QCoro::Task<void> getVideoList();
    // The bookmark icon of a lecture: flips it at once, undoes the flip when the server refuses
    // it; a second tap while the first call runs is ignored.
    QCoro::Task<void> toggleBookmark(VideoTopicModel lecture);
    // Queues one rendition of a lecture; the snack text (empty: nothing said).
    QString downloadVideo(const QString& url, const QString& quality, const VideoTopicModel& lecture);
    // Queues every lecture not yet on disk or in the queue; the number queued.
    int downloadAllVideos();
    // The download control's dialog for one lecture: its renditions to choose from, "Download",
    // and "Delete" when the lecture is on disk.
    QCoro::Task<void> showQualityOptions(VideoTopicModel lecture);
    // A card's 92 by 64 picture: the lecture's thumbnail, else the shipped chapter picture (white
    // in the dark theme).
    static QWidget* thumbnail(const VideoTopicModel& v, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VideoCategoryStore* store();
    QCoro::Task<void> confirmDelete(QString titleId);
    void rebuild();
    QWidget* card(const VideoTopicModel& v);
    void say(const QString& message, int ms = 3000);

    QString chapter_;
    QString subcatId_;
    VideoCategoryStore* store_;
    bool started_ = false;
    QString filter_ = QStringLiteral("All");
    QHash<QString, bool> bookmarkFlips_;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* actions_ = nullptr;
    QWidget* actionsBox_ = nullptr;
};
