#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/models/get_blog_details_model.h"
#include "app/modules/reading_feed/store/blog_service.h"

class QStackedLayout;
class QVBoxLayout;
class HomeStore;
class ArticleBodyView;

// One article: cover, title, reading time and views, author, contents, body, topics, related
// articles and comments, with "Add comment" and Share. The page shows the article only when the
// store holds the one it was opened for (an article left from an earlier visit is not shown
// under another article's id).
class BlogDetailsScreen : public QWidget {
    Q_OBJECT
public:
    // `blogId`: the article's id, or its alias when a blog link opened the page.
    explicit BlogDetailsScreen(QString blogId, HomeStore* store = nullptr, BlogService service = BlogService(), QWidget* parent = nullptr);

    QString blogId() const { return blogId_; }
    const QList<GetBlogsListModel>& related() const { return related_; }
    // The article on show, if the store holds this page's one.
    std::optional<GetBlogDetailsModel> article() const;
    QCoro::Task<void> bootstrap();
    void addComment();
    QCoro::Task<void> share();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadRelated(QString id);
    QCoro::Task<void> comment();
    void rebuild();
    QWidget* cover(const GetBlogDetailsModel& a, QWidget* parent) const;
    QWidget* authorCard(const GetBlogDetailsModel& a, QWidget* parent) const;
    QWidget* tocBox(const QStringList& toc, QWidget* parent) const;
    QWidget* topics(const QStringList& topics, QWidget* parent);
    QWidget* relatedCard(const GetBlogsListModel& a, QWidget* parent);
    QWidget* commentRow(const get_blog_details_model::BlogComment& c, QWidget* parent) const;
    void openRelated(const QString& id);

    QString blogId_;
    QPointer<HomeStore> store_;
    BlogService service_;
    QList<GetBlogsListModel> related_;
    bool started_ = false;
    bool fetched_ = false;  // the first load has finished
    QStackedLayout* stack_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QWidget* missingPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
