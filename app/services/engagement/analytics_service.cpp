/*
 * Turns feature calls into named events with ordered parameters and passes them to whichever
 * client is installed. Most track methods build a parameter list and hand it to log(), which
 * normalises it and calls the event sink, or writes a debug line when there is none. Exam and
 * answer tracking await that event before their second step, a crash-log line or a study session.
 * Shares and user properties call the client directly. The client and the older share sink are
 * process-wide state, looked up at each call, so a newly installed one takes effect from the next
 * call.
 */
#include "app/services/engagement/analytics_service.h"

#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/engagement/engagement_log.h"

namespace {
namespace analytics_service_detail {

// A function-local static is built on first use, so a setter may run before this file's other
// statics are ready. An empty function means no share sink is installed.
std::function<void(const QString&, const QString&)>& shareSink() {
    static std::function<void(const QString&, const QString&)> s;
    return s;
}
AnalyticsService::Client& client() {
    static AnalyticsService::Client c;
    return c;
}
// Integer division truncates: 7 of 9 gives 77. A zero whole gives 0 instead of dividing by zero,
// and a part above the whole gives more than 100. The product part * 100 must fit an int.
int percent(int part, int whole) { return whole == 0 ? 0 : part * 100 / whole; }

Json jsonOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Json(value.toLongLong());
    case QMetaType::Double: return Json(value.toDouble());
    case QMetaType::Bool: return Json(value.toBool());
    // Types not listed above go through their string form; an empty string stays in the JSON as
    // "".
    default: return Json(value.toString().toStdString());
    }
}

QString failure(const QString& what, const std::exception& e) {
    return QStringLiteral("AnalyticsService.") + what + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
}

// The user id is an account key, not a name: the developer log shows its last four characters.
QString lastFour(const QString& id) { return id.size() <= 4 ? QStringLiteral("…") : QStringLiteral("…") + id.right(4); }

}  // namespace analytics_service_detail
}  // namespace

using namespace analytics_service_detail;

void AnalyticsService::setSink(std::function<void(const QString&, const QString&)> s) { shareSink() = std::move(s); }
void AnalyticsService::setEventSink(Sink s) { client().logEvent = std::move(s); }
// Replaces every operation at once, including an event sink set earlier through setEventSink(), so
// call that one afterwards.
void AnalyticsService::setClient(Client c) { client() = std::move(c); }

AnalyticsService::Params AnalyticsService::normalised(const Params& params) {
    Params out;
    for (const auto& [key, value] : params) {
        // Drops a value passed as QVariant(), while 0, false and non-null text stay.
        if (!value.isValid() || value.isNull()) continue;
        // Only a real bool is converted; an int that is already 1 or 0 passes through unchanged.
        out.append({key, value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value});
    }
    return out;
}

QVariantMap AnalyticsService::asMap(const Params& params) {
    QVariantMap out;
    // A repeated key keeps its last value, and the map sorts by key, so the sending order is lost
    // here.
    for (const auto& [key, value] : params) out.insert(key, value);
    return out;
}

QString AnalyticsService::describe(const QString& event, const Params& params) {
    Json body = Json::object();
    for (const auto& [key, value] : params) body[key.toStdString()] = jsonOf(value);
    return event + QLatin1Char(' ') + QString::fromStdString(body.dump());
}

// Both arguments are taken by value, so the coroutine owns them whatever the caller does with its
// own. A std::exception from normalising, the sink or the debug text ends here as a debug line,
// and callers that await the task carry on with their next step.
QCoro::Task<void> AnalyticsService::log(QString event, Params params) {
    try {
        const Params sent = normalised(params);
        if (client().logEvent) client().logEvent(event, sent);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] ") + describe(event, sent);
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << failure(event, e);
    }
    // Nothing here is awaited; this statement is what makes the function a coroutine that yields a
    // finished task.
    co_return;
}

// Catches its own errors because it runs after the event in the exam methods, outside the try
// block of log().
void AnalyticsService::crashLog(const QString& line) {
    try {
        if (client().crashLog) client().crashLog(line);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[crash log] ") + line;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << failure(QStringLiteral("crashLog"), e);
    }
}

QCoro::Task<void> AnalyticsService::trackExamStart(QString examId) {
    auto sent = log(QStringLiteral("exam_start"), {{"exam_id", examId}});
    // Awaiting the event first puts the crash-log line after it. The line is written even when the
    // sink threw a std::exception, since log() has already handled that.
    co_await std::move(sent);
    crashLog(QStringLiteral("Exam started: ") + examId);
}

QCoro::Task<void> AnalyticsService::trackExamCrashRecovery(QString examId) {
    auto sent = log(QStringLiteral("exam_crash_recovery"), {{"exam_id", examId}});
    co_await std::move(sent);
    crashLog(QStringLiteral("Exam crash recovered: ") + examId);
}

QCoro::Task<void> AnalyticsService::trackExamComplete(QString examId, int score, int total, int timeMinutes, int rank) {
    // Hands back the task of log() without a coroutine of its own. A score of 37 out of 50 sends
    // accuracy 74, and an exam with total 0 sends 0. The default rank 0 is sent too, as
    // normalising drops only absent values.
    return log(QStringLiteral("exam_complete"), {{"exam_id", examId}, {"score", score}, {"total", total}, {"accuracy", percent(score, total)},
                                                {"rank", rank}, {"time_minutes", timeMinutes}});
}

QCoro::Task<void> AnalyticsService::trackMcqAnswer(QString questionId, QString topic, bool correct, int timeSpentSeconds, bool guessed) {
    auto sent = log(QStringLiteral("mcq_answer"), {{"question_id", questionId}, {"topic", topic}, {"correct", correct ? 1 : 0},
                                                  {"time_seconds", timeSpentSeconds}, {"guessed", guessed ? 1 : 0}});
    co_await std::move(sent);
    try {
        // The end is read once and the start counted back from it, so the session lasts exactly
        // the time spent: 45 seconds ending at 10:00:45 starts at 10:00:00.
        const QDateTime end = Clock::now();
        Json metadata{{"topic", topic.toStdString()}};
        // Passed as true or false here, unlike the 1 or 0 in the event.
        metadata["correct"] = correct;
        metadata["guessed"] = guessed;
        auto session = OfflineAnalyticsService::instance().recordSession(questionId, QStringLiteral("mcq_practice"), end.addSecs(-timeSpentSeconds),
                                                                         end, metadata);
        co_await std::move(session);
    } catch (...) {
        // The study log is best effort: the answer itself is already saved.
    }
}

QCoro::Task<void> AnalyticsService::trackMcqPracticeStart(QString contentId, int questionCount, std::optional<QString> topic) {
    // A missing topic becomes an invalid QVariant, which normalised() leaves out, so the event
    // then has no "topic" key at all.
    return log(QStringLiteral("mcq_practice_start"), {{"content_id", contentId}, {"topic", topic ? QVariant(*topic) : QVariant()},
                                                     {"mode", QStringLiteral("practice")}, {"question_count", questionCount}});
}

QCoro::Task<void> AnalyticsService::trackPracticeSessionPause(int answered, QString contentId, int total) {
    // Pausing after 12 of 40 questions sends completion 30.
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
    // The duration is the whole and comes first in the signature: 90 of 120 seconds gives 75. An
    // unknown duration of 0 gives 0.
    return log(QStringLiteral("video_watch"), {{"video_id", videoId}, {"watched_seconds", watchedSeconds},
                                              {"completion_percent", percent(watchedSeconds, durationSeconds)}});
}

QCoro::Task<void> AnalyticsService::trackFeatureUsed(QString feature) { return log(QStringLiteral("feature_used"), {{"feature", feature}}); }

QCoro::Task<void> AnalyticsService::trackDailyStreak(int streakDays) { return log(QStringLiteral("daily_streak"), {{"streak_days", streakDays}}); }

QCoro::Task<void> AnalyticsService::trackTourEvent(QString tourEvent, QString tourId, int version) {
    // The event name is built from the argument, and the tour id travels under the key
    // "feature_id".
    return log(QStringLiteral("walkthrough_") + tourEvent, {{"feature_id", tourId}, {"version", version}});
}

void AnalyticsService::trackShareAction(const QString& contentType) {
    // This list skips normalised(), so the empty "item_id" is sent along.
    const Params params{{"content_type", contentType}, {"item_id", QString()}, {"method", QStringLiteral("whatsapp")}};
    try {
        // Both sinks receive the share when both are set; the debug line appears only when neither
        // is. A throw from the older sink skips the event sink.
        if (shareSink()) shareSink()(QStringLiteral("share"), contentType);
        if (client().logEvent) client().logEvent(QStringLiteral("share"), params);
        if (!shareSink() && !client().logEvent) qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] ") + describe(QStringLiteral("share"), params);
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << failure(QStringLiteral("logShare"), e);
    }
}

QCoro::Task<void> AnalyticsService::setUserProperties(std::optional<QString> examTarget, std::optional<QString> group,
                                                      std::optional<QString> speciality, QString userId) {
    // A reference to the shared client, not a copy. The body never suspends, so the event loop
    // cannot run a setClient() between two steps.
    const Client& c = client();
    auto property = [&c](const QString& name, const QString& value) {
        if (c.setUserProperty) c.setUserProperty(name, value);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] user property ") + name + QStringLiteral(" = ") + value;
    };
    try {
        // Each operation falls back to the debug log by itself, so a client that sets only some of
        // them still leaves a trace of the rest. The ids go first: if setCrashUserId throws, the
        // analytics id is already set but no property follows.
        if (c.setUserId) c.setUserId(userId);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] user id ") + lastFour(userId);
        if (c.setCrashUserId) c.setCrashUserId(userId);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[crash log] user id ") + lastFour(userId);
        if (examTarget) {
            property(QStringLiteral("exam_target"), *examTarget);
            if (c.setCrashKey) c.setCrashKey(QStringLiteral("exam_target"), *examTarget);
            else qCDebug(lcEngagement).noquote() << QStringLiteral("[crash log] key exam_target = ") + *examTarget;
        }
        // Without a value the property is left untouched, not cleared; an empty string that is
        // given is still sent.
        if (group) property(QStringLiteral("group"), *group);
        if (speciality) property(QStringLiteral("speciality"), *speciality);
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << failure(QStringLiteral("setUserProperties"), e);
    }
    co_return;
}
