#pragma once
#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/widgets/kit_color.h"

// The hub's card of questions worth bookmarking: a header that opens and closes it (sparkle,
// "Suggested bookmarks", how many there are, a chevron) and, while open, the first five as rows
// of their own colour with a Bookmark button and a dismiss cross. The hub keeps whether it is
// open and what the two buttons do.
namespace suggestions_card {

inline constexpr int kShownRows = 5;

// The icon and colour of a suggestion's "type": the error book, a lucky guess, a slow correct
// answer, or any other (a light bulb in the accent).
struct Look {
    QString icon;
    ColorRole colour;
};
Look lookFor(const QString& type);

struct Actions {
    std::function<void()> onToggle;
    std::function<void(const Json& suggestion)> onAccept;
    std::function<void(const Json& suggestion)> onDismiss;
};
QWidget* build(const QList<Json>& suggestions, bool expanded, Actions actions, QWidget* parent);

}  // namespace suggestions_card
