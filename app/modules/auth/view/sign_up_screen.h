#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/modules/auth/store/registration_data.h"

class KitText;
class KitTextField;
namespace query_controls { class FlagCheck; }
class QComboBox;
class QVBoxLayout;
class SignupStore;
namespace sheet_parts { class CtaButton; }

// The one-page e-mail registration ("registrationwithpass"): name, date of birth, the exam
// prepared for with its sub-exams, current status, mobile number and e-mail address. "Next"
// has a code sent to the address and, once the server says it went out, opens the registration
// code screen with the filled record. What the student typed on a sign-in screen arrives as
// "prefill".
class APP_EXPORT SignUpScreen : public QWidget {
    Q_OBJECT
public:
    explicit SignUpScreen(std::optional<QString> prefill = std::nullopt, QWidget* parent = nullptr);

    KitTextField* nameField() const { return name_; }
    KitTextField* dateField() const { return dob_; }
    KitTextField* mobileField() const { return mobile_; }
    KitTextField* emailField() const { return email_; }
    QComboBox* examBox() const { return exam_; }
    query_controls::FlagCheck* statusBox(int i) const { return i == 0 ? resident_ : graduate_; }
    sheet_parts::CtaButton* nextButton() const { return next_; }
    // The sub-exam check boxes of the chosen exam, in list order.
    QList<query_controls::FlagCheck*> subExamBoxes() const { return subBoxes_; }
    QStringList tickedSubExams() const { return ticked_; }
    QString currentStatus() const { return status_; }
    bool prefillBannerShown() const;
    // The messages under the fields, in form order (empty when none).
    QStringList messages() const;

    void chooseExam(const QString& name);
    void setDateOfBirth(const QDate& date);
    // The Next action: every field is checked; the code is sent when all pass.
    void submit();
    void pickDate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFields(QVBoxLayout* col, QWidget* content);
    void buildStatus(QVBoxLayout* col, QWidget* content);
    void fillExams();
    void rebuildSubExams();
    void setStatus(const QString& status, bool ticked);
    bool validate();
    QCoro::Task<void> sendCode(RegistrationData data);
    SignupStore* store() const;

    KitTextField* name_ = nullptr;
    KitTextField* dob_ = nullptr;
    QComboBox* exam_ = nullptr;
    QWidget* subExams_ = nullptr;
    QList<query_controls::FlagCheck*> subBoxes_;
    query_controls::FlagCheck* resident_ = nullptr;
    query_controls::FlagCheck* graduate_ = nullptr;
    QWidget* banner_ = nullptr;
    KitTextField* mobile_ = nullptr;
    KitTextField* email_ = nullptr;
    sheet_parts::CtaButton* next_ = nullptr;
    QList<KitText*> errors_;  // name, date, exam, status, mobile, e-mail
    std::optional<QDate> date_;
    QString chosenExam_;
    QStringList subChoices_;
    QStringList ticked_;
    QString status_;
    bool attempted_ = false;
    bool sending_ = false;
    bool started_ = false;
};
