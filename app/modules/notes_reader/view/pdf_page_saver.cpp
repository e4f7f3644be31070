/*
 * Feeds a PDF view's page reports into a NotesPageProgress and closes that object when the saver
 * is destroyed. A caller may pass its own callbacks; an empty server callback is replaced by one
 * that saves through the notes store of the view's app scope, an empty recents callback by one
 * that updates RecentNotesService. Both constructors end in the one that takes Ids.
 */
#include "app/modules/notes_reader/view/pdf_page_saver.h"

#include <memory>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_reader/view/notes_pdf_view.h"
#include "app/services/recents/recent_notes_service.h"

PdfPageSaver::PdfPageSaver(NotesPdfView* pdf, QString titleId, NotesPageProgress::ServerSave save, NotesPageProgress::RecentUpdate recent)
    : PdfPageSaver(pdf, NotesPageProgress::Ids{std::move(titleId), QString(), false}, std::move(save), std::move(recent)) {}

PdfPageSaver::PdfPageSaver(NotesPdfView* pdf, NotesPageProgress::Ids ids, NotesPageProgress::ServerSave save, NotesPageProgress::RecentUpdate recent)
    : QObject(pdf) {
    if (!save) {
        // The view reaches the app scope only once it is placed, and not while it is being
        // destroyed (the close-time save): the store is found at the view's first report and kept.
        auto store = std::make_shared<QPointer<NotesCategoryStore>>();
        auto find = [store, pdf] {
            if (!*store) *store = AppScope::find<NotesCategoryStore>(pdf);
        };
        connect(pdf, &NotesPdfView::documentLoaded, this, find);
        // Connected before progress_ is, so on a page change the store lookup runs ahead of the
        // progress update that may need it.
        connect(pdf, &NotesPdfView::pageChanged, this, find);
        save = [store](QString id, int page) -> QCoro::Task<void> {
            QPointer<NotesCategoryStore> notes = *store;
            // With no store found, or one already destroyed, the save ends quietly.
            if (!notes) co_return;
            auto call = notes->saveNoteProgress(id, page);
            co_await std::move(call);
        };
    }
    if (!recent)
        recent = [](QString id, int page) {
            startTask(QStringLiteral("PdfPageSaver.recents"), RecentNotesService::instance().updateProgress(id, page));
        };
    // Pages count from 1, so a view that still reports 0 starts at page 1.
    progress_ = new NotesPageProgress(std::move(ids), std::max(1, pdf->currentPage()), std::move(save),
                                      std::move(recent), this);
    connect(pdf, &NotesPdfView::pageChanged, progress_, [this](int page, int) { progress_->pageChanged(page); });
}

// progress_ is a child of this object and is deleted only after this body, so it can still be
// closed here.
PdfPageSaver::~PdfPageSaver() { progress_->close(); }
