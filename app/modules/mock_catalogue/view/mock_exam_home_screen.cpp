/*
 * Shows the mock home page: five collapsible insight cards fed by one bundle, then the scheduled
 * mocks and the categories of the chosen scope. The constructor builds the frame and draws it
 * empty; the first show event starts the loads. Each load is a static coroutine that holds the
 * page through a QPointer, stores its answer in a member and calls the matching refresh method,
 * which rebuilds its section from members alone. An ordinary bundle load starts the schedule load
 * when it ends. Taps leave through openRoute, directly or after a sheet or a paper lookup.
 */
#include "app/modules/mock_catalogue/view/mock_exam_home_screen.h"

#include <QShowEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/store/category_rails.h"
#include "app/modules/mock_catalogue/store/mock_paper_finder.h"
#include "app/modules/mock_catalogue/store/mock_home_cards.h"
#include "app/modules/mock_catalogue/view/insight_card.h"
#include "app/modules/mock_catalogue/view/mock_home_card_bodies.h"
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/mock_catalogue/view/segmented_pill.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/mock/mock_services.h"
#include "app/services/progress/student_activity.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcMockHome, "app.mock_catalogue.home")

namespace {
namespace mock_home_view {

// Names the tour both to the prompt that offers it and to the walkthrough service that runs it, so
// the two must go on sharing this one id.
const QString kHomeTourId = QStringLiteral("mock_exam_home");

// One insight card: its key indexes both cards_ and expanded_ and, with "Card" appended, becomes
// the widget's object name.
struct CardEntry {
    QString key;
    QString icon;
    InsightCard::ColorFor tint;
};
// The order here is the order on the page and must also match the tour stops after the first,
// since the constructor pairs cards and stops by position. refreshCards looks cards up by these
// literal keys, so a renamed key has to change there too.
const QList<CardEntry> kCards{{QStringLiteral("upcoming"), QStringLiteral("event"), &AppTokens::danger},
                             {QStringLiteral("performance"), QStringLiteral("insights"), &AppTokens::accent},
                             {QStringLiteral("recommended"), QStringLiteral("auto_awesome"), &AppTokens::success},
                             {QStringLiteral("trajectory"), QStringLiteral("show_chart"), &AppTokens::warning},
                             {QStringLiteral("weakTopics"), QStringLiteral("psychology"), &AppTokens::danger}};

// The scope as the bundle request takes it. The category store is told the same choice as two
// opposite booleans instead, see categoryLoad.
QString scopeKey(bool neetSs) { return neetSs ? QStringLiteral("neet") : QStringLiteral("ini"); }

// The pull-to-refresh spinner of this page is drawn a little heavier than the kit's.
constexpr double kPullStroke = 2.5;

// An already finished task, returned by the load methods when their service or store is not found,
// so that callers can await or start the result without a special case.
QCoro::Task<void> mockHomeNoLoad() { co_return; }

// What the guided tour says at each stop: the tour key, the section's title and the text.
struct TourStop {
    QString key;
    QString title;
    QString text;
};
// Six stops: the scope control first, then the cards in the order of kCards. The list is built on
// the first call and shared by the constructor, which registers the targets, and runTourOffer,
// which passes on the same keys.
const QList<TourStop>& tourStops() {
    static const QList<TourStop> stops{
        {QStringLiteral("mockHome.scope"), QStringLiteral("Exam scope"),
         QStringLiteral("Switch between NEET SS and INI-SS-ET to filter the category list + every card above to only the mocks that count for your target exam.")},
        {QStringLiteral("mockHome.upcoming"), {},
         QStringLiteral("Scheduled mocks land here first. Live mocks are time-bound — open this section daily so you don't miss the start window.")},
        {QStringLiteral("mockHome.performance"), {},
         QStringLiteral("Your overall mock performance — accuracy, readiness index, predicted rank. Tap any chip to drill into the contributing attempts.")},
        {QStringLiteral("mockHome.recommended"), {},
         QStringLiteral("AI-picked next mock based on what you're weakest on right now. One tap → the matched paper.")},
        {QStringLiteral("mockHome.trajectory"), QStringLiteral("Score Trajectory"),
         QStringLiteral("Last 5 mocks plotted against your target score. Category dropdown narrows the line to one subject — spot upward or downward trends fast.")},
        {QStringLiteral("mockHome.weakTopics"), {},
         QStringLiteral("Weakest topics across every mock you've taken. Tap a topic to launch a focused MCQ drill of just those questions.")},
    };
    return stops;
}

// Drops the value the pushed page returns, turning the navigator's task into the plain void task
// that openRoute starts.
QCoro::Task<void> awaitRoute(QCoro::Task<QVariant> push) { co_await std::move(push); }

// A category as one tappable card: name, subtitle, the count line and a chevron.
QWidget* categoryRow(const TestCategoryModel& c, std::function<void()> onTap, QWidget* parent) {
    const QString name = c.categoryName.value_or(QStringLiteral("(unnamed)"));
    const QString counts = category_rails::countLine(c);
    auto* row = new TappableRow(name + QStringLiteral(", ") + counts, std::move(onTap), parent);
    row->setObjectName(QStringLiteral("categoryRow"));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, row);
    // Lets clicks fall through the drawn card to the row beneath it, which is the widget that
    // carries the tap handler.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(card);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* title = new KitText(name, &AppTokens::titleSm, card);
    title->setMaxLines(2);
    texts->addWidget(title);
    // A subtitle of nothing but blanks counts as missing, so it leaves no empty line between the
    // name and the counts.
    if (const QString sub = c.subtitle.value_or(QString()); !sub.trimmed().isEmpty()) {
        auto* subtitle = new KitText(sub, &AppTokens::body, card);
        subtitle->setSingleLine();
        texts->addWidget(subtitle);
    }
    texts->addWidget(new KitText(counts, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, card));
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    return row;
}

// The header of a rail: title, a pill with its count, and the subtitle under them.
QWidget* railHeader(const CategoryRail& rail, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, Space::s4, 0, 0);
    column->setSpacing(Space::s2);
    auto* line = new QHBoxLayout;
    line->setSpacing(Space::s8);
    auto* title = new KitText(rail.title, &AppTokens::titleMd, box);
    title->setSingleLine();
    title->setObjectName(QStringLiteral("railTitle"));
    line->addWidget(title);
    line->addWidget(mock_view_parts::tonePill(QString::number(rail.categories.size()), MockTone::accent, box));
    line->addStretch();
    column->addLayout(line);
    column->addWidget(new KitText(rail.subtitle, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, box));
    return box;
}

QWidget* sectionHeading(const QString& text, QWidget* parent) {
    auto* heading = new KitText(text, &AppTokens::titleMd, parent);
    heading->setObjectName(QStringLiteral("sectionHeading"));
    return heading;
}

// The filter sheet stands at most 60 % of the window's height: its list is as tall as its rows
// up to what that leaves under the heading, and scrolls beyond. It follows the window's resizes.
class TrajectorySheetFit : public QObject {
public:
    static constexpr double kWindowShare = 0.6;

    // Becomes a child of the sheet and so lives exactly as long as it; Qt drops the event filters
    // when the object is destroyed. The list's height must already be fixed by now, because fit()
    // reads its maximum height.
    TrajectorySheetFit(QWidget* sheet, QScrollArea* list, QWidget* body, QWidget* window)
        : QObject(sheet), sheet_(sheet), list_(list), body_(body), window_(window) {
        if (window_) window_->installEventFilter(this);
        sheet_->installEventFilter(this);
        fit();
    }

    // Measured again once shown: the rows take the text size of the overlay that holds them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Two events matter: the window's resize and the sheet's own show. The answer is always
        // false, so this only watches and both widgets still handle their events.
        if ((watched == window_ && event->type() == QEvent::Resize) || (watched == sheet_ && event->type() == QEvent::Show)) fit();
        return false;
    }

private:
    // Gives the list the smaller of its rows' height and the room left. With a window 800 high the
    // sheet may take 480; if margins and heading need 70, the list gets 410 for 900 of rows, but
    // just 200 for 200 of rows.
    void fit() {
        const int rows = body_->sizeHint().height();
        // With no window to measure against there is no cap, and the list is simply as tall as its
        // rows.
        if (!window_) {
            list_->setFixedHeight(rows);
            return;
        }
        // What the sheet draws besides its list: its margins, heading and spacing.
        const int chrome = sheet_->layout()->sizeHint().height() - list_->maximumHeight();
        // The list's own fixed height was subtracted above, so a repeated fit finds the same
        // surroundings: a hint of 480 with the list at 410 gives 70 again.
        const int room = int(window_->height() * kWindowShare) - chrome;
        // In a very low window the room can turn negative; the list then shrinks to 0 rather than
        // being given a negative height.
        list_->setFixedHeight(std::max(0, std::min(rows, room)));
    }

    QWidget* sheet_;
    QScrollArea* list_;
    QWidget* body_;
    // Guarded because the window is not owned here and may be gone first; the sheet, list and body
    // belong to the same widget tree as this object.
    QPointer<QWidget> window_;
};

// The trajectory filter's sheet: "All categories", then every category; closes with the
// chosen row's id and label.
QWidget* filterSheet(const QList<TestCategoryModel>& categories, const QString& selectedId, QWidget* window) {
    // Created without a parent: runFilterSheet hands it to the overlay, or deletes it if the page
    // is already gone.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("trajectoryFilterSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    column->setSpacing(Space::s4);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitText(QStringLiteral("Filter trajectory"), &AppTokens::titleMd, sheet), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close"), sheet);
    QObject::connect(close, &IconButton::clicked, sheet, [sheet] { Overlays::close(sheet); });
    head->addWidget(close);
    column->addLayout(head);
    auto scroll = PageScroll::make(sheet, QMargins(), Space::s2);
    auto addRow = [&](const QString& id, const QString& label, bool selected) {
        // Closing with a two-element list is how a choice is told from a dismissal: runFilterSheet
        // acts only on a result of exactly two strings.
        auto* row = new TappableRow(label, [sheet, id, label] { Overlays::close(sheet, QStringList{id, label}); }, scroll.body);
        row->setCheckable(true);
        row->setChecked(selected);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        line->setSpacing(Space::s12);
        line->addWidget(new KitIconView(selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"), 20,
                                        selected ? &AppTokens::accent : &AppTokens::muted, row));
        auto* text = new KitText(label, [selected](const QObject* o) {
            TextStyle s = AppTokens::body(o);
            if (selected) s.font.setWeight(QFont::Bold);
            return s;
        }, row);
        text->setSingleLine();
        line->addWidget(text, 1);
        scroll.column->addWidget(row);
    };
    // "All categories" is the row with the empty id, the same value that filterId_ holds when no
    // filter is set.
    addRow(QString(), QStringLiteral("All categories"), selectedId.isEmpty());
    auto* divider = new QWidget(scroll.body);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, AppTokens::border(sheet));
    divider->setPalette(palette);
    scroll.column->addWidget(divider);
    for (const TestCategoryModel& c : categories) {
        const QString id = category_rails::openIdOf(c);
        // The empty check keeps a category without an id from being marked as chosen together with
        // "All categories".
        addRow(id, c.categoryName.value_or(QStringLiteral("(unnamed)")), !selectedId.isEmpty() && selectedId == id);
    }
    // Must come before the fit object is made. A fresh widget's maximum height is Qt's huge
    // default, and subtracting that in fit() would give a meaningless room; with 0 the first
    // measurement counts only what surrounds the list.
    scroll.area->setFixedHeight(0);
    column->addWidget(scroll.area);
    new TrajectorySheetFit(sheet, scroll.area, scroll.body, window);
    return sheet;
}

}  // namespace mock_home_view
}  // namespace

using namespace mock_home_view;

// Both pointers may be null; the getters below then look them up in the scope. The order inside
// matters: cards, scope control and section hosts must exist before the three refresh calls at the
// end, which use them without a check.
MockExamHomeScreen::MockExamHomeScreen(MockServices* services, TestCategoryStore* categories, QWidget* parent)
    : QWidget(parent), services_(services), categories_(categories) {
    setObjectName(QStringLiteral("mockExamHomeScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* coach = new IconButton(QStringLiteral("psychology"), &AppTokens::accent, QStringLiteral("Corvane"), this);
    connect(coach, &IconButton::clicked, this, [this] {
        Haptics::selection();
        openRoute(QStringLiteral("brainhome"));
    });
    auto* search = new IconButton(QStringLiteral("search"), &AppTokens::ink, QStringLiteral("Search mocks"), this);
    connect(search, &IconButton::clicked, this, [this] {
        Haptics::selection();
        openRoute(QStringLiteral("globalSearch"), QVariantMap{{QStringLiteral("preFilter"), QStringLiteral("mock")}});
    });
    // A timed challenge over the student's wrong mock answers (every mock: no mock id).
    auto* speed = new IconButton(QStringLiteral("bolt"), &AppTokens::warning, QStringLiteral("Speed Challenge (your wrong mock answers)"), this);
    speed->setObjectName(QStringLiteral("speedChallengeButton"));
    connect(speed, &IconButton::clicked, this, [this] {
        openRoute(challenges::launcherRoute(), ChallengeSource::mockWrong(QString(), QStringLiteral("Mock Wrong Answers")).toArguments());
    });
    auto* reload = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    connect(reload, &IconButton::clicked, this, [this] {
        Haptics::selection();
        refresh();
    });
    root->addWidget(mock_view_parts::appBar(this, QStringLiteral("Mock Exams"), {speed, coach, search, reload}));

    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s12);
    QVBoxLayout* inner = mock_view_parts::centredColumn(scroll, this, Space::s12);
    QWidget* column = inner->parentWidget();
    for (const CardEntry& entry : kCards) {
        // Every card starts collapsed, so the first refreshCards call sets five heads and no
        // bodies.
        expanded_.insert(entry.key, false);
        // The key is copied into the callback, since the loop's entry is not to be relied on when
        // the tap comes.
        auto* card = new InsightCard(entry.icon, entry.tint, [this, key = entry.key] { toggle(key); }, column);
        card->setObjectName(entry.key + QStringLiteral("Card"));
        cards_.insert(entry.key, card);
        inner->addWidget(card);
    }
    inner->addSpacing(Space::s4);
    inner->addWidget(sectionHeading(QStringLiteral("Mock exam categories"), column));
    // Index 0 stands for NEET SS here, in the handler below and in setNeetSs; reordering the
    // labels means changing all three.
    scope_ = new SegmentedPill({QStringLiteral("NEET SS"), QStringLiteral("INI-SS-ET")}, 0, column);
    scope_->setObjectName(QStringLiteral("scopeControl"));
    connect(scope_, &SegmentedPill::chosen, this, [this](int index) { setNeetSs(index == 0); });
    inner->addWidget(scope_);

    // The schedules and categories each get a host widget with its own column, so one section can
    // be emptied and rebuilt, or hidden, without touching its neighbours.
    schedulesHost_ = new QWidget(column);
    schedulesColumn_ = new QVBoxLayout(schedulesHost_);
    schedulesColumn_->setContentsMargins(0, 0, 0, 0);
    schedulesColumn_->setSpacing(Space::s12);
    inner->addWidget(schedulesHost_);
    categoriesHost_ = new QWidget(column);
    categoriesColumn_ = new QVBoxLayout(categoriesHost_);
    categoriesColumn_->setContentsMargins(0, 0, 0, 0);
    categoriesColumn_->setSpacing(Space::s8);
    inner->addWidget(categoriesHost_);
    // Takes up the spare height at the bottom, so that short content stays at the top of the page.
    scroll.column->addStretch();
    // Pulling past the top (wheel or touchpad), F5 or Ctrl+R reload the bundle and the categories
    // and keep the spinner up until both are back.
    pull_ = new AppRefresh([this] { return runPullRefresh(QPointer<MockExamHomeScreen>(this)); }, scroll.area, this);
    pull_->setObjectName(QStringLiteral("homePull"));
    pull_->setIndicatorStroke(kPullStroke);
    root->addWidget(pull_, 1);
    // From anywhere in the window while this page is on top, not only from the list.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        new QShortcut(keys, this, pull_, &AppRefresh::refresh, Qt::WindowShortcut);

    const QList<TourStop>& stops = tourStops();
    // Anchor i belongs to stop i: the scope control to "mockHome.scope", then the cards to the
    // stops that bear their keys.
    QList<QWidget*> anchors{scope_};
    for (const CardEntry& entry : kCards) anchors.append(cards_.value(entry.key));
    TourHost* tour = TourHost::of(this);
    // Without a tour host the condition fails at once and nothing is registered. The two size
    // checks keep the index inside both lists should one of them grow alone.
    for (int i = 0; tour && i < stops.size() && i < anchors.size(); ++i) tour->registerTarget(stops[i].key, anchors[i], stops[i].title, stops[i].text);

    // A first drawing without a bundle or schedules, so the page has its heads and empty states
    // before showEvent starts any load.
    refreshCards();
    refreshSchedules();
    refreshCategories();
}

// Only a found service is kept. A null result is looked up again on the next call, so a call made
// before the page stands in its scope does no lasting harm; callers must still check for null.
MockServices* MockExamHomeScreen::services() {
    if (!services_) services_ = AppScope::find<MockServices>(this);
    return services_;
}

// Works like services(): the store is searched for again until it is found, and callers handle
// null.
TestCategoryStore* MockExamHomeScreen::categoryStore() {
    if (!categories_) categories_ = AppScope::find<TestCategoryStore>(this);
    return categories_;
}

// The first load waits for the page to be on screen: its scope is known only then. Coming back
// to the page (from a mock just submitted or paused) reads the scheduled mocks and the categories
// again, so their registered and submitted figures, their buttons and each category's attempted
// count follow the attempt; after a submission the bundle too (its mocks taken, average, trend),
// past the service's short-lived copy, which predates the submission.
void MockExamHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Spontaneous show events come from the window system, for example when a minimised window
        // is restored. They are not a return to the page, so they reload nothing.
        if (event->spontaneous()) return;
        loadCategoryList();
        MockServices* s = services();
        // Without a new submission the schedules are read directly. If the services are missing
        // the stale mark stays set, so a later return can still act on it.
        if (!bundleStale_ || !s) return loadSchedules();
        bundleStale_ = false;
        // Has to precede loadBundle, which could otherwise be answered from the copy made before
        // the submission.
        s->homeBundles().invalidateBundle();
        loadBundle();  // the schedules follow it
        return;
    }
    // Set before any of the work below, so a further show event takes the return path above and
    // the followers are registered only once.
    started_ = true;
    // A submission only sets the mark, since this page may be covered by the exam at that moment;
    // the reload waits for the next show event.
    StudentActivity::follow(this, StudentActivity::Kind::attemptSubmitted, [this] { bundleStale_ = true; });
    mock_view_parts::redrawOnStore(categoryStore(), this, TestCategoryStore::Field::alltestcategory, [this] { refreshCategories(); });
    // Drawn again although the constructor already did so: the store may not have been reachable
    // then, and its list may already be filled.
    refreshCategories();
    loadCategoryList();
    loadBundle();
    // The delayed offer can outlive the page, hence the guarded pointer; runTourOffer also checks
    // that the page is still visible when the time comes.
    QPointer<MockExamHomeScreen> self(this);
    Clock::singleShot(1200, this, [self] {
        if (self) startTask(QStringLiteral("mock home tour offer"), runTourOffer(self));
    });
}

// ---- loads ------------------------------------------------------------------------------------

void MockExamHomeScreen::loadBundle() { startTask(QStringLiteral("mock home bundle"), bundleLoad()); }

// An ordinary function that returns a coroutine's task. The loading state is set and drawn before
// the task is returned, and no suspended frame holds a bare pointer to the page.
QCoro::Task<void> MockExamHomeScreen::bundleLoad() {
    MockServices* s = services();
    if (!s) return mockHomeNoLoad();
    bundleLoading_ = true;
    refreshCards();
    ++bundleLoads_;
    // The current trajectory filter goes along, so a reload or a change of scope keeps the chosen
    // category.
    return runBundleLoad(QPointer<MockExamHomeScreen>(this), s, filterId_, scopeKey(neetSs_), false);
}

// Static, with its arguments by value, because the page can be destroyed while the answer is
// awaited. The services pointer is used only before the wait, and members only after self has been
// checked. forFilter tells which of the two loading flags this call has to clear.
QCoro::Task<void> MockExamHomeScreen::runBundleLoad(QPointer<MockExamHomeScreen> self, MockServices* services, QString categoryId,
                                                    QString scope, bool forFilter) {
    std::optional<MockExamHomeBundle> answer;
    bool failed = false;
    try {
        auto request = services->homeBundles().homeBundle(categoryId, scope);
        answer = co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcMockHome) << "home bundle failed:" << e.what();
        failed = true;
    }
    // Nothing below may run for a destroyed page; this is the first step after the wait that needs
    // it.
    if (!self) co_return;
    // A filter load replaces the whole bundle too, but it leaves bundleLoading_ to the ordinary
    // load it may overlap with, and it does not start the schedules.
    if (forFilter) {
        if (!failed) self->bundle_ = std::move(answer);
        self->filterLoading_ = false;
        self->refreshCards();
        co_return;
    }
    // On failure the bundle last shown stays, and the cards merely leave their loading state.
    if (!failed) self->bundle_ = std::move(answer);
    self->bundleLoading_ = false;
    self->refreshCards();
    // Runs after a failed bundle as well, so the scheduled mocks do not depend on the bundle's
    // success.
    self->loadSchedules();
}

void MockExamHomeScreen::loadSchedules() {
    // One schedule read at a time: a request made while another is under way is dropped, not
    // queued.
    if (schedulesLoading_) return;
    MockServices* s = services();
    if (!s) return;
    schedulesLoading_ = true;
    ++scheduleLoads_;
    startTask(QStringLiteral("mock home schedules"), runScheduleLoad(QPointer<MockExamHomeScreen>(this), s));
}

QCoro::Task<void> MockExamHomeScreen::runScheduleLoad(QPointer<MockExamHomeScreen> self, MockServices* services) {
    QList<MockScheduleData> list;
    bool ok = true;
    try {
        auto request = services->schedule().list(20);
        list = co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcMockHome) << "schedule list failed:" << e.what();
        ok = false;
    }
    if (!self) co_return;
    // A failed read keeps the cards already on the page. An empty but successful answer does
    // replace them, and refreshSchedules then hides the section.
    if (ok) {
        self->schedules_ = std::move(list);
        self->refreshSchedules();
    }
    // Cleared after success and failure alike; if it stayed set, loadSchedules would turn away
    // every later request.
    self->schedulesLoading_ = false;
}

void MockExamHomeScreen::loadCategoryList() { startTask(QStringLiteral("mock home categories"), categoryLoad()); }

// The answer does not come back through this task's value: the store fills its list, and the
// follower set up in showEvent redraws the rows.
QCoro::Task<void> MockExamHomeScreen::categoryLoad() {
    TestCategoryStore* store = categoryStore();
    if (!store) return mockHomeNoLoad();
    // Exactly one of the two flags is true: NEET SS gives true and false, INI-SS-ET false and
    // true.
    return store->onCategoryMockExams(this, neetSs_, !neetSs_);
}

// The app bar button's reload. It starts the same two loads as a pull but waits for neither, so
// the pull spinner does not show; the schedules follow at the end of the bundle load.
void MockExamHomeScreen::refresh() {
    if (MockServices* s = services()) s->homeBundles().invalidateBundle();
    loadBundle();
    loadCategoryList();
}

void MockExamHomeScreen::pullRefresh() { pull_->refresh(); }

bool MockExamHomeScreen::refreshing() const { return pull_->refreshing(); }

// Both loads start at once; the spinner waits for the two of them. The schedules that the
// bundle load starts last are not waited for.
QCoro::Task<void> MockExamHomeScreen::runPullRefresh(QPointer<MockExamHomeScreen> self) {
    if (!self) co_return;
    // The service's copy has to go before bundleLoad asks, otherwise the pull could bring back the
    // same figures.
    if (MockServices* s = self->services()) s->homeBundles().invalidateBundle();
    auto bundle = self->bundleLoad();
    auto categories = self->categoryLoad();
    // QCoro tasks run from the moment they are called, so waiting for one after the other costs no
    // more than the slower: 2 and 3 seconds take 3 in all, not 5.
    co_await std::move(bundle);
    co_await std::move(categories);
}

void MockExamHomeScreen::setNeetSs(bool neetSs) {
    // Choosing the scope already shown causes no vibration, redraw or request.
    if (neetSs == neetSs_) return;
    Haptics::selection();
    neetSs_ = neetSs;
    scope_->setSelected(neetSs ? 0 : 1);
    // Both sections are redrawn from the data at hand before the requests go out: the upcoming
    // card and the category rails read neetSs_ themselves and so follow the tap at once.
    refreshCards();
    refreshCategories();
    loadCategoryList();
    loadBundle();
}

void MockExamHomeScreen::setTrajectoryCategory(const QString& id, const QString& label) {
    // Picking the row already chosen in the sheet costs no request.
    if (id == filterId_) return;
    MockServices* s = services();
    // Leaves before the filter members change, so the label never names a category for which
    // nothing was requested.
    if (!s) return;
    Haptics::selection();
    filterId_ = id;
    filterLabel_ = label;
    // A flag apart from bundleLoading_, and only the trajectory body is given it; the other four
    // cards do not switch to a loading state for a filter change.
    filterLoading_ = true;
    refreshCards();
    ++bundleLoads_;
    startTask(QStringLiteral("mock home filter"), runBundleLoad(QPointer<MockExamHomeScreen>(this), s, id, scopeKey(neetSs_), true));
}

// ---- the tour -----------------------------------------------------------------------------------

QCoro::Task<void> MockExamHomeScreen::runTourOffer(QPointer<MockExamHomeScreen> self) {
    // The offer comes some time after the first show, so it is dropped if the student has moved on
    // to another page in the meantime.
    if (!self || !self->isVisible()) co_return;
    auto asked = maybePromptForTutorial(self, kHomeTourId, QStringLiteral("Take a quick tour of Mock Exams?"),
                                        QStringLiteral("45 seconds. We'll walk you through Scope, Upcoming, Performance, AI-recommended next "
                                                       "mock, Score Trajectory, and weak-topic drills."));
    const bool yes = co_await std::move(asked);
    // The page is tested again because the prompt can stay open for any length of time and the
    // page may go away under it.
    if (!yes || !self) co_return;
    // A tour that fails to start is only logged; the page works on without it.
    try {
        QStringList keys;
        for (const TourStop& stop : tourStops()) keys.append(stop.key);
        WalkthroughService::TourStart start = TourHost::tourStart(self, keys, keys);
        start.featureId = kHomeTourId;
        start.version = 2;
        WalkthroughService::instance().safeStart(std::move(start));
    } catch (const std::exception& e) {
        qCDebug(lcMockHome).noquote() << QStringLiteral("[walkthrough] mock exam home tour failed: ") + QString::fromUtf8(e.what());
    }
}

// ---- sections -----------------------------------------------------------------------------------

void MockExamHomeScreen::toggle(const QString& key) {
    Haptics::selection();
    // A key that was never inserted reads as false, so the first tap opens the card. The value
    // lives here and not in the card, which lets refreshCards rebuild bodies without losing what
    // is open.
    expanded_[key] = !expanded_.value(key);
    refreshCards();
}

// Redraws all five cards from bundle_, the scope, the filter and the loading flags. It requests
// nothing, so any method that changes one of these can call it at any time.
void MockExamHomeScreen::refreshCards() {
    using namespace mock_home_cards;
    namespace bodies = mock_home_card_bodies;
    // With no bundle yet these are empty lists and, below, empty optionals; the head and body
    // builders get those together with bundleLoading_ and never see the missing bundle itself.
    const QList<MockExamUpcoming> upcoming = bundle_ ? bundle_->upcoming : QList<MockExamUpcoming>{};
    const QList<MockExamWeakTopic> weak = bundle_ ? bundle_->weakTopics : QList<MockExamWeakTopic>{};
    const auto performance = bundle_ ? bundle_->performance : std::nullopt;
    const auto recommendation = bundle_ ? bundle_->nextRecommended : std::nullopt;
    const auto trajectory = bundle_ ? bundle_->trajectory : std::nullopt;

    const Head up = upcomingHead(upcoming, neetSs_);
    // The subscript would insert a null entry for an unknown key, and the call on it would crash.
    // The constructor therefore fills cards_ from kCards before this method first runs.
    cards_["upcoming"]->setHead(up.title, up.subtitle);
    cards_["performance"]->setHead(QStringLiteral("Your mock performance"), performanceSubtitle(performance, bundleLoading_));
    cards_["recommended"]->setHead(QStringLiteral("Next recommended mock"), recommendedSubtitle(recommendation, bundleLoading_));
    cards_["trajectory"]->setHead(QStringLiteral("Score trajectory"), trajectorySubtitle(trajectory));
    cards_["weakTopics"]->setHead(QStringLiteral("Weak topics from mocks"), weakTopicsSubtitle(weak));

    QPointer<MockExamHomeScreen> self(this);
    auto bodyOf = [&](const QString& key) -> QWidget* {
        // A collapsed card gets a null body, so the body widgets of closed cards are not built at
        // all.
        if (!expanded_.value(key)) return nullptr;
        InsightCard* card = cards_.value(key);
        if (key == QLatin1String("upcoming"))
            return bodies::upcoming(upcoming, neetSs_, bundleLoading_,
                                    {[self] {
                                         Haptics::selection();
                                         if (self) startTask(QStringLiteral("mock reminder note"),
                                                             BottomToast::showSnackBar(self, QStringLiteral("Reminder feature ships next wave."),
                                                                                       AppTokens::ink(self), 4000));
                                     },
                                     [self] {
                                         Haptics::selection();
                                         if (self) self->openRoute(mock_catalogue::kCalendarRoute);
                                     }},
                                    card);
        if (key == QLatin1String("performance")) return bodies::performance(performance, bundleLoading_, card);
        if (key == QLatin1String("recommended"))
            return bodies::recommended(recommendation, bundleLoading_, [self, recommendation] {
                // The callback works on its own copy of the recommendation. The tap opens the
                // paper the card showed, even if bundle_ has been replaced since.
                Haptics::selection();
                if (!self || !recommendation) return;
                self->openExamPage(recommendedPaper(*recommendation), QStringLiteral("exam"), false);
            }, card);
        if (key == QLatin1String("trajectory"))
            return bodies::trajectory({trajectory, filterId_, filterLabel_, bundleLoading_, filterLoading_},
                                      [self] {
                                          if (self) self->pickTrajectoryCategory();
                                      },
                                      [self] {
                                          if (self) self->setTrajectoryCategory(QString(), QStringLiteral("All categories"));
                                      },
                                      card);
        // The list is copied into the callback for the same reason: the sheet must offer the
        // topics that stood on the card.
        return bodies::weakTopics(weak, bundleLoading_, [self, weak] {
            if (self) self->pickWeakTopic(weak);
        }, card);
    };
    for (const CardEntry& entry : kCards) cards_[entry.key]->setBody(bodyOf(entry.key));
}

void MockExamHomeScreen::refreshSchedules() {
    // The section is rebuilt from nothing each time, so no card can keep showing an older record.
    clearLayout(schedulesColumn_);
    // The host is hidden when empty, which also keeps the page's column from leaving a gap for it.
    schedulesHost_->setVisible(!schedules_.isEmpty());
    if (schedules_.isEmpty()) return;
    schedulesColumn_->addWidget(sectionHeading(QStringLiteral("Scheduled mocks"), schedulesHost_));
    QPointer<MockExamHomeScreen> self(this);
    // One set of callbacks serves all the cards: each receives the schedule it is called for, so
    // none is tied to a single row.
    MockScheduleCard::Actions actions;
    actions.onStart = [self](const MockScheduleData& s) {
        if (self) self->openScheduledMock(s, false);
    };
    actions.onViewResults = [self](const MockScheduleData& s) {
        if (self) self->openScheduledMock(s, true);
    };
    // Results and solutions lead to the same exam page, with showPredictive set; only a start
    // passes false.
    actions.onOpenSolutions = actions.onViewResults;
    actions.onOpenDiscussions = [self](const MockScheduleData& s) {
        Haptics::selection();
        if (self) self->openRoute(mock_catalogue::kDiscussionsRoute, QVariantMap{{QStringLiteral("schedule"), QVariant::fromValue(s)}});
    };
    actions.onOpenLeaderboard = [self](const MockScheduleData& s) {
        Haptics::selection();
        if (self) self->openRoute(mock_catalogue::kLeaderboardRoute, QVariantMap{{QStringLiteral("schedule"), QVariant::fromValue(s)}});
    };
    for (const MockScheduleData& s : schedules_) {
        auto* card = new MockScheduleCard(s, actions, services() ? &services()->schedule() : nullptr, schedulesHost_);
        schedulesColumn_->addWidget(card);
    }
}

void MockExamHomeScreen::refreshCategories() {
    clearLayout(categoriesColumn_);
    TestCategoryStore* store = categoryStore();
    const QList<TestCategoryModel> all = store ? store->alltestcategory() : QList<TestCategoryModel>{};
    if (all.isEmpty()) {
        // The spinner shows only while there is nothing to list. During a reload the rows already
        // there stay until the store's list changes.
        if (store && store->isLoading()) {
            categoriesColumn_->addWidget(new KitSpinner(28, 2.5, &AppTokens::accent, categoriesHost_), 0, Qt::AlignCenter);
            return;
        }
        auto* empty = new QWidget(categoriesHost_);
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, Space::s24, 0, Space::s24);
        column->addWidget(new KitIconView(QStringLiteral("inbox"), 36, &AppTokens::muted, empty), 0, Qt::AlignCenter);
        auto* text = new KitText(QStringLiteral("No mock categories in this scope."),
                                 [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, empty);
        text->setAlignment(Qt::AlignHCenter);
        text->setObjectName(QStringLiteral("categoriesEmpty"));
        column->addWidget(text);
        categoriesColumn_->addWidget(empty);
        return;
    }
    QPointer<MockExamHomeScreen> self(this);
    // Both layouts below share this row. Each tap handler keeps its own copy of the category,
    // because the list it came from is gone once this method returns.
    auto addRow = [&](const TestCategoryModel& c) {
        categoriesColumn_->addWidget(categoryRow(c, [self, c] {
            Haptics::selection();
            if (self) self->openSeries(c);
        }, categoriesHost_));
    };
    const CategoryRails rails = CategoryRails::of(all, neetSs_);
    // With no rails the categories are listed plainly, without headers or the spacing between
    // groups.
    if (rails.rails.isEmpty()) {
        for (const TestCategoryModel& c : rails.flat) addRow(c);
        return;
    }
    for (const CategoryRail& rail : rails.rails) {
        if (rails.showHeaders()) categoriesColumn_->addWidget(railHeader(rail, categoriesHost_));
        for (const TestCategoryModel& c : rail.categories) addRow(c);
        categoriesColumn_->addSpacing(Space::s8);
    }
}

// The sheet is filled from the store's list as it is now; with no store or an empty list it still
// offers "All categories".
void MockExamHomeScreen::pickTrajectoryCategory() {
    Haptics::selection();
    TestCategoryStore* store = categoryStore();
    const QList<TestCategoryModel> categories = store ? store->alltestcategory() : QList<TestCategoryModel>{};
    startTask(QStringLiteral("mock home filter sheet"), runFilterSheet(QPointer<MockExamHomeScreen>(this), filterSheet(categories, filterId_, window())));
}

QCoro::Task<void> MockExamHomeScreen::runFilterSheet(QPointer<MockExamHomeScreen> self, QWidget* sheet) {
    if (!self) {
        // Nothing has taken the parentless sheet on this path, so it must be freed here.
        delete sheet;
        co_return;
    }
    auto shown = Overlays::showSheet(self, sheet);
    const QVariant chosen = co_await std::move(shown);
    const QStringList row = chosen.toStringList();
    // A dismissed sheet gives no list and so a size other than 2. Testing for an empty id instead
    // would not do, since "All categories" is a real choice with an empty id.
    if (!self || row.size() != 2) co_return;
    self->setTrajectoryCategory(row[0], row[1]);
}

// "Practice weak topics": the sheet of the first five; a tagged topic opens its drill page.
void MockExamHomeScreen::pickWeakTopic(const QList<MockExamWeakTopic>& topics) {
    Haptics::selection();
    startTask(QStringLiteral("mock home weak-topic sheet"), runWeakTopicSheet(QPointer<MockExamHomeScreen>(this), topics));
}

// Takes the topics by value and keeps them across the wait, so the index that comes back refers to
// the list the sheet was made from, even if a reload has changed bundle_.
QCoro::Task<void> MockExamHomeScreen::runWeakTopicSheet(QPointer<MockExamHomeScreen> self, QList<MockExamWeakTopic> topics) {
    if (!self) co_return;
    auto shown = Overlays::showSheet(self, mock_home_card_bodies::weakTopicSheet(topics));
    const QVariant chosen = co_await std::move(shown);
    // The check must be on validity and not on the number: the first topic is index 0, and an
    // invalid variant also converts to 0.
    if (!self || !chosen.isValid() || chosen.isNull()) co_return;
    // An index outside the list gives a default topic instead of reading past the end.
    const MockExamWeakTopic topic = topics.value(chosen.toInt());
    // The drill page belongs to the mock reports; it asks the server for fresh questions itself.
    self->openRoute(QStringLiteral("topicQuickDrill"), QVariantMap{{QStringLiteral("topicName"), topic.topic}, {QStringLiteral("topicId"), topic.topicId}});
}

// ---- ways out -----------------------------------------------------------------------------------

void MockExamHomeScreen::openSeries(const TestCategoryModel& category) {
    // Type "topic" marks this as a category with a list of papers under it; single exams go
    // through openExamPage with type "exam".
    openRoute(mock_catalogue::kSeriesListRoute,
              QVariantMap{{QStringLiteral("id"), category_rails::openIdOf(category)}, {QStringLiteral("type"), QStringLiteral("topic")},
                          {QStringLiteral("showPredictive"), true}, {QStringLiteral("isTrend"), category.isSeries.value_or(false)}});
}

// A scheduled or recommended mock is one exam, not a category: it opens that exam's own page
// with the paper it describes, instead of a series list that would read its id as a category.
void MockExamHomeScreen::openScheduledMock(const MockScheduleData& schedule, bool showPredictive) {
    Haptics::selection();
    TestExamPaperListModel paper;
    // The exam's id is taken here, not an id of the schedule entry, because the lookup and the
    // exam page both work on the exam.
    paper.sId = schedule.mockExamId;
    // Its series: the page completes the paper (marking, sections) from that series' list.
    if (!schedule.seriesId.isEmpty()) paper.categoryId = schedule.seriesId;
    // Without exam meta the duration and question count stay unset; only the name has a
    // substitute, just below.
    if (schedule.examMeta) {
        paper.examName = schedule.examMeta->examName;
        paper.timeDuration = schedule.examMeta->time;
        paper.totalQuestions = schedule.examMeta->questionCount;
    }
    // Covers both a missing meta and one with an empty name; the schedule's display name then
    // heads the page.
    if (!paper.examName || paper.examName->isEmpty()) paper.examName = schedule.displayName;
    // A scheduled mock is sat once: the schedule says whether that one attempt is open now and
    // whether the student has a result.
    paper.remainingAttempts = schedule.canAttempt ? 1 : 0;
    paper.isAttempt = schedule.myResult.has_value();
    // The page shows a rank only once the schedule says ranks are declared: until then the
    // attempt's report reads "pending", and the page must not name a rank beside it.
    paper.isDeclaration = !schedule.results.rankDeclared;
    // Its one attempt is the real, timed one (the platform creates it so): not the practice player.
    paper.isPracticeMode = false;
    // The lookup takes time, and a second tap during it would open the exam page twice.
    // openCompletedPaper clears the mark once the answer is in.
    if (openingScheduled_) return;
    openingScheduled_ = true;
    startTask(QStringLiteral("mock home opens a scheduled mock"), openCompletedPaper(this, paper, showPredictive));
}

// The schedule does not name an attempt the student left open, the series list does: without it
// the page would offer "Attempt Exam" until it had read the series itself, and a start then would
// silently go on with that attempt and its run-down clock. Without an answer the schedule's paper
// opens as it is.
QCoro::Task<void> MockExamHomeScreen::openCompletedPaper(QPointer<MockExamHomeScreen> self, TestExamPaperListModel paper, bool showPredictive) {
    // A missing id is passed as an empty string; an empty answer from the lookup is handled below
    // by leaving the paper as it was built.
    auto lookup = MockPaperFinder::find(paper.sId.value_or(QString()), paper.categoryId.value_or(QString()));
    const std::optional<TestExamPaperListModel> row = co_await std::move(lookup);
    if (!self) co_return;
    // Cleared before the visibility check, so that a student who left during the lookup can open a
    // mock again after coming back.
    self->openingScheduled_ = false;
    // If another page has covered this one meanwhile, the exam page is not pushed on top of it.
    if (!self->isVisible()) co_return;
    // The rest of the paper the page completes from the series as before.
    if (row) paper.exitUserExamId = row->exitUserExamId;
    self->openExamPage(paper, QStringLiteral("exam"), showPredictive);
}

// The one way to the exam page for both scheduled and recommended mocks. The id travels on its own
// and inside the paper, both from the same field, so the two cannot differ.
void MockExamHomeScreen::openExamPage(const TestExamPaperListModel& paper, const QString& type, bool showPredictive) {
    openRoute(mock_catalogue::kExamDetailRoute,
              QVariantMap{{QStringLiteral("id"), paper.sId.value_or(QString())}, {QStringLiteral("type"), type},
                          {QStringLiteral("showPredictive"), showPredictive}, {QStringLiteral("isTrend"), false},
                          {QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)}});
}

void MockExamHomeScreen::openRoute(const QString& route, const QVariant& arguments) {
    Navigator* nav = Navigator::of(this);
    // A page that stands in no navigator ignores the tap instead of crashing.
    if (!nav) return;
    // Returns at once: the started task lives on until the pushed page closes, and its result is
    // dropped by awaitRoute.
    startTask(QStringLiteral("mock home opens ") + route, awaitRoute(nav->pushNamed(route, arguments)));
}
