/*
 * Runs queued downloads one at a time through a chain of coroutines: enqueue() records a task and
 * pumps, runNext() takes the head of the queue, downloadWithRetry() repeats downloadOnce(), and a
 * short timer pumps again. Reply signals write chunks to the file and settle a shared Completion,
 * which wakes the suspended downloadOnce(). Cancel and pause set a flag and the task's status,
 * then settle the same Completion, so the coroutines unwind by their usual path. Coroutines that
 * use members after a suspension first check a weak copy of alive_.
 */
#include "app/services/downloads/download_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <coroutine>
#include <exception>
#include <stdexcept>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/cache/account_reset.h"
#include "app/services/downloads/downloads_log.h"
#include "app/services/downloads/qt_download_client.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/safe_file_name.h"

namespace {

// A failure of this service; its text form is "Exception: " followed by the message.
class DownloadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A status that no retry can mend (403, 404, 410).
class NonRetryableError : public DownloadFailure {
public:
    using DownloadFailure::DownloadFailure;
};
// The transfer was cancelled or paused; not a failure.
class CancelledError : public std::exception {};

// Rethrows the stored exception to sort it by type. Only this service's own failures get the
// "Exception: " prefix; a network error keeps its bare text.
QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const DownloadFailure& e) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::string utf8(const QString& text) { return text.toStdString(); }

// The end of one transfer: the body ended, failed, or the transfer was torn down.
struct Completion {
    std::coroutine_handle<> waiter;
    // The first result wins: a later complete() or fail() changes nothing and cannot resume the
    // coroutine twice.
    bool settled = false;
    std::exception_ptr error;

    void complete() { settle(nullptr); }
    void fail(std::exception_ptr e) { settle(std::move(e)); }
    void settle(std::exception_ptr e) {
        if (settled) return;
        settled = true;
        error = std::move(e);
        // The handle is cleared before the resume, because the coroutine runs on inside this call.
        // Whoever settles a Completion must have finished with the live transfer by then.
        if (waiter) std::exchange(waiter, nullptr).resume();
    }
};

struct CompletionAwaiter {
    // Shared, so the result can still be read after the Live that held it is gone.
    std::shared_ptr<Completion> completion;
    // True when the body already ended inside startBody(); the coroutine then goes on without
    // suspending, as no later signal would wake it.
    bool await_ready() const noexcept { return completion->settled; }
    void await_suspend(std::coroutine_handle<> handle) { completion->waiter = handle; }
    void await_resume() const noexcept {}
};

// The total of a "content-range" value ("bytes */1234" or "bytes 0-9/1234").
std::optional<qint64> rangeTotal(const QByteArray& contentRange) {
    static const QRegularExpression total(QStringLiteral("/(\\d+)$"));
    const auto match = total.match(QString::fromLatin1(contentRange.trimmed()));
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

// The live transfer: the streamed reply, the open file and the completion signal.
struct DownloadService::Live {
    DownloadResponsePtr response;
    std::unique_ptr<QFile> file;
    // Also serves as the transfer's identity: signal handlers compare it with the one they
    // captured and ignore signals that belong to another transfer.
    std::shared_ptr<Completion> completion;
    // False until the first chunk, which is therefore reported whatever the time.
    bool updated = false;
    qint64 lastUpdateMs = 0;
};

DownloadService& DownloadService::instance() {
    static DownloadService* service = [] {
        auto* s = new DownloadService();
        ConnectivityMonitor::instance().startListening();
        // The queue, the transfer under way and its partial files are the student's: when the
        // student goes they stop and go too, so no lecture of theirs lands among the next one's.
        AccountReset::watch(s, [s] { startTask(QStringLiteral("DownloadService.deleteAllDownloads"), s->deleteAllDownloads()); });
        return s;
    }();
    return *service;
}

DownloadService::DownloadService(QObject* parent) : QObject(parent) {
    wifiOnly_ = Preferences::instance().getBool(QString::fromLatin1(kWifiOnlyKey)).value_or(false);
    connect(&ConnectivityMonitor::instance(), &ConnectivityMonitor::changed, this, &DownloadService::onConnectivityChanged);
}

DownloadService::~DownloadService() {
    // Expires the weak copies held by the coroutines, so one that wakes later returns before it
    // touches a member.
    alive_.reset();
    if (live_) {
        if (live_->response) live_->response->abort();
        if (live_->file) live_->file->close();
    }
}

DownloadClient& DownloadService::client() { return client_ ? *client_ : QtDownloadClient::instance(); }

QString DownloadService::webOrigin() {
    return ServiceRoots::setting("PELSKORA_WEB_ORIGIN", "https://www.pelskora.com");
}

QString DownloadService::documentsFolder() const {
    if (!documentsFolder_.isEmpty()) return documentsFolder_;
    return AppDocumentsFolder::path();
}

std::optional<QString> DownloadService::downloadFilePath(const QString& titleId, const QString& quality) const {
    // The name must come out the same in every run, since resuming depends on finding the partial
    // file again. The quality is part of it, so two qualities of one lecture never share bytes.
    const QString name = QStringLiteral("video_") + SafeFileName::part(titleId) + QLatin1Char('_') +
                         SafeFileName::part(quality) + QStringLiteral(".tmp.mp4");
    return SafeFileName::inFolder(documentsFolder(), name);
}

// ---- queue -------------------------------------------------------------------------------------

DownloadTask DownloadService::enqueue(const QString& titleId, const QString& url, const QString& quality, const QString& title,
                                      const QString& topicId, const QString& categoryId, const QString& subCategoryId) {
    auto it = tasks_.find(titleId);
    if (it == tasks_.end()) {
        DownloadTask task;
        task.titleId = titleId;
        task.url = url;
        task.quality = quality;
        task.title = title;
        task.topicId = topicId;
        task.categoryId = categoryId;
        task.subCategoryId = subCategoryId;
        tasks_.insert(titleId, task);
        order_.append(titleId);
        queue_.append(titleId);
        emitUpdate(titleId);
        emitQueueChanged();
        pump();
        // This copy was made before pump(), so a start made by pump() does not show in it.
        return task;
    }
    DownloadTask& task = *it;
    // A task that is waiting, running or done is returned unchanged, which also keeps an id from
    // entering the queue twice.
    if (task.status == DownloadStatus::downloading || task.status == DownloadStatus::queued ||
        task.status == DownloadStatus::completed)
        return task;
    task.status = DownloadStatus::queued;
    task.error.reset();
    // Both counts start afresh; downloadOnce() sets the downloaded bytes again from the size of
    // the partial file.
    task.totalBytes = 0;
    task.downloadedBytes = 0;
    queue_.append(titleId);
    emitQueueChanged();
    pump();
    // Looked up again, because pump() and signal receivers may have changed the task or the map
    // since the reference was taken.
    return tasks_.value(titleId);
}

QList<DownloadTask> DownloadService::enqueueMultiple(const QList<QVariantMap>& items) {
    QList<DownloadTask> out;
    for (const QVariantMap& item : items) {
        const auto text = [&item](const char* key) { return item.value(QString::fromLatin1(key)).toString(); };
        // The default replaces a missing or null quality only; an empty string is passed on as it
        // is.
        const QString quality = item.contains(QStringLiteral("quality")) && !item.value(QStringLiteral("quality")).isNull()
                                    ? text("quality")
                                    : QStringLiteral("540p");
        out.append(enqueue(text("titleId"), text("url"), quality, text("title"), text("topicId"), text("categoryId"),
                           text("subCategoryId")));
    }
    return out;
}

bool DownloadService::isInQueue(const QString& titleId) const {
    const auto it = tasks_.constFind(titleId);
    return it != tasks_.constEnd() && (it->status == DownloadStatus::queued || it->status == DownloadStatus::downloading);
}

std::optional<DownloadTask> DownloadService::getTask(const QString& titleId) const {
    const auto it = tasks_.constFind(titleId);
    if (it == tasks_.constEnd()) return std::nullopt;
    return *it;
}

QList<DownloadTask> DownloadService::allTasks() const {
    QList<DownloadTask> out;
    // The hash has no stable order, so listings follow order_.
    for (const QString& id : order_) out.append(tasks_.value(id));
    return out;
}

QList<DownloadTask> DownloadService::queuedTasks() const {
    QList<DownloadTask> out;
    for (const QString& id : order_)
        if (tasks_.value(id).status == DownloadStatus::queued) out.append(tasks_.value(id));
    return out;
}

std::optional<QString> DownloadService::activeTitleId() const { return active_; }

void DownloadService::pump() {
    // running_ stays true through the Wi-Fi check, the transfer and the retry waits, so extra
    // calls during that time do nothing.
    if (running_ || queue_.isEmpty()) return;
    runNext();
}

void DownloadService::onConnectivityChanged(const QStringList& kinds) {
    // Only a queue held back for Wi-Fi needs this wake-up; otherwise enqueue() and the timer in
    // runNext() keep it moving.
    if (!wifiOnly_ || running_ || queue_.isEmpty() || !ConnectivityMonitor::isUnmetered(kinds)) return;
    pump();
}

QCoro::Task<bool> DownloadService::currentlyHasWifi() {
    try {
        auto query = connectivity_ ? connectivity_() : ConnectivityMonitor::instance().checkConnectivity();
        const QStringList kinds = co_await std::move(query);
        co_return ConnectivityMonitor::isUnmetered(kinds);
    } catch (const std::exception& e) {
        qCDebug(lcDownloads).noquote() << "[DL] connectivity check failed:" << e.what();
        // A failed check counts as no Wi-Fi, so the queue is held back rather than run over a
        // metered connection.
        co_return false;
    }
}

bool DownloadService::isStopped(const QString& titleId) const {
    const auto it = tasks_.constFind(titleId);
    // An id without a task counts as stopped, which covers a task map cleared by
    // deleteAllDownloads() during a transfer.
    return it == tasks_.constEnd() || it->status == DownloadStatus::cancelled || it->status == DownloadStatus::paused;
}

QCoro::Task<void> DownloadService::runNext() {
    if (running_ || queue_.isEmpty()) co_return;
    // Set before the first suspension, so a pump() that arrives during the Wi-Fi check cannot
    // start a second run.
    running_ = true;
    const std::weak_ptr<bool> alive = alive_;
    if (wifiOnly_) {
        auto check = currentlyHasWifi();
        const bool wifi = co_await std::move(check);
        if (alive.expired()) co_return;
        if (!wifi) {
            qCDebug(lcDownloads).noquote() << "[DL] WiFi-only: waiting for WiFi";
            // Nothing has left the queue yet, so the tasks stay queued until a connectivity
            // change, a new enqueue or switching the flag off pumps again.
            running_ = false;
            co_return;
        }
    }
    // A cancel during the Wi-Fi check may have emptied the queue.
    if (queue_.isEmpty()) {
        running_ = false;
        co_return;
    }
    // Cleared only now, when a new task is about to become active, so a request meant for the
    // previous transfer cannot stop this one.
    cancelRequested_ = false;
    const QString id = queue_.takeFirst();
    active_ = id;
    tasks_[id].status = DownloadStatus::downloading;
    emitUpdate(id);
    emitQueueChanged();

    std::exception_ptr failure;
    try {
        auto transfer = downloadWithRetry(id);
        co_await std::move(transfer);
        if (alive.expired()) co_return;
        // Both checks are needed. A task cancelled during a retry wait can be enqueued again
        // before the wait ends; its status is then queued, and only the flag tells that this run
        // was stopped.
        if (!cancelRequested_ && !isStopped(id)) {
            const DownloadTask task = tasks_.value(id);
            // Written before the status changes, so a task reads as completed only once its row is
            // stored. An exception from here is caught below and fails the task.
            writeOfflineRow(task, downloadFilePath(task.titleId, task.quality).value_or(QString()));
            if (!cancelRequested_ && !isStopped(id)) {
                tasks_[id].status = DownloadStatus::completed;
                emitCompleted(id);
                qCDebug(lcDownloads).noquote() << "[DL] completed " + id;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) co_return;
    // After a cancel or pause the status set there stands and no failure is reported. The
    // contains() check keeps operator[] from creating an empty task for an id that was removed.
    if (failure && !cancelRequested_ && tasks_.contains(id)) {
        DownloadTask& task = tasks_[id];
        task.status = DownloadStatus::failed;
        task.error = errorText(failure);
        emitFailed(id);
        qCDebug(lcDownloads).noquote() << "[DL] failed " + id + QStringLiteral(": ") + *task.error;
    }
    active_.reset();
    // Both fields are reset before the signal, so its receivers see an idle service and may
    // enqueue at once.
    running_ = false;
    emitQueueChanged();
    // The next task starts from the event loop, not from here: this code may be running inside
    // cancel(), which has yet to delete the old partial file.
    Clock::singleShot(kPumpDelayMs, this, [this] { pump(); });
}

// The id is taken by value because the coroutine outlives the caller's argument. Normal return
// means either done or cancelled, and runNext() tells them apart by the flag and the status.
QCoro::Task<void> DownloadService::downloadWithRetry(QString titleId) {
    const std::weak_ptr<bool> alive = alive_;
    std::exception_ptr last;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Catches a cancel or pause made during the wait, when there is no live transfer to tear
        // down.
        if (cancelRequested_) co_return;
        bool cancelled = false;
        try {
            auto once = downloadOnce(titleId);
            co_await std::move(once);
            co_return;
        } catch (const CancelledError&) {
            // The handlers only note the outcome, because C++ does not allow co_await inside a
            // catch block; the wait follows below.
            cancelled = true;
        } catch (const NonRetryableError&) {
            throw;
        } catch (...) {
            last = std::current_exception();
        }
        if (alive.expired() || cancelled || cancelRequested_) co_return;
        if (attempt < kAttempts) {
            // 2 s after the first attempt and 4 s after the second; the third failure leaves the
            // loop without waiting.
            const int waitSeconds = attempt == 1 ? 2 : 4;
            qCDebug(lcDownloads).noquote() << QStringLiteral("[DL] %1 attempt %2/%3 failed: %4; retrying in %5s")
                                      .arg(titleId)
                                      .arg(attempt)
                                      .arg(kAttempts)
                                      .arg(errorText(last))
                                      .arg(waitSeconds);
            auto pause = Clock::sleep(waitSeconds * 1000);
            co_await pause;
            if (alive.expired()) co_return;
        }
    }
    // The last error is nested with its own prefix, so three HTTP 500 replies end as "Exception:
    // Download failed after 3 attempts: Exception: HTTP 500".
    throw DownloadFailure(utf8(QStringLiteral("Download failed after %1 attempts: ").arg(kAttempts) + errorText(last)));
}

QCoro::Task<void> DownloadService::downloadOnce(QString titleId) {
    const std::weak_ptr<bool> alive = alive_;
    // A copy, because the map may change while this coroutine is suspended.
    const DownloadTask snapshot = tasks_.value(titleId);
    const std::optional<QString> path = downloadFilePath(snapshot.titleId, snapshot.quality);
    if (!path) throw NonRetryableError("no usable file name for this lecture");

    // The file itself records the progress: whatever an earlier attempt or run left on disk is the
    // point to resume from.
    qint64 offset = QFileInfo::exists(*path) ? QFileInfo(*path).size() : 0;
    tasks_[titleId].downloadedBytes = offset;

    HttpRequest request;
    request.url = QUrl(snapshot.url);
    // With 1000 bytes on disk, numbered 0 to 999, this asks for "bytes=1000-".
    if (offset >= 1) request.headers.set(QByteArray("range"), QByteArray("bytes=") + QByteArray::number(offset) + "-");
    // Asks for the body uncompressed, since offsets and lengths here count bytes of the file as
    // stored.
    request.headers.set("accept-encoding", "identity");
    request.headers.set("user-agent", kUserAgent);
    request.headers.set(QStringLiteral("Referer"), webOrigin() + QLatin1Char('/'));

    auto opening = client().open(request, kConnectTimeoutMs, kIdleTimeoutMs);
    DownloadResponsePtr response = co_await std::move(opening);
    if (alive.expired()) co_return;
    // While the request was opening there was no live_ to tear down, so a cancel could only set
    // the flag; the reply is dropped here.
    if (cancelRequested_) {
        response->abort();
        throw CancelledError();
    }

    const int status = response->statusCode();
    if (status == 200) {
        if (offset >= 1) {  // the server ignored the range: start again from zero
            // The body now starts at byte 0, and appending it to the old bytes would spoil the
            // file.
            QFile::remove(*path);
            offset = 0;
            tasks_[titleId].downloadedBytes = 0;
        }
    } else if (status == 206) {
        // appended to the partial file below
    } else if (status == 416) {
        const std::optional<qint64> total = rangeTotal(response->headers().value("content-range"));
        response->abort();
        // Only a file of exactly the server's length is complete; a longer one is some other
        // file and is replaced like any stale partial.
        if (total && offset == *total) {
            DownloadTask& task = tasks_[titleId];
            task.totalBytes = *total;
            task.downloadedBytes = *total;
            co_return;
        }
        // With the file gone, the next attempt finds offset 0 and sends no range.
        QFile::remove(*path);
        throw DownloadFailure("HTTP 416 — local partial stale, restarting");
    } else if (status == 403 || status == 404 || status == 410) {
        response->abort();
        // This type passes straight through downloadWithRetry(), while the other statuses below
        // are tried again.
        throw NonRetryableError(utf8(QStringLiteral("HTTP %1 — video unavailable").arg(status)));
    } else {
        response->abort();
        throw DownloadFailure(utf8(QStringLiteral("HTTP %1").arg(status)));
    }

    // A 206 reply gives the length of the rest only: 4000 bytes to come plus 1000 on disk make
    // 5000. After a 200 the offset is 0. Without a length the total is left as it was.
    if (response->contentLength() > 0) tasks_[titleId].totalBytes = response->contentLength() + offset;

    auto file = std::make_unique<QFile>(*path);
    const QIODevice::OpenMode mode = offset < 1 ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append);
    if (!file->open(mode)) {
        response->abort();
        throw DownloadFailure(utf8(QStringLiteral("could not open the download file: ") + file->errorString()));
    }

    // Installed only once the file is open. From here on a cancel or pause ends the transfer
    // through tearDownActive().
    live_ = std::make_unique<Live>();
    live_->response = std::move(response);
    live_->file = std::move(file);
    live_->completion = std::make_shared<Completion>();
    // Own reference for this coroutine and the handlers, since tearDownActive() may take live_
    // away during the wait.
    const std::shared_ptr<Completion> completion = live_->completion;
    DownloadResponse* reply = live_->response.get();

    connect(reply, &DownloadResponse::dataReceived, this, [this, titleId, completion](const QByteArray& chunk) {
        // Drops chunks that arrive after a cancel or belong to another transfer.
        if (cancelRequested_ || !live_ || live_->completion != completion || !live_->file) return;
        // A short write, as on a full disk, counts as a failure; going on would leave a gap in the
        // file.
        if (live_->file->write(chunk) != chunk.size()) {
            const QString message = QStringLiteral("could not write the download file: ") + live_->file->errorString();
            live_->file->close();
            live_->response->abort();
            // Comes last because it resumes downloadOnce() within this call, and live_ is released
            // there.
            completion->fail(std::make_exception_ptr(DownloadFailure(utf8(message))));
            return;
        }
        auto it = tasks_.find(titleId);
        if (it == tasks_.end()) return;
        it->downloadedBytes += chunk.size();
        const qint64 now = Clock::nowMs();
        // Chunks at 0, 200 and 600 ms are reported at 0 and 600; the one that reaches 100 % is
        // reported at once.
        if (!live_->updated || now - live_->lastUpdateMs >= kProgressIntervalMs || it->progressPercent() >= 100) {
            live_->updated = true;
            live_->lastUpdateMs = now;
            emitUpdate(titleId);
        }
    });
    connect(reply, &DownloadResponse::finished, this, [this, completion] {
        if (!live_ || live_->completion != completion) return;
        // The file is flushed and closed before the coroutine wakes, because runNext() then
        // records it as an offline copy.
        live_->file->flush();
        live_->file->close();
        live_->response->close();
        completion->complete();
    });
    connect(reply, &DownloadResponse::failed, this, [this, completion](const QString& error) {
        if (!live_ || live_->completion != completion) return;
        live_->file->close();
        live_->response->abort();
        completion->fail(std::make_exception_ptr(DownloadNetworkError(utf8(error))));
    });
    // Called after the handlers are connected, so a body delivered at once is not missed.
    reply->startBody();

    CompletionAwaiter awaiter{completion};  // named: GCC 12 mishandles temporaries in co_await
    co_await awaiter;
    if (alive.expired()) co_return;
    // After a cancel or pause live_ has already been moved out; the comparison keeps this from
    // releasing a transfer that is not its own.
    if (live_ && live_->completion == completion) live_.reset();
    if (completion->error) std::rethrow_exception(completion->error);
    // A teardown settles without an error, just like a finished body, so only the flag tells the
    // two apart.
    if (cancelRequested_) throw CancelledError();
}

void DownloadService::writeOfflineRow(const DownloadTask& task, const QString& path) {
    VideoOfflineDataModel row;
    row.title = task.title;
    row.titleId = task.titleId;
    row.categoryId = task.categoryId;
    row.subCategoryId = task.subCategoryId;
    row.topicId = task.topicId;
    row.videoPath = path;
    row.categoryName = QString();
    row.subCategoryName = QString();
    DbHelper().insertVideo(row);
}

// ---- cancel, pause, Wi-Fi ------------------------------------------------------------------------

void DownloadService::tearDownActive() {
    if (!live_) return;
    // Taken out of the member first, so handlers and the resumed coroutine find no live transfer.
    std::unique_ptr<Live> live = std::move(live_);
    if (live->response) {
        // Disconnected before the abort, so nothing the reply emits from now on can reach the
        // handlers.
        live->response->disconnect(this);
        live->response->abort();
    }
    if (live->file) live->file->close();
    // Resumes the waiting transfer, which then sees the cancel request.
    if (live->completion) live->completion->complete();
}

void DownloadService::cleanupTaskFiles(const QString& titleId) {
    const DownloadTask task = tasks_.value(titleId);
    const auto path = downloadFilePath(task.titleId, task.quality);
    // The file is also kept when the stored row points to it, or when that row cannot be read.
    if (!path || !QFile::exists(*path) || isOfflineCopy(titleId, *path)) return;
    QFile::remove(*path);
}

bool DownloadService::isOfflineCopy(const QString& titleId, const QString& path) const {
    // A lecture finished in an earlier run keeps its file under the same name; enqueueing it
    // again and cancelling must not take the offline copy away from its row.
    try {
        const auto row = DbHelper().getVideoByTitleId(titleId);
        return row && row->videoPath && QFileInfo(*row->videoPath) == QFileInfo(path);
    } catch (const std::exception& e) {
        qCDebug(lcDownloads).noquote() << "[DL] offline row check failed:" << e.what();
        return true;  // when in doubt, keep the file
    }
}

void DownloadService::cancel(const QString& titleId) {
    const auto it = tasks_.constFind(titleId);
    if (it == tasks_.constEnd()) return;
    if (active_ && *active_ == titleId) {
        // The flag and status are set before the teardown, which resumes the waiting coroutines
        // inside this call; they read both to see that they were stopped. The partial file is
        // removed after the teardown has closed it.
        cancelRequested_ = true;
        tasks_[titleId].status = DownloadStatus::cancelled;
        emitUpdate(titleId);
        tearDownActive();
        cleanupTaskFiles(titleId);
    } else {
        // A queued, paused or failed task keeps its partial file: enqueueing the lecture again
        // resumes from it, and only "Delete All" removes it. A finished lecture keeps its file
        // and row.
        queue_.removeAll(titleId);
        tasks_[titleId].status = DownloadStatus::cancelled;
        emitUpdate(titleId);
    }
    emitQueueChanged();
}

void DownloadService::pauseActive() {
    if (!active_) return;
    const QString id = *active_;
    // Same order as in cancel(), but the partial file stays, so enqueueing the lecture again
    // resumes from it.
    cancelRequested_ = true;
    tasks_[id].status = DownloadStatus::paused;
    emitUpdate(id);
    tearDownActive();
    emitQueueChanged();
}

QCoro::Task<void> DownloadService::setWifiOnly(bool value) {
    const std::weak_ptr<bool> alive = alive_;
    wifiOnly_ = value;
    Preferences::instance().setBool(QString::fromLatin1(kWifiOnlyKey), value);
    if (!value) {
        pump();  // tasks held back for Wi-Fi may start now
        co_return;
    }
    // With nothing active there is nothing to pause; runNext() checks for Wi-Fi before it starts a
    // task.
    if (!active_) co_return;
    auto check = currentlyHasWifi();
    const bool wifi = co_await std::move(check);
    if (alive.expired()) co_return;
    // The transfer may have ended during the check, so active_ is tested again.
    if (!wifi && active_) pauseActive();
}

// ---- storage ---------------------------------------------------------------------------------------

QCoro::Task<QVariantMap> DownloadService::getStorageInfo() {
    qint64 total = 0;
    int count = 0;
    const QDir dir(documentsFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        // Partial downloads end in ".mp4" too, so they count towards the size and the number of
        // files.
        if (!info.filePath().endsWith(QLatin1String(".mp4"))) continue;
        const qint64 size = info.size();
        if (size < 0) continue;
        total += size;
        ++count;
    }
    constexpr double kMb = 1024.0 * 1024.0;
    constexpr double kGb = 1024.0 * 1024.0 * 1024.0;
    // Exactly 1 GiB still reads "1024 MB"; anything larger switches to GB, so 1.5 GiB reads "1.5
    // GB".
    const QString formatted = total <= static_cast<qint64>(kGb) ? QString::number(total / kMb, 'f', 0) + QStringLiteral(" MB")
                                                                : QString::number(total / kGb, 'f', 1) + QStringLiteral(" GB");
    co_return QVariantMap{{QStringLiteral("totalBytes"), total},
                          {QStringLiteral("totalMB"), QString::number(total / kMb, 'f', 0)},
                          {QStringLiteral("totalGB"), QString::number(total / kGb, 'f', 2)},
                          {QStringLiteral("fileCount"), count},
                          {QStringLiteral("formatted"), formatted}};
}

QCoro::Task<void> DownloadService::deleteAllDownloads() {
    // The active transfer is stopped before the sweep, so that its file is no longer being
    // written.
    if (active_) cancel(*active_);
    queue_.clear();
    const QDir dir(documentsFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        // Goes by the file name and not by the task list, so files left from earlier runs are
        // removed as well. Other ".mp4" files stay.
        if (info.filePath().endsWith(QLatin1String(".tmp.mp4"))) QFile::remove(info.filePath());
    }
    try {
        DbHelper db;
        for (const QString& titleId : db.getAllDownloadedVideoTitleIds()) db.deleteVideoByTitleId(titleId);
    } catch (const std::exception& e) {
        // A database error is only logged; the task lists below are cleared all the same.
        qCDebug(lcDownloads).noquote() << "[DL] deleteAll rows failed:" << e.what();
    }
    tasks_.clear();
    order_.clear();
    emitQueueChanged();
    co_return;
}

// ---- events ----------------------------------------------------------------------------------------

void DownloadService::emitUpdate(const QString& titleId) {
    const auto it = tasks_.constFind(titleId);
    if (it == tasks_.constEnd()) return;
    // A copy, because receivers may change the task map while the signals are being delivered.
    const DownloadTask task = *it;
    emit updates(task);
    if (task.status == DownloadStatus::downloading)
        emit progressChanged(task.titleId, task.progressPercent(), task.downloadedBytes, task.totalBytes);
}

void DownloadService::emitCompleted(const QString& titleId) {
    const DownloadTask task = tasks_.value(titleId);
    // The specific signal goes out before the general update, both with the same copy of the task;
    // emitFailed() keeps the same order.
    emit completed(task);
    emit updates(task);
}

void DownloadService::emitFailed(const QString& titleId) {
    const DownloadTask task = tasks_.value(titleId);
    emit failed(task);
    emit updates(task);
}

void DownloadService::emitQueueChanged() { emit queueChanges(); }
