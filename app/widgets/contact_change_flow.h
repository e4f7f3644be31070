#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"

class QWidget;

// The steps the contact change sheets share: the masked forms of a contact, the modal sending
// panel, the send-code call and the toasts that tell its outcome.
namespace contact_change {

// What a send-code call left behind: the server's message, or its error (either may be absent).
struct APP_EXPORT SendCodeOutcome {
    std::optional<QString> message;
    std::optional<QString> error;
};

// What the change-contact sheets ask of the screen that opens them. A missing action sends
// nothing (a send then reads as failed).
struct APP_EXPORT ContactChangeActions {
    // A code to a new phone number or e-mail address; nothing when offline or when the call
    // failed.
    std::function<QCoro::Task<std::optional<SendCodeOutcome>>(QString phone)> sendPhoneCode;
    std::function<QCoro::Task<std::optional<SendCodeOutcome>>(QString email)> sendEmailCode;
    // POST "/verifyUpdateUser": the reply with "status" true (200) or false (400, 500).
    std::function<QCoro::Task<Json>(QString contact, QString kind, QString code)> verifyUpdateUser;
    // Reloads the signed-in user's details where the app keeps them (not awaited).
    std::function<void(QWidget* context)> reloadUserDetails;
};

// "+91 ******" and the number's last four characters.
APP_EXPORT QString maskPhone(const QString& number);
// The first three characters, "*****", the last three (shorter addresses are masked whole).
APP_EXPORT QString maskEmail(const QString& address);

// The red of the sheets' error toasts and the blue of their information toasts.
APP_EXPORT QColor errorRed();
APP_EXPORT QColor infoBlue();

// A small modal activity panel that the user cannot dismiss; the sheet closes it itself.
APP_EXPORT QPointer<QWidget> openSending(QWidget* context);
APP_EXPORT void closeSending(const QPointer<QWidget>& panel);

// Sends a code to the phone number or e-mail address through `actions`.
APP_EXPORT QCoro::Task<std::optional<SendCodeOutcome>> sendCode(ContactChangeActions actions, bool isPhone, QString target);
// A phone send: the error (or "Something went wrong!"), else the message; true when sent.
APP_EXPORT bool toastPhoneOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome);
// An e-mail send: "OTP Sent Successfully!", else the error, else nothing; true when sent.
APP_EXPORT bool toastEmailOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome);

}  // namespace contact_change
