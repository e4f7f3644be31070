/*
 * Shows the error book as a scrolling page between a header and a bottom bar, built anew whenever
 * the store reports a change. The store holds the state: taps call it, its changed signal leads to
 * rebuild(), and rebuild() reads it again. The first show hands the store its service before
 * anything is loaded. Work that has to wait runs as tasks, which check a QPointer before they
 * touch the page again. A drill's outcome goes through show(), which displays its message and
 * opens the quiz; leaving the quiz reloads the book.
 */
#include "app/modules/error_book/view/error_book_screen.h"

#include "app/modules/error_book/view/browse_by_scope_card.h"
#include "app/shell/record_change_follower.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>

#include "app/widgets/page_scroll.h"
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/quiz_me_entry_card.h"
#include "app/modules/error_book/view/error_book_tree_renderer.h"
#include "app/helpers/haptics.h"
#include "app/modules/error_book/view/quiz_me_screen.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/collapsible_section.h"
#include "app/modules/error_book/view/error_book_filters_sheet.h"
#include "app/modules/error_book/view/custom_drill_sheet.h"
#include "app/modules/error_book/view/daily_drill_tile.h"
#include "app/modules/error_book/view/error_ai_insights_card.h"
#include "app/modules/error_book/view/error_patterns_section.h"
#include "app/modules/error_book/view/topic_mastery_section.h"
#include "app/modules/error_book/view/error_book_group_by_sheet.h"
#include "app/modules/error_book/view/error_book_tour.h"
#include "app/modules/error_book/view/error_bulk_dialogs.h"
#include "app/modules/error_book/view/error_entry_card.h"
#include "app/modules/error_book/view/error_insight_cards.h"
#include "app/modules/error_book/view/error_summary_card.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/load_failed_state.h"
#include "app/widgets/status_strip.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/clear_layout.h"

namespace {
namespace error_book_screen_view {

// A folding section of the screen, named after its id, marked for the tour when it is a stop.
CollapsibleSection* section(CollapsibleSection::Config config, QWidget* child, QWidget* parent) {
    // Copied before the move below, since `config` can't be relied on for its id afterwards, and
    // both the object name and the tour lookup need it.
    const QString id = config.sectionId;
    auto* panel = new CollapsibleSection(std::move(config), child, parent);
    panel->setObjectName(QStringLiteral("section_") + id);
    ErrorBookTour::Stop stop;
    // `stop` is read only when the lookup succeeds; a section that is no stop stays unmarked.
    if (ErrorBookTour::stopOfSection(id, &stop)) ErrorBookTour::mark(stop, panel);
    return panel;
}

}  // namespace error_book_screen_view
}  // namespace


// `service` may be null, as for a page built by the route table; showEvent() then finds one and
// passes it to the store.
ErrorBookScreen::ErrorBookScreen(ErrorBookService* service, ErrorBookStore::Args args, QWidget* parent)
    : QWidget(parent), service_(service), store_(new ErrorBookStore(service, std::move(args), this)) {
    setObjectName(QStringLiteral("errorBookScreen"));
    // The page itself must be able to take the focus, or Escape wouldn't reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The three layouts live as long as the page, and rebuild() only empties and refills them.
    // Header and bottom bar sit outside the scroll area, so they stay in view while the body
    // moves.
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    body_ = page.column;
    root->addWidget(page.area, 1);
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    root->addLayout(bottom_);
    // A store call that emits changed must not be made from rebuild() or the add methods it runs:
    // it would start another rebuild inside the unfinished one.
    connect(store_, &ErrorBookStore::changed, this, [this] { rebuild(); });
}

void ErrorBookScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown again after being hidden; the loading, the follower, the handoff and the
    // tour below belong to the first show only.
    if (started_) return;
    started_ = true;
    // A page built by the route table is attached to the app's scope only once it is shown.
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    // Has to come before load(), because the store may have been constructed with a null service.
    store_->setService(service_);
    startTask(QStringLiteral("error book loads"), store_->load(false));
    // Back from a retake, a paper or its report: the entries and counts are read again, past any
    // stored reply.
    new RecordChangeFollower(this, [this] { startTask(QStringLiteral("error book after the student's work"), store_->load(true)); });
    handoff_ = AppScope::find<HandoffRegistry>(this);
    // Paired with the pop() in the destructor.
    if (handoff_) handoff_->push(this);
    ErrorBookTour::offer(this);
    // The tutor's Ask button comes once this first frame is out.
    QTimer::singleShot(0, this, [this] { addAskButton(); });
}

void ErrorBookScreen::addAskButton() {
    // One button per page. buildExpanded() may also give none, and then the page goes without it;
    // the other methods check for that.
    if (askButton_) return;
    askButton_ = duzeri_ask_button::buildExpanded();
    if (!askButton_) return;
    // The button is in no layout: it floats above the body and is positioned by hand in
    // placeAskButton().
    askButton_->setParent(this);
    // It widens to its label at the text size in force: its right edge stays where it was.
    askButton_->installEventFilter(this);
    askButton_->show();
    FloatingClearance::track(askButton_, FloatingClearance::Room::below);
    placeAskButton();
}

// Puts the button into the lower right corner, above the bottom bar. Taking s16 as 16, on a page
// of 400 × 800 with a bar 60 high, a button of 120 × 48 goes to x = 400 - 120 - 16 = 264 and y =
// 800 - 60 - 48 - 16 = 676. It has to run again after anything that changes the page's size, the
// button's size or the bar's height.
void ErrorBookScreen::placeAskButton() {
    if (!askButton_) return;
    const int above = bottom_ ? bottom_->geometry().height() : 0;
    askButton_->move(width() - askButton_->width() - Space::s16, height() - above - askButton_->height() - Space::s16);
    // Child widgets created later are stacked on top, so after a rebuild the button must be lifted
    // above the new ones.
    askButton_->raise();
}

void ErrorBookScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAskButton();
}

bool ErrorBookScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event still goes on to the button. placeAskButton() moves the button
    // without resizing it, so this can't call itself in a loop.
    if (watched == askButton_ && event->type() == QEvent::Resize) placeAskButton();
    return QWidget::eventFilter(watched, event);
}

ErrorBookScreen::~ErrorBookScreen() {
    // A page that was never shown has pushed nothing, so there is nothing to take back.
    if (handoff_) handoff_->pop(this);
}

std::optional<HandoffState> ErrorBookScreen::buildHandoffState() const {
    return HandoffState{HandoffType::errorBookReview, Json{{"source", "error_book_screen"}}, std::nullopt, QStringLiteral("Error Book")};
}

DuzeriScreenContext ErrorBookScreen::tutorContext() const {
    const QList<ErrorBookEntry>& entries = store_->entries();
    Json hotspots = Json::array();
    // mid() copes with a short list: 4 entries give 4 hotspots, 50 give the first 6, none gives an
    // empty array.
    for (const ErrorBookEntry& e : entries.mid(0, 6))
        hotspots.push_back({{"topic", e.topicName.toStdString()}, {"mcq_id", e.mcqDisplayId.toStdString()}});
    // Any scope other than these two is reported as "all".
    const QString scope = store_->scope() == ScopeKind::singleMock ? QStringLiteral("singleMock")
                          : store_->scope() == ScopeKind::series  ? QStringLiteral("series")
                                                                  : QStringLiteral("all");
    DuzeriScreenContext context;
    context.screen = QStringLiteral("error_book");
    // This number, like "total" below, counts the entries loaded, not all the errors in the book.
    context.summary = QStringLiteral("Error Book · %1 loaded").arg(entries.size());
    context.extras = Json{{"total", entries.size()},
                          {"filter", {{"scope", scope.toStdString()}, {"status", store_->status().toStdString()}}},
                          {"hotspots", hotspots}};
    return context;
}

// The Ask sheet reads what the book shows from the board, so a question to the tutor starts
// from the loaded errors; the entry goes with the screen.
void ErrorBookScreen::publishTutorContext() {
    // Without a board in scope nothing is published. rebuild() calls this each time it isn't
    // loading, so the board follows the filters and entries.
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
}

// One topic's recovery: the share of its errors fixed, and a drill while some are still active.
// `beforeDrill` runs first (the full list closes its sheet).
void ErrorBookScreen::startCustomDrill(QList<CustomSetEntry> set) {
    // An empty set is dropped silently: no task, no message.
    if (!set.isEmpty()) startTask(QStringLiteral("error book custom drill"), practise(store_->practiceCustomSet(std::move(set))));
}

void ErrorBookScreen::startDailyDrill(QList<DailyDrillEntry> entries) {
    if (!entries.isEmpty()) startTask(QStringLiteral("error book daily drill"), practise(store_->practiceDaily(std::move(entries))));
}

// The custom-drill sheet hands back the set it built; the drill starts like any other.
void ErrorBookScreen::openCustomDrill() {
    QPointer<ErrorBookScreen> self(this);
    // The callback is run by the sheet, which may do so when the page no longer exists, so it
    // holds a guarded pointer instead of `this`.
    auto* sheet = new CustomDrillSheet(service_, [self](QList<CustomSetEntry> set) {
        if (self) self->startCustomDrill(std::move(set));
    });
    // The tree can be long: the sheet opens at 85 % of the window and is dragged between half
    // and nearly all of it (or down, to put it away).
    kit_host::setDraggableSheetHeight(sheet, 0.85, 0.5, 0.95);
    startTask(QStringLiteral("error book custom drill sheet"), [self, sheet]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showSheet(self, sheet);
        // The sheet's result isn't looked at, since the set arrives through the callback above;
        // the wait just lasts until the sheet closes.
        co_await std::move(shown);
    });
}

void ErrorBookScreen::openFiltersSheet() {
    QPointer<ErrorBookScreen> self(this);
    startTask(QStringLiteral("error book filters sheet"), [self]() -> QCoro::Task<void> {
        // Draft and summary are passed by value: pills tapped in the sheet change its own copy,
        // and the store stays as it is until a draft comes back.
        auto shown = Overlays::showSheet(self, new ErrorBookFiltersSheet(self->store_->filterDraft(), self->store_->summary()));
        const QVariant result = co_await std::move(shown);
        if (!self) co_return;
        // A sheet closed without applying gives an empty optional, and the store's filters are
        // left alone.
        if (const std::optional<ErrorBookFilterDraft> draft = ErrorBookFiltersSheet::fromResult(result)) self->store_->applyFilters(*draft);
    });
}

void ErrorBookScreen::openGroupBySheet() {
    QPointer<ErrorBookScreen> self(this);
    startTask(QStringLiteral("error book group-by sheet"), [self]() -> QCoro::Task<void> {
        auto shown = ErrorBookGroupBySheet::show(self, self->store_->groupBy());
        const std::optional<QString> key = co_await std::move(shown);
        // Both are needed: the page may have gone while the sheet was up, and a dismissed sheet
        // brings no key, which leaves the grouping as it was.
        if (self && key) self->store_->setGroupBy(*key);
    });
}

// Empties header, body and bottom bar and fills them from the store's present state. The order of
// the add calls is the order on the page.
void ErrorBookScreen::rebuild() {
    // The old widgets are hidden now and deleted later because a rebuild can come from a click on
    // one of them; deleting it at once would destroy the sender while its signal is still being
    // delivered.
    clearLayout(header_, DroppedWidgets::hideThenDeleteLater);
    // These three panels are kept from one rebuild to the next, with whatever they have loaded.
    // They must leave the layout before body_ is cleared, or they would be deleted with the rest.
    // They remain hidden children of the page until addDrills() puts them back.
    for (CollapsibleSection* panel : {dailyPanel_.data(), patternsPanel_.data(), masteryPanel_.data()})
        if (panel) {
            body_->removeWidget(panel);
            panel->hide();
        }
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    clearLayout(bottom_, DroppedWidgets::hideThenDeleteLater);
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    // Passing true reads past any stored reply, as a refresh asked for by hand should.
    connect(refresh, &IconButton::clicked, this, [this] { startTask(QStringLiteral("error book refresh"), store_->load(true)); });
    QList<QWidget*> trailing;
    // The timed-challenge launcher takes a source of kind "error_book"; until it lands the route
    // shows its empty page.
    auto* speed = new IconButton(QStringLiteral("bolt"), &AppTokens::ink, QStringLiteral("Speed Challenge from Error Book"), this);
    speed->setObjectName(QStringLiteral("speedChallengeButton"));
    speed->setAccessibleName(QStringLiteral("Speed Challenge from Error Book"));
    connect(speed, &IconButton::clicked, this, [this] {
        kit_host::openRoute(this, QStringLiteral("challengeLauncher"),
                            QVariantMap{{QStringLiteral("kind"), QStringLiteral("error_book")}, {QStringLiteral("title"), QStringLiteral("Error Book Challenge")}});
    });
    trailing << speed;
    // The AI tutor's own button is the tutor's; until it lands its route shows the empty page.
    auto* tutor = new IconButton(QStringLiteral("auto_awesome"), &AppTokens::accent, QStringLiteral("Ask the AI tutor"), this);
    tutor->setObjectName(QStringLiteral("askTutorButton"));
    tutor->setAccessibleName(QStringLiteral("Ask the AI tutor"));
    connect(tutor, &IconButton::clicked, this, [this] { kit_host::openRoute(this, QStringLiteral("duzeriHome"), QVariantMap{}); });
    trailing << tutor;
    if (store_->offersTreeToggle()) {
        // The icon and its name stand for the view a tap leads to, not the one on screen. The
        // callback keeps the state it was built with, which is enough because the rebuild after
        // the change makes a new button.
        const bool tree = store_->treeView();
        auto* toggle = new IconButton(tree ? QStringLiteral("view_list") : QStringLiteral("account_tree"), &AppTokens::ink,
                                      tree ? QStringLiteral("Switch to list") : QStringLiteral("Switch to tree"), this);
        toggle->setObjectName(QStringLiteral("viewToggle"));
        connect(toggle, &IconButton::clicked, this, [this, tree] { store_->setTreeView(!tree); });
        trailing << toggle;
    }
    // Grouping means something only for the tree, so a flat list has no such button.
    if (store_->treeView()) {
        auto* groupBy = new IconButton(QStringLiteral("segment"), &AppTokens::ink, QStringLiteral("Group by"), this);
        groupBy->setObjectName(QStringLiteral("groupByButton"));
        groupBy->setAccessibleName(QStringLiteral("Group by"));
        connect(groupBy, &IconButton::clicked, this, [this] { openGroupBySheet(); });
        trailing << groupBy;
    }
    // Goes in last and so stays at the right end, whichever of the optional buttons came before
    // it.
    trailing << refresh;
    header_->addWidget(error_book_parts::headerBar(QStringLiteral("Error Book"), store_->args().title, [this] { goBack(); }, trailing, this));
    if (store_->loading()) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        // While loading, the page is just header and spinner: no bottom bar, no newly published
        // context, and the kept panels stay hidden.
        return;
    }
    publishTutorContext();
    if (store_->args().showScopeToggle) addScopeToggle();
    // addSummary() dereferences the optional, so it must not be called without this check.
    if (store_->summary()) addSummary();
    addBrainInsight();
    // With no active error there is nothing to drill; panels kept from earlier stay hidden rather
    // than being deleted.
    if (store_->activeCount() > 0) addDrills();
    addInsights();
    addFilters();
    addList();
    // Takes up the spare height, so that a short page stays at the top instead of being spread
    // out.
    body_->addStretch(1);
    addBottomBar();
    // The bottom bar's height is known once the layout has run.
    QTimer::singleShot(0, this, [this] { placeAskButton(); });
}

void ErrorBookScreen::addScopeToggle() {
    auto* row = error_book_parts::wrapRow();
    row->addWidget(error_book_parts::pill(QStringLiteral("This mock"), store_->scope() == ScopeKind::singleMock, [this] { store_->switchScope(ScopeKind::singleMock); },
                        this, QStringLiteral("scopeMock")));
    row->addWidget(error_book_parts::pill(QStringLiteral("All in series"), store_->scope() == ScopeKind::series, [this] {
        // The switch to the series can be refused. Without the message the tap would look as if it
        // had done nothing.
        if (!store_->switchScope(ScopeKind::series)) error_book_parts::toast(this, QStringLiteral("Series-scope id not available from this entry point"), 4000);
    }, this, QStringLiteral("scopeSeries")));
    row->addStretch(1);
    body_->addLayout(row);
}

void ErrorBookScreen::addSummary() {
    ErrorSummaryCard::Actions actions;
    actions.onHighPriority = [this] {
        store_->setPriority(QStringLiteral("high"));
        // The status is set only when it differs, which spares the store a needless second change.
        if (store_->status() != QLatin1String("active")) store_->setStatus(QStringLiteral("active"));
    };
    // Sorts rather than filters, so no entry disappears from the list.
    actions.onStale = [this] { store_->setSort(SortKind::recency); };
    // This start returns its outcome directly, without a task, so it goes straight to show()
    // instead of through practise().
    actions.onAlmostGraduated = [this] { show(store_->practiceAlmostGraduated()); };
    auto* card = new ErrorSummaryCard(*store_->summary(), store_->aggregates(), std::move(actions), this);
    body_->addWidget(error_book_screen_view::section({QStringLiteral("summary"), QStringLiteral("Error summary"), QStringLiteral("Active / graduated / mastered rollup"),
                                                      QStringLiteral("summarize"), true},
                                                     card, this));
}

// The most severe pattern the server found, with its topics to focus on and its action.
void ErrorBookScreen::addBrainInsight() {
    // No patterns, no section: an empty folding panel would only take up room.
    if (store_->patterns().cards.isEmpty()) return;
    QPointer<ErrorBookScreen> self(this);
    ErrorAiInsightsCard::Actions actions;
    actions.onTopicTap = [self](const QString& topic) {
        if (self) self->store_->setFilterTopic(topic);
    };
    actions.onSeeAll = [self] {
        if (!self) return;
        // The grouping is set before the tree is switched on, so the tree is grouped by priority
        // when it comes up.
        self->store_->setGroupBy(QStringLiteral("priority"));
        self->store_->setTreeView(true);
    };
    actions.onAction = [self](const ErrorPatternCard& pattern) {
        // A pattern may name several topics, but only the first is practised; one without topics
        // starts nothing.
        if (self && !pattern.affectedTopics.isEmpty())
            startTask(QStringLiteral("error book insight action"), self->practise(self->store_->practiceByTopic(pattern.affectedTopics.first())));
    };
    body_->addWidget(error_book_screen_view::section({QStringLiteral("brain_insight"), QStringLiteral("Vidir insight"), QStringLiteral("Top pattern Morventa Vidir spotted"),
                                                      QStringLiteral("psychology"), false},
                                                     new ErrorAiInsightsCard(store_->patterns(), actions), this));
}

// Today's drill, the topic mastery rows and the patterns the server found, each in a panel
// that remembers whether the student left it open.
void ErrorBookScreen::addDrills() {
    QPointer<ErrorBookScreen> self(this);
    // Shared by the patterns and the mastery sections below, which both hand back a ready set.
    auto onDrill = [self](QList<CustomSetEntry> set) {
        if (self) self->startCustomDrill(std::move(set));
    };
    // Built on the first call only and then reused; a new tile for each rebuild would start over
    // every time the store changes.
    if (!dailyPanel_)
        dailyPanel_ = error_book_screen_view::section({QStringLiteral("daily_drill"), QStringLiteral("Daily drill"), QStringLiteral("A short focused set chosen for today"),
                                                       QStringLiteral("local_fire_department"), false},
                                                      new DailyDrillTile(service_, [self](QList<DailyDrillEntry> entries) {
                                                          if (self) self->startDailyDrill(std::move(entries));
                                                      }),
                                                      this);
    body_->addWidget(dailyPanel_);
    // rebuild() hid the panel explicitly, and adding it to a layout doesn't undo that.
    dailyPanel_->show();
    // Unlike the three kept panels, this section is made anew each time, because its rows come
    // straight from the store's tree. An empty tree leaves it out.
    if (const ScopesTreeResult& tree = store_->scopesTree(); !tree.nodes.isEmpty()) {
        auto* list = new QWidget(this);
        auto* col = new QVBoxLayout(list);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        auto* browse = new BrowseByScopeCard([this] { openCustomDrill(); }, list);
        col->addWidget(browse);
        for (const ErrorScopeTreeNode& category : tree.nodes) {
            // Copied into a local for the callback, which runs when `category` is no longer in
            // reach.
            const QString categoryId = category.sourceId.value_or(QString());
            // The tree has three levels, but the list shows two: a pill for the category, then the
            // topics of all its children. The middle level gets no row of its own.
            col->addWidget(error_book_parts::pill(QStringLiteral("%1  ·  %2 active").arg(category.sourceName).arg(category.count), false, [this, categoryId] {
                startTask(QStringLiteral("error book scope drill"), practise(store_->practiceScope({categoryId}, {})));
            }, list, QStringLiteral("drillCategory")));
            for (const ErrorScopeTreeNode& sub : category.children)
                for (const ErrorScopeTreeNode& topic : sub.children) {
                    const QString topicId = topic.sourceId.value_or(QString());
                    col->addWidget(error_book_parts::pill(QStringLiteral("   %1  ·  %2").arg(topic.sourceName).arg(topic.count), false, [this, topicId] {
                        // practiceScope() takes category ids first and topic ids second, so this
                        // call leaves the first list empty where the category pill leaves the
                        // second.
                        startTask(QStringLiteral("error book scope drill"), practise(store_->practiceScope({}, {topicId})));
                    }, list, QStringLiteral("drillScopeTopic")));
                }
        }
        body_->addWidget(error_book_screen_view::section({QStringLiteral("browse_by_scope"), QStringLiteral("Browse by scope"),
                                                 QStringLiteral("Pick a category, topic or mock to drill"), QStringLiteral("account_tree"), false},
                                                list, this));
    }
    if (!patternsPanel_)
        patternsPanel_ = error_book_screen_view::section({QStringLiteral("error_patterns"), QStringLiteral("Error patterns"),
                                                          QStringLiteral("Recurring mistakes Morventa Vidir spotted"), QStringLiteral("auto_awesome"), false},
                                                         new ErrorPatternsSection(service_, onDrill), this);
    body_->addWidget(patternsPanel_);
    patternsPanel_->show();
    if (!masteryPanel_)
        masteryPanel_ = error_book_screen_view::section({QStringLiteral("topic_mastery"), QStringLiteral("Topic mastery"), QStringLiteral("Per-topic recovery rate"),
                                                         QStringLiteral("insights"), false},
                                                        new TopicMasterySection(service_, onDrill), this);
    body_->addWidget(masteryPanel_);
    masteryPanel_->show();
}

// The Quiz-Me card, the rank-impact estimate, the decay alert and the six-week heatmap, each
// only when it has something to say.
void ErrorBookScreen::addInsights() {
    // The same condition as for the drills: the quiz cycles through active errors and needs at
    // least one.
    if (store_->activeCount() > 0) {
        auto* quiz = new QuizMeEntryCard([this] { startTask(QStringLiteral("error book quiz card"), practise(store_->practiceQuizMeCard())); }, this);
        quiz->setObjectName(QStringLiteral("quizMeCard"));
        // The holder gives the card its margins inside the section.
        auto* holder = new QWidget(this);
        auto* holderCol = new QVBoxLayout(holder);
        holderCol->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        holderCol->addWidget(quiz);
        quiz->setParent(holder);
        QWidget* section = error_book_screen_view::section({QStringLiteral("quiz_me"), QStringLiteral("Quiz Me on Errors"),
                                                            QStringLiteral("Cycle through your active errors, 3-in-a-row to graduate"),
                                                            QStringLiteral("psychology"), false},
                                                           holder, this);
        // The tour points at the section, which shows while folded (the card inside may not).
        ErrorBookTour::mark(ErrorBookTour::Stop::quizMe, section);
        body_->addWidget(section);
    }
    // The estimate has to be there and be positive; one that comes to 0 is treated like none.
    if (const std::optional<ImpactSummary>& impact = store_->impact(); impact && impact->totalRecoverable > 0)
        body_->addWidget(error_book_screen_view::section({QStringLiteral("impact"), QStringLiteral("Rank-impact estimate"),
                                                          QStringLiteral("How much your errors are costing on the next mock"), QStringLiteral("calculate"), false},
                                                         error_insight_cards::impactCard(*impact, this), this));
    addConceptAndReading();
    if (const QList<ErrorBookEntry>& decay = store_->decayCandidates(); !decay.isEmpty()) {
        // The callback gets its own copy of the list. `decay` refers to the store's, which a later
        // load may replace before the card is tapped.
        QWidget* card = error_insight_cards::decayCard(decay.size(), [this, decay] {
            openQuiz(decay, QStringLiteral("Refresh decayed errors"), false, QStringLiteral("quizMeScreen"));
        }, this);
        body_->addWidget(error_book_screen_view::section({QStringLiteral("decay"), QStringLiteral("Stale errors"), QStringLiteral("You haven't revisited these in a while"),
                                                          QStringLiteral("history"), false},
                                                         card, this));
    }
    if (const QList<TopicHotspot>& hotspots = store_->hotspots(); !hotspots.isEmpty()) {
        // A tap sets the store's topic filter, which addFilters() then shows as the "Topic: …"
        // chip.
        QWidget* list = error_insight_cards::hotspotList(hotspots, store_->filterTopic(), [this](const QString& topic) { store_->setFilterTopic(topic); }, this);
        body_->addWidget(error_book_screen_view::section({QStringLiteral("hotspots"), QStringLiteral("Error hotspots"), QStringLiteral("Where your errors cluster"),
                                                          QStringLiteral("local_fire_department"), false},
                                                         list, this));
    }
    // The same days feed two views: the trend in a folding section, and the heatmap placed on the
    // page directly, so it can't be folded away.
    if (const QList<HeatmapDay>& days = store_->heatmapDays(); !days.isEmpty()) {
        QWidget* trend = error_insight_cards::trendCard(days, store_->activeCount(), store_->aggregates().graduatedThisWeek, this);
        body_->addWidget(error_book_screen_view::section({QStringLiteral("trend"), QStringLiteral("Error trend · 30 days"), QStringLiteral("Daily add vs graduated"),
                                                          QStringLiteral("show_chart"), false},
                                                         trend, this));
        body_->addWidget(error_insight_cards::heatmapCard(days, this));
    }
    if (const std::optional<TopperGap>& gap = store_->topperGap(); gap && !gap->gap.isEmpty()) body_->addWidget(error_insight_cards::topperCard(*gap, this));
}

// Errors by concept (chips) and the reading that fixes most of them, each in its section.
void ErrorBookScreen::addConceptAndReading() {
    // Tested here rather than in the card, so that an empty list leaves no section heading behind.
    if (const QList<ConceptErrorGroup>& groups = store_->conceptGroups(); !groups.isEmpty())
        body_->addWidget(error_book_screen_view::section({QStringLiteral("concept_groups"), QStringLiteral("Concept clusters"),
                                                          QStringLiteral("Related errors grouped by shared concept"), QStringLiteral("hub"), false},
                                                         error_insight_cards::conceptClusters(groups, this), this));
    if (const QList<ReadingRecommendation>& recs = store_->readingRecs(); !recs.isEmpty())
        body_->addWidget(error_book_screen_view::section({QStringLiteral("reading_recs"), QStringLiteral("Reading recommendations"),
                                                          QStringLiteral("Textbook pages tied to your weak spots"), QStringLiteral("menu_book"), false},
                                                         error_insight_cards::readingRecs(recs, this), this));
}

// The topic chip, the status pills with the "Filters" button (its badge counts the active
// filters), and the removable chips of those filters.
void ErrorBookScreen::addFilters() {
    if (!store_->filterTopic().isEmpty()) {
        auto* chip = error_book_parts::pill(QStringLiteral("Topic: ") + store_->filterTopic(), true, [this] {
            // The topic is cleared before the tree is loaded, so loadTree() runs without it.
            store_->setFilterTopic(QString());
            if (store_->treeView()) startTask(QStringLiteral("error book tree load"), store_->loadTree());
        }, this, QStringLiteral("topicChip"));
        error_book_parts::setTrailing(chip, QStringLiteral("close"));
        // The chip's text names the filter; the spoken name has to say that pressing it removes
        // the filter.
        chip->setAccessibleName(QStringLiteral("Remove topic filter ") + store_->filterTopic());
        // The alignment keeps the chip at its own width; without it the column would stretch it
        // across the page.
        body_->addWidget(chip, 0, Qt::AlignLeft);
    }
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("filterBar"));
    auto* status = new QHBoxLayout(bar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(Space::s6);
    for (const auto& [label, value] : QList<QPair<QString, QString>>{{"Active", "active"}, {"Graduated", "graduated"}, {"All", "all"}}) {
        const bool chosen = store_->status() == value;
        // The init-capture `value = value` copies the name out of the structured binding, which
        // C++17 doesn't allow to be captured directly. The same value makes the object name, as in
        // "status_active".
        auto* pill = error_book_parts::pill(label, chosen, [this, value = value] { store_->setStatus(value); }, bar, QStringLiteral("status_") + value);
        // The status shown is green, apart from the accent of the filters beside it.
        if (chosen) pill->setFill(&AppTokens::success);
        status->addWidget(pill);
    }
    status->addStretch(1);
    // The count decides text and look together: 2 gives a filled "Filters · 2", 0 an outlined
    // "Filters".
    const int count = store_->activeFilterCount();
    auto* filters = error_book_parts::pill(count > 0 ? QStringLiteral("Filters · %1").arg(count) : QStringLiteral("Filters"), count > 0,
                                           [this] { openFiltersSheet(); }, bar, QStringLiteral("filtersButton"));
    filters->setIcon(QStringLiteral("tune"));
    filters->setAccessibleName(count > 0 ? QStringLiteral("Filters, %1 active").arg(count) : QStringLiteral("Filters"));
    status->addWidget(filters);
    body_->addWidget(bar);
    ErrorBookTour::mark(ErrorBookTour::Stop::filterBar, bar);

    const QList<ErrorBookFilterChip> chips = store_->activeFilterChips();
    if (chips.isEmpty()) return;
    auto* strip = error_book_parts::wrapRow();
    for (const ErrorBookFilterChip& c : chips) {
        // The chip remembers which filter it stands for, not its place in the row, so it clears
        // the right one whatever the order.
        auto clear = [this, which = c.clears] { store_->clearFilter(which); };
        // The type chip draws its emoji, or the kit icon for it where the font has none.
        const bool type = c.clears == ErrorBookFilterChip::Clears::type;
        // typePill() puts the emoji or icon in itself, so for the type the bare label is used; the
        // chip's own text serves for the other filters.
        const QString label = type ? error_type::label(store_->filterType()) : c.text;
        auto* chip = type ? error_book_parts::typePill(store_->filterType(), label, false, clear, this, QStringLiteral("activeFilterChip"))
                          : error_book_parts::pill(c.text, false, clear, this, QStringLiteral("activeFilterChip"));
        // Comes after the pill has its label and icon, because the extra width is reckoned from
        // them.
        error_book_parts::setTrailing(chip, QStringLiteral("close"));
        chip->setAccessibleName(QStringLiteral("Remove filter ") + label);
        strip->addWidget(chip);
    }
    strip->addStretch(1);
    body_->addLayout(strip);
}

// Ends in exactly one of these: a tree spinner, the tree, the failure notice, the empty state or
// the entry cards. A tree without entries falls through to the checks for the list, so tree view
// also gets the failure and empty states.
void ErrorBookScreen::addList() {
    if (store_->treeView()) {
        if (store_->treeLoading()) {
            body_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
            return;
        }
        if (store_->grouped().totalEntries > 0) {
            ErrorBookTreeRenderer::Actions actions;
            actions.onPracticeTopic = [this](const QString& topic, qint64) {
                startTask(QStringLiteral("error book topic practice"), practise(store_->practiceByTopic(topic)));
            };
            actions.onShowAllTopic = [this](const QString& topic) {
                // Filter first, then out of the tree, then the load, so that the list is read with
                // the topic already set.
                store_->setFilterTopic(topic);
                store_->setTreeView(false);
                startTask(QStringLiteral("error book reload"), store_->load(false));
            };
            actions.onOpenEntry = [this](const GroupedErrorPreview&) {
                store_->setTreeView(false);
                startTask(QStringLiteral("error book reload"), store_->load(false));
            };
            body_->addWidget(new ErrorBookTreeRenderer(store_->grouped(), actions, this));
            return;
        }
    }
    const QList<ErrorBookEntry> shown = store_->shownEntries();
    // Tested before the empty case: a failed load can also leave nothing to show, and would then
    // be taken for a book without errors.
    if (store_->listFailed()) {
        body_->addWidget(new LoadFailedState(QStringLiteral("Couldn't load your errors"), LoadFailedState::defaultMessage(),
                                             [this] { startTask(QStringLiteral("error book reload"), store_->load(true)); }, this));
        return;
    }
    if (shown.isEmpty()) {
        const ErrorBookEmptyState empty = store_->emptyState();
        // Stays null unless the empty state offers practice; the state is built either way.
        QWidget* action = nullptr;
        if (empty.offersPractice) {
            auto* practice = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Practice MCQs"), {},
                                           [this] { kit_host::openRoute(this, QStringLiteral("testcategory")); }, 44);
            practice->setObjectName(QStringLiteral("practiceMcqsButton"));
            practice->setAccessibleName(QStringLiteral("Practice MCQs"));
            action = practice;
        }
        auto* state = new EmptyState(QStringLiteral("task_alt"), empty.title, empty.line, action, this);
        state->setObjectName(QStringLiteral("emptyState"));
        body_->addWidget(state);
        return;
    }
    for (const ErrorBookEntry& e : shown) {
        QWidget* card = entryCard(e);
        body_->addWidget(card);
        // Compares addresses, which works because the loop goes over `shown` by reference. Only
        // the first card is marked, so the tour has a single place to point at.
        if (&e == &shown.first()) ErrorBookTour::mark(ErrorBookTour::Stop::entryList, card);
    }
}

QWidget* ErrorBookScreen::entryCard(const ErrorBookEntry& e) {
    ErrorEntryCard::Actions actions;
    actions.onOpen = [this](const ErrorBookEntry& entry) {
        // A graduated entry opens for review only, with its own title and page name; an active one
        // opens as a quiz of one question.
        openQuiz({entry}, entry.isGraduated ? QStringLiteral("Review (graduated)") : QStringLiteral("Quiz Me on Errors"), entry.isGraduated,
                 entry.isGraduated ? QStringLiteral("quizMeScreen.review") : QStringLiteral("quizMeScreen.single"));
    };
    actions.onToggleSelect = [this](const QString& id) { store_->toggleSelect(id); };
    actions.onReadTextbook = [this] { kit_host::openRoute(this, QStringLiteral("textbooklibrary"), QVariantMap{}); };
    actions.onBookmark = [this](const QString& id) { startTask(QStringLiteral("error book bookmark"), bookmarkEntry(id)); };
    actions.onDiscuss = [this](const QString& q, const QString& d) { startTask(QStringLiteral("error book discussion"), openDiscussion(q, d)); };
    // The third argument tells every card whether a selection is under way, even the cards that
    // aren't part of it.
    return new ErrorEntryCard(e, store_->isSelected(e.id), !store_->selectedIds().isEmpty(), std::move(actions), this);
}

// Fills the bar for one of three states. A selection comes first and shows the bulk actions;
// otherwise the practice starts appear, if there are active errors and the list isn't limited to
// graduated ones; in any other case the bar stays empty.
void ErrorBookScreen::addBottomBar() {
    auto* row = error_book_parts::wrapRow();
    const int selected = int(store_->selectedIds().size());
    if (selected > 0) {
        auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear selection"), this);
        clear->setObjectName(QStringLiteral("clearSelection"));
        connect(clear, &IconButton::clicked, this, [this] { store_->clearSelection(); });
        // While a bulk action runs, this button and the three action buttons are switched off, so
        // that the selection can't change under it and no second action can begin. The busy flag
        // is read while building, so the buttons come back with a later rebuild.
        clear->setEnabled(!store_->bulkBusy());
        row->addWidget(clear);
        row->addWidget(namedText(QStringLiteral("%1 selected").arg(selected), error_book_parts::bold(&AppTokens::body), this, QStringLiteral("selectedCount")));
        row->addStretch(1);
        auto* snooze = new IconButton(QStringLiteral("bedtime"), &AppTokens::warning, QStringLiteral("Snooze"), this);
        snooze->setObjectName(QStringLiteral("bulkSnooze"));
        connect(snooze, &IconButton::clicked, this, [this] { startTask(QStringLiteral("error book snooze"), chooseSnooze()); });
        auto* drill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Drill"), QStringLiteral("play_arrow"),
                                                 [this] { startTask(QStringLiteral("error book bulk drill"), practise(store_->bulkDrill())); }, 32, this);
        drill->setObjectName(QStringLiteral("bulkDrill"));
        drill->setActive(!store_->bulkBusy());
        // While busy the label turns to "Saving…"; the accessible name set below stays the same in
        // both states.
        auto* graduate = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, store_->bulkBusy() ? QStringLiteral("Saving…") : QStringLiteral("Graduate"),
                                       QStringLiteral("school"), [this] { startTask(QStringLiteral("error book graduate"), confirmGraduate()); }, 32, this);
        graduate->setFill(&AppTokens::success);
        graduate->setLoading(store_->bulkBusy());
        graduate->setObjectName(QStringLiteral("bulkGraduate"));
        graduate->setAccessibleName(QStringLiteral("Graduate the selected entries"));
        snooze->setEnabled(!store_->bulkBusy());
        graduate->setActive(!store_->bulkBusy());
        row->addWidget(snooze);
        row->addWidget(drill);
        row->addWidget(graduate);
    } else if (store_->activeCount() > 0 && store_->status() != QLatin1String("graduated")) {
        // A full-width "Practice all" first; under it the narrower starts, sharing the width.
        auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary,
                                               QStringLiteral("Practice all (%1)").arg(store_->activeCount()), QStringLiteral("play_arrow"),
                                  [this] { startTask(QStringLiteral("error book practise all"), practise(store_->practiceAll())); }, 40, this);
        all->setObjectName(QStringLiteral("practiceAll"));
        all->setAccessibleName(all->label());
        // Off while a practice start is under way, so a second tap can't launch another.
        all->setActive(!store_->practiceBusy());
        bottom_->addWidget(all);
        const ErrorBookAggregates& a = store_->aggregates();
        // Each narrower start appears only when its count is positive. All have a stretch of 1, so
        // three take a third of the width each and a single one takes all of it.
        if (a.highPriority > 0)
            row->addWidget(error_book_parts::pill(QStringLiteral("🔴 High (%1)").arg(a.highPriority), false,
                                [this] { startTask(QStringLiteral("error book practise high"), practise(store_->practiceHighPriority())); }, this,
                                QStringLiteral("practiceHigh")), 1);
        if (a.almostGraduated > 0)
            row->addWidget(error_book_parts::pill(QStringLiteral("●●○ Close (%1)").arg(a.almostGraduated), false, [this] { show(store_->practiceAlmostGraduated()); },
                                this, QStringLiteral("practiceClose")), 1);
        // Asks for loaded entries, as the active count can be positive while the list holds none.
        if (!store_->entries().isEmpty()) {
            auto* random = error_book_parts::pill(QStringLiteral("Random 10"), false, [this] { show(store_->practiceRandom()); }, this, QStringLiteral("practiceRandom"));
            random->setIcon(QStringLiteral("shuffle"));
            row->addWidget(random, 1);
        }
    } else {
        return;
    }
    // Added after "Practice all" where there is one, and so lands beneath it.
    bottom_->addLayout(row);
}

// The ids are taken by value: the card passes references, which may be gone by the time the
// coroutine resumes.
QCoro::Task<void> ErrorBookScreen::openDiscussion(QString questionId, QString mcqDisplayId) {
    auto open = Routes::openDiscussion(this, {}, mcqDisplayId, {}, questionId);
    co_await std::move(open);
}

// The card's bookmark only ever adds, through the MCQ toggle the bookmarks feature provides.
QCoro::Task<void> ErrorBookScreen::bookmarkEntry(QString questionId) {
    QPointer<ErrorBookScreen> self(this);
    if (!service_) co_return;
    auto call = service_->bookmark(questionId);
    const ErrorBookBookmark outcome = co_await std::move(call);
    // Checked after the wait, because the toast needs the page as its context.
    if (!self) co_return;
    // Three answers: saved, queued until the device is online again, and anything else, which
    // counts as failed.
    self->toast(outcome == ErrorBookBookmark::taken    ? QStringLiteral("Bookmarked")
                : outcome == ErrorBookBookmark::queued ? QStringLiteral("Bookmark pending — it will sync when you're back online")
                                                       : QStringLiteral("Bookmark failed"));
}

// Message and entries are independent: an outcome may bring one, both or neither. One with just a
// message ends as a toast, and no quiz opens.
void ErrorBookScreen::show(const ErrorBookOutcome& outcome) {
    if (!outcome.message.isEmpty()) toast(outcome.message);
    if (!outcome.entries.isEmpty()) openQuiz(outcome.entries, QStringLiteral("Quiz Me on Errors"), false, outcome.pageName);
}

// The common end of the starts that have to wait: it takes the store's task, waits for the outcome
// and passes it to show(). A QCoro task runs from the moment it is called, so the store's work has
// already begun when this is entered.
QCoro::Task<void> ErrorBookScreen::practise(QCoro::Task<ErrorBookOutcome> start) {
    QPointer<ErrorBookScreen> self(this);
    const ErrorBookOutcome outcome = co_await std::move(start);
    if (self) self->show(outcome);
}

// Wraps the coroutine in a task, so that plain callbacks can open a quiz without waiting for it.
void ErrorBookScreen::openQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName) {
    startTask(QStringLiteral("error book opens quiz me"), runQuiz(std::move(entries), std::move(title), reviewOnly, std::move(pageName)));
}

QCoro::Task<void> ErrorBookScreen::runQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName) {
    QPointer<ErrorBookScreen> self(this);
    auto push = kit_host::pushPage(this, new QuizMeScreen(service_, std::move(entries), std::move(title), reviewOnly), std::move(pageName));
    co_await std::move(push);
    // The quiz may have changed streaks or graduated entries, so the book is read again once the
    // wait for its page is over.
    if (self) startTask(QStringLiteral("error book reload after quiz"), self->store_->load(false));
}

QCoro::Task<void> ErrorBookScreen::confirmGraduate() {
    QPointer<ErrorBookScreen> self(this);
    // Used for the dialog's wording only. bulkGraduate() gets no ids and works from the store's
    // own selection.
    const int n = int(store_->selectedIds().size());
    QWidget* content = error_bulk_dialogs::graduateConfirm(n);
    auto dialog = Overlays::showDialog(this, content);
    const QVariant answer = co_await std::move(dialog);
    // An invalid QVariant, as from a dialog closed without an answer, reads as false, so nothing
    // is graduated without a clear yes.
    if (!self || !answer.toBool()) co_return;
    auto run = self->store_->bulkGraduate();
    const ErrorBookOutcome outcome = co_await std::move(run);
    // The page may also have gone during the second wait, so it is checked once more.
    if (self) self->show(outcome);
}

QCoro::Task<void> ErrorBookScreen::chooseSnooze() {
    QPointer<ErrorBookScreen> self(this);
    const qsizetype n = store_->selectedIds().size();
    QWidget* content = error_bulk_dialogs::snoozeChoices(n);
    auto sheet = Overlays::showSheet(this, content);
    const QVariant days = co_await std::move(sheet);
    // toInt() gives 0 for an invalid or non-numeric result, so a sheet closed without a choice
    // stops here along with 0 or negative days.
    if (!self || days.toInt() <= 0) co_return;
    auto run = self->store_->bulkSnooze(days.toInt());
    const ErrorBookOutcome outcome = co_await std::move(run);
    if (self) self->show(outcome);
}

// The namespace has to be spelled out: inside the class a plain toast() would find this method
// again.
void ErrorBookScreen::toast(const QString& message) { error_book_parts::toast(this, message, 4000); }

void ErrorBookScreen::goBack() { kit_host::maybePop(this); }

void ErrorBookScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape works in two steps: with entries selected the first press only clears the
        // selection, and the next one leaves the page.
        if (!store_->selectedIds().isEmpty()) store_->clearSelection();
        else goBack();
        // Returning without calling the base class leaves the event accepted, so no parent widget
        // acts on the same Escape.
        return;
    }
    QWidget::keyPressEvent(event);
}
