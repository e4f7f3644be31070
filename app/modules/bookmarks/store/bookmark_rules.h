#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/solution_reports_model.h"

// The rules the bookmark screens share, as plain functions the tests call without widgets:
// search matching, the texts of counts and labels, cleaning a stem, the look of an option, the
// review pager's positions, the AI prompt and the revision's modes and gathering.
namespace bookmark_rules {

using Row = solution_reports_model::SolutionReportsModel;

// A search narrows a list only from two non-blank characters on.
bool narrows(const QString& query);
// Whether a name (a missing one is empty) holds the trimmed query, ignoring case; always true
// when the query does not narrow.
bool nameMatches(const std::optional<QString>& name, const QString& query);

// n followed by " word" and "s" unless n is exactly 1.
QString counted(qint64 n, const QString& word);
// An attempt card's line: its bookmarks counted, then " · " and its attempts counted when the
// attempt count (a number, made whole) is above 0.
QString attemptLine(std::optional<qint64> bookmarks, const std::optional<Json>& attempts);
// A bookmarked exam card's line: the count written as a number (0 when missing), " question",
// and "s" unless that text is exactly "1".
QString examQuestionsLine(std::optional<qint64> count);
// "d MMM yyyy" of an ISO date and time, on the day it was given in (a UTC time keeps its UTC
// day); the raw text when it does not parse, nothing when it is empty.
QString createdDate(const QString& createdAt);
// "Q " and the number (position + 1 when missing), left-padded with spaces to 5 characters.
QString questionLabel(std::optional<qint64> number, int position);
// "Q - 04/12": the position from 1, two digits at least, over the count.
QString pagerHeader(int index, int count);
// "just now", "5m ago", "3h ago", "2d ago", "1w ago" (a time in the future: "just now").
QString ago(const QDateTime& openedAt, const QDateTime& now);

// The stem as the question list previews it: marker lines emptied, blank runs folded, trimmed,
// then every "--" as a bullet.
QString listPreview(const QString& text);
// The stem as the read cards and flashcards show it: marker lines emptied, blank runs folded,
// trimmed.
QString stripMarkers(const QString& text);
// The stem of the review cut at its image markers; each segment trimmed, with its tab-indented
// "--" bullets spaced by depth and the other "--" as bullets.
QStringList stemSegments(const QString& text);

// The look of an option row from the answer fields (each compared as text).
enum class OptionTone { correct, wrong, guess, neutral };
OptionTone optionTone(const QString& value, const QString& correct, const QString& selected, const QString& guess);
// The share line under an option: "P% Got this answer correct", "P% Marked this incorrect" or
// "P% Marked this"; its tone is correct, wrong or neutral.
struct ShareLine {
    QString text;
    OptionTone tone = OptionTone::neutral;
};
ShareLine shareLine(const QString& value, const QString& correct, const QString& selected, const std::optional<QString>& percentage);
// The colours of an option row as ARGB values; 0 stands for the theme's own neutral border and
// fill. `dark`: the dark theme.
struct OptionColours {
    quint32 text = 0;
    quint32 frame = 0;  // the outline, and the fill at 10 %
};
OptionColours optionColours(OptionTone tone, bool dark);
// The colour of the share line: green for the right option, red for a wrong pick, orange for
// the others.
quint32 shareColour(OptionTone tone);

// The pager's positions: Next stays on the last question; Previous stays on the first, and on a
// one-question list locks itself.
struct PagerStep {
    int index = 0;
    bool previousLocked = false;
};
PagerStep next(int index, int count);
PagerStep previous(int index, int count);
// The position after rows were removed: kept within the shorter list.
int clampedIndex(int index, int count);

// "Explain why A is the answer to the Question … and why the remaining B, C are not correct answer".
QString aiPrompt(const Row& row);
// "a) …\nb) …\nc) …\nd) …" from the first four option titles (missing ones empty).
QString optionsText(const Row& row);
// The review's text scale from the font-size dialog's preview size.
int textScaleFor(double fontSize, double defaultSize);

// The revision screen's modes and kinds, read from the route's texts (unknown: the first).
enum class RevisionMode { errorBook, read, review };
enum class BookmarkKind { regular, master };
RevisionMode revisionModeFrom(const QString& text);
BookmarkKind bookmarkKindFrom(const QString& text);
QString modeLabel(RevisionMode mode);
QString kindLabel(BookmarkKind kind);
// The questions a mode shows: the error book only those answered wrongly ("is_correct" false).
QList<Row> forMode(const QList<Row>& rows, RevisionMode mode);
// Appends the rows whose text was not seen yet (rows without text never count), in order.
void addUnseen(QList<Row>& into, QStringList& seenTexts, const QList<Row>& rows);

}  // namespace bookmark_rules
