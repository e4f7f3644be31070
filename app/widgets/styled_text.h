#pragma once
#include "app/core/app_export.h"

#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"

// The texts screens keep making: the three every screen writes, a token style at another weight
// or in another colour, and a text that lookups find by name.

// A muted caption: a hint, the line under a title (`AppTokens::caption`, muted already).
APP_EXPORT KitText* mutedCaption(const QString& value, QWidget* parent);
// A body line in bold (700): a row's label, a figure's name.
APP_EXPORT KitText* boldBody(const QString& value, QWidget* parent);
// A small title (`AppTokens::titleSm`): a card's or a section's heading.
APP_EXPORT KitText* smallTitle(const QString& value, QWidget* parent);

// A token style at another weight (0 keeps the style's own) and in another colour (an empty role
// keeps the style's own), read at every measure and paint as the style itself is, so the text
// still follows the theme and the text scale.
APP_EXPORT KitText::StyleFor restyled(KitText::StyleFor base, int weight = 0, ColorRole color = {});
// A token style at another size in logical pixels (a pill's 11 beside the caption's 12), scaled by
// the student's text size as every token style is; weight and colour as `restyled` takes them.
APP_EXPORT KitText::StyleFor resized(KitText::StyleFor base, double size, int weight = 0, ColorRole color = {});

// A text in `style` at `weight` in `color`, as `restyled` reads them (a bold body line, a title
// in the accent, a caption in ink).
APP_EXPORT KitText* styledText(const QString& value, KitText::StyleFor style, QWidget* parent, int weight = 0,
                               ColorRole color = {});

// A text in `style` that lookups and tests find by `name`, its object name (none when empty).
APP_EXPORT KitText* namedText(const QString& value, KitText::StyleFor style, QWidget* parent, const QString& name = {});
