/*
 * Sends a signed-in GET and reports whether the server gave a verdict, and works out the account
 * name under which answers are kept. signedIn reads token and user id from the secure store, and
 * its token is in the form get expects.
 */
#include "app/services/question_insights/question_insight_request.h"

#include <QUrl>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/cache/account_tag.h"
#include "app/services/question_insights/question_insights_log.h"
#include "app/services/storage/secure_token_store.h"

namespace question_insight_request {

QString accountOf(const QString& token, const QString& userId) {
    const QString tag = AccountTag::of(token);
    // Checked before the user id, so an id left in storage without a token names no account.
    // Otherwise id "42" gives "user:42".
    if (tag.isEmpty()) return {};
    return userId.isEmpty() ? tag : QStringLiteral("user:") + userId;
}

QCoro::Task<SignedIn> signedIn() {
    auto readToken = SecureTokenStore::instance().readToken();
    const QString token = (co_await std::move(readToken)).value_or(QString());
    auto readUser = SecureTokenStore::instance().readUserId();
    const QString userId = (co_await std::move(readUser)).value_or(QString());
    co_return SignedIn{token, accountOf(token, userId)};
}

QCoro::Task<Reply> get(HttpTransport* client, QString path, QString token, qint64 timeoutMs, QString failureLine) {
    HttpRequest request;
    request.url = QUrl(EndPoints::api(path));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    // Sent without a scheme word, unlike in QuestionInsightClientBase::ask.
    request.headers.set(QStringLiteral("Authorization"), token);
    HttpTransport* transport = client ? client : &HttpTransport::current();
    try {
        // The request is captured by copy but the transport as a bare pointer, so a passed client
        // must outlive the call.
        auto call = ResilientFuture::sendOnce([transport, request] { return transport->start(request); }, timeoutMs);
        const HttpReply reply = co_await std::move(call);
        // Must precede the next test: 503 is no verdict, while 404 is a definitive answer without
        // a body.
        if (reply.statusCode >= 500) co_return Reply{};
        if (reply.statusCode != 200) co_return Reply{true, std::nullopt};
        const Json body = json_kit::parse(reply.body);
        // Thrown so that unreadable JSON takes the same logged path as a transport failure.
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        co_return Reply{true, body.is_object() ? std::optional<Json>(body) : std::nullopt};
    } catch (const std::exception& e) {
        if (!failureLine.isEmpty()) qCDebug(lcQuestionInsights).noquote() << failureLine + QString::fromUtf8(e.what());
    }
    co_return Reply{};
}

}  // namespace question_insight_request
