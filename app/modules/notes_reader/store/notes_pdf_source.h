#pragma once
#include <QString>
#include <QUrl>

// Where a notes PDF comes from and where its local copy lives.
namespace notes_pdf_source {

// The server address of a reader's PDF path ("getPDF/<file>"): the API host's base address
// (the API root without its path) followed by the path, the file name encoded as one segment.
QUrl serverAddress(const QString& pdfPath);

// Whether a source is a web address (http or https) rather than a local file.
bool isRemote(const QString& source);

// The folder of local copies: "mzqd_pdf_cache" in the program's cache folder.
QString cacheFolder();
// The local copy of a remote source: the lowercase hex MD5 of its UTF-8 bytes + ".pdf", so two
// addresses never share a file and one address always finds its own.
QString cacheFileFor(const QString& source);

}  // namespace notes_pdf_source
