#pragma once
#include <QPointer>
#include <QVariant>

#include "app/modules/video_player/view/video_web_view.h"

namespace engine { class EventChannel; }

// The host's web-view plug-in as the embedded player's web view: a platform view made to ask the
// app for every permission its page requests, driven over the plug-in's channel; its events
// become this object's signals.
class ChannelVideoWebView : public VideoWebView {
    Q_OBJECT
public:
    explicit ChannelVideoWebView(QObject* parent = nullptr);
    // Releases the platform view (the host drops its page and any request still held).
    ~ChannelVideoWebView() override;

    QCoro::Task<void> initialize(QWidget* parent) override;
    QCoro::Task<void> setTransparentBackground() override;
    QCoro::Task<void> load(QUrl url) override;
    void answerPermission(qint64 requestId, PermissionAnswer answer) override;
    QWidget* view() const override { return view_; }

private:
    void onEvent(const QVariant& value);
    QCoro::Task<void> call(QString method, QVariantMap args);

    QPointer<QWidget> view_;
    engine::EventChannel* events_ = nullptr;
    qint64 viewId_;
};
