#include "app/services/engagement/analytics_service.h"

#include "app/helpers/clock.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/engagement/engagement_log.h"

namespace {
std::function<void(const QString&, const QString&)>& shareSink() {
    static std::function<void(const QString&, const QString&)> s;
    return s;
}
AnalyticsService::Sink& eventSink() {
    static AnalyticsService::Sink s;
    return s;
}
int percent(int part, int whole) { return whole == 0 ? 0 : part * 100 / whole; }
}  // namespace

void AnalyticsService::setSink(std::function<void(const QString&, const QString&)> s) { shareSink() = std::move(s); }
void AnalyticsService::setEventSink(Sink s) { eventSink() = std::move(s); }

QVariantMap AnalyticsService::normalised(const Params& params) {
    QVariantMap out;
    for (const auto& [key, value] : params) {
        if (!value.isValid() || value.isNull()) continue;
        out.insert(key, value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value);
    }
    return out;
}

QCoro::Task<void> AnalyticsService::log(QString event, Params params) {
    try {
        const QVariantMap sent = normalised(params);
        if (eventSink()) eventSink()(event, sent);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] ") + event << sent;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("AnalyticsService.") + event + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
    }
    co_return;
}

QCoro::Task<void> AnalyticsService::trackExamStart(QString examId) { return log(QStringLiteral("exam_start"), {{"exam_id", examId}}); }

QCoro::Task<void> AnalyticsService::trackExamCrashRecovery(QString examId) {
    return log(QStringLiteral("exam_crash_recovery"), {{"exam_id", examId}});
}

QCoro::Task<void> AnalyticsService::trackExamComplete(QString examId, int score, int total, int timeMinutes, int rank) {
    return log(QStringLiteral("exam_complete"), {{"exam_id", examId}, {"score", score}, {"total", total}, {"accuracy", percent(score, total)},
                                                {"rank", rank}, {"time_minutes", timeMinutes}});
}

QCoro::Task<void> AnalyticsService::trackMcqAnswer(QString questionId, QString topic, bool correct, int timeSpentSeconds, bool guessed) {
    auto sent = log(QStringLiteral("mcq_answer"), {{"question_id", questionId}, {"topic", topic}, {"correct", correct ? 1 : 0},
                                                  {"time_seconds", timeSpentSeconds}, {"guessed", guessed ? 1 : 0}});
    co_await std::move(sent);
    try {
        const QDateTime end = Clock::now();
        auto session = OfflineAnalyticsService::instance().recordSession(questionId, QStringLiteral("mcq_practice"), end.addSecs(-timeSpentSeconds),
                                                                         end, Json{{"topic", topic.toStdString()}, {"correct", correct}, {"guessed", guessed}});
        co_await std::move(session);
    } catch (...) {
        // The study log is best effort: the answer itself is already saved.
    }
}

QCoro::Task<void> AnalyticsService::trackMcqPracticeStart(QString contentId, int questionCount, std::optional<QString> topic) {
    return log(QStringLiteral("mcq_practice_start"), {{"content_id", contentId}, {"topic", topic ? QVariant(*topic) : QVariant()},
                                                     {"mode", QStringLiteral("practice")}, {"question_count", questionCount}});
}

QCoro::Task<void> AnalyticsService::trackPracticeSessionPause(int answered, QString contentId, int total) {
    return log(QStringLiteral("practice_pause"),
               {{"content_id", contentId}, {"answered", answered}, {"total", total}, {"completion", percent(answered, total)}});
}

QCoro::Task<void> AnalyticsService::trackNotesOpen(QString chapterId, QString chapterTitle) {
    return log(QStringLiteral("notes_open"), {{"chapter_id", chapterId}, {"chapter", chapterTitle}});
}

QCoro::Task<void> AnalyticsService::trackNotesReadingTime(QString chapterId, int minutes, int pages) {
    return log(QStringLiteral("notes_reading"), {{"chapter_id", chapterId}, {"minutes", minutes}, {"pages", pages}});
}

QCoro::Task<void> AnalyticsService::trackVideoWatch(int durationSeconds, QString videoId, int watchedSeconds) {
    return log(QStringLiteral("video_watch"), {{"video_id", videoId}, {"watched_seconds", watchedSeconds},
                                              {"completion_percent", percent(watchedSeconds, durationSeconds)}});
}

QCoro::Task<void> AnalyticsService::trackFeatureUsed(QString feature) { return log(QStringLiteral("feature_used"), {{"feature", feature}}); }

QCoro::Task<void> AnalyticsService::trackDailyStreak(int streakDays) { return log(QStringLiteral("daily_streak"), {{"streak_days", streakDays}}); }

QCoro::Task<void> AnalyticsService::trackTourEvent(QString tourEvent, QString tourId, int version) {
    return log(QStringLiteral("walkthrough_") + tourEvent, {{"feature_id", tourId}, {"version", version}});
}

void AnalyticsService::trackShareAction(const QString& contentType) {
    try {
        if (shareSink()) shareSink()(QStringLiteral("share"), contentType);
        if (eventSink()) eventSink()(QStringLiteral("share"), QVariantMap{{"content_type", contentType}, {"item_id", QString()}, {"method", "whatsapp"}});
        if (!shareSink() && !eventSink()) qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] share content_type=") + contentType;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("AnalyticsService.logShare failed: ") + QString::fromUtf8(e.what());
    }
}
