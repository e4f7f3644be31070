/*
 * Shows article HTML in a text browser that grows to its content and loads its pictures in the
 * background. Laying out the text asks loadResource for each picture; an accepted one is requested
 * once and left blank until it arrives, when the same HTML is set again and finds it in the store
 * of loaded pictures. Three collections carry this state between layouts and are emptied for each
 * new article. Changes of document size or widget width lead back to one height adjustment.
 */
#include "app/modules/reading_feed/view/article_body_view.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <cmath>

#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/smart_content/content_links.h"

namespace {

constexpr int kArticlePictureWidth = 720;

}  // namespace

ArticleBodyView::ArticleBodyView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("articleBody"));
    setAccessibleName(QStringLiteral("Article"));
    // With both kinds of link opening off, a click only emits anchorClicked, and content_links
    // decides what happens; otherwise the browser would try to load the target in place of the
    // article.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    document()->setDefaultFont(AppTokens::bodyLg(this).font);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { content_links::open(url.toString()); });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
}

void ArticleBodyView::setArticleHtml(const QString& html) {
    html_ = html;
    // The collections are emptied before setHtml, because the new layout may call loadResource at
    // once; clearing afterwards would forget requests it had just made.
    requested_.clear();
    refused_.clear();
    pictures_.clear();
    setHtml(html_);
    fitHeight();
}

// The text is laid out again with the picture in place (a picture only changes the layout when
// the whole document is rebuilt; articles are short).
void ArticleBodyView::pictureArrived(const QUrl& url, const QImage& image) {
    // Stored before the HTML is set again, so that loadResource finds it. The requested set is
    // kept, so pictures still on their way are not asked for twice.
    pictures_.insert(url, image);
    setHtml(html_);
    fitHeight();
}

bool ArticleBodyView::isPlatformPicture(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    const QString host = url.host().toLower();
    if (host.isEmpty()) return false;
    // Hosts are compared whole, so a subdomain of a listed host does not match unless it is listed
    // itself.
    if (host == QUrl(ServiceRoots::apiRoot()).host().toLower() || host == QUrl(ServiceRoots::mediaRoot()).host().toLower()) return true;
    for (const QString& h : AppBuildSettings::contentHosts())
        if (h.trimmed().toLower() == host) return true;
    return false;
}

QVariant ArticleBodyView::loadResource(int type, const QUrl& name) {
    // Style sheets and anything else an article names are never fetched.
    if (type != QTextDocument::ImageResource) return {};
    if (!isPlatformPicture(name)) {
        refused_.insert(name);
        return {};
    }
    if (pictures_.contains(name)) return pictures_.value(name);
    if (!requested_.contains(name)) {
        // Marked before loading and not unmarked on failure: a null picture stays blank and is not
        // asked for again until the next setArticleHtml.
        requested_.insert(name);
        if (ImageLoader* loader = ImageLoader::of(this)) {
            QPointer<ArticleBodyView> self(this);
            loader->loadFor(this, name, QSize(kArticlePictureWidth, 0), [self, name](const QImage& image) {
                if (!self || image.isNull()) return;
                // Queued: the picture may arrive while the document is being laid out.
                QMetaObject::invokeMethod(self, [self, name, image] {
                    // A 1440 by 900 picture is reduced to 720 by 450; a narrower one keeps its
                    // size. The view is checked again because it may be destroyed while the call
                    // is queued.
                    if (self) self->pictureArrived(name, image.width() > kArticlePictureWidth ? image.scaledToWidth(kArticlePictureWidth, Qt::SmoothTransformation) : image);
                }, Qt::QueuedConnection);
            });
        }
    }
    return {};
}

// The document follows the viewport's width (the text edit sets it); the view takes its height.
int ArticleBodyView::documentHeight() const {
    // Fractions are rounded up so the last line is not cut: 100.2 with no margins gives 101 + 2 =
    // 103.
    return int(std::ceil(document()->size().height())) + contentsMargins().top() + contentsMargins().bottom() + 2;
}

QSize ArticleBodyView::sizeHint() const { return QSize(480, documentHeight()); }

void ArticleBodyView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void ArticleBodyView::fitHeight() {
    const int h = documentHeight();
    // setFixedHeight causes another resizeEvent, which comes back here; the comparison ends that
    // round once the height fits.
    if (h != height()) setFixedHeight(h);
}
