/*
 * Asks for confirmation, deletes the stored rows of one title and then moves to the dashboard. The
 * static show builds the sheet, hands it to the host and waits for it. The remove button runs
 * handleRemove, and its optional result decides whether the sheet goes away or stays for another
 * try.
 */
#include "app/widgets/custom_remove_file_bottom_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/services/storage/db_helper.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

CustomRemoveFileBottomSheet::CustomRemoveFileBottomSheet(std::optional<QString> titleId, QWidget* parent)
    : QWidget(parent), titleId_(std::move(titleId)) {
    setObjectName(QStringLiteral("CustomRemoveFileBottomSheet"));
    keepCentred(this, 480);  // the sheet spans the window; its content does not
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s4);
    col->setSpacing(0);
    // The colours are passed as functions, not values, which lets the badge look them up for the
    // theme in force.
    col->addWidget(new IconBadge(QStringLiteral("delete_outline"), &AppTokens::danger, &AppTokens::dangerSoft, 64, 32, 32, this),
                   0, Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(text(QStringLiteral("Are you sure you want to\nremove this file?"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s8);
    col->addWidget(text(QStringLiteral("This action cannot be undone."), [](const QObject* c) { return AppTokens::body(c); }, this,
                        Qt::AlignCenter));
    col->addSpacing(Space::s24);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    cancel_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 48, this);
    cancel_->setObjectName(QStringLiteral("RemoveCancel"));
    remove_ = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Remove"), QStringLiteral("delete"), [this] {
        // This tests whether there is a result, not its value: 0 deleted rows still leads to the
        // dashboard, and only a database failure keeps the sheet open.
        if (handleRemove()) {
            // The sheet lies over the window, so it goes before the dashboard opens under it.
            QWidget* context = parentWidget() ? parentWidget() : this;
            kit_host::openRoute(context, QStringLiteral("dashboard"));
            kit_host::close(this);
        }
    }, 48, this);
    remove_->setObjectName(QStringLiteral("RemoveConfirm"));
    row->addWidget(cancel_, 1);
    row->addWidget(remove_, 1);
    col->addLayout(row);
    setTabOrder(cancel_, remove_);
    // Focus given to the sheet lands on "Cancel", so deleting takes a deliberate move to the other
    // button.
    setFocusProxy(cancel_);
}

std::optional<int> CustomRemoveFileBottomSheet::handleRemove() {
    // A missing id and one made of blanks both end up empty, and " 42 " is looked up as "42".
    const QString id = titleId_.value_or(QString()).trimmed();
    try {
        // An empty id names no downloaded title: nothing is deleted.
        const int deleted = id.isEmpty() ? 0 : DbHelper(QStringLiteral("notes_table"), QStringLiteral("video_table")).deleteAllNotesByTitleId(id);
        // Zero covers both an empty id and an id without rows; the two are logged alike and
        // neither is an error.
        if (deleted == 0) qCDebug(lcKit).noquote() << QStringLiteral("No records found for topicId ") + id;
        else qCDebug(lcKit).noquote() << QStringLiteral("All records with topicId ") + id + QStringLiteral(" deleted successfully");
        return deleted;
    } catch (const std::exception& e) {
        qCDebug(lcKit).noquote() << QStringLiteral("Error deleting file: ") + QString::fromUtf8(e.what());
        // The exception stops here and becomes an empty optional, which the caller can tell apart
        // from 0 rows.
        return std::nullopt;
    }
}

// The sheet is created without a parent and handed to the host. The task carries no value, so a
// caller cannot learn from it whether anything was removed.
QCoro::Task<void> CustomRemoveFileBottomSheet::show(QWidget* context, std::optional<QString> titleId) {
    auto shown = kit_host::showSheet(context, new CustomRemoveFileBottomSheet(std::move(titleId)));
    co_await std::move(shown);
}
