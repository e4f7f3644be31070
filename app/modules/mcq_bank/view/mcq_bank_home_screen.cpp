#include "app/modules/mcq_bank/view/mcq_bank_home_screen.h"

#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mcq_bank/mcq_bank.h"
#include "app/modules/mcq_bank/store/mcq_bank_log.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/modules/mcq_bank/view/home_progress_views.h"
#include "app/modules/mcq_bank/view/home_section.h"
#include "app/modules/mcq_bank/view/mcq_bank_ai_plan_card.h"
#include "app/modules/mcq_bank/view/mcq_bank_continue_strip.h"
#include "app/modules/mcq_bank/view/mcq_bank_insights_card.h"
#include "app/modules/mcq_bank/view/mcq_status_filter.h"
#include "app/modules/mcq_bank/view/selection_fade.h"
#include "app/modules/mcq_bank/view/smart_pick_card.h"
#include "app/modules/mcq_bank/view/subject_card.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/emoji_button.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/shell/page_focus.h"
#include "app/shell/record_change_follower.h"
#include <QShortcut>
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tour_host.h"

using home_parts::tokenText;
using home_parts::textView;
using mcq_bank_home::McqFilter;

namespace mcq_bank_home_screen_detail {

// The chapters of one subject, asked of the server first (the day's cached copy answers offline).
QCoro::Task<QList<TestSubCategoryModel>> chaptersOf(QString sid) {
    ApiService api;
    auto list = api.testSubCategoryList(sid, true);
    co_return co_await std::move(list);
}

// One pill of the floating scope bar: the accent fill with white text at full size when
// selected, muted text at 96 % otherwise; a new scope moves there over 180 ms.
class ScopePill : public Tappable {
public:
    static constexpr int kChangeMs = 180;
    ScopePill(QString label, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)), fade_(new SelectionFade(this, kChangeMs)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setSelected(bool on) {
        fade_->setSelected(on, true);
        setAccessibleDescription(on ? QStringLiteral("selected") : QString());
        update();
    }
    QSize sizeHint() const override { return {int(QFontMetricsF(font()).horizontalAdvance(label_)) + 28, 34}; }

protected:
    void tap() override {
        Haptics::selection();
        onTap_();
    }
    QFont font() const {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::ExtraBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        return f;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double t = fade_->shown();
        const QColor accent = AppTokens::accent(this);
        p.setPen(Qt::NoPen);
        p.setBrush(SelectionFade::mix(home_parts::faded(accent, hovered() ? 0.08 : 0.0), accent, t));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        paintFocusRing(p, box, box.height() / 2);
        // The label grows from 96 % to its full size about the pill's centre.
        const double scale = 0.96 + 0.04 * t;
        const QPointF centre = QRectF(rect()).center();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
        p.setFont(font());
        p.setPen(SelectionFade::mix(AppTokens::muted(this), Qt::white, t));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
    std::function<void()> onTap_;
    SelectionFade* fade_;
};

// The bar behind the scope pills: the surface at 92 % with the border and a soft shadow.
class FloatingBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -6);
        for (int i = 3; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, AppTokens::isDark(this) ? 28 : 12));
            p.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), 22 + i, 22 + i);
        }
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(home_parts::faded(AppTokens::surface(this), 0.92));
        p.drawRoundedRect(box, 22, 22);
    }
};

QWidget* loadingState(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setMinimumHeight(220);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 1, Qt::AlignCenter);
    return box;
}

QWidget* emptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setMinimumHeight(260);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(48, 24, 48, 24);
    layout->setSpacing(10);
    layout->addStretch(1);
    layout->addWidget(new home_parts::IconTile(QStringLiteral("menu_book"), 56, 16, 28, &AppTokens::accentSoft, &AppTokens::accent, box),
                      0, Qt::AlignHCenter);
    auto* title = textView(QStringLiteral("No subjects yet"), tokenText(&AppTokens::titleSm, 700, &AppTokens::ink), box, 1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto* hint = textView(QStringLiteral("Pull to refresh or try a different filter. New MCQ packs are added every week."),
                      tokenText(&AppTokens::body, 400, &AppTokens::muted), box);
    hint->setAlignment(Qt::AlignCenter);
    // Full width so the layout asks the text for its wrapped height.
    layout->addWidget(hint);
    layout->addStretch(1);
    return box;
}

}  // namespace mcq_bank_home_screen_detail

using namespace mcq_bank_home_screen_detail;

McqBankHomeScreen::McqBankHomeScreen(TestCategoryStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setAccessibleName(QStringLiteral("MCQ Bank"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildAppBar());
    stack_ = new QStackedLayout;
    content_ = buildContent();
    stack_->addWidget(content_);
    root->addLayout(stack_, 1);
}

QWidget* McqBankHomeScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(4);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    row->addSpacing(4);
    auto* title = textView(QStringLiteral("MCQ Bank"), tokenText(&AppTokens::titleMd, 700, &AppTokens::ink), bar, 1);
    row->addWidget(title, 1);
    // The timed challenge over the whole bank, through the challenge launcher's route.
    // "⚡" and "🧠" are the glyphs themselves; without an emoji font they fall back to the icon
    // of the same idea rather than an empty box.
    auto* speed = new EmojiButton(QStringLiteral("⚡"), QStringLiteral("bolt"), QStringLiteral("Speed Challenge"), bar);
    speed->setObjectName(QStringLiteral("speedChallengeButton"));
    speed->setFixedSize(30, 30);  // the size of the icon buttons beside it
    connect(speed, &EmojiButton::clicked, this, [this] {
        open(QStringLiteral("challengeLauncher"), {{QStringLiteral("kind"), QStringLiteral("mcq_bank")}, {QStringLiteral("title"), QStringLiteral("MCQ Bank Challenge")}});
    });
    row->addWidget(speed);
    auto* search = new IconButton(QStringLiteral("search"), &AppTokens::ink, QStringLiteral("Search MCQ Bank"), bar);
    connect(search, &IconButton::clicked, this, [this] {
        Haptics::selection();
        open(QStringLiteral("globalSearch"), {{QStringLiteral("preFilter"), QStringLiteral("mcq")}});
    });
    row->addWidget(search);
    auto* tutor = new EmojiButton(QStringLiteral("🧠"), QStringLiteral("psychology"), QStringLiteral("Vidir Tutor"), bar);
    tutor->setObjectName(QStringLiteral("tutorButton"));
    tutor->setFixedSize(30, 30);
    connect(tutor, &EmojiButton::clicked, this, [this] {
        Haptics::selection();
        open(QStringLiteral("brainhome"));
    });
    row->addWidget(tutor);
    auto* bookmarks = new IconButton(QStringLiteral("bookmark"), &AppTokens::accent, QStringLiteral("Bookmarks"), bar);
    connect(bookmarks, &IconButton::clicked, this, [this] { open(QStringLiteral("bookmarksunified")); });
    row->addWidget(bookmarks);
    return bar;
}

QWidget* McqBankHomeScreen::buildContent() {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    PageScroll scroll = PageScroll::make(holder, QMargins(0, 0, 0, 0), 0);
    // A pull past the top, F5 or Ctrl+R reloads the subjects of the current scope.
    auto* pull = new AppRefresh([self = QPointer<McqBankHomeScreen>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, scroll.area, holder);
    pull->setObjectName(QStringLiteral("mcqBankRefresh"));
    // Not a Tab stop of its own (it has nothing to show the student): the keys reach it from
    // whatever control of the page has the focus.
    pull->setFocusPolicy(Qt::NoFocus);
    new QShortcut(QKeySequence::Refresh, this, pull, &AppRefresh::refresh, Qt::WidgetWithChildrenShortcut);
    layout->addWidget(pull);

    // The page's column, no wider than the content width, centred.
    auto* column = new QWidget(scroll.body);
    column->setMaximumWidth(int(ResponsiveHelper::contentMaxWidth(this)));
    auto* centred = new QHBoxLayout;
    centred->addWidget(column);
    scroll.column->addLayout(centred);
    scroll.column->addStretch(1);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(20, 12, 20, 0);
    col->setSpacing(12);

    col->addWidget(attempt_engine::createPausedExamBanner(column));
    hero_ = new HomeSection(
        QStringLiteral("MCQ Bank progress"), QStringLiteral("donut_large"),
        [this](QWidget* parent) { return home_progress_views::heroProgressCard(store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{}, parent); },
        [this](QWidget* parent) { return home_progress_views::bankProgressSummary(store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{}, parent); },
        [this] { toggleHero(); }, column);
    col->addWidget(hero_);
    col->addWidget(new McqBankContinueStrip(column));
    plan_ = new HomeSection(
        QStringLiteral("Today's MCQ plan"), QStringLiteral("auto_awesome"),
        [](QWidget* parent) { return new McqBankAiPlanCard(parent); }, [](QWidget* parent) { return new McqPlanSummary(parent); },
        [this] { togglePlan(); }, column);
    col->addWidget(plan_);
    col->addWidget(new SmartPickCard(column));
    insights_ = new HomeSection(
        QStringLiteral("MCQ insights"), QStringLiteral("insights"),
        [this](QWidget* parent) {
            return new McqBankInsightsCard(store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{},
                                           [this](const TestCategoryModel& subject) {
                                               if (!subject.sid.value_or(QString()).isEmpty()) toggleExpand(subject);
                                           },
                                           parent);
        },
        [this](QWidget* parent) { return home_progress_views::insightsSummary(store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{}, parent); },
        [this] { toggleInsights(); }, column);
    col->addWidget(insights_);

    QList<McqStatusOption> options;
    for (McqFilter filter : mcq_bank_home::allFilters()) options.append({mcq_bank_home::filterLabel(filter), home_parts::filterIcon(filter)});
    filterBar_ = new McqStatusFilter(options, 0, [this](int index) {
        startTask(QStringLiteral("MCQ bank status filter"), applyStatusFilter(mcq_bank_home::allFilters().value(index)));
    }, {}, column);
    col->addWidget(filterBar_);

    listColumn_ = new QVBoxLayout;
    listColumn_->setSpacing(12);
    col->addLayout(listColumn_);

    scopeBar_ = buildScopeBar(holder);
    // The page keeps room under its list for the bar, so the end of the list scrolls up clear of
    // it and nothing the bar stands over is out of reach.
    FloatingClearance::track(scopeBar_, FloatingClearance::Room::below);
    pageScroll_ = scroll.area;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The control the keys go back to when the student returns. While the page is on its
        // way back there, the keys it passes through on the way are not the student's.
        if (now && isAncestorOf(now) && !goBackTo_) {
            const FocusReturn keys = FocusReturn::capture(this, Tappable::focusRingShown(now));
            if (!keys.isEmpty()) lastKeys_ = keys;
        }
    });
    return holder;
}

QWidget* McqBankHomeScreen::buildScopeBar(QWidget* parent) {
    auto* bar = new FloatingBar(parent);
    bar->setAccessibleName(QStringLiteral("Exam scope"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 10, 10);
    row->setSpacing(6);
    for (const QString& label : mcq_bank_home::scopes()) {
        auto* pill = new ScopePill(label, [this, label] { startTask(QStringLiteral("MCQ bank scope"), applyScope(label)); }, bar);
        scopePills_.append(pill);
        row->addWidget(pill);
    }
    updateScopePills();
    bar->raise();
    return bar;
}

void McqBankHomeScreen::updateScopePills() {
    const QStringList& labels = mcq_bank_home::scopes();
    for (int i = 0; i < scopePills_.size(); ++i) static_cast<ScopePill*>(scopePills_[i])->setSelected(labels.value(i) == scope_);
}

void McqBankHomeScreen::placeScopeBar() {
    if (!scopeBar_ || !content_) return;
    const QSize hint = scopeBar_->sizeHint();
    const int width = std::min(hint.width(), content_->width() - 32);
    scopeBar_->setGeometry((content_->width() - width) / 2, content_->height() - hint.height() - kScopeBarMargin, width, hint.height());
    scopeBar_->raise();
}

void McqBankHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScopeBar();
}

void McqBankHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeScopeBar();
    if (started_) {
        // A reload that ran while the page was covered left the way back to be taken now.
        QTimer::singleShot(0, this, [this] { returnToPlace(); });
        return;
    }
    started_ = true;
    // Back from a paper or a practice: the solved counts are read again, the page kept as the
    // student left it.
    new RecordChangeFollower(this, [this] {
        startTask(QStringLiteral("MCQ bank figures after the student's work"), reloadKeepingPlace(false));
    });
    takePlaceOfEarlierPage();
    AppScope* scope = AppScope::of(this);
    if (!store_ && scope) store_ = scope->get<TestCategoryStore>();
    hydrateCollapseState();
    if (auto* streak = AppScope::find<DailyStreakService>(this)) {
        auto showPill = [this, streak = QPointer<DailyStreakService>(streak)] {
            const auto snapshot = streak ? streak->snapshot() : std::nullopt;
            hero_->setTrailing(home_progress_views::todayPill(snapshot ? snapshot->mcqsSolved : 0,
                                                              snapshot ? snapshot->todayAccuracy : std::nullopt,
                                                              snapshot ? snapshot->currentStreakDays : 0, nullptr));
        };
        connect(streak, &DailyStreakService::snapshotChanged, this, showPill);
        showPill();
    } else {
        hero_->setTrailing(home_progress_views::todayPill(0, std::nullopt, 0, nullptr));
    }
    if (auto* practice = AppScope::find<PracticeOverviewService>(this))
        connect(practice, &PracticeOverviewService::topicAccuracyVersionChanged, this, &McqBankHomeScreen::onTopicAccuracyBump);
    if (!store_) {
        rebuildList();
        return;
    }
    connect(store_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field field) {
        if (field == TestCategoryStore::Field::filtterTestcategory) refreshSubjectViews();
    });
    connect(store_, &TestCategoryStore::isLoadingChanged, this, &McqBankHomeScreen::rebuildList);
    connect(store_, &TestCategoryStore::isConnectedChanged, this, &McqBankHomeScreen::rebuildList);
    // The segment opens on "All", so the store's shown list must not keep an older visit's status.
    store_->resetStatusFilter(TestCategoryStore::Level::category);
    rebuildList();
    startTask(QStringLiteral("MCQ bank start-up loads"), startupLoads());
    if (auto* strip = findChild<McqBankContinueStrip*>()) strip->load();
    registerTourTargets();
    QPointer<McqBankHomeScreen> self(this);
    Clock::singleShot(900, this, [self] {
        if (self) startTask(QStringLiteral("MCQ bank tour offer"), runTourOffer(self));
    });
}

namespace mcq_bank_home_screen_detail {

struct TourStop {
    QString key;
    QString title;
    QString text;
};

const QList<TourStop>& tourStops() {
    static const QList<TourStop> stops{
        {QStringLiteral("mcq_bank.scope"), QStringLiteral("Exam scope"),
         QStringLiteral("Narrow to NEET SS or INI-SS-ET to see only the chapters that count for your target exam.")},
        {QStringLiteral("mcq_bank.progress"), QString(),
         QStringLiteral("Your MCQ Bank donut at a glance. Tap to expand category-by-category totals, today's solved count and current streak.")},
        {QStringLiteral("mcq_bank.continue"), QString(),
         QStringLiteral("Pick up where you left off — each card jumps back to the exact question you stopped on.")},
        {QStringLiteral("mcq_bank.plan"), QStringLiteral("Today's AI Plan"),
         QStringLiteral("Corvane picks the next batch of MCQs for you based on accuracy, recency, and exam proximity. Tap to expand the plan + "
                        "start practising.")},
        {QStringLiteral("mcq_bank.insights"), QStringLiteral("MCQ Insights"),
         QStringLiteral("Weak topic surfaces, accuracy by category, untouched chapters, and time-to-mastery estimates. Tap an untouched "
                        "chapter to expand it inline.")},
        {QStringLiteral("mcq_bank.status"), QString(),
         QStringLiteral("Filter by status — All, In progress, Completed, or Not started. The choice follows you into the chapter screen so "
                        "you stay focused.")},
    };
    return stops;
}

}  // namespace mcq_bank_home_screen_detail

void McqBankHomeScreen::registerTourTargets() {
    TourHost* tour = TourHost::of(this);
    if (!tour) return;
    const QList<QWidget*> anchors{scopeBar_, hero_, findChild<McqBankContinueStrip*>(), plan_, insights_, filterBar_};
    const auto& stops = tourStops();
    for (int i = 0; i < stops.size() && i < anchors.size(); ++i)
        if (anchors[i]) tour->registerTarget(stops[i].key, anchors[i], stops[i].title, stops[i].text);
}

void McqBankHomeScreen::runBankWalkthroughNow() {
    try {
        QStringList keys;
        for (const auto& stop : tourStops()) keys.append(stop.key);
        WalkthroughService::TourStart start = TourHost::tourStart(this, keys, keys);
        start.featureId = QString::fromLatin1(kTourId);
        start.version = 2;
        WalkthroughService::instance().safeStart(std::move(start));
        startTask(QStringLiteral("MCQ bank tour seen"), WalkthroughService::instance().markSeen(QString::fromLatin1(kTourId), 2));
    } catch (const std::exception& e) {
        qCDebug(lcMcqBank).noquote() << QStringLiteral("[walkthrough] mcq bank tour failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> McqBankHomeScreen::runTourOffer(QPointer<McqBankHomeScreen> self) {
    if (!self || !self->isVisible()) co_return;
    // The offer names only the parts the tour stops at: the page has no custom module tab to show.
    auto asked = maybePromptForTutorial(self, QString::fromLatin1(kTourId), QStringLiteral("Take a tour of MCQ Bank?"),
                                        QStringLiteral("45 seconds. Scope toggle, hero progress, continue strip, AI Plan, Insights, and status filter."));
    const bool yes = co_await std::move(asked);
    if (yes && self) self->runBankWalkthroughNow();
}

void McqBankHomeScreen::hydrateCollapseState() {
    Preferences& prefs = Preferences::instance();
    heroOpen_ = prefs.getBool(QString::fromLatin1(kHeroKey)).value_or(false);
    planOpen_ = prefs.getBool(QString::fromLatin1(kPlanKey)).value_or(false);
    insightsOpen_ = prefs.getBool(QString::fromLatin1(kInsightsKey)).value_or(false);
    hero_->setOpen(heroOpen_, true);
    plan_->setOpen(planOpen_, true);
    insights_->setOpen(insightsOpen_, true);
}

void McqBankHomeScreen::toggleSection(HomeSection* section, bool& open, const char* key) {
    Haptics::selection();
    open = !open;
    section->setOpen(open);
    // A failed write only means the section forgets its state by the next visit.
    Preferences::instance().setBool(QString::fromLatin1(key), open);
}

void McqBankHomeScreen::toggleHero() { toggleSection(hero_, heroOpen_, kHeroKey); }
void McqBankHomeScreen::togglePlan() { toggleSection(plan_, planOpen_, kPlanKey); }
void McqBankHomeScreen::toggleInsights() { toggleSection(insights_, insightsOpen_, kInsightsKey); }

// The cached catalogue shows at once, the server's when it arrives.
QCoro::Task<void> McqBankHomeScreen::startupLoads() {
    QPointer<McqBankHomeScreen> self(this);
    QPointer<TestCategoryStore> store = store_;
    if (!store) co_return;
    auto cached = store->onTestApiCall(this, false);
    co_await std::move(cached);
    if (!self || !store) co_return;
    if (!reopening_.isEmpty()) reopen(std::exchange(reopening_, {}));
    auto fresh = store->onTestApiCall(this, true);
    co_await std::move(fresh);
}

QCoro::Task<void> McqBankHomeScreen::loadScope() {
    QPointer<TestCategoryStore> store = store_;
    if (!store) co_return;
    const mcq_bank_home::ScopeLoad load = mcq_bank_home::loadFor(scope_);
    if (load.byType) {
        auto byType = store->onTestApiCallByType(this, load.neetSs, load.iniSsEt);
        co_await std::move(byType);
    } else {
        auto all = store->onTestApiCall(this, false);
        co_await std::move(all);
    }
}

QCoro::Task<void> McqBankHomeScreen::applyScope(QString scope) {
    scope_ = scope;
    updateScopePills();
    resetChapters();
    auto load = loadScope();
    co_await std::move(load);
}

QCoro::Task<void> McqBankHomeScreen::refresh() {
    resetChapters();
    auto load = loadScope();
    co_await std::move(load);
}

QCoro::Task<void> McqBankHomeScreen::applyStatusFilter(McqFilter filter) {
    statusFilter_ = filter;
    filterBar_->setSelected(int(mcq_bank_home::allFilters().indexOf(filter)));
    QPointer<TestCategoryStore> store = store_;
    if (!store) co_return;
    auto apply = store->statusCategoryFilter(this, mcq_bank_home::filterLabel(filter));
    co_await std::move(apply);
}

void McqBankHomeScreen::resetChapters() {
    chapterCache_.clear();
    expanded_.clear();
    rebuildList();
}

void McqBankHomeScreen::toggleExpand(const TestCategoryModel& subject) {
    const QString sid = subject.sid.value_or(QString());
    if (sid.isEmpty()) return;
    Haptics::selection();
    const bool opening = !expanded_.contains(sid);
    if (opening) expanded_.insert(sid);
    else expanded_.remove(sid);
    const bool fetch = opening && !chapterCache_.contains(sid) && !loadingSubjects_.contains(sid);
    if (fetch) loadingSubjects_.insert(sid);
    justToggled_ = sid;
    rebuildList();
    if (fetch) startTask(QStringLiteral("MCQ bank chapters"), fetchChapters(sid));
}

QCoro::Task<void> McqBankHomeScreen::fetchChapters(QString sid) {
    QPointer<McqBankHomeScreen> self(this);
    std::optional<QList<TestSubCategoryModel>> chapters;
    try {
        auto list = chaptersOf(sid);
        chapters = co_await std::move(list);
    } catch (const std::exception& error) {
        // The open card says its chapters could not be read; opening it again asks once more.
        qCWarning(lcMcqBank) << "chapters of" << sid << "failed:" << error.what();
    }
    if (!self) co_return;
    if (chapters) chapterCache_.insert(sid, *chapters);
    if (chapters) unreadChapters_.remove(sid);
    else unreadChapters_.insert(sid);
    loadingSubjects_.remove(sid);
    rebuildList();
    returnToPlace();
}

void McqBankHomeScreen::openChapter(const TestCategoryModel& subject, const TestSubCategoryModel& chapter) {
    Haptics::medium();
    open(mcq_bank::chapterScreenRoute(), mcq_bank_home::chapterArguments(subject, chapter, statusFilter_));
}

// The cards the student had open open again, with their chapters fetched afresh: the solved
// counts changed.
void McqBankHomeScreen::onTopicAccuracyBump() {
    if (!store_) return;
    startTask(QStringLiteral("MCQ bank reload after practice"), reloadKeepingPlace(true));
}

// A reload under way keeps the place it took before the list went: the scroll and the keys of
// the page as it stands then are the reload's, not the student's.
McqBankHomeScreen::Place McqBankHomeScreen::currentPlace() const {
    Place place = goBackTo_ ? *goBackTo_ : Place{{}, pageScroll_ ? pageScroll_->verticalScrollBar()->value() : 0, lastKeys_};
    place.open += expanded_;
    place.open += reopening_;
    return place;
}

QCoro::Task<void> McqBankHomeScreen::reloadKeepingPlace(bool fromServer) {
    QPointer<McqBankHomeScreen> self(this);
    QPointer<TestCategoryStore> store = store_;
    if (!store) co_return;
    // A second reload before the first is back keeps the place the first one took.
    if (!goBackTo_) goBackTo_ = currentPlace();
    reopening_ += goBackTo_->open;
    reopening_ += expanded_;
    resetChapters();
    if (fromServer) {
        auto fresh = store->onTestApiCall(this, true);
        co_await std::move(fresh);
    } else {
        auto load = loadScope();
        co_await std::move(load);
    }
    if (!self) co_return;
    reopen(std::exchange(reopening_, {}));
}

void McqBankHomeScreen::takePlaceOfEarlierPage() {
    // The newest other bank page of the window: the one the student left to get here.
    McqBankHomeScreen* earlier = nullptr;
    for (McqBankHomeScreen* page : window()->findChildren<McqBankHomeScreen*>())
        if (page != this && page->started_) earlier = page;
    if (!earlier) return;
    goBackTo_ = earlier->currentPlace();
    reopening_ = goBackTo_->open;
}

void McqBankHomeScreen::reopen(const QSet<QString>& sids) {
    QStringList fetch;
    for (const TestCategoryModel& subject : store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{}) {
        const QString sid = subject.sid.value_or(QString());
        if (sid.isEmpty() || !sids.contains(sid)) continue;
        expanded_.insert(sid);
        if (chapterCache_.contains(sid) || loadingSubjects_.contains(sid)) continue;
        loadingSubjects_.insert(sid);
        fetch.append(sid);
    }
    rebuildList();
    for (const QString& sid : fetch) startTask(QStringLiteral("MCQ bank chapters"), fetchChapters(sid));
    returnToPlace();
}

void McqBankHomeScreen::returnToPlace() {
    if (!goBackTo_ || !isVisible() || listState_ != QLatin1String("list") || !loadingSubjects_.isEmpty() || !reopening_.isEmpty()) return;
    const Place place = *std::exchange(goBackTo_, std::nullopt);
    // Unless the student has moved the keys meanwhile: they are on the page, or where its
    // hand-on to its first control put them.
    if (keysAreFree() && !place.keys.isEmpty()) place.keys.restoreIn(this);
    applyScrollBack(place.scroll, 0);
}

bool McqBankHomeScreen::keysAreFree() {
    QWidget* now = window()->focusWidget();
    return !now || now == this || !now->isVisible() || now == PageFocus::firstControlOf(this) || !isAncestorOf(now);
}

// A reply that comes after the page was put back as the student left it (the catalogue read
// afresh from the server, another subject's chapters) rebuilds the list under the keys: they go
// on to the same row of the new list, and the page stays where it stood. A reload under way
// gives the keys back itself once it is done.
void McqBankHomeScreen::giveListKeysBack() {
    if (!listKeys_ || listState_ != QLatin1String("list")) return;
    const Place kept = *std::exchange(listKeys_, std::nullopt);
    if (goBackTo_ || !keysAreFree()) return;
    if (QWidget* body = pageScroll_ ? pageScroll_->widget() : nullptr; body && body->layout()) body->layout()->activate();
    if (kept.keys.restoreIn(this)) applyScrollBack(kept.scroll, 0);
}

// The list's height comes with the next layout pass: the value is set again until it holds.
void McqBankHomeScreen::applyScrollBack(int scroll, int tries) {
    if (!pageScroll_) return;
    QScrollBar* bar = pageScroll_->verticalScrollBar();
    if (QWidget* body = pageScroll_->widget(); body && body->layout()) body->layout()->activate();
    bar->setValue(scroll);
    if (bar->value() == std::min(scroll, bar->maximum()) && bar->maximum() >= scroll) return;
    if (tries >= 10) return;
    QTimer::singleShot(20, this, [this, scroll, tries] { applyScrollBack(scroll, tries + 1); });
}

void McqBankHomeScreen::refreshSubjectViews() {
    // The sections over the shown subjects follow the list.
    hero_->setOpen(heroOpen_, true);
    insights_->setOpen(insightsOpen_, true);
    rebuildList();
}

void McqBankHomeScreen::rebuildList() {
    const QString toggled = std::exchange(justToggled_, QString());
    const bool online = !store_ || store_->isConnected();
    if (!online) {
        if (!offline_) {
            offline_ = new NoInternetScreen(ConnectivitySources::app(), this);
            stack_->addWidget(offline_);
        }
        stack_->setCurrentWidget(offline_);
        listState_ = QStringLiteral("offline");
        return;
    }
    stack_->setCurrentWidget(content_);
    placeScopeBar();
    // A card opened keeps the focus on its new header, with its ring when the keys had put it
    // there. The header is already where the student sees it, so it is not scrolled to (the new
    // card is not laid out yet, and a scroll to it would take the page to its top).
    QString focusedSid;
    Qt::FocusReason focusReason = Qt::MouseFocusReason;
    for (SubjectCard* card : cards_)
        if (card->header()->hasFocus()) {
            focusedSid = card->property("sid").toString();
            if (Tappable::focusRingShown(card->header())) focusReason = Qt::ShortcutFocusReason;
        }
    // The focus leaves the old list before it is hidden: a hidden control hands the focus on to
    // the next one in reading order, and the page scrolled that one (the top of the page) into
    // view, so a subject opened by a click or a key jumped away from under the pointer.
    if (QWidget* focused = QApplication::focusWidget(); focused && listHolds(focused)) {
        if (focusedSid.isEmpty())
            listKeys_ = Place{{}, pageScroll_->verticalScrollBar()->value(), FocusReturn::capture(this, Tappable::focusRingShown(focused))};
        focused->clearFocus();
    }
    // The old list goes at once (it is deleted when control returns to the event loop).
    for (int i = 0; i < listColumn_->count(); ++i)
        if (QWidget* old = listColumn_->itemAt(i)->widget()) old->hide();
    clearLayout(listColumn_);
    cards_.clear();
    QWidget* column = filterBar_->parentWidget();
    if (store_ && store_->isLoading()) {
        listState_ = QStringLiteral("loading");
        listColumn_->addWidget(loadingState(column));
        return;
    }
    const QList<TestCategoryModel> shown = store_ ? store_->filtterTestcategory() : QList<TestCategoryModel>{};
    if (shown.isEmpty()) {
        listState_ = QStringLiteral("empty");
        listColumn_->addWidget(emptyState(column));
        return;
    }
    listState_ = QStringLiteral("list");
    for (const TestCategoryModel& subject : shown) {
        const QString sid = subject.sid.value_or(QString());
        SubjectCard::Props props{subject, !sid.isEmpty() && expanded_.contains(sid), loadingSubjects_.contains(sid),
                                 chapterCache_.contains(sid) ? std::optional(chapterCache_.value(sid)) : std::nullopt,
                                 !sid.isEmpty() && sid == toggled, unreadChapters_.contains(sid)};
        auto* card = new SubjectCard(props, [this, subject] { toggleExpand(subject); },
                                     [this, subject](const TestSubCategoryModel& chapter) { openChapter(subject, chapter); }, column);
        card->setProperty("sid", sid);
        cards_.append(card);
        listColumn_->addWidget(card);
        // Shown now, not when Qt gets round to it: a layout pass in between would find the old
        // cards gone and no new ones, and the page, for that moment shorter than its window,
        // went back to its top.
        card->show();
        if (!focusedSid.isEmpty() && sid == focusedSid) card->header()->setFocus(focusReason);
    }
    giveListKeysBack();
}

bool McqBankHomeScreen::listHolds(const QWidget* widget) const {
    for (const SubjectCard* card : cards_)
        if (card == widget || card->isAncestorOf(widget)) return true;
    return false;
}

void McqBankHomeScreen::open(const QString& route, const QVariantMap& arguments) {
    kit_host::openRoute(this, route, arguments.isEmpty() ? QVariant() : QVariant(arguments));
}

void McqBankHomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

bool McqBankHomeScreen::focusNextPrevChild(bool next) {
    return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next);
}
