#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/helpers/app_tokens.h"

class QWidget;

// A Qt editor (a line edit, a text edit, a combo box) draws its text in the font it was given,
// which a token measures once, at the text size in force where the editor then was (often none
// yet: a form is built before it is placed in its window). `follow` gives the editor its token's
// font now and again whenever it is polished or shown, its style changes or it moves under another parent,
// so typed text grows and shrinks with the app's text size like the texts around it.
namespace token_font {

using Style = std::function<TextStyle(const QObject* context)>;

// `refit` (when given) runs after each change of the font: a field that sizes itself by its lines.
APP_EXPORT void follow(QWidget* editor, Style style, std::function<void()> refit = {});

}  // namespace token_font
