/*
 * Builds the two side-by-side tiles for sitting a module's test and reading its solutions. The
 * constructor turns the props into a ModeTileLook for each tile, and modeTile draws both kinds
 * from it. The props are read once during construction, so a changed attempt state or paused test
 * needs a new grid.
 */
#include "app/modules/custom_module_hub/view/custom_mode_grid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_module_hub/store/module_attempts.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

// Filled by position in the constructor, so the order of the fields matters. An enabled tile must
// set tone, because the badge calls it as a function; a disabled one gets the muted colour
// instead.
struct ModeTileLook {
    QString icon;
    QString title;
    QString subtitle;
    hub_parts::Token tone = nullptr;
    bool disabled = false;
    bool highlighted = false;
};

// The callback goes to the panel even when the look is disabled; here disabled changes only the
// colours and the flag passed to setDisabledLook.
hub_parts::TapPanel* modeTile(const ModeTileLook& look, std::function<void()> onTap, QWidget* parent) {
    using namespace hub_parts;
    auto* tile = new TapPanel(look.title + QStringLiteral(", ") + look.subtitle, std::move(onTap), parent);
    tile->setEmphasised(look.highlighted);
    tile->setDisabledLook(look.disabled);
    const hub_parts::Token tone = look.disabled ? &AppTokens::muted : look.tone;
    auto* top = new QHBoxLayout;
    // The lambda holds its own copy of tone, so it does not depend on this function's locals. It
    // tints the badge with the icon's colour at 14 % opacity.
    auto* badge = new RoundedBox([tone](const QObject* c) {
        QColor t = tone(c);
        t.setAlphaF(0.14);
        return t;
    }, {}, 10, tile);
    badge->setFixedSize(36, 36);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(new KitIconView(look.icon, 20, tone, badge), 0, Qt::AlignCenter);
    top->addWidget(badge);
    top->addStretch();
    // The highlight and the "Paused" pill go together, so highlighting a tile for another reason
    // would also label it as paused.
    if (look.highlighted) top->addWidget(pill(QStringLiteral("Paused"), &AppTokens::warning, tile, QStringLiteral("pause")));
    tile->column()->addLayout(top);
    auto* title = styledText(look.title, &AppTokens::titleSm, tile, 800,
                             look.disabled ? ColorRole(&AppTokens::muted) : ColorRole(&AppTokens::ink));
    title->setObjectName(QStringLiteral("modeTitle"));
    tile->column()->addWidget(title);
    auto* sub = styledText(look.subtitle, &AppTokens::caption, tile, 0, &AppTokens::ink2);
    sub->setObjectName(QStringLiteral("modeSubtitle"));
    sub->setMaxLines(2);
    tile->column()->addWidget(sub);
    tile->column()->addStretch();
    // Called once the column is complete, so further content belongs above this line.
    tile->seal();
    return tile;
}

}  // namespace

CustomModeGrid::CustomModeGrid(const Props& props, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customModeGrid"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    hub_parts::TapPanel* first = nullptr;
    // The paused session is dereferenced only here to make the subtitle; the grid does not store
    // the pointer. Both variants take the same place and object name, and only the callback and
    // look differ.
    if (props.pausedTest)
        first = modeTile({QStringLiteral("play_arrow"), QStringLiteral("Resume Test"), module_attempts::pausedSubtitle(*props.pausedTest),
                          &AppTokens::warning, false, true},
                         props.onResumeTest, this);
    else
        first = modeTile({QStringLiteral("timer"), QStringLiteral("Test"), QStringLiteral("Timed \u2022 Score after submit"), &AppTokens::accent},
                         props.onOpenTest, this);
    first->setObjectName(QStringLiteral("testTile"));
    // The fifth value is the disabled flag: without an attempt the tile is greyed and its subtitle
    // says what has to happen first.
    auto* read = modeTile({QStringLiteral("menu_book"), QStringLiteral("Read"),
                           props.isAttempt ? QStringLiteral("Review solutions") : QStringLiteral("Attempt the test once first"),
                           &AppTokens::success, !props.isAttempt},
                          props.onRead, this);
    read->setObjectName(QStringLiteral("readTile"));
    row->addWidget(first, 1);
    row->addWidget(read, 1);
}
