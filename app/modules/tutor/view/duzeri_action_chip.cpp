/*
 * Turns a proposed action into button props before the button exists, and hands the tap to
 * runDuzeriAction with the chip as its context. Unknown actions get faded colours and no tap
 * handler.
 */
#include "app/modules/tutor/view/duzeri_action_chip.h"

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

// The base is built first, so propsFor must read the parameter before it is moved into action_.
// The tap lambda reads action_ through this, which is filled long before a tap. The body uses
// action_ because the parameter is then empty.
DuzeriActionChip::DuzeriActionChip(DuzeriAction action, QWidget* parent)
    : CustomButton(propsFor(action, [this] { runDuzeriAction(this, action_); }), parent), action_(std::move(action)) {
    setObjectName(QStringLiteral("duzeriActionChip"));
    setAccessibleName(action_.display);
    setEnabled(action_.known);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

CustomButton::Props DuzeriActionChip::propsFor(const DuzeriAction& action, std::function<void()> onTap) {
    Props p;
    p.text = action.display;
    p.height = 30;
    p.radius = 15;
    p.fontSize = 12;
    p.outlined = true;
    if (action.known) {
        p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
        p.backgroundColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.10); };
        p.borderColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.40); };
        p.onTap = std::move(onTap);
    } else {
        p.textColor = [](const QObject* c) { return kit_color::at(AppTokens::ink(c), 0.45); };
        p.backgroundColor = [](const QObject* c) { return AppTokens::surface2(c); };
        p.borderColor = [](const QObject* c) { return kit_color::at(AppTokens::borderStrong(c), 0.25); };
    }
    return p;
}
