/*
 * Turns one address into a widget: a PDF view when the host check passes, otherwise a centred
 * notice. The check comes before any view is constructed, so a refused address does not get as far
 * as NotesPdfView.
 */
#include "app/modules/printed_notes/view/printed_pdf_view.h"

#include <QVBoxLayout>

#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/printed_notes/store/pdf_hosts.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"

namespace printed_pdf_view {

QWidget* make(const QString& address, const QString& emptyText, QWidget* parent, NotesPdfView** viewOut, bool paged) {
    // Cleared first, so the caller reads null on the notice path; non-null means the returned
    // widget is the PDF view itself.
    if (viewOut) *viewOut = nullptr;
    if (address.trimmed().isEmpty() || !pdf_hosts::allowed(address)) {
        auto* notice = new QWidget(parent);
        auto* col = new QVBoxLayout(notice);
        ColumnSides::keep(notice, Space::s12);
        col->addStretch(1);
        // A blank address, even one of spaces only, shows the caller's `emptyText`; one that has
        // text but fails the host check shows the fixed refusal.
        auto* t = shop_parts::text(address.trimmed().isEmpty() ? emptyText : QStringLiteral("This document cannot be opened here."),
                                   [](const QObject* o) { return AppTokens::base(o, 500, 14, QColor(255, 255, 255, 180)); }, notice);
        t->setObjectName(QStringLiteral("pdfNotice"));
        t->setAlignment(Qt::AlignHCenter);
        col->addWidget(t);
        col->addStretch(1);
        return notice;
    }
    NotesPdfView::Options options{.source = address.trimmed()};
    options.paged = paged;
    auto* view = new NotesPdfView(options, parent);
    if (viewOut) *viewOut = view;
    return view;
}

}  // namespace printed_pdf_view
