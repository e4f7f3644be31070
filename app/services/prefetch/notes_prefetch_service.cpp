/*
 * Keeps PDFs of notes near the recently opened chapters on disk. Chapter opens go into a list in
 * the preferences; a Wi-Fi report or a direct call starts a pass, which takes the newest chapters
 * from that list, asks the server for their neighbours and downloads those the stored index lacks.
 * The index is read before the downloads and merged once after them. Both lists live in the
 * preferences and so outlast the process, while the window and the running flag exist in memory
 * only.
 */
#include "app/services/prefetch/notes_prefetch_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/private_folder.h"
#include "app/services/device/device_capacity_service.h"
#include "app/services/prefetch/prefetch_log.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/safe_file_name.h"
#include "app/services/storage/stored_token.h"

namespace {

// The match is exact and case-sensitive, so the monitor's kind has to be spelled "wifi".
bool includesWifi(const QStringList& kinds) { return kinds.contains(QStringLiteral("wifi")); }

// Linear search; -1 means absent, so callers compare with 0 rather than test for truth.
int indexOfKey(const QList<QPair<QString, qint64>>& index, const QString& id) {
    for (int i = 0; i < index.size(); ++i)
        if (index[i].first == id) return i;
    return -1;
}

}  // namespace

NotesPrefetchService& NotesPrefetchService::instance() {
    static NotesPrefetchService service;
    return service;
}

// Clamping turns 0 into 1 and 50 into 20, so a window set here can never be 0, the value that
// means "not set".
void NotesPrefetchService::setPrefetchWindow(int count) { window_ = qBound(1, count, 20); }

int NotesPrefetchService::resolveWindow() {
    if (window_ == 0) window_ = kDefaultWindow;
    return window_;
}

QString NotesPrefetchService::folder() {
    return AppDocumentsFolder::filePath(QStringLiteral("notes_prefetch"));
}

// An id for which no path can be formed gives an empty string, which downloadPdf treats as a
// failure.
QString NotesPrefetchService::filePath(const QString& contentId) {
    return SafeFileName::pathFor(folder(), contentId, QStringLiteral(".pdf")).value_or(QString());
}

QCoro::Task<void> NotesPrefetchService::initialize() {
    if (subscribed_) co_return;
    // Set before connecting, so a second call returns early and one report does not start the
    // handler twice.
    subscribed_ = true;
    auto& monitor = ConnectivityMonitor::instance();
    // Connected before listening starts, so a report sent during startListening already reaches
    // the handler.
    connect(&monitor, &ConnectivityMonitor::changed, this, &NotesPrefetchService::handleConnectivity);
    monitor.startListening();
}

void NotesPrefetchService::handleConnectivity(const QStringList& kinds) {
    if (includesWifi(kinds)) startPrefetchPass();
}

void NotesPrefetchService::startPrefetchPass() {
    // The lambda is a coroutine whose closure is gone once this statement ends. The service is
    // therefore passed as a parameter, which is kept in the coroutine frame, and not captured.
    [](NotesPrefetchService* self) -> QCoro::Task<void> {
        auto pass = self->runPrefetchPass();
        co_await std::move(pass);
    }(this);
}

QCoro::Task<void> NotesPrefetchService::recordChapterOpen(QString chapterId) {
    if (chapterId.isEmpty()) co_return;
    // Read and write with nothing in between, so two opens in a row are both kept.
    QStringList recent = Preferences::instance().getStringList(QLatin1String(kRecentKey)).value_or(QStringList());
    // Removing before prepending keeps ids unique: with A, B, C stored, opening C gives C, A, B.
    // With 50 other ids stored, a new one pushes out the oldest.
    recent.removeAll(chapterId);
    recent.prepend(chapterId);
    Preferences::instance().setStringList(QLatin1String(kRecentKey), recent.mid(0, kMaxRecent));
}

QCoro::Task<QStringList> NotesPrefetchService::recentChapters() {
    co_return Preferences::instance().getStringList(QLatin1String(kRecentKey)).value_or(QStringList());
}

QList<QPair<QString, qint64>> NotesPrefetchService::localIndex() {
    QList<QPair<QString, qint64>> index;
    const QString stored = Preferences::instance().getString(QLatin1String(kIndexKey)).value_or(QString());
    if (stored.isEmpty()) return index;
    const Json decoded = json_kit::parse(stored.toUtf8());
    // Text that does not parse to an object counts as an empty index, so a pass then sees no note
    // as stored.
    if (decoded.is_discarded() || !decoded.is_object()) return index;
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
        // A value that is not a number becomes 0 bytes but the entry stays, so the id still counts
        // as stored.
        const qint64 bytes = it->is_number() ? json_kit::lenientInt(*it) : 0;
        index.append({QString::fromStdString(it.key()), bytes});
    }
    return index;
}

void NotesPrefetchService::setLocalIndex(const QList<QPair<QString, qint64>>& index) {
    Json object = Json::object();
    for (const auto& [id, bytes] : index) object[id.toStdString()] = bytes;
    Preferences::instance().setString(QLatin1String(kIndexKey), QString::fromStdString(object.dump()));
}

// Every failure caught here ends in a list, empty or holding the ids read so far, so one chapter's
// failed request does not stop the pass. The id is taken by value because the coroutine still
// needs it after suspending.
QCoro::Task<QStringList> NotesPrefetchService::fetchAdjacent(QString chapterId) {
    QStringList ids;
    try {
        const QUrl url(EndPoints::api(QStringLiteral("/notes/adjacent/") + EndPoints::encodeSegment(chapterId)));
        auto request = resilient_http_shim::get(url, StoredToken::authorize());
        const HttpReply reply = co_await std::move(request);
        if (reply.statusCode != 200) co_return ids;
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded() || !body.is_object()) co_return ids;
        const Json& adjacent = json_kit::valueAt(json_kit::valueAt(body, "data"), "adjacent");
        if (!adjacent.is_array()) co_return ids;
        for (const Json& item : adjacent)
            if (item.is_string()) ids << QString::fromStdString(item.get<std::string>());
    } catch (const std::exception& e) {
        qCDebug(lcPrefetch).noquote() << QStringLiteral("NotesPrefetch.adjacent(%1) failed: %2").arg(chapterId, QString::fromUtf8(e.what()));
    }
    co_return ids;
}

// Gives the bytes written, or 0 on a failure it detects itself; exceptions from the request go on
// to the caller, which catches them per note.
QCoro::Task<qint64> NotesPrefetchService::downloadPdf(QString contentId) {
    const QUrl url(EndPoints::api(QStringLiteral("/notes/") + EndPoints::encodeSegment(contentId) + QStringLiteral("/pdf")));
    auto request = resilient_http_shim::get(url, StoredToken::authorize());
    const HttpReply reply = co_await std::move(request);
    if (reply.statusCode != 200) co_return 0;
    const QString path = filePath(contentId);
    if (path.isEmpty() || !PrivateFolder::ensure(folder())) co_return 0;
    // QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted write
    // never leaves a partial PDF under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) co_return 0;
    if (file.write(reply.body) != reply.body.size() || !file.commit()) co_return 0;
    // Emitted only after the commit, so a listener finds the finished file at the path.
    emit pdfStored(contentId, path);
    co_return reply.body.size();
}

QCoro::Task<void> NotesPrefetchService::runPrefetchPass() {
    if (passRunning_) co_return;
    passRunning_ = true;
    // Tested and set above without suspending in between; the guard clears the flag on every way
    // out, early returns and exceptions included.
    const auto guard = qScopeGuard([this] { passRunning_ = false; });

    auto recentTask = recentChapters();
    const QStringList recent = co_await std::move(recentTask);
    if (recent.isEmpty()) co_return;
    const QStringList around = recent.mid(0, resolveWindow());
    QStringList candidates;
    for (const QString& chapter : around) {
        auto adjacentTask = fetchAdjacent(chapter);
        const QStringList adjacent = co_await std::move(adjacentTask);
        for (const QString& id : adjacent)
            if (!around.contains(id) && !candidates.contains(id)) candidates << id;
    }

    QList<QPair<QString, qint64>> stored;
    const QList<QPair<QString, qint64>> known = localIndex();
    auto& capacity = DeviceCapacityService::instance();
    for (const QString& id : candidates) {
        // Known notes are skipped before the capacity question, so they cost neither a request nor
        // allowance.
        if (indexOfKey(known, id) >= 0) continue;
        auto allowed = capacity.canCache(kDownloadAllowanceBytes);
        // The size is unknown before the download, so a fixed allowance is asked for. A refusal
        // ends the downloads, but the notes already stored still reach the index below.
        if (!co_await std::move(allowed)) break;
        try {
            auto download = downloadPdf(id);
            const qint64 bytes = co_await std::move(download);
            if (bytes > 0) {
                stored.append({id, bytes});
                auto report = capacity.recordCacheWrite(bytes);
                co_await std::move(report);
            }
        } catch (const std::exception& e) {
            qCDebug(lcPrefetch).noquote() << QStringLiteral("NotesPrefetch.download(%1) failed: %2").arg(id, QString::fromUtf8(e.what()));
        }
    }

    // Merge into the index as it is now, so nothing recorded meanwhile is overwritten.
    QList<QPair<QString, qint64>> index = localIndex();
    for (const auto& entry : stored) {
        const int at = indexOfKey(index, entry.first);
        if (at >= 0) index[at].second = entry.second;
        else index.append(entry);
    }
    setLocalIndex(index);
}

// Adds up sizes as files go, reports the sum, then drops the index. A missing folder gives 0 and
// still clears the index.
QCoro::Task<qint64> NotesPrefetchService::wipe() {
    qint64 total = 0;
    const QDir dir(folder());
    if (dir.exists()) {
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& info : files) {
            // Read before the removal, since the file has no size to ask for afterwards.
            const qint64 size = info.size();
            if (!QFile::remove(info.absoluteFilePath())) {
                qCDebug(lcPrefetch).noquote() << QStringLiteral("NotesPrefetch.wipe failed: cannot delete ") + info.fileName();
                co_return total;  // nothing is reported for a wipe that stopped half-way
            }
            total += size;
        }
    }
    auto report = DeviceCapacityService::instance().recordCacheDelete(total);
    co_await std::move(report);
    Preferences::instance().remove(QLatin1String(kIndexKey));
    co_return total;
}

// The subscription flag is left alone because the connection itself remains; clearing it would let
// initialize connect a second time.
void NotesPrefetchService::resetForTesting() {
    window_ = 0;
    passRunning_ = false;
}
