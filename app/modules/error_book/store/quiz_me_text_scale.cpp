#include "app/modules/error_book/store/quiz_me_text_scale.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace quiz_me_text_scale {

double bumped(double scale, double step) {
    // Rounded to the hundredth, so that repeated steps land on 0.85, 0.90 … and not a hair off.
    return std::clamp(std::round((scale + step) * 100.0) / 100.0, kMin, kMax);
}

QString percent(double scale) { return QStringLiteral("%1%").arg(qRound(scale * 100.0)); }

}  // namespace quiz_me_text_scale
