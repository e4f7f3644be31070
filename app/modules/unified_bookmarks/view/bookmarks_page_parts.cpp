/*
 * Builds small widgets for the bookmark screens. Each is created as a child of the widget passed
 * in, which owns it, and the caller still has to place it in a layout.
 */
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

namespace bookmarks_page_parts {

QWidget* appBar(const QString& title, QWidget* page) {
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    // With `page` as the context object, the connection ends when the page is destroyed, so the
    // handler never runs with a dead pointer.
    QObject::connect(back, &QAbstractButton::clicked, page, [page] { kit_host::maybePop(page); });
    row->addWidget(back);
    auto* text = new KitText(title, &AppTokens::appBarTitle, bar);
    text->setObjectName(QStringLiteral("pageTitle"));
    // The stretch gives the title all the spare width and keeps the arrow at the left edge.
    row->addWidget(text, 1);
    return bar;
}

PillButton* pill(const QString& text, const QString& name, ColorRole color, std::function<void()> action, QWidget* parent) {
    auto* b = new PillButton(text, std::move(color), parent);
    b->setObjectName(name);
    b->setAccessibleName(text);
    // The action is copied into the connection; an empty one leaves a pill that can be clicked
    // without effect.
    QObject::connect(b, &QAbstractButton::clicked, parent, [action] {
        if (action) action();
    });
    return b;
}

QWidget* centredNote(const QString& text, const QString& name, QWidget* parent) {
    auto* note = new KitText(text, &AppTokens::body, parent);
    note->setObjectName(name);
    note->setAlignment(Qt::AlignHCenter);
    return note;
}

}  // namespace bookmarks_page_parts
