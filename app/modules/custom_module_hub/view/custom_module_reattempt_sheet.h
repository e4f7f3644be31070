#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/services/custom_modules/module_hub_models.h"

class QVBoxLayout;

// "Reattempt" with a filter: how many of the module's questions each filter would take (wrong,
// error book, new, bookmarked, skipped, all), and the follow-up module built from the one the
// student picks, opened in the bookmark test launcher.
class CustomModuleReattemptSheet : public QWidget {
    Q_OBJECT
public:
    CustomModuleReattemptSheet(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> show(QWidget* context, QString moduleId, QString moduleName);

    bool loading() const { return loading_; }
    const std::optional<QString>& running() const { return running_; }
    QCoro::Task<void> load();
    QCoro::Task<void> runFilter(QString key);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void say(const QString& message);

    QString moduleId_;
    QString moduleName_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<ReattemptPreview> preview_;
    std::optional<QString> running_;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> opener_;  // the page the sheet was opened over
};
