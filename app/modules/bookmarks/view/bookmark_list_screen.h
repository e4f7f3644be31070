#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"

class QVBoxLayout;

// One level of the bookmark tree as a full screen (categories, chapters, topics, exams, attempts):
// the app bar, an optional search bar and the list area that follows the store. The list area
// shows, in order: the offline page, the skeleton list while the store loads with nothing to
// show, the nothing-bookmarked view, "No matches", or the cards. Pulling down (or F5) reloads.
// A level is described by its `Level`, so the screens differ only in data.
class BookmarkListScreen : public QWidget {
    Q_OBJECT
public:
    struct Card {
        QString icon;
        bookmark_view::ColourRole accent = &AppTokens::accent;
        bookmark_view::ColourRole tint = &AppTokens::accentSoft;
        QString title;
        QString subtitle;
        std::optional<QString> searchName;  // what the search matches (a missing name is empty)
        std::function<void()> onTap;
        bool mutedSubtitle = false;  // a date line rather than a count
        QStringList subtitleIcons;   // one small icon before each " · " part of the subtitle
    };
    struct Empty {
        QString icon;
        QString title;
        QString message;
    };
    struct Level {
        QString title;
        QString hint;  // no search bar when empty
        int loadingRows = 6;
        QList<BookMarkStore::Field> fields;  // the store lists this level shows
        std::function<QCoro::Task<void>(BookMarkStore&)> load;
        std::function<QList<Card>(BookMarkStore&, BookmarkListScreen&)> cards;
        Empty empty;
        // Back opens the dashboard on top instead of closing (the category lists).
        bool backOpensDashboard = false;
    };

    explicit BookmarkListScreen(Level level, QWidget* parent = nullptr);

    QString query() const { return query_; }
    // While busy every card is dimmed and ignores taps (a mock exam opening).
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // Loads the level again; done when the store answered.
    QCoro::Task<void> refresh();
    BookMarkStore* store() const { return store_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setQuery(const QString& query);
    void clearQuery();
    void redraw();
    QWidget* buildList();
    void goBack();

    Level level_;
    QPointer<BookMarkStore> store_;
    QString query_;
    bool started_ = false;
    bool busy_ = false;
    QVBoxLayout* root_ = nullptr;
    bookmark_view::SearchBar* search_ = nullptr;
    QWidget* list_ = nullptr;
};

// The levels of the tree, read from their route arguments.
namespace bookmark_levels {
BookmarkListScreen::Level categories(bool master);
BookmarkListScreen::Level subcategories(QString categoryName, QString categoryId);
BookmarkListScreen::Level topics(QString subCateName, QString subcatId);
BookmarkListScreen::Level exams(QString id, QString title, QString type);
BookmarkListScreen::Level masterExams(QString categoryId, QString categoryName);
BookmarkListScreen::Level attempts(QString id, QString title);
}  // namespace bookmark_levels
