#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/get_blogs_list_model.h"
#include "app/modules/reading_feed/store/blog_service.h"
#include "app/modules/reading_feed/view/feed_parts.h"

class QStackedLayout;
class QVBoxLayout;
class QLineEdit;
class HomeStore;

// The blog's front page: search, the articles recommended to the student, the featured article,
// the category strip and a card per article; any article opens its page. The list lives in the
// home store, so a reopened page shows the last list at once while it loads again.
class BlogScreen : public feed_parts::ScaffoldPage {
    Q_OBJECT
public:
    explicit BlogScreen(HomeStore* store = nullptr, BlogService service = BlogService(), QWidget* parent = nullptr);

    QString search() const { return search_; }
    void setSearch(const QString& text);
    std::optional<QString> category() const { return category_; }
    void selectCategory(const QString& name);
    const QList<GetBlogsListModel>& forYou() const { return forYou_; }
    QCoro::Task<void> bootstrap();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadForYou();
    void rebuild();
    void rebuildList();
    void openArticle(const QString& id);
    QWidget* forYouRail(QWidget* parent);
    QWidget* featuredHero(const GetBlogsListModel& article, QWidget* parent);
    QWidget* categoryStrip(const QStringList& categories, QWidget* parent);
    QWidget* listCard(const GetBlogsListModel& article, QWidget* parent);
    QWidget* authorRow(const GetBlogsListModel& article, QWidget* parent) const;

    QPointer<HomeStore> store_;
    BlogService service_;
    QString search_;
    std::optional<QString> category_;
    QList<GetBlogsListModel> forYou_;
    bool started_ = false;
    // Until the first load has answered, an empty list means "not here yet", not "no articles".
    bool fetched_ = false;
    QStackedLayout* stack_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QWidget* refresh_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QVBoxLayout* column_ = nullptr;  // everything below the search field
};
