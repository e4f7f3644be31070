/*
 * Keeps a text field in step with a query held elsewhere, without an echo: text set here by code
 * goes in with the line edit's signals blocked, so it does not come back as if typed. A press on
 * the clear button empties the field first and then emits cleared(), leaving the query itself to
 * the listener.
 */
#include "app/modules/unified_bookmarks/view/hub_search_field.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/status_strip.h"

HubSearchField::HubSearchField(QWidget* parent) : KitTextField(QStringLiteral("Search title, topic, source — across all bookmarks"), parent) {
    setObjectName(QStringLiteral("bookmarkSearch"));
    lineEdit()->setAccessibleName(QStringLiteral("Search bookmarks"));
    auto* fieldRow = qobject_cast<QHBoxLayout*>(layout());
    // Without a horizontal row there is no place for the icon or the button; clear_ then stays
    // null, which follow() checks for.
    if (!fieldRow) return;
    fieldRow->setSpacing(Space::s8);
    fieldRow->insertWidget(0, new KitIconView(QStringLiteral("search"), 20, &AppTokens::muted, this));
    clear_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Clear"), this);
    clear_->setObjectName(QStringLiteral("searchClear"));
    clear_->setAccessibleName(QStringLiteral("Clear"));
    clear_->hide();
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        clearQuietly();
        emit cleared();
    });
    fieldRow->addWidget(clear_);
}

void HubSearchField::follow(const QString& query) {
    if (clear_) clear_->setVisible(!query.isEmpty());
    QLineEdit* edit = lineEdit();
    // A typed "heart " already matches the query "heart", so the blank just typed survives.
    if (edit->text().trimmed() == query) return;
    edit->blockSignals(true);
    edit->setText(query);
    edit->setCursorPosition(int(edit->text().size()));
    edit->blockSignals(false);
}

void HubSearchField::clearQuietly() {
    lineEdit()->blockSignals(true);
    lineEdit()->clear();
    lineEdit()->blockSignals(false);
}
