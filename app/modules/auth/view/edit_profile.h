#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/models/get_user_details_model.h"
#include "app/widgets/contact_change_flow.h"

class HomeStore;
class KitText;
class KitTextField;
class QVBoxLayout;
class StatusCard;
namespace sheet_parts { class CtaButton; }

// "Edit profile" ("editprofile"): the signed-in student checks and changes name, date of birth
// and current status; the mobile number and e-mail address change only through the verified
// change sheet; group, target and exams are shown as they are. "Save" sends the profile through
// the home store. Opened with a profile, or else with the one the home store holds when the
// page first shows.
class APP_EXPORT EditProfile : public QWidget {
    Q_OBJECT
public:
    // The server's word for a saved profile.
    static QString savedMessage();
    // What the form says after a save, by the reply's "msg" (none when the save got no reply).
    enum class SaveOutcome { saved, queued, failed };
    static SaveOutcome outcomeOf(const std::optional<QString>& msg);
    // The initial of the avatar: the first character of the trimmed name, upper case, or "U".
    static QString initialOf(const QString& fullName);
    // What the change sheets opened from the contact fields do; a change the server made is
    // loaded into the home store's user details.
    static contact_change::ContactChangeActions contactChangeActions();

    explicit EditProfile(std::optional<GetUserDetailsModel> profile, QWidget* parent = nullptr);

    KitTextField* nameField() const { return name_; }
    KitTextField* dateField() const { return dob_; }
    KitTextField* mobileField() const { return mobile_; }
    KitTextField* emailField() const { return email_; }
    StatusCard* statusCard(int i) const { return i == 0 ? resident_ : graduate_; }
    sheet_parts::CtaButton* saveButton() const { return save_; }
    QString initial() const;
    bool summaryShown() const;
    bool mobileVerifiedShown() const;
    bool emailVerifiedShown() const;
    // The messages under the fields, in form order (empty when none).
    QStringList messages() const;

    void setDateOfBirth(const QDate& date);
    void setStatus(const QString& status);
    // The Save action: every field is checked; the profile is sent when all pass.
    void submit();
    void pickDate();
    // The photo options sheet.
    void changePhoto();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildTopBar(QVBoxLayout* col, QWidget* content);
    void buildPhotoHeader(QVBoxLayout* col, QWidget* content);
    void buildPersonal(QVBoxLayout* col, QWidget* content);
    void buildSummary(QVBoxLayout* col, QWidget* content);
    void buildStatus(QVBoxLayout* col, QWidget* content);
    void buildContact(QVBoxLayout* col, QWidget* content);
    void fillFromProfile();
    void refreshBadges();
    bool validate();
    QCoro::Task<void> save(int run);
    QCoro::Task<void> askPhoto(bool hasPhoto);
    HomeStore* homeStore() const;

    std::optional<GetUserDetailsModel> profile_;
    bool profileGiven_ = false;
    KitTextField* name_ = nullptr;
    KitTextField* dob_ = nullptr;
    KitTextField* mobile_ = nullptr;
    KitTextField* email_ = nullptr;
    QWidget* avatar_ = nullptr;
    QWidget* summary_ = nullptr;
    QVBoxLayout* summaryCol_ = nullptr;
    QWidget* mobileBadge_ = nullptr;
    QWidget* emailBadge_ = nullptr;
    StatusCard* resident_ = nullptr;
    StatusCard* graduate_ = nullptr;
    sheet_parts::CtaButton* save_ = nullptr;
    QList<KitText*> errors_;  // name, date, status, mobile, e-mail
    std::optional<QDate> date_;
    QString status_;
    bool attempted_ = false;
    bool started_ = false;
    int saves_ = 0;
};
