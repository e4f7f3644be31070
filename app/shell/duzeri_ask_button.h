#pragma once
#include "app/core/app_export.h"

class QWidget;
struct DuzeriScreenContext;

// The AI tutor's floating Ask button for any screen that publishes its context on the tutor's
// context board. The button comes from the tutor module by its route name, so a screen offers it
// without linking to the tutor; it is built once the screen's first frame is out.
namespace duzeri_ask_button {

// Lays the draggable Ask button over `screen` (it becomes a child of it), at `initialBottom` and
// `initialRight` logical pixels from those edges until the student drags it. Nothing shows where
// the tutor cannot load.
APP_EXPORT void attach(QWidget* screen, int initialBottom, int initialRight);

// The same for a screen whose context never changes: `fixedContext` is published for `screen`
// when it is first shown (it reaches the app's scope only then), and withdrawn with the screen.
APP_EXPORT void attach(QWidget* screen, int initialBottom, int initialRight, const DuzeriScreenContext& fixedContext);

// The always-wide Ask button that opens the Ask sheet on every tap (for a screen that places it
// itself, without dragging); null where the tutor cannot load. The caller owns it.
APP_EXPORT QWidget* buildExpanded();

}  // namespace duzeri_ask_button
