/*
 * Posts scores and answer counts to the rank-prediction service and keeps the parsed answers in
 * memory under the numbers asked. The four score methods go through ask, which refuses a bad
 * score, looks in the cache, posts, parses and stores; mockAnalysis takes the same steps with a
 * text key. post turns transport failures into an empty result, while errors thrown by a model's
 * fromJson travel on to the caller. bundle runs the four score requests side by side and holds
 * back such an error until all have ended.
 */
#include "app/services/mock/rank_prediction_service.h"

#include <QUrl>
#include <exception>
#include <memory>

#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/service_roots.h"
#include "app/services/mock/mock_log.h"

// Path and body are taken by value so that the coroutine owns them across its await, whatever the
// caller passed.
QCoro::Task<std::optional<Json>> RankPredictionService::post(QString path, Json body) {
    HttpRequest request{"POST", QUrl(ServiceRoots::predictionRoot() + path), HttpHeaders{{"Content-Type", "application/json"}},
                        QByteArray::fromStdString(body.dump())};
    try {
        auto task = ResilientFuture::sendOnce([request]() { return HttpTransport::current().start(request); }, kTimeoutMs);
        const HttpReply reply = co_await std::move(task);
        // Only 200 counts as an answer; another success status such as 204 also gives nothing.
        if (reply.statusCode != 200) {
            qCDebug(lcMock).noquote() << QStringLiteral("RankPredictionService %1 -> %2").arg(path).arg(reply.statusCode);
            co_return std::nullopt;
        }
        Json decoded = json_kit::parse(reply.body);
        // This throw is caught just below, so a reply that is not JSON is logged like a failed
        // request. Valid JSON that is not an object gives nothing without a log line.
        if (decoded.is_discarded()) throw std::runtime_error("reply is not JSON");
        if (!decoded.is_object()) co_return std::nullopt;
        co_return decoded;
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << QStringLiteral("RankPredictionService %1 failed: %2").arg(path, QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

template <typename Model>
QCoro::Task<std::optional<Model>> RankPredictionService::ask(QHash<int, Model>& cache, int score, const char* path,
                                                             const char* bodyKey) {
    if (score <= 0) co_return std::nullopt;
    if (cache.contains(score)) co_return cache.value(score);
    const auto caches = caches_;  // keeps `cache` alive across the await
    auto task = post(QLatin1String(path), Json{{bodyKey, score}});
    // After this await only locals and the cache are used, no member, so the service object may be
    // gone by then.
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    // Parsing comes before the insert, so a throw leaves the cache as it was. Two calls for one
    // score that both start before a reply each post, and the later insert replaces the earlier.
    Model model = Model::fromJson(*reply);
    cache.insert(score, model);
    co_return model;
}

QCoro::Task<std::optional<ZoneClassification>> RankPredictionService::zoneClassifier(int score) {
    return ask(caches_->zone, score, "/zone_classifier", "score");
}

QCoro::Task<std::optional<TopperBenchmark>> RankPredictionService::topperBenchmark(int score) {
    return ask(caches_->topper, score, "/topper_benchmark", "score");
}

QCoro::Task<std::optional<CompetitionDensity>> RankPredictionService::competitionDensity(int score) {
    return ask(caches_->density, score, "/competition_density", "score");
}

QCoro::Task<std::optional<ImprovementPlan>> RankPredictionService::improvementPlan(int score) {
    return ask(caches_->plan, score, "/improvement_planner", "current_score");
}

namespace {
// Awaits one part of the bundle; a reader error is kept (the first one only) instead of
// thrown, so that the other parts still finish and are kept in their caches. The slot is shared:
// a part may finish after the bundle's caller has gone.
template <typename Model>
QCoro::Task<std::optional<Model>> rankPart(QCoro::Task<std::optional<Model>> task, std::shared_ptr<std::exception_ptr> firstError) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        // "First" goes by the time of failure, not by the order of the parts. The exception_ptr
        // keeps the exception alive after this handler ends.
        if (!*firstError) *firstError = std::current_exception();
    }
    co_return std::nullopt;
}
}  // namespace

QCoro::Task<RankInsightsBundle> RankPredictionService::bundle(int score) {
    if (score < 1) co_return RankInsightsBundle{};
    // Started together (tasks run until their first wait), awaited in turn.
    auto zone = zoneClassifier(score);
    auto topper = topperBenchmark(score);
    auto density = competitionDensity(score);
    auto plan = improvementPlan(score);
    const auto firstError = std::make_shared<std::exception_ptr>();
    auto zonePart = rankPart(std::move(zone), firstError);
    auto topperPart = rankPart(std::move(topper), firstError);
    auto densityPart = rankPart(std::move(density), firstError);
    auto planPart = rankPart(std::move(plan), firstError);
    RankInsightsBundle b;
    // The requests are already running, so the total wait is about that of the slowest, not the
    // sum. rankPart swallows what its task throws, so an error in one part does not stop the
    // awaits after it.
    b.zone = co_await std::move(zonePart);
    b.topper = co_await std::move(topperPart);
    b.density = co_await std::move(densityPart);
    b.plan = co_await std::move(planPart);
    // A reply of the wrong shape fails the whole bundle, once all four have finished.
    if (*firstError) std::rethrow_exception(*firstError);
    co_return b;
}

QCoro::Task<std::optional<mock_analysis::MockAnalysis>> RankPredictionService::mockAnalysis(int attempted, int correct) {
    // No correct answers is a valid question, no attempted ones is not.
    if (attempted <= 0 || correct < 0) co_return std::nullopt;
    // 120 attempted and 90 correct give "120|90|150"; the bars keep pairs such as 1 and 20 apart
    // from 12 and 0.
    const QString key = QStringLiteral("%1|%2|%3").arg(attempted).arg(correct).arg(kPaperQuestions);
    // Holds the cache for the insert after the await, even if the service is destroyed meanwhile.
    const auto caches = caches_;
    if (caches->analysis.contains(key)) co_return caches->analysis.value(key);
    auto task = post(QStringLiteral("/mock_analysis"),
                     Json{{"attempted", attempted}, {"correct", correct}, {"total_questions", kPaperQuestions}});
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    mock_analysis::MockAnalysis analysis = mock_analysis::MockAnalysis::fromJson(*reply);
    caches->analysis.insert(key, analysis);
    co_return analysis;
}
