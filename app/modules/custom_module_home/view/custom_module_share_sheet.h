#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/custom_modules/module_share_models.h"

class QVBoxLayout;
class CustomModuleShareService;

// "Share module": a public link to the module, made as the sheet opens, handed to a chat, the
// share channel or the clipboard. The link opens the import preview on the other side.
class CustomModuleShareSheet : public QWidget {
    Q_OBJECT
public:
    CustomModuleShareSheet(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString moduleId, QString moduleName);

    // The link ("" without a share id) and the message that carries it.
    QString link() const;
    QString message() const;
    bool loading() const { return loading_; }
    std::optional<QString> error() const { return error_; }
    void mintShare();
    void copyLink();
    void shareViaChat();
    void moreOptions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    CustomModuleShareService& service();
    QString moduleId_, moduleName_;
    std::optional<CreateShareResult> result_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QVBoxLayout* state_ = nullptr;
};
