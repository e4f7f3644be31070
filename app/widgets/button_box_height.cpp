/*
 * Grows a drawn button height by however much the label's line exceeds the standard one, rounded
 * up: drawn 44 with lines of 26 and 20 gives 50.
 */
#include "app/widgets/button_box_height.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/sheet_parts.h"

namespace button_box_height {

double of(const QFont& label, double drawn, int weight) {
    const double line = QFontMetricsF(label).height();
    const double standardLine = QFontMetricsF(sheet_parts::weighted(AppTokens::body(nullptr), weight).font).height();
    // A smaller label never shrinks the box.
    return std::max(drawn + std::max(0.0, std::ceil(line - standardLine)), std::ceil(line) + 4);
}

}  // namespace button_box_height
