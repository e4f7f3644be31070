#pragma once

#include "app/helpers/app_tokens.h"

class QLayout;
class QObject;

// Small pieces the debug screens share: a fixed-width caption for URLs, keys and routes, and
// emptying a layout whose rows are rebuilt on every refresh.
namespace debug_view_parts {

TextStyle mono(const QObject* context);
void clearLayout(QLayout* layout);

}  // namespace debug_view_parts
