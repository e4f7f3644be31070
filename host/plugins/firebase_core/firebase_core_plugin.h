#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Firebase core and the Firebase services the desktop build keeps as a logging layer
// (Analytics, Crashlytics, Messaging, Performance): every call is answered at once and written
// to the log with secrets redacted (see log_redaction.h). Nothing leaves the machine.
//
// Channel "pelskora/firebase_core":
//   initializeCore {}                  -> [app] with app = {name: "[DEFAULT]", options: {projectId,
//                                         appId}, isAutomaticDataCollectionEnabled: false}
//   initializeApp {name?: text}        -> app
// Channel "pelskora/firebase_analytics":
//   logEvent {name: text, parameters?: map} -> null
//   logScreenView {screenName: text, screenClass?: text} -> null
//   setUserId {id?: text}              -> null (logged as present/absent only)
//   setUserProperty {name: text, value?: text} -> null
//   setDefaultEventParameters {parameters: map} -> null
//   setAnalyticsCollectionEnabled {enabled: bool} -> null
// Channel "pelskora/firebase_crashlytics":
//   log {message: text} / setCustomKey {key: text, value} / setUserIdentifier {identifier: text}
//   recordError {message: text, stack?: text, fatal?: bool, reason?: text} -> null
//   setCrashlyticsCollectionEnabled {enabled: bool} -> null
//   didCrashOnPreviousExecution {}     -> false
// Channel "pelskora/firebase_messaging" (no push service on the desktop):
//   getToken {} -> null; requestPermission {} -> {authorizationStatus: "denied"}
//   getInitialMessage {} -> null; subscribeToTopic {topic} / unsubscribeFromTopic {topic} -> null
//   setAutoInitEnabled {enabled: bool} -> null
//   Event channel "pelskora/firebase_messaging/events" never delivers. Where a push service
//   exists its events are {kind: "message" | "opened" | "background", message: {notification?:
//   {title, body}, data: map}} and {kind: "token", token: text}.
// Channel "pelskora/firebase_performance":
//   startTrace {name: text} -> int handle; stopTrace {handle} -> int elapsed ms (logged)
//   putMetric {handle, name, value: int} / incrementMetric {handle, name, value: int} -> null
//   setPerformanceCollectionEnabled {enabled: bool} -> null
class FirebaseCorePlugin : public QObject {
    Q_OBJECT
public:
    explicit FirebaseCorePlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    void installAnalytics(const engine::PluginRegistrar& registrar);
    void installCrashlytics(const engine::PluginRegistrar& registrar);
    void installMessaging(const engine::PluginRegistrar& registrar);
    void installPerformance(const engine::PluginRegistrar& registrar);

    struct Trace {
        QString name;
        QElapsedTimer timer;
        QHash<QString, qint64> metrics;
        QHash<QString, QString> attributes;
    };
    QHash<int, Trace> traces_;
    int nextTrace_ = 1;
};

}  // namespace host::plugins
