#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// The one place features report product-analytics events. Recording never fails the caller:
// callers start an operation without waiting, and any failure ends as the debug line
// "AnalyticsService.<event> failed: <error>". Before an event is sent its parameters are
// normalised in their given order: absent values are left out and flags become 1 or 0.
// The desktop has no analytics or crash-report client, so until one is installed (`setClient`)
// events, crash-log lines and user properties go to the developer log, in the order they are sent.
class APP_EXPORT AnalyticsService {
public:
    using Params = QList<QPair<QString, QVariant>>;  // in the order they are sent; null = absent
    using Sink = std::function<void(const QString& event, const Params& params)>;

    // The operations of the analytics and crash-report clients the facade uses; an operation
    // left empty goes to the developer log. An operation may throw: the facade reports it.
    struct Client {
        Sink logEvent;
        std::function<void(const QString& line)> crashLog;
        std::function<void(const QString& userId)> setUserId;
        std::function<void(const QString& userId)> setCrashUserId;
        std::function<void(const QString& name, const QString& value)> setUserProperty;
        std::function<void(const QString& key, const QString& value)> setCrashKey;
    };

    // After the event, the crash log gets "Exam started: <id>".
    static QCoro::Task<void> trackExamStart(QString examId);
    // After the event, the crash log gets "Exam crash recovered: <id>".
    static QCoro::Task<void> trackExamCrashRecovery(QString examId);
    static QCoro::Task<void> trackExamComplete(QString examId, int score, int total, int timeMinutes, int rank = 0);
    // Also records one offline study session of the answer (start = now − time spent). The event
    // always carries "correct" and "guessed" as 1 or 0: every answering screen holds the
    // question's right option as it is answered.
    static QCoro::Task<void> trackMcqAnswer(QString questionId, QString topic, bool correct, int timeSpentSeconds, bool guessed);
    static QCoro::Task<void> trackMcqPracticeStart(QString contentId, int questionCount, std::optional<QString> topic);
    static QCoro::Task<void> trackPracticeSessionPause(int answered, QString contentId, int total);
    static QCoro::Task<void> trackNotesOpen(QString chapterId, QString chapterTitle);
    static QCoro::Task<void> trackNotesReadingTime(QString chapterId, int minutes, int pages);
    static QCoro::Task<void> trackVideoWatch(int durationSeconds, QString videoId, int watchedSeconds);
    static QCoro::Task<void> trackFeatureUsed(QString feature);
    static QCoro::Task<void> trackDailyStreak(int streakDays);
    static QCoro::Task<void> trackTourEvent(QString tourEvent, QString tourId, int version);
    // Logs a share event with its content type ("bug_report", "test_result", "module").
    static void trackShareAction(const QString& contentType);
    // The user id (analytics and crash report), then each property that is given: "exam_target"
    // (also a crash-report key), "group", "speciality". A failing step skips the rest.
    static QCoro::Task<void> setUserProperties(std::optional<QString> examTarget, std::optional<QString> group,
                                               std::optional<QString> speciality, QString userId);

    // The parameters as sent, in their order: absent values left out, flags as 1 or 0.
    static Params normalised(const Params& params);
    // The parameters by key (tests look values up).
    static QVariantMap asMap(const Params& params);
    // The developer-log form of an event: the name, then its parameters in order as JSON.
    static QString describe(const QString& event, const Params& params);
    static void setClient(Client client);
    // Where events go (tests collect them); the other operations stay as they are.
    static void setEventSink(Sink sink);
    // The share events' older sink (event name and content type).
    static void setSink(std::function<void(const QString& event, const QString& contentType)> sink);

    // One line of the crash report's log (breadcrumbs read with a crash); never fails.
    static void crashLog(const QString& line);

private:
    static QCoro::Task<void> log(QString event, Params params);
};
