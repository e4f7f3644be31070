#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/widgets/smart_content/content_blocks.h"

// Parses question HTML (with gumbo) into content blocks: paragraphs, headings, lists, quotes,
// code and rules as text blocks; <img> as image blocks; <table> as table blocks whose rows are
// the th/td texts of every tr inside it. Scripts, styles, frames, objects and form controls are
// dropped with their content; of inline style attributes only colours, weight, italics and
// text decoration are read. Input is capped in size and tags before parsing, and elements
// nested deeper than the walker's limit are read as plain text, so hostile input costs bounded
// time and stack.
namespace html_content_parser {

constexpr qsizetype kMaxInputChars = 400'000;
constexpr int kMaxTags = 20'000;
constexpr int kMaxDepth = 48;

APP_EXPORT ContentBlocks parse(const QString& html);

// The rows of the first table in `html` (tests of the table rules).
APP_EXPORT QList<QStringList> parseTableRows(const QString& html);

}  // namespace html_content_parser
