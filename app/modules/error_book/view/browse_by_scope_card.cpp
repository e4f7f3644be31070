/*
 * Lays out one row inside a rounded card: a tinted icon, a title over a caption, and a chevron.
 * The press and hover handling belongs to the HoverTapArea base, which receives `onOpen`; the card
 * itself holds no state. The constructor's closing loop makes the existing children transparent to
 * the mouse, so a child created after that loop would take presses itself.
 */
#include "app/modules/error_book/view/browse_by_scope_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

// The same 14 goes to the tap area here and to the RoundedBox below; change the two together.
BrowseByScopeCard::BrowseByScopeCard(std::function<void()> onOpen, QWidget* parent) : HoverTapArea(std::move(onOpen), 14, 0.06, parent) {
    setObjectName(QStringLiteral("browseByTopic"));
    setAccessibleName(QStringLiteral("Browse by topic: build a custom drill"));
    auto* outer = new QVBoxLayout(this);
    // Without margins the card fills the whole tap area, so no strip around it reacts to a press.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 14, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    // Colours are passed as functions of the widget, not as values, so the accent is looked up for
    // the widget that asks. Fill and border use the same tint, so no separate outline shows.
    auto* iconBox = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.15); },
                                   [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.15); }, 10, card);
    auto* iconRow = new QHBoxLayout(iconBox);
    iconRow->setContentsMargins(10, 10, 10, 10);
    iconRow->addWidget(new KitIconView(QStringLiteral("account_tree"), 20, &AppTokens::accent, iconBox));
    row->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(Space::s2);
    words->addWidget(namedText(QStringLiteral("Browse by topic"),
            [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800).withColor(AppTokens::ink(o)); }, card, QStringLiteral("browseTitle")));
    words->addWidget(namedText(QStringLiteral("Drill a Category, Subcategory, Topic, or paper from your errors."),
                               error_book_parts::muted(&AppTokens::caption), card, QStringLiteral("browseCaption")));
    // The stretch gives the words the spare width, which keeps the chevron at the right edge.
    row->addLayout(words, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::ink2, card), 0, Qt::AlignVCenter);
    // The whole card is one press target.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}
