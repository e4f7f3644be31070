#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/widgets/kit_color.h"

// The views of the bookmark clean-up list: a reason group's header and its candidate rows, the
// summary card, and the two outcomes without a list (the load failure and the tidy library).
namespace cleanup_views {

// The heading, icon and tint of a reason group; any other group reads as its own type, a light
// bulb and the muted colour.
struct GroupLook {
    QString label;
    QString icon;
    ColorRole tint;
};
GroupLook groupLook(const QString& type);

// [icon] Label · N ................. Select all / Deselect all — one tappable row.
QWidget* groupHeader(const QString& label, int count, const QString& icon, ColorRole tint, bool allSelected, std::function<void()> onTap,
                     QWidget* parent);
// (✓) [id] reason / question — one tappable card, tinted while selected.
QWidget* row(const Json& item, ColorRole tint, bool selected, std::function<void()> onTap, QWidget* parent);
// "N can probably go" with its hint.
QWidget* summary(int count, QWidget* parent);
QWidget* loadFailure(std::function<void()> onRetry, QWidget* parent);
QWidget* empty(QWidget* parent);

}  // namespace cleanup_views
