#pragma once
#include <QObject>
#include <QPointer>

#include "app/modules/notes_reader/store/notes_page_progress.h"

class NotesPdfView;

// Keeps the page a student reaches in a PDF view the way the notes reader keeps a note's: the
// recent-notes entry follows each page at once, the server gets the page 1.5 s after the last
// change of a burst and again when the view closes. Lives as a child of the view. Without a
// note id nothing is kept.
class PdfPageSaver : public QObject {
    Q_OBJECT
public:
    // The defaults: the notes store of the view's app scope, and the recent-notes list.
    PdfPageSaver(NotesPdfView* pdf, NotesPageProgress::Ids ids, NotesPageProgress::ServerSave save = {},
                 NotesPageProgress::RecentUpdate recent = {});
    // A note's page under its own id (the server's id too).
    PdfPageSaver(NotesPdfView* pdf, QString titleId, NotesPageProgress::ServerSave save = {},
                 NotesPageProgress::RecentUpdate recent = {});
    ~PdfPageSaver() override;

    NotesPageProgress* progress() const { return progress_; }

private:
    NotesPageProgress* progress_ = nullptr;
};
