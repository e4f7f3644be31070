#pragma once
// The printed books' pages a search finds, for the search's textbook bucket: the library owns
// the books, their chapters, codes and page numbers, so a hit opens the page the library shows.
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {
class SandboxState;
}

namespace sandbox::textbook_search {

// One hit per chapter page whose text holds `text` (any case), in book and page order: the
// chapter, its book's title and code, the book page and the line that holds the text.
Json pagesHolding(const SandboxState& s, const QString& text);

}  // namespace sandbox::textbook_search
