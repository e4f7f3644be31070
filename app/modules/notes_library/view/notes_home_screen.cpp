/*
 * Builds the notes home page from an app bar that stays and a body that redraw() discards and
 * rebuilds from member state. The first show event finds the store, connects its signals and
 * starts the loads; a load that lands updates that state and leads to a redraw. Taps change the
 * filter or the sets of open keys and redraw too, while a "just toggled" key, set only around that
 * one call, marks the card to animate. The coroutines can outlast the screen, so they hold a
 * QPointer to it and check it after a wait before touching members.
 */
#include "app/modules/notes_library/view/notes_home_screen.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <cmath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/theme_context.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/store/reader_arguments.h"
#include "app/modules/notes_library/view/notes_home_lists.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_plan_card.h"
#include "app/modules/notes_library/view/notes_progress_hero.h"
#include "app/modules/notes_library/view/notes_recent_list.h"
#include "app/modules/notes_library/view/notes_tours.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/services/engagement/reading_session_service.h"
#include "app/services/practice/daily_plan_service.h"
#include "app/services/recents/recent_notes_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/insight_cards/count_glyph.h"
#include "app/widgets/border_line.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"

using notes_home::CategoryFilter;

namespace notes_home_screen_detail {

// The reading statistics sheet rounds its top corners more than the kit's sheets.
constexpr double kStatsSheetCornerRadius = 24;

// Both pointers refer to string literals, which live as long as the program, so the struct can be
// returned by value without copying text. buildBody() turns them into QString as UTF-8.
struct NotesEmptyText {
    const char* title;
    const char* message;
};

// The switch has no default, so a compiler that warns about unhandled enum values can point at a
// filter added later. `all` breaks out to the general text at the end, which also serves as the
// fallback.
NotesEmptyText emptyTextFor(CategoryFilter filter) {
    switch (filter) {
    case CategoryFilter::all: break;
    case CategoryFilter::bookmarked: return {"No bookmarked categories yet", "Bookmark a topic from the reader to see it here."};
    case CategoryFilter::inProgress: return {"Nothing in progress", "Open a chapter to start reading."};
    case CategoryFilter::completed: return {"Nothing completed yet", "Mark a chapter as read to surface it here."};
    }
    return {"No notes available", "New notes will appear once published."};
}

}  // namespace notes_home_screen_detail

using namespace notes_home_screen_detail;
using notes_home_parts::countWord;
using notes_home_parts::detailLine;
using notes_home_parts::iconTile;
using notes_home_parts::notesRow;

// Sets up only the parts that survive a redraw: the root layout, the app bar and the refresh
// indicator. `store` may be null here; the first show event then looks one up.
NotesHomeScreen::NotesHomeScreen(NotesCategoryStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setAccessibleName(QStringLiteral("Notes"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(notes_view::appBar(
        this, QStringLiteral("Notes"), QString(),
        {{QStringLiteral("search"), QStringLiteral("Search notes"),
          [this] { notes_view::push(this, QStringLiteral("globalSearch"), QVariantMap{{"preFilter", "notes"}}); }},
         {QStringLiteral("label_outline"), QStringLiteral("My Highlights"),
          [this] { notes_view::push(this, QStringLiteral("myhighlights")); }},
         {QStringLiteral("emoji_events"), QStringLiteral("Leaderboard"),
          [this] { notes_view::push(this, QStringLiteral("studyleaderboard")); }},
         {QStringLiteral("psychology"), QStringLiteral("Corvane"),
          [this] { notes_view::push(this, QStringLiteral("brainhome")); }},
         // The desktop's stand-in for pulling the list down.
         {QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { refresh(); }}}));
    // The refresh button is found by its tooltip, so the text here has to match the label given to
    // the action above. The search runs before body_ exists and therefore sees only the app bar's
    // widgets.
    for (QWidget* button : findChildren<QWidget*>())
        if (button->toolTip() == QStringLiteral("Refresh")) refreshButton_ = button;
    if (refreshButton_) {
        refreshButton_->setObjectName(QStringLiteral("notesHomeRefresh"));
        // The busy indicator takes the button's place at the button's size: the bar keeps still.
        auto* holder = new QWidget(refreshButton_->parentWidget());
        holder->setFixedSize(refreshButton_->size());
        auto* centre = new QVBoxLayout(holder);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new KitSpinner(20, 2.5, &AppTokens::accent, holder);
        spinner->setObjectName(QStringLiteral("notesHomeRefreshing"));
        spinner->setAccessibleName(QStringLiteral("Refreshing"));
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        // Hidden explicitly, so that adding it to a visible row does not show it; showRefreshing()
        // later swaps it with the button.
        holder->hide();
        if (auto* row = qobject_cast<QBoxLayout*>(refreshButton_->parentWidget()->layout()))
            row->insertWidget(row->indexOf(refreshButton_) + 1, holder);
        refreshSpinner_ = holder;
    }
    // An empty placeholder that gives the first redraw() a widget to replace in the layout.
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

NotesHomeScreen::~NotesHomeScreen() = default;

// The first show does the whole setup, and later shows only bring the figures up to date. The
// order matters: started_ must be true before redraw(), which returns at once without it, and the
// signals are connected before bootstrap() starts the loads that raise them.
void NotesHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from a note or a topic: the figures and the chapters' read counts follow what was read.
    if (started_) {
        // Spontaneous show events come from the window system, for example when a minimised window
        // is restored. Nothing was read in between, so only shows made by the application itself
        // reload the figures.
        if (!event->spontaneous()) followReading();
        return;
    }
    started_ = true;
    // A store passed to the constructor wins over the one in the application scope. If neither
    // exists, the page still works, with its store-based parts empty.
    if (!store_) store_ = AppScope::find<NotesCategoryStore>(this);
    srs_ = notes_view::srsFor(this);
    if (store_) {
        connect(store_, &NotesCategoryStore::notescategoryChanged, this, &NotesHomeScreen::redraw);
        connect(store_, &NotesCategoryStore::isLoadingChanged, this, &NotesHomeScreen::redraw);
    }
    // Another screen rated or added cards: the banner follows.
    if (srs_) connect(srs_, &SrsService::changesChanged, this, [this] { startTask(QStringLiteral("notes home due"), loadSrsDue()); });
    redraw();
    startTask(QStringLiteral("notes home load"), bootstrap());
}

// Waits for the first loads and then, if the page is still in view, offers the tour. Visibility is
// tested twice, before the timer starts and when it fires 816 ms later, because the student can
// move to another page during either wait.
QCoro::Task<void> NotesHomeScreen::bootstrap() {
    QPointer<NotesHomeScreen> self(this);
    auto load = loadAll();
    co_await std::move(load);
    if (!self || !self->isVisible()) co_return;
    // A frame for the page to settle, then the offer.
    Clock::singleShot(16 + 800, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("notes home tour offer"), self->offerTour());
    });
}

// The question can stay open for as long as the student likes, so a "yes" counts only if the
// screen still exists and is visible when the answer arrives.
QCoro::Task<void> NotesHomeScreen::offerTour() {
    QPointer<NotesHomeScreen> self(this);
    auto asked = maybePromptForTutorial(this, notes_tours::home().featureId(), QStringLiteral("Take a quick tour of Notes?"),
                                        QStringLiteral("45 seconds. Search, filters, hero progress, SRS banner, today's plan, retention "
                                                       "alert, recent activity, and coverage heatmap."));
    const bool yes = co_await std::move(asked);
    if (yes && self && self->isVisible()) self->runNotesHomeWalkthroughNow();
}

// Steps whose card is not on the page (no recent notes, no categories) are passed over.
void NotesHomeScreen::runNotesHomeWalkthroughNow() {
    if (!isVisible()) return;
    // A tour that cannot start is logged and dropped, so an exception from it does not reach the
    // caller. The flag handed to homeOrder() is true when cards are due today or were already
    // reviewed today: 0 due and 5 reviewed still gives true.
    try {
        notes_tours::home().start(this, notes_tours::homeOrder(due_.dueToday > 0 || due_.reviewedToday > 0));
    } catch (const std::exception& e) {
        qCWarning(lcNotesLibrary).noquote() << QStringLiteral("[walkthrough] notes home tour failed: ") + QString::fromUtf8(e.what());
    }
}

// Runs after each rebuild, since the marks on the previous body's widgets point at widgets that
// are going away. It must come after body_ has been set to the new body, because the banner is
// searched for there by object name; when no such widget was built, that step is simply not
// marked.
void NotesHomeScreen::markTourTargets() {
    const ScreenTour& tour = notes_tours::home();
    for (IconButton* button : findChildren<IconButton*>())
        if (button->toolTip() == QStringLiteral("Search notes")) tour.mark(QString::fromLatin1(notes_tours::kHomeSearch), button);
    if (QWidget* banner = body_->findChild<QWidget*>(QStringLiteral("srsBanner")))
        tour.mark(QString::fromLatin1(notes_tours::kHomeSrsBanner), banner);
    for (auto it = tourTargets_.constBegin(); it != tourTargets_.constEnd(); ++it) tour.mark(it.key(), it.value());
}

// QCoro tasks begin running when they are created, so filling the vector starts the loads and the
// loop below only waits for them. The total wait is therefore about that of the slowest load, not
// the sum. Without a store there are three loads instead of four.
QCoro::Task<void> NotesHomeScreen::loadAll() {
    QPointer<NotesHomeScreen> self(this);
    // All four start at once; each one redraws when it lands.
    std::vector<QCoro::Task<void>> loads;
    if (store_) loads.push_back(store_->onRegisterApiCall(this));
    loads.push_back(loadRecents());
    loads.push_back(loadSrsDue());
    loads.push_back(loadTodaysPlan(false));
    for (auto& load : loads) {
        co_await std::move(load);
        // The screen may have been destroyed during the wait. The remaining tasks are then not
        // waited for, as there is nothing left to show.
        if (!self) co_return;
    }
}

// The catalogue's counters, the recent notes and the open subjects' chapters again, keeping
// what is open and on screen until the new figures land.
void NotesHomeScreen::followReading() {
    // Unlike refresh(), this leaves expanded_ and the cached rows alone, so open subjects keep
    // their old rows until the new ones replace them. The plan and the due cards are not reloaded
    // here; the routes that affect them do so when they end.
    if (store_) startTask(QStringLiteral("notes home figures"), store_->onRegisterApiCall(this));
    startTask(QStringLiteral("notes home recents"), loadRecents());
    // A subject whose fetch is still running is passed over, so coming back quickly does not send
    // the same request twice.
    for (const QString& sid : std::as_const(expanded_))
        if (!loadingCategories_.contains(sid)) startTask(QStringLiteral("notes home subcategories"), fetchSubcategories(sid));
}

// Starts the categories again from nothing: they close and their cached chapters are dropped. The
// top cards stay as they are, because expandedTop_ is not touched. Raising the generation makes
// chapter fetches already under way discard their rows when they land.
void NotesHomeScreen::refresh() {
    ++refreshGeneration_;
    subcategories_.clear();
    expanded_.clear();
    redraw();
    startTask(QStringLiteral("notes home refresh"), runRefresh());
}

// Keeps the busy indicator up for as long as loadAll() runs. Each showRefreshing(true) needs its
// matching false, otherwise the count stays above zero and the button never comes back; the only
// exit that skips it is the one where the screen is gone.
QCoro::Task<void> NotesHomeScreen::runRefresh() {
    QPointer<NotesHomeScreen> self(this);
    showRefreshing(true);
    auto load = loadAll();
    co_await std::move(load);
    if (self) self->showRefreshing(false);
}

// Refreshes that overlap keep the indicator until the last one ends.
void NotesHomeScreen::showRefreshing(bool busy) {
    // A count instead of a plain flag. With two overlapping refreshes it goes 1, 2, 1, 0, and the
    // button returns only at 0.
    refreshRuns_ += busy ? 1 : -1;
    refreshing_ = refreshRuns_ > 0;
    if (refreshButton_) refreshButton_->setVisible(!refreshing_);
    if (refreshSpinner_) refreshSpinner_->setVisible(refreshing_);
}

// Fetches the recent notes and the total reading time together, so that the hero card shows both
// from the same moment. An exception leaves before any redraw, and the page keeps what it had.
QCoro::Task<void> NotesHomeScreen::loadRecents() {
    QPointer<NotesHomeScreen> self(this);
    try {
        auto all = RecentNotesService::instance().all();
        QList<RecentNoteEntry> recents = co_await std::move(all);
        if (!self) co_return;
        recents_ = std::move(recents);
        totalReadingSeconds_ = ReadingSessionService().totalDurationSeconds();
        redraw();
    } catch (const std::exception&) {
        // The previous list stays.
    }
}

// Reads the counts of due and reviewed cards into due_, which feeds the banner and the tour's
// order. Without a repetition service the method ends at once and due_ keeps its value. It runs at
// load, on each change signal from the service and after a daily review.
QCoro::Task<void> NotesHomeScreen::loadSrsDue() {
    if (!srs_) co_return;
    QPointer<NotesHomeScreen> self(this);
    auto count = srs_->dueCount();
    SrsDueCount due = co_await std::move(count);
    if (!self) co_return;
    due_ = due;
    redraw();
}

// Redraws twice: once with planLoading_ set, so that the card can show it is busy, and once with
// the result. A call made while another is running returns at once, even with `forceRefresh`, so a
// re-plan tapped during a load has no effect.
QCoro::Task<void> NotesHomeScreen::loadTodaysPlan(bool forceRefresh) {
    if (planLoading_) co_return;
    QPointer<NotesHomeScreen> self(this);
    planLoading_ = true;
    redraw();
    // Lives in the coroutine's frame, so it stays valid while the request it started is awaited.
    StudyPlanService service;
    // Whatever the service does, the flag comes down again, or no plan could ever load.
    try {
        auto today = service.today(forceRefresh);
        std::optional<practice_plans::StudyPlan> plan = co_await std::move(today);
        if (!self) co_return;
        // Reached only on success; after an exception the previous plan stays on the card.
        plan_ = std::move(plan);
    } catch (const std::exception&) {
    }
    // Checked again because the exception path skips the check inside the try, and the screen can
    // be gone on that path too.
    if (!self) co_return;
    planLoading_ = false;
    redraw();
}

void NotesHomeScreen::replan() {
    startTask(QStringLiteral("notes home re-plan"), loadTodaysPlan(true));
}

void NotesHomeScreen::setFilter(CategoryFilter filter) {
    filter_ = filter;
    redraw();
}

// QSet::remove() says whether the key was there, which makes this a toggle: if "hero" was open it
// is removed and closed, otherwise it is inserted and opened.
void NotesHomeScreen::toggleTop(const QString& key) {
    if (!expandedTop_.remove(key)) expandedTop_.insert(key);
    // Only the drawing that follows the tap animates the card; a later one shows it as it is.
    justToggled_ = key;
    redraw();
    // redraw() builds the body synchronously, so the key has done its work by now. Left set, it
    // would replay the animation at the next redraw, for instance when a load lands.
    justToggled_.clear();
}

// Opens or closes one subject and fetches its chapters the first time it opens. Chapters already
// cached are shown without a new request, and closing never starts one.
void NotesHomeScreen::toggleCategory(const QString& sid) {
    // A category without an id opens nothing, so nothing ticks either.
    if (sid.isEmpty()) return;
    Haptics::selection();
    justToggledCategory_ = sid;
    const bool closing = expanded_.remove(sid);
    if (!closing) expanded_.insert(sid);
    redraw();
    justToggledCategory_.clear();
    if (closing) return;
    if (!subcategories_.contains(sid) && !loadingCategories_.contains(sid))
        startTask(QStringLiteral("notes home subcategories"), fetchSubcategories(sid));
}

// A category's fetch writes under its own id only, and only when no refresh emptied the cache
// since it started: a slow answer never lands under another subject, nor after a refresh.
QCoro::Task<void> NotesHomeScreen::fetchSubcategories(QString sid) {
    QPointer<NotesHomeScreen> self(this);
    // Remembers which refresh the request belongs to. If it starts at generation 3 and refresh()
    // raises the number to 4 before the answer arrives, 3 no longer equals 4 and the rows are
    // dropped. `sid` is taken by value because callers pass references into sets that can change
    // while this waits.
    const quint64 generation = refreshGeneration_;
    loadingCategories_.insert(sid);
    QString failure;
    QList<NotesSubCategoryModel> rows;
    try {
        auto fetch = api_.notesSubCategoryList(sid);
        rows = co_await std::move(fetch);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    // Cleared whether the fetch succeeded, failed or came too late; a mark left behind would block
    // later fetches for this subject.
    loadingCategories_.remove(sid);
    if (generation == refreshGeneration_) subcategories_.insert(sid, rows);
    redraw();
    if (!failure.isEmpty())
        startTask(QStringLiteral("notes home subcategory error"),
                  BottomToast::showSnackBar(this, QStringLiteral("Couldn't load subcategories: ") + failure,
                                            AppTokens::danger(this), 3000));
}

// Rebuilds the whole body from the members and swaps it in. Code that changes state calls this
// instead of altering widgets, so a widget pointer taken from the body is not valid past the next
// call.
void NotesHomeScreen::redraw() {
    if (!started_) return;
    // Emptied before the build, which fills it again with the new widgets. Old entries would point
    // into a body about to be deleted.
    tourTargets_.clear();
    QWidget* next = buildBody();
    // replaceWidget() hands back the layout item of the old widget, and the caller has to delete
    // it; the widget itself is not deleted with it.
    delete root_->replaceWidget(body_, next);
    // Deleted later, not at once, because redraw() is often called from a tap handler of a widget
    // inside this very body. Deleting it here would destroy that widget while its handler is still
    // running.
    body_->deleteLater();
    body_ = next;
    markTourTargets();
}

// Returns the next body without touching body_. The page has two nested columns: `page` fills the
// width of the scroll area, and `scroll` is a copy whose body and column are replaced by the
// narrower, centred ones that hold the content.
QWidget* NotesHomeScreen::buildBody() {
    const bool noCategories = !store_ || store_->notescategory().isEmpty();
    // The spinner fills the page only when there is nothing to show. A reload with categories
    // already present keeps them on screen.
    if (store_ && store_->isLoading() && noCategories) return notes_view::spinnerBox(this);
    PageScroll page = PageScroll::make(this, QMargins(), 0);
    // The body reads at 0.9 of the app bar's type, following the student's text size.
    theme_context::setRelativeTextScale(page.area, 0.9);
    // On a wide window the list keeps the content width, centred.
    PageScroll scroll = page;
    scroll.body = new QWidget(page.body);
    scroll.body->setObjectName(QStringLiteral("notesHomeColumn"));
    scroll.body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const double cap = ResponsiveHelper::contentMaxWidth(this);
    // An unlimited width is reported as a non-finite number. Converting infinity to int is
    // undefined in C++, so the cap is applied only when it is finite.
    if (std::isfinite(cap)) scroll.body->setMaximumWidth(int(cap));
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // The stretch of 100 against 1 on either side gives the column nearly all the width until it
    // reaches its maximum; what is left beyond that is split evenly between the sides, which
    // centres it.
    centred->addWidget(scroll.body, 100);
    centred->addStretch(1);
    page.column->addLayout(centred);
    page.column->addStretch(1);
    scroll.column = new QVBoxLayout(scroll.body);
    scroll.column->setContentsMargins(16, 8, 16, 32);
    scroll.column->setSpacing(8);
    addTopCards(scroll.column, scroll.body);
    QWidget* chips = filterChips(scroll.body);
    tourTargets_.insert(QString::fromLatin1(notes_tours::kHomeFilters), chips);
    scroll.column->addWidget(chips);
    int shown = 0;
    if (store_)
        for (const NotesCategoryModel& c : store_->notescategory()) {
            if (!notes_home::categoryPasses(c, filter_)) continue;
            scroll.column->addWidget(categoryRow(c, scroll.body));
            ++shown;
        }
    // Counts rows that passed the filter, not categories in the store. With ten categories and
    // none completed, the "Completed" filter leads here and gets its own text.
    if (shown == 0) {
        const NotesEmptyText empty = emptyTextFor(filter_);
        scroll.column->addWidget(notes_view::emptyState(QStringLiteral("menu_book"), QString::fromUtf8(empty.title),
                                                        QString::fromUtf8(empty.message), scroll.body));
    }
    return page.area;
}

// Adds the cards in page order. The progress and plan cards are always there; the others appear
// only when their list has something in it, so their content is not built from an empty list.
void NotesHomeScreen::addTopCards(QVBoxLayout* column, QWidget* parent) {
    const QList<NotesCategoryModel> categories = store_ ? store_->notescategory() : QList<NotesCategoryModel>();
    const notes_home::Progress progress = notes_home::progressOf(categories);
    const QDateTime now = Clock::now();
    // Ties each card's key to its tour step. A card added below needs an entry here, since
    // QHash::value() returns an empty string for an unknown key and the card would be stored under
    // that.
    static const QHash<QString, QString> kTourKeyOfCard{{QStringLiteral("hero"), QString::fromLatin1(notes_tours::kHomeProgress)},
                                                          {QStringLiteral("ai"), QString::fromLatin1(notes_tours::kHomePlan)},
                                                          {QStringLiteral("retention"), QString::fromLatin1(notes_tours::kHomeRetention)},
                                                          {QStringLiteral("recent"), QString::fromLatin1(notes_tours::kHomeRecent)},
                                                          {QStringLiteral("coverage"), QString::fromLatin1(notes_tours::kHomeCoverage)}};
    // One key serves four purposes: whether the card is open, whether this drawing animates it,
    // what a tap toggles and which tour step it carries. The keys are not empty, so none matches
    // justToggled_ once that has been cleared.
    auto card = [&](const QString& key, const QString& icon, const QString& title, const QString& subtitle,
                    std::function<QWidget*(QWidget*)> content) {
        auto* top = new notes_home_parts::TopCard(icon, title, subtitle, expandedTop_.contains(key),
                                                  [this, key] {
                                                      Haptics::selection();
                                                      toggleTop(key);
                                                  },
                                                  std::move(content), key == justToggled_, parent);
        tourTargets_.insert(kTourKeyOfCard.value(key), top);
        column->addWidget(top);
    };
    card(QStringLiteral("hero"), QStringLiteral("donut_large"), QStringLiteral("Your progress"),
         notes_home::progressSubtitle(progress), [this](QWidget* p) { return heroContent(p); });
    card(QStringLiteral("ai"), QStringLiteral("auto_awesome"), QStringLiteral("Today's plan"),
         notes_home::planSummary(plan_, planLoading_), [this](QWidget* p) { return planContent(p); });
    const QList<notes_home::RetentionRow> retention = notes_home::retentionDueList(recents_, now);
    if (!retention.isEmpty())
        card(QStringLiteral("retention"), QStringLiteral("psychology"),
             QStringLiteral("%1 due for review").arg(retention.size()), QStringLiteral("Spaced repetition"),
             [this](QWidget* p) { return retentionContent(p); });
    if (!recents_.isEmpty())
        card(QStringLiteral("recent"), QStringLiteral("history"), QStringLiteral("Recent"),
             countWord(recents_.size(), "note", "notes"), [this](QWidget* p) { return recentContent(p); });
    if (!categories.isEmpty())
        card(QStringLiteral("coverage"), QStringLiteral("bar_chart"), QStringLiteral("Coverage by Category"),
             QStringLiteral("%1 subjects").arg(categories.size()), [this](QWidget* p) { return coverageContent(p); });
}

// Gathers figures from several loads at the time the content is built. Parts that have not landed
// yet are at their earlier values, and the redraw that follows their load builds the card again.
// The emptiness test guards first(), which must not be called on an empty list.
QWidget* NotesHomeScreen::heroContent(QWidget* parent) {
    NotesProgressHero::Figures figures;
    figures.progress = notes_home::progressOf(store_ ? store_->notescategory() : QList<NotesCategoryModel>());
    figures.streak = notes_home::readingStreak(recents_, Clock::now());
    figures.totalReadingSeconds = totalReadingSeconds_;
    figures.lastTitle = recents_.isEmpty() ? QString() : recents_.first().title;
    figures.due = due_;
    return new NotesProgressHero(figures, {[this] { showStatsSheet(); }, [this] { openDailyReview(); }}, parent);
}

QWidget* NotesHomeScreen::planContent(QWidget* parent) {
    return new NotesPlanCard(plan_, planLoading_, {[this] { replan(); }, [this](const practice_plans::StudyPlanItem& item) { openPlanItem(item); }}, parent);
}

QWidget* NotesHomeScreen::retentionContent(QWidget* parent) {
    return notes_home_lists::retentionList(recents_, [this](const RecentNoteEntry& entry) { openRecent(entry); }, parent);
}

// Lists only the first kTopCount notes, while the card's subtitle counts all of recents_. The rows
// follow the same pattern as the cards: openRecents_ holds what is open and justToggledRecent_
// lives for one redraw.
QWidget* NotesHomeScreen::recentContent(QWidget* parent) {
    NotesRecentList::Actions actions;
    actions.onToggle = [this](const QString& id) {
        if (!openRecents_.remove(id)) openRecents_.insert(id);
        justToggledRecent_ = id;
        redraw();
        justToggledRecent_.clear();
    };
    actions.onOpen = [this](const RecentNoteEntry& entry) { openRecent(entry); };
    return new NotesRecentList(recents_.mid(0, RecentNotesService::kTopCount), openRecents_, std::move(actions), justToggledRecent_, parent);
}

QWidget* NotesHomeScreen::coverageContent(QWidget* parent) {
    return notes_home_lists::coverageList(store_ ? store_->notescategory() : QList<NotesCategoryModel>(), [this](const QString& sid) {
        // A tap in the coverage list only opens a subject. Without the check on expanded_, tapping
        // one that is already open would close it.
        if (!sid.isEmpty() && !expanded_.contains(sid)) toggleCategory(sid);
    }, parent);
}

// Builds the filter row with the active filter marked. Since setFilter() redraws the body, the
// chips are made anew after each choice and need no code to unselect the previous one.
QWidget* NotesHomeScreen::filterChips(QWidget* parent) {
    const notes_view::ChipRow chips = notes_view::chipRow(parent, QStringLiteral("filterChips"), QMargins(0, 8, 0, 4));
    struct Look {
        CategoryFilter filter;
        const char* label;
        const char* icon;
        QColor (*colour)(const QObject*);
    };
    const Look looks[] = {{CategoryFilter::all, "All", "apps", &AppTokens::accent},
                          {CategoryFilter::bookmarked, "Bookmarked", "bookmark", &AppTokens::accent},
                          {CategoryFilter::inProgress, "In progress", "timelapse", &AppTokens::warning},
                          {CategoryFilter::completed, "Completed", "check_circle", &AppTokens::success}};
    for (const Look& look : looks) {
        // Copied so that the handler captures a plain value; `looks` is local and gone by the time
        // a chip is tapped.
        const CategoryFilter filter = look.filter;
        auto* chip = new notes_view::FilterChip(QString::fromLatin1(look.icon), QString::fromUtf8(look.label), look.colour,
                                                [this, filter] { setFilter(filter); }, chips.row->parentWidget());
        chip->setSelected(filter == filter_);
        chips.row->addWidget(chip);
    }
    notes_view::fitChipRow(chips);
    return chips.area;
}

// Builds one subject's card: a header and, when open or just closing, a fold with its chapters.
// The optional fields from the model fall back to empty text.
QWidget* NotesHomeScreen::categoryRow(const NotesCategoryModel& c, QWidget* parent) {
    const QString sid = c.sid.value_or(QString());
    const bool open = expanded_.contains(sid);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    auto* header = new HoverTapArea([this, sid] { toggleCategory(sid); }, 12, 0.06, card);
    header->setAccessibleName(c.categoryName.value_or(QString()));
    header->setObjectName(QStringLiteral("category:") + sid);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(12);
    line->addLayout(notes_home_parts::categoryHeading(c, header), 1);
    // Only the drawing that follows the tap turns the arrow and folds the body.
    const bool animate = !sid.isEmpty() && sid == justToggledCategory_;
    // An animated arrow starts in the opposite state and is then turned to the real one. On
    // opening, `open` is already true, so the arrow is made closed and setOpen(true, true) swings
    // it round.
    auto* arrow = new FoldChevron(animate ? !open : open, notes_home_parts::TopCard::kTurnMs, 22, &AppTokens::muted, header);
    line->addWidget(arrow);
    if (animate) arrow->setOpen(open, true);
    column->addWidget(header);
    // A closed card at rest ends with its header. One that has just been closed goes on, because
    // its rows must exist for the fold to have something to fade out.
    if (!open && !animate) return card;
    auto* holder = new QWidget(card);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    holderColumn->addWidget(new BorderLine(holder, 10));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    body->setSpacing(2);
    holderColumn->addLayout(body);
    const auto cached = subcategories_.constFind(sid);
    if (cached == subcategories_.constEnd() && loadingCategories_.contains(sid)) {
        body->addWidget(new KitSpinner(20, 2, &AppTokens::accent, holder), 0, Qt::AlignHCenter);
    } else if (cached == subcategories_.constEnd() || cached->isEmpty()) {
        body->addWidget(notes_view::text(QStringLiteral("No subcategories yet"), &AppTokens::body, &AppTokens::muted, holder));
    } else {
        int shown = 0;
        for (const NotesSubCategoryModel& sub : *cached) {
            // The page's filter applies to chapters as well, so an open subject can have cached
            // rows and show none. That case gets its own text, distinct from a subject without any
            // chapters.
            if (!notes_home::subcategoryPasses(sub, filter_)) continue;
            body->addWidget(subcategoryRow(c, sub, holder));
            ++shown;
        }
        if (shown == 0)
            body->addWidget(notes_view::text(QStringLiteral("Nothing matches this filter"), &AppTokens::body, &AppTokens::muted, holder));
    }
    // Uses the same trick as the arrow: the fold is made in the old state and then animated to the
    // new one. It takes its duration from TopCard, so subjects and top cards fade alike.
    auto* fold = new FoldBox(holder, animate ? !open : open, {notes_home_parts::TopCard::kFadeMs, QEasingCurve::InOutCubic, true}, card);
    fold->setObjectName(QStringLiteral("categoryBody"));
    column->addWidget(fold);
    if (animate) fold->setOpen(open, true);
    return card;
}

QWidget* NotesHomeScreen::subcategoryRow(const NotesCategoryModel& category, const NotesSubCategoryModel& sub, QWidget* parent) {
    // The handler holds copies of both models, as the cached list they come from can be cleared or
    // replaced while the row is still on screen.
    auto* row = new HoverTapArea([this, category, sub] { openSubcategory(category, sub); }, 10, 0.06, parent);
    row->setAccessibleName(sub.subcategoryName.value_or(QString()));
    row->setObjectName(QStringLiteral("subcategory:") + sub.sid.value_or(QString()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(10);
    const QString priority = sub.priorityLabel.value_or(QString()).trimmed();
    // A colour counts only together with a label. If the trimmed label is empty, the colour is
    // dropped and the icon keeps the accent colour.
    const std::optional<QString> colourText = priority.isEmpty() ? std::nullopt : sub.priorityColor;
    // Captures the text by value, since the widgets keep this function after the method has
    // returned.
    const ColorRole tone = [colourText](const QObject* o) { return notes_view::priorityColour(colourText, o); };
    auto* holder = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.12); }, {}, 8, row);
    holder->setFixedSize(32, 32);
    auto* centre = new QVBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* note = new KitIconView(QStringLiteral("sticky_note_2"), 18, &AppTokens::accent, holder);
    // A priority colour comes from the server; its icon follows the row's colour.
    if (colourText) note->setFixedColor(tone(row));
    centre->addWidget(note, 0, Qt::AlignCenter);
    line->addWidget(holder);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* top = notesRow(6);
    auto* name = notes_view::text(sub.subcategoryName.value_or(QString()), &AppTokens::titleSm, &AppTokens::ink, row);
    name->setMaxLines(2);
    top->addWidget(name, 1);
    if (!priority.isEmpty()) top->addWidget(notes_view::washPill(priority, tone, row));
    texts->addLayout(top);
    if (sub.bookmarkPdfCount.value_or(0) > 0)
        texts->addLayout(detailLine(QStringLiteral("bookmark"), &AppTokens::accent,
                                    QStringLiteral("%1 bookmarked").arg(*sub.bookmarkPdfCount), &AppTokens::accent, row));
    line->addLayout(texts, 1);
    // Missing counts are read as 0, so a chapter without figures has no ring.
    const qint64 notes = sub.Notes.value_or(0);
    const qint64 done = sub.completPdfCount.value_or(0);
    // The count of notes read of the chapter's notes.
    line->addWidget(new CountGlyph(QStringLiteral("description"), int(done), int(notes), row));
    // The ring needs at least one note to measure progress against. It is muted at a ratio of
    // exactly 0 and takes the accent colour as soon as there is some progress.
    if (notes > 0) {
        const notes_home::Donut donut = notes_home::donutOf(notes, done, sub.progressCount.value_or(0));
        auto* ring = new notes_home_parts::ProgressRing(28, 3, donut.ratio == 0.0 ? ColorRole(&AppTokens::muted) : ColorRole(&AppTokens::accent),
                                                        &AppTokens::surface2, row);
        ring->setValue(donut.ratio, donut.label);
        ring->setComplete(donut.complete);
        ring->setToolTip(donut.says);
        ring->setAccessibleName(donut.says);
        ring->setObjectName(QStringLiteral("subProgressRing"));
        line->addWidget(ring);
    }
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, row));
    return row;
}

// Opens the chapter's topic list and passes the current filter on as its first tab, so the list
// starts on what the student was looking at. A chapter without an id opens nothing.
void NotesHomeScreen::openSubcategory(const NotesCategoryModel& category, const NotesSubCategoryModel& sub) {
    Haptics::selection();
    const QString sid = sub.sid.value_or(QString());
    if (sid.isEmpty()) return;
    notes_view::push(this, notes_library::topicListRoute(),
                     QVariantMap{{"subcategoryId", sid},
                                 {"subcategoryName", sub.subcategoryName.value_or(QStringLiteral("Notes"))},
                                 {"categoryName", category.categoryName.value_or(QString())},
                                 {"initialTab", notes_home::filterKey(filter_)}});
}

// Pushes a route and runs `after` once the awaited push has finished, typically to reload what the
// visit may have changed. Without a navigator nothing is opened and `after` does not run.
void NotesHomeScreen::openAndThen(const QString& route, const QVariantMap& arguments, std::function<void()> after) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QPointer<Navigator> nav(navigator);
    QPointer<NotesHomeScreen> self(this);
    startTask(QStringLiteral("notes home opens ") + route, [nav, self, route, arguments, after]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto open = nav->pushNamed(route, arguments);
        co_await std::move(open);
        // The callers' `after` functions capture the screen as a bare `this`, so they may run only
        // while it exists. An empty function is allowed and skipped.
        if (self && after) after();
    });
}

void NotesHomeScreen::openRecent(const RecentNoteEntry& entry) {
    Haptics::selection();
    openAndThen(notes_library::readerRoute(), reader_arguments::fromRecent(entry),
                [this] { startTask(QStringLiteral("notes home recents"), loadRecents()); });
}

// Sends review items to the daily review and everything else to the reader. The reader needs a
// content address or a content id; one is enough, and an item with neither is ignored.
void NotesHomeScreen::openPlanItem(const practice_plans::StudyPlanItem& item) {
    Haptics::selection();
    if (item.kind == QLatin1String("review")) return openDailyReview();
    if (item.contentUrl.value_or(QString()).isEmpty() && item.contentId.value_or(QString()).isEmpty()) return;
    openAndThen(notes_library::readerRoute(), reader_arguments::fromPlanItem(item),
                [this] { startTask(QStringLiteral("notes home plan"), loadTodaysPlan(false)); });
}

void NotesHomeScreen::openDailyReview() {
    Haptics::selection();
    openAndThen(notes_library::dailyReviewRoute(), {}, [this] { startTask(QStringLiteral("notes home due"), loadSrsDue()); });
}

// The reading statistics of this device, read afresh at each opening.
void NotesHomeScreen::showStatsSheet() {
    // The reading times come from the session service at this moment, while "Notes opened" is the
    // size of the list loaded last. The values are fixed once the sheet is built.
    Haptics::selection();
    const ReadingSessionService reading;
    const QDateTime now = Clock::now();
    // Anything under one second shows a dash, so a new student does not see a zero duration.
    auto duration = [](qint64 seconds) { return seconds < 1 ? QStringLiteral("—") : formatReadingDuration(seconds); };
    const int days = reading.distinctDaysLast();
    struct Row {
        const char* label;
        const char* icon;
        QColor (*colour)(const QObject*);
        QString value;
    };
    const Row rows[] = {{"Total time invested", "schedule", &AppTokens::accent, duration(reading.totalDurationSeconds())},
                        {"This week", "date_range", &AppTokens::success, duration(reading.durationSinceSeconds(now.addSecs(-604'800)))},
                        {"This month", "calendar_month", &AppTokens::warning, duration(reading.durationSinceSeconds(now.addSecs(-2'592'000)))},
                        {"Active days (30d)", "local_fire_department", &AppTokens::danger,
                         days == 0 ? QStringLiteral("—") : countWord(days, "day", "days")},
                        {"Notes opened", "menu_book", &AppTokens::ink, QString::number(recents_.size())}};
    // Made without a parent, so nothing deletes it automatically until it is handed over. That is
    // why the task at the end deletes it by hand if the screen has gone before the sheet could be
    // shown.
    auto* sheet = new QWidget;
    sheet->setAccessibleName(QStringLiteral("Your Reading"));
    sheet->setObjectName(QStringLiteral("readingStats"));
    sheet->setProperty(kit_host::kSheetCornerRadiusProperty, kStatsSheetCornerRadius);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(8);
    column->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("bar_chart"), 22, &AppTokens::accent, sheet));
    head->addWidget(notes_view::text(QStringLiteral("Your Reading"), &AppTokens::titleMd, &AppTokens::ink, sheet), 1);
    column->addLayout(head);
    for (const Row& r : rows) {
        auto* tile = new RoundedBox(&AppTokens::surface2, {}, 12, sheet);
        auto* line = new QHBoxLayout(tile);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(10);
        line->addWidget(iconTile(QString::fromLatin1(r.icon), 32, r.colour, 0.12, tile));
        line->addWidget(new KitText(QString::fromUtf8(r.label), [](const QObject* c) {
            TextStyle style = AppTokens::body(c).withColor(AppTokens::ink2(c));
            style.font.setWeight(QFont::DemiBold);
            return style;
        }, tile), 1);
        auto* value = new KitText(r.value, [](const QObject* c) {
            TextStyle style = AppTokens::titleSm(c).withTabularFigures().withColor(AppTokens::ink(c));
            style.font.setWeight(QFont::ExtraBold);
            return style;
        }, tile);
        value->setObjectName(QStringLiteral("statTileValue"));
        line->addWidget(value);
        column->addWidget(tile);
    }
    startTask(QStringLiteral("notes home reading statistics"), [sheet, self = QPointer<NotesHomeScreen>(this)]() -> QCoro::Task<void> {
        if (!self) {
            delete sheet;
            co_return;
        }
        auto shown = Overlays::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void NotesHomeScreen::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
