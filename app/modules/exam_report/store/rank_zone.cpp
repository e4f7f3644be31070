/*
 * Tests the bounds in ascending order, so the first that holds decides: 1000 is still "SAFE" and
 * 1001 already "COMPETITIVE".
 */
#include "app/modules/exam_report/store/rank_zone.h"

namespace rank_zone {

QString labelFor(std::optional<qint64> rank) {
    if (!rank || *rank < 1) return {};
    if (*rank <= 100) return QStringLiteral("TOPPER");
    if (*rank <= 1000) return QStringLiteral("SAFE");
    if (*rank <= 5000) return QStringLiteral("COMPETITIVE");
    if (*rank <= 10000) return QStringLiteral("BELOW AVG");
    return QStringLiteral("RISKY");
}

}  // namespace rank_zone
