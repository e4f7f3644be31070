#pragma once
#include <QColor>

class QObject;

// The colours by which a featured test shows a question's answer state: the Mark for review and
// Guess buttons, and the dots of the submission sheet's counts. The states keep the colours
// students know from the printed answer sheets (blue for review, orange for an answer under
// review, brown for a guess); with no state set a button keeps the accent.
class FeaturedStateColours {
public:
    enum class Count { attempted, marked, attemptedMarked, skipped, guess, notVisited };

    // Blue while marked for review, orange while the chosen answer is marked, else the accent.
    static QColor markButton(bool marked, bool attemptedMarked, const QObject* context);
    // Brown while the answer is a guess, else the accent.
    static QColor guessButton(bool guess, const QObject* context);
    // The dot beside a count of the submission sheet.
    static QColor countDot(Count count);
};
