/*
 * Shows removal candidates fetched from the bookmarks service, grouped by type, and sends the
 * chosen ids back for removal. The first show starts load(), which stores the reply in data_,
 * selects the ids in it and calls rebuild(). A toggle only changes selected_; the page is then
 * drawn again from data_, selected_ and loading_. Removal runs through confirmThenApply(),
 * applyConfirmed() and apply(), with applying_ barring a second start, and a successful one ends
 * in a new load(). The coroutines check a QPointer after each wait, because the screen may be gone
 * by then.
 */
#include "app/modules/unified_bookmarks/view/bookmark_cleanup_screen.h"

#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/modules/unified_bookmarks/view/cleanup_views.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {
// Types and ids are read and compared in this text form throughout, so what is sent for removal is
// also the text form.
QString cleanupText(const Json& j, const char* key) { return json_kit::textForm(json_kit::valueAt(j, key)); }
}  // namespace

const QStringList& BookmarkCleanupScreen::groups() {
    // The order here is the order of the groups on the page, and the strings must equal the "type"
    // of a candidate for it to get a row.
    static const QStringList v{"duplicate", "graduated", "mastered", "ancient_unreviewed"};
    return v;
}

QString BookmarkCleanupScreen::heading(const QString& group) { return cleanup_views::groupLook(group).label; }

BookmarkCleanupScreen::BookmarkCleanupScreen(UnifiedBookmarksService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("bookmarkCleanupScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Clean up bookmarks"), this));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s8);
    body_ = scroll.body;
    column_ = scroll.column;
    // Pulling the list (or F5) loads the candidates again and holds the spinner until they came.
    auto* pull = new AppRefresh([this]() -> QCoro::Task<void> {
        // load() uses service_ without checking it, so whoever calls it must know that a service
        // is there.
        if (!service_) co_return;
        auto reload = load();
        co_await std::move(reload);
    }, scroll.area, this);
    pull->setObjectName(QStringLiteral("cleanupPull"));
    root->addWidget(pull, 1);
    // The strip with the count and the button is a sibling of the scroll area, so it stays in
    // place while the list scrolls.
    bottom_ = new QWidget(this);
    bottomRow_ = new QHBoxLayout(bottom_);
    bottomRow_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    ColumnSides::keep(bottom_, Space::s16);
    root->addWidget(bottom_);
    bottom_->hide();
}

void BookmarkCleanupScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times; only the first show loads, and later ones keep the list
    // and the selection.
    if (started_) return;
    started_ = true;
    // A service given to the constructor wins; the lookup is only for a screen made without one.
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    rebuild();
    if (service_) startTask(QStringLiteral("BookmarkCleanup.load"), load());
}

QList<Json> BookmarkCleanupScreen::candidates() const {
    QList<Json> out;
    // Without a reply the list is empty, and entries that are not objects are dropped, so callers
    // can read keys from each item directly.
    if (data_)
        for (const Json& c : json_kit::asArray(json_kit::valueAt(*data_, "candidates")))
            if (c.is_object()) out.append(c);
    return out;
}

QStringList BookmarkCleanupScreen::idsOf(const QString& group) const {
    QStringList out;
    // An id listed twice under one type appears twice here, while a candidate without an id is
    // left out.
    for (const Json& c : candidates())
        if (cleanupText(c, "type") == group && !cleanupText(c, "bookmark_id").isEmpty()) out << cleanupText(c, "bookmark_id");
    return out;
}

QCoro::Task<void> BookmarkCleanupScreen::load() {
    QPointer<BookmarkCleanupScreen> self(this);
    // A QCoro task runs at once up to its first real wait, so the spinner is up before the caller
    // of load() goes on.
    loading_ = true;
    rebuild();
    auto task = service_->cleanupCandidates();
    std::optional<Json> data = co_await std::move(task);
    if (!self) co_return;
    // An empty reply is stored as well: it replaces the earlier list and makes rebuild() draw the
    // failure view with its retry.
    self->data_ = std::move(data);
    self->selected_.clear();
    // Each id goes in once, so ids a, b, a give the selection a, b. toggle() relies on this, as it
    // removes a single entry.
    for (const Json& c : self->candidates())
        if (const QString id = cleanupText(c, "bookmark_id"); !id.isEmpty() && !self->selected_.contains(id)) self->selected_.append(id);
    self->loading_ = false;
    self->rebuild();
}

void BookmarkCleanupScreen::toggle(const QString& id) {
    // removeOne() reports whether the id was there, so one call both tests and deselects; an id
    // chosen again goes to the end.
    if (!selected_.removeOne(id)) selected_.append(id);
    rebuild();
}

void BookmarkCleanupScreen::toggleGroup(const QString& group) {
    const QStringList ids = idsOf(group);
    // A partly chosen group is completed first and cleared only by the next press. With ids a, b
    // and only b selected, the first press gives b, a and the second removes both.
    const bool all = std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selected_.contains(id); });
    for (const QString& id : ids) {
        if (all) selected_.removeAll(id);
        else if (!selected_.contains(id)) selected_.append(id);
    }
    rebuild();
}

// The outcome as the kit's snack bar over the page: green when bookmarks went, red when not.
void BookmarkCleanupScreen::showMessage(const QString& text, bool failed) {
    const QColor tone = failed ? AppTokens::danger(this) : AppTokens::success(this);
    startTask(QStringLiteral("BookmarkCleanup.snack"), BottomToast::showSnackBar(this, text, tone, 4000));
}

void BookmarkCleanupScreen::rebuild() {
    clearLayout(column_);
    // Comes before the early returns below, so the strip is also hidden while loading, after a
    // failure and for an empty list.
    rebuildBottom();
    if (loading_) {
        column_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    // Reached only after a load has ended without data, so service_ is set by the time the retry
    // can be pressed.
    if (!data_) {
        column_->addWidget(cleanup_views::loadFailure([this] { startTask(QStringLiteral("BookmarkCleanup.load"), load()); }, body_));
        column_->addStretch(1);
        return;
    }
    const QList<Json> all = candidates();
    if (all.isEmpty()) {
        column_->addWidget(cleanup_views::empty(body_));
        column_->addStretch(1);
        return;
    }
    column_->addWidget(cleanup_views::summary(int(all.size()), body_));
    for (const QString& group : groups()) {
        const QStringList ids = idsOf(group);
        // A reason without candidates gets no header.
        if (ids.isEmpty()) continue;
        const cleanup_views::GroupLook look = cleanup_views::groupLook(group);
        const bool allSelected = std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selected_.contains(id); });
        QWidget* header = cleanup_views::groupHeader(look.label, int(ids.size()), look.icon, look.tint, allSelected, [this, group] { toggleGroup(group); }, body_);
        header->setProperty("group", group);
        column_->addWidget(header);
        for (const Json& c : all) {
            if (cleanupText(c, "type") != group) continue;
            const QString id = cleanupText(c, "bookmark_id");
            QWidget* row = cleanup_views::row(c, look.tint, selected_.contains(id), [this, id] { toggle(id); }, body_);
            row->setProperty("bookmarkId", id);
            column_->addWidget(row);
        }
    }
    column_->addStretch(1);
}

void BookmarkCleanupScreen::rebuildBottom() {
    clearLayout(bottomRow_);
    const qsizetype total = candidates().size();
    // total counts candidates, not distinct ids, and the strip appears only when there is
    // something to choose from.
    bottom_->setVisible(!loading_ && total > 0);
    if (loading_ || total == 0) return;
    auto* count = new KitText(QStringLiteral("%1 of %2 selected").arg(selected_.size()).arg(total), &AppTokens::body, bottom_);
    count->setObjectName(QStringLiteral("cleanupCount"));
    bottomRow_->addWidget(count, 1);
    auto* remove = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger,
                                              applying_ ? QStringLiteral("Removing…") : QStringLiteral("Remove %1").arg(selected_.size()),
                                              QStringLiteral("cleaning_services"),
                                              [this] { startTask(QStringLiteral("BookmarkCleanup.confirm"), confirmThenApply()); }, 44, bottom_);
    remove->setObjectName(QStringLiteral("cleanupRemove"));
    remove->setAccessibleName(remove->label());
    remove->setMinimumWidth(160);
    remove->setLoading(applying_);
    // The button stays visible with nothing selected, reading "Remove 0", but cannot be pressed;
    // the same holds while a removal runs.
    remove->setActive(!selected_.isEmpty() && !applying_);
    bottomRow_->addWidget(remove);
}

QCoro::Task<void> BookmarkCleanupScreen::confirmThenApply() {
    if (selected_.isEmpty() || applying_) co_return;
    QPointer<BookmarkCleanupScreen> self(this);
    const int n = int(selected_.size());
    auto* dialog = new QWidget;
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(new KitText(QStringLiteral("Remove %1?").arg(QStringLiteral("%1 bookmarks").arg(n)), &AppTokens::titleMd, dialog));
    col->addWidget(new KitText(QStringLiteral("They can be re-added from the original screens."), &AppTokens::body, dialog));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(bookmarks_page_parts::pill(QStringLiteral("Cancel"), QStringLiteral("cancelRemove"), &AppTokens::ink2,
                                              [dialog] { kit_host::close(dialog, false); }, dialog));
    row->addWidget(bookmarks_page_parts::pill(QStringLiteral("Remove"), QStringLiteral("confirmRemove"), &AppTokens::danger,
                                              [dialog] { kit_host::close(dialog, true); }, dialog));
    col->addLayout(row);
    auto shown = kit_host::showDialog(this, dialog);
    const QVariant answer = co_await std::move(shown);
    // Only an explicit true goes on: Cancel answers false, and a QVariant without a value also
    // reads as false.
    if (!self || !answer.toBool()) co_return;
    self->applyConfirmed();
}

void BookmarkCleanupScreen::applyConfirmed() {
    // Checked again, since the wait for the dialog lies between the first check and this one. The
    // ids are taken from the selection as it is now.
    if (selected_.isEmpty() || applying_) return;
    startTask(QStringLiteral("BookmarkCleanup.apply"), apply(selected_));
}

// The ids come by value, so the coroutine keeps its own list and a toggle during the request does
// not change what was sent.
QCoro::Task<void> BookmarkCleanupScreen::apply(QStringList ids) {
    QPointer<BookmarkCleanupScreen> self(this);
    applying_ = true;
    Haptics::medium();
    // Redraws the strip alone to show the busy button; the rows above are left as they are.
    rebuildBottom();
    auto task = service_->applyCleanup(ids);
    const int removed = co_await std::move(task);
    if (!self) co_return;
    self->applying_ = false;
    // A count of zero or less is treated as failure. The selection is kept, so the student can
    // press the button again.
    if (removed < 1) {
        self->rebuildBottom();
        self->showMessage(QStringLiteral("Could not remove — please try again."), true);
        co_return;
    }
    // A count of 1 reads "Removed 1 bookmark." and 3 reads "Removed 3 bookmarks."
    self->showMessage(QStringLiteral("Removed %1 bookmark%2.").arg(removed).arg(removed == 1 ? QString() : QStringLiteral("s")), false);
    // The new load replaces both the list and the selection, and its rebuild() also redraws the
    // strip with applying_ cleared.
    startTask(QStringLiteral("BookmarkCleanup.load"), self->load());
}
