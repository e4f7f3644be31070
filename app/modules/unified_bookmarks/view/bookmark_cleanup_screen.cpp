#include "app/modules/unified_bookmarks/view/bookmark_cleanup_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace {
QString cleanupText(const Json& j, const char* key) { return json_kit::textForm(json_kit::valueAt(j, key)); }
}  // namespace

const QStringList& BookmarkCleanupScreen::groups() {
    static const QStringList v{"duplicate", "graduated", "mastered", "ancient_unreviewed"};
    return v;
}

QString BookmarkCleanupScreen::heading(const QString& group) {
    static const QStringList labels{"Duplicates", "Graduated from Error Book", "Probably mastered", "Old & never reviewed"};
    const qsizetype i = groups().indexOf(group);
    return i < 0 ? group : labels[i];
}

BookmarkCleanupScreen::BookmarkCleanupScreen(UnifiedBookmarksService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("bookmarkCleanupScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Clean up bookmarks"), this));
    message_ = new KitText(QString(), &AppTokens::caption, this);
    message_->setObjectName(QStringLiteral("cleanupMessage"));
    message_->hide();
    root->addWidget(message_);
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s8);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);
    bottom_ = new QWidget(this);
    bottomRow_ = new QHBoxLayout(bottom_);
    bottomRow_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    root->addWidget(bottom_);
    bottom_->hide();
}

void BookmarkCleanupScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    rebuild();
    if (service_) startTask(QStringLiteral("BookmarkCleanup.load"), load());
}

QList<Json> BookmarkCleanupScreen::candidates() const {
    QList<Json> out;
    if (data_)
        for (const Json& c : json_kit::asArray(json_kit::valueAt(*data_, "candidates")))
            if (c.is_object()) out.append(c);
    return out;
}

QStringList BookmarkCleanupScreen::idsOf(const QString& group) const {
    QStringList out;
    for (const Json& c : candidates())
        if (cleanupText(c, "type") == group && !cleanupText(c, "bookmark_id").isEmpty()) out << cleanupText(c, "bookmark_id");
    return out;
}

QCoro::Task<void> BookmarkCleanupScreen::load() {
    QPointer<BookmarkCleanupScreen> self(this);
    loading_ = true;
    rebuild();
    auto task = service_->cleanupCandidates();
    std::optional<Json> data = co_await std::move(task);
    if (!self) co_return;
    self->data_ = std::move(data);
    self->selected_.clear();
    for (const Json& c : self->candidates())
        if (const QString id = cleanupText(c, "bookmark_id"); !id.isEmpty()) self->selected_.insert(id);
    self->loading_ = false;
    self->rebuild();
}

void BookmarkCleanupScreen::toggle(const QString& id) {
    if (!selected_.remove(id)) selected_.insert(id);
    rebuild();
}

void BookmarkCleanupScreen::toggleGroup(const QString& group) {
    const QStringList ids = idsOf(group);
    const bool all = std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selected_.contains(id); });
    for (const QString& id : ids) {
        if (all) selected_.remove(id);
        else selected_.insert(id);
    }
    rebuild();
}

void BookmarkCleanupScreen::showMessage(const QString& text) {
    message_->setText(text);
    message_->show();
    QPointer<KitText> label(message_);
    Clock::singleShot(4000, this, [label, text] {
        if (label && label->text() == text) label->hide();
    });
}

void BookmarkCleanupScreen::rebuild() {
    clearLayout(column_);
    rebuildBottom();
    if (loading_) {
        column_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    if (!data_) {
        column_->addWidget(bookmarks_page_parts::centredNote(QStringLiteral("Couldn't load cleanup candidates"), QStringLiteral("cleanupFailed"), body_));
        column_->addWidget(bookmarks_page_parts::pill(QStringLiteral("Retry"), QStringLiteral("retryButton"), &AppTokens::accent,
                                                      [this] { startTask(QStringLiteral("BookmarkCleanup.load"), load()); }, body_),
                           0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    const QList<Json> all = candidates();
    if (all.isEmpty()) {
        column_->addWidget(bookmarks_page_parts::centredNote(QStringLiteral("Nothing to clean up — your bookmarks look tidy."),
                                                             QStringLiteral("cleanupEmpty"), body_));
        column_->addStretch(1);
        return;
    }
    auto* summary = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, body_);
    auto* sc = new QVBoxLayout(summary);
    sc->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    sc->addWidget(new KitText(QStringLiteral("%1 can probably go").arg(all.size()), &AppTokens::titleSm, summary));
    sc->addWidget(new KitText(QStringLiteral("Pre-selected for you — deselect anything you want to keep, then tap Remove below."), &AppTokens::caption, summary));
    column_->addWidget(summary);
    for (const QString& group : groups()) {
        const QStringList ids = idsOf(group);
        if (ids.isEmpty()) continue;
        auto* header = new QHBoxLayout;
        header->addWidget(new KitText(QStringLiteral("%1 · %2").arg(heading(group)).arg(ids.size()), &AppTokens::titleSm, body_), 1);
        const bool allSelected = std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return selected_.contains(id); });
        header->addWidget(bookmarks_page_parts::pill(allSelected ? QStringLiteral("Deselect all") : QStringLiteral("Select all"),
                                                     QStringLiteral("groupToggle_") + group, &AppTokens::accent,
                                                     [this, group] { toggleGroup(group); }, body_));
        column_->addLayout(header);
        for (const Json& c : all) {
            if (cleanupText(c, "type") != group) continue;
            const QString id = cleanupText(c, "bookmark_id");
            const bool on = selected_.contains(id);
            auto* row = new RoundedBox(&AppTokens::surface, on ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border), 10, body_);
            row->setObjectName(QStringLiteral("candidateRow"));
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            auto* texts = new QVBoxLayout;
            const QString title = cleanupText(c, "mcq_display_id").isEmpty() ? cleanupText(c, "question_text")
                                                                              : cleanupText(c, "mcq_display_id") + QStringLiteral(" · ") + cleanupText(c, "question_text");
            auto* t = new KitText(title, &AppTokens::body, row);
            t->setMaxLines(2);
            t->setProperty("textMayBeCut", true);
            texts->addWidget(t);
            texts->addWidget(new KitText(cleanupText(c, "reason"), &AppTokens::caption, row));
            rl->addLayout(texts, 1);
            rl->addWidget(bookmarks_page_parts::pill(on ? QStringLiteral("Selected") : QStringLiteral("Keep"), QStringLiteral("candidateToggle"),
                                                     on ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::ink2), [this, id] { toggle(id); }, row));
            column_->addWidget(row);
        }
    }
    column_->addStretch(1);
}

void BookmarkCleanupScreen::rebuildBottom() {
    clearLayout(bottomRow_);
    const qsizetype total = candidates().size();
    bottom_->setVisible(!loading_ && total > 0);
    if (loading_ || total == 0) return;
    auto* count = new KitText(QStringLiteral("%1 of %2 selected").arg(selected_.size()).arg(total), &AppTokens::body, bottom_);
    count->setObjectName(QStringLiteral("cleanupCount"));
    bottomRow_->addWidget(count, 1);
    auto* remove = bookmarks_page_parts::pill(applying_ ? QStringLiteral("Removing…") : QStringLiteral("Remove %1").arg(selected_.size()),
                                              QStringLiteral("cleanupRemove"), &AppTokens::danger, [this] {
                                                  startTask(QStringLiteral("BookmarkCleanup.confirm"), confirmThenApply());
                                              },
                                              bottom_);
    remove->setEnabled(!selected_.isEmpty() && !applying_);
    bottomRow_->addWidget(remove);
}

QCoro::Task<void> BookmarkCleanupScreen::confirmThenApply() {
    if (selected_.isEmpty() || applying_) co_return;
    QPointer<BookmarkCleanupScreen> self(this);
    const int n = int(selected_.size());
    auto* dialog = new QWidget;
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(new KitText(QStringLiteral("Remove %1 bookmarks?").arg(n), &AppTokens::titleMd, dialog));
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
    if (!self || !answer.toBool()) co_return;
    self->applyConfirmed();
}

void BookmarkCleanupScreen::applyConfirmed() {
    if (selected_.isEmpty() || applying_) return;
    startTask(QStringLiteral("BookmarkCleanup.apply"), apply(QStringList(selected_.begin(), selected_.end())));
}

QCoro::Task<void> BookmarkCleanupScreen::apply(QStringList ids) {
    QPointer<BookmarkCleanupScreen> self(this);
    applying_ = true;
    rebuildBottom();
    auto task = service_->applyCleanup(ids);
    const int removed = co_await std::move(task);
    if (!self) co_return;
    self->applying_ = false;
    if (removed < 1) {
        self->rebuildBottom();
        self->showMessage(QStringLiteral("Could not remove — please try again."));
        co_return;
    }
    self->showMessage(QStringLiteral("Removed %1 bookmark%2.").arg(removed).arg(removed == 1 ? QString() : QStringLiteral("s")));
    startTask(QStringLiteral("BookmarkCleanup.load"), self->load());
}
