/*
 * Turns question and section states into names, counts and a scroll offset, with functions that
 * keep nothing between calls.
 */
#include "app/widgets/attempt/palette_stats.h"

#include <algorithm>

QString questionStatusName(QuestionStatus status) {
    // The enum's number indexes this table, so both must keep one order; a value without a name
    // here would read past the end.
    static const char* names[] = {"notVisited", "skipped", "marked", "answered"};
    return QStringLiteral("QuestionStatus.") + QLatin1String(names[int(status)]);
}

QString sectionDisplayStatusName(SectionDisplayStatus status) {
    static const char* names[] = {"locked", "inProgress", "submitted"};
    return QStringLiteral("SectionDisplayStatus.") + QLatin1String(names[int(status)]);
}

QuestionStatus MiniPaletteCellState::toStatus() const {
    if (isMarked) return QuestionStatus::marked;
    if (isAnswered) return QuestionStatus::answered;
    if (isSkipped) return QuestionStatus::skipped;
    return QuestionStatus::notVisited;
}

PaletteStats PaletteStats::from(const QList<Entry>& entries) {
    PaletteStats s;
    s.total = int(entries.size());
    for (const Entry& e : entries) {
        switch (e.status) {
        case QuestionStatus::answered:
            ++s.answered;
            if (e.isGuess) ++s.guessed;
            break;
        case QuestionStatus::marked:
            ++s.marked;
            if (e.hasAnswer) ++s.markedWithAnswer;
            if (e.isGuess) ++s.guessed;
            break;
        case QuestionStatus::skipped: ++s.skipped; break;
        case QuestionStatus::notVisited: ++s.notVisited; break;
        }
    }
    return s;
}

double miniStripScrollTarget(int index, double viewportWidth, double maxExtent) {
    // Index 10 in a 300-wide viewport gives 420 - 150 + 18 = 288; index 0 gives -132, raised to 0.
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow.
    return std::clamp(index * 42.0 - viewportWidth / 2 + 18, 0.0, std::max(0.0, maxExtent));
}
