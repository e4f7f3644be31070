#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// The one place features report product-analytics events. Recording never fails the caller:
// callers start an operation without waiting, and any failure ends as a debug line. Before an
// event is sent its parameters are normalised: absent values are left out and flags become 1
// or 0. The desktop has no analytics client, so until a sink is installed the events go to the
// developer log.
class AnalyticsService {
public:
    using Params = QList<QPair<QString, QVariant>>;  // in the order they are sent; null = absent
    using Sink = std::function<void(const QString& event, const QVariantMap& params)>;

    static QCoro::Task<void> trackExamStart(QString examId);
    static QCoro::Task<void> trackExamCrashRecovery(QString examId);
    static QCoro::Task<void> trackExamComplete(QString examId, int score, int total, int timeMinutes, int rank = 0);
    // Also records one offline study session of the answer (start = now − time spent).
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

    // The parameters as sent: absent values left out, flags as 1 or 0.
    static QVariantMap normalised(const Params& params);
    // Where events go (tests count them; an analytics client installs its sender).
    static void setEventSink(Sink sink);
    // The share events' older sink (event name and content type).
    static void setSink(std::function<void(const QString& event, const QString& contentType)> sink);

private:
    static QCoro::Task<void> log(QString event, Params params);
};
