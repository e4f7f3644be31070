// Sign-in, registration and recovery, the account and profile calls, and the app-wide data that
// sign-up, settings and home load.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/models/error_message_model.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_declaration.h"
#include "app/models/get_offers_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/progress_details_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/standard_model.h"
#include "app/services/settings/app_settings_cache.h"

using namespace endpoint_kit;
using json_kit::toStd;

namespace {

// Milliseconds that checkRegistration waits for its reply before it falls back to the default
// answer.
constexpr qint64 kCheckLimitMs = 8000;

// A sign-in call: shim POST without "Authorization".
QCoro::Task<HttpReply> signInPost(QString address, Json body, QString name) {
    auto send = shim("POST", QUrl(address), body, Mode::None);
    HttpReply reply = co_await std::move(send);
    // The body is logged before any status is judged, so refusals are logged too. Judging is left
    // to the callers, which lets loginWithPhoneUsers rework the raw reply first.
    ApiService::logResponse(name, reply.body);
    co_return reply;
}

// A sign-in call whose model carries the server's refusal; a 5xx is read only as that refusal.
template <typename M>
QCoro::Task<M> signInCall(QString address, Json body, QString name, QList<int> accepted) {
    auto send = signInPost(address, body, name);
    const HttpReply reply = co_await std::move(send);
    co_return replyOrRefusal<M>(reply, accepted, reply_reading::kFetchUsersFailed);
}

// Returns the body with four device fields added. It works on its own copy, so a caller must use
// the result. A deviceKind of "tab" is sent as the type itself, and any other kind is replaced by
// the platform from getDeviceInfo. The same device id fills both deviceId and deviceUniqueId.
Json deviceFields(Json body, const QString& deviceKind) {
    const Json info = ApiService::getDeviceInfo();
    body["deviceType"] = deviceKind == QLatin1String("tab") ? Json("tab") : info["platform"];
    body["deviceName"] = info["device_name"];
    body["deviceId"] = info["device_id"];
    body["deviceUniqueId"] = info["device_id"];
    return body;
}

// Gives an empty string for an empty list, so "standerd_for" is present in the registration body
// either way; entries after the first are not sent.
std::string firstStandard(const QStringList& standards) {
    return standards.isEmpty() ? std::string() : toStd(standards.first());
}

// A GET that sends the user to sign-in on a 401.
template <typename M>
QCoro::Task<M> signedInRead(QString address, std::function<void()> openLogin, QString name) {
    auto send = shim("GET", QUrl(address));
    const HttpReply reply = co_await std::move(send);
    // This test comes before the log and the general status check, so a 401 ends with its own
    // message. The callback may be empty, and calling an empty std::function would throw
    // bad_function_call. After the callback the call still fails, so callers get an exception and
    // no model.
    if (reply.statusCode == 401) {
        if (openLogin) openLogin();
        throw ApiFailure(QStringLiteral("User Not Found"));
    }
    ApiService::logResponse(name, reply.body);
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
    co_return objectOf<M>(reply.body);
}

// Reads a JSON array into models with no request body and no token, so it does not depend on a
// session. The failure text is the caller's, used when the status is not 200.
template <typename M>
QCoro::Task<QList<M>> listWithoutToken(QUrl url, QString failure) {
    auto send = shim("GET", url, std::nullopt, Mode::None);
    const HttpReply reply = co_await std::move(send);
    expect(reply, {200}, failure);
    co_return arrayOf<M>(reply.body);
}

// The answer checkRegistration gives when it has learned nothing: the account counts as registered
// and not deleted, and the method is null.
Json registeredByDefault() { return Json{{"registered", true}, {"deleted", false}, {"method", nullptr}}; }

}  // namespace

QCoro::Task<LoginWithPhoneModel> ApiService::loginWithPhoneUsers(QString phone) const {
    // signInPost is used instead of signInCall because the reply may have to be reshaped before it
    // is read; that is also why reply is not const below.
    auto send = signInPost(EndPoints::userLoginWithWtPhone(), Json{{"phone", toStd(phone)}},
                           QStringLiteral("loginWithPhoneUsers"));
    HttpReply reply = co_await std::move(send);
    // A number whose account was deleted is refused with a 5xx and the code "ERROR_REGISTER_User"
    // at the top of the body; it is read as the model's "err" like the other refusals.
    if (isServerError(reply.statusCode)) {
        // The body is parsed only for a 5xx, and is_object is tested before the code is looked up,
        // since an error page need not be a JSON object.
        const Json body = json_kit::parse(reply.body);
        if (body.is_object() && json_kit::valueAt(body, "code") == Json("ERROR_REGISTER_User")) {
            // Moves the top-level fields under "err": {"code": "ERROR_REGISTER_User", "message":
            // "m"} becomes {"err": {"code": "ERROR_REGISTER_User", "message": "m", ...}}. The
            // status code stays as it was, so replyOrRefusal still sees a 5xx. Bodies with another
            // code pass through unchanged.
            reply.body = QByteArray::fromStdString(
                Json{{"err", {{"code", body["code"]}, {"message", json_kit::valueAt(body, "message")},
                              {"params", json_kit::valueAt(body, "params")}}}}
                    .dump());
        }
    }
    co_return replyOrRefusal<LoginWithPhoneModel>(reply, {200}, reply_reading::kFetchUsersFailed);
}

// The device data comes from the caller here, whereas verifyOtp collects it through deviceFields.
// One deviceId fills both id fields. Since 400 and 404 are accepted beside 200, a normal return
// does not prove that the code was right; the model has to be inspected.
QCoro::Task<LoginWithPhoneModel> ApiService::verifyOtpPhone(QString phone, QString code, QString deviceId,
                                                            QString deviceName, QString deviceType) const {
    Json body{{"phone", toStd(phone)},           {"userOTP", toStd(code)},   {"deviceType", toStd(deviceType)},
              {"deviceName", toStd(deviceName)}, {"deviceId", toStd(deviceId)}, {"deviceUniqueId", toStd(deviceId)}};
    auto task = signInCall<LoginWithPhoneModel>(EndPoints::userLoginVerifyOtp2(), body, QStringLiteral("verifyOtpPhone"),
                                                {200, 400, 404});
    co_return co_await std::move(task);
}

// Same accepted statuses as verifyOtpPhone, but keyed by e-mail, with the device fields added from
// this device and deviceKind.
QCoro::Task<LoginWithPhoneModel> ApiService::verifyOtp(QString email, QString code, QString deviceKind) const {
    const Json body = deviceFields(Json{{"email", toStd(email)}, {"userOTP", toStd(code)}}, deviceKind);
    auto task = signInCall<LoginWithPhoneModel>(EndPoints::userLoginVerifyOtp(), body, QStringLiteral("verifyOtp"),
                                                {200, 400, 404});
    co_return co_await std::move(task);
}

QCoro::Task<Json> ApiService::sendOtpPhone(QString phone, QString email) const {
    auto send = signInPost(EndPoints::sendOtpToPhone(), Json{{"phone", toStd(phone)}, {"email", toStd(email)}},
                           QStringLiteral("sendOtpPhone"));
    const HttpReply reply = co_await std::move(send);
    // The reply is returned as plain Json, with no model in between, and 200 is the only accepted
    // status.
    co_return objectOrRefusal(reply, {200}, reply_reading::kFetchUsersFailed);
}

// Sends just the number and the code, without device fields. As with the other code checks, 400
// and 404 are accepted, so the caller must look into the model.
QCoro::Task<LoginWithPhoneModel> ApiService::verifyOtpRegisterPhone(QString phone, QString code) const {
    auto task = signInCall<LoginWithPhoneModel>(EndPoints::userRegisterOtp2(),
                                                Json{{"phone", toStd(phone)}, {"userOTP", toStd(code)}},
                                                QStringLiteral("verifyOtpRegisterPhone"), {200, 400, 404});
    co_return co_await std::move(task);
}

QCoro::Task<SignupWithPhoneModel> ApiService::registerWithPhoneUsers(Registration r) const {
    Json body{{"fullname", toStd(r.fullname)},         {"username", toStd(r.username)},
              {"preparing_for", toStd(r.preparingFor)}, {"standerd_for", firstStandard(r.standards)},
              {"state", toStd(r.state)},               {"email", toStd(r.email)},
              {"date_of_birth", toStd(r.dateOfBirth)}, {"current_data", toStd(r.currentData)}};
    // deviceFields returns a new object, so without this assignment the device data would be
    // missing from the request.
    body = deviceFields(body, r.deviceKind);
    // The ids are optional and their keys are left out when unset. The test is for presence, not
    // for emptiness, so an id that is set to an empty string is still sent.
    if (r.standardId) body["standerd_id"] = toStd(*r.standardId);
    if (r.preparingId) body["preparing_id"] = toStd(*r.preparingId);
    auto send = signInPost(EndPoints::userRegister(), body, QStringLiteral("registerWithPhoneUsers"));
    const HttpReply reply = co_await std::move(send);
    // A 5xx is read only as the server's refusal ("err"), which sign-up shows; without one it
    // would read as an account that was created.
    co_return replyOrRefusal<SignupWithPhoneModel>(reply, {201}, reply_reading::kFetchUsersFailed);
}

QCoro::Task<ErrorMessageModel> ApiService::sendOtpMail(QString email, QString fullname) const {
    auto task = signInCall<ErrorMessageModel>(EndPoints::sendOtpToMail(),
                                              Json{{"email", toStd(email)}, {"fullname", toStd(fullname)}},
                                              QStringLiteral("sendOtpMail"), {200});
    co_return co_await std::move(task);
}

QCoro::Task<Json> ApiService::sendOtpToForgotEmail(QString email) const {
    auto send = signInPost(EndPoints::sendOtpToForgotMail(), Json{{"email", toStd(email)}},
                           QStringLiteral("sendOtpToForgotEmail"));
    const HttpReply reply = co_await std::move(send);
    // A 404 is accepted here, unlike in sendOtpPhone, so the caller has to read the returned
    // object to learn whether the request succeeded.
    co_return objectOrRefusal(reply, {200, 404}, reply_reading::kFetchUsersFailed);
}

QCoro::Task<ForgotPasswordModel> ApiService::forgotPasswithMail(QString newPassword, QString confirmPassword,
                                                                QString email) const {
    Json body{{"newPassword", toStd(newPassword)}, {"confirmPassword", toStd(confirmPassword)}, {"email", toStd(email)}};
    // The request carries the session that the e-mail code has just opened: the server takes a
    // new password only from the owner of the address.
    auto send = shim("POST", QUrl(EndPoints::forgotPass()), body, Mode::WhenPresent);
    const HttpReply reply = co_await std::move(send);
    // Just the reply is logged at this point; the request body holds the new password in two
    // fields.
    ApiService::logResponse(QStringLiteral("forgotPasswithMail"), reply.body);
    co_return replyOrRefusal<ForgotPasswordModel>(reply, {200}, reply_reading::kFetchUsersFailed);
}

// Asks the server whether an account exists for the e-mail or phone. A failed request, a timeout,
// a status other than 200 or a body that is not an object gives registeredByDefault() instead of
// an error, so a caller cannot tell that answer from a real one by its form.
QCoro::Task<Json> ApiService::checkRegistration(std::optional<QString> email, std::optional<QString> phone) const {
    Json body = Json::object();
    // Missing and empty values are both dropped: an empty e-mail with phone "555" sends only
    // {"phone": "555"}. If neither is left, the default is returned without a request.
    if (email && !email->isEmpty()) body["email"] = toStd(*email);
    if (phone && !phone->isEmpty()) body["phone"] = toStd(*phone);
    if (body.empty()) co_return registeredByDefault();
    try {
        auto send = shim("POST", QUrl(EndPoints::checkRegistrationUrl()), body, Mode::None);
        // The time limit wraps the whole send, and its result is an optional that is empty when no
        // reply came within the limit. That case must be turned into an exception before reply is
        // dereferenced.
        auto limited = within(std::move(send), kCheckLimitMs);
        const std::optional<HttpReply> reply = co_await std::move(limited);
        if (!reply) throw TimeOutFailure(QUrl(EndPoints::checkRegistrationUrl()), kCheckLimitMs);
        const Json decoded = json_kit::parse(reply->body);
        if (reply->statusCode == 200 && decoded.is_object()) co_return decoded;
        co_return registeredByDefault();
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "checkRegistration fail-open:" << e.what();
    }
    // Reached only after the handler above, because each path through the try block either returns
    // or throws.
    co_return registeredByDefault();
}

// Failures of the request, the status check and the decoding are rethrown as ApiFailure with a
// common prefix, so callers can handle one type.
QCoro::Task<Json> ApiService::restoreUserAccount(QString email, QString phone) const {
    try {
        auto send = shim("PUT", QUrl(EndPoints::restoreUser()), Json{{"email", toStd(email)}, {"phone", toStd(phone)}},
                         Mode::OrEmpty);
        const HttpReply reply = co_await std::move(send);
        ApiService::logResponse(QStringLiteral("restoreUserAccount"), reply.body);
        if (reply.statusCode != 200) throw ApiFailure(QStringLiteral("Failed to restore user"));
        co_return decodeObject(reply.body);
    } catch (const ApiFailure& e) {
        // Handlers are tried in order, so this one stands before the general one; it takes its
        // text from toString(), the other from what().
        throw ApiFailure(QStringLiteral("Failed to restore user: ") + e.toString());
    } catch (const std::exception& e) {
        throw ApiFailure(QStringLiteral("Failed to restore user: ") + QString::fromUtf8(e.what()));
    }
}

// The 401 handling lives in signedInRead: openLogin runs first, then the task throws, so a caller
// should expect both.
QCoro::Task<GetUserDetailsModel> ApiService::showUserDetails(std::function<void()> openLogin) const {
    auto task = signedInRead<GetUserDetailsModel>(EndPoints::getUserDetails(), openLogin, QStringLiteral("showUserDetails"));
    co_return co_await std::move(task);
}

QCoro::Task<Json> ApiService::verifyUpdateUser(QString value, QString kind, QString code) const {
    // Any kind other than "email" is sent under "phone", including an empty or misspelt one.
    const char* addressKey = kind == QLatin1String("email") ? "email" : "phone";
    Json body{{addressKey, toStd(value)}, {"userOTP", toStd(code)}};
    auto send = shim("POST", QUrl(EndPoints::verifyUpdateNumberUser()), body, Mode::OrEmpty);
    const HttpReply reply = co_await std::move(send);
    ApiService::logResponse(QStringLiteral("verifyUpdateUser"), reply.body);
    Json map = objectOrRefusal(reply, {200, 400}, QStringLiteral("Failed to verify user update"));
    // Replaces whatever "status" the server sent with a boolean: 200 gives true, an accepted 400
    // gives false. Callers can therefore test this key without knowing the HTTP status.
    map["status"] = reply.statusCode == 200;
    co_return map;
}

QCoro::Task<void> ApiService::signoutUser(QString deviceType) const {
    auto read = authToken();
    const std::optional<QString> stored = co_await std::move(read);
    // Without a stored token there is no session to end on the server, so the call succeeds
    // without sending anything.
    if (!stored) {
        qCDebug(lcApi).noquote() << "No token available for logout";
        co_return;
    }
    auto send = shim("POST", QUrl(EndPoints::logoutUser()), Json{{"deviceType", toStd(deviceType)}});
    const HttpReply reply = co_await std::move(send);
    // A 5xx fails like any other refusal; the caller ends the session on this device anyway.
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
}

QCoro::Task<void> ApiService::clearNotification() const {
    auto send = shim("DELETE", QUrl(EndPoints::clearNotifications()));
    const HttpReply reply = co_await std::move(send);
    logResponse(QStringLiteral("clearNotification"), reply.body);
    // Only a 200 cleared the list; after a 500 the notifications are still there.
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
}

// Behaves like showUserDetails on a 401, since both go through signedInRead; they differ in
// address, model and log name.
QCoro::Task<ProgressDetailsModel> ApiService::showProgressDetails(std::function<void()> openLogin) const {
    auto task = signedInRead<ProgressDetailsModel>(EndPoints::getProgressDataDetails(), openLogin,
                                                   QStringLiteral("showProgressDetails"));
    co_return co_await std::move(task);
}

QCoro::Task<GetSettingsDataModel> ApiService::getSettingsData() const {
    // Sent without a token, so the settings can be loaded before anyone has signed in.
    auto send = shim("GET", QUrl(EndPoints::getSettings()), std::nullopt, Mode::None);
    const HttpReply reply = co_await std::move(send);
    expect(reply, {200}, reply_reading::kFetchUsersFailed);
    // The decoded object is kept in a variable because it is used twice: to build the model and
    // then to fill the cache.
    Json body = decodeObject(reply.body);
    // The reply is read into its model first: one that fails to read never replaces the
    // settings the screens already show.
    GetSettingsDataModel settings = reply_reading::readOne<GetSettingsDataModel>(body);
    // The cache takes the raw JSON, not the model. Moving is fine because this is the last use of
    // body; code added below must not read it.
    AppSettingsCache::instance().update(std::move(body));
    co_return settings;
}

QCoro::Task<GetDeclaration> ApiService::getDeclaration() const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    // The lifetime is six hours, against one day for the list of standards, so a changed
    // declaration can take up to that long to appear. cachedGet yields parsed JSON, so there is no
    // HttpReply to check here.
    auto get = cachedGet(QUrl(EndPoints::getDeclarationTest()), headers, 6 * kHourMs);
    const Json body = co_await std::move(get);
    co_return GetDeclaration::fromJson(body);
}

QCoro::Task<QList<StandardModel>> ApiService::getStanderdByPreparing(QString preparingId) const {
    // The preparing id is filled into the endpoint's address by path(), and this list has its own
    // failure text, which sets it apart from getPreparingExams in an error message.
    auto task = listWithoutToken<StandardModel>(QUrl(path(EndPoints::getStanderdByPreparingId(), {preparingId})),
                                                QStringLiteral("Failed to fetch standards by preparing id"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<PreparingForModel>> ApiService::getPreparingExams() const {
    auto task = listWithoutToken<PreparingForModel>(QUrl(EndPoints::getPreparingForExams()), reply_reading::kFetchUsersFailed);
    co_return co_await std::move(task);
}

// Offers follow the same route as getDeclaration: headers first, then a cached read with a
// lifetime of six hours.
QCoro::Task<get_offers_model::GetOffersModel> ApiService::getAllOffer() const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = cachedGet(QUrl(EndPoints::getOfferBanner()), headers, 6 * kHourMs);
    const Json body = co_await std::move(get);
    co_return get_offers_model::GetOffersModel::fromJson(body);
}

QCoro::Task<PaymentMethodDetailsModel> ApiService::getPaymentDetails() const {
    // The reply holds the payment gateway's key id: it is read, never logged.
    auto get = getAccepted(QUrl(EndPoints::getPaymentMethod()), {200}, reply_reading::kFetchUsersFailed);
    const HttpReply reply = co_await std::move(get);
    // The accepted status was already passed to getAccepted, so the body is read here without
    // another check.
    co_return objectOf<PaymentMethodDetailsModel>(reply.body);
}
