#pragma once
#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include "app/services/custom_modules/module_share_models.h"

class QScrollArea;
class QVBoxLayout;

// "Module templates": the server's pre-built study patterns; one tap makes a module from one
// and opens its launcher.
class CustomModuleTemplatesSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomModuleTemplatesSheet(QWidget* parent = nullptr);
    // Resolves when the sheet closes.
    static QCoro::Task<QVariant> show(QWidget* context);
    // The icon of a template's hint ("star" and unknown hints: a sparkle).
    static QString iconFor(const QString& hint);
    // Creates a module from `t` (nothing while another one is being made).
    void use(const CustomModuleTemplate& t);
    QString busyId() const { return busyId_; }
    bool loaded() const { return loaded_; }

    // The scrolling list of rows (at most 85 % of the window's height with the header).
    QScrollArea* listArea() const { return scroll_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void fitList();
    QList<CustomModuleTemplate> templates_;
    bool loaded_ = false;
    bool started_ = false;
    QString busyId_;
    QVBoxLayout* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* header_ = nullptr;
};
