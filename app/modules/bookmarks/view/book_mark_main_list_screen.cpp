/*
 * Shows the bookmark categories of two kinds on two tabbed pages and opens further routes from
 * them. The first showEvent builds the tab buttons and both pages around one shared store and
 * service, then starts the two category loads. After that the pages follow the store's signals: a
 * redraw rebuilds the top part from the query and the recents, then asks body() which view suits
 * the store's state. body() hands back the current widget when the tree may stay, and redraw
 * relies on that to leave it alone. Code that resumes after a load goes through a QPointer, since
 * the page may be gone by then.
 */
#include "app/modules/bookmarks/view/book_mark_main_list_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/bookmark_inline_tree.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"

// Keeps just the flag. The layout, the tab buttons and the pages are built by the first showEvent,
// so until then pages_ is null and tabs_ is empty, and the other methods have to cope with that.
BookMarkMainListScreen::BookMarkMainListScreen(bool fromHome, QWidget* parent) : QWidget(parent), fromHome_(fromHome) {
    setAccessibleName(QStringLiteral("Bookmarks"));
}

// Qt sends a show event each time the widget is shown again, so started_ lets the building below
// run once. A second pass would add the tabs and pages again and double the store connection.
void BookMarkMainListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = bookmark_view::storeOf(this);
    BookmarkService* service = AppScope::find<BookmarkService>(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    std::function<void()> back;
    // Left empty unless the screen was opened from home, so the app bar gets a back action of its
    // own in that case alone.
    if (fromHome_) back = [this] { bookmark_view::push(this, QStringLiteral("dashboard")); };
    root->addWidget(bookmark_view::appBar(this, QStringLiteral("Bookmarks"), {}, back));
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 0, 16, 8);
    tabRow->setSpacing(8);
    for (int i = 0; i < 2; ++i) {
        CustomButton::Props props;
        props.height = 40;
        props.radius = 20;
        props.onTap = [this, i] { setTab(i); };
        auto* button = new CustomButton(props, this);
        button->setObjectName(i == 0 ? QStringLiteral("tabRegular") : QStringLiteral("tabMaster"));
        tabs_ << button;
        tabRow->addWidget(button, 1);
    }
    root->addWidget(ColumnSides::box(tabRow, this, 16));
    pages_ = new QStackedWidget(this);
    // The order matters: the regular page gets index 0 and the mock page index 1, the same numbers
    // the tab buttons pass to setTab and the labels test in refreshTabs.
    pages_->addWidget(new BookmarkKindPage(false, store_, service, pages_));
    pages_->addWidget(new BookmarkKindPage(true, store_, service, pages_));
    root->addWidget(pages_, 1);
    if (store_) {
        // Connected before the loads below start, so the counts on the tabs follow the categories
        // however early they arrive. The other fields of the store don't touch the tabs.
        connect(store_, &BookMarkStore::changed, this, [this](BookMarkStore::Field f) {
            if (f == BookMarkStore::Field::bookmarkCategory || f == BookMarkStore::Field::masterBookmarkCategory) refreshTabs();
        });
        startTask(QStringLiteral("bookmarks home categories"), store_->onBookMarkCategoryApiCall());
        startTask(QStringLiteral("bookmarks home mock categories"), store_->onMasterBookMarkCategoryApiCall());
    }
    // Sets the index directly instead of calling setTab, which would give a haptic tick and write
    // the choice back although nobody tapped. Without a service, or with any stored value but
    // "master", the regular tab opens.
    tab_ = service && service->lastTab() == QLatin1String("master") ? 1 : 0;
    pages_->setCurrentIndex(tab_);
    refreshTabs();
}

void BookMarkMainListScreen::setTab(int index) {
    // A tap on the current tab, or a call before the first show, stops here without haptics and
    // without saving. Before the first show refreshTabs has no buttons to loop over, and the index
    // passed in is not kept.
    if (!pages_ || index == tab_) return refreshTabs();
    Haptics::selection();
    tab_ = index;
    pages_->setCurrentIndex(index);
    if (auto* service = AppScope::find<BookmarkService>(this)) service->setLastTab(index == 1 ? QStringLiteral("master") : QStringLiteral("regular"));
    refreshTabs();
}

// Recomputes both tabs from the store and tab_. It holds no state of its own, so it can be called
// after any change, and a missing store simply counts as zero categories.
void BookMarkMainListScreen::refreshTabs() {
    for (int i = 0; i < tabs_.size(); ++i) {
        const qsizetype n = !store_ ? 0 : (i == 0 ? store_->bookmarkCategory().size() : store_->masterBookmarkCategory().size());
        const QString label = i == 0 ? QStringLiteral("MCQ Bank") : QStringLiteral("Mock Exams");
        const bool current = i == tab_;
        // Starts from the button's present props, so the height, radius and tap handler given in
        // showEvent survive. Just the colour and the child change, and the text is cleared because
        // the child draws the label.
        CustomButton::Props props = tabs_[i]->props();
        props.text.clear();
        props.backgroundColor = current ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::surface2);
        props.child = tabLabel(label, n, current);
        tabs_[i]->setProps(props);
        // With 12 regular categories the accessible name is "MCQ Bank, 12"; with none it is the
        // bare label, matching the badge, which is left out at zero.
        tabs_[i]->setAccessibleName(n > 0 ? QStringLiteral("%1, %2").arg(label).arg(n) : label);
    }
}

// A tab's label and, while its kind has categories, their number in a small badge.
QWidget* BookMarkMainListScreen::tabLabel(const QString& label, qsizetype count, bool current) {
    auto* content = new QWidget;
    // The label lies on top of the button, so it lets mouse events through; otherwise a tap on the
    // words or the badge would stop at the label.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    row->addStretch(1);
    auto* text = new KitText(label, [current](const QObject* c) {
        return AppTokens::base(c, 700, 14, current ? AppTokens::onAccent(c) : AppTokens::ink2(c));
    }, content);
    text->setSingleLine();
    row->addWidget(text);
    if (count > 0) {
        auto* badge = new RoundedBox(current ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::onAccent(c), 0.22); })
                                             : ColorRole(&AppTokens::accentSoft),
                                     nullptr, 9, content);
        badge->setObjectName(QStringLiteral("tabCount"));
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(6, 1, 6, 1);
        auto* number = new KitText(QString::number(count), [current](const QObject* c) {
            return AppTokens::base(c, 700, 11, current ? AppTokens::onAccent(c) : AppTokens::accent(c));
        }, badge);
        number->setSingleLine();
        badgeRow->addWidget(number);
        row->addWidget(badge);
    }
    row->addStretch(1);
    return content;
}

void BookMarkMainListScreen::paintEvent(QPaintEvent*) { bookmark_view::paintScaffold(this); }

namespace {

// One tile of the quick actions row. The label is also used for the tile's accessible name and,
// after "quick:", for its object name, so rewording it changes both.
struct BookmarkQuickLook {
    const char* label;
    const char* icon;
    bookmark_view::ColourRole accent;
    bookmark_view::ColourRole tint;
    const char* mode;  // null: the bookmark test builder
};

const BookmarkQuickLook kBookmarkQuick[] = {
    {"Error book", "error_outline", &AppTokens::danger, &AppTokens::dangerSoft, "errorBook"},
    {"Read", "menu_book", &AppTokens::accent, &AppTokens::accentSoft, "read"},
    {"Review", "style", &AppTokens::success, &AppTokens::successSoft, "review"},
    {"Solve", "quiz", &AppTokens::warning, &AppTokens::warningSoft, nullptr},
};

}  // namespace

// top_ and body_ start as empty placeholders. They must be in the layout before loadRecents runs
// at the end, because its redraw swaps them for real content by replacing them in place.
BookmarkKindPage::BookmarkKindPage(bool isMaster, BookMarkStore* store, BookmarkService* service, QWidget* parent)
    : QWidget(parent), isMaster_(isMaster), store_(store), service_(service) {
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    auto* search = new bookmark_view::SearchBar(QStringLiteral("Search subjects…"), [this](const QString& t) { setQuery(t); }, this);
    search_ = search;
    root_->addWidget(search);
    top_ = new QWidget(this);
    body_ = new QWidget(this);
    root_->addWidget(top_);
    root_->addWidget(body_, 1);
    if (store_) {
        connect(store_, &BookMarkStore::changed, this, [this](BookMarkStore::Field f) {
            // Both pages listen to the same store, so each one ignores the other kind's categories
            // and is not rebuilt for a change it doesn't show.
            if (f == (isMaster_ ? BookMarkStore::Field::masterBookmarkCategory : BookMarkStore::Field::bookmarkCategory)) redraw();
        });
        connect(store_, &BookMarkStore::isLoadingChanged, this, &BookmarkKindPage::redraw);
        connect(store_, &BookMarkStore::isConnectedChanged, this, &BookmarkKindPage::redraw);
    }
    loadRecents();
}

// Reads the recents again and always redraws. The constructor uses it for the first drawing and
// refresh() for the last step, after the categories have come in.
void BookmarkKindPage::loadRecents() {
    recents_ = service_ ? service_->recentsByKind(isMaster_) : QList<BookmarkRecent>();
    redraw();
}

void BookmarkKindPage::setQuery(const QString& query) {
    query_ = query;
    redraw();
}

QCoro::Task<void> BookmarkKindPage::refresh() {
    QPointer<BookmarkKindPage> self(this);
    InlineTreeCache& cache = InlineTreeCache::instance();
    if (isMaster_) {
        cache.invalidateModule(QStringLiteral("bm.master"));
    } else {
        // The regular tree caches under three module names, the mock tree under one. They are
        // dropped before the load, so that the branches opened afterwards are not served from what
        // was cached earlier.
        for (const char* m : {"bm.sub", "bm.topic", "bm.exam"}) cache.invalidateModule(QString::fromLatin1(m));
    }
    if (!store_) co_return;
    auto load = isMaster_ ? store_->onMasterBookMarkCategoryApiCall() : store_->onBookMarkCategoryApiCall();
    co_await std::move(load);
    // The page can be destroyed while the load is awaited, so members are reached only through the
    // guarded pointer from here on.
    if (self) self->loadRecents();
}

// Builds the top part anew each time, but replaces the body only when body() returns a different
// widget. With a query typed in, the top part stays empty and the results move up.
void BookmarkKindPage::redraw() {
    const bool plain = query_.isEmpty();
    auto* top = new QWidget(this);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ColumnSides::keep(top, 0);
    if (plain) {
        column->addWidget(quickActions());
        if (!recents_.isEmpty()) column->addWidget(recentsRail());
    }
    // replaceWidget hands the old layout item to the caller, hence the delete. The old widget
    // itself is hidden and deleted later, because a redraw can start from a tap on something
    // inside it, whose handler is still running.
    delete root_->replaceWidget(top_, top);
    { top_->hide(); top_->deleteLater(); }
    top_ = top;
    QWidget* next = body();
    // The same pointer means the tree was updated in place. Going on would hide and delete the
    // very widget that is being shown.
    if (next == body_) return;
    delete root_->replaceWidget(body_, next);
    { body_->hide(); body_->deleteLater(); }
    body_ = next;
}

QWidget* BookmarkKindPage::quickActions() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("quickActions"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 8);
    line->setSpacing(8);
    const QString kind = isMaster_ ? QStringLiteral("master") : QStringLiteral("regular");
    for (const BookmarkQuickLook& look : kBookmarkQuick) {
        const QString mode = look.mode ? QString::fromLatin1(look.mode) : QString();
        auto* tile = new HoverTapArea([this, kind, mode] {
            Haptics::selection();
            // A null mode in the table turns into an empty string and leads to the builder, which
            // gets no arguments. The others share one route: "Read" on the mock page passes kind
            // "master" and mode "read".
            if (mode.isEmpty()) return bookmark_view::push(this, bookmarks::builderEntryRoute());
            bookmark_view::push(this, bookmarks::revisionRoute(), QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("mode"), mode}});
        }, 12, 0.08, row);
        tile->setObjectName(QStringLiteral("quick:") + QString::fromLatin1(look.label));
        tile->setAccessibleName(QString::fromLatin1(look.label));
        auto* inner = new QVBoxLayout(tile);
        inner->setContentsMargins(6, 10, 6, 10);
        inner->setSpacing(6);
        inner->addWidget(bookmark_view::iconTile(QString::fromLatin1(look.icon), look.accent, look.tint, 40, tile), 0, Qt::AlignHCenter);
        auto* label = bookmark_view::text(QString::fromLatin1(look.label), &AppTokens::caption, &AppTokens::ink, tile);
        label->setSingleLine();
        label->setAlignment(Qt::AlignHCenter);
        inner->addWidget(label);
        line->addWidget(tile, 1);
    }
    return row;
}

QWidget* BookmarkKindPage::recentsRail() {
    auto* rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("recentsRail"));
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(16, 0, 16, 8);
    column->setSpacing(6);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new KitIconView(QStringLiteral("history"), 16, &AppTokens::muted, rail));
    caption->addWidget(bookmark_view::text(QStringLiteral("RECENTLY REVISITED"), &AppTokens::overline, &AppTokens::muted, rail), 1);
    column->addLayout(caption);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(8);
    // Taken once for the whole rail, so that the ages on the cards are all measured against the
    // same moment.
    const QDateTime now = Clock::now();
    for (const BookmarkRecent& r : recents_) {
        const QString label = r.label.isEmpty() ? QStringLiteral("Question") : r.label;
        // A card opens its exam's bookmarked questions (a mock card its mock exam's).
        const QString examId = r.examId;
        // The handler gets copies instead of the loop's reference, because loadRecents replaces
        // the list while a card may still be tapped.
        const bool master = r.isMaster;
        auto* card = new HoverTapArea([this, examId, master, label] {
            Haptics::selection();
            if (master) return openMockRecent(examId);
            bookmark_view::push(this, bookmarks::examAttemptListRoute(),
                                QVariantMap{{QStringLiteral("id"), examId}, {QStringLiteral("title"), label}});
        }, 12, 0.08, rail);
        card->setObjectName(QStringLiteral("recentCard"));
        card->setAccessibleName(label);
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(8, 8, 12, 8);
        line->setSpacing(8);
        line->addWidget(bookmark_view::iconTile(master ? QStringLiteral("timer") : QStringLiteral("bookmark"),
                                                master ? &AppTokens::warning : &AppTokens::accent,
                                                master ? &AppTokens::warningSoft : &AppTokens::accentSoft, 28, card));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* title = bookmark_view::text(label, &AppTokens::caption, &AppTokens::ink, card);
        title->setSingleLine();
        texts->addWidget(title);
        texts->addWidget(bookmark_view::text(bookmark_rules::ago(r.openedAt, now), &AppTokens::caption, &AppTokens::muted, card));
        line->addLayout(texts);
        cards->addWidget(card);
    }
    cards->addStretch(1);
    column->addLayout(cards);
    return rail;
}

// A mock recents card opens its mock exam's bookmarked questions in the review.
void BookmarkKindPage::openMockRecent(const QString& examId) {
    if (!store_) return;
    QPointer<BookmarkKindPage> self(this);
    QPointer<BookMarkStore> store = store_;
    startTask(QStringLiteral("bookmarks home opens a mock recent"), [self, store, examId]() -> QCoro::Task<void> {
        auto load = store->onMasterBookMarkQuestionListApiCall(examId);
        co_await std::move(load);
        // Either the page or the store may have gone during the load. The rows are read from the
        // store only after this check.
        if (!self || !store) co_return;
        const auto rows = store->masterBookMarkQuestionsList();
        // With nothing to review the user stays on this page and gets a message instead of an
        // empty review.
        if (rows->isEmpty()) co_return bookmark_view::toast(self, QStringLiteral("No bookmarked questions found."));
        bookmark_view::push(self, bookmarks::masterQuestionDetailRoute(),
                            QVariantMap{{QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows})},
                                        {QStringLiteral("queIndex"), 0}, {QStringLiteral("examId"), examId}});
    });  // handed over uncalled: the starter keeps the captures alive across the co_await
}

// A redraw that shows the tree again keeps the tree and hands back the body as it is.
QWidget* BookmarkKindPage::body() {
    // tree_ is taken out first and put back only by the branches that show a tree. In the others
    // redraw deletes the old body together with its tree, and a pointer left in tree_ would
    // dangle.
    BookmarkInlineTree* shownTree = tree_;
    tree_ = nullptr;
    // Comes before the categories are looked at, so being offline hides even a loaded tree. This
    // view has no refresh wrapper; the redraw on isConnectedChanged replaces it.
    if (store_ && !store_->isConnected()) return new NoInternetScreen(ConnectivitySources::app(), this);
    // Static, so that the reference below still has a list to refer to when there is no store.
    static const QList<BookMarkCategoryModel> none;
    const QList<BookMarkCategoryModel>& categories = !store_ ? none : (isMaster_ ? store_->masterBookmarkCategory() : store_->bookmarkCategory());
    QWidget* view = nullptr;
    // The loading list appears only while there is nothing to show. A reload that leaves the old
    // categories in the store keeps the tree on screen.
    if (store_ && store_->isLoading() && categories.isEmpty()) {
        view = bookmark_view::loadingList(6, false, this);
    } else if (categories.isEmpty()) {
        view = bookmark_view::emptyView(QStringLiteral("bookmark_border"),
                                        isMaster_ ? QStringLiteral("No Mock Exam bookmarks") : QStringLiteral("No MCQ Bank bookmarks"),
                                        isMaster_ ? QStringLiteral("Bookmark questions while reviewing Mock Exam solutions to see them here.")
                                                  : QStringLiteral("Bookmark questions while reviewing MCQ Bank solutions to see them here."),
                                        this);
    } else if (BookmarkInlineTree::filtered(categories, query_).isEmpty()) {
        view = bookmark_view::noMatches(this, [this] {
            // Empties the visible field as well as the query. setQuery is called in any case, so
            // the redraw doesn't depend on the bar reporting its own change.
            if (auto* bar = qobject_cast<bookmark_view::SearchBar*>(search_)) bar->clear();
            setQuery(QString());
        });
    } else if (shownTree) {
        tree_ = shownTree;
        // Feeds the new categories and query to the existing tree, then returns the unchanged body
        // so that redraw leaves it in place.
        tree_->setEntries(categories, query_);
        return body_;
    } else {
        PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 0);
        scroll.area->setObjectName(QStringLiteral("tree"));
        tree_ = new BookmarkInlineTree(categories, isMaster_, query_, scroll.body);
        scroll.column->addWidget(tree_);
        scroll.column->addStretch(1);
        view = scroll.area;
    }
    QPointer<BookmarkKindPage> self(this);
    // The wrapper may outlive this page's wish to refresh, so the callback checks the guarded
    // pointer before it starts refresh().
    return new AppRefresh([self]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, qobject_cast<QAbstractScrollArea*>(view), this);
}
