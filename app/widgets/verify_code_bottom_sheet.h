#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QTimer>
#include <QWidget>

#include "app/widgets/contact_change_flow.h"

class OtpField;
class OtpAutofillService;
class CustomButton;

// Takes the four-digit code sent to the new contact, offers a resend after a 60-second
// countdown and sends the code with the contact to the server; a verified change replaces the
// sheet and the profile editor with the success page.
class APP_EXPORT VerifyCodeBottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResendSeconds = 60;

    VerifyCodeBottomSheet(QString maskedTarget, QString target, bool isPhone, contact_change::ContactChangeActions actions,
                          QWidget* parent = nullptr);
    ~VerifyCodeBottomSheet() override;
    static QCoro::Task<void> show(QWidget* context, QString maskedTarget, QString target, bool isPhone,
                                  contact_change::ContactChangeActions actions);

    QString code() const { return code_; }
    int countdown() const { return countdown_; }
    bool isVerifying() const { return isVerifying_; }
    QString resendText() const;
    OtpField* codeField() const { return codeField_; }
    CustomButton* verifyButton() const { return verify_; }
    QWidget* resendLink() const { return resend_; }
    OtpAutofillService* autofill() const { return autofill_; }

    // One second of the countdown (the timer calls it).
    void tick();
    void startResendTimer();
    QCoro::Task<void> verifyCode();
    QCoro::Task<void> resendCode();

private:
    void onCompleted(const QString& code);
    void onAutoRead(const QString& text);
    void refresh();

    QString maskedTarget_, target_;
    bool isPhone_;
    contact_change::ContactChangeActions actions_;
    QString code_;
    int countdown_ = kResendSeconds;
    bool isVerifying_ = false;
    QTimer* timer_;
    OtpAutofillService* autofill_;
    OtpField* codeField_;
    CustomButton* verify_;
    QWidget* resend_;
};
