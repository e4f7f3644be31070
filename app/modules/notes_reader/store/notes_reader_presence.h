#pragma once
#include <optional>

#include "app/modules/notes_reader/store/notes_reader_args.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_state.h"
#include "app/services/recents/recent_note_entry.h"

// What the open reader tells others: the activity it offers the student's other devices, and
// the AI tutor's context of the page.
namespace notes_reader_presence {

// The note being read ("notes_reading"), keyed by "contentId", else "titleId"; none without
// one (a present but empty "contentId" is not replaced). The page shown (1-based: the one the
// viewer reports, else "pageNo", else the first) goes out as the 0-based "page_number".
std::optional<HandoffState> handoffState(const NotesReaderArgs& args, std::optional<int> currentPage, std::optional<int> totalPages);
// "notes_reader" with the chapter id and title ("Chapter" when the title is empty).
DuzeriScreenContext tutorContext(const NotesReaderArgs& args);
// The recent-notes row of the note opened: its place in the library, the page it opened at and
// whether it was read.
RecentNoteEntry recentEntry(const NotesReaderArgs& args);

}  // namespace notes_reader_presence
