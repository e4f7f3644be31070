#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

// [✓] I have read the instructions.
// A compact check box (accent fill and white tick when set, an outline in the border colour when
// not) followed by the label in the caller's text style, wrapping when the row is narrow. The row
// is as wide as its content. It shows the value it was given: a click, Space or Enter calls
// `onChanged` with the other value, and the caller answers with `setValue`, so the box never
// shows a state its owner does not hold.
class APP_EXPORT CheckBoxWithLabel : public Tappable {
    Q_OBJECT
public:
    CheckBoxWithLabel(bool value, KitText::StyleFor textStyle, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return value_; }
    // Shows `value` (the owner's answer to `onChanged`).
    void setValue(bool value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    // A press must not flip the box itself: it follows the owner's value.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    bool value_;
    std::function<void(bool)> onChanged_;
    KitText* label_ = nullptr;
};
