#pragma once
#include <QString>
#include <optional>

// Where a rank stands: 1–100 "TOPPER", 101–1000 "SAFE", 1001–5000 "COMPETITIVE",
// 5001–10000 "BELOW AVG", above "RISKY"; no zone below 1 or without a rank.
namespace rank_zone {
QString labelFor(std::optional<qint64> rank);
}  // namespace rank_zone
