#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/services/platform/platform_http.h"

// One daily-queue request in flight, shared by every caller that asks for its target meanwhile:
// each waits on it and is resumed (from the event loop) once it has finished.
struct VozazaDailyFlight {
    std::optional<VozazaDaily> result;
    std::exception_ptr error;
    bool finished = false;
    QList<std::coroutine_handle<>> waiters;

    struct Wait {
        std::shared_ptr<VozazaDailyFlight> flight;
        bool await_ready() const noexcept { return flight->finished; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.append(handle); }
        void await_resume() const noexcept {}
    };
    // Marks it finished and resumes every waiter.
    void finish();
};

// What a session reports when it ends.
struct VozazaSessionEnd {
    QString sessionId;
    int correct = 0, wrong = 0, mastered = 0;
    QStringList modesUsed, topicsCovered, sourcesCovered;
    qint64 durationSeconds = 0;
    Json toJson() const;
};

// The one client of the recall-card endpoints under API root + "/vozaza". The server schedules
// everything; this keeps a 30-second cache of the daily queue per target size (one request shared
// by all callers that ask meanwhile) and mirrors the overall statistics in the preferences so the
// home card can show figures before the network answers. Reviews and session ends that could not
// be delivered (no connection, a 5xx) wait in the offline queue.
class VozazaService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDailyCacheMs = 30'000;
    static inline const QString kStatsCacheKey = QStringLiteral("vozaza_stats_cache_v1");

    explicit VozazaService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    // The day's queue for `target` items, through the cache. Throws when the request fails in
    // transport or the reply is malformed; that failure is not remembered.
    QCoro::Task<std::optional<VozazaDaily>> fetchDaily(int target);
    // The new session's id. Throws on a transport failure or a malformed reply.
    QCoro::Task<std::optional<QString>> startSession();
    // Never throws; the failure result is ok false. Empties the daily cache on a decoded 200.
    QCoro::Task<VozazaReviewResult> review(QString itemId, VozazaMode mode, VozazaRating rating, qint64 timeSpentMs, bool correct);
    // True on a 200; false otherwise (queued when undeliverable).
    QCoro::Task<bool> endSession(VozazaSessionEnd end);
    // The coach's comment on an ended session; none when it is not ready, the call fails or no
    // answer comes within kSummaryWaitMs (the summary view asks again).
    QCoro::Task<std::optional<SessionAiSummary>> fetchSessionSummary(QString sessionId);
    // How long one ask for the coach's comment may take, retries included: the view asks six
    // times and must give way to its "Couldn't reach the coach" line within a minute, not after
    // the transport's own minutes of tries on a server that does not answer.
    static constexpr qint64 kSummaryWaitMs = 8'000;
    QCoro::Task<std::optional<TeachEvaluation>> evaluateTeach(QString itemId, QString transcript);
    // Throws on a transport failure or a malformed reply; mirrors what it read first.
    QCoro::Task<std::optional<VozazaStats>> fetchStats();
    // The mirrored statistics, or none when missing or unreadable.
    std::optional<VozazaStats> cachedStats() const;
    // At most two events to `listener`: the mirror (when any), then the fresh statistics (when
    // the fetch gives any). Events after `owner` is gone are dropped.
    // `unread` runs when the fresh record could not be had (the cached copy, if any, is all there is).
    void watchStats(QObject* owner, std::function<void(const VozazaStats&)> listener, std::function<void()> unread = {});
    QCoro::Task<QList<VozazaTopicStat>> fetchByTopic();
    QCoro::Task<QList<VozazaSourceStat>> fetchBySource();
    QCoro::Task<QList<VozazaModeStat>> fetchByMode();
    QCoro::Task<QList<VozazaTrendPoint>> fetchTrend();
    QCoro::Task<QList<int>> fetchByHour();
    QCoro::Task<std::optional<VozazaSummary>> fetchVozazaSummary();
    QCoro::Task<std::optional<CrossSourceLinks>> fetchCrossLinks(QString itemId);

    // Forgets the remembered daily sets (sign-out).
    void clearAll() { daily_.clear(); }

    // The number of targets with a cache entry (finished or in flight).
    int dailyCacheSize() const { return int(daily_.size()); }

    // The reply's payload: the "data" member when present and not null, else the object; none
    // when the body is not an object; throws when "data" is there but not an object.
    static std::optional<Json> payloadOf(const QByteArray& body);

private:
    struct DailyEntry {
        qint64 storedAtMs = 0;
        std::optional<VozazaDaily> queue;
        std::shared_ptr<VozazaDailyFlight> flight;
    };
    struct Reply {
        int status = 0;
        std::optional<Json> payload;
    };

    QCoro::Task<std::optional<VozazaDaily>> fetchDailyRaw(int target);
    QCoro::Task<void> runDaily(int target, std::shared_ptr<VozazaDailyFlight> flight);
    // Sends and decodes; throws on transport failure and malformed JSON.
    QCoro::Task<Reply> call(QByteArray method, QString path, std::optional<Json> body = std::nullopt, HttpHeaders headers = {},
                            qint64 timeoutMs = 0);
    // A POST that the offline queue carries when it cannot be delivered: the reply, or none when
    // it was queued.
    QCoro::Task<std::optional<Reply>> queuedPost(QString path, Json body, QString tag, QString key);
    template <typename T>
    QCoro::Task<QList<T>> fetchList(QString path, const char* key, const char* logPrefix);
    QCoro::Task<void> watch(QPointer<QObject> owner, std::function<void(const VozazaStats&)> listener, std::function<void()> unread);
    void writeMirror(const VozazaStats& stats);

    PlatformHttp http_;
    QHash<int, DailyEntry> daily_;
};
