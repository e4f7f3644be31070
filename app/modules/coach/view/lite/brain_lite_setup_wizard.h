#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/coach/store/lite_setup_draft.h"

class BrainService;
class QVBoxLayout;
class KitText;
namespace sheet_parts { class CtaButton; }

// The six-step sheet that sets the Lite mode up: exam, subject, date, hours, focus block and
// sources, saved in one call. A failed save keeps the sheet open with what was entered and says
// so; the sheet closes with true once the setup is saved.
class BrainLiteSetupWizard : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSaveFailed = QStringLiteral("Could not save \u2014 try again");

    explicit BrainLiteSetupWizard(BrainService* service, QWidget* parent = nullptr);
    // Opens the wizard over `context`; true when the setup was saved, nothing when closed otherwise.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, BrainService* service);

    const LiteSetupDraft& draft() const { return draft_; }
    LiteSetupDraft& draft() { return draft_; }
    bool saving() const { return saving_; }
    QString errorText() const;
    void next();
    void back();
    void rebuild();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> save();
    void buildStep();
    QWidget* choice(const QString& label, bool on, std::function<void()> pick, const QString& name);

    QPointer<BrainService> service_;
    LiteSetupDraft draft_;
    QVBoxLayout* content_ = nullptr;
    KitText* stepText_ = nullptr;
    KitText* error_ = nullptr;
    sheet_parts::CtaButton* backButton_ = nullptr;
    sheet_parts::CtaButton* main_ = nullptr;
    bool saving_ = false;
};
