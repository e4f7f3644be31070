/*
 * Keeps writes in the "sync_queue" box and replays them to the server one at a time for the
 * signed-in user. An enqueue, a timer tick, a connectivity event, a resumed sign-in or the end of
 * init can start a flush, which clears old synced rows, takes a sorted snapshot and hands each
 * entry to replay. The reply decides how the row is rewritten: synced, one more try, failed, or
 * still waiting for a sign-in. online_ and flushing_ are shared by all these paths: the first
 * gates sending, the second keeps two flushes from overlapping. Enqueue awaits init, so the boxes
 * are set up before a row is written.
 */
#include "app/services/sync/sync_engine.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QUuid>
#include <algorithm>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/sync/conflict_resolver.h"
#include "app/services/sync/queue_sender.h"
#include "app/services/sync/sync_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
constexpr auto kQueueBox = "sync_queue";

QString currentTokenSyncEngine() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// An empty list counts as offline, as does ["none"], while ["none", "wifi"] counts as online.
bool anyConnection(const QStringList& kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [](const QString& k) { return k != QLatin1String("none"); });
}

// Gives the fallback for empty text, invalid JSON and valid JSON that is not an object, such as
// "[1,2]", so callers can rely on getting an object when their fallback is one.
Json decodedObjectOr(const QByteArray& text, Json fallback) {
    if (text.isEmpty()) return fallback;
    Json parsed = json_kit::parse(text);
    return !parsed.is_discarded() && parsed.is_object() ? parsed : fallback;
}
}  // namespace

SyncEngine& SyncEngine::instance() {
    // The engine is never deleted, so its destructor does not run during static destruction, when
    // other singletons it is connected to may already be gone.
    static SyncEngine* engine = new SyncEngine();
    return *engine;
}

SyncEngine::SyncEngine() : sender_(std::make_shared<ResilientQueueSender>(true)) {
    // The interval is only set here; ticks begin when init starts the timer, after the boxes are
    // ready.
    timer_.setInterval(kFlushIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (online_) startFlush();
    });
    connect(&SignInSession::instance(), &SignInSession::resumed, this, &SyncEngine::onResumed);
    connect(&Preferences::instance(), &Preferences::changed, this, [this](const QString& key) {
        // The pending count covers one owner's rows, so a change of user must recount it. Before
        // init this is skipped, because init makes the first count itself.
        if (key == QLatin1String("user_id") && initialized_) refreshPendingCount();
    });
}

void SyncEngine::setSender(std::shared_ptr<QueueSender> sender) { sender_ = std::move(sender); }

void SyncEngine::resetForTesting() {
    timer_.stop();
    connectivity_.reset();
    initialized_ = initializing_ = flushing_ = false;
    online_ = true;
    // Clearing the last list lets the next connectivity event through even if it equals the one
    // seen before the reset.
    lastKinds_.reset();
    pendingCount_ = 0;
}

QString SyncEngine::practiceSessionSavePath(const QString& sessionId) {
    return QStringLiteral("/practice-session/") + EndPoints::encodeSegment(sessionId) + QStringLiteral("/save");
}

// Tests run in order and the first match wins, so "/mock/mcq/answer" gives "mcq_answer", not
// "mock_submission". A path with "/mcq" but no "answer" falls through to the later tests. Case is
// ignored.
QString SyncEngine::entityTypeFromEndpoint(const QString& endpoint) {
    const QString e = endpoint.toLower();
    if (e.contains(QLatin1String("/mcq")) && e.contains(QLatin1String("answer"))) return QStringLiteral("mcq_answer");
    if (e.contains(QLatin1String("/vozaza"))) return QStringLiteral("vozaza_review");
    if (e.contains(QLatin1String("/error-book")) || e.contains(QLatin1String("/errorbook"))) return QStringLiteral("error_book_review");
    if (e.contains(QLatin1String("/bookmark"))) return QStringLiteral("bookmark");
    if (e.contains(QLatin1String("/annotation"))) return QStringLiteral("annotation");
    if (e.contains(QLatin1String("/brain"))) return QStringLiteral("brain_note");
    if (e.contains(QLatin1String("/mock"))) return QStringLiteral("mock_submission");
    return QStringLiteral("unknown");
}

QString SyncEngine::absoluteUrl(const QString& endpoint) {
    if (endpoint.startsWith(QLatin1String("http://")) || endpoint.startsWith(QLatin1String("https://"))) return endpoint;
    QString path = endpoint;
    // Drops "/api" but keeps the slash after it: "/api/bookmark/7" becomes "/bookmark/7", which is
    // then joined to the API root. An endpoint without a leading slash gets one below.
    if (path.startsWith(QLatin1String("/api/"))) path = path.mid(4);
    if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    return EndPoints::apiRoot() + path;
}

QCoro::Task<void> SyncEngine::init() {
    if (initialized_) co_return;
    if (initializing_) {
        // A second caller waits for the first set-up instead of making its own.
        SignalWait done(this, &SyncEngine::initialized);
        co_await done;
        co_return;
    }
    // Set before the first suspension, so a caller arriving while the boxes open takes the waiting
    // branch above.
    initializing_ = true;
    auto boxes = HiveBoxes::init();
    co_await std::move(boxes);
    refreshPendingCount();
    try {
        const engine::MethodChannel channel{QString::fromLatin1(engine::channels::kConnectivity)};
        auto check = channel.invoke(QStringLiteral("check"));
        online_ = anyConnection((co_await std::move(check)).toStringList());
    } catch (const std::exception&) {
        // When the check fails the link is taken as up; a send that then fails in transport sets
        // online_ to false.
        online_ = true;
    }
    connectivity_ = std::make_unique<engine::EventChannel>(QString::fromLatin1(engine::channels::kConnectivityEvents));
    connect(connectivity_.get(), &engine::EventChannel::event, this,
            [this](const QVariant& value) { handleConnectivity(value.toStringList()); });
    timer_.start();
    // Both flags change before the signal, so a waiter resumed by it already finds the engine
    // initialized.
    initialized_ = true;
    initializing_ = false;
    emit initialized();
    if (online_) startFlush();
}

void SyncEngine::handleConnectivity(const QStringList& kinds) {
    // A repeated list is ignored, so a platform that reports the same state twice does not start a
    // second flush. The first event always passes because lastKinds_ starts empty.
    if (lastKinds_ == kinds) return;
    lastKinds_ = kinds;
    online_ = anyConnection(kinds);
    if (online_) startFlush();
}

// Returns the box if it is already open, otherwise tries to open it. The result is null when
// opening throws, so every caller has to check it.
Box* SyncEngine::queueBox() const {
    if (Box* open = BoxStore::instance().box(QString::fromLatin1(kQueueBox))) return open;
    try {
        return &SecureHive::openBox(QString::fromLatin1(kQueueBox));
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString SyncEngine::currentOwner() const {
    return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString());
}

QCoro::Task<QString> SyncEngine::enqueue(QString endpoint, QString idempotencyKey, Json payload) {
    auto ready = init();
    co_await std::move(ready);
    SyncQueueEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.endpoint = endpoint;
    entry.payloadJson = json_kit::toQString(payload.dump());
    entry.createdAtMs = Clock::nowMs();
    entry.idempotencyKey = idempotencyKey;
    // The owner is stored with the row, because pendingSorted later offers the row only while that
    // same user is signed in. The token is not stored; replay reads the current one.
    entry.ownerId = currentOwner();
    try {
        Box* box = queueBox();
        if (!box) throw std::runtime_error("box sync_queue is not open");
        box->put(entry.id, entry.toMap());
        refreshPendingCount();
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[SyncEngine] enqueue put failed:" << e.what();
    }
    // If a flush is already running this one returns at once, and the new row, missing from that
    // flush's snapshot, waits for a later trigger such as the timer.
    if (online_) startFlush();
    co_return entry.id;
}

QList<SyncQueueEntry> SyncEngine::pendingSorted() const {
    QList<SyncQueueEntry> pending;
    const QString owner = currentOwner();
    try {
        Box* box = queueBox();
        if (!box) return pending;
        for (const Json& value : box->values()) {
            if (!value.is_object()) continue;
            SyncQueueEntry entry = SyncQueueEntry::fromMap(value);
            if (entry.isPending() && entry.ownerId == owner) pending.append(std::move(entry));
        }
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[SyncEngine] pendingSorted failed:" << e.what();
    }
    // A lower rank goes first, and the older row goes first within a rank: rank 0 made at 500
    // precedes rank 1 made at 100. The stable sort keeps box order for rows equal in both.
    std::stable_sort(pending.begin(), pending.end(), [](const SyncQueueEntry& a, const SyncQueueEntry& b) {
        if (a.priorityRank() != b.priorityRank()) return a.priorityRank() < b.priorityRank();
        return a.createdAtMs < b.createdAtMs;
    });
    return pending;
}

// Recounts from the box instead of adjusting a number, so the count stays right after a replay, an
// enqueue or a change of user. The signal is sent only when the value differs.
void SyncEngine::refreshPendingCount() {
    const int count = int(pendingSorted().size());
    if (count == pendingCount_) return;
    pendingCount_ = count;
    emit pendingCountChanged(count);
}

// Stores the entry under its own id, replacing the previous state of the row. Failures are logged
// and not thrown, so the stored row keeps its old state and replay still returns its result.
void SyncEngine::write(const SyncQueueEntry& entry, const char* failureText) {
    try {
        Box* box = queueBox();
        if (!box) throw std::runtime_error("box sync_queue is not open");
        box->put(entry.id, entry.toMap());
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << failureText << e.what();
    }
}

void SyncEngine::gcSynced() {
    try {
        Box* box = queueBox();
        if (!box) return;
        const qint64 cutoff = Clock::nowMs() - kSyncedKeepMs;
        for (const auto& [key, value] : box->entries()) {
            const SyncQueueEntry entry = SyncQueueEntry::fromMap(value);
            // Only synced rows are removed, however old a waiting or failed one is. A row synced
            // exactly kSyncedKeepMs ago is still kept, as the comparison is strict.
            if (entry.isSynced && entry.syncedAtMs < cutoff) box->remove(key);
        }
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[SyncEngine] gc failed:" << e.what();
    }
}

void SyncEngine::setSyncing(bool on) {
    if (flushing_ == on) return;
    flushing_ = on;
    emit isSyncingChanged(on);
}

void SyncEngine::startFlush() {
    // The engine is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda at the first suspension.
    // Exceptions are logged here because nobody awaits this task.
    [](SyncEngine* engine) -> QCoro::Task<void> {
        try {
            auto task = engine->flush();
            co_await std::move(task);
        } catch (const std::exception& e) {
            qCDebug(lcSync).noquote() << "[SyncEngine] flush failed:" << e.what();
        }
    }(this);
}

QCoro::Task<int> SyncEngine::flush() {
    // No suspension lies between this test and setSyncing(true), so two callers on the engine's
    // thread cannot both get past it.
    if (flushing_ || !canSend()) co_return 0;
    setSyncing(true);
    int accepted = 0;
    std::exception_ptr error;
    try {
        gcSynced();
        // The list is a snapshot, so replay can rewrite rows in the box without disturbing the
        // loop, and each entry is sent at most once per flush.
        const QList<SyncQueueEntry> pending = pendingSorted();
        for (const SyncQueueEntry& entry : pending) {
            // Checked again before each entry, since the link, the token or the sign-in hold can
            // change while the previous send is awaited.
            if (!online_ || !canSend()) break;
            auto task = replay(entry);
            const Result result = co_await std::move(task);
            if (result == Result::Accepted) ++accepted;
            refreshPendingCount();
            if (result == Result::Unauthorized) break;  // the rest waits with it
        }
    } catch (...) {
        // The exception is held until the syncing flag and the count are restored, then rethrown.
        // Without this a failure would leave flushing_ set and block later flushes.
        error = std::current_exception();
    }
    setSyncing(false);
    refreshPendingCount();
    if (error) std::rethrow_exception(error);
    co_return accepted;
}

// Sends one entry and records the outcome in its row. The entry is taken by value so that it lives
// in the coroutine frame across the await.
QCoro::Task<SyncEngine::Result> SyncEngine::replay(SyncQueueEntry entry) {
    HttpRequest request;
    request.method = entry.method.toUpper().toLatin1();
    // Any method other than these three, including an empty one, is sent as POST.
    if (request.method != "PUT" && request.method != "DELETE" && request.method != "PATCH") request.method = "POST";
    request.url = QUrl(absoluteUrl(entry.endpoint));
    request.headers.set("Content-Type", "application/json");
    // Each try carries the same key, so the server can recognise a write it has already taken when
    // an earlier reply was lost.
    request.headers.set(QStringLiteral("X-Idempotency-Key"), entry.idempotencyKey);
    const QString token = currentTokenSyncEngine();
    if (!token.isEmpty()) request.headers.set(QStringLiteral("Authorization"), token);
    if (request.method != "DELETE") request.body = entry.payloadJson.toUtf8();

    auto retry = [&](const QString& error) {
        write(entry.copyWith({.lastError = std::optional<QString>(error), .retryCount = entry.retryCount + 1}),
              "[SyncEngine] bumpRetry failed:");
    };
    try {
        // The local copy keeps the sender alive until its reply comes, even if setSender replaces
        // it meanwhile.
        std::shared_ptr<QueueSender> sender = sender_;
        auto task = sender->send(request);
        const HttpReply reply = co_await std::move(task);
        const int status = reply.statusCode;
        if (status >= 200 && status <= 299) {
            write(entry.copyWith({.isSynced = true, .syncedAtMs = Clock::nowMs()}), "[SyncEngine] markSynced failed:");
            co_return Result::Accepted;
        }
        // A conflict is treated as already delivered: the row is marked synced and counted as
        // accepted, so it is not sent again.
        if (status == 409) {
            qCDebug(lcSync).noquote() << "[SyncEngine] 409 conflict on" << entry.endpoint << "(idempotent replay)";
            resolve409(entry, reply.body);
            write(entry.copyWith({.isSynced = true, .syncedAtMs = Clock::nowMs()}), "[SyncEngine] markSynced failed:");
            co_return Result::Accepted;
        }
        if (status == 401) {
            // Not counted against the retry limit: a refused token says nothing about the
            // answer, which waits for the next sign-in (the session ends on it, whichever sender
            // carried the request).
            SignInSession::instance().noteRefused(request.headers.value("Authorization"));
            write(entry.copyWith({.lastError = std::optional<QString>(QStringLiteral("HTTP 401"))}), "[SyncEngine] bumpRetry failed:");
            co_return Result::Unauthorized;
        }
        if (status >= 400 && status <= 499) {
            write(entry.copyWith({.lastError = std::optional<QString>(QStringLiteral("HTTP %1").arg(status)),
                                  .retryCount = entry.maxRetries}),
                  "[SyncEngine] markFailed failed:");
            co_return Result::Failed;
        }
        // Statuses not handled above, such as 503, cost one try and leave online_ as it is, so the
        // flush goes on to the next entry.
        retry(QStringLiteral("HTTP %1").arg(status));
    } catch (const TransportFailure& f) {
        // Going offline makes the flush loop stop before its next entry and the timer skip its
        // ticks, so one lost link does not use up a try on every waiting row.
        online_ = false;
        switch (f.kind()) {
        case TransportFailure::Kind::TimeOut: retry(QStringLiteral("timeout")); break;
        case TransportFailure::Kind::Connection: retry(QStringLiteral("socket")); break;
        case TransportFailure::Kind::Client: retry(QStringLiteral("client_exception")); break;
        }
    } catch (const std::exception& e) {
        retry(QStringLiteral("unknown:") + QString::fromUtf8(e.what()));
    }
    co_return Result::Failed;
}

void SyncEngine::resolve409(const SyncQueueEntry& entry, const QByteArray& body) {
    try {
        Json rawLocal = Json::object();
        // A payload that is not a JSON object is wrapped as text, so "[1,2]" becomes {"raw":
        // "[1,2]"} and the resolver still receives an object.
        rawLocal["raw"] = json_kit::toStd(entry.payloadJson);
        const Json local = decodedObjectOr(entry.payloadJson.toUtf8(), rawLocal);
        const Json server = decodedObjectOr(body, Json::object());
        const QString type = entityTypeFromEndpoint(entry.endpoint);
        const ConflictResolution resolution = ConflictResolver::resolve(type, local, server);
        ConflictResolver::logConflict(type, resolution.keptLocal, local, server);
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[SyncEngine] _resolve409 failed:" << e.what();
    }
}

bool SyncEngine::canSend() const { return !currentTokenSyncEngine().isEmpty() && !SignInSession::instance().holdsWrites(); }

// A sign-in after a refused one was confirmed: what waits goes now.
void SyncEngine::onResumed() {
    // Before init has finished nothing is started here, because init ends with a flush of its own
    // when online.
    if (online_ && initialized_ && canSend()) startFlush();
}
