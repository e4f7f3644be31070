#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/services/bookmarks/bookmark_service.h"
#include <QCoroTask>

class BookMarkStore;
class CustomButton;
class QStackedWidget;
class QVBoxLayout;

// The bookmarks home ("bookmarklist"): MCQ Bank and Mock Exams tabs (the last one chosen is kept
// on the device), each with a subject search, four quick actions, the recently opened bookmarked
// questions and the category tree of its kind. Both kinds load when the screen first shows.
class BookMarkMainListScreen : public QWidget {
    Q_OBJECT
public:
    explicit BookMarkMainListScreen(bool fromHome, QWidget* parent = nullptr);

    int tab() const { return tab_; }
    void setTab(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshTabs();
    QWidget* tabLabel(const QString& label, qsizetype count, bool current);

    bool fromHome_;
    bool started_ = false;
    int tab_ = 0;
    QPointer<BookMarkStore> store_;
    QList<CustomButton*> tabs_;
    QStackedWidget* pages_ = nullptr;
};

// One kind's page of the bookmarks home.
class BookmarkKindPage : public QWidget {
    Q_OBJECT
public:
    BookmarkKindPage(bool isMaster, BookMarkStore* store, BookmarkService* service, QWidget* parent = nullptr);
    void setQuery(const QString& query);
    QString query() const { return query_; }
    // Drops the tree's cached branches of this kind, reloads the categories and the recents.
    QCoro::Task<void> refresh();
    void loadRecents();

private:
    void redraw();
    QWidget* quickActions();
    QWidget* recentsRail();
    QWidget* body();
    void openMockRecent(const QString& examId);

    bool isMaster_;
    QPointer<BookMarkStore> store_;
    QPointer<BookmarkService> service_;
    QString query_;
    QList<BookmarkRecent> recents_;
    QVBoxLayout* root_ = nullptr;
    QWidget* search_ = nullptr;
    QWidget* top_ = nullptr;
    QWidget* body_ = nullptr;
    // The tree the body shows, kept across redraws so its open nodes stay open.
    class BookmarkInlineTree* tree_ = nullptr;
};
