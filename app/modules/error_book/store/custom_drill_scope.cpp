/*
 * Keeps the custom drill's ticked ids by tree level and sums the error counts they cover.
 */
#include "app/modules/error_book/store/custom_drill_scope.h"

#include <algorithm>
#include <cmath>

void CustomDrillSelection::toggle(Level level, const QString& id) {
    if (!ids[level].removeOne(id)) ids[level].append(id);
}

bool CustomDrillSelection::empty() const {
    return std::all_of(ids.cbegin(), ids.cend(), [](const QStringList& l) { return l.isEmpty(); });
}

qint64 CustomDrillSelection::total(const ScopesTreeResult& tree) const {
    const auto idOf = [](const ErrorScopeTreeNode& n) { return n.sourceId.value_or(QString()); };
    qint64 sum = 0;
    // A ticked node ends its branch with continue, so ids still ticked below it are not counted
    // twice: a ticked category of 10 holding a ticked topic of 4 adds 10.
    for (const ErrorScopeTreeNode& c : tree.nodes) {
        if (has(category, idOf(c))) {
            sum += c.count;
            continue;
        }
        for (const ErrorScopeTreeNode& s : c.children) {
            if (has(subcategory, idOf(s))) {
                sum += s.count;
                continue;
            }
            for (const ErrorScopeTreeNode& t : s.children) {
                if (has(topic, idOf(t))) {
                    sum += t.count;
                    continue;
                }
                for (const ErrorScopeTreeNode& p : t.children)
                    if (has(paper, idOf(p))) sum += p.count;
            }
        }
    }
    return sum > 0 ? sum : tree.totalActive;
}

// Dividing by 5.0 keeps the fraction for rounding: 53 gives 10.6, then 11, then 55, while 0 is
// raised to 5.
int CustomDrillSelection::countFromSlider(int value) { return std::clamp(int(std::lround(value / 5.0)) * 5, 5, 100); }
