#pragma once
// A PDF of the shop (a chapter, a volume's sample pages) in the notes reader's view, opened only
// from the platform's own hosts: any other address shows a notice and fetches nothing.
#include <QWidget>

class NotesPdfView;

namespace printed_pdf_view {

// The view for `address`, or the notice when the address is empty or not allowed; `paged` shows
// it one page at a time, turned sideways.
QWidget* make(const QString& address, const QString& emptyText, QWidget* parent, NotesPdfView** viewOut, bool paged = false);

}  // namespace printed_pdf_view
