#pragma once
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// A question's textbook references as the chapter reader needs them: the book's code and
// chapter, the chapter's PDF and page span, the page, and the passage the question was written
// from. `books` is the seeded books document. A reference that lands in no seeded chapter is
// left out: a link that names no chapter could open nothing.
Json chapterRefsOf(const Json& books, const Json& question);

// The same references as a citation names them ({book, edition, chapter, page}): the chapter by
// its number and the page the reader opens at, so the citation, "Read in textbook" and the search
// name one place. `question` is a seeded question, its chapter references read.
Json citationsOf(const Json& question);

}  // namespace sandbox
