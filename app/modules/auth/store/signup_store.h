#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/error_message_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/signup_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/standard_model.h"
#include "app/modules/auth/store/loading_count.h"
#include "app/modules/auth/store/registration_data.h"
#include "app/modules/auth/store/reply_generation.h"

// The store behind registration: the exam groups and the exams of one group, the registration
// codes, the code check and the account creation, and the restore of a deleted account.
//
// As with the sign-in store, each action answers whether it published a reply of its own, the
// shared `isLoading` stays on while any action runs, and a newer call of an action wins over an
// older one still in flight.
class APP_EXPORT SignupStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    explicit SignupStore(QObject* parent = nullptr);

    bool isLoading() const { return loading_.active(); }
    QString errorMessage() const { return errorMessage_; }
    // The e-mail registration send: a message (sent) or an error.
    const std::optional<ErrorMessageModel>& errorMessageOtp() const { return errorMessageOtp_; }
    // The phone registration send: a message (sent), an error, or both (a deleted account).
    const std::optional<ErrorMessageModel>& errorMessageOtp2() const { return errorMessageOtp2_; }
    // The registration code check: the message (right code) or the error.
    const std::optional<LoginWithPhoneModel>& registerWithEmail2() const { return registerWithEmail2_; }
    // The account creation: "created" and "data", or only "err".
    const std::optional<SignupWithPhoneModel>& signupWithPhone() const { return signupWithPhone_; }
    // The account completion's outcome: no action of this store fills it, so it stays empty.
    const std::optional<SignupModel>& signup() const { return signup_; }
    const QList<PreparingForModel>& preparingexams() const { return preparingexams_; }
    const QList<StandardModel>& standardList() const { return standardList_; }

    QCoro::Task<bool> onGetPreparingExams();
    QCoro::Task<bool> onGetStandardsByPreparingId(QString preparingId);
    QCoro::Task<bool> onSendOtpToMail(QString email, QString fullName);
    QCoro::Task<bool> onSendOtpToPhone(QString phone, QString email);
    QCoro::Task<bool> onVerifyOtpToPhone(QString username, QString code);
    // Creates the account from the record; `username` is where the code went, `deviceHint` "tab"
    // or empty.
    QCoro::Task<bool> onRegisterWithPhoneApiCall(RegistrationData data, QString username, QString deviceHint);
    QCoro::Task<std::optional<Json>> onRestoreUser(QString phone);

    // The session token that signs the new account in: the last creation's, when its answer was
    // marked "created" false and carried one.
    std::optional<QString> createdToken() const;

    // Sign-out: the code and creation replies (the creation carries the new session token) and
    // the error line go back to nothing, and replies still on the way are dropped; the lists of
    // exams and standards stay (they are the app's). Runs by itself when the token goes.
    void forgetAccount();

    // Every observable by the name it is reported under ("_SignupStore.isLoading" …) and its
    // value, one per line; a session token shows only as present.
    QString toString() const;

signals:
    void isLoadingChanged(bool isLoading);
    void errorMessageChanged(const QString& errorMessage);
    void preparingexamsChanged();
    void standardListChanged();
    void errorMessageOtpChanged();
    void errorMessageOtp2Changed();
    void registerWithEmail2Changed();
    void signupWithPhoneChanged();

private:
    QCoro::Task<bool> online();
    void setErrorMessage(const QString& message);

    ApiService api_;
    LoadingCount loading_;
    QString errorMessage_;
    std::optional<ErrorMessageModel> errorMessageOtp_;
    std::optional<ErrorMessageModel> errorMessageOtp2_;
    std::optional<LoginWithPhoneModel> registerWithEmail2_;
    std::optional<SignupWithPhoneModel> signupWithPhone_;
    std::optional<SignupModel> signup_;
    QList<PreparingForModel> preparingexams_;
    QList<StandardModel> standardList_;
    ReplyGeneration groups_, standards_, mailSend_, phoneSend_, check_, create_;
};
