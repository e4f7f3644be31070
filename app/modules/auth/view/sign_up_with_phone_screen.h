#pragma once
#include "app/core/app_export.h"
#include <QDate>
#include <QWidget>
#include <optional>

#include "app/modules/auth/store/registration_data.h"

class AuthBrandPanel;
class KitText;
class QVBoxLayout;
class KitTextField;
namespace query_controls { class FlagCheck; }
class QComboBox;
class StatusCard;
namespace sheet_parts { class CtaButton; }

// The first page of the phone registration: name, date of birth, home state, current status,
// mobile number and e-mail address, and the terms; "Continue" hands them to the target-exam
// picker. What the student typed on a sign-in screen arrives as "prefill".
class APP_EXPORT SignUpWithPhoneScreen : public QWidget {
    Q_OBJECT
public:
    static const QStringList& states();
    explicit SignUpWithPhoneScreen(std::optional<QString> prefill = std::nullopt, QWidget* parent = nullptr);

    KitTextField* nameField() const { return name_; }
    KitTextField* mobileField() const { return mobile_; }
    KitTextField* emailField() const { return email_; }
    QComboBox* stateBox() const { return state_; }
    query_controls::FlagCheck* agreement() const { return agree_; }
    sheet_parts::CtaButton* continueButton() const { return continue_; }
    StatusCard* statusCard(int i) const { return i == 0 ? resident_ : graduate_; }
    bool prefillBannerShown() const;
    // The narrow layout: the app icon over a centred heading.
    bool appIconShown() const { return !appIcon_->isHidden(); }
    bool headerCentred() const { return headerCentred_; }
    // The messages under the fields, in form order (empty when none).
    QStringList messages() const;

    void setDateOfBirth(const QDate& date);
    void setStatus(const QString& status);
    // The Continue action: every field is checked; the picker opens when all pass.
    void submit();
    // Opens the date picker over the page.
    void pickDate();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPrefill(const QString& prefill);
    bool validate();
    void applyWidth();

    AuthBrandPanel* brand_ = nullptr;
    QWidget* appIcon_ = nullptr;
    QList<KitText*> header_;
    QVBoxLayout* page_ = nullptr;
    bool headerCentred_ = false;
    KitTextField* name_ = nullptr;
    KitTextField* dob_ = nullptr;
    QComboBox* state_ = nullptr;
    KitTextField* mobile_ = nullptr;
    KitTextField* email_ = nullptr;
    query_controls::FlagCheck* agree_ = nullptr;
    StatusCard* resident_ = nullptr;
    StatusCard* graduate_ = nullptr;
    QWidget* banner_ = nullptr;
    sheet_parts::CtaButton* continue_ = nullptr;
    QList<KitText*> errors_;  // name, date, state, status, mobile, e-mail, agreement
    std::optional<QDate> date_;
    QString status_;
    bool attempted_ = false;
    bool started_ = false;
};
