/*
 * Moves a question position forwards and backwards within a fixed count and keeps the first and
 * last flags that the buttons read.
 */
#include "app/modules/solutions/store/practice_fallback_navigation.h"

bool PracticeFallbackNavigation::next() {
    // Read before the move, so reaching the last question returns false and only the next press
    // returns true. With 3 questions, the third press opens the summary.
    const bool summary = last_;
    first_ = false;
    ++index_;
    if (index_ < count_ - 1) {
        last_ = false;
    } else {
        last_ = true;
        index_ = count_ - 1;
    }
    return summary;
}

void PracticeFallbackNavigation::previous() {
    last_ = false;
    if (index_ < 1) first_ = true;
    else --index_;
}

bool PracticeFallbackNavigation::back() {
    if (index_ < 1) return true;
    previous();
    return false;
}

QString PracticeFallbackNavigation::explanationPrompt(const QString& correctTitle, const QString& stem, const QStringList& titles) {
    QStringList others;
    // Null titles are dropped, while empty ones stay in the list.
    for (const QString& t : titles)
        if (!t.isNull() && t != correctTitle) others << t;
    return QStringLiteral("Explain why ") + correctTitle + QStringLiteral(" is the answer to the Question ") + stem +
           QStringLiteral(" and why the remaining ") + others.join(QStringLiteral(", ")) + QStringLiteral(" are not correct answer");
}
