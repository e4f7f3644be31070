/*
 * Shows the exam series as a grid of tiles that can be narrowed by track and by search text, with
 * the track pills floating above it. The constructor builds the loading, offline, failed and
 * content pages once and keeps them in a stack; the first show finds the store, connects to it and
 * starts the load. Store signals call rebuild, which picks the page and updates the cohort strip,
 * and rebuildList then remakes the tiles from the store's list and the two filters. Typing goes
 * straight to rebuildList, while a track change goes through rebuild because the cohort strip
 * depends on the track.
 */
#include "app/modules/leaderboard/view/leader_board_category_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/leaderboard/leaderboard.h"
#include "app/modules/leaderboard/view/leaderboard_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/navigator.h"
#include "app/widgets/category_tile_icon.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/frosted_capsule.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tab_page_column.h"

using namespace leaderboard_content;

// One exam-track pill of the floating bar.
class TrackPill : public Tappable {
public:
    TrackPill(QString label, std::function<void()> onTap, QWidget* parent) : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("trackPill"));
        // Doubles as the key by which TrackPillBar::setCurrent finds the selected pill, so it has
        // to stay equal to the track name.
        setAccessibleName(label_);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        // Measured in the caption font that paintEvent starts from, so the pill's width follows
        // its label.
        const QFontMetrics fm(AppTokens::caption(this).font);
        return QSize(fm.horizontalAdvance(label_) + 2 * Space::s16, 32);
    }

protected:
    // Reports the tap to the owner, which sets the checked state of the pills through setCurrent.
    void tap() override { onTap_(); }
    // A selected pill is filled with the accent and reads in the colour made for it; the others are plain text.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn one pixel inside the widget, so that the antialiased edge is not cut off at its
        // border.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The selected look is tested before the hover look, so pointing at the selected pill does
        // not change its fill.
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        } else if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::ink(this), 0.06));
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        // A local copy of the style, so the heavier weight of a selected pill does not reach other
        // captions.
        TextStyle style = AppTokens::caption(this);
        style.font.setWeight(isChecked() ? QFont::Bold : QFont::DemiBold);
        p.setFont(style.font);
        p.setPen(isChecked() ? AppTokens::onAccent(this) : AppTokens::ink2(this));
        p.drawText(box, Qt::AlignCenter, label_);
        // Painted last so that the fill does not cover it.
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString label_;
    std::function<void()> onTap_;
};

// The floating capsule of the three track pills: frosted glass over the series (the grid beneath
// it blurred, under a translucent surface).
class TrackPillBar : public FrostedCapsule {
public:
    TrackPillBar(std::function<void(const QString&)> choose, QWidget* parent) : FrostedCapsule(parent) {
        setObjectName(QStringLiteral("trackPillBar"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s6, Space::s6, Space::s6, Space::s6);
        row->setSpacing(Space::s6);
        for (const QString& track : trackNames()) {
            // Each pill stores its own copy of the callback and of its track, since both the
            // parameter and the loop variable are gone by the time it is tapped.
            auto* pill = new TrackPill(track, [choose, track] { choose(track); }, this);
            pills_.append(pill);
            row->addWidget(pill);
        }
    }
    void setCurrent(const QString& track) {
        // Sets every pill and not just the new one, which also clears the previous choice. A name
        // that matches no pill leaves them all unselected.
        for (TrackPill* pill : pills_) pill->setChecked(pill->accessibleName() == track);
    }

private:
    // Used for lookup; the pills are children of the bar, which deletes them.
    QList<TrackPill*> pills_;
};

namespace {
namespace leader_board_category_view {

// The track bar floats this far above the page's bottom edge. The page ends above the
// dashboard's navigation bar, so this keeps the track bar where it stood when the page ran on
// behind that bar (100 px above the window's bottom).
constexpr int kTrackBarLift = Space::s12;
// Room under the grid for the floating track bar (about 48 px tall, a small gap).
constexpr int kTrackBarClearance = kTrackBarLift + 48 + Space::s16;

// Series cards per row: three on a wide page, two on a narrow one (three cards in 800 px would
// break their names inside words), one on a phone-wide one.
int cardsPerRow(int width) { return width >= 1000 ? 3 : width >= 560 ? 2 : 1; }

}  // namespace leader_board_category_view
}  // namespace

using namespace leader_board_category_view;

// Builds everything that lasts as long as the page. No store is touched here and perRow_ is not
// worked out here: those wait for the show and resize events. The filters start open, with the
// track on "All".
LeaderBoardCategoryScreen::LeaderBoardCategoryScreen(TestCategoryStore* store, QWidget* parent)
    : QWidget(parent), store_(store), track_(kAllTracks) {
    setObjectName(QStringLiteral("leaderBoardCategoryScreen"));
    duzeri_ask_button::attach(this, 110, 16, DuzeriScreenContext{QStringLiteral("leaderboard"), Json::object(), false, QStringLiteral("Leaderboard")});
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The heading and the series share the tab pages' one column.
    auto* pageColumn = new TabPageColumn(Space::s16, this);
    page->addWidget(pageColumn, 1);
    QVBoxLayout* root = pageColumn->column();

    // Shares its place in the header with the spinner made below; updateRefreshButton shows one of
    // the two at a time.
    refresh_ = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh rankings"));
    refresh_->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh_, &IconButton::clicked, this, [this] {
        Haptics::selection();
        startTask(QStringLiteral("leaderboard categories refresh"), refreshCategories());
    });
    refreshSpinner_ = new KitSpinner(20, 2.5, &AppTokens::accent);
    refreshSpinner_->setObjectName(QStringLiteral("refreshSpinner"));
    refreshSpinner_->setFixedSize(40, 40);
    refreshSpinner_->setAccessibleName(QStringLiteral("Refreshing rankings"));
    refreshSpinner_->hide();
    QWidget* bar = leaderboard_parts::headerBar(QStringLiteral("Leaderboards"),
                                                QStringLiteral("Pick a mock exam series to see live ranks, top scores and your standing."),
                                                [this] { goBack(); }, {refresh_, refreshSpinner_}, this);
    // Found by object name, so the name must match the one headerBar gives its button. showEvent
    // tests the pointer before using it.
    backButton_ = bar->findChild<QWidget*>(QStringLiteral("backButton"));
    root->addWidget(bar);

    auto* stackHolder = new QWidget(pageColumn->box());
    // Shows one of its four pages at a time; rebuild does the switching.
    pages_ = new QStackedLayout(stackHolder);
    spinnerPage_ = new QWidget(stackHolder);
    auto* spinnerLine = new QVBoxLayout(spinnerPage_);
    auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, spinnerPage_);
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    spinnerLine->addWidget(spinner, 0, Qt::AlignCenter);
    pages_->addWidget(spinnerPage_);
    offlinePage_ = new NoInternetScreen(ConnectivitySources::app(), stackHolder);
    offlinePage_->setObjectName(QStringLiteral("offlinePage"));
    pages_->addWidget(offlinePage_);
    failedPage_ = buildFailedPage(stackHolder);
    pages_->addWidget(failedPage_);

    contentPage_ = new QWidget(stackHolder);
    auto* content = new QVBoxLayout(contentPage_);
    content->setContentsMargins(Space::s16, Space::s4, Space::s16, 0);
    content->setSpacing(Space::s12);
    auto* strip = new QWidget(contentPage_);
    strip->setObjectName(QStringLiteral("cohortStrip"));
    auto* stripLine = new QHBoxLayout(strip);
    stripLine->setContentsMargins(0, 0, 0, 0);
    stripLine->setSpacing(Space::s12);
    stripLine->addWidget(leaderboard_parts::iconBadge(QStringLiteral("emoji_events"), strip));
    auto* stripTexts = new QVBoxLayout;
    stripTexts->setSpacing(Space::s2);
    cohortFirst_ = new KitText(QString(), &AppTokens::titleSm, strip);
    cohortFirst_->setObjectName(QStringLiteral("cohortFirst"));
    cohortSecond_ = new KitText(QString(), leaderboard_parts::mutedStyle(&AppTokens::caption), strip);
    cohortSecond_->setObjectName(QStringLiteral("cohortSecond"));
    stripTexts->addWidget(cohortFirst_);
    stripTexts->addWidget(cohortSecond_);
    stripLine->addLayout(stripTexts, 1);
    content->addWidget(strip);

    searchRow_ = new QWidget(contentPage_);
    auto* searchLine = new QHBoxLayout(searchRow_);
    searchLine->setContentsMargins(0, 0, 0, 0);
    searchLine->setSpacing(Space::s8);
    searchLine->addWidget(new KitIconView(QStringLiteral("search"), 20, &AppTokens::muted, searchRow_));
    search_ = new KitTextField(QStringLiteral("Search mock exam series"), searchRow_);
    search_->setObjectName(QStringLiteral("searchField"));
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search mock exam series"));
    // textEdited is sent for the user's own typing and not for setText, so when setQuery writes
    // into the field it is not called again from here.
    connect(search_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { setQuery(text); });
    searchLine->addWidget(search_, 1);
    clear_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear"), searchRow_);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    // Hidden from the start because the query is empty; setQuery shows it as soon as there is
    // text.
    clear_->hide();
    connect(clear_, &IconButton::clicked, this, [this] { setQuery(QString()); });
    searchLine->addWidget(clear_);
    content->addWidget(searchRow_);

    // The one part of the content page that rebuildList clears. The search field lies outside it,
    // so it keeps its focus and cursor while the tiles change under the student's typing.
    listColumn_ = new QVBoxLayout;
    // The band under the list is where the floating track bar sits, so it never covers a tile.
    listColumn_->setContentsMargins(0, 0, 0, kTrackBarClearance);
    content->addLayout(listColumn_, 1);
    pages_->addWidget(contentPage_);
    root->addWidget(stackHolder, 1);

    // A child of the page that is in no layout, which lets it float over the list; placeTrackBar
    // has to position it whenever the page changes size.
    trackBar_ = new TrackPillBar([this](const QString& track) {
        Haptics::selection();
        setTrack(track);
    }, this);
    trackBar_->setCurrent(track_);
}

TestCategoryStore* LeaderBoardCategoryScreen::store() {
    // Looked up again when there is no live store, so the functions that use it test for null
    // themselves.
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    return store_;
}

// The store is found from the page's scope, known once the page is on screen; the load starts
// then and is not awaited.
void LeaderBoardCategoryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Navigator* nav = Navigator::of(this);
    // Stands before the started_ guard because it must run on every show: whether there is a page
    // to go back to can differ from one show to the next.
    if (backButton_) leaderboard_parts::showBack(backButton_->parentWidget(), nav && nav->canPop());
    // Later shows stop here, so the signals are connected once and switching back to the tab does
    // not reload the series.
    if (started_) return;
    started_ = true;
    if (TestCategoryStore* s = store()) {
        // The connections come before the load, so that its first signals already reach the page.
        connect(s, &TestCategoryStore::isLoadingChanged, this, [this] { rebuild(); });
        connect(s, &TestCategoryStore::isConnectedChanged, this, [this] { rebuild(); });
        connect(s, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
            // Changes to the store's other fields are ignored, which spares the grid from being
            // rebuilt for nothing.
            if (f == TestCategoryStore::Field::alltestcategoryLeaderBoard) rebuild();
        });
        startTask(QStringLiteral("leaderboard categories"), s->getLeaderBoardCategoryList(this));
    }
    // Shows the store's state as it is now; the load started above reports its progress later
    // through the signals.
    rebuild();
    // The page has its real size by now, so the bar can be placed even if no further resize
    // follows.
    placeTrackBar();
}

// The one reload path behind the refresh button, the retry button and the AppRefresh around the
// grid. It returns no data: the new series reach the page through the store's signals. Without a
// store it ends at once.
QCoro::Task<void> LeaderBoardCategoryScreen::refreshCategories() {
    QPointer<TestCategoryStore> s = store();
    if (!s) co_return;
    auto load = s->getLeaderBoardCategoryList(this);
    co_await std::move(load);
}

QList<TestCategoryModel> LeaderBoardCategoryScreen::shownCategories() const { return shownList_; }

// Typing, the clear button and resetFilters all pass through here, which keeps query_, the field
// and the clear button in step.
void LeaderBoardCategoryScreen::setQuery(const QString& query) {
    query_ = query;
    // While the student types, the field already holds this text and is left alone; writing it
    // back would move the cursor to the end. The write is needed when the query comes from the
    // clear button or from a reset.
    if (search_->text() != query) search_->lineEdit()->setText(query);
    clear_->setVisible(!query.isEmpty());
    // The query affects neither the choice of page nor the cohort strip, so remaking the list is
    // enough.
    rebuildList();
}

void LeaderBoardCategoryScreen::setTrack(const QString& track) {
    track_ = track;
    trackBar_->setCurrent(track);
    // The full rebuild is needed because the second cohort line names the chosen track.
    rebuild();
}

void LeaderBoardCategoryScreen::resetFilters() {
    // The track is set before setQuery, which remakes the list straight away and must already see
    // the open track. The rebuild at the end brings the cohort strip up to date.
    track_ = kAllTracks;
    trackBar_->setCurrent(track_);
    setQuery(QString());
    rebuild();
}

// Spinner while the first load runs, the offline page without a connection, else the cohort
// strip, the search field (five series or more) and the tiles or the empty state.
void LeaderBoardCategoryScreen::rebuild() {
    // Placed before the early returns, so the header shows the right control whichever page is
    // chosen.
    updateRefreshButton();
    TestCategoryStore* s = store();
    if (!s) return;
    const QList<TestCategoryModel>& all = s->alltestcategoryLeaderBoard();
    // The full-page spinner is for a load with nothing to show yet. During a reload the tiles stay
    // where they are and the small spinner in the header tells of the work.
    if (s->isLoading() && all.isEmpty()) {
        pages_->setCurrentWidget(spinnerPage_);
        trackBar_->hide();
        return;
    }
    // The offline page replaces series that are already loaded too; they come back when the
    // connection signal triggers another rebuild.
    if (!s->isConnected()) {
        pages_->setCurrentWidget(offlinePage_);
        trackBar_->hide();
        return;
    }
    // A failed reload leaves the earlier series on screen; the failed page appears when there are
    // none.
    if (s->leaderBoardCategoryListFailed() && all.isEmpty()) {
        pages_->setCurrentWidget(failedPage_);
        trackBar_->hide();
        return;
    }
    pages_->setCurrentWidget(contentPage_);
    trackBar_->show();
    // Keeps the bar above the page column, which is its sibling and would otherwise be able to
    // cover it.
    trackBar_->raise();
    const CohortLines lines = cohortLines(all, track_);
    cohortFirst_->setText(lines.first);
    cohortSecond_->setText(lines.second);
    // Hidden when empty, so that it leaves no blank line in the strip.
    cohortSecond_->setVisible(!lines.second.isEmpty());
    // Goes by the unfiltered list, otherwise narrowing the tiles could take away the very field
    // the student is typing in.
    searchRow_->setVisible(offersSearch(all));
    rebuildList();
}

void LeaderBoardCategoryScreen::rebuildList() {
    TestCategoryStore* s = store();
    if (!s) return;
    // The result is kept in shownList_ for shownCategories and for resizeEvent, which uses it to
    // tell whether there is a grid to lay out again.
    shownList_ = applyQueryFilter(applyTrackFilter(s->alltestcategoryLeaderBoard(), track_), query_);
    clearLayout(listColumn_);
    if (shownList_.isEmpty()) {
        // The empty page takes the place of the grid inside the content page, so the search field
        // and the track bar remain available for changing the filters.
        listColumn_->addWidget(emptyState(isFiltered(query_, track_), contentPage_), 1);
        return;
    }
    // The grid's builder holds this copy, so its indexes still fit after shownList_ has been
    // replaced by a later filter.
    const QList<TestCategoryModel> shown = shownList_;
    auto* grid = new CustomDynamicHeightGridView(
        [this, shown](QWidget* context, int index) -> QWidget* { return buildTab1Item1(shown[index], context); },
        int(shown.size()), perRow_, Space::s8, 10, false, contentPage_);
    grid->setObjectName(QStringLiteral("categoryGrid"));
    // Wraps the grid and not the whole page, so the cohort strip and the search field stay outside
    // it.
    auto* refresh = new AppRefresh([this]() -> QCoro::Task<void> { return refreshCategories(); }, grid, contentPage_);
    listColumn_->addWidget(refresh, 1);
}

void LeaderBoardCategoryScreen::updateRefreshButton() {
    // Without a store this counts as not loading, and the refresh button is shown.
    const bool loading = store() && store()->isLoading();
    refresh_->setVisible(!loading);
    // Disabled as well as hidden, so a second reload cannot be started from it while one is
    // running.
    refresh_->setEnabled(!loading);
    refreshSpinner_->setVisible(loading);
}

// Centred horizontally, its bottom a little above the page's bottom, never wider than the page
// less 32 px.
void LeaderBoardCategoryScreen::placeTrackBar() {
    // Does nothing as long as the bar has not been created.
    if (!trackBar_) return;
    const QSize hint = trackBar_->sizeHint();
    // A bar that wants 340 px gets 268 on a page 300 px wide, with 16 px left on either side; on a
    // page 900 px wide it keeps its 340 and starts at x = 280. The inner max keeps the width from
    // going negative on a page narrower than 32 px.
    const int width = std::min(hint.width(), std::max(0, this->width() - 32));
    // The top edge is counted up from the bottom of the page by the lift and the bar's own height,
    // so the gap below the bar stays the same at any page height.
    trackBar_->setGeometry((this->width() - width) / 2, height() - kTrackBarLift - hint.height(), width, hint.height());
    trackBar_->raise();
}

void LeaderBoardCategoryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTrackBar();
    // The tiles are remade when the number per row changes, for example from one to two at 560 px,
    // and not at every pixel of a drag.
    if (const int perRow = cardsPerRow(width()); perRow != perRow_) {
        perRow_ = perRow;
        // With no tiles there is no grid to change; the new count is already stored and serves the
        // next one built.
        if (!shownList_.isEmpty()) rebuildList();
    }
}

QWidget* LeaderBoardCategoryScreen::buildTab1Item1(const TestCategoryModel& c, QWidget* parent) {
    const QString name = c.categoryName.value_or(QString());
    // The handler keeps its own copy of the series, since the reference ends with this call. A
    // series without a name falls back to "Mock series" here.
    auto* tile = new LeaderboardCard(name.isEmpty() ? QStringLiteral("Mock series") : name, [this, c] { openCategory(c); }, parent);
    tile->setObjectName(QStringLiteral("categoryTile"));
    auto* tag = new StatusPill(trackTag(c), &AppTokens::accent, false);
    tag->setObjectName(QStringLiteral("trackTag"));
    // The series picture the mock catalogue's tiles show, in the accent colour on its soft square.
    QVBoxLayout* texts = tile->layOut(new CategoryTileIcon(tile), name, QStringLiteral("tileTitle"), tag);
    // Tested after trimming, so a description of nothing but spaces does not leave an empty line
    // in the tile.
    if (const QString d = c.description.value_or(QString()); !d.trimmed().isEmpty()) {
        auto* description = new KitText(d, leaderboard_parts::mutedStyle(&AppTokens::caption), tile);
        description->setObjectName(QStringLiteral("tileDescription"));
        // Limits what a long description can add to the height of its tile.
        description->setMaxLines(2);
        texts->addWidget(description);
    }
    texts->addWidget(leaderboard_parts::chipRow(categoryChips(c), Space::s6, Space::s6, tile));
    tile->seal();
    return tile;
}

// The series could not be loaded (the server failed or cannot be reached): said so, with a retry.
QWidget* LeaderBoardCategoryScreen::buildFailedPage(QWidget* parent) {
    // Runs the same reload as the refresh button. When it succeeds, the store's signals lead
    // rebuild away from this page, so nothing has to be switched here.
    auto* retry = new CustomButton({.onTap = [this] { startTask(QStringLiteral("leaderboard categories retry"), refreshCategories()); },
                                    .text = QStringLiteral("Try again"), .height = 40, .textColor = &AppTokens::accent},
                                   parent);
    retry->setObjectName(QStringLiteral("retryCategories"));
    retry->setAccessibleName(QStringLiteral("Try again"));
    auto* state = new EmptyState(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load the leaderboards"),
                                 QStringLiteral("Check your connection and try again."), retry, parent);
    state->setObjectName(QStringLiteral("failedState"));
    return state;
}

QWidget* LeaderBoardCategoryScreen::emptyState(bool filtered, QWidget* parent) {
    // With no filter set there is nothing to reset, so this page explains the empty list and
    // offers no button.
    if (!filtered)
        return new EmptyState(QStringLiteral("leaderboard"), QStringLiteral("No mocks with declared results yet"),
                              QStringLiteral("Once a mock's results are declared it will show up here with live ranks and top scores. "
                                             "Check back after your next attempt window closes."),
                              nullptr, parent);
    // Clears both the track and the query, since either one may be what emptied the list.
    auto* reset = new CustomButton({.onTap = [this] { resetFilters(); }, .text = QStringLiteral("Reset filters"), .height = 40,
                                    .textColor = &AppTokens::accent},
                                   parent);
    reset->setObjectName(QStringLiteral("resetFilters"));
    reset->setAccessibleName(QStringLiteral("Reset filters"));
    auto* state = new EmptyState(QStringLiteral("search_off"), QStringLiteral("No matching mocks"),
                                 QStringLiteral("Try a different search term, or reset the exam-track filter to see every series."), reset,
                                 parent);
    state->setObjectName(QStringLiteral("emptyState"));
    return state;
}

// A series without an id has no mocks to list, so its tile does nothing.
void LeaderBoardCategoryScreen::openCategory(const TestCategoryModel& c) {
    const QString id = c.categoryId.value_or(QString());
    if (id.isEmpty()) return;
    // The id goes under the key that the exam list's route row reads in leaderboard_module.cpp;
    // the two must stay the same.
    leaderboard_parts::pushRoute(this, leaderboard::kExamListRoute, QVariantMap{{leaderboard::kCategoryIdKey, id}},
                                 QStringLiteral("leaderboard opens a series"));
}

// The header's back control; the back keys go past the page to the navigator, or to the
// dashboard whose tab it is.
void LeaderBoardCategoryScreen::goBack() {
    // The test keeps the navigator's last page in place; showEvent uses the same condition to
    // decide whether the back button shows.
    if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->pop();
}

