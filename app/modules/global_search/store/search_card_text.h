#pragma once
#include <QList>
#include <QString>

#include "app/services/search/search_records.h"

// The texts of a result card: stored question text made one plain line, the query's matches
// marked for emphasis, and the title and body lines of each card kind.
namespace SearchCardText {

// HTML tags and the content markers (@@ ## %% ~ ⊘ ** *) removed, blanks folded, trimmed.
QString snippet(const QString& text);

struct Run {
    QString text;
    bool match = false;
    bool operator==(const Run&) const = default;
};
// Every case-insensitive occurrence of the untrimmed query; the whole text when the query
// has fewer than 2 characters.
QList<Run> highlight(const QString& text, const QString& query);

// "01:15" for 75 seconds, "62:05" for 3725.
QString minutesSeconds(qint64 seconds);
// The card's title and body lines for the section's bucket.
QString titleLine(const SearchHit& hit, SearchBucket section);
QString bodyLine(const SearchHit& hit, SearchBucket section);

// What one result card shows, by the kind of its section's bucket.
struct CardView {
    enum class Tone { ink, muted, accent, warning, danger };
    QString title;              // highlighted, one line
    QString titleSuffix;        // after "  ·  ", in `suffixTone` (difficulty, match position, topic)
    Tone suffixTone = Tone::muted;
    bool titleExtraBold = false;  // the error and bookmark cards
    QString meta;               // one muted line (the content and textbook cards)
    bool metaLine = false;      // the textbook card keeps that line even when it is empty
    std::optional<QString> snippet;  // highlighted, at most two lines; an empty one still takes its line
    bool snippetItalic = false;
    QString crumbs;             // "Category › Subcategory › Topic" beside a tree icon; empty: none
    bool inErrorBook = false;   // the "In Error Book" chip
    bool saved = false;         // the "Saved" chip
    bool chipRow = false;       // the MCQ card keeps its chip row even when empty
    QString streak;             // "streak 2/3 · graduated", in the danger colour
};
CardView cardView(const SearchHit& hit, SearchBucket section);

}  // namespace SearchCardText
