#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

class KitText;
class KitTextField;
namespace sheet_parts { class CtaButton; }

// "Reset your password": the e-mail address of the account; a code is sent to it and the e-mail
// code screen signs the student in.
class APP_EXPORT ForgotEmailScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotEmailScreen(QWidget* parent = nullptr);
    KitTextField* field() const { return field_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    QString fieldError() const;
    // Whether the text has the shape of an address (the button is drawn in the accent then).
    bool addressValid() const { return addressValid_; }
    void submit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> sendCode(QString email);
    void setAddressValid(bool valid);
    KitTextField* field_;
    KitText* error_;
    sheet_parts::CtaButton* send_;
    bool addressValid_ = false;
};

// "Create a new password" for the signed-in owner of `email` (the session the e-mail code
// opened); then back to sign-in.
class APP_EXPORT ForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(QString email, QWidget* parent = nullptr);
    KitTextField* passwordField() const { return password_; }
    KitTextField* confirmField() const { return confirm_; }
    sheet_parts::CtaButton* saveButton() const { return save_; }
    QStringList messages() const;
    void submit();

private:
    QCoro::Task<void> save(QString password, QString confirmation);
    QString email_;
    KitTextField* password_;
    KitTextField* confirm_;
    KitText* passwordError_;
    KitText* confirmError_;
    sheet_parts::CtaButton* save_;
};
