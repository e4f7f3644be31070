/*
 * Answers the Firebase channels locally, without any Firebase library. The constructor installs
 * one method table per channel. Most handlers are built by logged(), which reads the arguments,
 * writes one log entry and returns null, while a few return fixed answers. Only the performance
 * channel keeps state: startTrace puts a timer into traces_ and hands out a handle, the metric and
 * attribute calls look that handle up, and stopTrace removes the entry and reports the elapsed
 * time.
 */
#include "host/plugins/firebase_core/firebase_core_plugin.h"

#include <QDebug>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/firebase_core/log_redaction.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

// The options are the same for every name, and no list of apps is kept, so initialising the same
// name twice gives the same answer twice.
QVariantMap appInfo(const QString& name) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("options"), QVariantMap{{QStringLiteral("projectId"), QStringLiteral("pelskora-lms")},
                                                    {QStringLiteral("appId"), QStringLiteral("pelskora_lms-desktop")}}},
            {QStringLiteral("isAutomaticDataCollectionEnabled"), false}};
}

// Wraps a function that describes a call into a handler that logs the description. Arguments are
// checked only as far as describe reads them: a missing required one throws out of the handler
// instead of returning null. The handler keeps area as a bare pointer, so pass a string literal or
// something else that outlives the table.
MethodTable::Sync logged(const char* area, std::function<QString(const CallArgs&)> describe) {
    return [area, describe](const MethodCall& call) {
        const CallArgs args(call);
        qInfo().noquote() << QStringLiteral("[%1]").arg(QLatin1String(area)) << describe(args);
        return QVariant();
    };
}

// The switch is only logged, not stored. After "collection off" events are still logged and traces
// still timed.
QString enabledText(const CallArgs& a) {
    return a.boolean(QStringLiteral("enabled")) ? QStringLiteral("collection on") : QStringLiteral("collection off");
}

}  // namespace

FirebaseCorePlugin::FirebaseCorePlugin(const engine::PluginRegistrar& registrar) : QObject(registrar.messenger()) {
    MethodTable(QString::fromLatin1(engine::channels::kFirebaseCore))
        .on(QStringLiteral("initializeCore"),
            [](const MethodCall&) { return QVariant(QVariantList{appInfo(QStringLiteral("[DEFAULT]"))}); })
        .on(QStringLiteral("initializeApp"), [](const MethodCall& call) {
            // A null name counts as absent and selects the default app, while a name that is not a
            // text throws.
            const auto name = CallArgs(call).optString(QStringLiteral("name"));
            return QVariant(appInfo(name.value_or(QStringLiteral("[DEFAULT]"))));
        })
        .install(registrar);
    installAnalytics(registrar);
    installCrashlytics(registrar);
    installMessaging(registrar);
    installPerformance(registrar);
}

void FirebaseCorePlugin::registerWith(const engine::PluginRegistrar& registrar) { new FirebaseCorePlugin(registrar); }

void FirebaseCorePlugin::installAnalytics(const engine::PluginRegistrar& registrar) {
    MethodTable(QString::fromLatin1(engine::channels::kFirebaseAnalytics))
        .on(QStringLiteral("logEvent"), logged("analytics", [](const CallArgs& a) {
                const QVariantMap params = a.optMap(QStringLiteral("parameters")).value_or(QVariantMap());
                // The two-argument arg() fills both markers in one pass, so an event name that
                // contains "%2" is not mistaken for a marker. Two chained arg() calls would lose
                // that.
                return QStringLiteral("event %1 %2").arg(a.string(QStringLiteral("name")), logText(params));
            }))
        .on(QStringLiteral("logScreenView"), logged("analytics", [](const CallArgs& a) {
                return QStringLiteral("screen %1").arg(a.string(QStringLiteral("screenName")));
            }))
        .on(QStringLiteral("setUserId"), logged("analytics", [](const CallArgs& a) {
                // The id itself is kept out of the log. An empty text still counts as present;
                // only a missing or null id reads as cleared.
                return a.optString(QStringLiteral("id")) ? QStringLiteral("user id present")
                                                         : QStringLiteral("user id cleared");
            }))
        .on(QStringLiteral("setUserProperty"), logged("analytics", [](const CallArgs& a) {
                const QString name = a.string(QStringLiteral("name"));
                // The property name goes into the redaction together with the value. An absent
                // value enters it as an empty text.
                return QStringLiteral("user property %1 = %2")
                    .arg(name, logText(redactForLog(a.optString(QStringLiteral("value")).value_or(QString()), name)));
            }))
        .on(QStringLiteral("setDefaultEventParameters"), logged("analytics", [](const CallArgs& a) {
                const QVariantMap params = a.optMap(QStringLiteral("parameters")).value_or(QVariantMap());
                return QStringLiteral("default parameters %1").arg(logText(params));
            }))
        .on(QStringLiteral("setAnalyticsCollectionEnabled"), logged("analytics", enabledText))
        .install(registrar);
}

void FirebaseCorePlugin::installCrashlytics(const engine::PluginRegistrar& registrar) {
    MethodTable(QString::fromLatin1(engine::channels::kFirebaseCrashlytics))
        .on(QStringLiteral("log"), logged("crashlytics", [](const CallArgs& a) {
                return logText(a.string(QStringLiteral("message")));
            }))
        .on(QStringLiteral("setCustomKey"), logged("crashlytics", [](const CallArgs& a) {
                const QString key = a.string(QStringLiteral("key"));
                // raw() is used because the value may have any type. An absent value arrives as a
                // null variant and does not throw.
                return QStringLiteral("key %1 = %2").arg(key, logText(redactForLog(a.raw(QStringLiteral("value")), key)));
            }))
        .on(QStringLiteral("setUserIdentifier"), logged("crashlytics", [](const CallArgs& a) {
                // Called only for its check: a missing or non-text identifier throws, and the text
                // is dropped so that it does not reach the log.
                a.string(QStringLiteral("identifier"));
                return QStringLiteral("user identifier present");
            }))
        .on(QStringLiteral("recordError"), logged("crashlytics", [](const CallArgs& a) {
                // Absent means non-fatal. The flag only changes the wording of the entry and does
                // not end the program.
                const bool fatal = a.optBoolean(QStringLiteral("fatal")).value_or(false);
                QString line = QStringLiteral("%1 error: %2").arg(fatal ? QStringLiteral("fatal") : QStringLiteral("non-fatal"),
                                                                 logText(a.string(QStringLiteral("message"))));
                if (auto reason = a.optString(QStringLiteral("reason"))) line += QStringLiteral(" (%1)").arg(logText(*reason));
                if (auto stack = a.optString(QStringLiteral("stack"))) line += QStringLiteral("\n") + *stack;
                return line;
            }))
        .on(QStringLiteral("setCrashlyticsCollectionEnabled"), logged("crashlytics", enabledText))
        .on(QStringLiteral("didCrashOnPreviousExecution"), [](const MethodCall&) { return QVariant(false); })
        .install(registrar);
}

void FirebaseCorePlugin::installMessaging(const engine::PluginRegistrar& registrar) {
    // Only the request for the stream matters. The result is dropped because nothing here sends on
    // it.
    registrar.eventStream(QString::fromLatin1(engine::channels::kFirebaseMessagingEvents));
    MethodTable(QString::fromLatin1(engine::channels::kFirebaseMessaging))
        .on(QStringLiteral("getToken"), [](const MethodCall&) { return QVariant(); })
        .on(QStringLiteral("requestPermission"), [](const MethodCall&) {
            return QVariant(QVariantMap{{QStringLiteral("authorizationStatus"), QStringLiteral("denied")}});
        })
        .on(QStringLiteral("getInitialMessage"), [](const MethodCall&) { return QVariant(); })
        .on(QStringLiteral("subscribeToTopic"), logged("messaging", [](const CallArgs& a) {
                return QStringLiteral("subscribe %1 (no push service on this platform)").arg(a.string(QStringLiteral("topic")));
            }))
        .on(QStringLiteral("unsubscribeFromTopic"), logged("messaging", [](const CallArgs& a) {
                return QStringLiteral("unsubscribe %1").arg(a.string(QStringLiteral("topic")));
            }))
        .on(QStringLiteral("setAutoInitEnabled"), logged("messaging", enabledText))
        .install(registrar);
}

void FirebaseCorePlugin::installPerformance(const engine::PluginRegistrar& registrar) {
    MethodTable(QString::fromLatin1(engine::channels::kFirebasePerformance))
        .on(QStringLiteral("startTrace"), [this](const MethodCall& call) {
            Trace trace;
            trace.name = CallArgs(call).string(QStringLiteral("name"));
            // The timer must run before the trace is copied into the table, as the copy carries
            // the start time along.
            trace.timer.start();
            // Handles count up from 1 and are not reused after a stop: with 1 and 2 started and 1
            // stopped, the next is 3. Traces with the same name therefore stay apart.
            const int handle = nextTrace_++;
            traces_.insert(handle, trace);
            return QVariant(handle);
        })
        .on(QStringLiteral("stopTrace"), [this](const MethodCall& call) {
            const CallArgs args(call);
            const int handle = static_cast<int>(args.integer(QStringLiteral("handle")));
            // Needed before take(), which returns a default Trace for an unknown handle, whose
            // timer was never started. In the handlers below the same test keeps traces_[handle]
            // from silently creating an entry.
            if (!traces_.contains(handle)) args.fail(QStringLiteral("no trace with handle %1").arg(handle));
            // Taking the trace out ends it, so a second stopTrace with the same handle fails.
            const Trace trace = traces_.take(handle);
            const qint64 ms = trace.timer.elapsed();
            QStringList metrics;
            // Metrics come first, then attributes, giving an entry such as "[performance] trace
            // load 120 ms items=3 kind=full". QHash has no fixed order, so the order within each
            // group can vary.
            for (auto it = trace.metrics.cbegin(); it != trace.metrics.cend(); ++it)
                metrics << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            for (auto it = trace.attributes.cbegin(); it != trace.attributes.cend(); ++it)
                metrics << QStringLiteral("%1=%2").arg(it.key(), it.value());
            qInfo().noquote() << "[performance] trace" << trace.name << ms << "ms" << metrics.join(QLatin1Char(' '));
            return QVariant(ms);
        })
        .on(QStringLiteral("putMetric"), [this](const MethodCall& call) {
            const CallArgs args(call);
            const int handle = static_cast<int>(args.integer(QStringLiteral("handle")));
            if (!traces_.contains(handle)) args.fail(QStringLiteral("no trace with handle %1").arg(handle));
            // Replaces an earlier value of the same name. The right side of an assignment is
            // evaluated first, so a bad value throws before metrics gains an entry.
            traces_[handle].metrics[args.string(QStringLiteral("name"))] = args.integer(QStringLiteral("value"));
            return QVariant();
        })
        .on(QStringLiteral("incrementMetric"), [this](const MethodCall& call) {
            const CallArgs args(call);
            const int handle = static_cast<int>(args.integer(QStringLiteral("handle")));
            if (!traces_.contains(handle)) args.fail(QStringLiteral("no trace with handle %1").arg(handle));
            // A name not seen before starts at 0, so increments of 2 and 3 give 5 without a
            // putMetric first. Negative values are accepted and count down.
            traces_[handle].metrics[args.string(QStringLiteral("name"))] += args.integer(QStringLiteral("value"));
            return QVariant();
        })
        .on(QStringLiteral("putAttribute"), [this](const MethodCall& call) {
            const CallArgs args(call);
            const int handle = static_cast<int>(args.integer(QStringLiteral("handle")));
            if (!traces_.contains(handle)) args.fail(QStringLiteral("no trace with handle %1").arg(handle));
            // Attributes have a table of their own, so one may share its name with a metric;
            // stopTrace then logs both. The value must be a text: a number throws.
            traces_[handle].attributes[args.string(QStringLiteral("name"))] = args.string(QStringLiteral("value"));
            return QVariant();
        })
        .on(QStringLiteral("setPerformanceCollectionEnabled"), logged("performance", enabledText))
        .install(registrar);
}

}  // namespace host::plugins
