#pragma once
#include <QtGlobal>

namespace host::plugins {

// What one PDF may cost. A document is read in a process of its own (the PDF library cannot be
// interrupted, and a hostile file can make it spin or swell without end); the process is ended
// past these, and the view reports the document as unreadable.
struct PdfBudget {
    // The reader process's memory (its heap; its code is not counted). A 600 dpi scanned page
    // drawn at the largest image size below peaks near 120 MB; a plain page near 25 MB.
    qint64 memoryBytes = qint64(160) << 20;
    // Opening, counting and measuring every page.
    int openMs = 5000;
    // Drawing one page, or reading its text.
    int pageMs = 5000;
    // No real textbook has more pages; measuring many more takes the library minutes.
    int maxPages = 10000;
    // The largest page image the view asks for (about 2900 x 2900): a page zoomed further is
    // drawn from it scaled, so a deep zoom costs no more memory.
    qint64 maxPagePixels = qint64(8) << 20;
};

}  // namespace host::plugins
