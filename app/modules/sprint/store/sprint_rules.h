#pragma once
// The sprint's text and colour rules that its screens share: durations and the running clock,
// the day's date, stem cleaning, image addresses, the score band of a run, a graded answer's
// badge and the leaderboard's initials. Plain functions of plain values, so each rule is tested
// without a widget.
#include <QPair>
#include <QString>

// A colour role of the current skin, named here so the rules stay free of widgets.
enum class SprintTone { accent, success, warning, danger, muted, border, violet };

// How a graded question stands, and its badge.
enum class SprintStatus { unanswered, wrong, correct };

class SprintRules {
public:
    // "0s" below one second, "45s" below a minute, else "1m 15s".
    static QString fmtDuration(qint64 seconds);
    // The run's clock: minutes without a leading zero, then two-digit seconds ("12:34").
    static QString fmtClock(qint64 seconds);
    // "Tue, 5 Mar 2024" for "2024-03-05"; "Today" for the empty text; other text as it came.
    static QString humanDate(const QString& date);
    // The history badge: the day of the month and "MAR"; today's when the date cannot be read.
    static QPair<QString, QString> dateBadge(const QString& quizDate);

    // A stem or explanation without the alt-text and caption litter that pasted pictures leave.
    static QString cleanText(const QString& text);
    // An image path completed with the public root; an "http" address is kept.
    static QString imgUrl(const QString& path, const QString& publicRoot);

    // `text` cut to `limit` characters and "…" when longer.
    static QString cut(const QString& text, int limit);
    // "A" to "F" by position; every option after the sixth reads "F".
    static QString optionLetter(int index);

    // The share of the maximum a run's marks make (0 for a maximum below 1 or negative marks).
    static double ratio(qint64 marks, qint64 maximum);
    static SprintTone scoreTone(qint64 marks, qint64 maximum);
    static QString scoreMessage(qint64 marks, qint64 maximum);

    static SprintStatus status(const QString& selected, bool correct);
    static SprintTone statusTone(SprintStatus status);
    // "0", "−1" (U+2212) or "+4".
    static QString markText(SprintStatus status);
    // The history's marks: "+12" above 0, the plain number otherwise, toned by sign.
    static QString signedMarks(qint64 marks);
    static SprintTone marksTone(qint64 marks);

    // The first two characters of the nickname in capitals; "?" when it is empty.
    static QString initials(const QString& nickname);
    // "easy" success, "tough" danger (any case), anything else warning.
    static SprintTone difficultyTone(const QString& difficulty);
    // The confirmation before sending a run with `unanswered` questions left blank.
    static QString unansweredText(int unanswered);
};
