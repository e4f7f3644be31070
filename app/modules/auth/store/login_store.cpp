#include "app/modules/auth/store/login_store.h"

#include <QPointer>
#include <exception>

#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/store/connection_check.h"

namespace login_store_detail {

Json failOpen() { return Json{{"registered", true}, {"deleted", false}, {"method", nullptr}}; }

// The phone send as the screens read it: the deleted-account marker whole, else only the error
// (no message), else only the message; never a mix.
LoginWithPhoneModel reducedSend(const LoginWithPhoneModel& reply) {
    if (reply.err && reply.err->code == Json("ERROR_REGISTER_User")) return reply;
    LoginWithPhoneModel out;
    if (!reply.message) out.error = reply.error;
    else out.message = reply.message;
    return out;
}

// A code check: the full reply when it carries a token, else only its message.
LoginWithPhoneModel reducedCheck(const LoginWithPhoneModel& reply) {
    if (reply.token) return reply;
    LoginWithPhoneModel out;
    out.message = reply.message;
    return out;
}

// The e-mail send mapped as the screens read it; nullopt when the reply says nothing usable.
// Throws on a refusal whose fields have the wrong types.
struct MailSendResult {
    std::optional<ErrorMessageModel> model;
    std::optional<QVariantMap> restore;
};
MailSendResult mappedMailSend(const Json& reply) {
    const auto textAt = [&](const char* key) -> std::optional<QString> {
        if (!reply.contains(key) || reply[key].is_null()) return std::nullopt;
        if (!reply[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
        return QString::fromStdString(reply[key].get<std::string>());
    };
    MailSendResult out;
    if (!reply.is_object()) return out;
    const auto code = textAt("code");
    if (code == QStringLiteral("ERROR_REGISTER_User") && reply.contains("params") && !reply["params"].is_null()) {
        if (!reply["params"].is_object()) throw std::runtime_error("\"params\" is not an object");
        const Json& params = reply["params"];
        const QString message = textAt("message").value_or(QStringLiteral("User previously deleted."));
        const bool restore = params.contains("restoreUser") && params["restoreUser"].is_boolean() && params["restoreUser"].get<bool>();
        out.model = ErrorMessageModel{*code, message};
        out.restore = QVariantMap{{QStringLiteral("email"), json_kit::textForm(json_kit::valueAt(params, "email"))},
                                  {QStringLiteral("restoreUser"), restore},
                                  {QStringLiteral("message"), message}};
        return out;
    }
    if (const auto message = textAt("message")) out.model = ErrorMessageModel{std::nullopt, message};
    else if (const auto error = textAt("error")) out.model = ErrorMessageModel{error, std::nullopt};
    return out;
}

ForgotPasswordModel reducedPassword(const ForgotPasswordModel& reply) {
    ForgotPasswordModel out;
    if (!reply.message) out.err = reply.err;
    else out.message = reply.message;
    return out;
}

QString modelText(const Json& json) { return QString::fromStdString(json.dump()); }

}  // namespace login_store_detail

using namespace login_store_detail;

LoginStore::LoginStore(QObject* parent)
    : InternetStore(parent),
      loading_([this](bool on) { emit isLoadingChanged(on); }),
      loadingSettings_([this](bool on) { emit isLoadingSettingsChanged(on); }) {}

void LoginStore::setErrorMessage(const QString& message) {
    if (message == errorMessage_) return;
    errorMessage_ = message;
    emit errorMessageChanged(message);
}

QCoro::Task<bool> LoginStore::online() { return confirmOnline(this); }

QCoro::Task<Json> LoginStore::onCheckRegistration(std::optional<QString> email, std::optional<QString> phone) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) {
        Json answer = failOpen();
        answer["offline"] = true;
        co_return answer;
    }
    try {
        auto check = api_.checkRegistration(email, phone);
        co_return co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "onCheckRegistration error:" << authErrorText(e);
        co_return failOpen();
    }
}

QCoro::Task<bool> LoginStore::onLoginWithPhoneApiCall(QString phone) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = phoneSend_.start();
    try {
        auto send = api_.loginWithPhoneUsers(phone);
        const LoginWithPhoneModel reply = co_await std::move(send);
        if (!self || !phoneSend_.isLatest(call)) co_return false;
        loginWithPhone_ = reducedSend(reply);
        emit loginWithPhoneChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error loggin user:" << authErrorText(e);
        co_return false;
    }
}

QCoro::Task<bool> LoginStore::onVerifyOtpPhoneApiCall(QString phone, QString code, QString deviceId, QString deviceName,
                                                      QString deviceType) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = phoneCheck_.start();
    try {
        auto check = api_.verifyOtpPhone(phone, code, deviceId, deviceName, deviceType);
        const LoginWithPhoneModel reply = co_await std::move(check);
        if (!self || !phoneCheck_.isLatest(call)) co_return false;
        loginWithPhone2_ = reducedCheck(reply);
        emit loginWithPhone2Changed();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error loggin user:" << authErrorText(e);
        co_return false;
    }
}

QCoro::Task<bool> LoginStore::onVerifyOtpApiCall(QString email, QString code, QString deviceHint) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = phoneSend_.start();
    try {
        auto check = api_.verifyOtp(email, code, deviceHint);
        const LoginWithPhoneModel reply = co_await std::move(check);
        if (!self || !phoneSend_.isLatest(call)) co_return false;
        loginWithPhone_ = reducedCheck(reply);
        emit loginWithPhoneChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error loggin user:" << authErrorText(e);
        co_return false;
    }
}

QCoro::Task<bool> LoginStore::onSendOtpForgotEmail(QString email) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = mailSend_.start();
    try {
        auto send = api_.sendOtpToForgotEmail(email);
        const Json reply = co_await std::move(send);
        if (!self || !mailSend_.isLatest(call)) co_return false;
        const MailSendResult mapped = mappedMailSend(reply);
        if (mapped.restore) restoreUserData_ = mapped.restore;
        if (!mapped.model) co_return false;
        errorMessageOtp_ = mapped.model;
        emit errorMessageOtpChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error sending the e-mail code:" << authErrorText(e);
        if (self && mailSend_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<bool> LoginStore::onMailForgotPasswod(QString password, QString confirmation, QString email) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = password_.start();
    try {
        auto send = api_.forgotPasswithMail(password, confirmation, email);
        const ForgotPasswordModel reply = co_await std::move(send);
        if (!self || !password_.isLatest(call)) co_return false;
        forgotPassWithMail_ = reducedPassword(reply);
        emit forgotPassWithMailChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error setting the new password:" << authErrorText(e);
        if (self && password_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<std::optional<Json>> LoginStore::onRestoreUser(QString email, QString phone) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return std::nullopt;
    LoadingCount::Hold hold(this, loading_);
    try {
        auto restore = api_.restoreUserAccount(email, phone);
        const Json reply = co_await std::move(restore);
        qCDebug(lcAuth).noquote() << "Restore user result: success =" << json_kit::textForm(json_kit::valueAt(reply, "success"));
        co_return reply;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error restoring user:" << authErrorText(e);
        if (self) setErrorMessage(QStringLiteral("An error occurred while restoring user account."));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> LoginStore::onGetSettingsData() {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loadingSettings_);
    const quint64 call = settings_.start();
    try {
        auto load = api_.getSettingsData();
        const GetSettingsDataModel reply = co_await std::move(load);
        if (!self || !settings_.isLatest(call)) co_return false;
        settingsData_ = reply;
        emit settingsDataChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error fetching settings:" << authErrorText(e);
        if (self && settings_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QString LoginStore::toString() const {
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto model = [](const auto& m) { return m ? modelText(m->toJson()) : QStringLiteral("null"); };
    QStringList lines{
        QStringLiteral("isLoading: ") + flag(isLoading()),
        QStringLiteral("isLoadingSettings: ") + flag(isLoadingSettings()),
        QStringLiteral("errorMessage: ") + errorMessage_,
        QStringLiteral("login: null"),
        // The sign-in replies may hold a token: only whether one is there is written.
        QStringLiteral("loginWithPhone: ") + (loginWithPhone_ ? (loginWithPhone_->token ? QStringLiteral("{token present}") : model(loginWithPhone_)) : QStringLiteral("null")),
        QStringLiteral("loginWithPhone2: ") + (loginWithPhone2_ ? (loginWithPhone2_->token ? QStringLiteral("{token present}") : model(loginWithPhone2_)) : QStringLiteral("null")),
        QStringLiteral("loginWithWt: null"),
        QStringLiteral("verifyforgotOtpWithEmail: null"),
        QStringLiteral("errorMessageOtp: ") + model(errorMessageOtp_),
        QStringLiteral("forgotPassWithMail: ") + (forgotPassWithMail_ && forgotPassWithMail_->token ? QStringLiteral("{token present}") : model(forgotPassWithMail_)),
        QStringLiteral("settingsData: ") + model(settingsData_),
    };
    return lines.join(QLatin1Char('\n'));
}
