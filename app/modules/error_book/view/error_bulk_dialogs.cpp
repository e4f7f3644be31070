/*
 * Builds the contents of the two bulk-action dialogs and reports the choice by closing the overlay
 * with a value. The graduate dialog closes with a bool, the snooze one with the number of days as
 * an int, so whoever opens them must read the matching type. Nothing is changed here: acting on
 * the answer is the opener's job. Both contents are returned without a parent, so the caller has
 * to take them over.
 */
#include "app/modules/error_book/view/error_bulk_dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/styled_text.h"
#include "app/helpers/wording.h"

namespace error_bulk_dialogs {

namespace {

// The column of a dialog: a bold title over a muted explanation.
QVBoxLayout* titled(QWidget* content, const QString& title, const QString& titleName, const QString& text) {
    // Installing the layout on the content makes that widget the parent of whatever is added
    // later, and the caller goes on adding its buttons to the returned column.
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->addWidget(namedText(title, error_book_parts::bold(&AppTokens::titleMd), content, titleName));
    col->addWidget(namedText(text, error_book_parts::muted(&AppTokens::body), content));
    return col;
}

}  // namespace

QWidget* graduateConfirm(int n) {
    auto* content = new QWidget;
    QVBoxLayout* col = titled(content, QStringLiteral("Graduate %1?").arg(QStringLiteral("%1 entries").arg(n)), QStringLiteral("graduateTitle"),
                              QStringLiteral("Marks them as resolved and removes them from your active errors. You can still find them by switching the "
                                             "status filter to Graduated."));
    auto* buttons = error_book_parts::wrapRow();
    // The stretch comes first and takes up the free width, which pushes both buttons to the end of
    // the row.
    buttons->addStretch(1);
    // Holding the bare content pointer works because the button is a child of that content and
    // can't outlive it.
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [content] { Overlays::close(content, false); }, 40, content);
    cancel->setObjectName(QStringLiteral("cancelGraduate"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* ok = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Graduate"), {}, [content] { Overlays::close(content, true); }, 40, content);
    // Replaces the accent fill with the success colour, while the button otherwise keeps its
    // accent kind.
    ok->setFill(&AppTokens::success);
    ok->setObjectName(QStringLiteral("confirmGraduate"));
    ok->setAccessibleName(QStringLiteral("Graduate"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    col->addLayout(buttons);
    return content;
}

QWidget* snoozeChoices(qsizetype n) {
    auto* content = new QWidget;
    QVBoxLayout* col = titled(content, QStringLiteral("Snooze %1 %2").arg(n).arg(n == 1 ? QStringLiteral("entry") : QStringLiteral("entries")),
                              QStringLiteral("snoozeTitle"),
                              QStringLiteral("Hide from your drill picker for a while — you can un-snooze any time from the Graduated tab."));
    // The number of days serves as label, object name and result at once: the second row is named
    // "snooze7" and closes the dialog with 7. Adding a duration here needs no other change in this
    // function.
    for (int days : {3, 7, 14, 30}) {
        auto* row = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, Wording::count(days, QStringLiteral("day")), QStringLiteral("chevron_right"),
                                               [content, days] { Overlays::close(content, days); }, 40, content);
        row->setObjectName(QStringLiteral("snooze%1").arg(days));
        row->setAccessibleName(QStringLiteral("Snooze for %1").arg(Wording::count(days, QStringLiteral("day"))));
        col->addWidget(row);
    }
    return content;
}

}  // namespace error_bulk_dialogs
