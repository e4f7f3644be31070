#include "app/modules/auth/store/login_store.h"

#include <QPointer>
#include <exception>

#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/store/connection_check.h"
#include "app/services/cache/account_tag.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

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
      loadingSettings_([this](bool on) { emit isLoadingSettingsChanged(on); }) {
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, [this] {
        if (AccountTag::usableToken(Preferences::instance().getString(QStringLiteral("token")).value_or(QString())).isEmpty())
            forgetAccount();
    });
}

void LoginStore::forgetAccount() {
    // A newer generation of each reply overtakes every reply still on the way.
    for (ReplyGeneration* kind : {&phoneSend_, &phoneCheck_, &mailSend_, &password_}) kind->start();
    const auto reset = [this](auto& slot, void (LoginStore::*changed)()) {
        if (!slot) return;
        slot.reset();
        emit(this->*changed)();
    };
    reset(loginWithPhone_, &LoginStore::loginWithPhoneChanged);
    reset(loginWithPhone2_, &LoginStore::loginWithPhone2Changed);
    reset(errorMessageOtp_, &LoginStore::errorMessageOtpChanged);
    reset(forgotPassWithMail_, &LoginStore::forgotPassWithMailChanged);
    restoreUserData_.reset();
    setErrorMessage(QString());
}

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

template <typename Reply>
QCoro::Task<bool> LoginStore::publishNewest(LoadingCount& loading, ReplyGeneration& kind, std::function<QCoro::Task<Reply>()> call,
                                            std::function<void(const Reply&)> publish, QString logText, QString failureText) {
    QPointer<LoginStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading);
    const quint64 id = kind.start();
    try {
        auto pending = call();
        const Reply reply = co_await std::move(pending);
        if (!self || !kind.isLatest(id)) co_return false;
        publish(reply);
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << logText << authErrorText(e);
        if (self) lastFailure_ = authErrorText(e);
        if (self && kind.isLatest(id) && !failureText.isEmpty()) setErrorMessage(failureText);
        co_return false;
    }
}

QCoro::Task<bool> LoginStore::onLoginWithPhoneApiCall(QString phone) {
    return publishNewest<LoginWithPhoneModel>(
        loading_, phoneSend_, [this, phone] { return api_.loginWithPhoneUsers(phone); },
        [this](const LoginWithPhoneModel& reply) {
            loginWithPhone_ = reducedSend(reply);
            emit loginWithPhoneChanged();
        },
        QStringLiteral("Error loggin user:"));
}

QCoro::Task<bool> LoginStore::onVerifyOtpPhoneApiCall(QString phone, QString code, QString deviceId, QString deviceName,
                                                      QString deviceType) {
    return publishNewest<LoginWithPhoneModel>(
        loading_, phoneCheck_,
        [this, phone, code, deviceId, deviceName, deviceType] { return api_.verifyOtpPhone(phone, code, deviceId, deviceName, deviceType); },
        [this](const LoginWithPhoneModel& reply) {
            loginWithPhone2_ = reducedCheck(reply);
            emit loginWithPhone2Changed();
        },
        QStringLiteral("Error loggin user:"));
}

QCoro::Task<bool> LoginStore::onVerifyOtpApiCall(QString email, QString code, QString deviceHint) {
    return publishNewest<LoginWithPhoneModel>(
        loading_, phoneSend_, [this, email, code, deviceHint] { return api_.verifyOtp(email, code, deviceHint); },
        [this](const LoginWithPhoneModel& reply) {
            loginWithPhone_ = reducedCheck(reply);
            emit loginWithPhoneChanged();
        },
        QStringLiteral("Error loggin user:"));
}

QCoro::Task<bool> LoginStore::onSendOtpForgotEmail(QString email) {
    // Not through publishNewest: a reply that maps to nothing is a failure, yet its restore
    // question is still kept.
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
    return publishNewest<ForgotPasswordModel>(
        loading_, password_, [this, password, confirmation, email] { return api_.forgotPasswithMail(password, confirmation, email); },
        [this](const ForgotPasswordModel& reply) {
            forgotPassWithMail_ = reducedPassword(reply);
            emit forgotPassWithMailChanged();
        },
        QStringLiteral("Error setting the new password:"), QStringLiteral("An error occurred."));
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
    return publishNewest<GetSettingsDataModel>(
        loadingSettings_, settings_, [this] { return api_.getSettingsData(); },
        [this](const GetSettingsDataModel& reply) {
            settingsData_ = reply;
            emit settingsDataChanged();
        },
        QStringLiteral("Error fetching settings:"), QStringLiteral("An error occurred."));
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
