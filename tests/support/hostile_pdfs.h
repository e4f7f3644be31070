#pragma once
#include <QByteArray>
#include <QList>

// PDF documents for the viewer's tests, made in the test: plain ones, and ones built to break,
// stall or swell the PDF library.
namespace testing_support::hostile_pdfs {

// A plain A4 document of `pages` pages, each reading "page n", written by QPdfWriter.
QByteArray writtenPdf(int pages);
// A document of the given objects, numbered from 1, the first its catalogue.
QByteArray pdfOfObjects(const QList<QByteArray>& objects);
// One page whose page tree claims a hundred thousand.
QByteArray lyingPageTree();
// A page tree whose only kid is itself: the PDF library walks it without end.
QByteArray selfHoldingPageTree();
// One page whose content is a Flate stream of about a megabyte that inflates to a gibibyte of
// blanks.
QByteArray flateBomb();
// A page tree of `pages` blank pages.
QByteArray manyPages(int pages);

}  // namespace testing_support::hostile_pdfs
