/*
 * Builds two lists of tappable rows from figures worked out in notes_home. Each call makes a fresh
 * widget from the data passed in, and nothing here refreshes it later, so new data needs a new
 * call. Taps go out through the callback given by the caller, with a copy of the entry or the
 * category's id.
 */
#include "app/modules/notes_library/view/notes_home_lists.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace notes_home_lists {

namespace {

QVBoxLayout* listColumn(QWidget* box) {
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}

}  // namespace

// Shows the rows in the order retentionDueList returns them; with none, the box is simply empty.
// The clock is read once, so the choice of rows and the ages printed on them rest on the same
// moment.
QWidget* retentionList(const QList<RecentNoteEntry>& recents, std::function<void(const RecentNoteEntry&)> onOpen, QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* column = listColumn(box);
    const QDateTime now = Clock::now();
    for (const notes_home::RetentionRow& r : notes_home::retentionDueList(recents, now)) {
        // Copied because the tap handler outlives the list this loop runs over.
        const RecentNoteEntry entry = r.entry;
        auto* row = new HoverTapArea([onOpen, entry] { onOpen(entry); }, 10, 0.06, box);
        row->setAccessibleName(entry.title);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(6, 6, 6, 6);
        line->setSpacing(10);
        // Red marks a note at the due level; other levels in the list get the warning colour.
        line->addWidget(new KitIconView(QStringLiteral("circle"), 8, r.level == notes_home::RetentionLevel::due ? &AppTokens::danger : &AppTokens::warning, row));
        auto* title = notes_view::text(entry.title, &AppTokens::body, &AppTokens::ink, row);
        title->setMaxLines(2);
        line->addWidget(title, 1);
        line->addWidget(notes_view::text(notes_home::retentionAge(entry, now), &AppTokens::caption, &AppTokens::muted, row));
        line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, row));
        column->addWidget(row);
    }
    return box;
}

// The flag that marks a category as good colours both figure and bar: success for the two when
// set, otherwise a muted percentage over an accent bar.
QWidget* coverageList(const QList<NotesCategoryModel>& categories, std::function<void(const QString& sid)> onCategory, QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* column = listColumn(box);
    for (const notes_home::CoverageRow& cover : notes_home::coverageRows(categories)) {
        const NotesCategoryModel& c = cover.category;
        const bool good = cover.good;
        // The id is captured by value, since the row is tapped long after the loop's data is gone.
        // A category without an id still gets a row, and its tap passes an empty string.
        auto* row = new HoverTapArea(
            [onCategory, sid = c.sid.value_or(QString())] {
                Haptics::selection();
                onCategory(sid);
            },
            8, 0.06, box);
        row->setAccessibleName(c.categoryName.value_or(QString()));
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(6, 6, 6, 6);
        lines->setSpacing(4);
        auto* top = notes_home_parts::notesRow(8);
        auto* name = notes_view::text(c.categoryName.value_or(QString()), &AppTokens::body, &AppTokens::ink, row);
        name->setSingleLine();
        top->addWidget(name, 1);
        // In tabular figures: the percentages of the rows line up at their right edge.
        auto* percent = new KitText(QStringLiteral("%1%").arg(cover.percent), [good](const QObject* o) {
            return AppTokens::caption(o).withColor(good ? AppTokens::success(o) : AppTokens::muted(o)).withTabularFigures();
        }, row);
        percent->setObjectName(QStringLiteral("coveragePercent"));
        top->addWidget(percent);
        lines->addLayout(top);
        lines->addWidget(new notes_home_parts::LinearBar(cover.ratio, good ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::accent), &AppTokens::border, row));
        column->addWidget(row);
    }
    return box;
}

}  // namespace notes_home_lists
