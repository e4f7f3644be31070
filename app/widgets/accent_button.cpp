/*
 * Fills in the CustomButton properties for a filled or an outlined accent button. Colours are
 * passed as AppTokens functions, not as fixed values, and each look sets only the colours it
 * needs, leaving the others at their defaults.
 */
#include "app/widgets/accent_button.h"

#include "app/helpers/app_tokens.h"
#include "app/widgets/custom_button.h"

CustomButton* accentButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent, bool outlined,
                           double height) {
    CustomButton::Props props;
    props.onTap = std::move(onTap);
    props.text = label;
    props.icon = icon;
    props.outlined = outlined;
    props.height = height;
    if (outlined) {
        props.textColor = &AppTokens::accent;
        props.borderColor = &AppTokens::accent;
    } else {
        props.backgroundColor = &AppTokens::accent;
        props.textColor = &AppTokens::onAccent;
    }
    auto* b = new CustomButton(props, parent);
    b->setAccessibleName(label);
    return b;
}
