#pragma once
// Small pieces the bookmark screens share: the app bar with a back arrow and a title, and a
// pill button with its name and accessible name set.
#include <QString>
#include <functional>

#include "app/widgets/kit_color.h"

class PillButton;
class QWidget;

namespace bookmarks_page_parts {
QWidget* appBar(const QString& title, QWidget* page);
PillButton* pill(const QString& text, const QString& name, ColorRole color, std::function<void()> action, QWidget* parent);
// A centred line for the empty and failed states.
QWidget* centredNote(const QString& text, const QString& name, QWidget* parent);
}  // namespace bookmarks_page_parts
