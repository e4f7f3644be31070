#pragma once
#include <QPointer>
#include <QStringList>

#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkNewStore;
class BookmarkTreeLists;
class CustomButton;
class QVBoxLayout;

// One of the builder's four selection steps: categories ("Custom Module"), subcategories
// ("Modules"), topics ("Chapters") and tests ("Tests"). It loads its list when first shown, draws
// the picked items from the builder store's selection and moves on with the picked ids. The mock
// kinds go from the categories straight to the tests.
class BookMarkStepScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    enum class Step { category, subcategory, topic, test };
    // The select-all pill and the cards of steps 2 to 4 change their look in these fades.
    static constexpr int kModulePillFadeMs = 200;
    static constexpr int kModuleCardFadeMs = 180;
    // The picture of the header's icon tile: none on the first step, then the steps' own.
    static QString headerIcon(Step step);
    BookMarkStepScreen(Step step, QString type, QStringList ids, QWidget* parent = nullptr);

    Step step() const { return step_; }
    bool allSelected() const { return allSelected_; }
    // The step label of the header ("STEP 1/4 · MCQ BOOKMARKS", "STEP 2 / 4" …).
    static QString stepLabel(Step step, const QString& type);
    // The step "Next" opens after `step`: the MCQ kind runs through all four, every other kind
    // goes from the categories straight to the tests.
    static Step following(Step step, const QString& type);
    // The count as the header shows it: at least two digits.
    static QString paddedCount(qint64 n);
    // The ids handed to the next step, from the selection of this step's level.
    QStringList nextIds() const;
    bool nextEnabled() const;
    void toggleAll();
    void next();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QString title;
        qint64 count = 0;
        bool selected = false;
        std::function<void()> select;
        std::function<void()> remove;
    };
    QList<Row> rows() const;
    int itemCount() const;
    void refresh();
    // Steps 2 to 4 draw the module step views of the bookmarks module (header and cards).
    void refreshModuleHeader();
    void refreshBand();
    void addStepCards(const QList<Row>& rows);
    void addBody(QVBoxLayout* page);
    void addModuleCards(const QList<Row>& rows);
    void runAction(QCoro::Task<void> task);

    Step step_;
    QString type_;
    QStringList ids_;
    QPointer<BookmarkNewStore> store_;
    QPointer<BookmarkTreeLists> lists_;
    KitText* count_ = nullptr;
    CustomButton* selectAll_ = nullptr;
    QWidget* moduleHeader_ = nullptr;
    QVBoxLayout* page_ = nullptr;
    CustomButton* next_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool allSelected_ = false;
    bool started_ = false;
};
