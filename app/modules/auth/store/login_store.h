#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/error_message_model.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/modules/auth/store/loading_count.h"
#include "app/modules/auth/store/reply_generation.h"

// The app-wide store behind every sign-in step: the registration check, sending a code by phone
// or e-mail, checking a code, the new password after recovery, restoring a deleted account and
// the server settings (support contacts).
//
// Each action answers whether it published a reply of its own: an action that did nothing
// (offline, a failed call, or a newer call of the same kind overtook it) answers false, so a
// screen never acts on what an earlier call left in the store. `isLoading` is true while any
// of the actions that share it runs.
class APP_EXPORT LoginStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingSettings READ isLoadingSettings NOTIFY isLoadingSettingsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    explicit LoginStore(QObject* parent = nullptr);

    bool isLoading() const { return loading_.active(); }
    bool isLoadingSettings() const { return loadingSettings_.active(); }
    QString errorMessage() const { return errorMessage_; }
    // The phone send (message, error, or the deleted-account marker in `err`) and the e-mail check.
    const std::optional<LoginWithPhoneModel>& loginWithPhone() const { return loginWithPhone_; }
    // The phone check: the full reply with a token, else only its message.
    const std::optional<LoginWithPhoneModel>& loginWithPhone2() const { return loginWithPhone2_; }
    // The e-mail send: a message (sent, or a deleted account) or an error.
    const std::optional<ErrorMessageModel>& errorMessageOtp() const { return errorMessageOtp_; }
    const std::optional<ForgotPasswordModel>& forgotPassWithMail() const { return forgotPassWithMail_; }
    const std::optional<GetSettingsDataModel>& settingsData() const { return settingsData_; }
    // The last deleted-account reply of the e-mail send: "email", "restoreUser", "message".
    const std::optional<QVariantMap>& restoreUserData() const { return restoreUserData_; }
    // What the last failed call of an action threw, for the crash reports of the screens; empty
    // until one fails.
    QString lastFailure() const { return lastFailure_; }

    // {"registered", "deleted", "method"}; fails open (registered, not deleted) on any failure
    // so the send decides, and adds "offline": true when the machine has no connection.
    QCoro::Task<Json> onCheckRegistration(std::optional<QString> email, std::optional<QString> phone);
    // Sends a sign-in code to the phone number.
    QCoro::Task<bool> onLoginWithPhoneApiCall(QString phone);
    // Checks a phone code together with the device's identity.
    QCoro::Task<bool> onVerifyOtpPhoneApiCall(QString phone, QString code, QString deviceId, QString deviceName,
                                              QString deviceType);
    // Checks an e-mail code; the hint "tab" sends the device type "tab".
    QCoro::Task<bool> onVerifyOtpApiCall(QString email, QString code, QString deviceHint);
    // Sends a code to the e-mail address (sign-in and recovery).
    QCoro::Task<bool> onSendOtpForgotEmail(QString email);
    // Sets the new password after recovery.
    QCoro::Task<bool> onMailForgotPasswod(QString password, QString confirmation, QString email);
    // Restores a deleted account; the server's reply, or none.
    QCoro::Task<std::optional<Json>> onRestoreUser(QString email, QString phone);
    // Loads the support contacts and the other server settings.
    QCoro::Task<bool> onGetSettingsData();

    // Sign-out: the sign-in replies (which carry the session token), the recovery replies and
    // the error line go back to nothing, and replies still on the way are dropped. The server
    // settings stay: they belong to the app, not to the student. Runs by itself when the token
    // goes.
    void forgetAccount();

    // Every observable by name and value, one per line.
    QString toString() const;

signals:
    void isLoadingChanged(bool isLoading);
    void isLoadingSettingsChanged(bool isLoadingSettings);
    void errorMessageChanged(const QString& errorMessage);
    void loginWithPhoneChanged();
    void loginWithPhone2Changed();
    void errorMessageOtpChanged();
    void forgotPassWithMailChanged();
    void settingsDataChanged();

private:
    // The connectivity check of every action; a monitor that cannot answer keeps the flag.
    QCoro::Task<bool> online();
    void setErrorMessage(const QString& message);
    // The frame of the actions that publish a reply: nothing offline; the loading flag held while
    // it runs; only the newest call of its kind publishes; a failure is logged, and shown when
    // `failureText` is set.
    template <typename Reply>
    QCoro::Task<bool> publishNewest(LoadingCount& loading, ReplyGeneration& kind, std::function<QCoro::Task<Reply>()> call,
                                    std::function<void(const Reply&)> publish, QString logText, QString failureText = {});

    ApiService api_;
    LoadingCount loading_;
    LoadingCount loadingSettings_;
    QString errorMessage_;
    QString lastFailure_;
    std::optional<LoginWithPhoneModel> loginWithPhone_;
    std::optional<LoginWithPhoneModel> loginWithPhone2_;
    std::optional<ErrorMessageModel> errorMessageOtp_;
    std::optional<ForgotPasswordModel> forgotPassWithMail_;
    std::optional<GetSettingsDataModel> settingsData_;
    std::optional<QVariantMap> restoreUserData_;
    ReplyGeneration phoneSend_;   // loginWithPhone
    ReplyGeneration phoneCheck_;  // loginWithPhone2
    ReplyGeneration mailSend_;    // errorMessageOtp
    ReplyGeneration password_;    // forgotPassWithMail
    ReplyGeneration settings_;    // settingsData
};
