#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"

// The pure side of highlighted content: which colour shows where, the source text with mark
// elements the renderer draws, where a selection sits in the source, and the snippet a
// manager row lists.
namespace highlight_marks {

using solution_annotation::HighlightAnnotation;

struct APP_EXPORT Segment {
    qint64 start = 0;
    qint64 end = 0;
    QString color;
    bool operator==(const Segment&) const = default;
};

// Non-overlapping coloured segments in text order: where highlights overlap the one that
// starts later shows (among equal starts, the one stored later); touching ones of one colour join.
APP_EXPORT QList<Segment> toNonOverlappingSegments(const QList<HighlightAnnotation>& highlights, qint64 textLength);

// The source with each segment wrapped in "<mark style=\"background-color:#RRGGBBAA\">". A mark
// never spans a line break, never marks a blank piece, and never cuts through a tag or an
// entity: its ends move out of a tag and around an entity, and tags inside it stay unmarked.
APP_EXPORT QString renderSource(const QString& source, const QList<HighlightAnnotation>& highlights);

// The range of the selected text in the source: its `occurrence`-th appearance (0 first) outside
// tags, or the first when there are fewer; nothing when it does not appear.
APP_EXPORT std::optional<std::pair<qint64, qint64>> anchorSelection(const QString& source, const QString& selected, int occurrence);
// How many times `selected` appears in `plain` before `position` (the rendered selection's start).
APP_EXPORT int occurrenceBefore(const QString& plain, const QString& selected, qint64 position);

// Erasing removes every highlight that overlaps the range, whole; highlighting appends one.
APP_EXPORT QList<HighlightAnnotation> eraseRange(const QList<HighlightAnnotation>& highlights, qint64 start, qint64 end);

// The text a manager row shows: "(empty range)", or the range on one line, cut to 117 units and
// "…" when longer than 120.
APP_EXPORT QString snippet(const QString& source, const HighlightAnnotation& highlight);

}  // namespace highlight_marks
