/*
 * Builds a sheet of tappable tiles from the store's list of groupings and turns a tap into the key
 * of the tapped one. show() is the way in: it puts the sheet up over a widget and waits, a tile
 * closes the sheet with its key, and the result is unpacked from a QVariant into an optional. The
 * store is only read here, so applying the key is up to the caller.
 */
#include "app/modules/error_book/view/error_book_group_by_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {
// One grouping as a tile: its icon, the label in bold over its description, and a check on the
// current one (in the accent's soft fill). The whole tile is the button.
QWidget* groupByTile(const ErrorBookGroupByOption& option, bool on, std::function<void()> pick, QWidget* parent) {
    auto* box = new RoundedBox(on ? &AppTokens::accentSoft : &AppTokens::surface, on ? &AppTokens::accent : &AppTokens::border, 12, parent);
    auto* boxLayout = new QVBoxLayout(box);
    // Without margins the tap area reaches the box's edges; a margin would leave a strip of the
    // tile that doesn't react.
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* tap = new HoverTapArea(std::move(pick), 12, 0.06, box);
    tap->setObjectName(QStringLiteral("groupBy_") + option.key);
    // The accent colours and the check are visual only; this suffix gives a screen reader the same
    // fact.
    tap->setAccessibleName(option.label + (on ? QStringLiteral(", current grouping") : QString()));
    tap->setAccessibleDescription(option.description);
    boxLayout->addWidget(tap);
    auto* row = new QHBoxLayout(tap);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(option.icon, 22, on ? &AppTokens::accent : &AppTokens::ink2, tap), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(namedText(option.label, error_book_parts::bold(&AppTokens::body), tap, QStringLiteral("groupByLabel")));
    texts->addWidget(namedText(option.description, error_book_parts::muted(&AppTokens::caption), tap,
                               QStringLiteral("groupByDescription")));
    row->addLayout(texts, 1);
    if (on) row->addWidget(new KitIconView(QStringLiteral("check"), 20, &AppTokens::accent, tap), 0, Qt::AlignVCenter);
    return box;
}
}  // namespace

ErrorBookGroupBySheet::ErrorBookGroupBySheet(const QString& current, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("errorBookGroupBySheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new KitText(QStringLiteral("Group errors by"), error_book_parts::bold(&AppTokens::titleSm), this));
    for (const ErrorBookGroupByOption& option : ErrorBookStore::groupByOptions()) {
        // A `current` that matches no option leaves every tile unchecked, and the tiles still
        // work.
        const bool on = option.key == current;
        // The key is copied into the callback, which runs long after the loop's `option` reference
        // has gone.
        QWidget* tile = groupByTile(option, on, [this, key = option.key] { Overlays::close(this, key); }, this);
        col->addWidget(tile);
    }
}

QCoro::Task<std::optional<QString>> ErrorBookGroupBySheet::show(QWidget* context, QString current) {
    // `context` can be destroyed while the sheet is open; the guard then turns null.
    QPointer<QWidget> guard(context);
    auto shown = Overlays::showSheet(context, new ErrorBookGroupBySheet(current));
    const QVariant picked = co_await std::move(shown);
    // The type decides, not the text: any result that isn't a QString reads as a dismissal, while
    // an empty string would still come back as a key.
    if (!guard || picked.metaType() != QMetaType::fromType<QString>()) co_return std::nullopt;
    co_return picked.toString();
}
