#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QCoroTask>

class QWidget;

// The platform's web view as the embedded player uses it: the host's web-view plug-in in the
// program, a fake in tests. A call the platform refuses throws engine::ChannelError (its code
// and message are what the player's error dialog shows).
class VideoWebView : public QObject {
    Q_OBJECT
public:
    // A permission the page asked for, and the answer the app gives.
    enum class PermissionAnswer { allow, deny, none };

    using QObject::QObject;

    // Creates the view inside `parent`; done once it can take commands.
    virtual QCoro::Task<void> initialize(QWidget* parent) = 0;
    // The page's background shows through where the page draws none.
    virtual QCoro::Task<void> setTransparentBackground() = 0;
    virtual QCoro::Task<void> load(QUrl url) = 0;
    virtual void answerPermission(qint64 requestId, PermissionAnswer answer) = 0;
    // The view (null before `initialize`); deleting this object releases it.
    virtual QWidget* view() const = 0;

signals:
    void urlChanged(const QString& url);
    // The page holds (true) or no longer holds (false) a full-screen element.
    void fullScreenChanged(bool fullScreen);
    // A page load started (true) or ended (false).
    void loadingChanged(bool loading);
    // `permission` is the web view's own name for it ("Geolocation", "MediaAudioCapture" …).
    void permissionRequested(qint64 requestId, const QString& origin, const QString& permission, bool userInitiated);
};
