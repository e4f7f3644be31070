/*
 * Asks the server for the right to attempt a mock on this device, and gives that right back. Both
 * requests need a stored token and device id and send nothing without them. A claim turns each
 * outcome, exceptions from the request included, into a result value the caller can branch on,
 * whereas a release reports nothing. The lock at the end is separate local state and makes no
 * request.
 */
#include "app/modules/attempt_engine/store/mock_exam_claim_service.h"

#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/services/storage/preferences.h"

std::optional<MockExamClaimService::Session> MockExamClaimService::session() const {
    const std::optional<QString> token = preferences_.getString(QStringLiteral("token"));
    std::optional<QString> device = preferences_.getString(QStringLiteral("device_id"));
    // The second key is read only when the first holds no value at all; a stored empty string
    // still counts as a device id.
    if (!device) device = preferences_.getString(QStringLiteral("deviceId"));
    if (!token || !device) return std::nullopt;
    return Session{*token, *device};
}

QString MockExamClaimService::deviceLabel() const {
    QString name;
    // A missing callback, one that throws and one that returns an empty name all give plain
    // "Windows", so a naming problem cannot stop a claim.
    try {
        name = applicationName_ ? applicationName_() : QString();
    } catch (...) {
        name.clear();
    }
    return name.isEmpty() ? QStringLiteral("Windows") : QStringLiteral("Windows (%1)").arg(name);
}

QCoro::Task<MockClaimResult> MockExamClaimService::claim(QString mockId, bool transfer) {
    const std::optional<Session> s = session();
    if (!s) co_return MockClaimResult{false, std::nullopt, QStringLiteral("no_session")};
    HttpHeaders headers{{"Authorization", s->token.toUtf8()},
                        {"Content-Type", "application/json"},
                        {"X-Device-Id", s->deviceId.toUtf8()}};
    const QString label = deviceLabel();
    if (!label.isEmpty()) headers.set(QByteArray("X-Device-Label"), label.toUtf8());
    try {
        auto request = attempt_http::sendOnce("POST", attempt_http::apiUrl("/mock/" + attempt_http::segment(mockId) + "/claim"),
                                              headers, attempt_http::body(Json{{"transfer", transfer}}), kClaimLimitMs);
        const HttpReply reply = co_await std::move(request);
        const Json json = attempt_http::replyJson(reply);
        // This test comes before the status checks, so a reply whose body is not a JSON object
        // counts as "network" whatever its status, even 200 or 409.
        if (!json.is_object()) co_return MockClaimResult{false, std::nullopt, QStringLiteral("network")};
        const Json& activeLabel = json_kit::valueAt(json, "active_device_label");
        const std::optional<QString> active =
            activeLabel.is_null() ? std::nullopt : std::optional(json_kit::textForm(activeLabel));
        if (reply.statusCode == 200) co_return MockClaimResult{true, active, std::nullopt};
        // The fallback label means a conflict result always names a holder. Other statuses keep
        // their number in the reason: 500 with an object body gives "http_500".
        if (reply.statusCode == 409)
            co_return MockClaimResult{false, active.value_or(QStringLiteral("another device")),
                                      QStringLiteral("attempt_in_progress_elsewhere")};
        co_return MockClaimResult{false, std::nullopt, QStringLiteral("http_%1").arg(reply.statusCode)};
    } catch (const std::exception&) {
        co_return MockClaimResult{false, std::nullopt, QStringLiteral("network")};
    }
}

QCoro::Task<void> MockExamClaimService::release(QString mockId) {
    const std::optional<Session> s = session();
    if (!s) co_return;
    const HttpHeaders headers{{"Authorization", s->token.toUtf8()},
                              {"Content-Type", "application/json"},
                              {"X-Device-Id", s->deviceId.toUtf8()}};
    try {
        auto request = attempt_http::sendOnce(
            "POST", attempt_http::apiUrl("/mock/" + attempt_http::segment(mockId) + "/release"), headers, {}, kReleaseLimitMs);
        // Awaited so that the task ends only once the request has finished or failed; the catch
        // then swallows the failure.
        co_await std::move(request);
    } catch (const std::exception&) {
    }
}

QString MockExamClaimService::conflictText(const MockClaimResult& result) {
    // The fallback matters for results that did not come from the 409 branch, since that branch
    // always fills in the label.
    return QStringLiteral("This mock is currently being attempted on %1. Transferring will let you continue on this device, "
                          "but the other device won't be able to add new answers until it claims the mock again.")
        .arg(result.activeDeviceLabel.value_or(QStringLiteral("another device")));
}

// Nothing is awaited here, and QCoro tasks start running at once, so the three slots are already
// empty when the call returns, even if the caller does not await it.
QCoro::Task<void> MockExamLock::release() {
    mockId.reset();
    userExamId.reset();
    deviceId.reset();
    co_return;
}
