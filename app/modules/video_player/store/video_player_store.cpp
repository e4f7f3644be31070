#include "app/modules/video_player/store/video_player_store.h"
#include "app/core/signal_wait.h"
#include "app/modules/video_player/store/legacy_player_rules.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/modules/video_player/store/video_list_race.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/store/video_save_for_later.h"
#include "app/services/handoff/handoff_registry.h"

namespace vpr = video_player_rules;

namespace {

QString videoPlayerStoreError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("The player stopped with an unknown error.");
    }
}

}  // namespace

VideoPlayerStore::VideoPlayerStore(VideoPlayerInputs inputs, VideoPlayerBackend* backend, Services services, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), backend_(backend), services_(std::move(services)), finished_(inputs_.completed) {
    savedForLater_ = inputs_.savedForLater;
    if (services_.startSpeed) speed_ = vpr::clampSpeed(*services_.startSpeed);
}

VideoPlayerStore::~VideoPlayerStore() {
    if (opened_ && !closed_ && services_.handoff) services_.handoff->pop(this);
}

void VideoPlayerStore::open() {
    // No picture-in-picture actions or hand-off signals are wired: the desktop host raises none
    // (its player has no system picture-in-picture window to rewind, skip or pause from).
    if (opened_) return;
    opened_ = true;
    if (services_.handoff) services_.handoff->push(this);
    startTask(QStringLiteral("video player records the open"), recordOpenInRecents());
    askSavedPosition();
    startTask(QStringLiteral("video player starts"), initPlayer());
    startTask(QStringLiteral("video player enrichment"), loadEnrichment());
    startTask(QStringLiteral("video player chapters"), loadApiChapters());
}

void VideoPlayerStore::close() {
    if (closed_) return;
    // The last save reads position and duration now, before the player goes.
    if (opened_) startTask(QStringLiteral("video player saves on close"), saveProgress());
    if (opened_) legacyClose();
    closed_ = true;
    if (opened_ && services_.handoff) services_.handoff->pop(this);
    saveTimer_.reset();
    if (backend_) disconnect(backend_, nullptr, this, nullptr);
    if (wakeLockOn_) {
        wakeLockOn_ = false;
        if (services_.wakeLock) services_.wakeLock(false);
    }
    ready_ = false;
}

bool VideoPlayerStore::playing() const { return ready_ && backend_ && backend_->value().playing; }
qint64 VideoPlayerStore::positionSeconds() const { return ready_ && backend_ ? backend_->value().positionMs / 1000 : 0; }
qint64 VideoPlayerStore::durationSeconds() const { return ready_ && backend_ ? lengthMs() / 1000 : 0; }

qint64 VideoPlayerStore::lengthMs() const {
    if (!backend_) return 0;
    if (services_.proxyLink && !topicDetail_.isEmpty() && topicDetail_.first().duration.value_or(0) > 0)
        return *topicDetail_.first().duration * 1000;
    return backend_->value().durationMs;
}

QList<vpr::Chapter> VideoPlayerStore::chapters() const { return vpr::chapters(serverChapters_, enrichment_); }
int VideoPlayerStore::currentChapterIndex() const { return vpr::currentChapter(chapters(), positionSeconds()); }

// ---- source and start --------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> VideoPlayerStore::resolveSource() {
    const QString key = inputs_.lectureKey();
    // The older route says in the log which source it takes.
    const bool older = bool(services_.proxyLink);
    if (older) qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAY] checking offline for titleId=") + key;
    if (!key.isEmpty() && services_.downloadedFile) {
        try {
            if (auto path = services_.downloadedFile(key); path && !path->isEmpty()) {
                if (QFileInfo(*path).isFile()) {
                    offline_ = true;
                    co_return *path;
                }
                if (services_.offlineCopyMissing) {
                    qCDebug(lcVideoPlayer).noquote() << "[PLAY] offline file missing on disk — falling back to online";
                    services_.offlineCopyMissing(key);
                }
            }
        } catch (const std::exception& e) {
            qCDebug(lcVideoPlayer).noquote() << "Offline source resolve failed:" << e.what();
        }
    }
    QString address;
    if (older) {
        QPointer<VideoPlayerStore> self(this);
        if (!inputs_.videoUrl.isEmpty()) {
            auto proxied = services_.proxyLink(inputs_.videoUrl);
            address = co_await std::move(proxied);
            if (!self) co_return std::nullopt;
        } else {
            qCDebug(lcVideoPlayer).noquote() << "[Desktop] videoPlayUrl is null or empty, skipping fetch";
        }
        if (address.isEmpty() && !inputs_.hlsUrl.isEmpty()) {
            address = inputs_.hlsUrl;
            qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAY] online HLS: ") + address;
        } else if (address.isEmpty() && services_.fallbackStream) {
            if (const auto [rendition, link] = services_.fallbackStream(); !link.isEmpty()) {
                address = link;
                qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAY] online MP4 quality=") + rendition;
            }
        }
    } else {
        address = inputs_.videoUrl.isEmpty() ? inputs_.hlsUrl : inputs_.videoUrl;
    }
    if (address.isEmpty()) {
        QPointer<VideoPlayerStore> self(this);
        auto fromList = addressFromServerList();
        address = co_await std::move(fromList);
        if (!self) co_return std::nullopt;
    }
    if (older && address.isEmpty()) qCDebug(lcVideoPlayer).noquote() << "[PLAY] no source available";
    // Only a web address streams: a path or another scheme from a link never reaches the player.
    if (address.isEmpty() || !vpr::isStreamable(address)) co_return std::nullopt;
    if (services_.backfillRecentsUrl) services_.backfillRecentsUrl(address, hlsAddress(address));
    co_return address;
}

QCoro::Task<QString> VideoPlayerStore::addressFromServerList() {
    const QString topic = inputs_.topicId.value_or(QString()).trimmed();
    const QString title = inputs_.titleId.value_or(QString()).trimmed();
    const QString content = inputs_.contentId.value_or(QString()).trimmed();
    if ((topic.isEmpty() && title.isEmpty() && content.isEmpty()) || !services_.topicDetailList) co_return QString();
    const bool byTopic = !topic.isEmpty() && !services_.lectureRowsByContentId;
    const QString lookup = byTopic ? topic : (!content.isEmpty() ? content : title);
    if (lookup.isEmpty()) co_return QString();
    const auto key = byTopic ? vpr::ListKey::topic : vpr::ListKey::contentOrTitle;
    auto race = std::make_shared<VideoListRace>();
    startTask(QStringLiteral("video player lecture list"),
              [](std::shared_ptr<VideoListRace> into, QCoro::Task<QList<VideoTopicDetailModel>> call) -> QCoro::Task<void> {
                  try {
                      into->rows = co_await std::move(call);
                  } catch (const std::exception& e) {
                      into->error = QString::fromUtf8(e.what());
                  }
                  emit into->finished();
              }(race, services_.topicDetailList(lookup)));
    if (!race->rows && !race->error) {
        QPointer<VideoPlayerStore> self(this);
        SignalWait done(race.get(), &VideoListRace::finished, std::chrono::milliseconds(services_.listTimeoutMs));
        co_await done;
        if (!self) co_return QString();
    }
    if (race->rows) {
        const QString address = vpr::addressFromRows(*race->rows, title, content, key);
        const bool older = services_.proxyLink && services_.qualitySource;
        if (vpr::isStreamable(address) || !older || race->rows->isEmpty()) co_return address;
        // The older route asks the hosted video's renditions for the lecture's first row.
        const QString videoId = race->rows->first().videoUrl.value_or(QString()).trimmed();
        if (videoId.isEmpty()) co_return address;
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] no initial source — fetching quality for videoId=") + videoId;
        QPointer<VideoPlayerStore> self(this);
        QString chosen;
        try {
            auto quality = services_.qualitySource(videoId);
            chosen = co_await std::move(quality);
        } catch (const std::exception& e) {
            qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] topic-detail fetch failed: ") + QString::fromUtf8(e.what());
        }
        if (!self) co_return QString();
        co_return chosen.isEmpty() ? address : chosen;
    }
    qCDebug(lcVideoPlayer).noquote() << "topicDetail fallback failed:" << race->error.value_or(QStringLiteral("timed out"));
    co_return QString();
}

QCoro::Task<void> VideoPlayerStore::initPlayer() {
    QPointer<VideoPlayerStore> self(this);
    auto resolving = resolveSource();
    const std::optional<QString> source = co_await std::move(resolving);
    if (!self || closed_) co_return;
    if (!source || !backend_) {
        if (!source && !services_.noSourceNotice.isEmpty() && services_.toast) services_.toast(services_.noSourceNotice, kNoSourceNoticeMs);
        fail(QStringLiteral("No video URL provided."));
        co_return;
    }
    source_ = *source;
    std::exception_ptr error;
    try {
        auto init = backend_->initialize(*source, !offline_ && hlsAddress(*source));
        co_await std::move(init);
        if (!self || closed_ || !backend_) co_return;
        if (services_.proxyLink) logReadyProbe();
        // Nothing plays before the saved place is known: a save from the beginning would
        // overwrite it.
        if (savedPositionPending_) {
            SignalWait settled(this, &VideoPlayerStore::savedPositionSettled);
            co_await settled;
            if (!self || closed_ || !backend_) co_return;
        }
        connect(backend_, &VideoPlayerBackend::valueChanged, this, &VideoPlayerStore::onTick, Qt::UniqueConnection);
        const std::optional<qint64> from = startSeconds();
        const qint64 resume = vpr::resumeAt(from, lengthMs() / 1000);
        // A lecture left at its end opens at its start again, and is still finished.
        if (from && vpr::isCompleted(false, lengthMs() / 1000, *from, true)) finished_ = true;
        if (resume > 0) {
            watched_.watchedUpTo(resume);
            startNotShown_ = resume;
            auto seek = firstSeek(resume);
            co_await std::move(seek);
            if (!self || closed_ || !backend_) co_return;
        }
        auto speed = backend_->setSpeed(speed_);
        co_await std::move(speed);
        if (!self || closed_ || !backend_) co_return;
        auto play = backend_->play();
        co_await std::move(play);
        if (!self || closed_ || !backend_) co_return;
        ready_ = true;
        loading_ = false;
        emit stateChanged();
        onTick();
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self && services_.proxyLink)
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] setupDataSource error: ") + videoPlayerStoreError(error);
    // Once the retries are spent the failure is shown rather than left as a silent, dead player:
    // with no message the student would wait on a black screen with no way to tell it failed.
    if (error && self && !closed_ && !maybeAutoRetry()) fail(videoPlayerStoreError(error));
}

// Where the student left the lecture on any device, asked beside the source so the first seek
// need not wait for it in turn. The older player keeps that record under the lecture's title id
// and asks whenever it has one; the main one asks under the effective content id, and only when
// the road chose no start of its own.
void VideoPlayerStore::askSavedPosition() {
    if (!services_.savedPosition) return;
    const bool older = bool(services_.proxyLink);
    const QString key = older ? inputs_.titleId.value_or(QString()) : inputs_.effectiveContentId();
    if (key.isEmpty() || (!older && inputs_.startGiven)) return;
    // Only an answer that can decide where play starts holds the start back: a road's own start
    // wins over the saved place.
    savedPositionPending_ = !inputs_.startGiven;
    startTask(QStringLiteral("video player reads the saved place"), fetchSavedPosition(key));
    if (!savedPositionPending_) return;
    // A server that does not answer in time leaves the lecture at its beginning.
    QPointer<VideoPlayerStore> self(this);
    Clock::singleShot(kSavedPositionWaitMs, this, [self] {
        if (!self || !self->savedPositionPending_) return;
        self->savedPositionPending_ = false;
        emit self->savedPositionSettled();
    });
}

QCoro::Task<void> VideoPlayerStore::fetchSavedPosition(QString key) {
    QPointer<VideoPlayerStore> self(this);
    const bool waitedFor = savedPositionPending_;
    std::optional<qint64> seconds;
    try {
        auto fetch = services_.savedPosition(std::move(key));
        seconds = co_await std::move(fetch);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "saved place unknown:" << e.what();
    }
    // An answer after the start gave up on it changes nothing.
    if (!self || (waitedFor && !savedPositionPending_)) co_return;
    if (seconds && *seconds > kSavedPositionMinSeconds) savedPositionSeconds_ = seconds;
    if (!waitedFor) co_return;
    savedPositionPending_ = false;
    emit savedPositionSettled();
}

// The first seek of a start. The older player logs a failing one and plays on from where the
// player stands ("[SEEK] failed: " for the route's own pause time); elsewhere it fails the start.
QCoro::Task<void> VideoPlayerStore::firstSeek(qint64 seconds) {
    if (!services_.proxyLink) {
        auto seek = backend_->seekTo(seconds * 1000);
        co_await std::move(seek);
        co_return;
    }
    const bool pauseTime = inputs_.startGiven && inputs_.resumeSeconds.value_or(0) > 0;
    QPointer<VideoPlayerStore> self(this);
    QPointer<VideoPlayerBackend> backend = backend_;
    try {
        auto seek = backend->seekTo(seconds * 1000);
        co_await std::move(seek);
    } catch (const std::exception& e) {
        const QString words = pauseTime ? QStringLiteral("[SEEK] failed: ") : QStringLiteral("[SEEK] _safeSeekTo failed: ");
        qCDebug(lcVideoPlayer).noquote() << words + QString::fromUtf8(e.what());
        if (self) startNotShown_.reset();
        co_return;
    }
    if (self) reapplySpeedAfterSeek();
}

void VideoPlayerStore::reapplySpeedAfterSeek() {
    if (services_.speedAfterSeekMs <= 0 || qFuzzyCompare(speed_, 1.0)) return;
    QPointer<VideoPlayerStore> self(this);
    Clock::singleShot(services_.speedAfterSeekMs, this, [self] {
        if (!self || self->closed_ || !self->backend_) return;
        startTask(QStringLiteral("video player speed after a seek"), [](QPointer<VideoPlayerBackend> backend, double speed) -> QCoro::Task<void> {
            if (!backend) co_return;
            try {
                auto apply = backend->setSpeed(speed);
                co_await std::move(apply);
            } catch (const std::exception& e) {
                // The speed stays as the player has it; the next seek tries again.
                qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[SEEK] speed reapply after seek failed: ") + QString::fromUtf8(e.what());
            }
        }(self->backend_, self->speed_));
    });
}

// The older player says in the log what the player reports the moment it is ready.
void VideoPlayerStore::logReadyProbe() const {
    const auto& v = backend_->value();
    qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER-DIAG] initialized event fired, _isPlayerInitialized=%1, _playerControllerBuilt=true, "
                                                       "duration=%2ms, isPlaying=%3, hasError=%4, errorDescription=%5")
                                            .arg(ready_ ? QStringLiteral("true") : QStringLiteral("false"))
                                            .arg(v.durationMs)
                                            .arg(v.playing ? QStringLiteral("true") : QStringLiteral("false"))
                                            .arg(v.error.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"))
                                            .arg(v.error.isEmpty() ? QStringLiteral("null") : v.error);
}

std::optional<qint64> VideoPlayerStore::startSeconds() const {
    if (inputs_.startGiven && inputs_.resumeSeconds.value_or(0) > 0) return inputs_.resumeSeconds;
    if (retryPositionSeconds_) return retryPositionSeconds_;
    if (!inputs_.startGiven) return savedPositionSeconds_;
    return std::nullopt;
}

// Starts the player again on the same source after a failure, keeping where it was; false when
// no retry is left (or none is wanted).
bool VideoPlayerStore::maybeAutoRetry() {
    if (retryCount_ >= services_.autoRetries || retryTimer_ || closed_) return false;
    ++retryCount_;
    if (backend_ && backend_->value().positionMs > 0) retryPositionSeconds_ = backend_->value().positionMs / 1000;
    qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] exception event — retry %1/%2").arg(retryCount_).arg(services_.autoRetries);
    ready_ = false;
    loading_ = true;
    emit stateChanged();
    retryTimer_ = std::make_unique<QObject>();
    QPointer<VideoPlayerStore> self(this);
    Clock::singleShot(retryCount_ * services_.retryStepMs, retryTimer_.get(), [self] {
        if (!self || self->closed_) return;
        self->retryTimer_.release()->deleteLater();
        qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] auto-retry ") + QString::number(self->retryCount_);
        startTask(QStringLiteral("video player retries"), self->initPlayer());
    });
    return true;
}

void VideoPlayerStore::fail(const QString& text) {
    loading_ = false;
    error_ = text;
    emit stateChanged();
}

// ---- ticks -------------------------------------------------------------------------------------

void VideoPlayerStore::onTick() {
    if (!ready_ || closed_ || !backend_ || !backend_->value().initialized) return;
    // A failure while playing: the older player starts again where it stopped.
    if (!backend_->value().error.isEmpty() && maybeAutoRetry()) return;
    const bool isPlaying = backend_->value().playing;
    const bool atEnd = backend_->value().completed;
    if (atEnd && !sawEnd_ && services_.endLine) qCDebug(lcVideoPlayer).noquote() << QStringLiteral("Video playback finished");
    sawEnd_ = atEnd;
    watched_.observe(backend_->value().positionMs, isPlaying);
    if (isPlaying) armSaveTimer();
    // Play starting (at the opening, and again after a pause) is reported with where it starts.
    // The server counts a report's move only as far as its clock ran since the report before, so
    // a seek before the first timed save, or while paused, is never taken for watching: without
    // this report a chapter chosen at once would count minutes the student never played.
    if (!wasPlaying_ && isPlaying) startTask(QStringLiteral("video player reports play starting"), saveProgress());
    // Only the older player saves at a pause (its player's pause event). The lecture player
    // saves on its timer while playing and on closing: a pause loses at most one timer's
    // stretch of the place, and only if the program dies before the screen closes.
    if (wasPlaying_ && !isPlaying && services_.saveAtPause) startTask(QStringLiteral("video player saves at pause"), saveProgress());
    if (wasPlaying_ && !isPlaying && services_.watchEventAtPause) recordWatched(positionSeconds());
    wasPlaying_ = isPlaying;
    if (isPlaying != wakeLockOn_) {
        wakeLockOn_ = isPlaying;
        if (services_.wakeLock) services_.wakeLock(isPlaying);
    }
    if (smartSpeedAuto_) applySmartSpeed();
    emitTickThrottled();
}

// At most one rebuild every 100 ms; a change inside the window is shown when it ends, so the
// last position (a seek while paused) is never left unshown.
void VideoPlayerStore::emitTickThrottled() {
    const qint64 now = Clock::monotonicMs();
    if (now - lastTickRebuildMs_ >= kTickRebuildMs) {
        lastTickRebuildMs_ = now;
        emit ticked();
        return;
    }
    if (trailingTick_) return;
    trailingTick_ = true;
    QPointer<VideoPlayerStore> self(this);
    Clock::singleShot(kTickRebuildMs - (now - lastTickRebuildMs_), this, [self] {
        if (!self) return;
        self->trailingTick_ = false;
        if (self->closed_) return;
        self->lastTickRebuildMs_ = Clock::monotonicMs();
        emit self->ticked();
    });
}

void VideoPlayerStore::armSaveTimer() {
    if (saveTimer_) return;
    saveTimer_ = std::make_unique<QObject>();
    QPointer<VideoPlayerStore> self(this);
    Clock::singleShot(services_.saveEveryMs, saveTimer_.get(), [self] {
        if (!self) return;
        // Deleting the timer's own context from inside its callback is left to the event loop.
        self->saveTimer_.release()->deleteLater();
        self->legacySaveTick();
        startTask(QStringLiteral("video player saves progress"), self->saveProgress());
    });
}

bool VideoPlayerStore::hlsAddress(const QString& address) const {
    return services_.isHls ? services_.isHls(address) : vpr::isHls(address);
}

// A progress save of the older player: nothing under 10 s or from 95 % of the length; the
// "HH:MM:SS" record unless the lecture came in completed; the watch event every 30 s of progress
// (or when the position went back).
void VideoPlayerStore::recordWatched(qint64 positionSeconds) {
    startTask(QStringLiteral("video player records the watched time"), saveWatched(positionSeconds));
}

QCoro::Task<void> VideoPlayerStore::saveWatched(qint64 positionSeconds) {
    if (!services_.lastWatched && !services_.watchEvent) co_return;
    const qint64 total = durationSeconds();
    if (!legacy_player_rules::watchedCounts(positionSeconds, total)) {
        // The two reasons a position is not saved read differently in the log.
        if (positionSeconds < 10)
            qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] watched=%1s — too short, skipping progress save").arg(positionSeconds);
        else
            qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] watched=%1s/%2s (ratio=%3) — near-complete, deferring to explicit completion path")
                                                   .arg(positionSeconds).arg(total).arg(double(positionSeconds) / double(total), 0, 'f', 2);
        co_return;
    }
    const QString clock = legacy_player_rules::clockText(positionSeconds);
    qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] saving progress: %1 (watched=%2s, total=%3s, isCompleted=%4)")
                                           .arg(clock).arg(positionSeconds).arg(total).arg(inputs_.completed ? QStringLiteral("true") : QStringLiteral("false"));
    const QString id = inputs_.effectiveContentId();
    if (id.isEmpty()) {
        qCInfo(lcVideoPlayer).noquote() << "[PLAYER] contentId is empty, skipping progress save";
        co_return;
    }
    // Both requests start here, the record first; only the record is waited for (the watch
    // event's failure never holds up a leave that waits on the save).
    std::optional<QCoro::Task<void>> save;
    if (services_.lastWatched && !inputs_.completed) save.emplace(services_.lastWatched(id, clock));
    if (services_.watchEvent && legacy_player_rules::watchEventDue(lastTrackedSecond_, positionSeconds)) {
        lastTrackedSecond_ = positionSeconds;
        startTask(QStringLiteral("video player watch event"), services_.watchEvent(total, id, positionSeconds));
    }
    if (!save) co_return;
    co_await std::move(*save);
    qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] progress saved successfully: ") + clock;
}

QCoro::Task<void> VideoPlayerStore::saveWatchedNow() {
    auto save = saveWatched(positionSeconds());
    co_await std::move(save);
}

// Every save tick while playing: the progress record, then, once per opening, the planner's
// completion check when 80 % is reached.
void VideoPlayerStore::legacySaveTick() {
    if (closed_ || !backend_ || !backend_->value().playing) return;
    const qint64 p = positionSeconds(), d = durationSeconds();
    if (p == 0) return;
    recordWatched(p);
    if (completionChecked_ || !services_.completionCheck || !legacy_player_rules::completionCheckDue(p, d)) return;
    completionChecked_ = true;
    startTask(QStringLiteral("video player completion check"), services_.completionCheck());
}

// Closing: the position of the moment goes to the progress record and, from 5 minutes on, the
// planner hears the lecture was studied (only with a content id of its own).
void VideoPlayerStore::legacyClose() {
    const qint64 p = positionSeconds();
    recordWatched(p);
    const QString contentId = inputs_.contentId.value_or(QString());
    const auto minutes = legacy_player_rules::doneMinutes(p);
    if (services_.contentDone && !contentId.isEmpty() && minutes)
        startTask(QStringLiteral("video player content done"), services_.contentDone(contentId, *minutes));
    topicDetail_.clear();
    if (services_.releaseOnClose) services_.releaseOnClose();
}

void VideoPlayerStore::applySmartSpeed() {
    const auto suggestion = vpr::speedSuggestionAt(enrichment_, positionSeconds());
    if (suggestion) {
        const QString key = QStringLiteral("%1:%2:%3").arg(suggestion->startSeconds).arg(suggestion->endSeconds).arg(suggestion->speed);
        if (key == lastSuggestionKey_ || qAbs(suggestion->speed - speed_) <= 0.01) return;
        lastSuggestionKey_ = key;
        speed_ = vpr::clampSpeed(suggestion->speed);
        startTask(QStringLiteral("video player smart speed"), backend_->setSpeed(speed_));
        emit stateChanged();
        if (services_.toast)
            services_.toast(QStringLiteral("Smart Speed: ") + vpr::fmtSpeed(speed_) + QStringLiteral("× — ") + suggestion->reason, std::nullopt);
        return;
    }
    if (lastSuggestionKey_.isEmpty()) return;
    lastSuggestionKey_.clear();
    if (speed_ != 1.0) {
        speed_ = 1.0;
        startTask(QStringLiteral("video player smart speed ends"), backend_->setSpeed(1.0));
        emit stateChanged();
    }
}

// ---- intents -----------------------------------------------------------------------------------

void VideoPlayerStore::togglePlay() {
    if (!ready_ || !backend_) return;
    startTask(QStringLiteral("video player play/pause"), backend_->value().playing ? backend_->pause() : backend_->play());
}

void VideoPlayerStore::seekTo(qint64 seconds) {
    if (!ready_ || !backend_) return;
    startNotShown_.reset();
    const qint64 d = durationSeconds();
    seconds = std::clamp<qint64>(seconds, 0, d > 0 ? d : seconds);
    startTask(QStringLiteral("video player seeks"), backend_->seekTo(seconds * 1000));
    reapplySpeedAfterSeek();
}

void VideoPlayerStore::seekRelative(qint64 deltaSeconds) { seekTo(positionSeconds() + deltaSeconds); }

void VideoPlayerStore::setSpeed(double speed) {
    speed = vpr::clampSpeed(speed);
    if (qFuzzyCompare(speed, speed_)) return;
    speed_ = speed;
    if (ready_ && backend_) startTask(QStringLiteral("video player speed"), backend_->setSpeed(speed));
    emit stateChanged();
}

void VideoPlayerStore::acceptSpeedSuggestion(const VideoSpeedSuggestion& suggestion) {
    Haptics::selection();
    setSpeed(suggestion.speed);
    if (services_.toast) services_.toast(QStringLiteral("Speed → ") + vpr::fmtSpeed(suggestion.speed) + QStringLiteral("×"), std::nullopt);
}

QCoro::Task<bool> VideoPlayerStore::seekToSeconds(qint64 seconds) {
    const qint64 d = durationSeconds();
    return seekAwaited(std::clamp<qint64>(seconds, 0, d > 0 ? d : std::max<qint64>(0, seconds)));
}

QCoro::Task<bool> VideoPlayerStore::jumpToSecondsAwaited(qint64 seconds) { return seekAwaited(seconds); }

QCoro::Task<bool> VideoPlayerStore::seekAwaited(qint64 seconds) {
    if (!ready_ || !backend_) co_return false;
    startNotShown_.reset();
    // The player, not the store, is awaited: the store may close while the seek runs.
    QPointer<VideoPlayerBackend> backend = backend_;
    QPointer<VideoPlayerStore> self(this);
    try {
        auto seek = backend->seekTo(seconds * 1000);
        co_await std::move(seek);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[SEEK] _safeSeekTo failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
    if (self) self->reapplySpeedAfterSeek();
    co_return true;
}

void VideoPlayerStore::jumpToSeconds(qint64 seconds) {
    if (!ready_ || !backend_) return;
    startNotShown_.reset();
    startTask(QStringLiteral("video player jumps"), backend_->seekTo(seconds * 1000));
    reapplySpeedAfterSeek();
}

void VideoPlayerStore::cycleSpeed() { setSpeed(vpr::nextCycleSpeed(speed_)); }

void VideoPlayerStore::seekToFraction(double fraction) {
    if (!ready_ || !backend_) return;
    startNotShown_.reset();
    startTask(QStringLiteral("video player seeks from the bar"), backend_->seekTo(vpr::seekTargetMs(lengthMs(), fraction)));
    reapplySpeedAfterSeek();
}

double VideoPlayerStore::progressRatio() const {
    if (!backend_) return 0.0;
    const auto& v = backend_->value();
    return vpr::progressRatio(v.initialized, v.positionMs, lengthMs());
}

void VideoPlayerStore::setSmartSpeedAuto(bool on) {
    if (on == smartSpeedAuto_) return;
    smartSpeedAuto_ = on;
    lastSuggestionKey_.clear();
    emit stateChanged();
    if (on) onTick();
}

void VideoPlayerStore::setAudioOnly(bool on) {
    if (on == audioOnly_) return;
    audioOnly_ = on;
    emit stateChanged();
}

void VideoPlayerStore::setMarkedComplete(bool done) {
    if (done) Haptics::heavy();
    else Haptics::medium();
    markedComplete_ = done;
    if (!done) finished_ = false;
    emit stateChanged();
    startTask(QStringLiteral("video player saves the completion"), saveMarkedByHand(done));
}

// The student's own mark, saved at once with the position and the length (0 without a player),
// and said: "Marked as complete" / "Marked as in-progress"; a failed completion asks to try
// again, a failed un-marking stays quiet. The flag itself stays as the student set it.
QCoro::Task<void> VideoPlayerStore::saveMarkedByHand(bool done) {
    const QString id = inputs_.effectiveContentId();
    auto say = services_.toast;
    if (id.isEmpty()) {
        if (done && say) say(QStringLiteral("Cannot mark — no content id"), std::nullopt);
        co_return;
    }
    if (!services_.saveProgress) co_return;
    const qint64 d = durationSeconds(), p = positionSeconds();
    try {
        auto save = services_.saveProgress(id, d, done, p);
        co_await std::move(save);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "manual completion save failed:" << e.what();
        if (done && say) say(QStringLiteral("Couldn't mark — try again"), std::nullopt);
        co_return;
    }
    if (say) say(done ? QStringLiteral("Marked as complete") : QStringLiteral("Marked as in-progress"), std::nullopt);
}

void VideoPlayerStore::toggleSaveForLater() {
    Haptics::medium();
    if (saveRunning_) {
        ++saveTapsWaiting_;
        return;
    }
    startTask(QStringLiteral("video player saves for later"), runSaveForLater());
}

QCoro::Task<void> VideoPlayerStore::runSaveForLater() {
    const QString id = inputs_.effectiveContentId();
    if (id.isEmpty() || !services_.saveForLater) {
        if (services_.toast) services_.toast(QStringLiteral("Cannot save this video."), std::nullopt);
        co_return;
    }
    QPointer<VideoPlayerStore> self(this);
    const std::shared_ptr<VideoSaveForLater> writer = services_.saveForLater;
    saveRunning_ = true;
    const bool wasSaved = savedForLater_;
    savedForLater_ = !wasSaved;
    emit stateChanged();
    bool ok = true;
    try {
        auto legacy = wasSaved ? writer->removeBookmarkContent(id) : writer->createBookmarkContent(id);
        co_await std::move(legacy);
    } catch (const std::exception& e) {
        ok = false;
        qCDebug(lcVideoPlayer).noquote() << "save for later failed:" << e.what();
    }
    if (ok) {
        try {
            auto unified = writer->updateUnifiedBookmark(id, wasSaved);
            co_await std::move(unified);
        } catch (const std::exception&) {
            // The unified entry follows on the next change; the content bookmark holds.
        }
    }
    if (!self) co_return;
    saveRunning_ = false;
    if (!ok) {
        savedForLater_ = wasSaved;
        emit stateChanged();
        if (!closed_ && services_.toast) services_.toast(QStringLiteral("Couldn't update — try again."), std::nullopt);
    } else if (!closed_ && services_.toast) {
        services_.toast(wasSaved ? QStringLiteral("Removed from Watch Later") : QStringLiteral("Saved for later"), std::nullopt);
    }
    if (saveTapsWaiting_ > 0 && !closed_) {
        --saveTapsWaiting_;
        startTask(QStringLiteral("video player saves for later"), runSaveForLater());
    } else {
        saveTapsWaiting_ = 0;
    }
}

// ---- saving ------------------------------------------------------------------------------------

QCoro::Task<void> VideoPlayerStore::saveProgress() {
    if (!ready_ || !backend_ || !backend_->value().initialized) co_return;
    const QString id = inputs_.effectiveContentId();
    if (id.isEmpty() || !services_.saveProgress) co_return;
    const qint64 d = lengthMs() / 1000;
    qint64 p = backend_->value().positionMs / 1000;
    if (d <= 0) co_return;
    if (startNotShown_) {
        if (p + 1 >= *startNotShown_) startNotShown_.reset();
        else p = *startNotShown_;
    }
    finished_ = finished_ || vpr::isCompleted(markedComplete_, d, p, backend_->value().playing);
    const bool completed = finished_;
    // A finished lecture back at its start with nothing played again was left at its end.
    if (completed && p == 0) p = d;
    try {
        auto save = services_.saveProgress(id, d, completed, p);
        co_await std::move(save);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "progress save failed:" << e.what();
    }
}

QCoro::Task<void> VideoPlayerStore::recordOpenInRecents() {
    const QString id = inputs_.effectiveContentId();
    if (id.isEmpty() || !services_.recordOpen) co_return;
    RecentVideoEntry entry;
    entry.videoId = id;
    entry.title = inputs_.title;
    entry.thumbnail = inputs_.thumbnail;
    entry.topicId = inputs_.topicId;
    entry.topicName = inputs_.topicName;
    entry.subcategoryId = inputs_.subcategoryId;
    entry.subcategoryName = inputs_.subcategoryName;
    entry.categoryId = inputs_.categoryId;
    entry.categoryName = inputs_.categoryName;
    entry.contentUrl = inputs_.videoUrl;
    entry.hlsUrl = inputs_.hlsUrl;
    entry.contentId = inputs_.contentId;
    try {
        auto record = services_.recordOpen(entry);
        co_await std::move(record);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "recents write failed:" << e.what();
    }
}

// ---- side loads --------------------------------------------------------------------------------

QCoro::Task<void> VideoPlayerStore::loadApiChapters() {
    if (services_.lectureRowsByContentId) {
        auto rows = loadChaptersOfLectureRows();
        co_await std::move(rows);
        co_return;
    }
    const auto id = vpr::chapterIdIn({inputs_.hlsUrl, inputs_.videoUrl}, services_.chapterCdnDomain);
    if (!id || !services_.chapterList) co_return;
    QPointer<VideoPlayerStore> self(this);
    try {
        auto call = services_.chapterList(*id);
        QList<VideoChapterizationListModel> rows = co_await std::move(call);
        if (!self || closed_) co_return;
        serverChapters_ = std::move(rows);
        emit chaptersChanged();
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "chapter lookup failed:" << e.what();
    }
}

// The older player's rows of its lecture, then the markers of the hosted video they name.
QCoro::Task<void> VideoPlayerStore::loadChaptersOfLectureRows() {
    const QString id = inputs_.effectiveContentId();
    if (id.isEmpty()) {
        qCDebug(lcVideoPlayer).noquote() << "[PLAYER] contentId and titleId are both empty, skipping topic-detail fetch";
        co_return;
    }
    if (!services_.topicDetailList) co_return;
    QPointer<VideoPlayerStore> self(this);
    try {
        auto detail = services_.topicDetailList(id);
        const QList<VideoTopicDetailModel> rows = co_await std::move(detail);
        if (!self || closed_) co_return;
        topicDetail_ = rows;
        emit topicDetailChanged();
        const QString videoId = rows.isEmpty() ? QString() : rows.first().videoUrl.value_or(QString()).trimmed();
        if (videoId.isEmpty() || !services_.chapterList) co_return;
        auto call = services_.chapterList(videoId);
        QList<VideoChapterizationListModel> chapters = co_await std::move(call);
        if (!self || closed_) co_return;
        serverChapters_ = std::move(chapters);
        emit chaptersChanged();
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] topic-detail fetch failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> VideoPlayerStore::loadEnrichment() {
    if (!services_.enrichment) co_return;
    const QString hls = inputs_.hlsUrl.trimmed(), video = inputs_.videoUrl.trimmed();
    const QString primary = hls.isEmpty() ? video : hls;
    const QString fallback = !hls.isEmpty() && !video.isEmpty() && hls != video ? video : QString();
    QPointer<VideoPlayerStore> self(this);
    try {
        auto call = services_.enrichment(primary, fallback);
        std::optional<VideoEnrichment> found = co_await std::move(call);
        if (!self || closed_) co_return;
        enrichment_ = std::move(found);
        emit enrichmentChanged();
        emit chaptersChanged();
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << "enrichment lookup failed:" << e.what();
    }
}

// ---- hand-off ----------------------------------------------------------------------------------

std::optional<HandoffState> VideoPlayerStore::buildHandoffState() const {
    const QString key = inputs_.lectureKey();
    if (key.isEmpty()) return std::nullopt;
    const qint64 p = positionSeconds(), d = durationSeconds();
    auto text = [](const std::optional<QString>& v) { return v.value_or(QString()).toStdString(); };
    HandoffState state;
    state.type = HandoffType::videoWatching;
    state.sessionId = key;
    state.data = Json::object({{"video_id", key.toStdString()},
                               {"timestamp_seconds", p},
                               {"duration_seconds", d},
                               {"title", inputs_.title.toStdString()},
                               {"video_url", inputs_.videoUrl.toStdString()},
                               {"hls_url", inputs_.hlsUrl.toStdString()},
                               {"topic_id", text(inputs_.topicId)},
                               {"category_id", text(inputs_.categoryId)},
                               {"subcategory_id", text(inputs_.subcategoryId)},
                               {"topic_name", text(inputs_.topicName)},
                               {"category_name", text(inputs_.categoryName)},
                               {"subcategory_name", text(inputs_.subcategoryName)},
                               {"thumbnail", text(inputs_.thumbnail)},
                               {"content_id", text(inputs_.contentId)}});
    state.previewText = inputs_.title + QStringLiteral(" · ") + vpr::fmtSec(p);
    if (d >= 1) state.previewText += QStringLiteral(" / ") + vpr::fmtSec(d);
    return state;
}
