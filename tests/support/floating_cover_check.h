#pragma once
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace testing_support {

// What a control floating over `screen` hides: the visible texts (labels, kit texts) and
// interactive widgets (buttons, anything that takes focus by Tab) under `screen` whose shown part
// (clipped by every widget around it, as a scroll's viewport clips its content) meets `area`
// (in `screen`'s coordinates). The floating controls in `floating`, and what they hold, are left
// out. One line per widget: its class, its object or accessible name, its text, and where it is.
QStringList hiddenUnder(QWidget* screen, const QRect& area, const QList<const QWidget*>& floating);
// The part of `widget` that shows inside `screen` (empty when none), in `screen`'s coordinates.
QRect shownPart(const QWidget* widget, const QWidget* screen);

}  // namespace testing_support
