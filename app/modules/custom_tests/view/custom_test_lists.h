#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/my_custom_test_list_model.h"

class QVBoxLayout;
class CustomTestCategoryStore;
namespace sheet_parts {
class CtaButton;
}

// The student's custom tests ("modules" on screen): a card per test that opens its launcher, a
// trash button per card for the delete sheet, and "Create New Module" for the builder.
class CustomTestLists : public QWidget {
    Q_OBJECT
public:
    explicit CustomTestLists(QWidget* parent = nullptr);

    // What the launcher of one entry is opened with.
    static QVariantMap launcherArguments(const my_custom_test_list_model::Data& entry);
    int cardCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* titleBar();

    QPointer<CustomTestCategoryStore> store_;
    bool started_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};

// "Delete Module": deletes one custom test, reloads the list and closes.
class CustomTestDeleteBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomTestDeleteBottomSheet(QString id, QWidget* parent = nullptr);
    bool deleting() const { return deleting_; }
    sheet_parts::CtaButton* deleteButton() const { return delete_; }
    // "Delete": one deletion at a time; the list reloads and the sheet closes after it.
    void deleteCustomTest();

    static QCoro::Task<void> show(QWidget* context, QString id);

private:
    static QCoro::Task<void> run(QPointer<CustomTestDeleteBottomSheet> self, QPointer<CustomTestCategoryStore> store, QString id);
    void setDeleting(bool on);

    QString id_;
    bool deleting_ = false;
    sheet_parts::CtaButton* cancel_;
    sheet_parts::CtaButton* delete_;
};
