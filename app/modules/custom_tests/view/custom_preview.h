#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "app/api_service/api_service.h"
#include "app/modules/custom_tests/store/custom_wizard_picks.h"

class QVBoxLayout;
class KitText;

// Step 6 of the builder: the two totals and the picks as a tree of subjects, chapters, topics and
// tests in which any branch can still be dropped; "Save & start" creates the test and opens the
// MCQ bank. A refused or failed creation keeps the student here, lists intact, with the reason.
class CustomPreview : public QWidget {
    Q_OBJECT
public:
    explicit CustomPreview(QVariantMap args, QWidget* parent = nullptr);

    custom_wizard_picks::PreviewTree& tree() { return tree_; }
    // The creation request from the tree as it is now.
    ApiService::CustomTestRequest request() const;
    QString errorText() const;
    bool creating() const { return creating_; }

    void rebuildTree();
    void saveAndStart();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> create(QPointer<CustomPreview> self, ApiService::CustomTestRequest request);
    QWidget* row(const QString& title, const QString& subtitle, bool expanded, bool topLevel, std::function<void()> edit,
                 std::function<void()> collapse, std::function<void()> remove, int depth);

    custom_wizard_picks::PreviewTree tree_;
    QString questions_, minutes_, name_, description_;
    bool shuffle_ = true;
    bool creating_ = false;
    QVBoxLayout* treeColumn_ = nullptr;
    KitText* error_ = nullptr;
};
