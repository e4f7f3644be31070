#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The one question palette of the system: its item values, the kinds of screen that use it and
// the rules that do not draw (filters, counts, cell geometry, what a cell shows and says).

// The answer state of one cell. `current` is never given by a screen: the cell takes it for the
// question on screen.
enum class QPrimaryStatus { unattempted, current, answered, correct, incorrect, skipped, markedForReview, guessed };
enum class QPaletteFilter { all, correct, incorrect, unattempted, answered, skipped, marked, guessed, guessedWrong, bookmarked, discussion };
// What kind of screen shows the palette: it decides the counts, the filters, the cell size and
// the markers.
enum class QPaletteContext { practice, testMode, solutionsReview, mockAttempt, mockReview, customModule, errorBook, challengeMode, bookmarksReview };

namespace q_palette {
// One cell, made by the using screen.
struct QPaletteItem {
    int number = 0;  // as shown, from 1
    QString questionId;
    QPrimaryStatus status = QPrimaryStatus::unattempted;
    bool bookmarked = false;
    bool discussion = false;
    bool marked = false;   // marked for review
    bool guessed = false;  // marked as a guess
};
}  // namespace q_palette
// Every palette screen names the cell as it stands; the classic test view keeps a cell of its own.
using q_palette::QPaletteItem;

// The geometry of a cell, in logical pixels.
struct QPaletteCellConfig {
    double cellSize = 42;
    double radius = 10;
    double fontSize = 13;
    double spacing = 6;
    double badgeSize = 14;
    // The whole cell's square: the body plus room for the markers that overhang it.
    double outerSize() const { return cellSize + badgeSize / 1.5; }
    bool operator==(const QPaletteCellConfig&) const = default;
};

class QPaletteVisibility {
public:
    // The filters a context offers, in display order (none in a challenge).
    static QList<QPaletteFilter> availableFilters(QPaletteContext context);
};

namespace q_palette {

// "QPrimaryStatus.answered", "QPaletteFilter.guessedWrong", "QPaletteContext.mockReview".
QString textOf(QPrimaryStatus status);
QString textOf(QPaletteFilter filter);
QString textOf(QPaletteContext context);

bool isReviewContext(QPaletteContext context);
bool isExamContext(QPaletteContext context);

// "All", "Guessed wrong", …
QString filterLabel(QPaletteFilter filter);
bool keeps(QPaletteFilter filter, const QPaletteItem& item);
// The items a filter keeps, in order (all of them for `all`).
QList<QPaletteItem> apply(QPaletteFilter filter, const QList<QPaletteItem>& items);
// Whether the cell of `item` stays at full strength under `filter`: its question id is among the
// ids of the items the filter keeps (so two cells of one question go together).
bool passes(QPaletteFilter filter, const QPaletteItem& item, const QList<QPaletteItem>& items);
// "All · 40", "Skipped · 3".
QString chipText(QPaletteFilter filter, const QList<QPaletteItem>& items);

// The summary line's counts by label, in display order, zeros included.
QList<QPair<QString, int>> counts(QPaletteContext context, const QList<QPaletteItem>& items);

// The cell geometry for the device tier and the context (mock attempts and challenges are compact).
QPaletteCellConfig cellConfig(bool lowTier, QPaletteContext context);

// What a cell shows: `current` for the question on screen; an exam palette never reveals
// correctness (a guess, a mark or plain "answered" instead).
QPrimaryStatus displayStatus(const QPaletteItem& item, QPaletteContext context, bool isCurrent);
// Which markers a cell carries.
bool showsBookmarkMarker(const QPaletteItem& item, QPaletteContext context);
bool showsMarkMarker(const QPaletteItem& item, QPaletteContext context);
bool showsGuessMarker(const QPaletteItem& item, QPaletteContext context);
bool showsCheckMark(const QPaletteItem& item, QPaletteContext context);
// "Question 4, guessed, marked as guess".
QString accessibilityLabel(const QPaletteItem& item, QPaletteContext context, bool isCurrent);

// Where the scrolling row scrolls so the current cell sits in the middle; nothing when the index
// lies outside the items.
std::optional<double> centreOffset(int currentIndex, int itemCount, double pitch, double viewportWidth, double maxOffset);

}  // namespace q_palette
