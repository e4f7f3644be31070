#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class OtpField;
class OtpAutofillService;
class CustomButton;
class QLineEdit;
namespace sheet_parts { class CtaButton; }

namespace contact_change {

// "+91 ******" and the number's last four characters.
QString maskPhone(const QString& number);
// The first three characters, "*****", the last three (shorter addresses are masked whole).
QString maskEmail(const QString& address);

}  // namespace contact_change

// Asks for the new mobile number (or e-mail address) of the account and has a code sent to it;
// after a send it closes and, when the code went out, opens the verification sheet.
class CustomChangeMobileBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomChangeMobileBottomSheet(bool isPhone, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, bool isPhone);

    bool isPhone() const { return isPhone_; }
    QLineEdit* input() const { return input_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QCoro::Task<void> submit();

private:
    bool isPhone_;
    QLineEdit* input_;
    sheet_parts::CtaButton* submit_;
    bool sending_ = false;
};

// Takes the four-digit code sent to the new contact, offers a resend after a 60-second
// countdown and sends the code with the contact to the server; a verified change replaces the
// sheet and the profile editor with the success page.
class VerifyCodeBottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResendSeconds = 60;

    VerifyCodeBottomSheet(QString maskedTarget, QString target, bool isPhone, QWidget* parent = nullptr);
    ~VerifyCodeBottomSheet() override;
    static QCoro::Task<void> show(QWidget* context, QString maskedTarget, QString target, bool isPhone);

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
    QString code_;
    int countdown_ = kResendSeconds;
    bool isVerifying_ = false;
    QTimer* timer_;
    OtpAutofillService* autofill_;
    OtpField* codeField_;
    CustomButton* verify_;
    QWidget* resend_;
};

// The page after the server accepted the change: a success badge, the message, a line that the
// new contact signs in from now on, and "Ok", which reloads the user's details and closes.
class PhoneEmailChangeSuccessScreen : public QWidget {
    Q_OBJECT
public:
    explicit PhoneEmailChangeSuccessScreen(QString message, QWidget* parent = nullptr);
    QString message() const { return message_; }
    sheet_parts::CtaButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString message_;
    sheet_parts::CtaButton* ok_;
};
