/*
 * Sends the account deletion calls through http_ and turns each reply into a small result value.
 * The four operations share call, which gives the decoded object, gives nothing, or throws; three
 * of them then hand the object to the fromJson of their result type. Exceptions are logged here
 * and go no further, so a caller sees nothing, or false from cancelDeletion. For the other three,
 * an empty optional means there was no usable reply, while a value with success false means the
 * server did answer but did not report success.
 */
#include "app/services/account/account_deletion_service.h"

#include <QLoggingCategory>

using namespace json_kit;

Q_LOGGING_CATEGORY(lcAccountDeletion, "pelskora.account")

namespace {

// Only the JSON boolean true counts: the number 1, the text "true", null and a missing key give
// false.
bool isTrue(const Json& j, const char* key) { return valueAt(j, key) == Json(true); }

// A missing, null or unparsable date becomes nothing, so a bad date does not cost the caller the
// rest of the reply.
std::optional<QDateTime> dueAt(const Json& j) {
    const Json& v = valueAt(j, "deletion_due_at");
    if (v.is_null()) return std::nullopt;
    const QDateTime d = QDateTime::fromString(textForm(v), Qt::ISODateWithMs);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

// A JSON number truncated; another kind fails the whole reply.
std::optional<int> truncated(const Json& j, const char* key) {
    const std::optional<qint64> n = integer(j, key);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// A code other than these three gives an empty text, and DeleteVerifyResult::fromJson then leaves
// errorMessage unset.
QString verifyMessage(const QString& code) {
    if (code == QLatin1String("otp_invalid")) return QStringLiteral("That OTP is wrong. Try again or request a new one.");
    if (code == QLatin1String("otp_expired")) return QStringLiteral("OTP expired. Tap Resend to get a new one.");
    if (code == QLatin1String("otp_not_found")) return QStringLiteral("No active OTP. Request a new one first.");
    return {};
}

}  // namespace

DeleteRequestResult DeleteRequestResult::fromJson(const Json& j) {
    DeleteRequestResult r;
    r.success = isTrue(j, "success");
    // The masked identifier, the grace flag and the due date are read only on success; on failure
    // they keep their defaults, and hint stays unset unless the reply carries one.
    if (r.success) {
        r.maskedIdentifier = textForm(valueAt(j, "masked_identifier"));
        r.alreadyScheduled = isTrue(j, "already_in_grace");
        r.deletionDueAt = dueAt(j);
    } else if (!valueAt(j, "hint").is_null()) {
        r.hint = textForm(valueAt(j, "hint"));
    }
    return r;
}

DeleteVerifyResult DeleteVerifyResult::fromJson(const Json& j) {
    DeleteVerifyResult r;
    r.success = isTrue(j, "success");
    if (r.success) {
        r.deletionDueAt = dueAt(j);
        // When truncated gives nothing, a successful check counts as 30 days, whereas a failed one
        // keeps the field's default of 0. DeleteStatus falls back to 0 in both cases.
        r.graceDaysRemaining = truncated(j, "grace_days_remaining").value_or(30);
    } else {
        const QString message = verifyMessage(textForm(valueAt(j, "error")));
        if (!message.isEmpty()) r.errorMessage = message;
    }
    return r;
}

DeleteStatus DeleteStatus::fromJson(const Json& j) {
    DeleteStatus s;
    s.success = isTrue(j, "success");
    if (s.success) {
        s.inGrace = isTrue(j, "in_grace");
        s.deletionDueAt = dueAt(j);
        s.daysRemaining = truncated(j, "days_remaining").value_or(0);
    }
    return s;
}

AccountDeletionService::AccountDeletionService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// The arguments are taken by value so that the coroutine owns them while it is suspended. The
// request is built as a POST and its method is then replaced, which lets status send its "GET" the
// same way with an empty body.
QCoro::Task<std::optional<Json>> AccountDeletionService::call(QByteArray method, QString path, QByteArray body, qint64 timeoutMs) {
    PlatformRequest request = PlatformRequest::post(path, body, timeoutMs);
    request.method = method;
    auto task = http_.sendForObject(request);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<DeleteRequestResult>> AccountDeletionService::requestDeletion(QString channel) {
    try {
        // Asking for a code and checking it may take 20 seconds each; status and cancelDeletion
        // pass 15.
        auto task = call("POST", QStringLiteral("/user/delete-account/request"), PlatformHttp::encode(Json{{"channel", channel.toStdString()}}), 20000);
        const std::optional<Json> j = co_await std::move(task);
        if (j) co_return DeleteRequestResult::fromJson(*j);
    } catch (const std::exception& e) {
        qCDebug(lcAccountDeletion).noquote() << "AccountDeletion.request failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DeleteVerifyResult>> AccountDeletionService::verifyDeletion(QString channel, QString code) {
    try {
        const Json body{{"otp", code.toStdString()}, {"channel", channel.toStdString()}};
        auto task = call("POST", QStringLiteral("/user/delete-account/verify"), PlatformHttp::encode(body), 20000);
        const std::optional<Json> j = co_await std::move(task);
        // fromJson runs inside the try because a grace_days_remaining of the wrong kind throws;
        // the caller then gets nothing, just as after a failed call.
        if (j) co_return DeleteVerifyResult::fromJson(*j);
    } catch (const std::exception& e) {
        qCDebug(lcAccountDeletion).noquote() << "AccountDeletion.verify failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DeleteStatus>> AccountDeletionService::status() {
    try {
        auto task = call("GET", QStringLiteral("/user/delete-account/status"), {}, 15000);
        const std::optional<Json> j = co_await std::move(task);
        if (j) co_return DeleteStatus::fromJson(*j);
    } catch (const std::exception& e) {
        qCDebug(lcAccountDeletion).noquote() << "AccountDeletion.status failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AccountDeletionService::cancelDeletion() {
    try {
        auto task = call("POST", QStringLiteral("/user/delete-account/cancel"), QByteArrayLiteral("{}"), 15000);
        const std::optional<Json> j = co_await std::move(task);
        // No reply and a reply whose "success" is not true both give false, so the caller cannot
        // tell a refusal from a failed call.
        co_return j && valueAt(*j, "success") == Json(true);
    } catch (const std::exception& e) {
        qCDebug(lcAccountDeletion).noquote() << "AccountDeletion.cancel failed: " + QString::fromUtf8(e.what());
    }
    co_return false;
}
