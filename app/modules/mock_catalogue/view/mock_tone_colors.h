#pragma once
#include <QColor>

#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/widgets/kit_color.h"

namespace mock_tone_colors {
// The theme colour of a tone where `context` is drawn.
QColor of(MockTone tone, const QObject* context);
ColorRole role(MockTone tone);
}  // namespace mock_tone_colors
