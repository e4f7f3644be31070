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
// sources, saved in one call. The sheet closes with the save's result: true once the setup is
// stored, false when the server refused it (the caller then leaves its screen as it was).
class BrainLiteSetupWizard : public QWidget {
    Q_OBJECT
public:
    explicit BrainLiteSetupWizard(BrainService* service, QWidget* parent = nullptr);
    // Opens the wizard over `context`; true when the setup was saved, false when the save failed,
    // nothing when the sheet closed any other way.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, BrainService* service);

    const LiteSetupDraft& draft() const { return draft_; }
    LiteSetupDraft& draft() { return draft_; }
    bool saving() const { return saving_; }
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
    QWidget* contentHost_ = nullptr;
    int shownStep_ = -1;
    sheet_parts::CtaButton* backButton_ = nullptr;
    sheet_parts::CtaButton* main_ = nullptr;
    bool saving_ = false;
};
