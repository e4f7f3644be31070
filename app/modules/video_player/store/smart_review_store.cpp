#include "app/modules/video_player/store/smart_review_store.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/modules/video_player/store/video_player_rules.h"

SmartReviewStore::SmartReviewStore(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QObject* parent)
    : QObject(parent), clips_(flatten(set)), clipSeconds_(std::max(1, clipSeconds)), factory_(std::move(backend)) {}

SmartReviewStore::~SmartReviewStore() { close(); }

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
    delete backend_.data();
}

bool SmartReviewStore::playing() const { return backend_ && backend_->value().playing; }

qint64 SmartReviewStore::remainingSeconds() const {
    if (!clipTimer_) return clipLeftMs_ / 1000;
    return std::max<qint64>(0, (clipEndsAtMs_ - Clock::monotonicMs() + 999) / 1000);
}

void SmartReviewStore::armClipTimer(qint64 ms) {
    clipTimer_ = std::make_unique<QObject>();
    clipEndsAtMs_ = Clock::monotonicMs() + ms;
    QPointer<SmartReviewStore> self(this);
    Clock::singleShot(ms, clipTimer_.get(), [self] {
        if (!self) return;
        self->clipTimer_.release()->deleteLater();
        self->next();
    });
}

QCoro::Task<void> SmartReviewStore::loadCurrent() {
    const int generation = ++generation_;
    loading_ = true;
    message_.reset();
    clipTimer_.reset();
    emit changed();
    const Clip clip = clips_.value(index_);
    if (clip.address.isEmpty()) {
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
        if (fresh != backend_) delete fresh;
        loading_ = false;
        message_ = *error;
        emit changed();
        Clock::singleShot(kFailurePauseMs, this, [self, generation] {
            if (self && generation == self->generation_ && !self->closed_) self->next();
        });
        co_return;
    }
    armClipTimer(clipSeconds_ * 1000LL);
    loading_ = false;
    emit changed();
}

void SmartReviewStore::next() {
    if (closed_) return;
    if (index_ + 1 < clips_.size()) {
        ++index_;
        startTask(QStringLiteral("smart review loads a clip"), loadCurrent());
        return;
    }
    finish(QStringLiteral("Smart Review complete — well done."));
}

void SmartReviewStore::previous() {
    if (closed_ || index_ == 0) return;
    --index_;
    startTask(QStringLiteral("smart review loads a clip"), loadCurrent());
}

void SmartReviewStore::togglePlay() {
    if (!backend_ || loading_ || message_) return;
    if (backend_->value().playing) {
        clipLeftMs_ = clipSeconds_ * 1000LL;
        clipTimer_.reset();
        startTask(QStringLiteral("smart review pauses"), backend_->pause());
    } else {
        // Playing again gives the clip its whole length once more.
        armClipTimer(clipSeconds_ * 1000LL);
        startTask(QStringLiteral("smart review plays"), backend_->play());
    }
    emit changed();
}

void SmartReviewStore::finish(const QString& text) {
    ++generation_;
    clipTimer_.reset();
    if (backend_ && backend_->value().playing) startTask(QStringLiteral("smart review ends"), backend_->pause());
    loading_ = false;
    message_ = text;
    emit changed();
}
