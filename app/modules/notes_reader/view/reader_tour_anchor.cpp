/*
 * Places a transparent 48 × 48 box in the top right corner of its parent and offers the reader's
 * tour that points at it. An event filter on the parent keeps the box in its corner, while
 * startTour() asks the walkthrough service in a background task and hands it a description of the
 * tour.
 */
#include "app/modules/notes_reader/view/reader_tour_anchor.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/modules/notes_reader/view/notes_reader_log.h"
#include "app/services/engagement/walkthrough_service.h"

ReaderTourAnchor::ReaderTourAnchor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("readerTourAnnotate"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(48, 48);
    setAccessibleName(QStringLiteral("Annotate the page"));
    setAccessibleDescription(QStringLiteral(
        "Tap the annotation icon at the top of the PDF to open the toolbar:\n• Ink — freehand drawing (real curves)\n"
        "• Highlight / Underline / Strikeout — mark text\n• Note — sticky comments\n• Eraser, Undo, Redo\n"
        "Highlights and ink auto-save when you back out of the chapter."));
    // The parent must not be null: it is used here and in follow(). Its resizes reach this child
    // only through the filter.
    parent->installEventFilter(this);
    follow();
}

bool ReaderTourAnchor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) follow();
    // The event is only watched, so the parent still handles its own resize.
    return false;
}

void ReaderTourAnchor::follow() {
    // In a parent 800 pixels wide the box lands at x = 752. Raising it keeps it above siblings
    // added earlier.
    move(parentWidget()->width() - width(), 0);
    raise();
}

void ReaderTourAnchor::startTour(QWidget* page) {
    // The page may be destroyed while the service is still answering, so the task and the tour
    // callbacks hold a guarded pointer and test it.
    QPointer<QWidget> self(page);
    startTask(QStringLiteral("NotesReadView.tour"), [self]() -> QCoro::Task<void> {
        try {
            auto ask = WalkthroughService::instance().shouldShow(QStringLiteral("pdf_reader"));
            const bool show = co_await std::move(ask);
            if (!self || !show) co_return;
            // The reader names no desktop anchors, so this desktop program skips its tour.
            WalkthroughService::TourStart start;
            start.featureId = QStringLiteral("pdf_reader");
            start.version = 1;
            start.skipOnDesktop = true;
            // Only the first step has a place on the page: the box over the PDF's top right.
            start.targets = {{QString::fromLatin1(ReaderTourAnchor::kKey),
                              [self] { return self && self->findChild<ReaderTourAnchor*>() != nullptr; }}};
            start.screenShown = [self] { return bool(self); };
            WalkthroughService::instance().safeStart(start);
        } catch (const std::exception& e) {
            // A failure is only logged: the tour is an extra and must not disturb reading.
            qCWarning(lcNotesReader).noquote() << "[walkthrough] reader tour failed:" << e.what();
        }
    });
}
