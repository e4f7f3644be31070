/*
 * Lays out the blog's front page as a stack with a spinner, an empty state and a scrolling list,
 * and decides which of them is on show. The first show event finds the store, follows its signals
 * and starts the load. Store changes, typing and category taps all end in `rebuild()`, which picks
 * the stack page and lets `rebuildList()` refill the column under the search field. Both read the
 * same `search_` and `category_`, so these must be set before either is called. Recommendations
 * load apart from the list and refresh only the column.
 */
#include "app/modules/reading_feed/view/blog_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/reading_feed/reading_feed.h"
#include "app/modules/reading_feed/store/blog_rules.h"
#include "app/modules/reading_feed/view/feed_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"

using feed_parts::TapCard;

namespace {

// Cap on the reading column's width in pixels, handed to `feedBody`; on a wider page the extra
// space goes to the sides.
constexpr int kBlogMaxWidth = 820;

// Callers leave the pair out when the number is missing or 0, so no check is made here.
QWidget* blogMeta(const QString& icon, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    auto* i = new KitIconView(icon, 14, &AppTokens::muted, box);
    i->setFixedSize(14, 14);
    row->addWidget(i);
    row->addWidget(feed_parts::text(text, box, &AppTokens::caption, 1, &AppTokens::muted));
    return box;
}

}  // namespace

// Builds only the frame; nothing is loaded until the page is first shown, and `store_` may still
// be null here. `feedBody` puts the spinner into the stack first, which makes it the current page
// until `rebuild()` chooses another.
BlogScreen::BlogScreen(HomeStore* store, BlogService service, QWidget* parent) : feed_parts::ScaffoldPage(parent), store_(store), service_(std::move(service)) {
    setObjectName(QStringLiteral("BlogScreen"));
    setAccessibleName(QStringLiteral("Blog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(feed_parts::appBar(this, QStringLiteral("Blog")));
    const feed_parts::FeedBody body = feed_parts::feedBody(this, outer, kBlogMaxWidth, [this] { return bootstrap(); });
    stack_ = body.stack;
    spinnerPage_ = body.spinner;
    refresh_ = body.content;
    emptyPage_ = new EmptyState(QStringLiteral("article"), QStringLiteral("No articles yet"), QString(), nullptr, this);
    stack_->addWidget(emptyPage_);
    QVBoxLayout* innerCol = body.column;
    // The widget that carries the body's column; whatever is added to that column needs it as
    // parent.
    QWidget* inner = innerCol->parentWidget();
    auto* field = new KitTextField(QStringLiteral("Search articles"), inner);
    searchField_ = field->lineEdit();
    searchField_->setObjectName(QStringLiteral("blogSearch"));
    searchField_->setAccessibleName(QStringLiteral("Search articles"));
    // `textEdited` fires for the user's typing but not for `setText`, so the `setText` in
    // `setSearch` does not come back through here.
    connect(searchField_, &QLineEdit::textEdited, this, [this](const QString& text) { setSearch(text); });
    innerCol->addWidget(field);
    // A layout of its own below the field: `rebuildList()` can clear it while the search field,
    // with its focus and cursor, stays in place.
    column_ = new QVBoxLayout;
    column_->setSpacing(Space::s12);
    innerCol->addLayout(column_);
}

// Show events come again each time the page reappears. `started_` lets only the first one through;
// otherwise the signals would be connected twice and each change would rebuild twice.
void BlogScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A store given to the constructor wins; the scope is searched only when there was none.
    if (!store_) store_ = AppScope::find<HomeStore>(this);
    if (store_) {
        connect(store_, &HomeStore::getBlogsListDataChanged, this, [this] { rebuild(); });
        connect(store_, &HomeStore::isLoadingChanged, this, [this] { rebuild(); });
    }
    // Draws what the store already holds before the load starts: an earlier list, or the spinner.
    // Without a store this ends on the empty page, and `bootstrap()` returns at once.
    rebuild();
    startTask(QStringLiteral("blog load"), bootstrap());
}

// Runs for the first load and again for every refresh. The page can be destroyed while the
// coroutine is suspended, so `self` is checked after the await before any member is touched.
QCoro::Task<void> BlogScreen::bootstrap() {
    QPointer<BlogScreen> self(this);
    if (!store_) co_return;
    co_await store_->onGetBlogsListApiCall();
    if (!self) co_return;
    // Signals sent during the first load ran with `fetched_` still false, which keeps the spinner
    // up for an empty list. This extra rebuild lets an empty answer reach the empty page. Later
    // loads rely on the signals alone.
    if (!fetched_) {
        fetched_ = true;
        rebuild();
    }
    // The recommendations come when they come; the refresh indicator does not wait for them.
    startTask(QStringLiteral("blog for you"), loadForYou());
}

// Each answer replaces the former picks, so an empty one removes the rail. It calls
// `rebuildList()` rather than `rebuild()` because picks have no say in which stack page is shown;
// if the list is not on show, they wait in `forYou_` for the next rebuild.
QCoro::Task<void> BlogScreen::loadForYou() {
    QPointer<BlogScreen> self(this);
    QList<GetBlogsListModel> picks = co_await service_.forYou();
    if (!self) co_return;
    forYou_ = std::move(picks);
    rebuildList();
}

// Serves both typing and calls from code. The comparison skips `setText` when the field already
// has the text, since setting it again would move the cursor to the end while the user types.
void BlogScreen::setSearch(const QString& text) {
    search_ = text;
    if (searchField_->text() != text) searchField_->setText(text);
    rebuild();
}

// Works as a toggle: choosing "Sleep" filters by it, and choosing "Sleep" again removes the
// filter. One category at most is active.
void BlogScreen::selectCategory(const QString& name) {
    if (category_ == name) category_.reset();
    else category_ = name;
    rebuild();
}

void BlogScreen::openArticle(const QString& id) { kit_host::openRoute(this, reading_feed::articleRoute(), QVariantMap{{"blogId", id}}); }

void BlogScreen::rebuild() {
    // Gives the reference below something to bind to when there is no store.
    const QList<GetBlogsListModel> none;
    const QList<GetBlogsListModel>& articles = store_ ? store_->getBlogsListData() : none;
    // The spinner is for an empty list only. With 12 articles held, a refresh leaves them on
    // screen; with none held, the spinner shows until the first load has answered and during any
    // later load.
    if (store_ && (!fetched_ || store_->isLoading()) && articles.isEmpty()) return stack_->setCurrentWidget(spinnerPage_);
    const QList<int> shown = blog_rules::filtered(articles, category_, search_);
    // The empty page means there are no articles at all. If a search or category filtered
    // everything out, the list page stays, so that the field and chips remain within reach to undo
    // the filter.
    if (shown.isEmpty() && search_.isEmpty() && !category_) return stack_->setCurrentWidget(emptyPage_);
    stack_->setCurrentWidget(refresh_);
    rebuildList();
}

// Throws away and recreates everything below the search field. It does nothing while the spinner
// or empty page is current, so `rebuild()` has to switch the page before calling it.
void BlogScreen::rebuildList() {
    if (!store_ || stack_->currentWidget() != refresh_) return;
    clearLayout(column_);
    // Two steps up: from the line edit to its `KitTextField`, then to the column's widget. This
    // depends on the line edit being a direct child of the field.
    QWidget* inner = searchField_->parentWidget()->parentWidget();
    const QList<GetBlogsListModel>& articles = store_->getBlogsListData();
    const QList<int> shown = blog_rules::filtered(articles, category_, search_);
    if (!forYou_.isEmpty() && search_.isEmpty() && !category_) column_->addWidget(forYouRail(inner));
    // `shown` and `featured` hold indexes into `articles`, not copies. A search drops the hero,
    // while a category keeps it and picks from the articles that passed the filter.
    std::optional<int> featured = search_.isEmpty() ? blog_rules::featuredOf(articles, shown) : std::nullopt;
    if (featured) column_->addWidget(featuredHero(articles[*featured], inner));
    // Taken from all articles rather than the shown ones, so the other categories stay on offer
    // while one is selected.
    const QStringList categories = blog_rules::categoriesOf(articles);
    if (!categories.isEmpty()) column_->addWidget(categoryStrip(categories, inner));
    if (shown.isEmpty()) {
        column_->addWidget(new EmptyState(QStringLiteral("search_off"), QString(), blog_rules::noMatchText(search_), nullptr, inner));
        return;
    }
    // The hero's article is not repeated as a card: with `shown` 2, 5, 7 and 5 featured, the cards
    // are 2 and 7.
    for (int i : shown)
        if (!featured || i != *featured) column_->addWidget(listCard(articles[i], inner));
}

QWidget* BlogScreen::forYouRail(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("blogForYou"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* spark = new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, box);
    spark->setFixedSize(18, 18);
    head->addWidget(spark);
    head->addWidget(feed_parts::text(QStringLiteral("Blogs for you"), box, &AppTokens::titleSm, 1), 1);
    col->addLayout(head);
    const feed_parts::SideStrip side = feed_parts::sideStrip(172, box, Space::s12);
    QWidget* strip = side.strip;
    QHBoxLayout* row = side.row;
    for (const GetBlogsListModel& a : forYou_) {
        // The id is copied into the handler, because `forYou_` can be replaced while the card
        // still exists.
        auto* card = new TapCard([this, id = a.sId.value_or(QString())] { openArticle(id); }, a.title.value_or(QString()), 14, true, strip);
        // As wide as before; as tall as its picture, title and reading time need at the text size.
        card->setFixedWidth(220);
        card->setMinimumHeight(160);
        auto* ccol = new QVBoxLayout(card);
        ccol->setContentsMargins(8, 8, 8, 8);
        QWidget* cover = feed_parts::picture(a.image.value_or(QString()), card, QStringLiteral("article"), 10);
        cover->setFixedHeight(84);
        ccol->addWidget(cover);
        ccol->addWidget(feed_parts::text(a.title.value_or(QString()), card, &AppTokens::caption, 2, &AppTokens::ink, 700));
        // A result above 0 also proves that the optional is filled, which the `*` relies on.
        if (a.readingTime.value_or(0) > 0) ccol->addWidget(blogMeta(QStringLiteral("timer"), QStringLiteral("%1 min").arg(*a.readingTime), card));
        // Takes up the spare height, so a card with a short title keeps its contents at the top.
        ccol->addStretch(1);
        row->addWidget(card);
    }
    row->addStretch(1);
    col->addWidget(side.area);
    return box;
}

QWidget* BlogScreen::featuredHero(const GetBlogsListModel& a, QWidget* parent) {
    auto* card = new TapCard([this, id = a.sId.value_or(QString())] { openArticle(id); }, a.title.value_or(QString()), 16, true, parent);
    card->setObjectName(QStringLiteral("blogFeatured"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* coverBox = new QWidget(card);
    coverBox->setFixedHeight(220);
    auto* coverLayout = new QStackedLayout(coverBox);
    // `StackAll` keeps both layers visible instead of only the current one. The badge layer is
    // added first, so it is the current one, and it is raised once the picture exists so that it
    // is not covered.
    coverLayout->setStackingMode(QStackedLayout::StackAll);
    auto* badgeLayer = new QWidget(coverBox);
    auto* badgeRow = new QHBoxLayout(badgeLayer);
    badgeRow->setContentsMargins(10, 10, 10, 10);
    // The accent is read once, when the card is built; the pill keeps that colour until the next
    // rebuild.
    badgeRow->addWidget(feed_parts::pill(QStringLiteral("★ Featured"), Qt::white, AppTokens::accent(card), badgeLayer), 0, Qt::AlignTop | Qt::AlignLeft);
    badgeRow->addStretch(1);
    coverLayout->addWidget(badgeLayer);
    coverLayout->addWidget(feed_parts::picture(a.image.value_or(QString()), coverBox, QStringLiteral("article"), 12));
    badgeLayer->raise();
    col->addWidget(coverBox);
    if (!a.blogCategoryName.value_or(QString()).isEmpty())
        col->addWidget(feed_parts::text(a.blogCategoryName->toUpper(), card, &AppTokens::overline, 1, &AppTokens::accent));
    col->addWidget(feed_parts::text(a.title.value_or(QString()), card, &AppTokens::titleLg, 3));
    if (!a.excerpt.value_or(QString()).isEmpty()) col->addWidget(feed_parts::text(*a.excerpt, card, &AppTokens::body, 2, &AppTokens::ink2));
    col->addWidget(authorRow(a, card));
    return card;
}

// A chip's look is settled when it is created, so a change of category shows only because
// `selectCategory` rebuilds the strip. With no category set, the comparison is false for every
// name and all chips are outlined.
QWidget* BlogScreen::categoryStrip(const QStringList& categories, QWidget* parent) {
    const feed_parts::SideStrip side = feed_parts::sideStrip(46, parent, Space::s8);
    side.area->setObjectName(QStringLiteral("blogCategories"));
    QWidget* strip = side.strip;
    QHBoxLayout* row = side.row;
    for (const QString& name : categories) {
        auto* chip = new sheet_parts::CtaButton(category_ == name ? sheet_parts::CtaButton::Kind::primary : sheet_parts::CtaButton::Kind::outline, name,
                                                QString(), [this, name] { selectCategory(name); }, 34, strip);
        chip->setObjectName(QStringLiteral("blogCategory_") + name);
        row->addWidget(chip);
    }
    row->addStretch(1);
    return side.area;
}

QWidget* BlogScreen::listCard(const GetBlogsListModel& a, QWidget* parent) {
    auto* card = new TapCard([this, id = a.sId.value_or(QString())] { openArticle(id); }, a.title.value_or(QString()), 14, true, parent);
    // Lets a card be matched to its article from outside, as the list cards have no object name.
    card->setProperty("articleId", a.sId.value_or(QString()));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    QWidget* cover = feed_parts::picture(a.image.value_or(QString()), card, QStringLiteral("article"), 10);
    cover->setFixedSize(96, 96);
    // Keeps the cover level with the first line when the text column grows taller than 96.
    row->addWidget(cover, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s4);
    if (!a.blogCategoryName.value_or(QString()).isEmpty())
        col->addWidget(feed_parts::text(a.blogCategoryName->toUpper(), card, &AppTokens::overline, 1, &AppTokens::accent));
    col->addWidget(feed_parts::text(a.title.value_or(QString()), card, &AppTokens::titleSm, 3));
    if (!a.excerpt.value_or(QString()).isEmpty()) col->addWidget(feed_parts::text(*a.excerpt, card, &AppTokens::caption, 2, &AppTokens::ink2));
    col->addStretch(1);
    row->addLayout(col, 1);
    outer->addLayout(row);
    outer->addWidget(authorRow(a, card));
    return card;
}

// Shared by the hero and the list cards. Each part appears only if it has something to show, so an
// article without author, time or views gives an empty row.
QWidget* BlogScreen::authorRow(const GetBlogsListModel& a, QWidget* parent) const {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    const QString name = a.author ? a.author->name.value_or(QString()) : QString();
    // A non-empty name is possible only when `a.author` is set, so the author is read below
    // without another check.
    if (!name.isEmpty()) {
        row->addWidget(feed_parts::avatar(a.author->photo.value_or(QString()), blog_rules::initialOf(name), 22, box));
        const QString credentials = a.author->credentials.value_or(QString());
        // The name "A" with credentials "RN" reads "A • RN"; without credentials there is no dot.
        row->addWidget(feed_parts::text(credentials.isEmpty() ? name : name + QStringLiteral(" • ") + credentials, box, &AppTokens::caption, 1,
                                        &AppTokens::ink2, 600));
    }
    if (a.readingTime.value_or(0) > 0) row->addWidget(blogMeta(QStringLiteral("timer"), QStringLiteral("%1 min").arg(*a.readingTime), box));
    if (a.viewCount.value_or(0) > 0) row->addWidget(blogMeta(QStringLiteral("visibility"), blog_rules::shortViews(*a.viewCount), box));
    row->addStretch(1);
    return box;
}
