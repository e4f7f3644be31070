#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>

class KitText;
class KitTextField;
class LoginStore;
class NotRegisteredCard;
class QVBoxLayout;
namespace auth_view_kit { class ErrorRow; }
namespace sheet_parts { class CtaButton; }

// The one-field sign-in form of both tabs: a phone number (code by SMS, then "verifyotpphone")
// or an e-mail address (code by e-mail, then "verifyotpmail"). It checks the registration first:
// an unknown identifier becomes the not-registered card, a deleted account the restore question.
// Enter in the field submits it.
class APP_EXPORT SignInForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { phone, email };
    explicit SignInForm(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    KitTextField* field() const { return field_; }
    sheet_parts::CtaButton* continueButton() const { return continue_; }
    NotRegisteredCard* notRegisteredCard() const { return card_; }
    QString fieldError() const;
    QString inlineError() const;
    QString supportText() const;
    // Whether the help card (the e-mail form's footer) is drawn.
    bool supportShown() const;
    // The Continue action (click, Enter in the field).
    void submit();
    // Gives the keyboard focus to the field.
    void focusField();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> signIn(QString identifier);
    QCoro::Task<bool> judgePhoneSend(QString identifier);
    QCoro::Task<bool> judgeMailSend(QString identifier);
    QCoro::Task<void> restore(QString identifier);
    void setNotRegistered(const QString& identifier);
    void setInlineError(const QString& message);
    void clearStates();
    void refreshBusy();
    void refreshSupport();
    LoginStore* store() const;

    Kind kind_;
    KitTextField* field_ = nullptr;
    KitText* fieldError_ = nullptr;
    auth_view_kit::ErrorRow* inlineError_ = nullptr;
    QVBoxLayout* actionArea_ = nullptr;
    sheet_parts::CtaButton* continue_ = nullptr;
    NotRegisteredCard* card_ = nullptr;
    QWidget* support_ = nullptr;
    KitText* supportMail_ = nullptr;
    KitText* supportPhone_ = nullptr;
    bool checking_ = false;  // the registration check (the store's flag does not cover it)
    bool started_ = false;
};
