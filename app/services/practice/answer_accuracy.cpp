/*
 * Clamps negative counts to zero, then rounds the share of right answers: 2 right, 1 wrong gives
 * 67.
 */
#include "app/services/practice/answer_accuracy.h"

#include <cmath>

namespace answer_accuracy {

std::optional<int> percent(qint64 right, qint64 wrong) {
    right = std::max<qint64>(right, 0);
    wrong = std::max<qint64>(wrong, 0);
    if (right + wrong < 1) return std::nullopt;
    return int(std::lround(100.0 * double(right) / double(right + wrong)));
}

}  // namespace answer_accuracy
