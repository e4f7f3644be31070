#pragma once
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

// An article's HTML laid out as rich text: no script runs, pictures load only from the
// platform's own hosts (others are left out), and a link opens outside the program only when it
// is http(s), mailto or tel. The view is as tall as its text; the page around it scrolls.
class ArticleBodyView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ArticleBodyView(QWidget* parent = nullptr);

    void setArticleHtml(const QString& html);
    // True when a picture at `url` may be loaded.
    static bool isPlatformPicture(const QUrl& url);
    const QSet<QUrl>& refusedPictures() const { return refused_; }

    QSize sizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    int documentHeight() const;
    void pictureArrived(const QUrl& url, const QImage& image);
    QString html_;
    QHash<QUrl, QImage> pictures_;
    QSet<QUrl> requested_;
    QSet<QUrl> refused_;
};
