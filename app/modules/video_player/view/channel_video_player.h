#pragma once
#include <QPointer>
#include <QVariant>

#include "app/modules/video_player/store/video_player_backend.h"

class QWidget;
namespace engine { class EventChannel; }

// The host's video plug-in as the store's player: a platform view placed in `surface` (its
// picture) and the plug-in's channel for the commands; its events fill the value.
class ChannelVideoPlayer : public VideoPlayerBackend {
    Q_OBJECT
public:
    static constexpr qint64 kInitTimeoutMs = 20'000;

    explicit ChannelVideoPlayer(QWidget* surface, QObject* parent = nullptr);
    ~ChannelVideoPlayer() override;

    QCoro::Task<void> initialize(QString source, bool hls) override;
    QCoro::Task<void> seekTo(qint64 positionMs) override;
    QCoro::Task<void> setSpeed(double speed) override;
    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    // The picture (null before `initialize`).
    QWidget* view() const { return view_; }

signals:
    void initializeFinished(const QString& error);

private:
    void onEvent(const QVariant& value);
    QCoro::Task<void> call(QString method, QVariantMap args = {});

    QPointer<QWidget> surface_;
    QPointer<QWidget> view_;
    engine::EventChannel* events_ = nullptr;
    qint64 viewId_;
};
