#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <functional>

#include "app/widgets/tappable.h"

// One entry of a kit menu drawn by the kit itself rather than by the menu's style: a small icon,
// a gap and the label in bold caption type, each in a colour of its own. A menu's style draws
// every entry's text in the same ink, so an entry that destroys or reports something (its label
// in the danger colour) needs its own row. Hovered or reached with the arrow keys it sits on the
// same soft wash as the menu's other entries.
class APP_EXPORT KitMenuRow : public Tappable {
    Q_OBJECT
public:
    static constexpr int kIconSize = 16;
    static constexpr int kGap = 8;

    struct Props {
        QString icon, label;
        QColor iconColor, labelColor;
    };

    KitMenuRow(Props props, std::function<void()> onTap, QWidget* parent = nullptr);
    const Props& props() const { return props_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Props props_;
    std::function<void()> onTap_;
};
