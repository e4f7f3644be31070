/*
 * Looks up two things about a finished mock, with different rules for remembering.
 * MockContextService keeps the outcome of each request, even an empty one, in a timed cache.
 * MockAnalysisService asks the server first, saves what it could decode in the preferences, and
 * reads that copy back when there is no token or the request fails.
 */
#include "app/services/mock/mock_context_service.h"

#include "app/services/mock/mock_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

QCoro::Task<std::optional<MockContext>> MockContextService::fetch(QString questionId, QString userExamId) {
    if (questionId.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    // Copied before the first wait, so the rest of the fetch does not touch the service object.
    const AccountHttp http = http_;
    const auto cache = cache_;
    const QString account = http.account();
    // Signed out: the request could only be refused, so nothing is asked (or remembered).
    if (account.isEmpty()) co_return std::nullopt;
    // Attempt "A1" and question "Q7" give "A1::Q7", so the same question in another attempt has
    // its own entry.
    const QString key = userExamId + QStringLiteral("::") + questionId;
    // Two optionals are nested: the outer one says whether an entry is fresh, the inner one may be
    // a remembered "no context", which is returned without a request.
    if (auto cached = cache->fresh(account, key)) co_return *cached;
    std::optional<MockContext> context;
    try {
        PlatformRequest request = PlatformRequest::get(QStringLiteral("/question/%1/mock-context?userExamId=%2")
                                                           .arg(PlatformHttp::seg(questionId), PlatformHttp::q(userExamId)),
                                                       kTimeoutMs);
        request.headers.set(QByteArray("Authorization"), (QStringLiteral("Bearer ") + http.token()).toUtf8());
        auto task = http.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode == 200) {
            const std::optional<Json> body = AccountHttp::objectOf(*reply);
            if (!body) throw std::runtime_error("reply is not a JSON object");
            const Json& data = valueAt(*body, "data");
            // When any of these conditions fails, the context stays empty without an error.
            if (valueAt(*body, "success") == Json(true) && !data.is_null()) {
                expectObject(data, "MockContext");
                if (valueAt(data, "has_data") == Json(true)) context = MockContext::fromJson(data);
            }
        }
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "mock context failed:" << e.what();
    }
    // Placed after the catch so that failures are stored too; moving it into the try would make
    // each call after a timeout ask again.
    cache->put(account, key, context);
    co_return context;
}

QCoro::Task<std::optional<MockExamAnalysis>> MockAnalysisService::get(QString userExamId) {
    if (userExamId.isEmpty()) co_return std::nullopt;
    // Copying the service into the coroutine keeps the client usable after the wait, even if the
    // original is gone.
    const MockAnalysisService self = *this;
    if (self.http_.token().isEmpty()) co_return self.readLocal(userExamId);
    try {
        auto task = self.http_.send(PlatformRequest::get(QStringLiteral("/mock-analysis/") + PlatformHttp::seg(userExamId)));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (reply && reply->statusCode == 200) {
            // A body that does not decode is a failed reply (the saved copy answers); one that
            // decodes to something other than an object simply carries no analysis.
            const Json body = parse(reply->body);
            if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
            const Json& data = body.is_object() ? valueAt(body, "data") : Json();
            // A 200 reply without data is an answer, so nothing is returned and the saved copy is
            // not consulted.
            if (data.is_null()) co_return std::nullopt;
            expectObject(data, "MockExamAnalysis");
            // Decoding comes before saving: data that throws here never replaces the last good
            // copy.
            MockExamAnalysis analysis = MockExamAnalysis::fromJson(data);
            self.saveLocal(userExamId, data);
            co_return analysis;
        }
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "mock analysis failed:" << e.what();
    }
    co_return self.readLocal(userExamId);
}

// Gives nothing when signed out, when no copy exists or when the copy cannot be decoded.
std::optional<MockExamAnalysis> MockAnalysisService::readLocal(const QString& userExamId) const {
    const QString account = http_.account();
    if (account.isEmpty()) return std::nullopt;
    const std::optional<QString> stored = http_.platform().preferences().getString(localKey(userExamId));
    if (!stored) return std::nullopt;
    try {
        const Json local = parse(stored->toUtf8());
        // The storage key holds only the attempt, so this tag is what separates accounts. A save
        // by another account under the same attempt replaces the copy.
        if (textForm(valueAt(local, "account")) != account) return std::nullopt;
        const Json& data = valueAt(local, "data");
        expectObject(data, "MockExamAnalysis");
        return MockExamAnalysis::fromJson(data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Stores the server's own JSON rather than the decoded struct, so readLocal runs it through the
// same fromJson.
void MockAnalysisService::saveLocal(const QString& userExamId, const Json& data) const {
    // Stored with the account's tag: another student signing in on this computer never sees it.
    const Json local{{"account", toStd(http_.account())}, {"data", data}};
    http_.platform().preferences().setString(localKey(userExamId), QString::fromStdString(local.dump()));
}
