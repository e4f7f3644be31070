#pragma once
#include "app/core/app_export.h"

#include "app/widgets/rounded_box.h"

class QVBoxLayout;

// The plain card of the lists and panels: the surface fill with the border outline, rounded 16,
// 16 inside on every side, holding a column whose items stand `spacing` apart. `column`, when
// given, receives that column for the caller to fill.
APP_EXPORT RoundedBox* cardFrame(QWidget* parent, QVBoxLayout** column = nullptr, int spacing = 8);
