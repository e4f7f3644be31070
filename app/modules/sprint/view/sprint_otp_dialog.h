#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

class KitText;
class KitTextField;
namespace sheet_parts { class CtaButton; }

// The two-step phone verification over the current screen: the mobile number, then the
// four-digit code sent to it. A verified code leaves the quiz token with the service; the dialog
// closes with true then, and with false on Cancel (a click outside it counts as Cancel).
class SprintOtpDialog : public QWidget {
    Q_OBJECT
public:
    enum class Step { number = 1, code = 2 };

    // Shows the dialog over `context`; true only after a successful verification.
    static QCoro::Task<bool> run(QWidget* context, VadozavoDorezuService service);

    explicit SprintOtpDialog(VadozavoDorezuService service, QWidget* parent = nullptr);
    Step step() const { return step_; }
    QString error() const { return error_; }
    bool sending() const { return sending_; }
    bool verifying() const { return verifying_; }

    // The action of the step: "Send OTP" or "Verify".
    void submit();

private:
    QCoro::Task<void> send();
    QCoro::Task<void> verify();
    void refresh();

    VadozavoDorezuService service_;
    Step step_ = Step::number;
    bool sending_ = false;
    bool verifying_ = false;
    QString error_;
    KitText* title_ = nullptr;
    QWidget* numberRow_ = nullptr;
    KitTextField* number_ = nullptr;
    KitTextField* code_ = nullptr;
    KitText* errorText_ = nullptr;
    sheet_parts::CtaButton* action_ = nullptr;
};
