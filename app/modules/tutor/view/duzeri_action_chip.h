#pragma once
#include <functional>

#include "app/modules/tutor/view/duzeri_action_router.h"
#include "app/widgets/custom_button.h"

// One action a tutor reply proposes, as a chip under the reply: its label in bold, in the primary
// colour on a pale tint of it when the app knows the action; faded and disabled when it does not.
// A tap on a known action runs it through the action router from the chip.
class DuzeriActionChip : public CustomButton {
    Q_OBJECT
public:
    explicit DuzeriActionChip(DuzeriAction action, QWidget* parent = nullptr);
    const DuzeriAction& action() const { return action_; }

private:
    static Props propsFor(const DuzeriAction& action, std::function<void()> onTap);
    DuzeriAction action_;
};
