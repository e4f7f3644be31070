#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/contact_change_flow.h"

class OtpAutofillService;
class OtpField;
namespace sheet_parts { class CtaButton; }

// The code page of a change of the student's mobile number ("verifychangemobileotp"): the
// 4-digit code sent to the new number is checked with the server, and only a code the server
// accepts shows the "updated" sheet. Verify takes a whole code only and is off while a check
// runs, so one code is checked once.
class APP_EXPORT VerifyChangeMobileOtp : public QWidget {
    Q_OBJECT
public:
    // The number shown when the page was opened without one.
    static QString sampleNumber();

    // `phone` is the new number the code went to; without it there is nothing to check.
    VerifyChangeMobileOtp(QString phone, contact_change::ContactChangeActions actions, QWidget* parent = nullptr);
    ~VerifyChangeMobileOtp() override;

    QString code() const { return code_; }
    bool verifying() const { return verifying_; }
    sheet_parts::CtaButton* verifyButton() const { return verify_; }
    OtpField* codeEntry() const { return entry_; }
    // The page's own source of automatically read codes, listening while the page is open.
    OtpAutofillService* autofill() const { return autofill_; }

    // Fills the cells with a whole code, as typing or pasting does.
    void enterCode(const QString& code);
    // The Verify button's action.
    void verify();

signals:
    // The server accepted the code.
    void verified();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> check(QString code);
    void refresh();
    void onAutoRead(const QString& text);
    void watchForClose();
    void endAutofill();

    QString phone_;
    contact_change::ContactChangeActions actions_;
    QString code_;
    bool verifying_ = false;
    OtpField* entry_ = nullptr;
    sheet_parts::CtaButton* verify_ = nullptr;
    OtpAutofillService* autofill_ = nullptr;
    bool autofillRunning_ = false;
    bool watchingClose_ = false;
};
