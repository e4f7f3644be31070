#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class AccountDeletionService;
class KitText;
class KitTextField;
class QStackedLayout;
class ChoiceChip;
class QLineEdit;
namespace sheet_parts { class CtaButton; }

// "deleteaccount": schedule the deletion of the student's own account (type DELETE, choose
// where the code goes, enter it) and cancel a scheduled one. The server owns the state; the
// page asks for it each time it opens.
class DeleteAccountScreen : public QWidget {
    Q_OBJECT
public:
    enum class Step { loading, intro, otp, scheduled };

    explicit DeleteAccountScreen(AccountDeletionService* service = nullptr, QWidget* parent = nullptr);

    Step step() const { return step_; }
    QString channel() const { return channel_; }
    int daysRemaining() const { return days_; }
    QLineEdit* confirmationField() const { return confirm_; }
    QLineEdit* codeField() const { return code_; }
    // The buttons' actions.
    void setChannel(const QString& channel);
    QCoro::Task<void> sendCode();
    QCoro::Task<void> verifyCode();
    QCoro::Task<void> cancelDeletion();
    void backToIntro();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadStatus();
    void buildIntro(QWidget* page);
    void buildOtp(QWidget* page);
    void buildScheduled(QWidget* page);
    void goScheduled(const std::optional<QDateTime>& due, int days);
    void refresh();
    void message(const QString& text);

    QPointer<AccountDeletionService> service_;
    Step step_ = Step::loading;
    QString channel_ = QStringLiteral("phone");
    QString masked_;
    std::optional<QDateTime> due_;
    int days_ = 0;
    bool sending_ = false, verifying_ = false, cancelling_ = false, started_ = false;
    QStackedLayout* stack_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QLineEdit* code_ = nullptr;
    sheet_parts::CtaButton *continue_ = nullptr, *resend_ = nullptr, *back_ = nullptr,
                          *verify_ = nullptr, *cancel_ = nullptr;
    ChoiceChip *phone_ = nullptr, *email_ = nullptr;
    KitText *target_ = nullptr, *onDate_ = nullptr, *remaining_ = nullptr, *changeMind_ = nullptr;
};
