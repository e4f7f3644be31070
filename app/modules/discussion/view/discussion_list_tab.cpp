/*
 * Loads one list of discussion threads and draws it as cards under topic and label filter chips.
 * Every change of filter, retry, refresh or followed record change goes through refresh, which
 * shows a skeleton, raises the generation number and starts a load. When a load ends it stores its
 * result and calls rebuild, which draws the whole column from the fields. Topics load separately
 * and add their chip row when they arrive. Since the coroutines can resume after the widget is
 * gone, they test a guarded pointer after each wait before touching a field.
 */
#include "app/modules/discussion/view/discussion_list_tab.h"

#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QScrollArea>
#include <QGridLayout>
#include <QVBoxLayout>

#include "app/api_service/discussion_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_signed_in_user.h"
#include "app/modules/discussion/store/discussion_thread_card.h"
#include "app/shell/record_change_follower.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/store/discussion_failure_text.h"
#include "app/modules/discussion/view/discussion_home_views.h"
#include "app/modules/discussion/view/discussion_my_stats_card.h"
#include "app/modules/discussion/view/discussion_thread_card_menu.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;
namespace hv = discussion_home_views;


// The user id is read once here and handed to each card, so a list made before a change of account
// keeps the earlier id.
DiscussionListTab::DiscussionListTab(Mode mode, DiscussionHomeHeaders headers, QWidget* parent)
    : QWidget(parent), mode_(std::move(mode)), headers_(std::move(headers)), currentUserId_(discussion_signed_in_user::storedId()) {
    setObjectName(QStringLiteral("DiscussionListTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    const PageScroll body = PageScroll::make(this, QMargins(0, Space::s12, 0, 96), Space::s12);
    column_ = body.column;
    // The scroll area sizes the body after the tab's own resize: the body's size decides the grid.
    column_->parentWidget()->installEventFilter(this);
    // A pull past the top, F5 or Ctrl+R loads the list again.
    auto* pull = new AppRefresh([self = QPointer<DiscussionListTab>(this)]() -> QCoro::Task<void> {
        // The pull may fire while the tab is being torn down, so the guarded pointer is tested
        // before refresh is called.
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, body.area, this);
    pull->setObjectName(QStringLiteral("DiscussionListRefresh"));
    page->addWidget(pull, 1);
    // The stats card loads once and stays across the list's redraws.
    if (mode_.withStats) {
        // The holder is a child of the scroll body but is in no layout yet; rebuild puts it in
        // place once there is a list to show.
        stats_ = new QWidget(body.column->parentWidget());
        auto* holder = new QVBoxLayout(stats_);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(new DiscussionMyStatsCard(headers_, nullptr, stats_));
    }
    auto* key = new QShortcut(QKeySequence::Refresh, this, [pull] { pull->refresh(); }, Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(key);
    // The list and the topics load side by side. Either may finish first, and the loading_ test in
    // loadTopics covers both orders.
    reload();
    startTask(QStringLiteral("discussion list topics"), loadTopics());
    // Back from a thread the student posted in: the cards read their counts again.
    new RecordChangeFollower(this, [this] { reload(); });
}

void DiscussionListTab::setTopic(const QString& topic) {
    topic_ = topic;
    reload();
}

void DiscussionListTab::setLabel(const QString& label) {
    label_ = label;
    reload();
}

// A load keeps the cards it had until its reply comes; a failure keeps them too.
void DiscussionListTab::reload() { startTask(QStringLiteral("discussion list"), refresh()); }

// The error is cleared and loading_ set before the redraw, so the skeleton replaces an old error
// at once. items_ is left alone here.
QCoro::Task<void> DiscussionListTab::refresh() {
    error_.clear();
    loading_ = true;
    rebuild();
    // Each load carries its own number, and the field holds the newest one. That is how a late
    // reply is told from the current one.
    auto task = load(++generation_);
    co_await std::move(task);
}

QCoro::Task<void> DiscussionListTab::load(int generation) {
    QPointer<DiscussionListTab> self(this);
    std::optional<QList<Json>> items;
    QString error;
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        // The tab may have been destroyed during the wait, and mode_, topic_ and label_ are read
        // just below.
        if (!self) co_return;
        auto call = DiscussionApi().send("GET", discussion_thread_card::listAddress(mode_.path, topic_, label_), headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status != 200) {
            error = QStringLiteral("fetch failed (%1)").arg(r.status);
        } else {
            // A 200 reply without an items array gives an empty list, not an error, so the student
            // sees the empty view. Entries that are not objects are skipped.
            QList<Json> got;
            const Json data = r.data();
            if (data.contains("items") && data["items"].is_array())
                for (const Json& item : data["items"])
                    if (item.is_object()) got << item;
            items = mode_.sortByLastPost ? discussion_thread_card::sortedByLastPost(got) : got;
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        error = QString::fromUtf8(e.what());
    }
    // Two quick chip taps start loads 4 and 5. When 4 replies, 4 differs from generation_ 5, so
    // its result is dropped and loading_ stays true until 5 ends.
    if (!self || generation != generation_) co_return;  // a newer load is on its way
    // items has a value after a good reply alone, so a failed load leaves the earlier cards in
    // items_ while error_ decides what is drawn.
    if (items) items_ = *items;
    error_ = error;
    loading_ = false;
    rebuild();
}

// Silent: without topics the topic row is left out.
QCoro::Task<void> DiscussionListTab::loadTopics() {
    QPointer<DiscussionListTab> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = DiscussionApi().topics(12, headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self || r.status != 200) co_return;
        QList<Json> topics;
        const Json data = r.data();
        if (data.contains("topics") && data["topics"].is_array())
            for (const Json& t : data["topics"])
                if (t.is_object()) topics << t;
        topics_ = topics;
        // During a list load the skeleton stays up, and the rebuild that ends the load draws the
        // topic row. Otherwise the row has to be added here.
        if (!loading_) rebuild();
    } catch (const std::exception&) {
    }
}

// The cards' space is the list's whole width: the body has no side margins of its own.
bool DiscussionListTab::wide() const { return column_->parentWidget() && column_->parentWidget()->width() > kGridWidth; }

bool DiscussionListTab::eventFilter(QObject* watched, QEvent* event) {
    // A redraw is worth its cost just when the width crosses the limit: 900 is still one column
    // and 901 gives two. addCards stores the new layout in grid_, so further resizes on the same
    // side do nothing. The other tests skip states in which no cards are on screen.
    if (event->type() == QEvent::Resize && watched == column_->parentWidget() && !loading_ && error_.isEmpty() && !items_.isEmpty() && wide() != grid_)
        rebuild();
    return QWidget::eventFilter(watched, event);
}

void DiscussionListTab::rebuild() {
    // The stats holder is named here so that clearing spares it; deleting it would load the stats
    // again and leave stats_ dangling.
    clearLayout(column_, stats_);
    // Out of the layout but still a child of the body, it would otherwise stay painted over the
    // skeleton or the error.
    if (stats_) stats_->hide();  // shown again with the list below
    QWidget* body = column_->parentWidget();
    if (loading_) {
        column_->addWidget(new SkeletonList(6, 96, QMargins(0, 0, 0, 0), body));
        column_->addStretch(1);
        return;
    }
    if (!error_.isEmpty()) {
        // error_ keeps the raw text for the error() getter; the wording for the student is made
        // just for display.
        column_->addWidget(hv::errorView(discussion_failure_text::forStudent(error_), [this] { reload(); }, body));
        column_->addStretch(1);
        return;
    }
    if (!topics_.isEmpty()) column_->addWidget(hv::topicChipRow(topics_, topic_, [this](QString t) { setTopic(t); }, body));
    column_->addWidget(hv::labelChipRow(label_, [this](QString l) { setLabel(l); }, body));
    if (stats_) {
        column_->addWidget(stats_);
        stats_->show();
    }
    if (items_.isEmpty()) addEmptyView(body);
    else addCards(body);
    column_->addStretch(1);
}

void DiscussionListTab::addEmptyView(QWidget* body) {
    const bool mine = mode_.withStats;
    // The message follows the topic alone; a label filter that matches nothing still gives the
    // mode's own text.
    const QString message = topic_.isEmpty() ? mode_.empty
                                             : QStringLiteral("No threads in ") + topic_ + QStringLiteral(" right now. Switch the topic chip above or open an MCQ.");
    const QString action = mine ? QStringLiteral("Start a discussion")
                                : (topic_.isEmpty() ? QStringLiteral("Start a new thread") : QStringLiteral("See all subjects"));
    auto* empty = hv::emptyView(QStringLiteral("forum"), QStringLiteral("Nothing yet"), message, action, [this] {
        if (topic_.isEmpty()) kit_host::openRoute(this, discussion::searchRoute());
        else setTopic(QString());
    }, body);
    empty->setObjectName(QStringLiteral("DiscussionListEmpty"));
    column_->addWidget(empty);
}

// Two cards to a row, each 220 high, in a wide space; one column otherwise.
void DiscussionListTab::addCards(QWidget* body) {
    // Recorded at the moment of drawing, because eventFilter compares the current width against
    // the layout on screen.
    grid_ = wide();
    auto* holder = new QWidget(body);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Space::s12);
    grid->setVerticalSpacing(Space::s12);
    const int columns = grid_ ? 2 : 1;
    for (int i = 0; i < items_.size(); ++i) {
        auto* row = new DiscussionThreadRow(items_[i], holder, currentUserId_);
        if (grid_) row->setFixedHeight(220);
        DiscussionThreadCardMenu::attach(row, this, [this] { reload(); });
        // With two columns, card 4 lands in row 4 / 2 = 2, column 4 % 2 = 0. With one column the
        // row is simply the index.
        grid->addWidget(row, i / columns, i % columns, Qt::AlignTop);
    }
    column_->addWidget(holder);
}
