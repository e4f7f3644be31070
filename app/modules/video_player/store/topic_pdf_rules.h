#pragma once
#include <QString>
#include <optional>

// The lecture's topic PDF as the player's argument "pdfContents" names it (a server path or
// address). Its last segment is the file's name on the server and on disk; both uses make it
// safe: one percent-encoded path segment on the wire, one plain name inside the documents folder.
namespace topic_pdf_rules {

// The text after the last "/", decoded once when it arrives percent-encoded; empty when none.
QString fileSegment(const QString& pdfContents);
// "getPDF/" followed by the segment encoded exactly once as one path segment ("?", "#" and "/"
// included); empty when there is no segment.
QString downloadPath(const QString& pdfContents);
// `<documents>/<safe base name>.pdf`; nothing without a segment or a folder.
std::optional<QString> savePath(const QString& documentsFolder, const QString& pdfContents);

}  // namespace topic_pdf_rules
