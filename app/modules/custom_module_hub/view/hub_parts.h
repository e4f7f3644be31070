#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class CustomButton;
class QVBoxLayout;

// The small building blocks the hub's cards share, all drawn from the design tokens.
namespace hub_parts {

// A design token read at paint time (a plain function, so icons can take it too).
using Token = QColor (*)(const QObject*);

QWidget* spinner(QWidget* parent);
// A rounded pill of a tinted colour with an optional icon.
QWidget* pill(const QString& label, Token color, QWidget* parent, const QString& icon = {});
Token toneColor(module_config_labels::Tone tone);

// A card-shaped control that holds other widgets: Tab reaches it, Enter or a click runs `onTap`.
// Its children ignore the mouse so a click anywhere on it presses it.
class TapPanel : public Tappable {
    Q_OBJECT
public:
    TapPanel(const QString& accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }
    // Draws the border and a tint in the warning tone.
    void setEmphasised(bool on);
    // Muted and deaf to presses, still in the Tab order.
    void setDisabledLook(bool on);
    bool tappable() const override { return !disabledLook_; }
    // Freezes the children's mouse handling once they are all in.
    void seal();

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    QVBoxLayout* column_ = nullptr;
    bool emphasised_ = false;
    bool disabledLook_ = false;
};

// A thin progress bar at a value of 0..1.
class ThinBar : public QWidget {
public:
    ThinBar(double value, QWidget* parent = nullptr, Token color = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
    Token color_;
};

}  // namespace hub_parts
