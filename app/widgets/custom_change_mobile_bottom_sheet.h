#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

#include "app/widgets/contact_change_flow.h"

class QLineEdit;
namespace sheet_parts { class CtaButton; }

// Asks for the new mobile number (or e-mail address) of the account and has a code sent to it;
// after a send it closes and, when the code went out, opens the verification sheet.
class APP_EXPORT CustomChangeMobileBottomSheet : public QWidget {
    Q_OBJECT
public:
    CustomChangeMobileBottomSheet(bool isPhone, contact_change::ContactChangeActions actions, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, bool isPhone, contact_change::ContactChangeActions actions);

    bool isPhone() const { return isPhone_; }
    QLineEdit* input() const { return input_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    // The button that opens the on-screen number pad (phone mode only).
    sheet_parts::CtaButton* padButton() const { return padButton_; }
    QCoro::Task<void> submit();

private:
    bool isPhone_;
    contact_change::ContactChangeActions actions_;
    QLineEdit* input_;
    sheet_parts::CtaButton* submit_;
    sheet_parts::CtaButton* padButton_ = nullptr;
    bool sending_ = false;
};
