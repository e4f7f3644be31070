/*
 * Holds the catalogue's loaded lists, the player's details and the download state, and reports
 * changes through changed(Field). A load asks online() first, then draws a number from starts_ and
 * notes it in newest_ for its field; the reply is stored just when that number is still the noted
 * one. The store may be destroyed during a co_await, so coroutines hold a QPointer to it and test
 * that before touching members again. Download state comes from DownloadService's signals once
 * wireDownloadService has run, from direct calls, and from database rows checked against the files
 * on disk.
 */
#include "app/modules/video_catalogue/store/video_category_store.h"

#include <QFileInfo>
#include <QPointer>
#include <exception>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/services/cache/cached_http.h"
#include "app/modules/video_catalogue/store/video_catalogue_log.h"
#include "app/modules/video_catalogue/store/video_title_id.h"
#include "app/models/create_video_history_model.h"
#include "app/services/downloads/download_service.h"
#include "app/services/storage/db_helper.h"

namespace {

// An exception_ptr can be read only by throwing it again, hence the local try. The pointer must
// not be null: callers pass one they have tested or the one current in their own catch block.
QString videoCategoryStoreErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

VideoCategoryStore::VideoCategoryStore(Host host, ApiService api, QObject* parent)
    : InternetStore(parent), host_(std::move(host)), api_(std::move(api)) {}

VideoCategoryStore::~VideoCategoryStore() = default;

// A monitor that cannot answer says nothing about the connection: the flag stays as it was.
QCoro::Task<bool> VideoCategoryStore::online() {
    QPointer<VideoCategoryStore> self(this);
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcVideoCatalogue).noquote() << "connectivity unknown:" << e.what();
    }
    // False means either "offline" or "store gone", so callers that go on to use members test
    // their own pointer as well.
    co_return self && isConnected();
}

// A count and not a flag, because loads overlap: when the first of two ends, the count goes from 2
// to 1 and listeners hear nothing. Each +1 needs one matching -1, or the loading state never ends.
void VideoCategoryStore::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

void VideoCategoryStore::changeLoadingChapter(int delta) {
    const bool before = isLoadingChapter();
    loadingChapter_ = std::max(0, loadingChapter_ + delta);
    if (before != isLoadingChapter()) emit isLoadingChapterChanged(isLoadingChapter());
}

void VideoCategoryStore::clearPlayerDetail() {
    // A clear counts as the newest load of these values: a reply still on its way for the
    // player that let go of them is dropped, so it never lands in the next lecture's player.
    for (Field f : {Field::videotopicdetail, Field::videoChapterizationList, Field::videoQualityDetail}) newest_[f] = ++starts_;
    videotopicdetail_.clear();
    videoChapterizationList_.clear();
    videoQualityDetail_.reset();
    emit changed(Field::videotopicdetail);
    emit changed(Field::videoChapterizationList);
    emit changed(Field::videoQualityDetail);
}

// Empties the loaded catalogue data and, through clearPlayerDetail, the player's values. The
// download state is left as it is.
void VideoCategoryStore::clearCatalogue() {
    videocategory_.clear();
    videosubcategory_.clear();
    videotopiccategory_.clear();
    videotopic_.clear();
    allvideotopicdetail_.reset();
    // The signals go out after the five values are emptied, so a slot that reads another level on
    // the first signal already finds it empty.
    for (Field f : {Field::videocategory, Field::videosubcategory, Field::videotopiccategory, Field::videotopic, Field::allvideotopicdetail})
        emit changed(f);
    clearPlayerDetail();
}

// One list load: connectivity first (offline: nothing), then the request under the list's
// loading flag; the reply replaces the list only when no later load of the same list started.
template <typename T>
QCoro::Task<void> VideoCategoryStore::loadList(QList<T>& list, Field field, QString what,
                                               std::function<QCoro::Task<QList<T>>()> request) {
    // The list passed in is a member of this store, so after a wait it may be touched only once
    // this pointer has been tested.
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return;
    const bool chapter = field == Field::videoChapterizationList;
    chapter ? changeLoadingChapter(1) : changeLoading(1);
    // Drawn after the connectivity wait, so a call that turns out to be offline neither claims the
    // field nor disturbs a load already running. With loads 5 and 6 under way for one list,
    // newest_ holds 6 and the reply to 5 is dropped, whichever comes back first.
    const quint64 ticket = ++starts_;
    newest_[field] = ticket;
    std::optional<QList<T>> reply;
    std::exception_ptr error;
    try {
        // The request function lives in this coroutine's frame, so the api copy and ids it
        // captured stay alive until the reply is in.
        auto task = request();
        reply = co_await std::move(task);
    } catch (...) {
        // Kept for later instead of handled here, so success and failure share the steps below and
        // the loading count is lowered for both.
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) qCDebug(lcVideoCatalogue).noquote() << "Error fetching " + what + ": " + videoCategoryStoreErrorText(error);
    if (newest_.value(field) == ticket) {
        // A failed load empties the list, so entries of the previously opened category are not
        // shown under the new one. Listeners get the signal in both cases.
        list = reply ? std::move(*reply) : QList<T>();
        emit changed(field);
    }
    // Runs for an outdated reply too, since that load raised the count as well.
    chapter ? changeLoadingChapter(-1) : changeLoading(-1);
}

// Checks the connection itself before loadList does so again: loadList returns silently when
// offline, while this entry point has to open the offline page.
QCoro::Task<void> VideoCategoryStore::onRegisterApiCall(QObject* context, bool forceRefresh) {
    QPointer<VideoCategoryStore> self(this);
    // The context can be destroyed during the wait; the pointer then turns null and the route is
    // opened with a null context.
    QPointer<QObject> place(context);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    if (!connected) {
        if (host_.openRoute) host_.openRoute(place.data(), offlineRoute());
        co_return;
    }
    const ApiService api = api_;
    auto load = loadList<VideoCategoryModel>(videocategory_, Field::videocategory, QStringLiteral("videocategory"),
                                             [api, forceRefresh] { return api.videoCategoryList(forceRefresh); });
    co_await std::move(load);
}

// The id is taken by value and copied into the request, because the call goes on after the
// caller's own string may be gone. The other list loads below do the same.
QCoro::Task<void> VideoCategoryStore::onSubCategoryApiCall(QString categoryId) {
    const ApiService api = api_;
    auto load = loadList<VideoSubCategoryModel>(videosubcategory_, Field::videosubcategory, QStringLiteral("videosubcategory"),
                                                [api, categoryId] { return api.videoSubCategoryList(categoryId); });
    co_await std::move(load);
}

QCoro::Task<void> VideoCategoryStore::onTopicCategoryApiCall(QString subCategoryId) {
    const ApiService api = api_;
    auto load = loadList<VideoTopicCategoryModel>(videotopiccategory_, Field::videotopiccategory,
                                                  QStringLiteral("videoctopiccategory"),
                                                  [api, subCategoryId] { return api.videoTopicCategoryList(subCategoryId); });
    co_await std::move(load);
}

QCoro::Task<void> VideoCategoryStore::onTopicApiCall(QString topicId) {
    const ApiService api = api_;
    auto load = loadList<VideoTopicModel>(videotopic_, Field::videotopic, QStringLiteral("videoctopic"),
                                          [api, topicId] { return api.videoTopicList(topicId); });
    co_await std::move(load);
}

QCoro::Task<void> VideoCategoryStore::onTopicDetailApiCall(QString contentId) {
    const ApiService api = api_;
    auto load = loadList<VideoTopicDetailModel>(videotopicdetail_, Field::videotopicdetail, QStringLiteral("videoctopicdetail"),
                                                [api, contentId] { return api.videoTopicDetailList(contentId); });
    co_await std::move(load);
}

// loadList recognises this field and counts it in the chapter flag, so loading chapters does not
// switch isLoading().
QCoro::Task<void> VideoCategoryStore::onVideoChapterizationDetailApiCall(QString videoId) {
    const ApiService api = api_;
    auto load = loadList<VideoChapterizationListModel>(videoChapterizationList_, Field::videoChapterizationList,
                                                       QStringLiteral("videoChapterizationList"),
                                                       [api, videoId] { return api.videoChapterizationList(videoId); });
    co_await std::move(load);
}

// Follows the steps of loadList for a single value, with one difference: a failure keeps the
// previous value and sends no signal.
QCoro::Task<void> VideoCategoryStore::onVideoQualityDetailApiCall(QString videoId) {
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return;
    changeLoading(1);
    const quint64 ticket = ++starts_;
    newest_[Field::videoQualityDetail] = ticket;
    try {
        auto task = api_.getVideoQualityDetail(videoId);
        GetVideoQualityDataModel model = co_await std::move(task);
        if (!self) co_return;
        if (newest_.value(Field::videoQualityDetail) == ticket) {
            videoQualityDetail_ = std::move(model);
            emit changed(Field::videoQualityDetail);
        }
    } catch (...) {
        if (!self) co_return;
        qCDebug(lcVideoCatalogue).noquote() << "Error fetching videoQualityDetail: " + videoCategoryStoreErrorText(std::current_exception());
    }
    // Reached after a stored reply, an outdated one and an error alike. The early returns above
    // are for a store that no longer exists and has no count to lower.
    changeLoading(-1);
}

// Raises no loading flag, which is why it may return from the middle of the try block. A failed or
// outdated reply leaves the old value in place.
QCoro::Task<void> VideoCategoryStore::onAllVideoTopicDetailApiCall(QString topicId) {
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return;
    const quint64 ticket = ++starts_;
    newest_[Field::allvideotopicdetail] = ticket;
    try {
        auto task = api_.getAllVideoTopicDetailList(topicId);
        GetAllVideoTopicDetailModel model = co_await std::move(task);
        if (!self || newest_.value(Field::allvideotopicdetail) != ticket) co_return;
        allvideotopicdetail_ = std::move(model);
        emit changed(Field::allvideotopicdetail);
    } catch (...) {
        if (!self) co_return;
        qCDebug(lcVideoCatalogue).noquote() << "Error fetching allvideotopicdetail: " + videoCategoryStoreErrorText(std::current_exception());
    }
}

// A failure is only logged, so the caller cannot tell it from success. No member is touched after
// the request is awaited, so the store is not tested again.
QCoro::Task<void> VideoCategoryStore::onCreateVideoHistoryApiCall(QString contentId) {
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return;
    try {
        auto task = api_.createMarkAsCompleted(contentId);
        co_await std::move(task);
    } catch (...) {
        qCDebug(lcVideoCatalogue).noquote() << "Error fetching create Video History: " + videoCategoryStoreErrorText(std::current_exception());
    }
}

QCoro::Task<bool> VideoCategoryStore::onCreateBookmarkContentApiCall(QString contentId) {
    auto write = writeContentBookmark(std::move(contentId), true);
    co_return co_await std::move(write);
}

QCoro::Task<bool> VideoCategoryStore::onRemoveBookmarkContentApiCall(QString contentId) {
    auto write = writeContentBookmark(std::move(contentId), false);
    co_return co_await std::move(write);
}

// Shared by adding and removing; `saved` picks the request. The result is false when offline, when
// the store is gone after the check, or when the request throws.
QCoro::Task<bool> VideoCategoryStore::writeContentBookmark(QString contentId, bool saved) {
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return false;
    // Marks the lecture as having a write on its way. The mark comes off after success and failure
    // alike, so a failed write does not leave it pending.
    bookmarkPending_.insert(contentId);
    bool ok = true;
    try {
        // A write the offline queue keeps returns normally: it will reach the server later.
        auto task = saved ? api_.createBookMarkContent(contentId) : api_.deleteBookMarkContent(contentId);
        co_await std::move(task);
        qCDebug(lcVideoCatalogue) << "result of bookmark";
    } catch (...) {
        ok = false;
        qCDebug(lcVideoCatalogue).noquote() << "Error fetching create bookmark video content: "
                                                   + videoCategoryStoreErrorText(std::current_exception());
    }
    if (self) bookmarkPending_.remove(contentId);
    // The cached lists carry the old flag and counts; the next load of any level asks again.
    if (ok)
        for (const QString& prefix : {EndPoints::videoCategory(), EndPoints::videoSubCategory(), EndPoints::videoTopicCategory(), EndPoints::videoTopic()})
            CachedHttp::clearByPrefix(prefix);
    co_return ok;
}

QCoro::Task<void> VideoCategoryStore::onVideoProgressApiCall(QString contentId, QString time) {
    QPointer<VideoCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self || !connected) co_return;
    try {
        auto task = api_.videoProgressTime(contentId, time);
        co_await std::move(task);
        qCDebug(lcVideoCatalogue) << "result";
    } catch (...) {
        qCDebug(lcVideoCatalogue).noquote() << "Error video progress: " + videoCategoryStoreErrorText(std::current_exception());
    }
    // A progress save never raised the shared flag, so it does not lower it either: doing so
    // would hide a catalogue load that is still running.
}

// ---- download state ---------------------------------------------------------------------------

void VideoCategoryStore::startDownload(const QString& titleId) {
    // The id goes into both containers, with 0 as its first percentage, so the download has a
    // progress value before the first report arrives.
    downloadingVideos_.insert(titleId);
    downloadProgressMap_.insert(titleId, 0);
    emit changed(Field::downloads);
}

void VideoCategoryStore::setDownloadProgress(const QString& titleId, int percent) {
    // The default of -1 tells "no entry" from "0 percent", so a first report of 0 is stored and
    // signalled while a repeated one is not.
    if (downloadProgressMap_.value(titleId, -1) == percent) return;
    downloadProgressMap_.insert(titleId, percent);
    emit changed(Field::downloads);
}

// Limits how often a fast download wakes the listeners. A report within kProgressThrottleMs of the
// last accepted one is dropped, not kept for later. 0 and values from 100 up pass regardless, so
// the start and the end are not lost.
void VideoCategoryStore::setDownloadProgressThrottled(const QString& titleId, int percent) {
    const qint64 now = Clock::nowMs();
    const qint64 last = lastProgressAt_.value(titleId, 0);
    if (percent != 0 && percent < 100 && now - last < kProgressThrottleMs) return;
    lastProgressAt_.insert(titleId, now);
    setDownloadProgress(titleId, percent);
}

// Sends no signal, so callers can finish their other changes first and announce them together.
void VideoCategoryStore::dropActive(const QString& titleId) {
    downloadingVideos_.remove(titleId);
    downloadProgressMap_.remove(titleId);
}

// Ends the active state only. It does not make the lecture count as downloaded; markDownloaded and
// a completed task do that.
void VideoCategoryStore::completeDownload(const QString& titleId) {
    dropActive(titleId);
    emit changed(Field::downloads);
}

void VideoCategoryStore::markDownloaded(const QString& titleId) {
    if (!video_title_id::isValid(titleId) || downloadedVideoIds_.contains(titleId)) return;
    downloadedVideoIds_.append(titleId);
    emit changed(Field::downloads);
}

void VideoCategoryStore::markNotDownloaded(const QString& titleId) {
    // removeAll returns how many entries it took out, so an id that was not in the list ends here
    // without a signal.
    if (!video_title_id::isValid(titleId) || !downloadedVideoIds_.removeAll(titleId)) return;
    emit changed(Field::downloads);
}

// For this store a cancel is the same as an end: the id leaves the active state. The download
// service is not told, and an earlier finished download of the lecture still counts.
void VideoCategoryStore::cancelDownload(const QString& titleId) { completeDownload(titleId); }

// Answers from the list in memory without touching database or disk, unlike checkDownloaded.
bool VideoCategoryStore::isVideoDownloadedCached(const QString& titleId) const {
    return video_title_id::isValid(titleId) && downloadedVideoIds_.contains(titleId);
}

// Has a side effect: a row whose path no longer leads to a file is deleted from the database. It
// does not change downloadedVideoIds_; callers collect the answers and hand them to
// replaceDownloaded.
bool VideoCategoryStore::checkDownloaded(const QString& titleId) {
    DbHelper db;
    const std::optional<VideoOfflineDataModel> row = db.getVideoByTitleId(titleId);
    if (!row) return false;
    // A row without a path is left alone and does not count: nothing says where its file is.
    const QString path = row->videoPath.value_or(QString());
    if (path.isEmpty()) return false;
    if (QFileInfo(path).isFile()) return true;
    db.deleteVideoByTitleId(titleId);
    return false;
}

// Merges instead of overwriting, so ids that were not checked stay. With a, b, c in the list, b
// and d checked and c dropped, the result is a, b, d. Entries that stay keep their order and new
// ones go to the end.
void VideoCategoryStore::replaceDownloaded(const QStringList& checked, const QSet<QString>& dropped) {
    QStringList next;
    for (const QString& id : downloadedVideoIds_)
        if (!dropped.contains(id)) next.append(id);
    // The test against `next` also removes repeats within `checked`, which restoreDownloadedIds
    // does not filter out.
    for (const QString& id : checked)
        if (!next.contains(id)) next.append(id);
    if (next == downloadedVideoIds_) return;
    downloadedVideoIds_ = next;
    emit changed(Field::downloads);
}

// Checks the given ids alone, and does so without suspending. Invalid ids are skipped and count
// neither as kept nor as dropped.
QCoro::Task<void> VideoCategoryStore::loadDownloadedIds(QStringList titleIds) {
    QStringList kept;
    QSet<QString> dropped;
    for (const QString& id : titleIds) {
        if (!video_title_id::isValid(id)) continue;
        if (checkDownloaded(id)) {
            if (!kept.contains(id)) kept.append(id);
        } else {
            dropped.insert(id);
        }
    }
    replaceDownloaded(kept, dropped);
    co_return;
}

// The database supplies the ids here, where loadDownloadedIds gets them from its caller. The list
// is replaced only after the whole loop, so an exception on the way leaves downloadedVideoIds_ as
// it was.
void VideoCategoryStore::restoreDownloadedIds() {
    try {
        QStringList kept;
        QSet<QString> dropped;
        for (const QString& id : DbHelper().getAllDownloadedVideoTitleIds()) {
            if (!video_title_id::isValid(id)) continue;
            (checkDownloaded(id) ? kept.append(id) : void(dropped.insert(id)));
        }
        replaceDownloaded(kept, dropped);
    } catch (const std::exception& e) {
        qCWarning(lcVideoCatalogue).noquote() << "downloaded lectures not read:" << e.what();
    }
}

void VideoCategoryStore::wireDownloadService(DownloadService& service) {
    // A second call would connect the same slots again and handle each event twice. It also means
    // that the first service passed in is the one listened to.
    if (wired_) return;
    wired_ = true;
    // With this store as the receiver, Qt drops the connections when either side is destroyed.
    connect(&service, &DownloadService::updates, this, &VideoCategoryStore::onDownloadEvent);
    connect(&service, &DownloadService::completed, this, [this](const DownloadTask& task) { onDownloadFinished(task, true); });
    connect(&service, &DownloadService::failed, this, [this](const DownloadTask& task) { onDownloadFinished(task, false); });
}

void VideoCategoryStore::onDownloadEvent(const DownloadTask& task) {
    const QString& id = task.titleId;
    if (!video_title_id::isValid(id)) return;
    switch (task.status) {
    case DownloadStatus::queued:
    case DownloadStatus::downloading: {
        const int percent = task.progressPercent();
        // An id that is not yet active counts as changed even at an equal percentage. Repeated
        // reports with the same whole percentage stop here and wake no one.
        const bool changedNow = !downloadingVideos_.contains(id) || downloadProgressMap_.value(id, -1) != percent;
        if (!changedNow) return;
        downloadingVideos_.insert(id);
        downloadProgressMap_.insert(id, percent);
        emit changed(Field::downloads);
        return;
    }
    case DownloadStatus::completed:
        onDownloadFinished(task, true);
        return;
    case DownloadStatus::failed:
    // A pause ends the active state just as a failure does. When the task is queued or downloading
    // again, the branch above puts the id back.
    case DownloadStatus::paused:
    case DownloadStatus::cancelled:
        onDownloadFinished(task, false);
        return;
    }
}

// A finished task reaches the store twice (on `updates` and on `completed`/`failed`); the
// second arrival finds nothing to change and wakes no one.
void VideoCategoryStore::onDownloadFinished(const DownloadTask& task, bool completed) {
    const QString& id = task.titleId;
    if (!video_title_id::isValid(id)) return;
    // Either container is enough, because setDownloadProgress can store a percentage for an id
    // that was never put into downloadingVideos_.
    const bool active = downloadingVideos_.contains(id) || downloadProgressMap_.contains(id);
    // A task that did not complete never takes an id out of the downloaded list, so a failed
    // repeat download leaves the earlier one counted.
    const bool added = completed && !downloadedVideoIds_.contains(id);
    if (!active && !added) return;
    dropActive(id);
    if (added) downloadedVideoIds_.append(id);
    emit changed(Field::downloads);
}

// One line per value: sizes for the lists, "set" or "null" for the single values, and the ids
// themselves for downloads. The active ids come from a set, so their order can differ between
// calls.
QString VideoCategoryStore::toString() const {
    QStringList lines;
    lines << QStringLiteral("isLoading: %1").arg(isLoading() ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("isLoadingChapter: %1").arg(isLoadingChapter() ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("videocategory: %1 items").arg(videocategory_.size())
          << QStringLiteral("videosubcategory: %1 items").arg(videosubcategory_.size())
          << QStringLiteral("videotopiccategory: %1 items").arg(videotopiccategory_.size())
          << QStringLiteral("videotopic: %1 items").arg(videotopic_.size())
          << QStringLiteral("videotopicdetail: %1 items").arg(videotopicdetail_.size())
          << QStringLiteral("videoChapterizationList: %1 items").arg(videoChapterizationList_.size())
          << QStringLiteral("videoQualityDetail: %1").arg(videoQualityDetail_ ? QStringLiteral("set") : QStringLiteral("null"))
          << QStringLiteral("allvideotopicdetail: %1").arg(allvideotopicdetail_ ? QStringLiteral("set") : QStringLiteral("null"))
          << QStringLiteral("downloadProgressMap: %1 entries").arg(downloadProgressMap_.size())
          << QStringLiteral("downloadingVideos: %1").arg(QStringList(downloadingVideos_.values()).join(QLatin1Char(',')))
          << QStringLiteral("downloadedVideoIds: %1").arg(downloadedVideoIds_.join(QLatin1Char(',')));
    return lines.join(QLatin1Char('\n'));
}
