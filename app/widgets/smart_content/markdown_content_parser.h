#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/widgets/smart_content/content_blocks.h"

// Parses Markdown question text (GitHub-flavoured, with cmark-gfm) into content blocks. The
// inline styling elements <mark>, <u>, <span> and <font> become styled runs (see
// inline_style_marks.h); pipe tables are not drawn by this path (callers cut them out first);
// images become image blocks. Other raw HTML shows as its text without the tags. Input is
// capped in size; the tree is walked without recursion.
namespace markdown_content_parser {

constexpr qsizetype kMaxInputChars = 400'000;

APP_EXPORT ContentBlocks parse(const QString& markdown);

}  // namespace markdown_content_parser
