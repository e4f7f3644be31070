#include "app/modules/error_book/view/error_book_screen.h"

#include "app/modules/error_book/view/browse_by_scope_card.h"

#include <QGridLayout>
#include <QProgressBar>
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
#include "app/modules/error_book/view/error_heatmap_view.h"
#include "app/modules/error_book/view/error_trend_views.h"
#include "app/modules/error_book/store/error_trend.h"
#include "app/modules/error_book/store/error_card_rules.h"
#include "app/helpers/haptics.h"
#include <numeric>
#include "app/helpers/clock.h"
#include "app/widgets/kit_color.h"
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
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/press_and_hold.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/shell/duzeri_ask_button.h"

namespace {
namespace error_book_screen_view {

QString bandLabel(qint64 score) {
    const QString band = ErrorBookStore::priorityBand(score);
    if (band == QLatin1String("high")) return QStringLiteral("🔴 High");
    if (band == QLatin1String("medium")) return QStringLiteral("🟡 Med");
    return QStringLiteral("🟢 Low");
}

QHBoxLayout* wrapRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    return row;
}

// A folding section of the screen, named after its id, marked for the tour when it is a stop.
CollapsibleSection* section(CollapsibleSection::Config config, QWidget* child, QWidget* parent) {
    const QString id = config.sectionId;
    auto* panel = new CollapsibleSection(std::move(config), child, parent);
    panel->setObjectName(QStringLiteral("section_") + id);
    ErrorBookTour::Stop stop;
    if (ErrorBookTour::stopOfSection(id, &stop)) ErrorBookTour::mark(stop, panel);
    return panel;
}

}  // namespace error_book_screen_view
}  // namespace


ErrorBookScreen::ErrorBookScreen(ErrorBookService* service, ErrorBookStore::Args args, QWidget* parent)
    : QWidget(parent), service_(service), store_(new ErrorBookStore(service, std::move(args), this)) {
    setObjectName(QStringLiteral("errorBookScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    body_ = page.column;
    root->addWidget(page.area, 1);
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    root->addLayout(bottom_);
    connect(store_, &ErrorBookStore::changed, this, [this] { rebuild(); });
}

void ErrorBookScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A page built by the route table is attached to the app's scope only once it is shown.
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    store_->setService(service_);
    startTask(QStringLiteral("error book loads"), store_->load(false));
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    ErrorBookTour::offer(this);
    // The tutor's Ask button comes once this first frame is out.
    QTimer::singleShot(0, this, [this] { addAskButton(); });
}

void ErrorBookScreen::addAskButton() {
    if (askButton_) return;
    askButton_ = duzeri_ask_button::buildExpanded();
    if (!askButton_) return;
    askButton_->setParent(this);
    askButton_->show();
    placeAskButton();
}

void ErrorBookScreen::placeAskButton() {
    if (!askButton_) return;
    const int above = bottom_ ? bottom_->geometry().height() : 0;
    askButton_->move(width() - askButton_->width() - Space::s16, height() - above - askButton_->height() - Space::s16);
    askButton_->raise();
}

void ErrorBookScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAskButton();
}

ErrorBookScreen::~ErrorBookScreen() {
    if (handoff_) handoff_->pop(this);
}

std::optional<HandoffState> ErrorBookScreen::buildHandoffState() const {
    return HandoffState{HandoffType::errorBookReview, Json{{"source", "error_book_screen"}}, std::nullopt, QStringLiteral("Error Book")};
}

DuzeriScreenContext ErrorBookScreen::tutorContext() const {
    const QList<ErrorBookEntry>& entries = store_->entries();
    Json hotspots = Json::array();
    for (const ErrorBookEntry& e : entries.mid(0, 6))
        hotspots.push_back({{"topic", e.topicName.toStdString()}, {"mcq_id", e.mcqDisplayId.toStdString()}});
    const QString scope = store_->scope() == ScopeKind::singleMock ? QStringLiteral("singleMock")
                          : store_->scope() == ScopeKind::series  ? QStringLiteral("series")
                                                                  : QStringLiteral("all");
    DuzeriScreenContext context;
    context.screen = QStringLiteral("error_book");
    context.summary = QStringLiteral("Error Book · %1 loaded").arg(entries.size());
    context.extras = Json{{"total", entries.size()},
                          {"filter", {{"scope", scope.toStdString()}, {"status", store_->status().toStdString()}}},
                          {"hotspots", hotspots}};
    return context;
}

// The AI tutor, when it comes, reads what the book shows from the board; the entry goes with
// the screen.
void ErrorBookScreen::publishTutorContext() {
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
}

// One topic's recovery: the share of its errors fixed, and a drill while some are still active.
// `beforeDrill` runs first (the full list closes its sheet).
void ErrorBookScreen::startCustomDrill(QList<CustomSetEntry> set) {
    if (!set.isEmpty()) startTask(QStringLiteral("error book custom drill"), practise(store_->practiceCustomSet(std::move(set))));
}

void ErrorBookScreen::startDailyDrill(QList<DailyDrillEntry> entries) {
    if (!entries.isEmpty()) startTask(QStringLiteral("error book daily drill"), practise(store_->practiceDaily(std::move(entries))));
}

// The custom-drill sheet hands back the set it built; the drill starts like any other.
void ErrorBookScreen::openCustomDrill() {
    QPointer<ErrorBookScreen> self(this);
    auto* sheet = new CustomDrillSheet(service_, [self](QList<CustomSetEntry> set) {
        if (self) self->startCustomDrill(std::move(set));
    });
    // The tree can be long: the sheet opens at 85 % of the window and is dragged between half
    // and nearly all of it (or down, to put it away).
    kit_host::setDraggableSheetHeight(sheet, 0.85, 0.5, 0.95);
    startTask(QStringLiteral("error book custom drill sheet"), [self, sheet]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void ErrorBookScreen::openFiltersSheet() {
    QPointer<ErrorBookScreen> self(this);
    startTask(QStringLiteral("error book filters sheet"), [self]() -> QCoro::Task<void> {
        auto shown = Overlays::showSheet(self, new ErrorBookFiltersSheet(self->store_->filterDraft(), self->store_->summary()));
        const QVariant result = co_await std::move(shown);
        if (!self) co_return;
        if (const std::optional<ErrorBookFilterDraft> draft = ErrorBookFiltersSheet::fromResult(result)) self->store_->applyFilters(*draft);
    });
}

void ErrorBookScreen::openGroupBySheet() {
    QPointer<ErrorBookScreen> self(this);
    startTask(QStringLiteral("error book group-by sheet"), [self]() -> QCoro::Task<void> {
        auto shown = ErrorBookGroupBySheet::show(self, self->store_->groupBy());
        const std::optional<QString> key = co_await std::move(shown);
        if (self && key) self->store_->setGroupBy(*key);
    });
}

void ErrorBookScreen::rebuild() {
    error_book_parts::resetLayout(header_);
    for (CollapsibleSection* panel : {dailyPanel_.data(), patternsPanel_.data(), masteryPanel_.data()})
        if (panel) {
            body_->removeWidget(panel);
            panel->hide();
        }
    error_book_parts::resetLayout(body_);
    error_book_parts::resetLayout(bottom_);
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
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
        const bool tree = store_->treeView();
        auto* toggle = new IconButton(tree ? QStringLiteral("view_list") : QStringLiteral("account_tree"), &AppTokens::ink,
                                      tree ? QStringLiteral("Switch to list") : QStringLiteral("Switch to tree"), this);
        toggle->setObjectName(QStringLiteral("viewToggle"));
        connect(toggle, &IconButton::clicked, this, [this, tree] { store_->setTreeView(!tree); });
        trailing << toggle;
    }
    if (store_->treeView()) {
        auto* groupBy = new IconButton(QStringLiteral("segment"), &AppTokens::ink, QStringLiteral("Group by"), this);
        groupBy->setObjectName(QStringLiteral("groupByButton"));
        groupBy->setAccessibleName(QStringLiteral("Group by"));
        connect(groupBy, &IconButton::clicked, this, [this] { openGroupBySheet(); });
        trailing << groupBy;
    }
    trailing << refresh;
    header_->addWidget(error_book_parts::headerBar(QStringLiteral("Error Book"), store_->args().title, [this] { goBack(); }, trailing, this));
    if (store_->loading()) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    publishTutorContext();
    if (store_->args().showScopeToggle) addScopeToggle();
    if (store_->summary()) addSummary();
    addBrainInsight();
    if (store_->activeCount() > 0) addDrills();
    addInsights();
    addFilters();
    addList();
    body_->addStretch(1);
    addBottomBar();
    // The bottom bar's height is known once the layout has run.
    QTimer::singleShot(0, this, [this] { placeAskButton(); });
}

void ErrorBookScreen::addScopeToggle() {
    auto* row = error_book_screen_view::wrapRow();
    row->addWidget(error_book_parts::pill(QStringLiteral("This mock"), store_->scope() == ScopeKind::singleMock, [this] { store_->switchScope(ScopeKind::singleMock); },
                        this, QStringLiteral("scopeMock")));
    row->addWidget(error_book_parts::pill(QStringLiteral("All in series"), store_->scope() == ScopeKind::series, [this] {
        if (!store_->switchScope(ScopeKind::series)) error_book_parts::toast(this, QStringLiteral("Series-scope id not available from this entry point"), 4000);
    }, this, QStringLiteral("scopeSeries")));
    row->addStretch(1);
    body_->addLayout(row);
}

void ErrorBookScreen::addSummary() {
    const ErrorBookSummary& s = *store_->summary();
    const ErrorBookAggregates& a = store_->aggregates();
    const QColor red(0xE7, 0x6F, 0x51), amber(0xD9, 0x77, 0x06), green(0x05, 0x96, 0x69);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("summaryCard"));
    ErrorBookTour::mark(ErrorBookTour::Stop::summary, card);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(error_book_parts::line(QStringLiteral("📕"), &AppTokens::titleSm, card));
    head->addWidget(error_book_parts::line(QStringLiteral("Error Summary"), error_book_parts::bold(&AppTokens::titleSm), card, QStringLiteral("summaryTitle")), 1);
    if (a.graduatedThisWeek > 0)
        head->addWidget(error_book_parts::line(QStringLiteral("📈 +") + QString::number(a.graduatedThisWeek) + QStringLiteral(" this week"),
                                               [green](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(green); }, card,
                                               QStringLiteral("graduatedThisWeek")));
    col->addLayout(head);
    // Four equal blocks: a large value over a small muted label.
    auto* stats = new QHBoxLayout;
    auto stat = [card, stats](const QString& value, const QString& label, std::function<QColor(const QObject*)> colour, const QString& name) {
        auto* block = new QVBoxLayout;
        block->setSpacing(Space::s2);
        block->addWidget(error_book_parts::line(value, [colour](const QObject* o) {
            TextStyle t = sheet_parts::weighted(AppTokens::titleLg(o), 700).withColor(colour(o));
            t.font.setPointSizeF(22);
            return t;
        }, card, name));
        block->addWidget(error_book_parts::line(label, error_book_parts::muted(&AppTokens::caption), card));
        stats->addLayout(block, 1);
    };
    const double mastered = s.total > 0 ? std::clamp(double(s.graduated) / double(s.total), 0.0, 1.0) : 0.0;
    stat(QString::number(s.total), QStringLiteral("Total"), &AppTokens::ink, QStringLiteral("statTotal"));
    stat(QString::number(s.active), QStringLiteral("Active"), [red](const QObject*) { return red; }, QStringLiteral("activeCount"));
    stat(QString::number(s.graduated), QStringLiteral("Graduated"), [green](const QObject*) { return green; }, QStringLiteral("statGraduated"));
    stat(QString::number(error_card_rules::masteredPercent(mastered)) + QStringLiteral("%"), QStringLiteral("Mastered"), &AppTokens::accent, QStringLiteral("statMastered"));
    col->addLayout(stats);
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("masteredBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setRange(0, 1000);
    bar->setValue(int(mastered * 1000));
    col->addWidget(bar);
    if (a.highPriority > 0 || a.stale > 0 || a.almostGraduated > 0) {
        auto* chips = error_book_screen_view::wrapRow();
        if (a.highPriority > 0)
            chips->addWidget(error_book_parts::pill(QStringLiteral("🔴 ") + QString::number(a.highPriority) + QStringLiteral(" high priority"), false, [this] {
                Haptics::selection();
                store_->setPriority(QStringLiteral("high"));
                if (store_->status() != QLatin1String("active")) store_->setStatus(QStringLiteral("active"));
            }, card, QStringLiteral("chipHigh")));
        if (a.stale > 0)
            chips->addWidget(error_book_parts::pill(QStringLiteral("⏰ ") + QString::number(a.stale) + QStringLiteral(" stale"), false, [this] {
                Haptics::selection();
                store_->setSort(SortKind::recency);
            }, card, QStringLiteral("chipStale")));
        if (a.almostGraduated > 0)
            chips->addWidget(error_book_parts::pill(QStringLiteral("●●○ ") + QString::number(a.almostGraduated) + QStringLiteral(" almost graduated"), false, [this] {
                Haptics::selection();
                show(store_->practiceAlmostGraduated());
            }, card, QStringLiteral("chipClose")));
        chips->addStretch(1);
        col->addLayout(chips);
    }
    body_->addWidget(error_book_screen_view::section({QStringLiteral("summary"), QStringLiteral("Error summary"), QStringLiteral("Active / graduated / mastered rollup"),
                                                      QStringLiteral("summarize"), true},
                                                     card, this));
}

// The most severe pattern the server found, with its topics to focus on and its action.
void ErrorBookScreen::addBrainInsight() {
    if (store_->patterns().cards.isEmpty()) return;
    QPointer<ErrorBookScreen> self(this);
    ErrorAiInsightsCard::Actions actions;
    actions.onTopicTap = [self](const QString& topic) {
        if (self) self->store_->setFilterTopic(topic);
    };
    actions.onSeeAll = [self] {
        if (!self) return;
        self->store_->setGroupBy(QStringLiteral("priority"));
        self->store_->setTreeView(true);
    };
    actions.onAction = [self](const ErrorPatternCard& pattern) {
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
    auto onDrill = [self](QList<CustomSetEntry> set) {
        if (self) self->startCustomDrill(std::move(set));
    };
    if (!dailyPanel_)
        dailyPanel_ = error_book_screen_view::section({QStringLiteral("daily_drill"), QStringLiteral("Daily drill"), QStringLiteral("A short focused set chosen for today"),
                                                       QStringLiteral("local_fire_department"), false},
                                                      new DailyDrillTile(service_, [self](QList<DailyDrillEntry> entries) {
                                                          if (self) self->startDailyDrill(std::move(entries));
                                                      }),
                                                      this);
    body_->addWidget(dailyPanel_);
    dailyPanel_->show();
    if (const ScopesTreeResult& tree = store_->scopesTree(); !tree.nodes.isEmpty()) {
        auto* list = new QWidget(this);
        auto* col = new QVBoxLayout(list);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        auto* browse = new BrowseByScopeCard([this] { openCustomDrill(); }, list);
        col->addWidget(browse);
        for (const ErrorScopeTreeNode& category : tree.nodes) {
            const QString categoryId = category.sourceId.value_or(QString());
            col->addWidget(error_book_parts::pill(QStringLiteral("%1  ·  %2 active").arg(category.sourceName).arg(category.count), false, [this, categoryId] {
                startTask(QStringLiteral("error book scope drill"), practise(store_->practiceScope({categoryId}, {})));
            }, list, QStringLiteral("drillCategory")));
            for (const ErrorScopeTreeNode& sub : category.children)
                for (const ErrorScopeTreeNode& topic : sub.children) {
                    const QString topicId = topic.sourceId.value_or(QString());
                    col->addWidget(error_book_parts::pill(QStringLiteral("   %1  ·  %2").arg(topic.sourceName).arg(topic.count), false, [this, topicId] {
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
    if (store_->activeCount() > 0) {
        auto* quiz = new QuizMeEntryCard([this] { startTask(QStringLiteral("error book quiz card"), practise(store_->practiceQuizMeCard())); }, this);
        quiz->setObjectName(QStringLiteral("quizMeCard"));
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
    if (const std::optional<ImpactSummary>& impact = store_->impact(); impact && impact->totalRecoverable > 0) {
        auto* card = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.08); },
                                    [](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.30); }, 12, this);
        card->setObjectName(QStringLiteral("impactCard"));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        col->addWidget(error_book_parts::line(QStringLiteral("Recoverable: %1 marks").arg(impact->totalRecoverable),
                                              [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700).withColor(AppTokens::warning(o)); }, card,
                                              QStringLiteral("impactLine")));
        col->addWidget(error_book_parts::line(QStringLiteral("Wrong: -%1 · Changed: -%2 · Lucky at risk: -%3")
                                                  .arg(impact->wrongMarksLost)
                                                  .arg(impact->changedMarksLost)
                                                  .arg(impact->luckyMarksAtRisk),
                                              error_book_parts::muted(&AppTokens::caption), card));
        body_->addWidget(error_book_screen_view::section({QStringLiteral("impact"), QStringLiteral("Rank-impact estimate"),
                                                 QStringLiteral("How much your errors are costing on the next mock"), QStringLiteral("calculate"), false},
                                                card, this));
    }
    addConceptAndReading();
    if (const QList<ErrorBookEntry>& decay = store_->decayCandidates(); !decay.isEmpty()) {
        auto* card = new QWidget(this);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        col->addWidget(error_book_parts::line(QStringLiteral("Decay alert: %1 graduated 30+ days ago").arg(decay.size()), error_book_parts::bold(&AppTokens::body), card,
                                              QStringLiteral("decayLine")));
        col->addWidget(error_book_parts::line(QStringLiteral("Forgetting curve estimates ~40% retention. Quick retest recommended."),
                                              error_book_parts::muted(&AppTokens::caption), card));
        col->addWidget(error_book_parts::pill(QStringLiteral("Quick retest"), false, [this, decay] {
            openQuiz(decay, QStringLiteral("Refresh decayed errors"), false, QStringLiteral("quizMeScreen"));
        }, card, QStringLiteral("quickRetest")));
        body_->addWidget(error_book_screen_view::section({QStringLiteral("decay"), QStringLiteral("Stale errors"), QStringLiteral("You haven't revisited these in a while"),
                                                 QStringLiteral("history"), false},
                                                card, this));
    }
    if (const QList<TopicHotspot>& hotspots = store_->hotspots(); !hotspots.isEmpty()) {
        auto* list = new QWidget(this);
        auto* col = new QVBoxLayout(list);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        auto* title = new QHBoxLayout;
        title->setSpacing(Space::s6);
        title->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 18, &AppTokens::danger, list));
        title->addWidget(error_book_parts::line(QStringLiteral("Error hotspots"), error_book_parts::bold(&AppTokens::body), list), 1);
        col->addLayout(title);
        col->addWidget(error_book_parts::line(QStringLiteral("Where your errors cluster. Tap to focus."), error_book_parts::muted(&AppTokens::caption), list,
                                              QStringLiteral("hotspotsHint")));
        const QList<double> fractions = error_trend::barFractions(hotspots);
        for (int i = 0; i < hotspots.size(); ++i) {
            const TopicHotspot& h = hotspots.at(i);
            QString text = h.topic + QStringLiteral("  ") + QString::number(h.count);
            if (h.high > 0) text += QStringLiteral("  🔴") + QString::number(h.high);
            if (h.stale > 0) text += QStringLiteral("  ⏰") + QString::number(h.stale);
            col->addWidget(error_book_parts::pill(text, store_->filterTopic() == h.topic, [this, topic = h.topic] {
                Haptics::selection();
                store_->setFilterTopic(topic);
            }, list, QStringLiteral("hotspotRow")));
            col->addWidget(new ErrorHotspotBar(fractions.at(i), h.high > 0 ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::accent), list));
        }
        body_->addWidget(error_book_screen_view::section({QStringLiteral("hotspots"), QStringLiteral("Error hotspots"), QStringLiteral("Where your errors cluster"),
                                                 QStringLiteral("local_fire_department"), false},
                                                list, this));
    }
    if (const QList<HeatmapDay>& days = store_->heatmapDays(); !days.isEmpty()) {
        const QList<qint64> series = error_trend::series(days);
        auto* trend = new QWidget(this);
        auto* col = new QVBoxLayout(trend);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        const qint64 peak = series.isEmpty() ? 0 : *std::max_element(series.cbegin(), series.cend());
        const qint64 added = std::accumulate(series.cbegin(), series.cend(), qint64(0));
        col->addWidget(error_book_parts::line(QStringLiteral("Current %1  ·  Peak (30d) %2  ·  Graduated 7d %3  ·  Added 30d %4")
                                                  .arg(store_->activeCount())
                                                  .arg(peak)
                                                  .arg(store_->aggregates().graduatedThisWeek)
                                                  .arg(added),
                                              error_book_parts::bold(&AppTokens::caption), trend, QStringLiteral("trendStats")));
        col->addWidget(new ErrorSparkline(series, trend));
        col->addWidget(error_book_parts::line(error_trend::footer(series), error_book_parts::muted(&AppTokens::caption), trend, QStringLiteral("trendFooter")));
        body_->addWidget(error_book_screen_view::section({QStringLiteral("trend"), QStringLiteral("Error trend · 30 days"), QStringLiteral("Daily add vs graduated"),
                                                 QStringLiteral("show_chart"), false},
                                                trend, this));
    }
    if (const QList<HeatmapDay>& days = store_->heatmapDays(); !days.isEmpty()) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        card->setObjectName(QStringLiteral("heatmapCard"));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        // The title on the left, what the two colours mean on the right.
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s6);
        head->addWidget(new KitIconView(QStringLiteral("calendar_month"), 16, &AppTokens::accent, card));
        head->addWidget(error_book_parts::line(QStringLiteral("Activity (last 6 weeks)"), error_book_parts::bold(&AppTokens::caption), card,
                                               QStringLiteral("heatmapTitle")),
                        1);
        const auto legendDot = [card, head](ColorRole colour, const QString& label) {
            auto* dot = new RoundedBox([colour](const QObject* o) { return kit_color::at(colour(o), 0.6); }, nullptr, 2, card);
            dot->setFixedSize(8, 8);
            head->addWidget(dot, 0, Qt::AlignVCenter);
            head->addSpacing(3 - Space::s6);
            head->addWidget(error_book_parts::line(label,
                                                   [](const QObject* o) {
                                                       TextStyle t = AppTokens::caption(o);
                                                       t.font.setPointSizeF(9.5);
                                                       t.color = AppTokens::muted(o);
                                                       return t;
                                                   },
                                                   card, QStringLiteral("heatmapLegend")));
        };
        legendDot(&AppTokens::danger, QStringLiteral("New errors"));
        legendDot(&AppTokens::success, QStringLiteral("Graduated"));
        col->addLayout(head);
        col->addWidget(new ErrorHeatmapView(error_heatmap::cells(days, Clock::now()), card));
        body_->addWidget(card);
    }
    addTopperCard();
}

// Errors by concept (chips) and the reading that fixes most of them, each in its section.
void ErrorBookScreen::addConceptAndReading() {
    if (const QList<ConceptErrorGroup>& groups = store_->conceptGroups(); !groups.isEmpty()) {
        auto* box = new QWidget(this);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        grid->setSpacing(Space::s6);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s6);
        head->addWidget(new KitIconView(QStringLiteral("hub"), 16, &AppTokens::accent, box));
        head->addWidget(error_book_parts::line(QStringLiteral("Errors by concept"), error_book_parts::bold(&AppTokens::caption), box), 1);
        grid->addLayout(head, 0, 0, 1, 4);
        const QList<ConceptErrorGroup> shown = groups.mid(0, 8);
        for (int i = 0; i < shown.size(); ++i) {
            auto* chip = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.10); },
                                        [](const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.30); }, 14, box);
            chip->setObjectName(QStringLiteral("conceptChip"));
            auto* row = new QHBoxLayout(chip);
            row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
            row->addWidget(error_book_parts::line(QStringLiteral("%1 · %2").arg(shown[i].conceptName).arg(shown[i].errorCount),
                                                  [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 600).withColor(AppTokens::danger(o)); },
                                                  chip, QStringLiteral("conceptChipText")));
            grid->addWidget(chip, 1 + i / 3, i % 3, Qt::AlignLeft);
        }
        grid->setColumnStretch(3, 1);
        body_->addWidget(error_book_screen_view::section({QStringLiteral("concept_groups"), QStringLiteral("Concept clusters"),
                                                          QStringLiteral("Related errors grouped by shared concept"), QStringLiteral("hub"), false},
                                                         box, this));
    }
    if (const QList<ReadingRecommendation>& recs = store_->readingRecs(); !recs.isEmpty()) {
        auto* box = new QWidget(this);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
        col->setSpacing(Space::s6);
        auto* readHead = new QHBoxLayout;
        readHead->setSpacing(Space::s6);
        readHead->addWidget(new KitIconView(QStringLiteral("menu_book"), 16, &AppTokens::success, box));
        readHead->addWidget(error_book_parts::line(QStringLiteral("Read these to fix the most errors"), error_book_parts::bold(&AppTokens::caption), box), 1);
        col->addLayout(readHead);
        for (const ReadingRecommendation& rec : recs.mid(0, 3)) {
            auto* row = new QHBoxLayout;
            row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 16, &AppTokens::success, box));
            KitText* title = error_book_parts::line(rec.title, &AppTokens::body, box, QStringLiteral("readingTitle"));
            title->setMaxLines(2);
            title->setProperty("textMayBeCut", true);
            row->addWidget(title, 1);
            auto* pill = new RoundedBox(&AppTokens::success, nullptr, 10, box);
            auto* pillRow = new QHBoxLayout(pill);
            pillRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
            pillRow->addWidget(error_book_parts::line(QStringLiteral("fixes %1").arg(rec.addressesConceptCount),
                                                      [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::onAccent(o)); },
                                                      pill, QStringLiteral("readingFixes")));
            row->addWidget(pill);
            col->addLayout(row);
        }
        body_->addWidget(error_book_screen_view::section({QStringLiteral("reading_recs"), QStringLiteral("Reading recommendations"),
                                                          QStringLiteral("Textbook pages tied to your weak spots"), QStringLiteral("menu_book"), false},
                                                         box, this));
    }
}

// Where the student makes more errors than the top quarter: the five widest gaps.
void ErrorBookScreen::addTopperCard() {
    const std::optional<TopperGap>& gap = store_->topperGap();
    if (!gap || gap->gap.isEmpty()) return;
    auto* card = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.06); },
                                [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.30); }, 12, this);
    card->setObjectName(QStringLiteral("topperCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s6);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitIconView(QStringLiteral("military_tech"), 18, &AppTokens::accent, card));
    header->addWidget(error_book_parts::line(QStringLiteral("Gap vs top performers"), error_book_parts::bold(&AppTokens::titleSm), card), 1);
    col->addLayout(header);
    col->addWidget(error_book_parts::line(QStringLiteral("Topics where you have more errors than the top 25%"), error_book_parts::muted(&AppTokens::caption), card));
    for (const auto& [topic, size] : ErrorBookStore::topperRows(*gap)) {
        auto* row = new QHBoxLayout;
        row->addWidget(error_book_parts::line(topic, &AppTokens::body, card, QStringLiteral("topperTopic")), 1);
        auto* badge = new RoundedBox(&AppTokens::accent, nullptr, 10, card);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        badgeRow->addWidget(error_book_parts::line(QStringLiteral("+%1").arg(size),
                                                   [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::onAccent(o)); },
                                                   badge, QStringLiteral("topperGap")));
        row->addWidget(badge);
        col->addLayout(row);
    }
    body_->addWidget(card);
}

// The topic chip, the status pills with the "Filters" button (its badge counts the active
// filters), and the removable chips of those filters.
void ErrorBookScreen::addFilters() {
    if (!store_->filterTopic().isEmpty()) {
        auto* chip = error_book_parts::pill(QStringLiteral("Topic: ") + store_->filterTopic(), true, [this] {
            store_->setFilterTopic(QString());
            if (store_->treeView()) startTask(QStringLiteral("error book tree load"), store_->loadTree());
        }, this, QStringLiteral("topicChip"));
        error_book_parts::setTrailing(chip, QStringLiteral("close"));
        chip->setAccessibleName(QStringLiteral("Remove topic filter ") + store_->filterTopic());
        body_->addWidget(chip, 0, Qt::AlignLeft);
    }
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("filterBar"));
    auto* status = new QHBoxLayout(bar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(Space::s6);
    for (const auto& [label, value] : QList<QPair<QString, QString>>{{"Active", "active"}, {"Graduated", "graduated"}, {"All", "all"}})
        status->addWidget(error_book_parts::pill(label, store_->status() == value, [this, value = value] { store_->setStatus(value); }, bar,
                               QStringLiteral("status_") + value));
    status->addStretch(1);
    const int count = store_->activeFilterCount();
    auto* filters = error_book_parts::pill(count > 0 ? QStringLiteral("Filters · %1").arg(count) : QStringLiteral("Filters"), count > 0,
                                           [this] { openFiltersSheet(); }, bar, QStringLiteral("filtersButton"));
    filters->setAccessibleName(count > 0 ? QStringLiteral("Filters, %1 active").arg(count) : QStringLiteral("Filters"));
    status->addWidget(filters);
    body_->addWidget(bar);
    ErrorBookTour::mark(ErrorBookTour::Stop::filterBar, bar);

    const QList<ErrorBookFilterChip> chips = store_->activeFilterChips();
    if (chips.isEmpty()) return;
    auto* strip = error_book_screen_view::wrapRow();
    for (const ErrorBookFilterChip& c : chips) {
        auto clear = [this, which = c.clears] { store_->clearFilter(which); };
        // The type chip draws its emoji, or the kit icon for it where the font has none.
        const bool type = c.clears == ErrorBookFilterChip::Clears::type;
        const QString label = type ? error_type::label(store_->filterType()) : c.text;
        auto* chip = type ? error_book_parts::typePill(store_->filterType(), label, false, clear, this, QStringLiteral("activeFilterChip"))
                          : error_book_parts::pill(c.text, false, clear, this, QStringLiteral("activeFilterChip"));
        error_book_parts::setTrailing(chip, QStringLiteral("close"));
        chip->setAccessibleName(QStringLiteral("Remove filter ") + label);
        strip->addWidget(chip);
    }
    strip->addStretch(1);
    body_->addLayout(strip);
}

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
    if (shown.isEmpty()) {
        const ErrorBookEmptyState empty = store_->emptyState();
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
        if (&e == &shown.first()) ErrorBookTour::mark(ErrorBookTour::Stop::entryList, card);
    }
}

QWidget* ErrorBookScreen::entryCard(const ErrorBookEntry& e) {
    const bool selected = store_->isSelected(e.id);
    const bool selectionMode = !store_->selectedIds().isEmpty();
    const bool high = e.priorityScore >= 80;
    // Selected: the accent; a high-priority card otherwise keeps a light-red edge.
    auto* card = new RoundedBox(&AppTokens::surface,
                                selected ? ColorRole(&AppTokens::accent) : high ? kit_color::fixed(QColor(0xFD, 0xD9, 0xCB)) : ColorRole(&AppTokens::border), 12, this);
    card->setObjectName(QStringLiteral("entryCard"));
    card->setProperty("entryId", e.id);
    card->setOutlineWidth(selected || high ? 1.4 : 0.6);
    card->setAccessibleName(QStringLiteral("Error: ") + (e.topicName.isEmpty() ? QStringLiteral("Untagged") : e.topicName));
    // While a selection is being made a tap adds or drops the card; otherwise it opens the
    // question on its own. A long press always toggles, so it is how a selection starts.
    PressAndHold::attach(card, [this, e, selectionMode] {
        if (selectionMode) return store_->toggleSelect(e.id);
        openQuiz({e}, e.isGraduated ? QStringLiteral("Review (graduated)") : QStringLiteral("Quiz Me on Errors"), e.isGraduated,
                 e.isGraduated ? QStringLiteral("quizMeScreen.review") : QStringLiteral("quizMeScreen.single"));
    }, [this, id = e.id] {
        Haptics::medium();
        store_->toggleSelect(id);
    });
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    if (selectionMode) {
        auto* mark = new KitIconView(selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 18,
                                     selected ? &AppTokens::accent : &AppTokens::muted, card);
        mark->setObjectName(QStringLiteral("selectionMark"));
        head->addWidget(mark);
    }
    if (!e.mcqDisplayId.isEmpty())
        head->addWidget(error_book_parts::line(e.mcqDisplayId, error_book_parts::bold(&AppTokens::caption), card, QStringLiteral("entryDisplayId")));
    auto* topic = error_book_parts::line(e.topicName.isEmpty() ? QStringLiteral("Untagged") : e.topicName, error_book_parts::muted(&AppTokens::caption), card,
                                         QStringLiteral("entryTopic"));
    topic->setSingleLine();
    head->addWidget(topic, 1);
    const QString band = ErrorBookStore::priorityBand(e.priorityScore);
    const QColor bandColour = band == QLatin1String("high") ? QColor(0xE7, 0x6F, 0x51) : band == QLatin1String("medium") ? QColor(0xD9, 0x77, 0x06) : QColor(0x05, 0x96, 0x69);
    head->addWidget(error_book_parts::line(error_book_screen_view::bandLabel(e.priorityScore),
                                           [bandColour](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(bandColour); }, card,
                                           QStringLiteral("entryPriority")));
    col->addLayout(head);
    KitText* stem = error_book_parts::line(error_card_rules::stemPreview(error_book_parts::plain(e.questionText)), &AppTokens::body, card, QStringLiteral("entryStem"));
    stem->setMaxLines(2);
    stem->setProperty("textMayBeCut", true);
    col->addWidget(stem);
    // You: [D]   ✓: [B]
    auto* answers = new QHBoxLayout;
    answers->setSpacing(Space::s6);
    auto chip = [card](const QString& key, QColor colour, const QString& name) {
        auto* box = new RoundedBox(kit_color::fixed(kit_color::at(colour, 0.12)), kit_color::fixed(kit_color::at(colour, 0.40)), 4, card);
        box->setFixedSize(22, 22);
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        auto* t = error_book_parts::line(key.isEmpty() ? QStringLiteral("—") : key,
                                         [colour](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(colour); }, box, name);
        t->setAlignment(Qt::AlignCenter);
        c->addWidget(t);
        return box;
    };
    answers->addWidget(error_book_parts::line(QStringLiteral("You:"), error_book_parts::muted(&AppTokens::caption), card));
    answers->addWidget(chip(e.studentAnswer, QColor(0xE7, 0x6F, 0x51), QStringLiteral("entryYourAnswer")));
    answers->addWidget(error_book_parts::line(QStringLiteral("✓:"), error_book_parts::muted(&AppTokens::caption), card));
    answers->addWidget(chip(e.correctOption, QColor(0x05, 0x96, 0x69), QStringLiteral("entryCorrectAnswer")));
    answers->addStretch(1);
    col->addLayout(answers);
    const QDateTime now = Clock::now();
    QStringList meta{error_card_rules::streakGlyph(e), QStringLiteral("🕐 ") + error_card_rules::lastRetriedText(e, now)};
    if (!e.sourceType.isEmpty()) meta << error_card_rules::sourceLabel(e.sourceType);
    auto* metaRow = new QHBoxLayout;
    metaRow->setSpacing(Space::s8);
    metaRow->addWidget(error_book_parts::line(meta.join(QStringLiteral("  ")), error_book_parts::muted(&AppTokens::caption), card, QStringLiteral("entryMeta")));
    if (error_card_rules::isStale(e, now))
        metaRow->addWidget(error_book_parts::line(QStringLiteral("⚠️ STALE"),
                                                  [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(QColor(0xD9, 0x77, 0x06)); },
                                                  card, QStringLiteral("entryStale")));
    metaRow->addStretch(1);
    col->addLayout(metaRow);
    auto* actions = error_book_screen_view::wrapRow();
    auto* practice = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, e.isGraduated ? QStringLiteral("Review") : QStringLiteral("Practice"),
                                   QStringLiteral("play_arrow"), [this, e] {
                                       openQuiz({e}, e.isGraduated ? QStringLiteral("Review (graduated)") : QStringLiteral("Quiz Me on Errors"), e.isGraduated,
                                                e.isGraduated ? QStringLiteral("quizMeScreen.review") : QStringLiteral("quizMeScreen.single"));
                                   }, 32, card);
    practice->setObjectName(QStringLiteral("practiceEntry"));
    practice->setAccessibleName(QStringLiteral("Practice this question"));
    actions->addWidget(practice, 1);
    auto* read = new IconButton(QStringLiteral("menu_book"), &AppTokens::ink, QStringLiteral("Read textbook"), card);
    read->setObjectName(QStringLiteral("readTextbookEntry"));
    read->setAccessibleName(QStringLiteral("Read textbook"));
    connect(read, &IconButton::clicked, this, [this] { kit_host::openRoute(this, QStringLiteral("textbooklibrary"), QVariantMap{}); });
    actions->addWidget(read);
    auto* bookmark = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmark"), card);
    bookmark->setObjectName(QStringLiteral("bookmarkEntry"));
    connect(bookmark, &IconButton::clicked, this, [this, id = e.questionId] { startTask(QStringLiteral("error book bookmark"), bookmarkEntry(id)); });
    actions->addWidget(bookmark);
    auto* discuss = new IconButton(QStringLiteral("forum"), &AppTokens::ink, QStringLiteral("Discussion"), card);
    discuss->setObjectName(QStringLiteral("discussEntry"));
    connect(discuss, &IconButton::clicked, this, [this, q = e.questionId, d = e.mcqDisplayId] {
        startTask(QStringLiteral("error book discussion"), openDiscussion(q, d));
    });
    actions->addWidget(discuss);
    actions->addWidget(error_book_parts::pill(selected ? QStringLiteral("Selected") : QStringLiteral("Select"), selected, [this, id = e.id] { store_->toggleSelect(id); },
                            card, QStringLiteral("selectEntry")));
    col->addLayout(actions);
    return card;
}

void ErrorBookScreen::addBottomBar() {
    auto* row = error_book_screen_view::wrapRow();
    const int selected = int(store_->selectedIds().size());
    if (selected > 0) {
        auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear selection"), this);
        clear->setObjectName(QStringLiteral("clearSelection"));
        connect(clear, &IconButton::clicked, this, [this] { store_->clearSelection(); });
        clear->setEnabled(!store_->bulkBusy());
        row->addWidget(clear);
        row->addWidget(error_book_parts::line(QStringLiteral("%1 selected").arg(selected), error_book_parts::bold(&AppTokens::body), this, QStringLiteral("selectedCount")));
        row->addStretch(1);
        auto* snooze = new IconButton(QStringLiteral("bedtime"), &AppTokens::warning, QStringLiteral("Snooze"), this);
        snooze->setObjectName(QStringLiteral("bulkSnooze"));
        connect(snooze, &IconButton::clicked, this, [this] { startTask(QStringLiteral("error book snooze"), chooseSnooze()); });
        auto* drill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Drill"), QStringLiteral("play_arrow"),
                                                 [this] { startTask(QStringLiteral("error book bulk drill"), practise(store_->bulkDrill())); }, 32, this);
        drill->setObjectName(QStringLiteral("bulkDrill"));
        drill->setActive(!store_->bulkBusy());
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
        all->setActive(!store_->practiceBusy());
        bottom_->addWidget(all);
        const ErrorBookAggregates& a = store_->aggregates();
        if (a.highPriority > 0)
            row->addWidget(error_book_parts::pill(QStringLiteral("🔴 High (%1)").arg(a.highPriority), false,
                                [this] { startTask(QStringLiteral("error book practise high"), practise(store_->practiceHighPriority())); }, this,
                                QStringLiteral("practiceHigh")), 1);
        if (a.almostGraduated > 0)
            row->addWidget(error_book_parts::pill(QStringLiteral("●●○ Close (%1)").arg(a.almostGraduated), false, [this] { show(store_->practiceAlmostGraduated()); },
                                this, QStringLiteral("practiceClose")), 1);
        if (!store_->entries().isEmpty()) {
            auto* random = error_book_parts::pill(QStringLiteral("Random 10"), false, [this] { show(store_->practiceRandom()); }, this, QStringLiteral("practiceRandom"));
            random->setIcon(QStringLiteral("shuffle"));
            row->addWidget(random, 1);
        }
    } else {
        return;
    }
    bottom_->addLayout(row);
}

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
    if (!self) co_return;
    self->toast(outcome == ErrorBookBookmark::taken    ? QStringLiteral("Bookmarked")
                : outcome == ErrorBookBookmark::queued ? QStringLiteral("Bookmark pending — it will sync when you're back online")
                                                       : QStringLiteral("Bookmark failed"));
}

void ErrorBookScreen::show(const ErrorBookOutcome& outcome) {
    if (!outcome.message.isEmpty()) toast(outcome.message);
    if (!outcome.entries.isEmpty()) openQuiz(outcome.entries, QStringLiteral("Quiz Me on Errors"), false, outcome.pageName);
}

QCoro::Task<void> ErrorBookScreen::practise(QCoro::Task<ErrorBookOutcome> start) {
    QPointer<ErrorBookScreen> self(this);
    const ErrorBookOutcome outcome = co_await std::move(start);
    if (self) self->show(outcome);
}

void ErrorBookScreen::openQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName) {
    startTask(QStringLiteral("error book opens quiz me"), runQuiz(std::move(entries), std::move(title), reviewOnly, std::move(pageName)));
}

QCoro::Task<void> ErrorBookScreen::runQuiz(QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QString pageName) {
    QPointer<ErrorBookScreen> self(this);
    auto push = kit_host::pushPage(this, new QuizMeScreen(service_, std::move(entries), std::move(title), reviewOnly), std::move(pageName));
    co_await std::move(push);
    if (self) startTask(QStringLiteral("error book reload after quiz"), self->store_->load(false));
}

QCoro::Task<void> ErrorBookScreen::confirmGraduate() {
    QPointer<ErrorBookScreen> self(this);
    const int n = int(store_->selectedIds().size());
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(error_book_parts::line(QStringLiteral("Graduate %1 entries?").arg(n), error_book_parts::bold(&AppTokens::titleMd), content, QStringLiteral("graduateTitle")));
    col->addWidget(error_book_parts::line(QStringLiteral("Marks them as resolved and removes them from your active errors. You can still find them by switching the "
                                       "status filter to Graduated."),
                        error_book_parts::muted(&AppTokens::body), content));
    auto* buttons = error_book_screen_view::wrapRow();
    buttons->addStretch(1);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [content] { Overlays::close(content, false); }, 40, content);
    cancel->setObjectName(QStringLiteral("cancelGraduate"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* ok = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Graduate"), {}, [content] { Overlays::close(content, true); }, 40, content);
    ok->setFill(&AppTokens::success);
    ok->setObjectName(QStringLiteral("confirmGraduate"));
    ok->setAccessibleName(QStringLiteral("Graduate"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    col->addLayout(buttons);
    auto dialog = Overlays::showDialog(this, content);
    const QVariant answer = co_await std::move(dialog);
    if (!self || !answer.toBool()) co_return;
    auto run = self->store_->bulkGraduate();
    const ErrorBookOutcome outcome = co_await std::move(run);
    if (self) self->show(outcome);
}

QCoro::Task<void> ErrorBookScreen::chooseSnooze() {
    QPointer<ErrorBookScreen> self(this);
    const qsizetype n = store_->selectedIds().size();
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(error_book_parts::line(QStringLiteral("Snooze %1 %2").arg(n).arg(n == 1 ? QStringLiteral("entry") : QStringLiteral("entries")),
                        error_book_parts::bold(&AppTokens::titleMd), content, QStringLiteral("snoozeTitle")));
    col->addWidget(error_book_parts::line(QStringLiteral("Hide from your drill picker for a while — you can un-snooze any time from the Graduated tab."),
                        error_book_parts::muted(&AppTokens::body), content));
    for (int days : {3, 7, 14, 30}) {
        auto* row = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("%1 days").arg(days), QStringLiteral("chevron_right"),
                                  [content, days] { Overlays::close(content, days); }, 40, content);
        row->setObjectName(QStringLiteral("snooze%1").arg(days));
        row->setAccessibleName(QStringLiteral("Snooze for %1 days").arg(days));
        col->addWidget(row);
    }
    auto sheet = Overlays::showSheet(this, content);
    const QVariant days = co_await std::move(sheet);
    if (!self || days.toInt() <= 0) co_return;
    auto run = self->store_->bulkSnooze(days.toInt());
    const ErrorBookOutcome outcome = co_await std::move(run);
    if (self) self->show(outcome);
}

void ErrorBookScreen::toast(const QString& message) { error_book_parts::toast(this, message, 4000); }

void ErrorBookScreen::goBack() { kit_host::maybePop(this); }

void ErrorBookScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!store_->selectedIds().isEmpty()) store_->clearSelection();
        else goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
