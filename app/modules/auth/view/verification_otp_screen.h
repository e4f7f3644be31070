#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/auth/store/registration_data.h"

class AuthBrandPanel;
class PushMessageListener;
class KitText;
class OtpAutofillField;
class OtpField;
class LoginStore;
class SocketIoClient;
class SignupStore;
struct SignInCompletion;
namespace sheet_parts { class CtaButton; }

// The last step of a sign-in: the 4-digit code the server sent by SMS ("verifyotpphone") or by
// e-mail ("verifyotpmail"). A code the server accepts signs the student in and replaces every
// page with the dashboard. "Resend" asks for a new code and is locked for 60 seconds after each
// request, and for good once the server says too many codes were sent.
//
// The phone screen sends the code with the Verify button; the e-mail screen also sends it as the
// fourth digit arrives, counts wrong codes (5 per sent code) and shakes the entry on each.
//
// A sign-in code screen also holds a socket connection of its own to the platform's socket
// endpoint, opened by the sign-in completion (no sign-in token on it, and no event but its own
// connect and disconnect) and closed with the screen; the push connection is another one.
class APP_EXPORT VerificationOtpScreen : public QWidget {
    Q_OBJECT
public:
    enum class Channel { phone, mail, registration };
    // The registration road: the record to create the account from, the e-mail address the
    // resend also goes to, and whether only the code is checked (a profile update).
    struct Registration {
        RegistrationData data;
        QString email2;
        bool profileUpdate = false;
    };
    static constexpr int kResendLockSeconds = 60;
    static constexpr int kAttempts = 5;

    VerificationOtpScreen(Channel channel, QString address, QWidget* parent = nullptr);
    // The registration code screen ("verifyotp").
    VerificationOtpScreen(QString address, Registration registration, QWidget* parent = nullptr);
    ~VerificationOtpScreen() override;

    Channel channel() const { return channel_; }
    QString code() const { return code_; }
    bool verifying() const { return verifying_; }
    bool resendLocked() const { return resendLocked_; }
    int secondsLeft() const { return secondsLeft_; }
    int attemptsLeft() const { return attemptsLeft_; }
    QString resendText() const;
    QString attemptsText() const;
    // The attempts line's colour with `attemptsLeft` left: muted above 2, amber at 2, the danger
    // colour at 1 and 0, so the warning grows as the tries run out.
    static QColor attemptsColor(int attemptsLeft, const QObject* context);
    sheet_parts::CtaButton* verifyButton() const { return verify_; }
    sheet_parts::CtaButton* resendButton() const { return resend_; }
    QWidget* codeEntry() const;
    // The masked address the code went to, in bold in the sentence (null on the SMS sign-in screen).
    KitText* maskedAddress() const { return sentTo_; }
    bool brandPanelShown() const;
    // Null on the registration code screen, which shows no pushes.
    PushMessageListener* pushMessages() const { return pushMessages_; }

    // Enters a whole code (typing or pasting into the entry does the same).
    void enterCode(const QString& code);
    // The Verify button's action.
    void verify();
    // The resend link's action.
    void resend();
    // Opens the screen's own socket connection anew (the sign-in completion's step; nothing on
    // the registration code screen, or without a socket endpoint).
    void connectSocketIO();
    bool socketConnected() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeading(class QVBoxLayout* col);
    void onCodeChanged(const QString& code);
    QCoro::Task<void> check(QString code);
    QCoro::Task<void> requestCode();
    QCoro::Task<void> completeSignIn(QString token);
    QCoro::Task<void> checkRegistration(QString code);
    void build();
    SignupStore* signupStore() const;
    void wrongCode(const QString& message);
    void startCountdown();
    void tick();
    void refresh();
    LoginStore* store() const;

    Channel channel_;
    QString address_;
    std::optional<Registration> registration_;
    QString code_;
    bool verifying_ = false;
    bool resendLocked_ = false;
    bool rateLimited_ = false;
    // The code's first cell takes the focus the first time the page shows, by mail as by SMS.
    bool codeFocusGiven_ = false;
    int secondsLeft_ = 0;
    int attemptsLeft_ = kAttempts;
    int shakes_ = 0;
    AuthBrandPanel* brand_ = nullptr;
    OtpField* phoneEntry_ = nullptr;
    OtpAutofillField* mailEntry_ = nullptr;
    KitText* sentTo_ = nullptr;
    KitText* attempts_ = nullptr;
    KitText* resendLabel_ = nullptr;
    sheet_parts::CtaButton* resend_ = nullptr;
    sheet_parts::CtaButton* verify_ = nullptr;
    PushMessageListener* pushMessages_ = nullptr;
    QObject* countdown_ = nullptr;  // owns the pending tick; replaced on every restart
    SocketIoClient* socket_ = nullptr;
};

// The phone and e-mail code screens by their route names.
class APP_EXPORT VerificationOtpPhone : public VerificationOtpScreen {
    Q_OBJECT
public:
    explicit VerificationOtpPhone(QString phone, QWidget* parent = nullptr) : VerificationOtpScreen(Channel::phone, std::move(phone), parent) {}
};
class APP_EXPORT VerificationOtp : public VerificationOtpScreen {
    Q_OBJECT
public:
    VerificationOtp(QString address, Registration registration, QWidget* parent = nullptr)
        : VerificationOtpScreen(std::move(address), std::move(registration), parent) {}
};
class APP_EXPORT VerificationOtpMail : public VerificationOtpScreen {
    Q_OBJECT
public:
    explicit VerificationOtpMail(QString email, QWidget* parent = nullptr) : VerificationOtpScreen(Channel::mail, std::move(email), parent) {}
};
