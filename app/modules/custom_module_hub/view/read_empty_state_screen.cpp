/*
 * Builds a static page that explains why there is nothing to review and offers a way to the test.
 * A top bar sits above a centred column with an icon, texts, the module's name and two buttons.
 * Both back controls ask the host to pop this page, while the main button runs the caller's
 * callback and nothing else. The page stores nothing and does no loading.
 */
#include "app/modules/custom_module_hub/view/read_empty_state_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

// The callback is taken by value and moved into the button, so it must not be used again further
// down the constructor.
ReadEmptyStateScreen::ReadEmptyStateScreen(const QString& moduleName, std::function<void()> onTakeTest, QWidget* parent) : QWidget(parent) {
    using namespace hub_parts;
    setObjectName(QStringLiteral("customModuleReadEmptyState"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s24);
    auto* bar = new QHBoxLayout;
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    back->setAccessibleName(QStringLiteral("Back"));
    // This asks for a pop rather than forcing one, the same call as the lower "Back" button, so
    // both behave alike.
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    bar->addWidget(styledText(QStringLiteral("Solutions Review"), &AppTokens::titleMd, this, 800), 1);
    page->addLayout(bar);
    // This stretch and the one at the end share the spare height equally, which centres the column
    // below the top bar.
    page->addStretch();
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s12);
    auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, 24, this);
    tile->setFixedSize(88, 88);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->addWidget(new KitIconView(QStringLiteral("menu_book"), 44, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    col->addWidget(tile, 0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("No attempt to review yet"), &AppTokens::titleLg, this, 800);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* body = styledText(QStringLiteral("Attempt the test once first to unlock the review. You'll see every question with the correct answer, your "
                                     "response, and a full explanation."), &AppTokens::body, this, 0, &AppTokens::ink2);
    body->setAlignment(Qt::AlignCenter);
    body->setMaxLines(4);
    col->addWidget(body);
    col->addWidget(pill(moduleName, &AppTokens::ink2, this), 0, Qt::AlignHCenter);
    // The page does not close itself here, so the callback must take care of any navigation.
    auto* take = accentButton(QStringLiteral("Take the test"), QStringLiteral("timer"), std::move(onTakeTest), this, false, 44);
    take->setObjectName(QStringLiteral("takeTestButton"));
    col->addWidget(take);
    auto* close = accentButton(QStringLiteral("Back"), {}, [this] { kit_host::maybePop(this); }, this, true, 44);
    col->addWidget(close);
    auto* holder = new QWidget(this);
    holder->setMaximumWidth(520);
    // The column was built without an owner; setting it as the holder's layout also moves its
    // widgets from the page to the holder. That is what makes the 520 width limit apply to them on
    // a wide window.
    holder->setLayout(col);
    page->addWidget(holder, 0, Qt::AlignHCenter);
    page->addStretch();
}
