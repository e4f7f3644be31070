#include "app/modules/auth/store/signup_store.h"

#include <QPointer>
#include <exception>

#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/store/connection_check.h"
#include "app/services/cache/account_tag.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace signup_store_detail {

// The phone registration send as the screens read it; nullopt keeps the previous record.
std::optional<ErrorMessageModel> mappedPhoneSend(const Json& reply) {
    const auto textAt = [&](const char* key) -> std::optional<QString> {
        if (!reply.contains(key) || reply[key].is_null()) return std::nullopt;
        if (!reply[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not text");
        return QString::fromStdString(reply[key].get<std::string>());
    };
    if (!reply.is_object()) return std::nullopt;
    if (reply.value("code", Json()) == Json("ERROR_REGISTER_User") && reply.contains("params")) {
        if (!reply["params"].is_object()) throw std::runtime_error("\"params\" is not an object");
        return ErrorMessageModel{QStringLiteral("ERROR_REGISTER_User"), textAt("message").value_or(QStringLiteral("User previously deleted."))};
    }
    if (const auto message = textAt("message")) return ErrorMessageModel{std::nullopt, message};
    if (const auto error = textAt("error")) return ErrorMessageModel{error, std::nullopt};
    return std::nullopt;
}

ErrorMessageModel messageOrError(const ErrorMessageModel& reply) {
    if (reply.message) return ErrorMessageModel{std::nullopt, reply.message};
    if (reply.error) return ErrorMessageModel{reply.error, std::nullopt};
    return reply;
}

SignupWithPhoneModel reducedCreation(const SignupWithPhoneModel& reply) {
    SignupWithPhoneModel out;
    if (!reply.created) out.err = reply.err;
    else {
        out.created = reply.created;
        out.data = reply.data;
    }
    return out;
}

QString creationMessage(const SignupWithPhoneModel& m) {
    if (!m.err) return {};
    // The duplicate-key code as a number, whether written 11000 or 11000.0; the text "11000" is not it.
    if (m.err->code.is_number() && m.err->code.get<double>() == 11000) return QStringLiteral("Email already registered.");
    return m.err->message.value_or(QString());
}

}  // namespace signup_store_detail

using namespace signup_store_detail;

SignupStore::SignupStore(QObject* parent) : InternetStore(parent), loading_([this](bool on) { emit isLoadingChanged(on); }) {
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, [this] {
        if (AccountTag::usableToken(Preferences::instance().getString(QStringLiteral("token")).value_or(QString())).isEmpty())
            forgetAccount();
    });
}

void SignupStore::forgetAccount() {
    // A newer generation of each reply overtakes every reply still on the way.
    for (ReplyGeneration* kind : {&mailSend_, &phoneSend_, &check_, &create_}) kind->start();
    const auto reset = [this](auto& slot, void (SignupStore::*changed)()) {
        if (!slot) return;
        slot.reset();
        emit(this->*changed)();
    };
    reset(errorMessageOtp_, &SignupStore::errorMessageOtpChanged);
    reset(errorMessageOtp2_, &SignupStore::errorMessageOtp2Changed);
    reset(registerWithEmail2_, &SignupStore::registerWithEmail2Changed);
    reset(signupWithPhone_, &SignupStore::signupWithPhoneChanged);
    setErrorMessage(QString());
}

void SignupStore::setErrorMessage(const QString& message) {
    if (message == errorMessage_) return;
    errorMessage_ = message;
    emit errorMessageChanged(message);
}

QCoro::Task<bool> SignupStore::online() { return confirmOnline(this); }

QCoro::Task<bool> SignupStore::onGetPreparingExams() {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = groups_.start();
    QList<PreparingForModel> list;
    bool ok = true;
    try {
        auto load = api_.getPreparingExams();
        list = co_await std::move(load);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error fetching preparingexams:" << authErrorText(e);
        ok = false;
    }
    if (!self || !groups_.isLatest(call)) co_return false;
    preparingexams_ = list;
    emit preparingexamsChanged();
    co_return ok;
}

QCoro::Task<bool> SignupStore::onGetStandardsByPreparingId(QString preparingId) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = standards_.start();
    QList<StandardModel> list;
    bool ok = true;
    try {
        auto load = api_.getStanderdByPreparing(preparingId);
        list = co_await std::move(load);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error fetching standards by preparing id:" << authErrorText(e);
        ok = false;
    }
    // Only the exams of the group asked for last are kept.
    if (!self || !standards_.isLatest(call)) co_return false;
    standardList_ = list;
    emit standardListChanged();
    co_return ok;
}

QCoro::Task<bool> SignupStore::onSendOtpToMail(QString email, QString fullName) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = mailSend_.start();
    try {
        auto send = api_.sendOtpMail(email, fullName);
        const ErrorMessageModel reply = co_await std::move(send);
        if (!self || !mailSend_.isLatest(call)) co_return false;
        errorMessageOtp_ = messageOrError(reply);
        emit errorMessageOtpChanged();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error sending the registration e-mail code:" << authErrorText(e);
        if (self && mailSend_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<bool> SignupStore::onSendOtpToPhone(QString phone, QString email) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = phoneSend_.start();
    try {
        auto send = api_.sendOtpPhone(phone, email);
        const Json reply = co_await std::move(send);
        if (!self || !phoneSend_.isLatest(call)) co_return false;
        const std::optional<ErrorMessageModel> mapped = mappedPhoneSend(reply);
        if (!mapped) co_return false;
        errorMessageOtp2_ = mapped;
        emit errorMessageOtp2Changed();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error sending the registration code:" << authErrorText(e);
        if (self && phoneSend_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<bool> SignupStore::onVerifyOtpToPhone(QString username, QString code) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    qCDebug(lcAuth).noquote() << "verifyApiStorephone";
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = check_.start();
    try {
        auto check = api_.verifyOtpRegisterPhone(username, code);
        const LoginWithPhoneModel reply = co_await std::move(check);
        if (!self || !check_.isLatest(call)) co_return false;
        // Only the verdict is kept: the account is created by the next step.
        LoginWithPhoneModel verdict;
        if (reply.message) verdict.message = reply.message;
        else verdict.error = reply.error;
        registerWithEmail2_ = verdict;
        emit registerWithEmail2Changed();
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error checking the registration code:" << authErrorText(e);
        if (self && check_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<bool> SignupStore::onRegisterWithPhoneApiCall(RegistrationData data, QString username, QString deviceHint) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return false;
    LoadingCount::Hold hold(this, loading_);
    const quint64 call = create_.start();
    ApiService::Registration r;
    r.fullname = data.fullName;
    r.dateOfBirth = data.dateOfBirth;
    r.preparingFor = data.preparingFor;
    r.state = data.state;
    r.standards = data.standards;
    r.currentData = data.currentStatus;
    r.username = username;
    r.email = data.email;
    r.deviceKind = deviceHint;
    r.preparingId = data.preparingId;
    r.standardId = data.standardId;
    try {
        auto create = api_.registerWithPhoneUsers(r);
        const SignupWithPhoneModel reply = co_await std::move(create);
        if (!self || !create_.isLatest(call)) co_return false;
        signupWithPhone_ = reducedCreation(reply);
        emit signupWithPhoneChanged();
        setErrorMessage(creationMessage(*signupWithPhone_));
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error registering:" << authErrorText(e);
        if (self && create_.isLatest(call)) setErrorMessage(QStringLiteral("An error occurred."));
        co_return false;
    }
}

QCoro::Task<std::optional<Json>> SignupStore::onRestoreUser(QString phone) {
    QPointer<SignupStore> self(this);
    auto connected = online();
    if (!co_await std::move(connected)) co_return std::nullopt;
    LoadingCount::Hold hold(this, loading_);
    try {
        auto restore = api_.restoreUserAccount(QString(), phone);
        const Json reply = co_await std::move(restore);
        qCDebug(lcAuth).noquote() << "Restore user result:" << QString::fromStdString(reply.dump());
        co_return reply;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error restoring user:" << authErrorText(e);
        if (self) setErrorMessage(QStringLiteral("An error occurred while restoring user account."));
        co_return std::nullopt;
    }
}

std::optional<QString> SignupStore::createdToken() const {
    // The platform answers a new account with "created" false and its session token; "created"
    // true (or a token without "created") signs nobody in.
    if (!signupWithPhone_ || signupWithPhone_->created != false) return std::nullopt;
    if (!signupWithPhone_->data || !signupWithPhone_->data->token || signupWithPhone_->data->token->isEmpty())
        return std::nullopt;
    return signupWithPhone_->data->token;
}

QString SignupStore::toString() const {
    const auto model = [](const auto& m) { return m ? QString::fromStdString(m->toJson().dump()) : QStringLiteral("null"); };
    const auto list = [](const auto& items) {
        QStringList out;
        for (const auto& item : items) out << QString::fromStdString(item.toJson().dump());
        return QLatin1Char('[') + out.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    // The created account's reply carries its session token: only whether one is there is written.
    const QString creation = signupWithPhone_ && signupWithPhone_->data && signupWithPhone_->data->token
                                 ? QStringLiteral("{created, token present}")
                                 : model(signupWithPhone_);
    const QStringList lines{
        QStringLiteral("_SignupStore.isLoading: ") + (isLoading() ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("_SignupStore.errorMessage: ") + errorMessage_,
        QStringLiteral("_SignupStore.errorMessageOtp: ") + model(errorMessageOtp_),
        QStringLiteral("_SignupStore.errorMessageOtp2: ") + model(errorMessageOtp2_),
        QStringLiteral("_SignupStore.signup: ") + model(signup_),
        QStringLiteral("_SignupStore.signupWithPhone: ") + creation,
        QStringLiteral("_SignupStore.registerWithEmail2: ") + model(registerWithEmail2_),
        QStringLiteral("_SignupStore.preparingexams: ") + list(preparingexams_),
        QStringLiteral("_SignupStore.standardList: ") + list(standardList_),
    };
    return lines.join(QLatin1Char('\n'));
}
