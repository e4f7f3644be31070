/*
 * Adds a back arrow and a title as a new row at the end of the page's column.
 */
#include "app/modules/tutor/view/duzeri_title_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

QHBoxLayout* duzeriTitleBar(QWidget* page, const QString& title, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Back"), page);
    back->setAccessibleName(QStringLiteral("Back"));
    QObject::connect(back, &IconButton::clicked, page, [page] {
        // The navigator is looked up at the click, so the page can be built before it has one;
        // with none, the click does nothing.
        if (Navigator* nav = Navigator::of(page)) nav->pop();
    });
    row->addWidget(back);
    row->addWidget(new KitText(title, [](const QObject* c) { return AppTokens::titleMd(c); }, page), 1);
    // The row is created without a parent; adding it here makes the column its owner.
    column->addLayout(row);
    return row;
}
