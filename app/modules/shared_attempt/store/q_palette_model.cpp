/*
 * Holds the rules of the question palette as functions without state: which filters a context
 * offers, which items a filter keeps, what the totals say, and how a cell looks and is read aloud.
 * The context steers most of it, with the review and exam groupings shared by several functions.
 * Filtering runs through keeps, which apply, passes and chipText build on, so a chip's number
 * agrees with the list it opens. Cell status runs through displayStatus, which the spoken label
 * uses as well, so that label follows the same hiding of verdicts during an exam.
 */
#include "app/modules/shared_attempt/store/q_palette_model.h"

#include <algorithm>
#include <functional>

// The lists are ordered, with "all" first wherever there is a filter. Challenge mode offers none,
// so a caller must cope with an empty list.
QList<QPaletteFilter> QPaletteVisibility::availableFilters(QPaletteContext context) {
    using F = QPaletteFilter;
    switch (context) {
    case QPaletteContext::practice: return {F::all};
    case QPaletteContext::testMode:
    case QPaletteContext::mockAttempt: return {F::all, F::answered, F::unattempted, F::skipped, F::marked, F::guessed};
    case QPaletteContext::solutionsReview: return {F::all, F::correct, F::incorrect, F::skipped, F::guessed, F::bookmarked};
    case QPaletteContext::mockReview:
        return {F::all, F::correct, F::incorrect, F::skipped, F::guessed, F::guessedWrong, F::bookmarked, F::discussion};
    case QPaletteContext::customModule: return {F::all, F::correct, F::incorrect, F::unattempted};
    case QPaletteContext::errorBook:
    case QPaletteContext::bookmarksReview: return {F::all, F::correct, F::incorrect, F::bookmarked};
    case QPaletteContext::challengeMode: return {};
    }
    return {F::all};
}

namespace q_palette {

QString textOf(QPrimaryStatus status) {
    // The status number is the index into this table, so the names must stay in the enum's
    // declaration order with one for each value; number 2 gives "QPrimaryStatus.answered". A value
    // added to the enum but not here would give a wrong name or read past the end. The two tables
    // below follow the same rule.
    static const char* names[] = {"unattempted", "current", "answered", "correct", "incorrect", "skipped", "markedForReview", "guessed"};
    return QStringLiteral("QPrimaryStatus.") + QLatin1String(names[int(status)]);
}

QString textOf(QPaletteFilter filter) {
    static const char* names[] = {"all",     "correct", "incorrect",    "unattempted", "answered",  "skipped",
                                  "marked",  "guessed", "guessedWrong", "bookmarked",  "discussion"};
    return QStringLiteral("QPaletteFilter.") + QLatin1String(names[int(filter)]);
}

QString textOf(QPaletteContext context) {
    static const char* names[] = {"practice",     "testMode",  "solutionsReview", "mockAttempt",    "mockReview",
                                  "customModule", "errorBook", "challengeMode",   "bookmarksReview"};
    return QStringLiteral("QPaletteContext.") + QLatin1String(names[int(context)]);
}

// The error book is not in this group, so counts gives it the three-part totals with "Remaining"
// instead of the review ones.
bool isReviewContext(QPaletteContext c) {
    return c == QPaletteContext::solutionsReview || c == QPaletteContext::mockReview || c == QPaletteContext::bookmarksReview;
}

bool isExamContext(QPaletteContext c) { return c == QPaletteContext::testMode || c == QPaletteContext::mockAttempt; }

QString filterLabel(QPaletteFilter filter) {
    switch (filter) {
    case QPaletteFilter::all: return QStringLiteral("All");
    case QPaletteFilter::correct: return QStringLiteral("Correct");
    case QPaletteFilter::incorrect: return QStringLiteral("Incorrect");
    case QPaletteFilter::unattempted: return QStringLiteral("Unattempted");
    case QPaletteFilter::answered: return QStringLiteral("Answered");
    case QPaletteFilter::skipped: return QStringLiteral("Skipped");
    case QPaletteFilter::marked: return QStringLiteral("Marked");
    case QPaletteFilter::guessed: return QStringLiteral("Guessed");
    case QPaletteFilter::guessedWrong: return QStringLiteral("Guessed wrong");
    case QPaletteFilter::bookmarked: return QStringLiteral("Bookmarked");
    case QPaletteFilter::discussion: return QStringLiteral("Discussion");
    }
    return {};
}

namespace {
namespace q_palette_detail {

// The verdicts count as answered because an item can carry correct or incorrect during an exam
// too; the "Answered" filter and total would miss those items otherwise.
bool isAnswered(QPrimaryStatus s) {
    return s == QPrimaryStatus::answered || s == QPrimaryStatus::correct || s == QPrimaryStatus::incorrect;
}

int countOf(const QList<QPaletteItem>& items, const std::function<bool(const QPaletteItem&)>& test) {
    return int(std::count_if(items.begin(), items.end(), test));
}

}  // namespace q_palette_detail
}  // namespace

using namespace q_palette_detail;

// Some filters test the status, of which an item has one, and others test flags, which combine
// freely. An incorrect item that is marked and guessed is kept by five filters besides "all":
// incorrect, answered, marked, guessed and guessedWrong. The chip numbers therefore need not add
// up to the item count.
bool keeps(QPaletteFilter filter, const QPaletteItem& item) {
    switch (filter) {
    case QPaletteFilter::all: return true;
    case QPaletteFilter::correct: return item.status == QPrimaryStatus::correct;
    case QPaletteFilter::incorrect: return item.status == QPrimaryStatus::incorrect;
    case QPaletteFilter::unattempted: return item.status == QPrimaryStatus::unattempted;
    case QPaletteFilter::answered: return isAnswered(item.status);
    case QPaletteFilter::skipped: return item.status == QPrimaryStatus::skipped;
    case QPaletteFilter::marked: return item.marked;
    case QPaletteFilter::guessed: return item.guessed;
    case QPaletteFilter::guessedWrong: return item.guessed && item.status == QPrimaryStatus::incorrect;
    case QPaletteFilter::bookmarked: return item.bookmarked;
    case QPaletteFilter::discussion: return item.discussion;
    }
    return true;
}

QList<QPaletteItem> apply(QPaletteFilter filter, const QList<QPaletteItem>& items) {
    if (filter == QPaletteFilter::all) return items;
    QList<QPaletteItem> out;
    for (const QPaletteItem& item : items)
        if (keeps(filter, item)) out << item;
    return out;
}

// Membership goes by question id in the filtered list, not by the given item's own status: a stale
// copy of an item is judged by the entry in items, and one absent from the list fails every filter
// but "all". Each call filters the whole list again, so asking for every item costs quadratic
// time.
bool passes(QPaletteFilter filter, const QPaletteItem& item, const QList<QPaletteItem>& items) {
    if (filter == QPaletteFilter::all) return true;
    for (const QPaletteItem& kept : apply(filter, items))
        if (kept.questionId == item.questionId) return true;
    return false;
}

// Three incorrect items give "Incorrect · 3"; a filter that keeps nothing still shows its 0.
QString chipText(QPaletteFilter filter, const QList<QPaletteItem>& items) {
    const int n = filter == QPaletteFilter::all ? int(items.size()) : int(apply(filter, items).size());
    return filterLabel(filter) + QStringLiteral(" · ") + QString::number(n);
}

// Pairs come back in display order. Guessed and marked are flags counted apart from the status, so
// one item can add to two or more totals.
QList<QPair<QString, int>> counts(QPaletteContext context, const QList<QPaletteItem>& items) {
    auto status = [&](QPrimaryStatus s) { return countOf(items, [s](const QPaletteItem& i) { return i.status == s; }); };
    const int guessed = countOf(items, [](const QPaletteItem& i) { return i.guessed; });
    if (isReviewContext(context))
        return {{QStringLiteral("Correct"), status(QPrimaryStatus::correct)},
                {QStringLiteral("Incorrect"), status(QPrimaryStatus::incorrect)},
                {QStringLiteral("Skipped"), status(QPrimaryStatus::skipped)},
                {QStringLiteral("Guessed"), guessed}};
    if (isExamContext(context))
        return {{QStringLiteral("Answered"), countOf(items, [](const QPaletteItem& i) { return isAnswered(i.status); })},
                {QStringLiteral("Unattempted"), status(QPrimaryStatus::unattempted)},
                {QStringLiteral("Skipped"), status(QPrimaryStatus::skipped)},
                {QStringLiteral("Marked"), countOf(items, [](const QPaletteItem& i) { return i.marked; })},
                {QStringLiteral("Guessed"), guessed}};
    // Skipped items appear in none of these three totals: 4 correct, 3 incorrect, 1 skipped and 2
    // unattempted give 4, 3 and 2, which is 9 of the 10 items.
    return {{QStringLiteral("Correct"), status(QPrimaryStatus::correct)},
            {QStringLiteral("Incorrect"), status(QPrimaryStatus::incorrect)},
            {QStringLiteral("Remaining"), status(QPrimaryStatus::unattempted)}};
}

QPaletteCellConfig cellConfig(bool lowTier, QPaletteContext context) {
    const bool compact = context == QPaletteContext::mockAttempt || context == QPaletteContext::challengeMode;
    // The values are given by position, so they depend on the field order of QPaletteCellConfig.
    // Low tier lowers the first value by 4 in both sizes, from 42 to 38 and from 36 to 32.
    if (lowTier) return compact ? QPaletteCellConfig{32, 6, 10, 3, 10} : QPaletteCellConfig{38, 8, 12, 5, 12};
    return compact ? QPaletteCellConfig{36, 8, 11, 4, 12} : QPaletteCellConfig{42, 10, 13, 6, 14};
}

// The order of the tests is the precedence: current, then, for a verdict in an exam, guessed,
// marked and plain answered. An incorrect item that is both guessed and marked shows as guessed in
// test mode and as incorrect in a review. This is what keeps results off the palette while the
// exam runs; statuses other than the two verdicts pass unchanged.
QPrimaryStatus displayStatus(const QPaletteItem& item, QPaletteContext context, bool isCurrent) {
    if (isCurrent) return QPrimaryStatus::current;
    const bool verdict = item.status == QPrimaryStatus::correct || item.status == QPrimaryStatus::incorrect;
    if (isExamContext(context) && verdict) {
        if (item.guessed) return QPrimaryStatus::guessed;
        if (item.marked) return QPrimaryStatus::markedForReview;
        return QPrimaryStatus::answered;
    }
    return item.status;
}

bool showsBookmarkMarker(const QPaletteItem& item, QPaletteContext c) {
    return item.bookmarked && c != QPaletteContext::testMode && c != QPaletteContext::mockAttempt && c != QPaletteContext::challengeMode;
}

namespace {
namespace q_palette_detail {
// The contexts whose cells carry the review-mark and guess markers.
bool marksShown(QPaletteContext c) {
    return c == QPaletteContext::testMode || c == QPaletteContext::solutionsReview || c == QPaletteContext::mockAttempt ||
           c == QPaletteContext::mockReview || c == QPaletteContext::customModule;
}
}  // namespace q_palette_detail
}  // namespace

bool showsMarkMarker(const QPaletteItem& item, QPaletteContext c) { return item.marked && marksShown(c); }
bool showsGuessMarker(const QPaletteItem& item, QPaletteContext c) { return item.guessed && marksShown(c); }
bool showsCheckMark(const QPaletteItem& item, QPaletteContext c) {
    return c == QPaletteContext::errorBook && item.status == QPrimaryStatus::correct;
}

// The status is taken from displayStatus, not from the item, so a screen reader does not give away
// a verdict in an exam. Flags are added after it whatever the context: question 5, incorrect and
// guessed in test mode, reads "Question 5, guessed, marked as guess".
QString accessibilityLabel(const QPaletteItem& item, QPaletteContext context, bool isCurrent) {
    QStringList parts{QStringLiteral("Question %1").arg(item.number)};
    if (isCurrent) parts << QStringLiteral("current question");
    switch (displayStatus(item, context, isCurrent)) {
    case QPrimaryStatus::unattempted: parts << QStringLiteral("not attempted"); break;
    // Adds nothing, since "current question" is already in the list.
    case QPrimaryStatus::current: break;
    case QPrimaryStatus::answered: parts << QStringLiteral("answered"); break;
    case QPrimaryStatus::correct: parts << QStringLiteral("correct"); break;
    case QPrimaryStatus::incorrect: parts << QStringLiteral("incorrect"); break;
    case QPrimaryStatus::skipped: parts << QStringLiteral("skipped"); break;
    case QPrimaryStatus::markedForReview: parts << QStringLiteral("marked for review"); break;
    case QPrimaryStatus::guessed: parts << QStringLiteral("guessed"); break;
    }
    if (item.bookmarked) parts << QStringLiteral("bookmarked");
    if (item.marked) parts << QStringLiteral("flagged");
    if (item.guessed) parts << QStringLiteral("marked as guess");
    return parts.join(QStringLiteral(", "));
}

std::optional<double> centreOffset(int currentIndex, int itemCount, double pitch, double viewportWidth, double maxOffset) {
    if (currentIndex < 0 || currentIndex >= itemCount) return std::nullopt;
    // Puts the middle of the cell at the middle of the viewport. Index 10 with pitch 50 and width
    // 300 gives 500 - 150 + 25 = 375; index 1 gives -75, which becomes 0 because the row cannot
    // scroll before its start.
    const double target = currentIndex * pitch - viewportWidth / 2 + pitch / 2;
    // The inner max matters when the content is narrower than the viewport and maxOffset is
    // negative: std::clamp is undefined when its upper bound lies below the lower one.
    return std::clamp(target, 0.0, std::max(0.0, maxOffset));
}

}  // namespace q_palette
