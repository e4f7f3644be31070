#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QWidget;
namespace engine { class EventChannel; }

// The shipped meeting page in the program's web view: shown under the meeting SDK's root (so
// the SDK loads from there and the page has that origin), calling back through the "zoomEvent"
// handler. Only the page's own origin, the SDK's root, is granted the camera and microphone.
class ZoomMeetingPage : public QObject {
    Q_OBJECT
public:
    // Makes the platform web view from its creation parameters (the running engine's by default).
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;

    ZoomMeetingPage(QUrl sdkRoot, ViewFactory factory, QObject* parent = nullptr);
    ~ZoomMeetingPage() override;

    // The web view with the page, inside `parent`; null where the program has no web view.
    QWidget* create(QWidget* parent);
    QWidget* view() const { return view_; }
    qint64 viewId() const { return viewId_; }
    // Runs a script in the page; throws the channel's error.
    QCoro::Task<void> evaluate(QString script);
    // Whether a permission request of this origin may be granted: the page's own only.
    bool grants(const QUrl& origin) const;

    // The page as shipped with the program.
    static QString pageHtml();

signals:
    // One "zoomEvent" call: its argument as JSON text.
    void zoomEvent(const QByteArray& argument);
    void consoleLine(const QString& message);

private:
    void onEvent(const QVariant& value);
    void answerPermission(qint64 requestId, bool allow);

    QUrl sdkRoot_;
    ViewFactory factory_;
    qint64 viewId_;
    engine::EventChannel* events_;
    QPointer<QWidget> view_;
};
