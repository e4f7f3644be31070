/*
 * Shows the contributor ranking as a scrollable column that is redrawn whole each time the board
 * object signals a change. The board owns the loading, error and entries state; this widget reads
 * that state in rebuild and keeps no copy. The first load, the retry button and a pull or refresh
 * key all end in the board's changed signal, which is what leads to new rows.
 */
#include "app/modules/discussion/view/discussion_leaderboard_tab.h"

#include <QPointer>
#include <QShortcut>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_leaderboard.h"
#include "app/modules/discussion/view/discussion_home_views.h"
#include "app/modules/discussion/view/discussion_leaderboard_row.h"
#include "app/widgets/clear_layout.h"
#include "app/shell/navigator.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"

namespace hv = discussion_home_views;

namespace {
// "Explore Community": back to the first screen of the stack (the dashboard with its tabs).
void popAboveFirst(QWidget* context) {
    // The predicate accepts no page, so no page ends the popping early. A widget outside a
    // navigator gets null, and the tap then does nothing.
    if (Navigator* nav = Navigator::of(context)) nav->popUntil([](const PageRoutePtr&) { return false; });
}
}  // namespace

DiscussionLeaderboardTab::DiscussionLeaderboardTab(DiscussionHomeHeaders headers, HttpTransport* client, QWidget* parent)
    : QWidget(parent), board_(new DiscussionLeaderboard(std::move(headers), client, this)) {
    setObjectName(QStringLiteral("DiscussionLeaderboardTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    const PageScroll body = PageScroll::make(this, QMargins(0, Space::s12, 0, 96), Space::s8);
    column_ = body.column;
    // A pull past the top, F5 or Ctrl+R loads the board again.
    auto* pull = new AppRefresh([board = QPointer<DiscussionLeaderboard>(board_)]() -> QCoro::Task<void> {
        // The refresh callback can outlive the board, so it holds a guarded pointer and ends
        // quietly when the board is gone.
        if (!board) co_return;
        auto again = board->reload();
        co_await std::move(again);
    }, body.area, this);
    pull->setObjectName(QStringLiteral("DiscussionLeaderboardRefresh"));
    page->addWidget(pull);
    auto* key = new QShortcut(QKeySequence::Refresh, this, [pull] { pull->refresh(); }, Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(key);
    connect(board_, &DiscussionLeaderboard::changed, this, &DiscussionLeaderboardTab::rebuild);
    // The load starts after the signal is connected and column_ is set, so even a change reported
    // at once finds a column to fill.
    board_->load();
}

void DiscussionLeaderboardTab::rebuild() {
    clearLayout(column_);
    QWidget* body = column_->parentWidget();
    // Loading is tested first, so a retry after a failure shows the skeleton instead of the old
    // error.
    if (board_->loading()) {
        column_->addWidget(new SkeletonList(8, 72, QMargins(0, 0, 0, 0), body));
    } else if (!board_->error().isEmpty()) {
        // The load's own text: "fetch failed (<status>)" for a refusal, else the failure's description.
        column_->addWidget(hv::errorView(board_->error(), [this] { board_->load(); }, body));
    } else if (board_->entries().isEmpty()) {
        column_->addWidget(hv::emptyView(QStringLiteral("emoji_events"), QStringLiteral("No contributors yet"),
                                         QStringLiteral("The leaderboard fills up as students post doubts, help peers, and earn upvotes. Be the first."),
                                         QStringLiteral("Explore Community"), [this] { popAboveFirst(this); }, body));
    } else {
        const QList<Json>& entries = board_->entries();
        // Ranks come from the position in the list: entry 0 gets rank 1, and entries 0 to 2 are
        // the highlighted ones.
        for (int i = 0; i < entries.size(); ++i) column_->addWidget(new DiscussionLeaderboardRow(i + 1, entries[i], body));
    }
    column_->addStretch(1);
}
