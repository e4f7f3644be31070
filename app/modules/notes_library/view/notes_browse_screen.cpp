/*
 * Builds the notes landing page: a fixed search field above a single body widget that is thrown
 * away and built anew whenever the state changes. While a query counts as a search, the body shows
 * the home store's global results; otherwise it shows the recently read rail and the subject tree
 * from the category store. The stores are bound and the first loads started at the first show, not
 * in the constructor. Typed text, store signals and finished loads all end in redraw(), which does
 * nothing before that first show. Coroutines hold the screen through a QPointer and check it
 * before touching members after a wait, and a search also checks that it is still the latest one.
 */
#include "app/modules/notes_library/view/notes_browse_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/fmt.h"
#include "app/helpers/haptics.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/modules/notes_library/store/notes_search_hits.h"
#include "app/modules/notes_library/store/reader_arguments.h"
#include "app/modules/notes_library/view/notes_inline_tree.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/services/recents/recent_notes_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/connectivity_sources.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/status_strip.h"

namespace {

// The 44 by 44 tile at the left of a card: the icon on a 14 % tint of its colour.
QWidget* browseTile(const QString& icon, QColor (*tone)(const QObject*), QWidget* parent) {
    // The tint is derived from the same tone function as the icon, so the two cannot drift apart.
    auto* tile = new RoundedBox([tone](const QObject* c) { return kit_color::at(tone(c), 0.14); }, {}, 10, parent);
    tile->setFixedSize(44, 44);
    auto* centre = new QVBoxLayout(tile);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KitIconView(icon, 22, tone, tile), 0, Qt::AlignCenter);
    return tile;
}

// A scroll bar under the recents rail, shown only while the cards overflow it. The rail's own bar
// would take its height out of the cards' 132, so this one sits below and follows it both ways.
QScrollBar* railScrollBar(QScrollArea* rail, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QStringLiteral("recentsRailBar"));
    bar->setAccessibleName(QStringLiteral("Scroll recently read"));
    // Starts hidden because there is no range to mirror yet; the first rangeChanged with something
    // to scroll brings it up.
    bar->hide();
    QScrollBar* inner = rail->horizontalScrollBar();
    // With content 1200 wide in an 800 wide viewport the range is 0 to 400 and the bar shows; once
    // the viewport reaches 1200, high falls to 0, equals low, and the bar hides again.
    const auto follow = [bar, inner](int low, int high) {
        bar->setRange(low, high);
        bar->setPageStep(inner->pageStep());
        bar->setSingleStep(inner->singleStep());
        bar->setVisible(high > low);
    };
    QObject::connect(inner, &QScrollBar::rangeChanged, bar, follow);
    // The two-way link cannot loop, as setValue emits valueChanged only when the value really
    // changes. It does depend on the mirrored range: setValue clamps, so a bar left at 0 to 99
    // would turn a rail position of 300 into 99 and push the rail back there.
    QObject::connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    QObject::connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    return bar;
}

}  // namespace

// Either store may be null here; showEvent looks up the ones that are. Only the parts that outlive
// a redraw are built now: the app bar, the search row and an empty body.
NotesBrowseScreen::NotesBrowseScreen(NotesCategoryStore* store, HomeStore* home, QWidget* parent)
    : QWidget(parent), store_(store), home_(home) {
    setAccessibleName(QStringLiteral("Notes"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(4);
    root_->addWidget(notes_view::appBar(this, QStringLiteral("Notes"), QString(), {}));
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(16, 0, 16, 4);
    field_ = new KitTextField(QStringLiteral("Search notes by topic or chapter…"), this);
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search notes"));
    field_->setObjectName(QStringLiteral("notesSearch"));
    field_->setLeadingIcon(QStringLiteral("search"));
    field_->setFixedHeight(48);
    // Fires on every change of the text, whether typed or set by code, so the clear button and the
    // empty state's "Browse subjects" need only clear the field to come through runSearch as well.
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, &NotesBrowseScreen::runSearch);
    fieldRow->addWidget(field_, 1);
    auto* clear = new IconButton(QStringLiteral("cancel"), &AppTokens::muted, QStringLiteral("Clear search"), this);
    clear->setObjectName(QStringLiteral("clearSearch"));
    clear->hide();
    connect(clear, &IconButton::clicked, this, [this] { field_->lineEdit()->clear(); });
    connect(field_->lineEdit(), &QLineEdit::textChanged, clear, [clear](const QString& t) { clear->setVisible(!t.isEmpty()); });
    fieldRow->addWidget(clear);
    root_->addWidget(ColumnSides::box(fieldRow, this, 16));
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
    // F5 reaches the pull-to-refresh from the search field too; the results have none.
    new QShortcut(QKeySequence::Refresh, this, this, [this] {
        // There is no pull while the results, a placeholder or the offline page is up, since
        // redraw() resets the pointer and only the full browse body sets it again.
        if (pull_ && pull_->isVisible()) pull_->refresh();
    }, Qt::WidgetWithChildrenShortcut);
}

void NotesBrowseScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the screen reappears; without this guard every return would
    // connect the signals again and start the loads again.
    if (started_) return;
    started_ = true;
    // A store given to the constructor wins over the lookup. If none is found, the page still
    // works and shows "No notes yet".
    if (!store_) store_ = AppScope::find<NotesCategoryStore>(this);
    if (store_) {
        connect(store_, &NotesCategoryStore::notescategoryChanged, this, &NotesBrowseScreen::redraw);
        connect(store_, &NotesCategoryStore::isLoadingChanged, this, &NotesBrowseScreen::redraw);
        connect(store_, &NotesCategoryStore::isConnectedChanged, this, &NotesBrowseScreen::redraw);
        // Started after the connections, so changes signalled during the load already reach
        // redraw().
        startTask(QStringLiteral("notes browse load"), store_->onRegisterApiCall(this));
    }
    // Without a home store a search never becomes pending and its hit list is empty, so the
    // results read "No matches".
    if (!home_) home_ = AppScope::find<HomeStore>(this);
    if (home_) {
        // Only the results follow the home store: the browse body (and its opened tree) stays.
        const auto results = [this] {
            if (searching_) redraw();
        };
        connect(home_, &HomeStore::globalSearchListChanged, this, results);
        connect(home_, &HomeStore::isLoadingChanged, this, results);
    }
    // Puts up the first real body at once; the recents come later and cause a redraw of their own.
    redraw();
    startTask(QStringLiteral("notes browse recents"), loadRecents());
}

QCoro::Task<void> NotesBrowseScreen::loadRecents() {
    QPointer<NotesBrowseScreen> self(this);
    try {
        auto top = RecentNotesService::instance().top();
        QList<RecentNoteEntry> recents = co_await std::move(top);
        // The screen may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self) co_return;
        // Reached only on success. If the fetch throws, the list keeps what it held: nothing on
        // the first load, the earlier entries on a refresh.
        recents_ = std::move(recents);
        redraw();
    } catch (const std::exception&) {
        // No recents: the "Continue reading" section stays out.
    }
}

// The pull gives the light haptic tick itself.
QCoro::Task<void> NotesBrowseScreen::refresh() {
    QPointer<NotesBrowseScreen> self(this);
    // The cached entries go before the reload, because the reload's signals can rebuild the tree
    // midway and it should not meet the old entries then.
    for (const char* module : {"notes.sub", "notes.topic", "notes.leaf"})
        InlineTreeCache::instance().invalidateModule(QString::fromLatin1(module));
    if (store_) {
        auto load = store_->onRegisterApiCall(this);
        co_await std::move(load);
        if (!self) co_return;
    }
    // Awaited last so that the pull's task ends only when both loads are done. No member is used
    // after this wait, so no further check is needed.
    auto recents = loadRecents();
    co_await std::move(recents);
}

// The page's own flag covers the time from the keystroke to the answer, whether or not the store
// has reported loading yet; the store's flag covers its other loads.
bool NotesBrowseScreen::searchLoading() const { return searchPending_ || (home_ && home_->isLoading()); }

const QList<GlobalSearchDataModel>& NotesBrowseScreen::hits() const {
    // Static, so that the returned reference still has something to refer to after the call when
    // there is no home store.
    static const QList<GlobalSearchDataModel> none;
    return home_ ? home_->globalSearchList() : none;
}

void NotesBrowseScreen::runSearch(const QString& text) {
    query_ = text;
    searching_ = notes_search::searches(text);
    // A new query makes every answer still on its way moot.
    const quint64 generation = ++searchGeneration_;
    // Also drops the flag when the text stops being a search. Without a home store it must stay
    // false, as no answer would ever come to clear it and the placeholder would remain.
    searchPending_ = searching_ && home_;
    if (searching_) Haptics::light();
    // The flag is set before the task starts: a search that finishes at once clears it, and
    // setting it afterwards would leave the placeholder up. The redraw below then shows the
    // placeholder instead of the previous query's hits.
    if (searchPending_) startTask(QStringLiteral("notes search"), search(text, generation));
    redraw();
}

// The home store checks the connection (offline its list stays as it was), fetches and replaces
// its list, dropping a reply overtaken by a newer search; the page only waits for its latest call.
QCoro::Task<void> NotesBrowseScreen::search(QString text, quint64 generation) {
    // The text is a by-value parameter because the coroutine outlives the signal that delivered
    // the string; a reference could dangle after the wait.
    QPointer<NotesBrowseScreen> self(this);
    QPointer<HomeStore> home(home_);
    if (!home) co_return;
    auto call = home->onGlobalSearchApiCall(text, QStringLiteral("pdf"));
    co_await std::move(call);
    // If search 4 returns after search 5 has begun, 4 differs from 5 and it leaves the pending
    // flag alone, so the placeholder stays until 5 answers. Clearing the field raises the number
    // too, so a late answer does not rebuild the browse body.
    if (!self || generation != searchGeneration_) co_return;
    searchPending_ = false;
    redraw();
}

void NotesBrowseScreen::redraw() {
    if (!started_) return;
    // Must come before buildBody(), which may set the pointer to a new pull; clearing it later
    // would lose that one.
    pull_ = nullptr;  // the body that held it goes
    QWidget* next = buildBody();
    // replaceWidget hands back the old layout item, which the caller owns. Deleting it frees the
    // item only, not the old body widget.
    delete root_->replaceWidget(body_, next);
    // Deferred because a redraw can start inside the old body: "Browse subjects" clears the field,
    // which leads here while that button's click is still being handled. Deleting at once would
    // pull the button out from under its own handler.
    body_->deleteLater();
    body_ = next;
}

QWidget* NotesBrowseScreen::buildBody() { return searching_ ? results() : browseBody(); }

QWidget* NotesBrowseScreen::browseBody() {
    // Being offline comes first, even when subjects are already loaded.
    if (store_ && !store_->isConnected()) return new NoInternetScreen(ConnectivitySources::app(), this);
    const QList<NotesCategoryModel> subjects = store_ ? store_->notescategory() : QList<NotesCategoryModel>();
    // The placeholder is only for a load with nothing to show yet; a reload keeps the current
    // subjects on screen. An empty list that is not loading falls through to "No notes yet".
    if (store_ && store_->isLoading() && subjects.isEmpty()) {
        auto* placeholder = new SkeletonList(5, 96, QMargins(16, 4, 16, 24), this);
        placeholder->setObjectName(QStringLiteral("browsePlaceholder"));
        return placeholder;
    }
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 8);
    scroll.column->setAlignment(Qt::AlignTop);
    if (!recents_.isEmpty()) {
        auto* header = new QHBoxLayout;
        header->addWidget(notes_view::text(QStringLiteral("Continue reading"), &AppTokens::titleSm, &AppTokens::ink, scroll.body), 1);
        if (recents_.size() > 3) {
            CustomButton::Props props;
            props.text = QStringLiteral("See all");
            props.height = 30;
            props.width = 80;
            props.textColor = &AppTokens::accent;
            props.onTap = [this] { showAllRecents(); };
            auto* seeAll = new CustomButton(props, scroll.body);
            seeAll->setAccessibleName(QStringLiteral("See all recently read"));
            seeAll->setObjectName(QStringLiteral("seeAllRecents"));
            header->addWidget(seeAll);
        }
        scroll.column->addLayout(header);
        auto* rail = new QHBoxLayout;
        rail->setSpacing(12);
        // mid() clamps, so a list shorter than the cap is taken whole.
        for (const RecentNoteEntry& e : recents_.mid(0, RecentNotesService::kTopCount)) rail->addWidget(recentCard(e, scroll.body));
        rail->addStretch(1);
        auto* railBox = new QWidget(scroll.body);
        railBox->setLayout(rail);
        auto* railScroll = new QScrollArea(scroll.body);
        railScroll->setFrameShape(QFrame::NoFrame);
        railScroll->setWidget(railBox);
        // Lets the box widen to the viewport, where the trailing stretch takes the spare width and
        // the cards stay at the left at their fixed 220. It does not shrink below the cards'
        // minimum, which is what makes the rail overflow and scroll.
        railScroll->setWidgetResizable(true);
        railScroll->setObjectName(QStringLiteral("recentsRail"));
        railScroll->setFixedHeight(132);
        railScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        railScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        railScroll->viewport()->setAutoFillBackground(false);
        // Has to follow setWidget(), which turns this property on for the widget it is given.
        railBox->setAutoFillBackground(false);
        scroll.column->addWidget(railScroll);
        scroll.column->addWidget(railScrollBar(railScroll, scroll.body));
        scroll.column->addSpacing(12);
    }
    if (!subjects.isEmpty()) {
        scroll.column->addWidget(notes_view::text(QStringLiteral("All subjects"), &AppTokens::titleSm, &AppTokens::ink, scroll.body));
        scroll.column->addWidget(new NotesInlineTree(subjects, QString(), scroll.body));
    } else {
        scroll.column->addWidget(notes_view::emptyState(QStringLiteral("menu_book"), QStringLiteral("No notes yet"), QString(), scroll.body));
    }
    scroll.column->addStretch(1);
    // A coroutine lambda reads its captures through the closure, which may go away with the pull
    // when a redraw during the refresh replaces the body. The capture is therefore read only
    // before the wait.
    auto* pull = new AppRefresh([self = QPointer<NotesBrowseScreen>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, scroll.area, this);
    pull->setObjectName(QStringLiteral("notesBrowseRefresh"));
    pull->setFocusPolicy(Qt::NoFocus);
    pull_ = pull;
    return pull;
}

QWidget* NotesBrowseScreen::recentCard(const RecentNoteEntry& e, QWidget* parent, std::function<void()> onTap) {
    // An empty callback means the rail's behaviour: open the note. The entry is captured by copy,
    // since the recents list can be replaced while the card exists.
    if (!onTap) onTap = [this, e] { openRecent(e); };
    auto* card = new HoverTapArea(std::move(onTap), 12, 0.06, parent);
    card->setAccessibleName(e.title);
    card->setFixedWidth(220);
    auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, card);
    // The frame covers the whole card; letting mouse events through it and its children is what
    // makes a click anywhere reach the tap area below.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* holder = new QVBoxLayout(card);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 10, 10, 10);
    row->addWidget(browseTile(e.isCompleted ? QStringLiteral("check_circle") : QStringLiteral("menu_book"),
                              e.isCompleted ? &AppTokens::success : &AppTokens::accent, frame), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = notes_view::text(e.title, &AppTokens::body, &AppTokens::ink, frame);
    title->setMaxLines(2);
    texts->addWidget(title);
    // The topic wins unless it is missing or empty: topic "" with category "Biology" gives
    // "Biology". The topic is dereferenced only on the branch where it is known to be non-empty.
    // With neither, the line is left out.
    const QString caption = e.topicName.value_or(QString()).isEmpty() ? e.categoryName.value_or(QString()) : *e.topicName;
    if (!caption.isEmpty()) {
        auto* line = notes_view::text(caption, &AppTokens::caption, &AppTokens::muted, frame);
        line->setSingleLine();
        line->setProperty("textMayBeCut", true);
        texts->addWidget(line);
    }
    if (e.lastPage) {
        auto* page = new QHBoxLayout;
        page->setSpacing(4);
        page->addWidget(new KitIconView(QStringLiteral("bookmark"), 12, &AppTokens::accent, frame));
        page->addWidget(notes_view::text(QStringLiteral("Page %1").arg(*e.lastPage), &AppTokens::caption, &AppTokens::accent, frame), 1);
        texts->addLayout(page);
    }
    if (e.lastSeenAt) texts->addWidget(notes_view::text(Fmt::relativeTime(*e.lastSeenAt), &AppTokens::caption, &AppTokens::muted, frame));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return card;
}

QWidget* NotesBrowseScreen::results() {
    // Checked before the hits, because the store's list still holds the previous search until the
    // reply replaces it.
    if (searchLoading()) {
        auto* placeholder = new SkeletonList(6, 76, QMargins(16, 4, 16, 24), this);
        placeholder->setObjectName(QStringLiteral("searchPlaceholder"));
        return placeholder;
    }
    // A copy, so the loop works on a stable list even if the store replaces its own.
    const QList<GlobalSearchDataModel> found = hits();
    if (found.isEmpty())
        return notes_view::emptyState(QStringLiteral("search_off"), QStringLiteral("No matches"),
                                      QStringLiteral("Try a different keyword or browse subjects below."), this,
                                      QStringLiteral("Browse subjects"), [this] { field_->lineEdit()->clear(); });
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 8);
    scroll.column->setAlignment(Qt::AlignTop);
    for (const GlobalSearchDataModel& hit : found) {
        const notes_search::Kind kind = notes_search::kindOf(hit);
        auto* tile = new HoverTapArea([this, hit] { openHit(hit); }, 12, 0.06, scroll.body);
        tile->setAccessibleName(notes_search::titleOf(hit));
        // An id of "42" gives "hit:42"; hits without an id all share the plain "hit:", so the name
        // is not always unique.
        tile->setObjectName(QStringLiteral("hit:") + hit.id.value_or(QString()));
        auto* frame = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tile);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* holder = new QVBoxLayout(tile);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(frame);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(10);
        // Anything that is not a note gets the folder icon and the muted tone.
        const bool note = kind == notes_search::Kind::note;
        row->addWidget(browseTile(note ? QStringLiteral("picture_as_pdf") : QStringLiteral("folder_open"),
                                  note ? &AppTokens::accent : &AppTokens::muted, frame));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* labelRow = new QHBoxLayout;
        labelRow->setSpacing(4);
        labelRow->addWidget(notes_view::pill(notes_search::label(kind), note ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted), frame));
        if (note) labelRow->addWidget(new KitIconView(QStringLiteral("bolt"), 14, &AppTokens::accent, frame));
        labelRow->addStretch(1);
        texts->addLayout(labelRow);
        auto* title = notes_view::text(notes_search::titleOf(hit), &AppTokens::titleSm, &AppTokens::ink, frame);
        title->setSingleLine();
        title->setProperty("textMayBeCut", true);
        texts->addWidget(title);
        const QString crumb = notes_search::breadcrumbOf(hit);
        if (!crumb.isEmpty()) {
            auto* line = notes_view::text(crumb, &AppTokens::caption, &AppTokens::muted, frame);
            line->setSingleLine();
            line->setProperty("textMayBeCut", true);
            texts->addWidget(line);
        }
        row->addLayout(texts, 1);
        row->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 18, &AppTokens::muted, frame));
        scroll.column->addWidget(tile);
    }
    scroll.column->addStretch(1);
    // Returned without a pull around it, so F5 has nothing to refresh while results show.
    return scroll.area;
}

// Every recent note as a full-width card; a tap closes the sheet and opens the note.
void NotesBrowseScreen::showAllRecents() {
    // Has no parent, so it belongs to this method and then to the task below until it is passed to
    // showSheet.
    auto* sheet = new QWidget;
    sheet->setAccessibleName(QStringLiteral("Recently read"));
    sheet->setObjectName(QStringLiteral("allRecents"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(8);
    column->addWidget(notes_view::text(QStringLiteral("Recently read"), &AppTokens::titleMd, &AppTokens::ink, sheet));
    for (const RecentNoteEntry& e : recents_.mid(0, RecentNotesService::kTopCount)) {
        QWidget* card = recentCard(e, sheet, [this, sheet, e] {
            // The sheet goes first, then the note opens.
            Overlays::close(sheet);
            openRecent(e);
        });
        // recentCard pins the width at 220 through both the minimum and the maximum, so both have
        // to be lifted for the card to fill the sheet.
        card->setMinimumWidth(0);
        card->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(card);
    }
    QPointer<NotesBrowseScreen> self(this);
    startTask(QStringLiteral("notes browse all recents"), [self, sheet]() -> QCoro::Task<void> {
        // With the screen gone there is nothing to show the sheet on, and nobody else would free
        // it.
        if (!self) {
            delete sheet;
            co_return;
        }
        auto shown = Overlays::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void NotesBrowseScreen::openRecent(const RecentNoteEntry& entry) {
    Haptics::selection();

    QVariantMap args = reader_arguments::fromRecent(entry);
    // Comes after fromRecent() because insert() overwrites: the effective address replaces any
    // "contentUrl" already in the map.
    args.insert(QStringLiteral("contentUrl"), entry.effectivePdfUrl());
    notes_view::push(this, notes_library::readerRoute(), args);
}

void NotesBrowseScreen::openHit(const GlobalSearchDataModel& hit) {
    Haptics::selection();
    const notes_search::Target target = notes_search::targetOf(hit);
    // An empty route means the hit has no page to open; the tap then gives its haptic tick and
    // nothing more.
    if (!target.route.isEmpty()) notes_view::push(this, target.route, target.arguments);
}

void NotesBrowseScreen::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
