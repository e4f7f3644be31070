#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/widgets/explanation/explanation_controller.h"

class IconButton;

// The explanation's highlighter bar: no formatting buttons, only the marker. Pressing it marks
// the controller's selection with the yellow background (nothing when the selection is empty)
// and then calls `onHighlight` once; hosts save the whole document there.
class APP_EXPORT CommonTool : public QWidget {
    Q_OBJECT
public:
    CommonTool(ExplanationController* controller, std::function<void()> onHighlight, QWidget* parent = nullptr);

    IconButton* highlightButton() const { return button_; }
    // What pressing the marker does.
    void highlight();

private:
    QPointer<ExplanationController> controller_;
    std::function<void()> onHighlight_;
    IconButton* button_;
};
