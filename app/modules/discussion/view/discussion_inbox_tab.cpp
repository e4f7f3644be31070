/*
 * Shows the inbox store as a page of filter chips above a scrolling list of notification cards.
 * Data flows one way: chips, retry and pull to refresh call the store, its changed signal runs
 * rebuild, and rebuild draws both the chip rows and the list again from what the store holds.
 * Widgets are therefore short-lived, and anything that must survive a change, such as the keyboard
 * focus, is carried across by hand. Opening a card and marking everything read are coroutines,
 * which may resume after the tab is gone and check for that before they touch it.
 */
#include "app/modules/discussion/view/discussion_inbox_tab.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_challenge_card.h"
#include "app/modules/discussion/view/discussion_chip.h"
#include "app/modules/discussion/store/discussion_failure_text.h"
#include "app/modules/discussion/view/discussion_home_views.h"
#include "app/modules/discussion/view/discussion_notification_card.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;
namespace hv = discussion_home_views;
using sheet_parts::CtaButton;

DiscussionInboxTab::DiscussionInboxTab(DiscussionHomeHeaders headers, RefreshUnread refreshUnread, HttpTransport* client, QWidget* parent)
    : QWidget(parent), inbox_(new DiscussionInbox(std::move(headers), client, this)), refreshUnread_(std::move(refreshUnread)) {
    setObjectName(QStringLiteral("DiscussionInboxTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    filters_ = new QVBoxLayout;
    filters_->setContentsMargins(0, Space::s8, 0, 0);
    filters_->setSpacing(0);
    page->addLayout(filters_);
    const PageScroll body = PageScroll::make(this, QMargins(0, Space::s8, 0, 96), Space::s8);  // room under the last card for the floating button
    column_ = body.column;
    // A pull past the top (or F5, Ctrl+R) reloads the list alone: the challenge and the topics stay.
    auto* pull = new AppRefresh([inbox = QPointer<DiscussionInbox>(inbox_)]() -> QCoro::Task<void> {
        // The captured pointer is read only before the first suspension. The task is kept in a
        // local, so it lives in this coroutine's frame until the await is over.
        if (!inbox) co_return;
        auto again = inbox->reload();
        co_await std::move(again);
    }, body.area, this);
    pull->setObjectName(QStringLiteral("DiscussionInboxRefresh"));
    page->addWidget(pull, 1);
    // The shortcut works while the focus is in this tab or in one of its children, so it doesn't
    // take the key from the rest of the window.
    auto* key = new QShortcut(QKeySequence::Refresh, this, [pull] { pull->refresh(); }, Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(key);
    // Connected before start, so that a change reported while start is still running already draws
    // the page.
    connect(inbox_, &DiscussionInbox::changed, this, &DiscussionInboxTab::rebuild);
    inbox_->start();
}

void DiscussionInboxTab::focusChipIn(std::initializer_list<QWidget*> rows, const QString& label) {
    // Rows are searched in the order given and the first match wins, so a topic chip goes before a
    // label chip with the same text. Null rows are skipped, and without a match the focus stays
    // where it is.
    for (QWidget* row : rows) {
        if (!row) continue;
        for (DiscussionChip* chip : row->findChildren<DiscussionChip*>())
            if (chip->label() == label) {
                chip->setFocus(Qt::TabFocusReason);
                return;
            }
    }
}

void DiscussionInboxTab::rebuild() {
    // The chip rows are drawn anew; a chip chosen from the keyboard keeps the focus.
    auto* focused = qobject_cast<DiscussionChip*>(QApplication::focusWidget());
    // Has to be read before the rows are cleared. The text is what identifies the chip, since the
    // widget itself is replaced, and a chip focused outside this tab is ignored.
    const QString focusedLabel = focused && isAncestorOf(focused) ? focused->label() : QString();
    clearLayout(filters_);
    // Stays null when the store has no topics; the row is then left out and focusChipIn passes
    // over it.
    QWidget* topics = nullptr;
    if (!inbox_->topics().isEmpty()) {
        topics = hv::topicChipRow(inbox_->topics(), inbox_->topic(), [this](QString t) { inbox_->setTopic(t); }, this);
        filters_->addWidget(topics);
    }
    QWidget* labels = hv::labelChipRow(inbox_->label(), [this](QString l) { inbox_->setLabel(l); }, this);
    filters_->addWidget(labels);
    // Only the rows just drawn: the rows they replace stay children until their deferred deletion,
    // and a chip of theirs would take the focus with it when it goes.
    if (!focusedLabel.isEmpty()) focusChipIn({topics, labels}, focusedLabel);
    clearLayout(column_);
    QWidget* body = column_->parentWidget();
    // Loading is tested before the error, so a retry shows the skeleton even if the last error is
    // still stored.
    if (inbox_->loading()) {
        column_->addWidget(new SkeletonList(5, 88, QMargins(Space::s8, Space::s16, Space::s8, Space::s16), body));
    } else if (!inbox_->error().isEmpty()) {
        column_->addWidget(hv::errorView(discussion_failure_text::forStudent(inbox_->error()), [this] { inbox_->load(); }, body));
    } else {
        buildList(body);
    }
    column_->addStretch(1);
}

void DiscussionInboxTab::buildList(QWidget* body) {
    // The challenge isn't part of the filtered results, so it shows only while no filter is set.
    const bool showChallenge = inbox_->challenge().is_object() && !inbox_->filtered();
    if (showChallenge) column_->addWidget(new DiscussionChallengeCard(inbox_->challenge(), body));
    if (inbox_->items().isEmpty()) {
        if (showChallenge) column_->addSpacing(Space::s24);
        // A filter without matches and an inbox with nothing in it are worded differently, so that
        // students don't take a narrow filter for an empty inbox. The button leads to the search
        // in both cases.
        const bool filtered = inbox_->filtered();
        column_->addWidget(hv::emptyView(
            QStringLiteral("inbox"), filtered ? QStringLiteral("No matching notifications") : QStringLiteral("Inbox is empty"),
            filtered ? QStringLiteral("Try clearing the topic or label filter above to see more.")
                     : QStringLiteral("When peers, faculty, or the AI tutor reply to your MCQ doubts you'll see the threads here. Tap \"Discuss\" on any "
                                      "question to start one."),
            QStringLiteral("Explore Community"), [this] { kit_host::openRoute(this, discussion::searchRoute()); }, body));
        return;
    }
    if (inbox_->anyUnread()) {
        auto* all = new CtaButton(CtaButton::Kind::link, QStringLiteral("Mark all read"), QStringLiteral("done_all"),
                                  [this] { startTask(QStringLiteral("discussion inbox mark all"), markAllRead()); }, 32, body);
        all->setObjectName(QStringLiteral("DiscussionMarkAllRead"));
        column_->addWidget(all, 0, Qt::AlignRight);
    }
    // Each card's action keeps its own copy of the item, so it doesn't depend on the store's list,
    // which may have changed by the time the card is tapped.
    for (const Json& item : inbox_->items())
        column_->addWidget(new DiscussionNotificationCard(item, [this, item] { startTask(QStringLiteral("discussion inbox open"), open(item)); }, body));
}

// The notification is marked read and the count refreshed before the thread opens, so the pill
// is right when the student comes back; the card keeps its unread look until the next load.
QCoro::Task<void> DiscussionInboxTab::open(Json item) {
    // Leaving the home may delete the tab during an await, so the pointer is tested after each one
    // before a member is used. The item is taken by value and lives on in the coroutine.
    QPointer<DiscussionInboxTab> self(this);
    auto mark = inbox_->markRead(dr::text(item, "_id"));
    const bool sent = co_await std::move(mark);
    if (!self) co_return;
    // If marking fails, the count isn't reloaded, but the thread still opens.
    if (sent && refreshUnread_) {
        auto refresh = refreshUnread_();
        co_await std::move(refresh);
        if (!self) co_return;
    }
    kit_host::openRoute(this, discussion::threadRoute(), DiscussionInbox::threadArguments(item));
}

QCoro::Task<void> DiscussionInboxTab::markAllRead() {
    QPointer<DiscussionInboxTab> self(this);
    auto mark = inbox_->markAllRead();
    const bool done = co_await std::move(mark);
    // The pointer is tested before refreshUnread_, which is a member and may be read only while
    // the tab exists. Nothing after the last await uses the tab, so no second test is needed.
    if (!done || !self || !refreshUnread_) co_return;
    auto refresh = refreshUnread_();
    co_await std::move(refresh);
}
