#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"

class DownloadService;
struct DownloadTask;

// The app-wide store of the video lecture catalogue: the levels of the catalogue as the server
// sends them, three small writes about one piece of content (watch history, content bookmark,
// watch position; notes use the first two as well), and a mirror of the download queue per
// lecture (downloading with its percentage, downloaded).
//
// Loading: `isLoading` stays true while any load that raises it still runs (a count), so one
// load ending never hides another one still waiting. When two loads of the same list overlap,
// the one started last wins; an older reply arriving later is dropped.
//
// Downloads: keyed by the lecture's title id (store/video_title_id.h). The downloaded set is
// filled from the local video table when the store is wired (rows whose file is gone are
// dropped), so after a restart no list offers a second download of a lecture already on disk.
class VideoCategoryStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingChapter READ isLoadingChapter NOTIFY isLoadingChapterChanged)
public:
    // The observable values, named as their readers.
    enum class Field {
        videocategory,
        videosubcategory,
        videotopiccategory,
        videotopic,
        videotopicdetail,
        videoChapterizationList,
        videoQualityDetail,
        allvideotopicdetail,
        downloads,
    };
    Q_ENUM(Field)

    // What the store needs from the app around it. `openRoute` pushes a route above `context`
    // (the caller's widget, may be null).
    struct Host {
        std::function<void(QObject* context, const QString& route)> openRoute;
    };

    // The route opened when the category list is asked for offline.
    static QString offlineRoute() { return QStringLiteral("downloadednotescategory"); }
    // Shortest gap between two published progress values of one lecture.
    static constexpr qint64 kProgressThrottleMs = 500;

    explicit VideoCategoryStore(Host host = {}, ApiService api = ApiService(), QObject* parent = nullptr);
    ~VideoCategoryStore() override;

    // ---- values -------------------------------------------------------------------------------
    // A catalogue load is in flight.
    bool isLoading() const { return loading_ > 0; }
    // The chapter markers of a video are loading.
    bool isLoadingChapter() const { return loadingChapter_ > 0; }
    const QList<VideoCategoryModel>& videocategory() const { return videocategory_; }
    const QList<VideoSubCategoryModel>& videosubcategory() const { return videosubcategory_; }
    const QList<VideoTopicCategoryModel>& videotopiccategory() const { return videotopiccategory_; }
    const QList<VideoTopicModel>& videotopic() const { return videotopic_; }
    const QList<VideoTopicDetailModel>& videotopicdetail() const { return videotopicdetail_; }
    const QList<VideoChapterizationListModel>& videoChapterizationList() const { return videoChapterizationList_; }
    const std::optional<GetVideoQualityDataModel>& videoQualityDetail() const { return videoQualityDetail_; }
    const std::optional<GetAllVideoTopicDetailModel>& allvideotopicdetail() const { return allvideotopicdetail_; }
    const QHash<QString, int>& downloadProgressMap() const { return downloadProgressMap_; }
    const QSet<QString>& downloadingVideos() const { return downloadingVideos_; }
    // The downloaded lectures, in the order they were found.
    const QStringList& downloadedVideoIds() const { return downloadedVideoIds_; }

    // The player resets what it loaded when it closes.
    void clearPlayerDetail();
    // Forgets every loaded list and model (sign-out); the download state belongs to the device.
    void clearCatalogue();

    // ---- catalogue ----------------------------------------------------------------------------
    // Offline: opens the downloaded list above `context` and keeps the categories.
    QCoro::Task<void> onRegisterApiCall(QObject* context, bool forceRefresh = false);
    QCoro::Task<void> onSubCategoryApiCall(QString categoryId);
    QCoro::Task<void> onTopicCategoryApiCall(QString subCategoryId);
    QCoro::Task<void> onTopicApiCall(QString topicId);
    QCoro::Task<void> onTopicDetailApiCall(QString contentId);
    QCoro::Task<void> onVideoChapterizationDetailApiCall(QString videoId);
    // A failure keeps the previous value.
    QCoro::Task<void> onVideoQualityDetailApiCall(QString videoId);
    QCoro::Task<void> onAllVideoTopicDetailApiCall(QString topicId);

    // ---- writes about one piece of content (a lecture or notes) --------------------------------
    QCoro::Task<void> onCreateVideoHistoryApiCall(QString contentId);
    // Flips the content's bookmark on the server: true when the server recorded it or the
    // offline queue keeps it for later; false when it failed or the machine is offline, so the
    // caller can undo the flip it showed.
    QCoro::Task<bool> onCreateBookmarkContentApiCall(QString contentId);
    // Removes the content's bookmark on the server, answering as above. Every screen that flips
    // a lecture's or a note's bookmark goes through these two.
    QCoro::Task<bool> onRemoveBookmarkContentApiCall(QString contentId);
    // Whether a bookmark call for `contentId` is still running (a second tap waits for it).
    bool isBookmarkPending(const QString& contentId) const { return bookmarkPending_.contains(contentId); }
    // Saves the watch position (empty: only the content id is sent).
    QCoro::Task<void> onVideoProgressApiCall(QString contentId, QString time);

    // ---- download state -----------------------------------------------------------------------
    void startDownload(const QString& titleId);
    void setDownloadProgress(const QString& titleId, int percent);
    // At most one value per lecture every 500 ms; 0 and 100 or more always pass.
    void setDownloadProgressThrottled(const QString& titleId, int percent);
    void completeDownload(const QString& titleId);
    void markDownloaded(const QString& titleId);
    void markNotDownloaded(const QString& titleId);
    void cancelDownload(const QString& titleId);
    bool isDownloading(const QString& titleId) const { return downloadingVideos_.contains(titleId); }
    bool isVideoDownloadedCached(const QString& titleId) const;
    int getDownloadProgress(const QString& titleId) const { return downloadProgressMap_.value(titleId, 0); }
    // Checks the given lectures against the local video table: those whose row names an existing
    // file count as downloaded, a row whose file is gone is deleted, an id without a row is not
    // downloaded. Lectures not in the list keep their state (another list's downloads stay
    // known). Database errors reach the caller and leave the set as it was.
    QCoro::Task<void> loadDownloadedIds(QStringList titleIds);
    // Every lecture of the local video table, checked as above (start-up).
    void restoreDownloadedIds();
    // Follows the download queue's task changes; a second call does nothing.
    void wireDownloadService(DownloadService& service);
    bool isDownloadServiceWired() const { return wired_; }

    // One line per value: name, colon, value.
    QString toString() const;

signals:
    void isLoadingChanged(bool loading);
    void isLoadingChapterChanged(bool loading);
    // A value changed (once per action, after the action's last change).
    void changed(VideoCategoryStore::Field field);

private:
    // Saves (`saved`) or removes the bookmark; the answer of the two calls above.
    QCoro::Task<bool> writeContentBookmark(QString contentId, bool saved);
    template <typename T>
    QCoro::Task<void> loadList(QList<T>& list, Field field, QString what, std::function<QCoro::Task<QList<T>>()> request);
    QCoro::Task<bool> online();
    void changeLoading(int delta);
    void changeLoadingChapter(int delta);
    void onDownloadEvent(const DownloadTask& task);
    void onDownloadFinished(const DownloadTask& task, bool completed);
    void dropActive(const QString& titleId);
    // Checks one id against the table: true when its file exists (a stale row is deleted).
    static bool checkDownloaded(const QString& titleId);
    void replaceDownloaded(const QStringList& checked, const QSet<QString>& dropped);

    Host host_;
    ApiService api_;
    int loading_ = 0;
    int loadingChapter_ = 0;
    // The newest start of each load kind; a reply whose start is older is dropped.
    QHash<Field, quint64> newest_;
    quint64 starts_ = 0;
    QList<VideoCategoryModel> videocategory_;
    QList<VideoSubCategoryModel> videosubcategory_;
    QList<VideoTopicCategoryModel> videotopiccategory_;
    QList<VideoTopicModel> videotopic_;
    QList<VideoTopicDetailModel> videotopicdetail_;
    QList<VideoChapterizationListModel> videoChapterizationList_;
    std::optional<GetVideoQualityDataModel> videoQualityDetail_;
    std::optional<GetAllVideoTopicDetailModel> allvideotopicdetail_;
    QHash<QString, int> downloadProgressMap_;
    QSet<QString> downloadingVideos_;
    QStringList downloadedVideoIds_;
    QHash<QString, qint64> lastProgressAt_;
    QSet<QString> bookmarkPending_;
    bool wired_ = false;
};
