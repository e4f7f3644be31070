/*
 * Lists the mocks of one series as cards and opens the rank list of the one tapped. The
 * constructor lays out the header and an empty body; the first show finds the store, connects to
 * its signals and starts the load for categoryId_. From then on the store drives the page: its
 * signals call rebuild, which empties the body and fills it again from the store's current state.
 * The page keeps no copy of the list as a member, so what it shows follows the shared store.
 */
#include "app/modules/leaderboard/view/all_leader_board_select_test_list.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/leaderboard/leaderboard.h"
#include "app/modules/leaderboard/view/leaderboard_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/empty_state.h"

using namespace leaderboard_content;

namespace {
namespace leader_board_test_list_view {

// A function and not a stored colour, because setFrame takes its address; the colour is looked up
// through the object passed in.
QColor liveFrame(const QObject* o) { return kit_color::at(AppTokens::success(o), 0.35); }

}  // namespace leader_board_test_list_view
}  // namespace

using namespace leader_board_test_list_view;

AllLeaderBoardSelectTestList::AllLeaderBoardSelectTestList(QString categoryId, TestCategoryStore* store, QWidget* parent)
    : QWidget(parent), categoryId_(std::move(categoryId)), store_(store) {
    setObjectName(QStringLiteral("allLeaderBoardSelectTestList"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The header sits in the outer layout, outside body_, so it survives each rebuild.
    root->addWidget(leaderboard_parts::headerBar(QStringLiteral("Choose a Mock Exam"), QString(), [this] { goBack(); }, {}, this));
    // The body keeps to the page's column on a very wide window.
    auto* bodyBox = new QWidget(this);
    // Kept as a member because rebuild clears and refills exactly this layout; anything added to
    // it elsewhere would be removed by the next rebuild.
    body_ = new QVBoxLayout(bodyBox);
    body_->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s16);
    ColumnSides::keep(bodyBox, Space::s16);
    root->addWidget(bodyBox, 1);
}

TestCategoryStore* AllLeaderBoardSelectTestList::store() {
    // The pointer is a QPointer, which turns null when the store is destroyed, so the lookup is
    // repeated when there is no live store.
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    return store_;
}

void AllLeaderBoardSelectTestList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again. Without this guard every return to
    // the page would connect the signals once more, multiplying the rebuilds, and start another
    // load.
    if (started_) return;
    started_ = true;
    if (TestCategoryStore* s = store()) {
        // Connected before the load starts, so that a signal sent while it is being started is not
        // missed.
        connect(s, &TestCategoryStore::isLoadingChanged, this, [this] { rebuild(); });
        connect(s, &TestCategoryStore::isConnectedChanged, this, [this] { rebuild(); });
        // The signal covers several fields of the store, and a change to any other one leaves the
        // cards alone.
        connect(s, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
            if (f == TestCategoryStore::Field::alltestexam) rebuild();
        });
        startTask(QStringLiteral("leaderboard mocks of a series"), s->onAllLeaderboardTestExamByCategoryApiCall(categoryId_));
    }
    // Draws the present state at once, without waiting for the first signal.
    rebuild();
}

// Spinner, then the empty state, the offline page, or the cards; in that order of precedence.
void AllLeaderBoardSelectTestList::rebuild() {
    clearLayout(body_);
    TestCategoryStore* s = store();
    if (!s) return;
    // Tested before the list is read, so mocks already held in the store are not shown while a
    // load is running.
    if (s->isLoading()) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    // A copy of the list. The grid's builder below captures it, so its indexes stay valid when the
    // store's list is replaced later.
    const QList<TestExamPaperListModel> papers = s->alltestexam();
    if (papers.isEmpty()) {
        auto* empty = new EmptyState(QStringLiteral("quiz"), QStringLiteral("No mock exams here yet"),
                                     QStringLiteral("Results from this exam series haven't been declared yet. Check back after the next mock window closes."),
                                     nullptr, this);
        empty->setObjectName(QStringLiteral("emptyState"));
        body_->addWidget(empty, 1);
        return;
    }
    if (!s->isConnected()) {
        auto* offline = new NoInternetScreen(ConnectivitySources::app(), this);
        offline->setObjectName(QStringLiteral("offlinePage"));
        body_->addWidget(offline, 1);
        return;
    }
    auto* grid = new CustomDynamicHeightGridView([this, papers](QWidget* context, int i) { return buildItem(papers[i], context); },
                                                 int(papers.size()), 3, Space::s8, 10, false, this);
    grid->setObjectName(QStringLiteral("paperGrid"));
    body_->addWidget(grid, 1);
}

// The live status is read when the card is built; it is not re-evaluated on a timer.
QWidget* AllLeaderBoardSelectTestList::buildItem(const TestExamPaperListModel& paper, QWidget* parent) {
    const QString name = paper.examName.value_or(QString());
    // The tap handler holds its own copy of the paper, because it runs long after this function
    // and its reference argument are gone.
    auto* card = new LeaderboardCard(name.isEmpty() ? QStringLiteral("Mock exam") : name, [this, paper] { openPaper(paper); }, parent);
    card->setObjectName(QStringLiteral("paperCard"));
    const Pill pill = pillFor(paper, Clock::now());
    if (pill == Pill::live) card->setFrame(&liveFrame, 1.2);
    // Stays null for a mock that is neither live nor attempted, and layOut is then given no pill.
    QWidget* status = nullptr;
    if (pill == Pill::live) status = new StatusPill(QStringLiteral("LIVE"), &AppTokens::success, true);
    if (pill == Pill::attempted) status = new StatusPill(QStringLiteral("ATTEMPTED"), &AppTokens::muted, false);
    // Returns the column that holds the title; the caption and the chips are added to it below.
    QVBoxLayout* texts = card->layOut(QStringLiteral("leaderboard"), name, QStringLiteral("paperTitle"), status);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(Space::s4);
    caption->addWidget(new KitIconView(QStringLiteral("emoji_events"), 14, &AppTokens::warning, card));
    caption->addWidget(new KitText(QStringLiteral("View ranks & scores"),
                                   leaderboard_parts::mutedStyle(&AppTokens::caption), card),
                       1);
    texts->addLayout(caption);
    texts->addWidget(leaderboard_parts::chipRow(paperChips(paper), Space::s8, Space::s6, card));
    // Comes last, once the caption and the chips are in the card.
    card->seal();
    return card;
}

// A paper without an id has no rank list to open, so its card does nothing.
void AllLeaderBoardSelectTestList::openPaper(const TestExamPaperListModel& paper) {
    const QString id = paper.sId.value_or(QString());
    if (id.isEmpty()) return;
    // The id travels under the key that leaderboard.h publishes for this route, which is the
    // contract with the page that opens.
    leaderboard_parts::pushRoute(this, leaderboard::kRankListRoute, QVariantMap{{leaderboard::kExamIdKey, id}},
                                 QStringLiteral("leaderboard opens a rank list"));
}

void AllLeaderBoardSelectTestList::goBack() {
    // Does nothing when the page is not inside a navigator.
    if (Navigator* nav = Navigator::of(this)) nav->pop();
}

void AllLeaderBoardSelectTestList::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed here and goes back one page. Other keys go to QWidget, which ignores them
    // so that the parent can handle them.
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
