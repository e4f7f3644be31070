#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/core/route_types.h"

class KitText;
class OtpCell;
class PinLockService;
namespace sheet_parts { class CtaButton; }

// Asks for the 4-digit app-lock PIN and closes with true once the PIN lock service accepts it.
// Too many wrong PINs (the service wipes the PIN) and "Sign in with OTP instead" replace every
// page with sign-in.
class APP_EXPORT PinEntryScreen : public QWidget {
    Q_OBJECT
public:
    explicit PinEntryScreen(PinLockService* service = nullptr, QWidget* parent = nullptr);
    // The full-screen page; it resolves with true when the PIN was accepted, else with nothing.
    static PageRoutePtr route(PinLockService* service = nullptr);

    QString entry() const;
    QString errorText() const;
    bool busy() const { return busy_; }
    OtpCell* cell(int i) const { return cells_.value(i); }
    sheet_parts::CtaButton* otpButton() const { return otp_; }

private:
    void onChanged(int index, const QString& text);
    QCoro::Task<void> verify();
    void setBusy(bool busy);
    void setError(const QString& text);
    void openLogin();
    PinLockService& service();

    PinLockService* service_;
    QList<OtpCell*> cells_;
    QWidget* errorRow_ = nullptr;
    KitText* error_ = nullptr;
    sheet_parts::CtaButton* otp_ = nullptr;
    bool busy_ = false;
};
