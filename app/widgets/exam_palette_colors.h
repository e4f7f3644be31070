#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QObject>
#include <optional>

// The answer state of one question in a palette, shared by every palette of the attempt
// screens.
enum class QuestionStatus { notVisited, skipped, marked, answered };

// The answer states a submission summary counts. Each is shown in the colours of the palette
// cell of that state, so the summaries, the palettes and their legends give a state one colour.
enum class AnswerCountState { answered, marked, answeredMarked, skipped, guessed, notVisited };

class QPainter;
class QRectF;

// How one palette cell is drawn.
struct APP_EXPORT PaletteCellColors {
    QColor fill;
    QColor border;
    QColor text;
    std::optional<QColor> marker;      // the bookmark glyph of marked questions
    std::optional<QColor> guessBadge;  // the guess tag
    double borderWidth = 1;
};

// The colours of palette cells, from the tokens in force at `context`: marked questions in the
// warning colours (answered-and-marked softer, with a warning marker), guesses in soft warning,
// answered in accent, skipped in the danger colours, unvisited on surface2; the current cell
// keeps its fill and gets a 2-pixel accent border.
class APP_EXPORT ExamPaletteColors {
public:
    static PaletteCellColors forStatus(const QObject* context, bool isCurrent, QuestionStatus status,
                                       bool isGuess = false, bool hasAnswer = false);
    // The cell of a counted state (never the current one).
    static PaletteCellColors forCount(const QObject* context, AnswerCountState state);
    // A state's mark beside its count: a small round of the cell's fill in the cell's border,
    // with the guess tag where the cell has one.
    static void paintMark(QPainter& painter, const QRectF& box, const PaletteCellColors& colors);
};
