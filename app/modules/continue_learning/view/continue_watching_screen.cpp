/*
 * Shows unfinished videos, notes, tests and mocks on four tabs, joining the server's list from
 * HomeStore with the attempts paused on this device. The bar and the tab strip are built once, and
 * rebuild() replaces the page below them when the data, connection, tab or filter changes.
 * reload() reads the local sessions first and then awaits the server. Cards call back into open(),
 * removeEntry() and dismissPaused(), and the last two lead to a fresh load, so no card is edited
 * in place. The tests' and mocks' tabs share openPapers(), which keeps a paused attempt from
 * showing twice.
 */
#include "app/modules/continue_learning/view/continue_watching_screen.h"

#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/modules/continue_learning/store/continue_learning_builder.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/modules/continue_learning/view/library_tour.h"
#include "app/modules/continue_learning/view/mcq_filter_chip.h"
#include "app/modules/continue_learning/view/resume_hero_card.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/pill_tab_strip.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/status_strip.h"

namespace {
namespace library_detail {

using namespace continue_watching_model;

template <typename T>
QList<T> entryRows(const QList<ContinueWatchingModel>& list, int index, std::optional<QList<T>> ContinueWatchingModel::*field) {
    // The tabs read the list by position: 0 for videos, 1 for notes, 2 for tests and 3 for mocks.
    // A list of two entries asked for index 3, or an entry whose field is unset, gives an empty
    // result, so the builders need no other check than isEmpty().
    if (index >= list.size()) return {};
    return (list[index].*field).value_or(QList<T>{});
}

// Wraps a page in a scroll area, which takes ownership of it. The content is resized with the
// area, which is why the sideways scroll bar can stay off.
QWidget* scrolled(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own background shows through, light or dark.
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    content->setAutoFillBackground(false);  // after setWidget, which turns it on
    return area;
}

}  // namespace library_detail
}  // namespace

ContinueWatchingScreen::ContinueWatchingScreen(std::optional<QString> tab, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ContinueWatchingScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        // On the first page of the stack there is nothing to pop, and the button does nothing.
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
    });
    row->addWidget(back);
    auto* title = new KitText(QStringLiteral("Continue learning"), [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::appBarTitle(o), 700);
    }, bar);
    title->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(title, 1);
    // Pull-to-refresh on a desktop: the app bar's button and F5 load both sources again.
    refresh_ = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), bar);
    refresh_->setObjectName(QStringLiteral("libraryRefresh"));
    refresh_->setAccessibleName(QStringLiteral("Refresh"));
    connect(refresh_, &IconButton::clicked, this, &ContinueWatchingScreen::refresh);
    row->addWidget(refresh_);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Window scope lets F5 work wherever the focus is in the window, not just inside this widget.
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &ContinueWatchingScreen::refresh);
    col->addWidget(bar);
    tabs_ = new PillTabStrip({QStringLiteral("Videos"), QStringLiteral("Notes"), QStringLiteral("MCQ Bank"), QStringLiteral("Mocks")}, this);
    tabs_->setObjectName(QStringLiteral("libraryTabs"));
    // Set before currentChanged is connected. A signal handled at this point would run rebuild()
    // before body_ has been created.
    tabs_->setCurrent(int(LibraryRules::resolveInitialTab(tab)));
    connect(tabs_, &PillTabStrip::currentChanged, this, [this] { rebuild(); });
    col->addWidget(tabs_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(body_, 1);
    // A screen built outside an AppScope finds no store here, and showEvent then makes these
    // connections.
    if (HomeStore* s = store()) {
        connect(s, &HomeStore::getContinueListDataChanged, this, &ContinueWatchingScreen::rebuild);
        connect(s, &HomeStore::isLoadingChanged, this, &ContinueWatchingScreen::rebuild);
        connect(s, &InternetStore::isConnectedChanged, this, &ContinueWatchingScreen::rebuild);
    }
    rebuild();
}

HomeStore* ContinueWatchingScreen::store() const {
    // Looked up on each call, so a screen that enters a scope after construction still finds its
    // store. The result is null outside a scope, and callers have to check for it.
    AppScope* scope = AppScope::of(this);
    return scope ? scope->get<HomeStore>() : nullptr;
}

AttemptEngineServices* ContinueWatchingScreen::attempts() const {
    AppScope* scope = AppScope::of(this);
    return scope ? scope->get<AttemptEngineServices>() : nullptr;
}

int ContinueWatchingScreen::currentTab() const { return tabs_->current(); }
// The direct rebuild refreshes the page whether or not the strip reports a change.
void ContinueWatchingScreen::selectTab(int index) { tabs_->setCurrent(index); rebuild(); }

void ContinueWatchingScreen::setMcqFilter(LibraryRules::McqFilter filter) {
    // The filter belongs to the screen and not to the page, so it survives tab changes and
    // reloads. A chip on the current page calls this, which is one reason why rebuild() must not
    // delete that page at once.
    mcqFilter_ = filter;
    rebuild();
}

void ContinueWatchingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen can be shown more than once. The flag keeps the first load, the session follower
    // and the tour timer from being started again.
    if (loaded_) return;
    loaded_ = true;
    // The store's connections were missed when the screen was built outside a scope.
    if (HomeStore* s = store()) {
        // UniqueConnection refuses a connection that the constructor already made, so that one
        // signal does not rebuild the page twice. It depends on the member-function form, because
        // Qt cannot compare lambdas.
        connect(s, &HomeStore::getContinueListDataChanged, this, &ContinueWatchingScreen::rebuild, Qt::UniqueConnection);
        connect(s, &HomeStore::isLoadingChanged, this, &ContinueWatchingScreen::rebuild, Qt::UniqueConnection);
        connect(s, &InternetStore::isConnectedChanged, this, &ContinueWatchingScreen::rebuild, Qt::UniqueConnection);
    }
    startTask(QStringLiteral("continue library load"), reload());
    // A card resumes its attempt over this page: back here, the card says where it stands now.
    attempt_engine::followStoredSessions(this, [this] { loadPausedSessions(); });
    // The tour is offered a moment after the first frame, while the screen is still open.
    QTimer::singleShot(700, this, [self = QPointer<ContinueWatchingScreen>(this)] {
        // The timer dies with the screen, but a screen that is merely hidden still gets this call
        // and skips the tour. The anchors are marked again before the prompt, so that it starts
        // from the page shown now.
        if (!self || !self->isVisible()) return;
        self->markTour();
        startTask(QStringLiteral("continue library tour"), library_tour::promptAndRun(self.data()));
    });
}

void ContinueWatchingScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
        // Escape is consumed even when there is nothing to pop. Other keys go on to QWidget.
        return;
    }
    QWidget::keyPressEvent(event);
}

// One refresh at a time: the button stays off until both loads have come back.
void ContinueWatchingScreen::refresh() {
    // F5 arrives here too, and a disabled button does not stop it, so the button's state doubles
    // as the busy flag.
    if (!refresh_->isEnabled()) return;
    refresh_->setEnabled(false);
    // The lambda captures nothing and takes the screen as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would be lost with the temporary lambda once the
    // coroutine is suspended.
    startTask(QStringLiteral("continue library refresh"), [](QPointer<ContinueWatchingScreen> self) -> QCoro::Task<void> {
        auto load = self->reload();
        co_await std::move(load);
        if (self) self->refresh_->setEnabled(true);
    }(this));
}

// The video and notes grids take as many columns as the page's width holds.
void ContinueWatchingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // gridColumns_ is 0 while no grid is shown, so lists, skeletons and messages are not rebuilt
    // on a resize. A grid is rebuilt when the width goes from one that holds 3 columns to one that
    // holds 2. A change that still gives 3 leaves the page, and its scroll position, alone.
    if (gridColumns_ > 0 && LibraryRules::gridFor(width()).columns != gridColumns_) rebuild();
}

QCoro::Task<void> ContinueWatchingScreen::reload() {
    QPointer<ContinueWatchingScreen> self(this);
    // The sessions on this device need no network, so they are read before the server is asked,
    // and also when there is no store to ask.
    loadPausedSessions();
    HomeStore* s = store();
    if (!s) co_return;
    auto load = s->onGetContinueListApiCall();
    co_await std::move(load);
    // The screen may have been closed during the load, so members are reached through the guard
    // from here on.
    if (self) self->rebuild();
}

void ContinueWatchingScreen::loadPausedSessions() {
    QList<McqSessionState> sessions;
    if (AttemptEngineServices* a = attempts()) {
        try {
            sessions = a->sessions().listResumable();
        } catch (...) {
            // A read that throws counts as having no paused sessions, and the tabs can still show
            // the server's rows.
            sessions.clear();
        }
    }
    // Newest first: timestamps 100, 300 and 200 become 300, 200 and 100. Sessions with equal
    // timestamps keep the order in which they were listed.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const McqSessionState& a, const McqSessionState& b) { return a.lastSaveTimestamp > b.lastSaveTimestamp; });
    pausedSessions_ = sessions;
    rebuild();
}

void ContinueWatchingScreen::rebuild() {
    // The caller may be a button on the old page, so that page is hidden now and deleted once
    // control is back in the event loop. While hidden it takes no room beside the new page.
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    // Cleared for each new page. gridOf() sets it again if that page is a grid.
    gridColumns_ = 0;
    HomeStore* s = store();
    // Loading is tested before the connection, so a load under way shows its skeleton even while
    // the store reports no connection. Without a store both tests are passed over, and the tabs
    // are built with no server rows.
    if (s && s->isLoading()) page_ = new SkeletonList(5, 220, QMargins(16, 16, 16, 16));
    else if (s && !s->isConnected()) page_ = new NoInternetWidget;
    else {
        switch (tabs_->current()) {
        case 0: page_ = buildVideos(); break;
        case 1: page_ = buildNotes(); break;
        case 2: page_ = buildMcq(); break;
        default: page_ = buildMocks(); break;
        }
    }
    // The builders return widgets without a parent. setParent() leaves a widget hidden, hence the
    // show() below.
    page_->setParent(this);
    body_->addWidget(page_);
    page_->show();
    // The page that was replaced served as the tour's list anchor, so the new one has to be marked
    // in its place.
    if (isVisible()) markTour();
}

// The tour's anchors, once the screen is in its window: the tab strip and the page shown now.
void ContinueWatchingScreen::markTour() {
    library_tour::tour().mark(QString::fromLatin1(library_tour::kTabs), tabs_);
    library_tour::tour().mark(QString::fromLatin1(library_tour::kList), page_);
}

QWidget* ContinueWatchingScreen::emptyState(const QString& icon, const QString& title, const QString& message) {
    auto* e = new EmptyState(icon, title, message);
    e->setObjectName(QStringLiteral("libraryEmpty"));
    return e;
}

QWidget* ContinueWatchingScreen::gridOf(const QList<QWidget*>& cards) {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(Space::s20, Space::s16, Space::s20, 32);
    grid->setSpacing(Space::s16);
    // A screen with no width is treated as 1200 wide. The count is kept for resizeEvent to
    // compare, and it must be at least 1, because each card's cell is found by dividing by it.
    const int columns = LibraryRules::gridFor(width() > 0 ? width() : 1200).columns;
    gridColumns_ = columns;
    // Cards fill the grid row by row: with 3 columns, the card at index 4 goes to row 1, column 1.
    for (int i = 0; i < cards.size(); ++i) grid->addWidget(cards[i], i / columns, i % columns);
    // Every column takes an equal share, filled or not: one card on a wide page is one
    // column's width, not the page's.
    for (int c = 0; c < columns; ++c) {
        grid->setColumnStretch(c, 1);
        grid->setColumnMinimumWidth(c, 1);
    }
    // A row below the cards gets the stretch, so it takes up spare height and the cards stay at
    // the top. With 3 columns, 5 cards fill rows 0 and 1 and row 2 stretches; 6 cards fill the
    // same two rows and row 3 stretches.
    grid->setRowStretch(int(cards.size() / columns) + 1, 1);
    return library_detail::scrolled(content);
}

QWidget* ContinueWatchingScreen::listOf(const QList<QWidget*>& cards) {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, 32);
    col->setSpacing(Space::s12);
    for (QWidget* card : cards) col->addWidget(card);
    // Spare height goes below the last card, so a short list stays at the top and its cards are
    // not spread apart.
    col->addStretch(1);
    return library_detail::scrolled(content);
}

void ContinueWatchingScreen::open(const QString& route, const QVariantMap& args, bool reloadOnReturn) {
    QPointer<ContinueWatchingScreen> self(this);
    startTask(QStringLiteral("continue library opens ") + route, [self, route, args, reloadOnReturn]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto push = kit_host::pushNamed(self, route, args);
        co_await std::move(push);
        // Reached when the awaited push has finished. Videos ask for this reload because their
        // card shows the paused time, which playing on can change.
        if (self && reloadOnReturn) {
            auto again = self->reload();
            co_await std::move(again);
        }
    });
}

QWidget* ContinueWatchingScreen::buildVideos() {
    const QList<continue_watching_model::VideoResultsDetailModel> rows = library_detail::entryRows(
        store() ? store()->getContinueListData() : QList<ContinueWatchingModel>{}, 0, &ContinueWatchingModel::videoResults);
    if (rows.isEmpty())
        return emptyState(QStringLiteral("play_circle"), QStringLiteral("No videos in progress"),
                          QStringLiteral("Lectures you start will appear here so you can pick up exactly where you stopped."));
    QList<QWidget*> cards;
    for (const auto& row : rows) {
        ResumeHeroCard::Look look{true, LibraryRules::titleFallback({row.title, row.topicName, row.subcategoryName, row.categoryName}),
                                  LibraryRules::breadcrumb(row.categoryName, row.subcategoryName, row.topicName),
                                  LibraryRules::videoSubtitle(row.pausedTime), 0.08, row.thumbnail.value_or(QString())};
        // The callbacks run long after this loop has ended, so the row, the topic and the history
        // id are captured by value and not as references into the list.
        const std::optional<QString> topic = row.topicId;
        cards << new ResumeHeroCard(look, {[this, row] { open(QStringLiteral("videoplaydetail"), LibraryRules::videoArguments(row), true); },
                                           [this] { open(QStringLiteral("brainhome"), {}); },
                                           [this, topic] {
                                               // A topic id leads to the tests of that topic. A
                                               // missing or empty id leads to the test categories
                                               // instead.
                                               if (topic && !topic->isEmpty())
                                                   open(QStringLiteral("selecttestlist"), {{"id", *topic}, {"type", QStringLiteral("topic")}});
                                               else open(QStringLiteral("testcategory"), {});
                                           },
                                           [this, id = row.historyId] { removeEntry(id, QStringLiteral("video"), true); },
                                           [this, id = row.historyId] { removeEntry(id, QStringLiteral("video"), false); }});
    }
    return gridOf(cards);
}

QWidget* ContinueWatchingScreen::buildNotes() {
    const QList<continue_watching_model::PdfTopicDetailModel> rows = library_detail::entryRows(
        store() ? store()->getContinueListData() : QList<ContinueWatchingModel>{}, 1, &ContinueWatchingModel::pdfResults);
    if (rows.isEmpty())
        return emptyState(QStringLiteral("menu_book"), QStringLiteral("No notes in progress"),
                          QStringLiteral("Open any PDF note and we'll remember the page you were on."));
    QList<QWidget*> cards;
    for (const auto& row : rows) {
        // A note's card has a fixed line where a video's card shows its paused time.
        ResumeHeroCard::Look look{false, row.title ? *row.title : QStringLiteral("Untitled"),
                                  LibraryRules::breadcrumb(row.categoryName, row.subcategoryName, row.topicName),
                                  QStringLiteral("Tap to resume reading"), 0.12};
        const std::optional<QString> topic = row.topicId;
        cards << new ResumeHeroCard(look, {[this, row] { open(QStringLiteral("notesreadview"), LibraryRules::notesArguments(row)); },
                                           [this] { open(QStringLiteral("brainhome"), {}); },
                                           [this, topic] {
                                               if (topic && !topic->isEmpty())
                                                   open(QStringLiteral("selecttestlist"), {{"id", *topic}, {"type", QStringLiteral("topic")}});
                                               else open(QStringLiteral("testcategory"), {});
                                           },
                                           [this, id = row.historyId] { removeEntry(id, QStringLiteral("pdf"), true); },
                                           [this, id = row.historyId] { removeEntry(id, QStringLiteral("pdf"), false); }});
    }
    return gridOf(cards);
}

QWidget* ContinueWatchingScreen::pausedCard(const McqSessionState& session) {
    // The session is copied into the callback because pausedSessions_ is replaced on each load. No
    // tap callback is passed, unlike for the server's rows, whose taps open a named route from
    // this screen.
    return continue_learning::createAttemptResumeCard(ContinueLearningBuilder::fromMcqSession(session), [this, session] { dismissPaused(session); });
}

QWidget* ContinueWatchingScreen::buildMcq() {
    const QList<continue_watching_model::ExamTopicDetailModel> rows = library_detail::entryRows(
        store() ? store()->getContinueListData() : QList<ContinueWatchingModel>{}, 2, &ContinueWatchingModel::examResults);
    QList<McqSessionState> paused;
    // Sessions of every type but mock belong here, and buildMocks() takes the mocks from the same
    // list, so a paused session has its card on one tab.
    for (const auto& s : pausedSessions_)
        if (s.sessionType != McqSessionType::mock) paused << s;
    // A paper paused on this device is its paused card, on this tab or on Mocks (a topic's test
    // sat as a mock): the server's entry of the same paper would be a second row of one attempt.
    const QSet<QString> pausedPapers = openPapers();
    QList<continue_watching_model::ExamTopicDetailModel> listed;
    // A row is known by its examId, or by its sId when that is unset. With neither it is looked up
    // as an empty string, which openPapers() never holds, so it stays listed.
    for (const auto& row : rows)
        if (!pausedPapers.contains(row.examId.value_or(row.sId.value_or(QString())))) listed << row;
    // Rows that were all another tab's paused attempts leave nothing in progress here.
    if (listed.isEmpty() && paused.isEmpty())
        return emptyState(QStringLiteral("checklist"), QStringLiteral("No MCQ tests in progress"),
                          QStringLiteral("Tests you start will appear here to resume any time."));
    // The chips count the server's rows; the paused cards, listed under All only, are not counted.
    const QMap<LibraryRules::McqFilter, int> counts = LibraryRules::countsFor(listed);
    auto* chips = new SidewaysRow(nullptr, QStringLiteral("mcqFilterChips"), QMargins(Space::s16, Space::s12, Space::s16, Space::s4), Space::s8);
    for (LibraryRules::McqFilter f : {LibraryRules::McqFilter::all, LibraryRules::McqFilter::practice, LibraryRules::McqFilter::test,
                                      LibraryRules::McqFilter::bookmarks, LibraryRules::McqFilter::custom})
        chips->row()->addWidget(new McqFilterChip(f, counts.value(f), f == mcqFilter_, [this, f] { setMcqFilter(f); }));
    chips->fit();
    QList<QWidget*> cards;
    if (mcqFilter_ == LibraryRules::McqFilter::all)
        for (const auto& s : paused) cards << pausedCard(s);
    // One reading of the clock serves the whole list, so the rows are all measured against the
    // same moment.
    const QDateTime now = Clock::now();
    for (const auto& row : listed) {
        if (!LibraryRules::matches(mcqFilter_, &row)) continue;
        // The test's page takes its paper as the model (a paper in any other form is not read).
        const QVariantMap args{{"id", row.sId.value_or(QString())},
                               {"testExamPaperListModel", QVariant::fromValue(TestExamPaperListModel::fromJson(LibraryRules::examPaperFor(row)))},
                               {"type", QStringLiteral("topic")}};
        // Closing this card asks the server to remove the history entry, while closing a paused
        // card discards the session kept on this device.
        cards << continue_learning::createAttemptResumeCard(ContinueLearningBuilder::fromExamRow(row, now),
                                             [this, id = row.historyId] { removeEntry(id, QStringLiteral("exam"), false); },
                                             [this, args] { open(QStringLiteral("ShowTestScreen"), args); });
    }
    // The chips on top, then the list; with nothing to show, the message under the chips.
    auto* tab = new QWidget;
    auto* col = new QVBoxLayout(tab);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(chips);
    // The chips are already in place above, so the student can switch to another filter from here.
    if (cards.isEmpty()) {
        auto* none = new KitText(QStringLiteral("No attempts match this filter."), [](const QObject* o) {
            return AppTokens::body(o).withColor(AppTokens::muted(o));
        });
        none->setObjectName(QStringLiteral("noMatch"));
        none->setAlignment(Qt::AlignHCenter);
        none->setContentsMargins(Space::s16, 32, Space::s16, 32);
        col->addWidget(none);
        col->addStretch(1);
    } else {
        col->addWidget(listOf(cards), 1);
    }
    return tab;
}

QWidget* ContinueWatchingScreen::buildMocks() {
    QList<continue_watching_model::MockExamTopicDetailModel> rows = library_detail::entryRows(
        store() ? store()->getContinueListData() : QList<ContinueWatchingModel>{}, 3, &ContinueWatchingModel::mockExamResults);
    // Handed in on this device, its hand-in on its way: the server lists it until it has it.
    if (AttemptEngineServices* engine = attempts())
        rows.removeIf([&engine](const continue_watching_model::MockExamTopicDetailModel& row) {
            return engine->pendingSubmissions().holdsHandInOf(row.sId.value_or(QString()));
        });
    QList<McqSessionState> paused;
    for (const auto& s : pausedSessions_)
        if (s.sessionType == McqSessionType::mock) paused << s;
    // A noted mock may already be among the kept sessions, and comparing sessionId keeps it from
    // getting a second card. Kept sessions A and B with noted B and C give cards for A, B and C.
    for (const McqSessionState& noted : unkeptMocks())
        if (std::none_of(paused.begin(), paused.end(), [&noted](const McqSessionState& s) { return s.sessionId == noted.sessionId; }))
            paused << noted;
    if (rows.isEmpty() && paused.isEmpty())
        return emptyState(QStringLiteral("timer"), QStringLiteral("No mocks in progress"),
                          QStringLiteral("Tap any mock from Mock Exams and resume here when you're ready."));
    QList<QWidget*> cards;
    for (const auto& s : paused) cards << pausedCard(s);
    const QSet<QString> pausedMocks = openPapers();  // as on the tests' tab: one row for a paused attempt
    const QDateTime now = Clock::now();
    for (const auto& row : rows) {
        if (pausedMocks.contains(row.sId.value_or(QString()))) continue;
        const std::optional<QVariantMap> args = LibraryRules::mockArguments(row);
        // This has to be a real callback that does nothing. An empty std::function would make
        // AttemptResumeBannerCard::tap() turn to the router.
        std::function<void()> onTap = [] {};  // a row without an id opens nothing
        if (args) onTap = [this, a = *args] { open(QStringLiteral("allselecttestlist"), a); };
        cards << continue_learning::createAttemptResumeCard(ContinueLearningBuilder::fromMockRow(row, now),
                                             [this, id = row.historyId] { removeEntry(id, QStringLiteral("mockExam"), false); }, onTap);
    }
    return listOf(cards);
}

// A mock that went on over the pause limit has no kept session, only its note, which counts
// what the server holds of it: its card is the note's, not the history row's bare size.
QList<McqSessionState> ContinueWatchingScreen::unkeptMocks() const {
    // Read from the engine on each call. A missing engine or a read that throws gives an empty
    // list, so the tabs can still be built.
    if (AttemptEngineServices* a = attempts()) {
        try {
            return a->sessions().runningUnkeptMocks();
        } catch (...) {
        }
    }
    return {};
}

// The papers with an attempt open on this device, whichever tab shows its card.
QSet<QString> ContinueWatchingScreen::openPapers() const {
    QSet<QString> papers;
    // Empty ids are left out. If one got in, every server row without an id would match it and be
    // dropped from its tab.
    for (const McqSessionState& s : pausedSessions_ + unkeptMocks())
        if (const QString id = s.mockExamId.value_or(QString()); !id.isEmpty()) papers << id;
    return papers;
}

void ContinueWatchingScreen::removeEntry(const std::optional<QString>& historyId, const QString& type, bool complete) {
    // Without a history id there is no entry to name to the server, so the button does nothing and
    // no toast appears.
    if (!historyId || historyId->isEmpty()) return;
    startTask(complete ? QStringLiteral("continue library mark complete") : QStringLiteral("continue library remove"),
              runRemove(*historyId, type, complete));
}

// The id and type are taken by value because the card that supplied them can be deleted while the
// call is awaited. Nothing is taken off the page ahead of the answer: the card goes when a later
// load no longer lists its entry.
QCoro::Task<void> ContinueWatchingScreen::runRemove(QString historyId, QString type, bool complete) {
    QPointer<ContinueWatchingScreen> self(this);
    HomeStore* s = store();
    if (!s) co_return;
    auto call = complete ? s->markContinueComplete(historyId, type) : s->removeContinueItem(historyId, type);
    const bool ok = co_await std::move(call);
    // If the screen has gone, the request has already been made, and just the toast and the reload
    // are dropped.
    if (!self) co_return;
    const QString message = complete ? (ok ? QStringLiteral("Marked as completed") : QStringLiteral("Couldn't mark complete — try again"))
                                     : (ok ? QStringLiteral("Removed from Continue learning") : QStringLiteral("Couldn't remove — try again"));
    startTask(QStringLiteral("continue library snack"), BottomToast::showSnackBar(self, message, AppTokens::ink2(self), 4000));
    // Reloaded after a failure as well, so that the page is built from what the server holds and
    // not from what was asked of it.
    auto again = self->reload();
    co_await std::move(again);
}

void ContinueWatchingScreen::dismissPaused(const McqSessionState& session) {
    if (AttemptEngineServices* a = attempts()) {
        try {
            // An exception here is swallowed without a message. The load queued below then shows
            // whatever sessions are still stored, so one that could not be discarded can come back
            // as a card.
            a->sessions().discardSessionById(session.sessionId);
        } catch (...) {
        }
    }
    // Rebuilding destroys the card that called us: do it on the next turn.
    QMetaObject::invokeMethod(this, [this] { loadPausedSessions(); }, Qt::QueuedConnection);
}
