/*
 * Shows the lecture's title and length above a row of chapter, completion and bookmark buttons.
 * The title and length come from the store's topic rows and are filled again when those change,
 * while the two toggles start from the store's inputs and are then kept here. A tap on a toggle
 * flips its flag and repaints first, then starts a background task that calls the matching
 * callback. The outcome of that task is not fed back into the buttons.
 */
#include "app/modules/video_player/view/legacy_player_actions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {

// Takes everything by value, so the coroutine holds its own copies and does not touch the widget
// after a suspension. The history record is awaited first and stands outside the try: an exception
// from it leaves the coroutine before the watch event is sent. Either callback may be empty, and
// its step is then skipped.
QCoro::Task<void> legacyActionsComplete(LegacyPlayerActions::Actions actions, QString id, qint64 total, qint64 watched) {
    if (actions.createHistory) {
        auto history = actions.createHistory(id);
        co_await std::move(history);
    }
    if (!actions.watchEvent) co_return;
    try {
        // A position of zero counts as the whole length: with a total of 600, a position of 240 is
        // sent as 240, but a position of 0 is sent as 600.
        auto track = actions.watchEvent(total, id, watched > 0 ? watched : total);
        co_await std::move(track);
    } catch (const std::exception&) {
        // The analytics side of a completion never stops it.
    }
}

// Only the id is handed on, not whether the button now reads as bookmarked. An empty callback ends
// the task with nothing sent.
QCoro::Task<void> legacyActionsBookmark(LegacyPlayerActions::Actions actions, QString id) {
    if (!actions.toggleBookmark) co_return;
    auto toggle = actions.toggleBookmark(id);
    co_await std::move(toggle);
}

}  // namespace

// The store is dereferenced here and again on taps, so it must not be null and must outlive this
// widget. The download entry is optional: without it the side margins, the fixed title width and
// the divider are all left out.
LegacyPlayerActions::LegacyPlayerActions(VideoPlayerStore* store, Actions actions, QWidget* parent, QWidget* download)
    : QWidget(parent), store_(store), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("legacyPlayerActions"));
    completed_ = store_->inputs().completed;
    bookmarked_ = store_->inputs().savedForLater;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s4);
    // The title (225 wide) over its length on the left, the download entry on the right.
    auto* line = new QHBoxLayout();
    line->setContentsMargins(download ? Space::s16 : 0, 0, download ? Space::s16 : 0, 0);
    auto* words = new QVBoxLayout();
    words->setSpacing(Space::s4);
    // The route's "title" names the tutor's context; this line names the topic the server
    // describes, empty until its rows arrive.
    title_ = sheet_parts::text(QString(), [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 600); }, this);
    title_->setObjectName(QStringLiteral("legacyTitle"));
    if (download) title_->setFixedWidth(225);
    words->addWidget(title_);
    length_ = sheet_parts::text(QString(), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    length_->setObjectName(QStringLiteral("legacyLength"));
    words->addWidget(length_);
    line->addLayout(words);
    line->addStretch(1);
    if (download) {
        // The entry becomes a child of this widget and is deleted along with it.
        download->setParent(this);
        line->addWidget(download, 0, Qt::AlignVCenter);
    }
    column->addLayout(line);
    if (download) {
        // A divider between the lecture's line and the action row.
        auto* rule = video_view_parts::tintedBox(&AppTokens::border, 1.0, 0.0, 0, this);
        rule->setObjectName(QStringLiteral("legacyActionsDivider"));
        rule->setFixedHeight(1);
        column->addSpacing(Space::s8);
        column->addWidget(rule);
        column->addSpacing(Space::s4);
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(Space::s8);
    // The equal stretch shares the row's width among the buttons. Capturing by reference is fine
    // because the helper is called only inside this constructor; the tap handlers passed to it
    // capture just the widget.
    auto add = [&](const QString& name, const QString& label, const QString& icon, std::function<void()> onTap) {
        auto* b = new CtaButton(CtaButton::Kind::outline, label, icon, std::move(onTap), 44, this);
        b->setObjectName(name);
        b->setAccessibleName(label);
        row->addWidget(b, 1);
        return b;
    };
    CtaButton* chapters = add(QStringLiteral("legacyChaptersButton"), QStringLiteral("Chapters"), QStringLiteral("menu_book"), [this] {
        if (actions_.showChapters) actions_.showChapters();
    });
    chapters->setInk(&AppTokens::accent);
    complete_ = add(QStringLiteral("legacyCompleteButton"), QStringLiteral("Complete"), QStringLiteral("check_circle_outline"),
                    [this] { toggleCompleted(); });
    bookmark_ = add(QStringLiteral("legacyBookmarkButton"), QStringLiteral("Bookmark"), QStringLiteral("bookmark_border"),
                    [this] { toggleBookmarked(); });
    column->addLayout(row);
    // Both calls need the labels and toggle buttons created above, as they use those pointers
    // unchecked. The first refresh shows rows the store already holds, since the signal connected
    // next reports only later changes.
    paint();
    refresh();
    connect(store_, &VideoPlayerStore::topicDetailChanged, this, &LegacyPlayerActions::refresh);
}

void LegacyPlayerActions::refresh() {
    const QList<VideoTopicDetailModel>& rows = store_->topicDetail();
    title_->setText(legacy_player_rules::topicTitle(rows));
    length_->setText(legacy_player_rules::formatVideoTime(legacy_player_rules::topicDurationSeconds(rows)));
}

void LegacyPlayerActions::paint() {
    complete_->setLabel(completed_ ? QStringLiteral("Completed") : QStringLiteral("Complete"));
    // Read back from the label just set, so the spoken name cannot differ from the visible one;
    // this has to follow setLabel.
    complete_->setAccessibleName(complete_->label());
    // The state shows in the colour too: a finished lecture in green, a kept one in the accent.
    complete_->setInk(completed_ ? &AppTokens::success : &AppTokens::muted);
    bookmark_->setInk(bookmarked_ ? &AppTokens::accent : &AppTokens::muted);
    bookmark_->setLabel(bookmarked_ ? QStringLiteral("Bookmarked") : QStringLiteral("Bookmark"));
    bookmark_->setIcon(bookmarked_ ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    bookmark_->setAccessibleName(bookmark_->label());
}

// Every tap sends the completion record, whichever way the label turns.
void LegacyPlayerActions::toggleCompleted() {
    completed_ = !completed_;
    paint();
    // An empty id ends the tap with a log line, after the label has already turned.
    const QString id = store_->inputs().effectiveContentId();
    if (id.isEmpty()) {
        qCInfo(lcVideoPlayer).noquote() << "[PLAYER] contentId is empty, skipping video history";
        return;
    }
    // Length and position are read at the moment of the tap, so playback that goes on while the
    // history call is pending does not alter what the watch event reports.
    startTask(QStringLiteral("video player completion record"),
              legacyActionsComplete(actions_, id, store_->durationSeconds(), store_->positionSeconds()));
}

void LegacyPlayerActions::toggleBookmarked() {
    // As with completion, the button turns before the request starts, so it does not wait for a
    // reply.
    bookmarked_ = !bookmarked_;
    paint();
    const QString id = store_->inputs().effectiveContentId();
    if (id.isEmpty()) {
        qCInfo(lcVideoPlayer).noquote() << "[PLAYER] contentId is empty, skipping bookmark";
        return;
    }
    startTask(QStringLiteral("video player bookmark"), legacyActionsBookmark(actions_, id));
}
