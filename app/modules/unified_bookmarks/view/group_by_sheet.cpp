/*
 * Builds the grouping sheet from one fixed table: the constructor turns each entry of `options()`
 * into a tile and marks the one whose value equals `current`. A tap runs the caller's `onPick`
 * with that value first and then closes the sheet through `kit_host`. `show()` wraps this for
 * callers, handing a new sheet to the host and finishing when the host's task does. Since the
 * choice travels only through the callback, awaiting `show()` tells a caller that the sheet is
 * gone, not what was picked.
 */
#include "app/modules/unified_bookmarks/view/group_by_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
// The accent at a tenth of full opacity, worked out from `c` on each call instead of being stored,
// so it follows whatever accent the tokens give for that widget.
QColor groupBySheetTint(const QObject* c) {
    QColor tint = AppTokens::accent(c);
    tint.setAlphaF(0.10);
    return tint;
}
// Stands in for "no colour" where a colour role is required: the fill of an unselected tile and
// the border of every tile.
QColor groupBySheetNone(const QObject*) { return Qt::transparent; }

// One grouping: icon tile, label, muted subtitle and the smaller example line; the grouping in
// force sits on an accent tint, its icon and label in the accent, with a check at its end.
QWidget* groupByOptionTile(const GroupBySheet::Grouping& option, bool selected, std::function<void()> onTap, QWidget* parent) {
    auto* tap = new HoverTapArea(std::move(onTap), 12, 0.06, parent);
    // The object name is built from the stored value, so the tile for "topic" is `groupBy_topic`;
    // changing a value in `options()` changes this name too.
    tap->setObjectName(QStringLiteral("groupBy_") + option.value);
    tap->setAccessibleName(option.label);
    tap->setProperty("selected", selected);
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(selected ? ColorRole(&groupBySheetTint) : ColorRole(&groupBySheetNone), ColorRole(&groupBySheetNone), 12, tap);
    // The box fills the whole tap area, so without this it would take the presses and `tap` would
    // not get them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(option.icon, selected ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted),
                                              &AppTokens::surface2, 40, 22, 10, box),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // `selected` is captured as it was when the tile was built. A tile can't change its state
    // later; showing another grouping as current needs a new sheet.
    auto* label = new KitText(option.label, [selected](const QObject* c) {
        return AppTokens::base(c, selected ? 800 : 600, 15, selected ? AppTokens::accent(c) : AppTokens::ink(c));
    }, box);
    label->setObjectName(QStringLiteral("optionLabel"));
    texts->addWidget(label);
    texts->addWidget(new KitText(option.subtitle, [](const QObject* c) { return AppTokens::base(c, 400, 13, AppTokens::muted(c)); }, box));
    texts->addWidget(new KitText(option.example, [](const QObject* c) { return AppTokens::base(c, 400, 11, AppTokens::muted(c)); }, box));
    row->addLayout(texts, 1);
    if (selected) {
        auto* check = new KitIconView(QStringLiteral("check_circle"), 22, &AppTokens::accent, box);
        check->setObjectName(QStringLiteral("optionCheck"));
        row->addWidget(check, 0, Qt::AlignVCenter);
    }
    return tap;
}
}  // namespace

const QList<GroupBySheet::Grouping>& GroupBySheet::options() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The `value` strings are what `onPick` receives and what `current` is compared
    // with, while the other fields are only for display.
    static const QList<Grouping> v{
        {"hierarchy", "Hierarchy", "Category → Subcategory → Topic", "Same structure as MCQ Bank navigation", "account_tree"},
        {"topic", "Topic", "All content types under each topic", "See everything about Shock in one place", "topic"},
        {"subtopic", "Subtopic", "Topic → Subtopic for deeper drill", "Drill into subtopics inside a topic", "subdirectory_arrow_right"},
        {"type", "Content Type", "MCQs · Notes · Videos · Textbooks", "Each content type grouped by topic within", "category"},
        {"mock", "Mock Exam", "Mock Category → Exam → Topic", "See what you bookmarked from each mock", "emoji_events"},
        // Two of the groups this grouping makes, named as the list titles them.
        {"source", "Source", "By test module or file name", "MCQ Bank · Notes · …", "source"},
    };
    return v;
}

GroupBySheet::GroupBySheet(QString current, std::function<void(const QString&)> onPick, bool hideMock, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("groupBySheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Group bookmarks by"), &AppTokens::titleMd, this);
    title->setObjectName(QStringLiteral("groupBySheetTitle"));
    col->addWidget(title);
    for (const Grouping& option : options()) {
        // Only the tile is left out; `options()` still lists the grouping. If `current` is "mock"
        // while `hideMock` is set, no tile is shown as selected.
        if (hideMock && option.value == QLatin1String("mock")) continue;
        const QString value = option.value;
        // The callback holds its own copies of `onPick` and `value`, as the constructor's
        // parameters and the loop variable are gone by the time of a tap.
        col->addWidget(groupByOptionTile(option, option.value == current, [this, onPick, value] {
            // The pick goes out first: closing deletes the sheet and, with it, this callback.
            QPointer<GroupBySheet> self(this);
            if (onPick) onPick(value);
            // `onPick` runs code of the caller that may delete this sheet; the QPointer is then
            // null and the close is skipped.
            if (self) kit_host::close(self);
        }, this));
    }
}

// The parameters are taken by value, so the coroutine owns them. They are moved into the sheet
// before the first suspension, and `context` isn't used after it, so the caller's widget need not
// be kept alive for this function's sake.
QCoro::Task<void> GroupBySheet::show(QWidget* context, QString current, bool hideMock, std::function<void(const QString&)> onPick) {
    auto shown = kit_host::showSheet(context, new GroupBySheet(std::move(current), std::move(onPick), hideMock));
    co_await std::move(shown);
}
