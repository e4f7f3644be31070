#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

class KitText;
class KitTextField;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class SelectChip;
class SignupStore;
class StatusCard;
namespace sheet_parts { class CtaButton; }

// Completes the profile of a student whose account brought a user name and an e-mail address
// ("googlesignupform"): full name, date of birth, stream and target exams, current status and
// mobile number. "Submit" registers the account with the server (the same registration call as
// the other roads, with the mobile number as the account's user name) and signs the student in.
class APP_EXPORT GoogleSignUpForm : public QWidget {
    Q_OBJECT
public:
    // The target exams offered for a stream, in order.
    static QStringList examsFor(const QString& stream);

    GoogleSignUpForm(QString username, QString email, QWidget* parent = nullptr);

    KitTextField* nameField() const { return name_; }
    KitTextField* dateField() const { return dob_; }
    KitTextField* mobileField() const { return mobile_; }
    QComboBox* streamBox() const { return stream_; }
    StatusCard* statusCard(int i) const { return i == 0 ? resident_ : graduate_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QList<SelectChip*> examChips() const { return chips_; }
    QStringList targetExams() const { return targets_; }
    QString stream() const { return streamValue_; }
    // The messages under the fields, in form order (empty when none).
    QStringList messages() const;
    // How many registrations this form started.
    int registrations() const { return registrations_; }

    void chooseStream(const QString& stream);
    void setDateOfBirth(const QDate& date);
    void setStatus(const QString& status);
    // The Submit action: every field is checked; the account is registered when all pass.
    void submit();
    void pickDate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeading(QVBoxLayout* col, QWidget* content);
    void buildForm(QVBoxLayout* col, QWidget* content);
    void rebuildChips();
    void toggleExam(const QString& exam);
    bool validate();
    QCoro::Task<void> registerAccount();
    SignupStore* store() const;

    QString username_;
    QString email_;
    KitTextField* name_ = nullptr;
    KitTextField* dob_ = nullptr;
    QComboBox* stream_ = nullptr;
    QWidget* chipBox_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QList<SelectChip*> chips_;
    StatusCard* resident_ = nullptr;
    StatusCard* graduate_ = nullptr;
    KitTextField* mobile_ = nullptr;
    sheet_parts::CtaButton* submit_ = nullptr;
    QList<KitText*> errors_;  // name, date, stream, status, mobile
    std::optional<QDate> date_;
    QString streamValue_;
    QStringList targets_;
    QString status_;
    bool attempted_ = false;
    bool started_ = false;
    int registrations_ = 0;
};
