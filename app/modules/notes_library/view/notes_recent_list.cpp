/*
 * Shows recent notes as rows that fold open, without keeping which ones are open: that comes in as
 * a set of ids, and a tap merely reports the row's id through onToggle. To show the result, the
 * owner builds a new list with the changed set and names the row as justToggled. That row is built
 * in its previous state and then animated to the new one, while the others are drawn in their
 * final state straight away.
 */
#include "app/modules/notes_library/view/notes_recent_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

using notes_home_parts::detailLine;

NotesRecentList::NotesRecentList(const QList<RecentNoteEntry>& recents, const QSet<QString>& open, Actions actions,
                                 const QString& justToggled, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Read once, so that the relative times and the action labels of the rows are worked out
    // against the same moment.
    const QDateTime now = Clock::now();
    // The test for an empty justToggled matters: empty is its default, and an entry with an empty
    // id would otherwise match it and animate.
    for (const RecentNoteEntry& entry : recents)
        column->addWidget(row(entry, open.contains(entry.titleId), !justToggled.isEmpty() && entry.titleId == justToggled, now));
}

// A closed row that isn't animating stops after the header, so its details are never built. An
// animating row builds them in both directions, since a closing row still needs content to fold
// away.
QWidget* NotesRecentList::row(const RecentNoteEntry& entry, bool open, bool animate, const QDateTime& now) {
    // The explicit ColorRole on both branches gives the conditional one common type, which a
    // lambda and a function pointer lack. The frame takes the look of the new state at once; the
    // fold and the arrow are what move.
    auto* frame = new RoundedBox(open ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.06); }) : ColorRole(&AppTokens::surface2),
                                 open ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.3); }) : ColorRole(), 10, this);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->addWidget(header(entry, open, animate, now, frame));
    if (!open && !animate) return frame;
    // Built in the state before the tap when animating, so the fold can run from it.
    auto* holder = new QWidget(frame);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(new BorderLine(holder, 12));
    holderColumn->addLayout(details(entry, now, holder));
    // For a row just opened, open and animate are both true, so the fold starts closed and
    // setOpen(true, true) below runs it open. Without animation it starts in its final state and
    // is left alone.
    auto* fold = new FoldBox(holder, animate ? !open : open, {notes_home_parts::TopCard::kFadeMs, QEasingCurve::InOutCubic, true}, frame);
    fold->setObjectName(QStringLiteral("recentDetails"));
    inner->addWidget(fold);
    if (animate) fold->setOpen(open, true);
    return frame;
}

// The title over when it was read, the action pill and the arrow; a tap opens or closes the row.
QWidget* NotesRecentList::header(const RecentNoteEntry& entry, bool open, bool animate, const QDateTime& now, QWidget* frame) {
    // The id is copied into the handler because the entry refers into the caller's list, which
    // need not outlive the constructor.
    auto* header = new HoverTapArea(
        [this, id = entry.titleId] {
            Haptics::selection();
            actions_.onToggle(id);
        },
        8, 0.06, frame);
    header->setAccessibleName(entry.title);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(8, 6, 8, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = notes_view::text(entry.title, &AppTokens::titleSm, &AppTokens::ink, header);
    title->setMaxLines(2);
    texts->addWidget(title);
    texts->addWidget(notes_view::text(notes_home::relativeTime(entry.lastSeenAt, now), &AppTokens::caption, &AppTokens::muted, header));
    line->addLayout(texts, 1);
    const QString action = notes_home::actionLabel(entry, now);
    CustomButton::Props props;
    props.text = action;
    props.icon = notes_home::actionIcon(entry, now);
    props.height = 30;
    props.radius = 15;
    props.backgroundColor = &AppTokens::accentSoft;
    props.textColor = &AppTokens::accent;
    // The pill opens the note, while the header around it toggles the row.
    props.onTap = [this, entry] { actions_.onOpen(entry); };
    auto* pillButton = new CustomButton(props, header);
    // The same action can stand on several rows, so the title is added to tell the buttons apart
    // for a screen reader.
    pillButton->setAccessibleName(action + QStringLiteral(" ") + entry.title);
    // Room for the action icon beside the longest label ("Resume", "Review").
    pillButton->setFixedWidth(116);
    line->addWidget(pillButton);
    // Starts from the opposite state when animating, like the fold in row(), but with a duration
    // of its own.
    auto* arrow = new FoldChevron(animate ? !open : open, notes_home_parts::TopCard::kTurnMs, 20, &AppTokens::muted, header);
    line->addWidget(arrow);
    if (animate) arrow->setOpen(open, true);
    return header;
}

// Adds a line only for what the entry has, so the block can shrink to the button alone. The layout
// is returned without a parent and row() adds it to the holder, which already owns the button.
QLayout* NotesRecentList::details(const RecentNoteEntry& entry, const QDateTime& now, QWidget* frame) {
    auto* details = new QVBoxLayout;
    details->setContentsMargins(12, 4, 12, 8);
    details->setSpacing(4);
    const QString stamp = notes_home::fullStamp(entry.lastSeenAt);
    if (!stamp.isEmpty()) details->addLayout(detailLine(QStringLiteral("schedule"), &AppTokens::muted, stamp, &AppTokens::ink2, frame));
    const QString crumb = notes_home::breadcrumb(entry);
    if (!crumb.isEmpty()) details->addLayout(detailLine(QStringLiteral("label"), &AppTokens::muted, crumb, &AppTokens::muted, frame));
    // A missing page counts as 0, so the line appears from page 1 up, and the optional is
    // dereferenced only once it is known to hold a value.
    if (entry.lastPage.value_or(0) > 0)
        details->addLayout(detailLine(QStringLiteral("bookmark"), &AppTokens::accent, QStringLiteral("Last on page %1").arg(*entry.lastPage),
                                            &AppTokens::accent, frame));
    if (entry.isCompleted)
        details->addLayout(detailLine(QStringLiteral("check_circle"), &AppTokens::success, QStringLiteral("Completed"), &AppTokens::success, frame));
    // Worked out from the same entry and moment as the header's pill, so both buttons offer the
    // same action.
    const QString action = notes_home::actionLabel(entry, now);
    CustomButton::Props open;
    open.text = action;
    open.icon = notes_home::actionIcon(entry, now);
    open.height = 40;
    open.backgroundColor = &AppTokens::accent;
    open.textColor = &AppTokens::onAccent;
    open.onTap = [this, entry] { actions_.onOpen(entry); };
    auto* openButton = new CustomButton(open, frame);
    openButton->setAccessibleName(action);
    details->addWidget(openButton);
    return details;
}
