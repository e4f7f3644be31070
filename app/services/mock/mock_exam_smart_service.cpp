/*
 * Answers each request from a per-account cache first and goes to the server only on a miss. The
 * coroutines copy the client, the shared cache pointer and the account before their first
 * co_await, so a reply is stored under the account that asked for it and the caches stay alive
 * while a request is pending. The home bundle is written to two caches and falls back on the
 * longer-lived one after a failure; the three analysis panels share one loader that has no such
 * fallback.
 */
#include "app/services/mock/mock_exam_smart_service.h"

#include <QUrlQuery>

#include "app/services/mock/mock_log.h"

using namespace json_kit;

QCoro::Task<std::optional<MockExamHomeBundle>> MockExamSmartService::homeBundle(QString categoryId, QString scope) {
    // Scope "full" with category "c1" gives "full::c1"; with both empty the key is "::", which
    // still caches the unfiltered bundle.
    const QString key = scope + QStringLiteral("::") + categoryId;
    const AccountHttp http = http_;
    const auto state = state_;
    const QString account = http.account();
    if (account.isEmpty()) co_return std::nullopt;
    if (auto cached = state->fresh.fresh(account, key)) co_return cached;
    try {
        QStringList query;
        if (!scope.isEmpty()) query << QStringLiteral("scope=") + PlatformHttp::q(scope);
        if (!categoryId.isEmpty()) query << QStringLiteral("category_id=") + PlatformHttp::q(categoryId);
        QString path = QStringLiteral("/mock-exam/home-bundle");
        if (!query.isEmpty()) path += QLatin1Char('?') + query.join(QLatin1Char('&'));
        auto task = http.send(PlatformRequest::get(path, kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) throw std::runtime_error("timed out");
        // Any other status skips the block and reaches the last-good return below without a log
        // line.
        if (reply->statusCode == 200) {
            const std::optional<Json> body = AccountHttp::objectOf(*reply);
            if (!body) throw std::runtime_error("reply is not a JSON object");
            // Parsing comes before both puts, so a reply that throws here overwrites neither
            // cache.
            MockExamHomeBundle bundle = MockExamHomeBundle::fromJson(*body);
            state->fresh.put(account, key, bundle);
            state->lastGood.put(account, key, bundle);
            co_return bundle;
        }
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << QStringLiteral("MockExamSmartService.homeBundle failed: ") + QString::fromUtf8(e.what());
    }
    // Reached after a timeout, a bad status or an unreadable reply. It yields nothing when this
    // account has no stored bundle for the same scope and category, for instance after
    // invalidateBundle, which empties this cache too.
    co_return state->lastGood.fresh(account, key);
}

// The pointer to member picks which of the three caches to use, so one body serves every panel.
// The attempt id alone is enough as a key because each model type has its own cache.
template <typename Model>
QCoro::Task<std::optional<Model>> MockExamAnalysisService::load(Cache<Model> Caches::*cache, QString attemptId, QString path,
                                                                 qint64 timeoutMs, const char* logName) {
    if (attemptId.isEmpty()) co_return std::nullopt;
    const AccountHttp http = http_;
    const auto caches = caches_;
    const QString account = http.account();
    if (account.isEmpty()) co_return std::nullopt;
    if (auto cached = ((*caches).*cache).fresh(account, attemptId)) co_return cached;
    try {
        auto task = http.send(PlatformRequest::get(path, timeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) throw std::runtime_error("timed out");
        // Leaving before the put keeps the failure out of the cache, so the next call asks the
        // server again.
        if (reply->statusCode != 200) co_return std::nullopt;
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) throw std::runtime_error("reply is not a JSON object");
        Model model = Model::fromJson(*body);
        ((*caches).*cache).put(account, attemptId, model);
        co_return model;
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << QLatin1String(logName) + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

namespace {
// Only the id goes through seg; the tail is appended as it stands, which lets it carry a query
// string such as "?count=15".
QString attemptPath(const QString& attemptId, const char* tail) {
    return QStringLiteral("/mock-exam/attempt/") + PlatformHttp::seg(attemptId) + QLatin1String(tail);
}
}  // namespace

QCoro::Task<std::optional<MockExamPostDrill>> MockExamAnalysisService::postMockDrill(QString attemptId) {
    const QString path = attemptPath(attemptId, "/post-mock-drill?count=") + QString::number(kDrillCount);
    return load(&Caches::drills, attemptId, path, 15'000, "MockExamAnalysisService.postMockDrill");
}

QCoro::Task<std::optional<MockExamWhatIf>> MockExamAnalysisService::whatIf(QString attemptId) {
    return load(&Caches::whatIfs, attemptId, attemptPath(attemptId, "/what-if"), 15'000, "MockExamAnalysisService.whatIf");
}

QCoro::Task<std::optional<MockExamAiSummary>> MockExamAnalysisService::aiSummary(QString attemptId) {
    // The summary is given 30 seconds, twice the limit of the other two panels.
    return load(&Caches::summaries, attemptId, attemptPath(attemptId, "/ai-summary"), 30'000, "MockExamAnalysisService.aiSummary");
}

// Empties the shared object in place instead of replacing it, so a load already holding the
// pointer keeps using the same caches.
void MockExamAnalysisService::clearAll() {
    caches_->drills.clear();
    caches_->whatIfs.clear();
    caches_->summaries.clear();
}
