/*
 * Draws the mock category page: a header, a switch between two exam tracks, and a scrolling body
 * that shows a skeleton, an offline notice, an empty state or a grid of tiles. Data goes round
 * through the shared category store: load() asks it for the selected track, its change notice
 * calls rebuild(), and rebuild() clears the body and draws it again from what the store holds. The
 * constructor builds just the fixed frame, because the store may have to be found through the
 * widget's scope; the first load therefore waits for showEvent(). Taps leave the page through the
 * navigator.
 */
#include "app/modules/mock_catalogue/view/all_test_category_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/widgets/category_tile_icon.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/mock_catalogue/view/segmented_pill.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/status_strip.h"

namespace {
using mock_view_parts::mutedStyle;
namespace all_test_category_view {

// Turns a push that yields a route result into a task without one, the shape handed to startTask()
// here. The push is taken by value, so the coroutine keeps it alive until it finishes.
QCoro::Task<void> awaitCategoriesRoute(QCoro::Task<QVariant> push) { co_await std::move(push); }

// One category: the track's icon on a soft accent square, the name, the count pill, the
// description, and a chevron; the whole tile is one button.
QWidget* categoryTile(const TestCategoryModel& c, std::function<void()> onTap, QWidget* parent) {
    const QString name = c.categoryName.value_or(QString());
    // A category without a count says so rather than claiming none.
    const QString count = c.examCount ? QStringLiteral("%1 Exams").arg(*c.examCount) : QStringLiteral("— Exams");
    auto* tile = new TappableRow(name.isEmpty() ? count : name + QStringLiteral(", ") + count, std::move(onTap), parent);
    tile->setObjectName(QStringLiteral("categoryTile"));
    auto* outer = new QVBoxLayout(tile);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, tile);
    // The card covers the whole tile, so it and its children let the mouse through; otherwise they
    // would take the press meant for the row underneath.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(card);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(Space::s12, Space::s12, Space::s8, Space::s12);
    line->setSpacing(Space::s12);
    auto* icon = new CategoryTileIcon(card);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* title = new KitText(name, &AppTokens::titleSm, card);
    title->setMaxLines(2);
    title->setObjectName(QStringLiteral("tileTitle"));
    texts->addWidget(title);
    auto* pill = mock_view_parts::tonePill(count, MockTone::accent, card);
    texts->addWidget(pill, 0, Qt::AlignLeft);
    if (const QString description = c.description.value_or(QString()); !description.isEmpty()) {
        auto* text = new KitText(description, mutedStyle(&AppTokens::caption), card);
        text->setMaxLines(2);
        text->setObjectName(QStringLiteral("tileDescription"));
        texts->addWidget(text);
    }
    texts->addStretch();
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    return tile;
}

}  // namespace all_test_category_view
}  // namespace

using namespace all_test_category_view;

AllTestCategoryScreen::AllTestCategoryScreen(TestCategoryStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("allTestCategoryScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The header: back to the dashboard, the title, bookmarks.
    auto* bookmarks = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmarks"), this);
    connect(bookmarks, &IconButton::clicked, this, [this] { openRoute(QStringLiteral("bookMarkScreen1")); });
    root->addWidget(mock_view_parts::appBar(this, QStringLiteral("Mock Exams"), {bookmarks}, [this] { goBack(); }));

    auto* tabsRow = new QWidget(this);
    auto* tabsLine = new QHBoxLayout(tabsRow);
    tabsLine->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    ColumnSides::keep(tabsRow, Space::s16);
    // The order of the labels matters: setTab() receives the index, and load() turns 0 into the
    // first track's flag and 1 into the second's.
    tabs_ = new SegmentedPill({QStringLiteral("NEET SS"), QStringLiteral("INISS-ET")}, 0, tabsRow);
    tabs_->setObjectName(QStringLiteral("trackTabs"));
    connect(tabs_, &SegmentedPill::chosen, this, &AllTestCategoryScreen::setTab);
    tabsLine->addWidget(tabs_);
    root->addWidget(tabsRow);

    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s4, Space::s16, Space::s24), 0);
    page_ = scroll.body;
    // A column nested inside the scroll's own: rebuild() empties this one alone, so the stretch
    // added below it stays in place across redraws.
    pageColumn_ = new QVBoxLayout;
    pageColumn_->setContentsMargins(0, 0, 0, 0);
    pageColumn_->setSpacing(0);
    scroll.column->addLayout(pageColumn_);
    // All the room the tiles do not need goes below them: the tiles themselves may grow, and
    // an equal share of the spare height made every row taller than its content.
    scroll.column->addStretch(1);
    root->addWidget(scroll.area, 1);
}

TestCategoryStore* AllTestCategoryScreen::store() {
    // A store given to the constructor wins. Otherwise the scope is searched at first need and the
    // result kept; a null result is not final, since the next call searches again.
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    return store_;
}

// The store is found from the page's scope, known once it is on screen.
void AllTestCategoryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again after each hide, for instance on return from a series. Without the
    // flag the redraw would be connected a second time and the track loaded again.
    if (started_) return;
    started_ = true;
    // The redraw is connected before the load starts, so a change the store announces during the
    // load already reaches rebuild(). The rebuild() at the end draws the current state without
    // waiting for such a notice.
    mock_view_parts::redrawOnStore(store(), this, TestCategoryStore::Field::alltestcategory, [this] { rebuild(); });
    load();
    rebuild();
}

// There is no check for the tab already chosen, so calling it again with the same index reloads
// the track. The pill is set here as well, which keeps it in step when the call comes from code
// and not from a tap.
void AllTestCategoryScreen::setTab(int tab) {
    tab_ = tab;
    tabs_->setSelected(tab);
    load();
    rebuild();
}

void AllTestCategoryScreen::load() {
    TestCategoryStore* s = store();
    if (!s) return;
    // One flag is set for each of the two tabs: tab 0 sends true, false and tab 1 sends false,
    // true. The answer is not returned here; it arrives through the store's list.
    startTask(QStringLiteral("mock categories of a track"), s->onCategoryMockExams(this, tab_ == 0, tab_ == 1));
}

// Loading, offline, empty, or the grid; both tabs show the one list of the store.
void AllTestCategoryScreen::rebuild() {
    // The order of the checks decides what is seen: loading comes before offline, and both before
    // the empty test, so a list that is empty while its track is loading shows the skeleton and
    // not "Mock exams unlock soon".
    clearLayout(pageColumn_);
    TestCategoryStore* s = store();
    if (!s) return;
    if (s->isLoading()) {
        auto* skeleton = new SkeletonList(6, 76, QMargins(), page_);
        skeleton->setObjectName(QStringLiteral("categorySkeleton"));
        pageColumn_->addWidget(skeleton);
        return;
    }
    if (!s->isConnected()) {
        auto* offline = new NoInternetWidget(ConnectivitySources::app(), page_);
        offline->setMinimumHeight(420);
        pageColumn_->addWidget(offline);
        return;
    }
    const QList<TestCategoryModel>& all = s->alltestcategory();
    if (all.isEmpty()) {
        auto* empty = new QWidget(page_);
        empty->setObjectName(QStringLiteral("emptyTests"));
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(Space::s24, Space::s24 + Space::s16, Space::s24, Space::s24);
        column->setSpacing(Space::s12);
        column->addWidget(new KitIconView(QStringLiteral("quiz"), 48, &AppTokens::accent, empty), 0, Qt::AlignHCenter);
        auto* heading = new KitText(QStringLiteral("Mock exams unlock soon"), &AppTokens::titleMd, empty);
        heading->setAlignment(Qt::AlignHCenter);
        column->addWidget(heading);
        auto* text = new KitText(QStringLiteral("New mock series sync from your enrolled track. In the meantime, build your speed with timed MCQ drills."),
                                 mutedStyle(&AppTokens::body), empty);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        column->addWidget(new CustomButton({.onTap = [this] { openRoute(QStringLiteral("testcategory")); }, .text = QStringLiteral("Practice MCQs"),
                                            .icon = QStringLiteral("play_arrow"), .backgroundColor = &AppTokens::accent,
                                            .textColor = [](const QObject*) { return QColor(Qt::white); }},
                                           empty));
        empty->setMaximumWidth(520);
        pageColumn_->addWidget(empty, 0, Qt::AlignHCenter);
        return;
    }
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Space::s12);
    for (int i = 0; i < all.size(); ++i) {
        // Copied, because the tap handler keeps it and may run after the store has replaced its
        // list.
        const TestCategoryModel c = all[i];
        // Three tiles to a row: index 4 goes to row 1, column 1.
        grid->addWidget(categoryTile(c, [this, c] { openCategory(c); }, page_), i / 3, i % 3);
    }
    // All three columns get the same stretch even when fewer are filled, so a single category
    // takes a third of the width and not the whole of it.
    for (int col = 0; col < 3; ++col) grid->setColumnStretch(col, 1);
    pageColumn_->addLayout(grid);
}

void AllTestCategoryScreen::openCategory(const TestCategoryModel& c) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    const QVariantMap args{{QStringLiteral("id"), c.sId.value_or(QString())}, {QStringLiteral("type"), QStringLiteral("topic")},
                           {QStringLiteral("showPredictive"), true}, {QStringLiteral("isTrend"), c.isSeries.value_or(false)}};
    startTask(QStringLiteral("mock categories open a series"), awaitCategoriesRoute(nav->pushNamed(mock_catalogue::kSeriesListRoute, args)));
}

void AllTestCategoryScreen::openRoute(const QString& route) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    startTask(QStringLiteral("mock categories open ") + route, awaitCategoriesRoute(nav->pushNamed(route)));
}

// Back lands on the dashboard: the one below when there is one, else the dashboard takes this
// page's place. Pushing a fresh dashboard on top would stack one more page at every back.
void AllTestCategoryScreen::goBack() {
    Navigator* nav = Navigator::of(this);
    // The test itself does the pop: true means a dashboard was reached and nothing is left to do,
    // false leads on to the replacement.
    if (!nav || nav->popUntilNamed(QStringLiteral("dashboard"))) return;
    startTask(QStringLiteral("mock categories back"), awaitCategoriesRoute(nav->pushReplacementNamed(QStringLiteral("dashboard"))));
}

void AllTestCategoryScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
