#pragma once
#include <QWidget>
#include <optional>

#include "app/services/custom_modules/module_share_models.h"

class QVBoxLayout;
class CustomModuleShareService;
namespace sheet_parts { class CtaButton; }

// "Shared module": what a shared module holds and how it runs, and "Import this module", which
// makes the student's own copy and opens its launcher in place of this page.
class CustomModuleImportPreviewScreen : public QWidget {
    Q_OBJECT
public:
    explicit CustomModuleImportPreviewScreen(QString shareId, QWidget* parent = nullptr);
    QString shareId() const { return shareId_; }
    bool loading() const { return loading_; }
    bool importing() const { return importing_; }
    const std::optional<SharePreview>& preview() const { return preview_; }
    void loadPreview();
    void importModule();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    CustomModuleShareService& service();
    QString shareId_;
    std::optional<SharePreview> preview_;
    bool loading_ = true;
    bool importing_ = false;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    sheet_parts::CtaButton* importButton_ = nullptr;
};
