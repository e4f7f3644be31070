#pragma once
#include <QStringList>
#include <stdexcept>

#include "app/modules/video_player/store/video_player_backend.h"

// A player whose clock the test moves: `initialize` reports the given duration at once (or
// throws `failWith`), play/pause/seek/speed take effect at once and are recorded.
class FakeVideoPlayer : public VideoPlayerBackend {
    Q_OBJECT
public:
    using VideoPlayerBackend::VideoPlayerBackend;

    QCoro::Task<void> initialize(QString source, bool hls) override {
        sources.append(source);
        hlsHints.append(hls);
        if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
        Value v = value_;
        v.initialized = true;
        v.error.clear();
        v.durationMs = durationMs;
        setValue(v);
        co_return;
    }
    QCoro::Task<void> seekTo(qint64 positionMs) override {
        seeks.append(positionMs);
        if (failSeeks) throw std::runtime_error("seek refused");
        if (seeksLand) moveTo(positionMs);
        co_return;
    }
    QCoro::Task<void> setSpeed(double speed) override {
        speeds.append(speed);
        co_return;
    }
    QCoro::Task<void> play() override {
        setPlaying(true);
        co_return;
    }
    QCoro::Task<void> pause() override {
        setPlaying(false);
        co_return;
    }
    void moveTo(qint64 positionMs) {
        Value v = value_;
        v.positionMs = positionMs;
        setValue(v);
    }
    // The player stops with an error while it plays.
    void breakDown(const QString& message) {
        Value v = value_;
        v.error = message;
        v.playing = false;
        setValue(v);
    }
    void setPlaying(bool playing) {
        Value v = value_;
        v.playing = playing;
        setValue(v);
    }

    qint64 durationMs = 300'000;
    QString failWith;
    bool failSeeks = false;
    // False: a seek is taken but the player goes on reporting the old place until the test
    // moves it (as a real one does for a moment after loading).
    bool seeksLand = true;
    QStringList sources;
    QList<bool> hlsHints;
    QList<qint64> seeks;
    QList<double> speeds;
};

#include <QCoroSignal>
#include "app/modules/video_player/store/video_save_for_later.h"

// Save-for-later requests that finish only when the test says so.
class FakeSaveForLater : public QObject, public VideoSaveForLater {
    Q_OBJECT
public:
    QCoro::Task<void> createBookmarkContent(QString contentId) override {
        auto call = held(std::move(contentId));
        co_await std::move(call);
    }
    QCoro::Task<void> removeBookmarkContent(QString contentId) override {
        auto call = held(QStringLiteral("remove:") + contentId);
        co_await std::move(call);
    }
    QCoro::Task<void> held(QString call) {
        calls.append(call);
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        auto done = qCoro(this, &FakeSaveForLater::release);
        const bool fail = co_await std::move(done);
        --inFlight;
        if (fail) throw std::runtime_error("refused");
    }
    QCoro::Task<void> updateUnifiedBookmark(QString, bool saved) override {
        unified.append(saved);
        co_return;
    }
    QStringList calls;
    QList<bool> unified;
    int inFlight = 0;
    int maxInFlight = 0;

signals:
    void release(bool fail);
};
