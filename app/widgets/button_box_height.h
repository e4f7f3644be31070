#pragma once
#include "app/core/app_export.h"

class QFont;

namespace button_box_height {

// The height of a labelled button's box whose `drawn` height fits the standard text size: a
// larger text size adds what the label's line grew by, so the padding above and below the label
// stays as it was drawn. Shared by the kit's button and the controls drawn to stand beside it
// (a chip row keeps one height and one baseline at every text size).
APP_EXPORT double of(const QFont& label, double drawn, int weight);

}  // namespace button_box_height
