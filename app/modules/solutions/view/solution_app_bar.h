#pragma once
#include <functional>

#include "app/widgets/rounded_box.h"

// The solution review's bar over a 1-pixel rule: back, "Solutions Review" over the exam's title
// and kind, and (with questions) the text size button and, for a mock attempt the server knows,
// the error-book menu button ("ErrorBookMenuButton").
class SolutionAppBar : public RoundedBox {
    Q_OBJECT
public:
    // What the bar shows.
    struct Inputs {
        bool hasQuestions = false;
        // "<exam title>  ·  <exam kind>".
        QString subtitle;
        QString textSizeTooltip;
        bool errorBookMenu = false;
    };
    // What its buttons ask of the screen.
    struct Actions {
        std::function<void()> onBack;
        std::function<void()> onTextSize;
        std::function<void()> onErrorBookMenu;
    };

    SolutionAppBar(const Inputs& inputs, Actions actions, QWidget* parent = nullptr);

private:
    Actions actions_;
};
