#pragma once
// The texts and figures a bookmark card draws from its bookmark, as pure functions so that tests
// read them without a card.
#include <QString>
#include <optional>

#include "app/services/bookmarks/unified_bookmark.h"

namespace bookmark_card_text {

// Where the bookmark came from: each of `sources` (or `source` alone) under its display name,
// repeats dropped, joined by " + ", after "MCQ · " on MCQ cards.
QString sourceLabel(const UnifiedBookmark& bookmark);
// A position in a video as minutes and two-digit seconds ("12:05", "62:05"); minutes never roll
// over into hours.
QString fmtTime(double seconds);
// The title between straight double quotes, or the subtitle as it is when the title is empty.
QString titleLine(const UnifiedBookmark& bookmark);
// "Whole video", "All pages" or "Whole doc" for a file-level bookmark of those kinds; else empty.
QString scopeLabel(const UnifiedBookmark& bookmark);
// "Graduated · consider removing bookmark" or "Error Book (n/3)"; empty outside the error book.
QString errorBookLabel(const UnifiedBookmark& bookmark);
// The textbook line: "Whole chapter · N pages" for a chapter, "Page N" (or "Page ?") for a page.
QString textbookPagesLine(const UnifiedBookmark& bookmark);
// The reading line under a chapter's progress bar ("Continue from p.37 (31% read)", "31% read");
// empty when the chapter shows no bar.
QString textbookProgressLine(const UnifiedBookmark& bookmark);
// How full the progress bar is, 0..100; none when the card shows no bar.
std::optional<qint64> progressBarPercent(const UnifiedBookmark& bookmark);

}  // namespace bookmark_card_text
