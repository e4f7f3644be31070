/*
 * Turns a bookmark's fields into the short texts and the bar percentage of its card. The functions
 * hold no state and can be called in any order; an absent part mostly shows as an empty text or no
 * value, so the caller can leave that row out. The chapter's reading line and its bar share
 * chapterShowsBar and so appear together.
 */
#include "app/modules/unified_bookmarks/store/bookmark_card_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace bookmark_card_text {

namespace {
// A key that is not in the table is returned unchanged, so a new source still shows something.
QString sourceName(const QString& source) {
    static const QList<QPair<QString, QString>> names{{"mcq_bank", "MCQ Bank"}, {"mock_exam", "Mock Exam"}, {"custom_module", "Custom"},
                                                      {"daily_quiz", "Daily Quiz"}, {"notes", "Notes"},         {"video", "Video"}};
    for (const auto& [key, name] : names)
        if (key == source) return name;
    return source;
}

// A chapter of a textbook shows its bar only with a percentage and a page count above 0.
bool chapterShowsBar(const UnifiedBookmark& b) {
    return b.progressPercentage && b.progressTotalPages.value_or(0) > 0;
}
}  // namespace

// Repeats are dropped by display name, not by key, and the first occurrence sets the order:
// mcq_bank, mock_exam, mcq_bank on an MCQ gives "MCQ · MCQ Bank + Mock Exam".
QString sourceLabel(const UnifiedBookmark& b) {
    const QStringList raw = b.sources.isEmpty() ? QStringList{b.source} : b.sources;
    QStringList names;
    for (const QString& s : raw) {
        const QString name = sourceName(s);
        if (!names.contains(name)) names << name;
    }
    const QString joined = names.join(QStringLiteral(" + "));
    return b.isMcq() ? QStringLiteral("MCQ · ") + joined : joined;
}

QString fmtTime(double seconds) {
    // Fractions are cut off, so 65.9 gives "1:05". Negative values become 0, and so does NaN,
    // because std::max returns its first argument when the comparison fails.
    const qint64 whole = qint64(std::floor(std::max(0.0, seconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString titleLine(const UnifiedBookmark& b) {
    return b.title.isEmpty() ? b.subtitle : QLatin1Char('"') + b.title + QLatin1Char('"');
}

QString scopeLabel(const UnifiedBookmark& b) {
    if (!b.isFileLevel()) return {};
    if (b.isVideo()) return QStringLiteral("Whole video");
    if (b.isTextbook()) return QStringLiteral("All pages");
    if (b.isNotes()) return QStringLiteral("Whole doc");
    return {};
}

QString errorBookLabel(const UnifiedBookmark& b) {
    // Tested before inErrorBook, so a graduated question shows no count even if both flags are
    // set.
    if (b.errorBookGraduated) return QStringLiteral("Graduated · consider removing bookmark");
    if (b.inErrorBook) return QStringLiteral("Error Book (") + QString::number(b.errorBookProgress) + QStringLiteral("/3)");
    return {};
}

QString textbookPagesLine(const UnifiedBookmark& b) {
    if (b.isFileLevel())
        return QStringLiteral("Whole chapter · %1 pages").arg(b.progressTotalPages.value_or(0));
    return QStringLiteral("Page ") + (b.bookPage ? QString::number(*b.bookPage) : QStringLiteral("?"));
}

QString textbookProgressLine(const UnifiedBookmark& b) {
    // chapterShowsBar also guarantees that progressPercentage holds a value, which the next line
    // reads without a check. The text keeps the raw figure, while progressBarPercent limits it to
    // 100.
    if (!b.isTextbook() || !b.isFileLevel() || !chapterShowsBar(b)) return {};
    const QString percent = QString::number(*b.progressPercentage);
    if (b.progressCurrentPage)
        return QStringLiteral("Continue from p.") + QString::number(*b.progressCurrentPage) + QStringLiteral(" (") + percent + QStringLiteral("% read)");
    return percent + QStringLiteral("% read");
}

std::optional<qint64> progressBarPercent(const UnifiedBookmark& b) {
    if (!b.isFileLevel() || !b.progressPercentage) return std::nullopt;
    // Only textbooks need a page count as well; notes and videos get a bar from the percentage
    // alone.
    if (b.isTextbook() && !chapterShowsBar(b)) return std::nullopt;
    if (!b.isTextbook() && !b.isNotes() && !b.isVideo()) return std::nullopt;
    return std::clamp<qint64>(*b.progressPercentage, 0, 100);
}

}  // namespace bookmark_card_text
