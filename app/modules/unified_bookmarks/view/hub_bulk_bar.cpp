/*
 * Builds the selection bar on top of the background painted by `HubBarPanel`. Presses go out
 * through `actions_`, and the one thing that changes afterwards is the text set by `setCount()`.
 * The bar neither knows the selection nor hides itself, so its owner has to pass on each new count
 * and decide when the bar is seen.
 */
#include "app/modules/unified_bookmarks/view/hub_bulk_bar.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

HubBulkBar::HubBulkBar(Actions actions, QWidget* parent) : HubBarPanel(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("hubBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    ColumnSides::keep(this, Space::s16);
    auto* clear = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Clear selection"), this);
    clear->setObjectName(QStringLiteral("bulkClear"));
    clear->setAccessibleName(QStringLiteral("Clear selection"));
    // Like the other controls here, this calls its action unchecked, so all four callbacks must be
    // set.
    connect(clear, &QAbstractButton::clicked, this, [this] { actions_.onClear(); });
    row->addWidget(clear);
    // Empty until the first `setCount()`, which should therefore come before the bar is shown.
    count_ = new KitText(QString(), &AppTokens::titleSm, this);
    count_->setObjectName(QStringLiteral("selectedCount"));
    row->addWidget(count_, 1);
    auto* tag = new IconButton(QStringLiteral("sell"), &AppTokens::accent, QStringLiteral("Tag selection"), this);
    tag->setObjectName(QStringLiteral("bulkTag"));
    tag->setAccessibleName(QStringLiteral("Tag selection"));
    connect(tag, &QAbstractButton::clicked, this, [this] { actions_.onTag(); });
    row->addWidget(tag);
    // Makes the two labelled buttons; the visible text doubles as the accessible name, unlike the
    // icon buttons above, which need one spelled out.
    const auto button = [this, row](const QString& text, const QString& name, sheet_parts::CtaButton::Kind kind, const QString& icon,
                                    std::function<void()> fn) {
        auto* b = new sheet_parts::CtaButton(kind, text, icon, std::move(fn), 36, this);
        b->setObjectName(name);
        b->setAccessibleName(text);
        row->addWidget(b);
    };
    button(QStringLiteral("Practice"), QStringLiteral("bulkPractice"), sheet_parts::CtaButton::Kind::outline, QStringLiteral("play_arrow"),
           [this] { actions_.onPractice(); });
    button(QStringLiteral("Remove"), QStringLiteral("bulkRemove"), sheet_parts::CtaButton::Kind::danger, QStringLiteral("delete"),
           [this] { actions_.onRemove(); });
}

// The number is inserted as it is: 3 gives "3 selected" and 0 gives "0 selected".
void HubBulkBar::setCount(int count) { count_->setText(QStringLiteral("%1 selected").arg(count)); }
