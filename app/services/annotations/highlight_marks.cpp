/*
 * Turns highlights, given as character ranges of a source text, into mark elements in that text,
 * and finds the range for a selected text. Rendering cuts overlapping ranges into segments of one
 * colour, moves segment ends off tags and entities, and copies the rest of the source unchanged.
 * Offsets count QChar units and range ends are exclusive. occurrenceBefore yields a zero-based
 * match index of the kind anchorSelection takes to choose among equal texts.
 */
#include "app/services/annotations/highlight_marks.h"

#include <algorithm>

namespace highlight_marks {

namespace {

struct MarkSpan {
    qint64 start = 0;
    qint64 end = 0;  // exclusive
};

// Tags ("<...>") and entities ("&name;", "&#12;") of the source: a mark must not cut into them.
QList<MarkSpan> markProtectedSpans(const QString& s, bool entities) {
    // Jumping to the end of each span found keeps the list ascending and free of overlaps, which
    // markAppendSegment relies on.
    QList<MarkSpan> spans;
    for (qint64 i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('<')) {
            const qint64 close = s.indexOf(QLatin1Char('>'), i + 1);
            if (close < 0) break;
            spans.append({i, close + 1});
            i = close;
        } else if (entities && c == QLatin1Char('&')) {
            qint64 j = i + 1;
            while (j < s.size() && j - i <= 10 && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('#'))) ++j;
            // The name must have 1 to 10 characters and end in a semicolon. "&amp;" at offset 5
            // gives the span 5 to 10, while a lone "&" gives none.
            if (j < s.size() && j > i + 1 && s.at(j) == QLatin1Char(';')) {
                spans.append({i, j + 1});
                i = j;
            }
        }
    }
    return spans;
}

// Both comparisons are strict because a position on a span's edge cuts nothing: for the span 5 to
// 10 only 6 to 9 count as inside.
const MarkSpan* markSpanAt(const QList<MarkSpan>& spans, qint64 pos) {
    for (const MarkSpan& sp : spans)
        if (sp.start < pos && pos < sp.end) return &sp;
    return nullptr;
}

QString markOpen(const QString& color) {
    return QStringLiteral("<mark style=\"background-color:") + solution_annotation::markBackground(color) + QStringLiteral("\">");
}

// One segment's source text, marked piece by piece: tags and line breaks stay outside marks.
void markAppendSegment(QString& out, const QString& source, qint64 b, qint64 c, const QString& color, const QList<MarkSpan>& tags) {
    qint64 pos = b;
    auto emitText = [&](qint64 from, qint64 to) {
        // Each line gets a mark of its own, so no mark runs across a line break. Blank lines are
        // copied bare, which keeps empty marks out.
        const QStringList lines = source.mid(from, to - from).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) out += QLatin1Char('\n');
            if (lines[i].trimmed().isEmpty()) out += lines[i];
            else out += markOpen(color) + lines[i] + QStringLiteral("</mark>");
        }
    };
    for (const MarkSpan& tag : tags) {
        // Tags before pos or from c onward do not concern this segment. The caller has already
        // moved both ends out of tags, so a tag that remains lies wholly inside.
        if (tag.end <= pos || tag.start >= c) continue;
        if (tag.start > pos) emitText(pos, tag.start);
        out += source.mid(tag.start, tag.end - tag.start);
        pos = tag.end;
    }
    if (pos < c) emitText(pos, c);
}

}  // namespace

QList<Segment> toNonOverlappingSegments(const QList<HighlightAnnotation>& highlights, qint64 textLength) {
    if (highlights.isEmpty()) return {};
    QList<HighlightAnnotation> sorted = highlights;
    // The stable sort keeps list order for equal starts, so of two highlights starting together
    // the later one in the list ends up on top.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HighlightAnnotation& a, const HighlightAnnotation& b) { return a.startOffset < b.startOffset; });
    QList<qint64> bounds;
    for (const auto& h : sorted) {
        const qint64 s = std::clamp<qint64>(h.startOffset, 0, textLength);
        const qint64 e = std::clamp<qint64>(h.endOffset, 0, textLength);
        // Ranges that are empty or reversed after clamping add no bounds.
        if (s < e) bounds << s << e;
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    QList<Segment> out;
    // No highlight starts or ends between two neighbouring bounds, so each piece has one top
    // colour: that of the last covering highlight in sorted order. Yellow 0 to 10 and green 5 to
    // 15 give the bounds 0, 5, 10, 15, and so yellow 0 to 5 and green 5 to 15, the two green
    // pieces being joined below.
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        const qint64 b = bounds[i], c = bounds[i + 1];
        const HighlightAnnotation* top = nullptr;
        for (const auto& h : sorted)
            if (h.startOffset <= b && h.endOffset >= c) top = &h;
        if (!top) continue;
        if (!out.isEmpty() && out.last().end == b && out.last().color == top->color) out.last().end = c;
        else out.append({b, c, top->color});
    }
    return out;
}

QString renderSource(const QString& source, const QList<HighlightAnnotation>& highlights) {
    const QList<Segment> segments = toNonOverlappingSegments(highlights, source.size());
    if (segments.isEmpty()) return source;
    const QList<MarkSpan> tags = markProtectedSpans(source, false);
    const QList<MarkSpan> all = markProtectedSpans(source, true);
    QString out;
    qint64 cursor = 0;
    for (const Segment& seg : segments) {
        // The previous segment may have grown past its own end to take in an entity, so this one
        // starts no earlier than cursor. With an entity at 5 to 10, segments 0 to 7 and 7 to 12
        // become 0 to 10 and 10 to 12.
        qint64 b = std::max(seg.start, cursor), c = seg.end;
        // Ends inside a tag move out of it; ends inside an entity take the whole entity.
        if (const MarkSpan* sp = markSpanAt(all, b)) b = source.at(sp->start) == QLatin1Char('<') ? sp->end : sp->start;
        if (const MarkSpan* sp = markSpanAt(all, c)) c = source.at(sp->start) == QLatin1Char('<') ? sp->start : sp->end;
        b = std::max(b, cursor);
        // A segment lying wholly inside a tag ends up here, since its start moved to the tag's end
        // and its end to the tag's start.
        if (b >= c) continue;
        out += source.mid(cursor, b - cursor);
        markAppendSegment(out, source, b, c, seg.color, tags);
        cursor = c;
    }
    out += source.mid(cursor);
    return out;
}

std::optional<std::pair<qint64, qint64>> anchorSelection(const QString& source, const QString& selected, int occurrence) {
    if (selected.isEmpty()) return std::nullopt;
    const QList<MarkSpan> tags = markProtectedSpans(source, false);
    QList<qint64> hits;
    // Stepping by one also finds overlapping matches: "aa" in "aaa" is found at 0 and 1.
    // occurrenceBefore steps the same way, so the two count alike.
    for (qint64 at = source.indexOf(selected); at >= 0; at = source.indexOf(selected, at + 1)) {
        // Touching a tag anywhere rules a match out, so text in attributes is not anchored.
        const bool inTag = std::any_of(tags.cbegin(), tags.cend(), [&](const MarkSpan& t) { return t.start < at + selected.size() && at < t.end; });
        if (!inTag) hits.append(at);
    }
    if (hits.isEmpty()) return std::nullopt;
    // An occurrence outside the list, negative ones included, falls back to the first match.
    const qint64 start = occurrence >= 0 && occurrence < hits.size() ? hits[occurrence] : hits.first();
    return std::pair<qint64, qint64>{start, start + selected.size()};
}

int occurrenceBefore(const QString& plain, const QString& selected, qint64 position) {
    if (selected.isEmpty()) return 0;
    int count = 0;
    // A match exactly at position is not counted, so the count is that match's own zero-based
    // index.
    for (qint64 at = plain.indexOf(selected); at >= 0 && at < position; at = plain.indexOf(selected, at + 1)) ++count;
    return count;
}

QList<HighlightAnnotation> eraseRange(const QList<HighlightAnnotation>& highlights, qint64 start, qint64 end) {
    QList<HighlightAnnotation> out;
    // An overlapping highlight is dropped whole, not trimmed to the part outside the range.
    for (const auto& h : highlights)
        if (!h.overlaps(start, end)) out.append(h);
    return out;
}

QString snippet(const QString& source, const HighlightAnnotation& h) {
    const qint64 s = std::clamp<qint64>(h.startOffset, 0, source.size());
    const qint64 e = std::clamp<qint64>(h.endOffset, 0, source.size());
    if (s >= e) return QStringLiteral("(empty range)");
    QString text = source.mid(s, e - s);
    // The pair is replaced first, so that a Windows line break becomes one space and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text = text.trimmed();
    // A text of 120 characters stays whole; a longer one becomes 117 plus the ellipsis.
    if (text.size() > 120) text = text.left(117) + QStringLiteral("…");
    return text;
}

}  // namespace highlight_marks
