#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

#include "app/modules/auth/store/registration_data.h"

class KitText;
class PreparingOptionRow;
class QVBoxLayout;
class SignupStore;
namespace sheet_parts { class CtaButton; }

// The second page of the phone registration: the exam group, then one exam inside it;
// "Continue" has the registration code sent and puts the code screen in this page's place.
class APP_EXPORT PreparingForScreen : public QWidget {
    Q_OBJECT
public:
    explicit PreparingForScreen(RegistrationData data, QWidget* parent = nullptr);

    QStringList groupNames() const;
    QStringList examNames() const;
    QString examsPlaceholder() const;
    void chooseGroup(const QString& name);
    void chooseExam(int index);
    sheet_parts::CtaButton* continueButton() const { return continue_; }
    void submit();

protected:
    void showEvent(QShowEvent* event) override;
    // Tab follows the page's reading order: the groups and exams come with the server's lists,
    // after "Continue" was made.
    bool focusNextPrevChild(bool next) override;

private:
    QCoro::Task<void> loadStandards(QString groupId);
    QCoro::Task<void> sendCode();
    void refreshGroups();
    void refreshExams();
    void refreshContinue();
    SignupStore* store() const;

    RegistrationData data_;
    std::optional<QString> group_, groupId_, exam_, examId_;
    QVBoxLayout* groups_ = nullptr;
    QWidget* examSection_ = nullptr;
    QVBoxLayout* exams_ = nullptr;
    KitText* examsEmpty_ = nullptr;
    QList<PreparingOptionRow*> groupRows_;
    QList<PreparingOptionRow*> examRows_;
    sheet_parts::CtaButton* continue_ = nullptr;
    bool started_ = false;
    bool sending_ = false;
};

#include "app/widgets/tappable.h"

// One choice of the picker: a circle and the label on a rounded card; the chosen one in the
// accent colour. Click, Enter or Space chooses it.
class APP_EXPORT PreparingOptionRow : public Tappable {
    Q_OBJECT
public:
    PreparingOptionRow(QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // How far the look has gone towards chosen: 0 not chosen, 1 chosen; a change moves it over
    // 160 ms.
    double selectionShown() const { return shown_; }
    QString label() const { return label_; }
    QSize sizeHint() const override { return QSize(320, 54); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::function<void()> onTap_;
    bool selected_ = false;
    double shown_ = 0.0;
    class QVariantAnimation* blend_ = nullptr;
};
