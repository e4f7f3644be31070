#include "app/shell/strip_place.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace {
using Span = std::pair<int, int>;  // first and last column, inclusive

// The widest run of the row's columns that no taken span reaches.
Span widestFree(int width, QList<Span> taken) {
    std::sort(taken.begin(), taken.end());
    Span best{0, -1};
    int from = 0;
    for (const Span& t : std::as_const(taken)) {
        if (t.first - 1 - from > best.second - best.first) best = {from, t.first - 1};
        from = std::max(from, t.second + 1);
    }
    if (width - 1 - from > best.second - best.first) best = {from, width - 1};
    return best;
}

// The first row from the top down with a free stretch at least `least` wide, the strip `least`
// to `wanted` wide in it; none within reach: nothing.
std::optional<QRect> firstRowWithRoom(const StripPlace::Ask& ask, int least, int wanted) {
    const int centre = ask.areaWidth / 2;
    int y = ask.top;
    while (y <= ask.top + ask.depth) {
        const QRect row(0, y, ask.areaWidth, ask.height);
        QList<Span> taken;
        int below = INT_MAX;
        for (const QRect& r : ask.taken) {
            if (!r.intersects(row)) continue;
            taken.append({r.left() - StripPlace::kClearance, r.right() + StripPlace::kClearance});
            below = std::min(below, r.bottom() + 1);
        }
        const Span free = widestFree(ask.areaWidth, taken);
        const int room = free.second - free.first + 1;
        if (room >= least) {
            const int width = std::clamp(wanted, least, room);
            int left = centre - width / 2;
            if (left < free.first || left + width - 1 > free.second) left = free.first + (room - width) / 2;
            return QRect(left, y, width, ask.height);
        }
        if (below == INT_MAX || below <= y) break;
        y = below;
    }
    return std::nullopt;
}
}  // namespace

QRect StripPlace::find(const Ask& ask) {
    const int whole = std::max(ask.whole, ask.narrowest);
    if (const auto found = firstRowWithRoom(ask, whole, ask.wanted)) return *found;
    // Cut wherever it stands: as much of the text as the stretch holds.
    if (const auto found = firstRowWithRoom(ask, ask.narrowest, std::max(ask.wanted, whole))) return *found;
    return QRect(ask.areaWidth / 2 - ask.wanted / 2, ask.top, ask.wanted, ask.height);
}
