/*
 * Loads one article by id or alias and draws it with its contents list, related articles and
 * comments. The first show connects to the home store and starts the load; after that, store
 * signals and finished requests all end in one rebuild, which picks the spinner, the "not found"
 * page or the content and draws the content column anew. The article itself stays in the store,
 * while the page keeps the related list and whether a fetch has finished. Related articles load
 * after the article, since they need its own id, and a posted comment runs the whole load again.
 */
#include "app/modules/reading_feed/view/blog_details_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/reading_feed/reading_feed.h"
#include "app/modules/reading_feed/store/blog_rules.h"
#include "app/modules/reading_feed/view/article_body_view.h"
#include "app/modules/reading_feed/view/blog_comment_sheet.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/share_helpers.h"

using feed_parts::TapCard;

namespace {

// The widest the article column may get, handed to feedBody.
constexpr int kArticleMaxWidth = 820;

QWidget* articleMeta(const QString& icon, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* i = new KitIconView(icon, 16, &AppTokens::muted, box);
    i->setFixedSize(16, 16);
    row->addWidget(i);
    row->addWidget(feed_parts::text(text, box, &AppTokens::caption, 1, &AppTokens::muted));
    return box;
}

RoundedBox* articlePanel(QWidget* parent) {
    return new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 14,
                          parent);
}

}  // namespace

// Only the fixed frame is built here; data work waits for the first show. The store may be null,
// in which case it is looked up then.
BlogDetailsScreen::BlogDetailsScreen(QString blogId, HomeStore* store, BlogService service, QWidget* parent)
    : feed_parts::ScaffoldPage(parent), blogId_(std::move(blogId)), store_(store), service_(std::move(service)) {
    setObjectName(QStringLiteral("BlogDetailsScreen"));
    setAccessibleName(QStringLiteral("Article"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* shareButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("share"),
                                                   [this] { startTask(QStringLiteral("article share"), share()); }, 36);
    shareButton->setObjectName(QStringLiteral("articleShare"));
    shareButton->setAccessibleName(QStringLiteral("Share"));
    shareButton->setToolTip(QStringLiteral("Share"));
    shareButton->setFixedWidth(40);
    outer->addWidget(feed_parts::appBar(this, QStringLiteral("Article"), shareButton));
    const feed_parts::FeedBody body = feed_parts::feedBody(this, outer, kArticleMaxWidth);
    stack_ = body.stack;
    spinnerPage_ = body.spinner;
    contentPage_ = body.content;
    column_ = body.column;
    missingPage_ = new QWidget(this);
    auto* missCol = new QVBoxLayout(missingPage_);
    auto* missing = feed_parts::text(QStringLiteral("Article not found."), missingPage_, &AppTokens::bodyLg, 1, &AppTokens::muted);
    missing->setAlignment(Qt::AlignCenter);
    missCol->addWidget(missing, 0, Qt::AlignCenter);
    // The third page of the stack that feedBody made, next to its spinner and content pages.
    // rebuild is what switches between them.
    stack_->addWidget(missingPage_);
}

void BlogDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page is shown again whenever it comes back into view. Without this guard each return would
    // add another pair of connections and start another load.
    if (started_) return;
    started_ = true;
    if (!store_) store_ = AppScope::find<HomeStore>(this);
    if (store_) {
        // Connected before the load starts, so that the loading flag and the data it changes are
        // both seen.
        connect(store_, &HomeStore::getBlogDetailsDataChanged, this, [this] { rebuild(); });
        connect(store_, &HomeStore::isLoadingChanged, this, [this] { rebuild(); });
    }
    // Gives the page its first state before the request: the held article if the store already has
    // this one and is not loading, otherwise the spinner.
    rebuild();
    startTask(QStringLiteral("article load"), bootstrap());
}

std::optional<GetBlogDetailsModel> BlogDetailsScreen::article() const {
    if (!store_ || !store_->getBlogDetailsData()) return std::nullopt;
    const GetBlogDetailsModel& a = *store_->getBlogDetailsData();
    // The store holds a single article, which may belong to another page, so it counts only when
    // its id or alias is the one asked for. With blogId_ "heart-basics", an article with that
    // alias is accepted whatever its id; an article missing both fields is not.
    if (a.sId != blogId_ && a.alias != blogId_) return std::nullopt;
    return a;
}

QCoro::Task<void> BlogDetailsScreen::bootstrap() {
    QPointer<BlogDetailsScreen> self(this);
    if (!store_) co_return;
    co_await store_->onGetBlogDetailsApiCall(blogId_);
    // The page may be closed during the await, so its members are off limits until this check.
    if (!self) co_return;
    // Set before the rebuild, because it turns a missing article from "still waiting" into "not
    // found".
    fetched_ = true;
    rebuild();
    // Related articles are asked for by the article's own id (a link may have named its alias).
    const std::optional<GetBlogDetailsModel> a = article();
    // When no matching article came back, the id the page was opened with is used instead.
    startTask(QStringLiteral("article related"), loadRelated(a && a->sId ? *a->sId : blogId_));
}

// The id is taken by value, so it lives in the coroutine for as long as the request does.
QCoro::Task<void> BlogDetailsScreen::loadRelated(QString id) {
    QPointer<BlogDetailsScreen> self(this);
    QList<GetBlogsListModel> list = co_await service_.related(id);
    if (!self) co_return;
    // The new list replaces the old one whole, so a reload after a comment does not add the same
    // cards twice.
    related_ = std::move(list);
    rebuild();
}

// Draws everything from the current state and takes no hint of what changed, so it can be called
// at any time and any number of times. Widgets in the column last only until the next call: keep
// no pointers to them, and keep state that must survive in members.
void BlogDetailsScreen::rebuild() {
    // The home store has one loading flag for all its loads: while any of them runs the page
    // waits behind the spinner, whatever article is held.
    if (store_ && store_->isLoading()) return stack_->setCurrentWidget(spinnerPage_);
    const std::optional<GetBlogDetailsModel> a = article();
    if (!a) return stack_->setCurrentWidget(fetched_ ? missingPage_ : spinnerPage_);
    stack_->setCurrentWidget(contentPage_);
    // Emptied only once there is an article to draw; while the spinner or the "not found" page is
    // up, the old content stays hidden underneath.
    clearLayout(column_);
    QWidget* inner = column_->parentWidget();
    column_->addWidget(cover(*a, inner));
    column_->addWidget(feed_parts::text(a->title.value_or(QString()), inner, &AppTokens::displayMd));
    auto* meta = new QHBoxLayout;
    meta->setSpacing(Space::s16);
    // The test covers a missing value as well as 0, and so also makes the dereference valid. The
    // same pattern guards the view count below.
    if (a->readingTime.value_or(0) > 0) meta->addWidget(articleMeta(QStringLiteral("timer"), QStringLiteral("%1 min read").arg(*a->readingTime), inner));
    if (a->viewCount.value_or(0) > 0) meta->addWidget(articleMeta(QStringLiteral("visibility"), blog_rules::viewsLine(*a->viewCount), inner));
    meta->addStretch(1);
    column_->addLayout(meta);
    // This check is what authorCard relies on: it reads the author without testing that there is
    // one.
    if (a->author && !a->author->name.value_or(QString()).isEmpty()) column_->addWidget(authorCard(*a, inner));
    if (!a->toc.value_or(QStringList()).isEmpty()) column_->addWidget(tocBox(*a->toc, inner));
    // A new view is made on each rebuild, so its pictures are requested again through the image
    // loader and the theme flag is read afresh.
    auto* body = new ArticleBodyView(inner);
    body->setArticleHtml(blog_rules::articleHtml(a->content.value_or(QString()), AppTokens::isDark(this)));
    column_->addWidget(body);
    if (!a->topicsMentioned.value_or(QStringList()).isEmpty()) {
        column_->addWidget(feed_parts::text(QStringLiteral("Topics in this article"), inner, &AppTokens::titleSm));
        column_->addWidget(topics(*a->topicsMentioned, inner));
    }
    // Empty until loadRelated has finished, so the section usually appears in a later rebuild than
    // the article.
    if (!related_.isEmpty()) {
        column_->addWidget(feed_parts::text(QStringLiteral("Related articles"), inner, &AppTokens::titleSm));
        for (const GetBlogsListModel& r : related_) column_->addWidget(relatedCard(r, inner));
    }
    // A missing list is treated as an empty one: the heading reads "Comments (0)" and the
    // invitation box is drawn.
    const QList<get_blog_details_model::BlogComment> comments = a->comments.value_or(QList<get_blog_details_model::BlogComment>());
    auto* head = new QHBoxLayout;
    auto* heading = feed_parts::text(QStringLiteral("Comments (%1)").arg(comments.size()), inner, &AppTokens::titleSm);
    heading->setObjectName(QStringLiteral("articleCommentsHeading"));
    head->addWidget(heading, 1);
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Add comment"), QStringLiteral("add_comment"),
                                           [this] { addComment(); }, 34, inner);
    add->setObjectName(QStringLiteral("articleAddComment"));
    head->addWidget(add);
    column_->addLayout(head);
    if (comments.isEmpty()) {
        auto* box = articlePanel(inner);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        auto* t = feed_parts::text(QStringLiteral("Be the first to share your thoughts."), box, &AppTokens::body, 0, &AppTokens::muted);
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
        column_->addWidget(box);
    }
    // Drawn in the order the article holds them; with no comments the loop adds nothing after the
    // box.
    for (const auto& c : comments) column_->addWidget(commentRow(c, inner));
}

QWidget* BlogDetailsScreen::cover(const GetBlogDetailsModel& a, QWidget* parent) const {
    auto* box = new QWidget(parent);
    box->setFixedHeight(350);
    auto* stack = new QStackedLayout(box);
    // StackAll keeps both layers visible at once, where a stacked layout would normally show just
    // one.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* badgeLayer = new QWidget(box);
    auto* row = new QHBoxLayout(badgeLayer);
    row->setContentsMargins(12, 12, 12, 12);
    if (!a.blogCategoryName.value_or(QString()).isEmpty())
        row->addWidget(feed_parts::pill(a.blogCategoryName->toUpper(), Qt::white, QColor(0, 0, 0, 140), badgeLayer, 6), 0, Qt::AlignTop | Qt::AlignLeft);
    // Pushes the badge to the left and leaves a valid, empty layer when the article has no
    // category.
    row->addStretch(1);
    stack->addWidget(badgeLayer);
    QWidget* picture = feed_parts::picture(a.image.value_or(QString()), box, QStringLiteral("article"), 14);
    picture->setObjectName(QStringLiteral("articleCover"));
    stack->addWidget(picture);
    // The picture is added after the badge layer and fills the same area, so the badge is raised
    // to stay in front of it.
    badgeLayer->raise();
    return box;
}

// Needs an article whose author is set; rebuild checks this before calling.
QWidget* BlogDetailsScreen::authorCard(const GetBlogDetailsModel& a, QWidget* parent) const {
    auto* box = articlePanel(parent);
    box->setObjectName(QStringLiteral("articleAuthor"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    const QString name = a.author->name.value_or(QString());
    row->addWidget(feed_parts::avatar(a.author->photo.value_or(QString()), blog_rules::initialOf(name), 48, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    col->addWidget(feed_parts::text(name, box, &AppTokens::titleSm, 1));
    // Credentials and bio are each left out when missing or empty, so no blank line is left in the
    // card. The bio is limited to three lines.
    if (!a.author->credentials.value_or(QString()).isEmpty())
        col->addWidget(feed_parts::text(*a.author->credentials, box, &AppTokens::caption, 1, &AppTokens::accent, 600));
    if (!a.author->bio.value_or(QString()).isEmpty()) col->addWidget(feed_parts::text(*a.author->bio, box, &AppTokens::caption, 3, &AppTokens::ink2));
    row->addLayout(col, 1);
    return box;
}

QWidget* BlogDetailsScreen::tocBox(const QStringList& toc, QWidget* parent) const {
    auto* box = articlePanel(parent);
    box->setObjectName(QStringLiteral("articleToc"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s6);
    auto* head = new QHBoxLayout;
    auto* icon = new KitIconView(QStringLiteral("list"), 18, &AppTokens::accent, box);
    icon->setFixedSize(18, 18);
    head->addWidget(icon);
    head->addWidget(feed_parts::text(QStringLiteral("In this article"), box, &AppTokens::titleSm, 1), 1);
    col->addLayout(head);
    // Numbers start at 1. The number is filled in first and the heading last, so a "%1" inside a
    // heading is shown as it is and not replaced.
    for (int i = 0; i < toc.size(); ++i)
        col->addWidget(feed_parts::text(QStringLiteral("%1. %2").arg(i + 1).arg(toc[i]), box, &AppTokens::body, 0, &AppTokens::ink2));
    return box;
}

QWidget* BlogDetailsScreen::topics(const QStringList& topics, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new ChipFlowLayout(box, 8);
    // The handler captures its topic by value, since it runs on a click long after the list passed
    // in may be gone.
    for (const QString& topic : topics) {
        auto* chip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, topic, QStringLiteral("sell"), [this, topic] {
            startTask(QStringLiteral("topic toast"),
                      BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Opening \"%1\"...").arg(topic)));
        }, 32, box);
        flow->addWidget(chip);
    }
    return box;
}

QWidget* BlogDetailsScreen::relatedCard(const GetBlogsListModel& r, QWidget* parent) {
    // The id is copied into the handler, because the record belongs to a list that the next load
    // replaces. A missing id becomes an empty text.
    auto* card = new TapCard([this, id = r.sId.value_or(QString())] { openRelated(id); }, r.title.value_or(QString()), 14, true, parent);
    card->setProperty("articleId", r.sId.value_or(QString()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s8, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s12);
    // A cover that fails leaves a plain square: the small card's title says what it is.
    QWidget* cover = feed_parts::picture(r.image.value_or(QString()), card, QStringLiteral("article"), 8, QString());
    cover->setFixedSize(64, 64);
    row->addWidget(cover);
    auto* col = new QVBoxLayout;
    col->addWidget(feed_parts::text(r.title.value_or(QString()), card, &AppTokens::titleSm, 2));
    // Left out for a missing or zero reading time, by the same rule as the article's own line.
    if (r.readingTime.value_or(0) > 0)
        col->addWidget(feed_parts::text(QStringLiteral("%1 min read").arg(*r.readingTime), card, &AppTokens::caption, 1, &AppTokens::muted));
    row->addLayout(col, 1);
    auto* arrow = new KitIconView(QStringLiteral("arrow_forward"), 18, &AppTokens::muted, card);
    arrow->setFixedSize(18, 18);
    row->addWidget(arrow);
    return card;
}

QWidget* BlogDetailsScreen::commentRow(const get_blog_details_model::BlogComment& c, QWidget* parent) const {
    auto* box = articlePanel(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    // The avatar's letter is taken from the name as sent, so a missing name gives initialOf an
    // empty text and not "Anonymous".
    row->addWidget(feed_parts::avatar(c.image.value_or(QString()), blog_rules::initialOf(c.name.value_or(QString())), 36, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    col->addWidget(feed_parts::text(c.name ? *c.name : QStringLiteral("Anonymous"), box, &AppTokens::titleSm, 1));
    col->addWidget(feed_parts::text(c.text.value_or(QString()), box, &AppTokens::body));
    row->addLayout(col, 1);
    return box;
}

void BlogDetailsScreen::openRelated(const QString& id) {
    // The related article takes this page's place, so Back leads to the page that opened the first.
    Navigator* nav = Navigator::of(this);
    // Without a navigator around the page the click does nothing.
    if (!nav) return;
    QVariantMap args;
    args.insert(QStringLiteral("blogId"), id);
    // The task captures the navigator and the arguments but not the page, since the replacement
    // may remove this page while it is still being awaited.
    startTask(QStringLiteral("article related open"), [nav, args]() -> QCoro::Task<void> {
        co_await nav->pushReplacementNamed(reading_feed::articleRoute(), args);
    });
}

void BlogDetailsScreen::addComment() { startTask(QStringLiteral("article comment"), comment()); }

QCoro::Task<void> BlogDetailsScreen::comment() {
    // Checked before the sheet opens, so nobody types a comment only to learn afterwards that a
    // login is needed.
    if (PlatformHttp().token().isEmpty()) {
        startTask(QStringLiteral("comment toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Please log in to comment.")));
        co_return;
    }
    const std::optional<GetBlogDetailsModel> a = article();
    QPointer<BlogDetailsScreen> self(this);
    // The comment is filed under the article's own id when it is loaded, and under the id or alias
    // the page was opened with otherwise. The callback holds a guarded pointer because posting
    // takes time and the page may be gone by then; if it is still there, article and related list
    // are loaded again.
    auto* sheet = new BlogCommentSheet(a && a->sId ? *a->sId : blogId_, service_, [self] {
        if (self) startTask(QStringLiteral("article reload"), self->bootstrap());
    });
    co_await kit_host::showSheet(this, sheet);
}

QCoro::Task<void> BlogDetailsScreen::share() {
    const std::optional<GetBlogDetailsModel> a = article();
    // With no matching article loaded there is no title or link to share, so the button does
    // nothing. The article is a copy held by the coroutine, so a reload while the share is open
    // does not affect it.
    if (!a) co_return;
    co_await ShareHelpers::openUrlAsLink(this, blog_rules::shareTitle(*a), blog_rules::shareLink(*a, AppBuildSettings::publicWebLink()));
}
