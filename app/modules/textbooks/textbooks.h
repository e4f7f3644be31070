#pragma once
#include <QString>

// The textbook library's public face: its route names. "textbooklibrary" takes an optional map
// {"textbookCode", "chapter", "bookPage" (or "page")}; "textbookReader" the reader's map (see
// TextbookRef::readerArguments: "pdfUrl", "chapterHeading", "textbookLabel", "chapterId",
// "textbookId", "bookPageStart", "bookPageEnd", "pdfPageCount", "bookPage", "pdfPage", "passage").
namespace textbooks {
inline QString libraryRoute() { return QStringLiteral("textbooklibrary"); }
inline QString readerRoute() { return QStringLiteral("textbookReader"); }
}  // namespace textbooks
