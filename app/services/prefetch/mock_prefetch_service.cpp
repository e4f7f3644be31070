/*
 * Keeps a schedule of mock exams and downloads their question papers when Wi-Fi is reported.
 * initialize loads the schedule and subscribes to connectivity; each Wi-Fi report then starts
 * runScheduledDownloads, which fetches the papers one after another and merges the results into
 * schedule_ at the end. Changes go through publish, which signals listeners, and persist, which
 * saves the schedule. Many steps suspend at co_await, so schedule_ may differ after each of them.
 */
#include "app/services/prefetch/mock_prefetch_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/private_folder.h"
#include "app/services/device/device_capacity_service.h"
#include "app/services/prefetch/prefetch_log.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/safe_file_name.h"
#include "app/services/storage/stored_token.h"

namespace {

// Gives -1 when the exam is not listed; callers test for that before indexing.
int indexOf(const QList<MockPrefetchEntry>& list, const QString& examId) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].examId == examId) return i;
    return -1;
}

}  // namespace

MockPrefetchService& MockPrefetchService::instance() {
    static MockPrefetchService service;
    return service;
}

QString MockPrefetchService::folder() {
    return AppDocumentsFolder::filePath(QStringLiteral("mock_prefetch"));
}

// An empty result means that no file name could be made from the id, so callers must check for it
// before touching the disk.
QString MockPrefetchService::filePath(const QString& examId) {
    return SafeFileName::pathFor(folder(), examId, QStringLiteral(".json")).value_or(QString());
}

QCoro::Task<void> MockPrefetchService::initialize() {
    // Loaded before the subscription, so the first Wi-Fi report already finds the stored schedule.
    // A repeated call reloads it but does not connect again, which would run the handler twice per
    // report.
    loadFromPrefs();
    if (subscribed_) co_return;
    subscribed_ = true;
    auto& monitor = ConnectivityMonitor::instance();
    connect(&monitor, &ConnectivityMonitor::changed, this, &MockPrefetchService::handleConnectivity);
    monitor.startListening();
}

void MockPrefetchService::handleConnectivity(const QStringList& kinds) {
    if (!kinds.contains(QStringLiteral("wifi"))) return;
    // Starts the run without waiting for it. The service is passed as a parameter because
    // parameters are copied into the coroutine, whereas a capture would vanish with the temporary
    // lambda at the first suspension.
    [](MockPrefetchService* self) -> QCoro::Task<void> {
        auto run = self->runScheduledDownloads();
        co_await std::move(run);
    }(this);
}

void MockPrefetchService::loadFromPrefs() {
    QList<MockPrefetchEntry> loaded;
    const QString stored = Preferences::instance().getString(QLatin1String(kScheduleKey)).value_or(QString());
    // With nothing stored this is a null value, which is not an array, so an empty schedule is
    // published.
    const Json decoded = stored.isEmpty() ? Json() : json_kit::parse(stored.toUtf8());
    if (decoded.is_array()) {
        for (const Json& item : decoded) {
            // One damaged record costs only itself, not the rest of the schedule.
            const std::optional<MockPrefetchEntry> entry = MockPrefetchEntry::fromJson(item);
            if (!entry) continue;
            const int at = indexOf(loaded, entry->examId);
            // A later record for the same exam replaces the earlier one in its place: A, B, A2
            // loads as A2, B.
            if (at >= 0) loaded[at] = *entry;
            else loaded.append(*entry);
        }
    }
    publish(loaded);
}

void MockPrefetchService::publish(QList<MockPrefetchEntry> schedule) {
    // An equal schedule raises no signal, so a run that achieved nothing does not disturb
    // listeners.
    if (schedule == schedule_) return;
    schedule_ = std::move(schedule);
    emit scheduleChanged();
}

void MockPrefetchService::persist() {
    Json array = Json::array();
    for (const MockPrefetchEntry& entry : schedule_) array.push_back(entry.toJson());
    Preferences::instance().setString(QLatin1String(kScheduleKey), QString::fromStdString(array.dump()));
}

QCoro::Task<std::optional<Json>> MockPrefetchService::loadCachedPayload(QString examId) {
    const QString path = filePath(examId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) co_return std::nullopt;
    const Json decoded = json_kit::parse(file.readAll());
    if (decoded.is_discarded() || !decoded.is_object()) co_return std::nullopt;
    co_return decoded;
}

// Every failure comes back as false, and the entry stays not ready, so a later run tries it again.
QCoro::Task<bool> MockPrefetchService::download(QString examId) {
    try {
        const QUrl url(EndPoints::api(QStringLiteral("/masterExam/") + EndPoints::encodeSegment(examId) + QStringLiteral("/questions")));
        auto request = resilient_http_shim::get(url, StoredToken::authorize());
        const HttpReply reply = co_await std::move(request);
        if (reply.statusCode != 200) co_return false;
        const QString path = filePath(examId);
        if (path.isEmpty() || !PrivateFolder::ensure(folder())) throw std::runtime_error("no folder for the paper");
        // The body goes to a temporary file that replaces the target only on commit, so a failed
        // write leaves an earlier paper intact. The length comparison catches a short write.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() || !file.commit())
            throw std::runtime_error(QStringLiteral("cannot write %1").arg(QFileInfo(path).fileName()).toStdString());
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcPrefetch).noquote() << QStringLiteral("MockPrefetch download failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> MockPrefetchService::runScheduledDownloads() {
    // The flag is tested and set before the first co_await, so a second Wi-Fi report during a run
    // returns here. The scope guard clears it on every exit, exceptions included.
    if (running_) co_return;
    running_ = true;
    const auto guard = qScopeGuard([this] { running_ = false; });
    // Iterates over a copy because schedule_ can be replaced during the awaits below, which would
    // break a loop over it.
    const QList<MockPrefetchEntry> snapshot = schedule_;
    QList<MockPrefetchEntry> done;
    auto& capacity = DeviceCapacityService::instance();
    for (const MockPrefetchEntry& entry : snapshot) {
        if (entry.ready) continue;
        // The paper's size is unknown before the download, so a fixed allowance is checked first
        // and the real size on disk is recorded afterwards.
        auto allowed = capacity.canCache(kDownloadAllowanceBytes);
        if (!co_await std::move(allowed)) continue;
        auto fetch = download(entry.examId);
        if (!co_await std::move(fetch)) continue;
        MockPrefetchEntry readyEntry = entry;
        readyEntry.ready = true;
        readyEntry.cachedAt = Clock::now();
        readyEntry.fileBytes = QFileInfo(filePath(entry.examId)).size();
        done.append(readyEntry);
        auto report = capacity.recordCacheWrite(readyEntry.fileBytes);
        co_await std::move(report);
    }
    // Merges into the schedule as it stands now. If A and B were downloaded but B was unscheduled
    // meanwhile, only A is found and updated, and B is not brought back.
    QList<MockPrefetchEntry> current = schedule_;
    for (const MockPrefetchEntry& readyEntry : done) {
        const int at = indexOf(current, readyEntry.examId);
        if (at >= 0) current[at] = readyEntry;
    }
    publish(current);
    persist();
}

QCoro::Task<void> MockPrefetchService::unschedule(QString examId) {
    QList<MockPrefetchEntry> next = schedule_;
    const int at = indexOf(next, examId);
    if (at >= 0) next.removeAt(at);
    // Published before the file is touched, so listeners see the entry go without waiting for the
    // disk or the capacity record.
    publish(next);
    if (at >= 0) {
        // Exceptions from the cleanup are swallowed so that the shortened schedule is still saved
        // below.
        try {
            const QString path = filePath(examId);
            QFileInfo info(path);
            if (!path.isEmpty() && info.exists()) {
                // Read before the removal, since the size cannot be found afterwards; it is
                // reported only if the file was really removed.
                const qint64 size = info.size();
                if (QFile::remove(path)) {
                    auto report = DeviceCapacityService::instance().recordCacheDelete(size);
                    co_await std::move(report);
                }
            }
        } catch (...) {
        }
    }
    persist();
}

// subscribed_ keeps its value because the connection to the monitor stays in place. The saved
// schedule is not touched either, so initialize would load it again.
void MockPrefetchService::resetForTesting() {
    schedule_.clear();
    running_ = false;
}
