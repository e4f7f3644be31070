#pragma once
#include <QPointer>

#include "app/models/book_mark_category_model.h"
#include "app/widgets/kit_color.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkTreeLists;
class IconButton;
class CustomButton;
class KitTextField;
class QVBoxLayout;

// The bookmarks entry: the categories holding the student's bookmarked questions in two tabs
// ("MCQ Bank", "Mock Exams") with a search, each opening that category's bookmarks; "Solve
// bookmarked questions" opens the bookmark test dashboard of the selected tab's kind.
class BookMarkScreen1 : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    explicit BookMarkScreen1(QWidget* parent = nullptr);
    int tab() const { return tab_; }
    void setTab(int tab);
    void setSearch(const QString& text);
    const QString& search() const { return search_; }
    // The app bar's subtitle for a tab's categories.
    static QString subtitle(const QList<BookMarkCategoryModel>& categories, const QString& tabLabel);
    // The categories whose name (lower-cased) contains the search text, in order.
    static QList<BookMarkCategoryModel> filtered(const QList<BookMarkCategoryModel>& categories, const QString& search);
    // "McqBookmark" for the first tab, "MockBookmark" for the second.
    QString kind() const;
    void openCustomDrill();
    void refreshLists();

protected:
    void showEvent(QShowEvent* event) override;
    // Tab follows the page's reading order: the rows come with the lists, after the bar below
    // them ("Solve bookmarked questions") was made.
    bool focusNextPrevChild(bool next) override;

private:
    void refresh();
    void showSolveBusy(bool busy);
    void openCategory(const BookMarkCategoryModel& category);

    QPointer<BookmarkTreeLists> lists_;
    int tab_ = 0;
    QString search_;
    KitText* subtitle_ = nullptr;
    KitTextField* searchBox_ = nullptr;
    CustomButton* tabs_[2] = {nullptr, nullptr};
    CustomButton* solve_ = nullptr;
    ColorRole solveFill_;
    bool solveBusy_ = false;
    IconButton* clear_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* scrollArea_ = nullptr;
    QWidget* offline_ = nullptr;  // the offline page, made when first needed
    QVBoxLayout* column_ = nullptr;
    bool started_ = false;
};
