/*
 * Plays a queue of short clips, flattened from the due set, one after another. loadCurrent
 * prepares a player and arms a clip timer; the timer calls next, which loads the following clip or
 * lets finish show the closing message. Moving on, finishing and closing can all happen while a
 * load is waiting, so each raises generation_, and a resumed load stops when its own number is out
 * of date. start comes first; after close the controls change nothing.
 */
#include "app/modules/video_player/store/smart_review_store.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/modules/video_player/store/video_player_rules.h"

// A length of at least one second keeps the clip timer positive and the clamps in remainingSeconds
// valid.
SmartReviewStore::SmartReviewStore(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QObject* parent)
    : QObject(parent), clips_(flatten(set)), clipSeconds_(std::max(1, clipSeconds)), factory_(std::move(backend)) {}

SmartReviewStore::~SmartReviewStore() { close(); }

// An item with three key moments gives three clips in a row with the same address; an item without
// key moments gives none.
QList<SmartReviewStore::Clip> SmartReviewStore::flatten(const VideoReviewDueSet& set) {
    QList<Clip> clips;
    for (const auto& item : set.items)
        for (const auto& moment : item.keyMoments) clips.append({item.title, item.contentUrl, moment.seconds, moment.title, item.urgency});
    return clips;
}

void SmartReviewStore::start() {
    if (clips_.isEmpty()) {
        finish(QStringLiteral("Nothing due for review right now."));
        return;
    }
    startTask(QStringLiteral("smart review loads a clip"), loadCurrent());
}

void SmartReviewStore::close() {
    if (closed_) return;
    closed_ = true;
    ++generation_;
    clipTimer_.reset();
    hideTimer_.reset();
    delete backend_.data();
}

bool SmartReviewStore::playing() const { return backend_ && backend_->value().playing; }

// For a 30-second clip starting at 90, position 100 leaves 20. Without a player the position
// counts as 0, which leaves the whole length.
qint64 SmartReviewStore::remainingSeconds() const {
    const qint64 position = backend_ ? backend_->value().positionMs / 1000 : 0;
    const qint64 start = clips_.value(index_).startSeconds;
    const qint64 elapsed = std::clamp<qint64>(position - start, 0, clipSeconds_);
    return std::clamp<qint64>(clipSeconds_ - elapsed, 0, clipSeconds_);
}

// The clip's end counts playing time from now, not the video's position.
void SmartReviewStore::armClipTimer(qint64 ms) {
    clipTimer_ = std::make_unique<QObject>();
    QPointer<SmartReviewStore> self(this);
    Clock::singleShot(ms, clipTimer_.get(), [self] {
        if (!self) return;
        // The callback still runs on this object, and next resets clipTimer_; giving up ownership
        // first defers the deletion until the callback is over.
        self->clipTimer_.release()->deleteLater();
        self->next();
    });
}

qint64& SmartReviewStore::hideDelayOverride() {
    static qint64 delay = 0;
    return delay;
}

void SmartReviewStore::scheduleHide() {
    // Replacing the object drops the earlier countdown, so each call starts the delay afresh.
    hideTimer_ = std::make_unique<QObject>();
    QPointer<SmartReviewStore> self(this);
    const qint64 delay = hideDelayOverride() > 0 ? hideDelayOverride() : kHideControlsMs;
    Clock::singleShot(delay, hideTimer_.get(), [self] {
        if (!self || self->closed_) return;
        self->hideTimer_.release()->deleteLater();
        if (!self->chromeVisible_) return;
        self->chromeVisible_ = false;
        emit self->changed();
    });
}

void SmartReviewStore::toggleChrome() {
    if (closed_) return;
    chromeVisible_ = !chromeVisible_;
    if (chromeVisible_) scheduleHide();
    else hideTimer_.reset();
    emit changed();
}

void SmartReviewStore::seekRelative(int seconds) {
    Haptics::medium();
    if (!backend_ || closed_) return;
    const auto& v = backend_->value();
    qint64 target = std::max<qint64>(0, v.positionMs + seconds * 1000LL);
    // A duration of 0 means no known end, so only the lower bound holds: 10 seconds back from 4000
    // ms lands on 0.
    if (v.durationMs > 0) target = std::min(target, v.durationMs);
    startTask(QStringLiteral("smart review steps"), backend_->seekTo(target));
    scheduleHide();
}

QCoro::Task<void> SmartReviewStore::loadCurrent() {
    const int generation = ++generation_;
    loading_ = true;
    message_.reset();
    failed_ = false;
    // A timer left from the previous clip would otherwise call next during this load.
    clipTimer_.reset();
    emit changed();
    const Clip clip = clips_.value(index_);
    if (clip.address.isEmpty()) {
        // next starts a newer load or finishes the review, so this load must end here.
        next();
        co_return;
    }
    QPointer<SmartReviewStore> self(this);
    VideoPlayerBackend* fresh = factory_ ? factory_(this) : nullptr;
    std::optional<QString> error;
    if (!fresh) error = QStringLiteral("The video player is not available on this machine.");
    if (!error && !video_player_rules::isStreamable(clip.address)) error = QStringLiteral("This clip has no playable address.");
    if (!error) {
        try {
            auto init = fresh->initialize(clip.address, video_player_rules::isHls(clip.address));
            co_await std::move(init);
            if (!self || generation != generation_ || closed_) {
                delete fresh;
                co_return;
            }
            // The old player goes only after the new one has initialized; until then playing and
            // remainingSeconds still read the old one.
            delete backend_.data();
            backend_ = fresh;
            connect(fresh, &VideoPlayerBackend::valueChanged, this, &SmartReviewStore::changed);
            auto seek = fresh->seekTo(clip.startSeconds * 1000);
            co_await std::move(seek);
            if (!self || generation != generation_ || closed_) co_return;
            auto play = fresh->play();
            co_await std::move(play);
            if (!self || generation != generation_ || closed_) co_return;
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!self || generation != generation_ || closed_) co_return;
    if (error) {
        // A player that failed before the swap is not in backend_ and is deleted here. One that
        // failed in seekTo or play already is, and stays until a later load or close.
        if (fresh != backend_) delete fresh;
        loading_ = false;
        message_ = *error;
        failed_ = true;
        emit changed();
        // The number check prevents a second skip when the viewer has moved on during the pause.
        Clock::singleShot(kFailurePauseMs, this, [self, generation] {
            if (self && generation == self->generation_ && !self->closed_) self->next();
        });
        co_return;
    }
    // Armed after play has been awaited, so loading time is not taken off the clip.
    armClipTimer(clipSeconds_ * 1000LL);
    scheduleHide();
    loading_ = false;
    emit changed();
}

void SmartReviewStore::next() {
    Haptics::heavy();
    if (closed_) return;
    if (index_ + 1 < clips_.size()) {
        ++index_;
        startTask(QStringLiteral("smart review loads a clip"), loadCurrent());
        return;
    }
    finish(QStringLiteral("Smart Review complete — well done."));
}

void SmartReviewStore::previous() {
    Haptics::medium();
    if (closed_ || index_ == 0) return;
    --index_;
    startTask(QStringLiteral("smart review loads a clip"), loadCurrent());
}

void SmartReviewStore::togglePlay() {
    Haptics::selection();
    // message_ is set both for a failed clip and for a finished review; neither can be resumed
    // from here.
    if (!backend_ || loading_ || message_ || closed_) return;
    if (backend_->value().playing) {
        // Without this a paused clip would still run out and advance.
        clipTimer_.reset();
        startTask(QStringLiteral("smart review pauses"), backend_->pause());
    } else {
        // Playing again gives the clip its whole length once more.
        armClipTimer(clipSeconds_ * 1000LL);
        startTask(QStringLiteral("smart review plays"), backend_->play());
    }
    scheduleHide();
    emit changed();
}

void SmartReviewStore::finish(const QString& text) {
    // Also cancels the skip a failed clip has pending.
    ++generation_;
    clipTimer_.reset();
    if (backend_ && backend_->value().playing) startTask(QStringLiteral("smart review ends"), backend_->pause());
    loading_ = false;
    message_ = text;
    failed_ = false;
    emit changed();
}
