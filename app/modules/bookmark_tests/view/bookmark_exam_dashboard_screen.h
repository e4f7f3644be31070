#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/models/bookmark_test_model.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkNewStore;
class QVBoxLayout;

// The home of the tests a student builds from bookmarks of one kind: the bookmark total, "Solve
// all questions" (every bookmark, 3 hours), the saved modules (open, delete) and the start of the
// builder. Loads the list on first show and after a delete.
class BookMarkExamDashboardScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    // The module tiles scroll in their own list above this height.
    static constexpr int kModuleListMaxHeight = 420;
    explicit BookMarkExamDashboardScreen(QString type, QWidget* parent = nullptr);
    const QString& type() const { return type_; }
    // A module's description line: its text, or "No description added." when blank or "null".
    static QString descriptionLine(const QString& description);
    // The bookmark total in the header chip ("12 Questions") and beside the banner's figure
    // ("Bookmarked questions waiting"), each in the singular for one.
    static QString totalChip(qint64 total);
    static QString waitingLine(qint64 total);

    void solveAll();
    void openModule(const bookmark_test_model::TestData& entry);
    void createModule(bool fromBar);
    QCoro::Task<void> confirmDelete(QString testId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* moduleTile(const bookmark_test_model::TestData& entry, QWidget* parent);

    QString type_;
    QPointer<BookmarkNewStore> store_;
    KitText* chip_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* bar_ = nullptr;
    bool started_ = false;
};
