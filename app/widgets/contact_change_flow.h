#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/widgets/kit_sheet_services.h"

class QWidget;

// The steps the contact change sheets share: the masked forms of a contact, the modal sending
// panel, the send-code call and the toasts that tell its outcome.
namespace contact_change {

// "+91 ******" and the number's last four characters.
QString maskPhone(const QString& number);
// The first three characters, "*****", the last three (shorter addresses are masked whole).
QString maskEmail(const QString& address);

// The red of the sheets' error toasts and the blue of their information toasts.
QColor errorRed();
QColor infoBlue();

// A small modal activity panel that the user cannot dismiss; the sheet closes it itself.
QPointer<QWidget> openSending(QWidget* context);
void closeSending(const QPointer<QWidget>& panel);

// Sends a code to the phone number or e-mail address through the sign-in store.
QCoro::Task<std::optional<SendCodeOutcome>> sendCode(bool isPhone, QString target);
// A phone send: the error (or "Something went wrong!"), else the message; true when sent.
bool toastPhoneOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome);
// An e-mail send: "OTP Sent Successfully!", else the error, else nothing; true when sent.
bool toastEmailOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome);

}  // namespace contact_change
