#pragma once
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QBoxLayout;

// Small pieces the hub's cards are built from.
namespace hub_parts {

// A rounded box that holds a layout of children and acts as one button (Tab, Enter, Space,
// click); without an action it is a plain box that takes no focus. Its children ignore the mouse
// so a press anywhere on it is the box's.
class TapBox : public Tappable {
    Q_OBJECT
public:
    TapBox(ColorRole fill, ColorRole outline, double radius, std::function<void()> onTap, QWidget* parent = nullptr);
    bool tappable() const override { return bool(onTap_) && enabled_; }
    // A disabled box is drawn faded and does nothing when pressed.
    void setTapEnabled(bool enabled);
    void setOutlineWidth(double width) { outlineWidth_ = width; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    ColorRole fill_;
    ColorRole outline_;
    double radius_;
    double outlineWidth_ = 1;
    std::function<void()> onTap_;
    bool enabled_ = true;
};

// A text in a token style, optionally of a fixed colour role.
KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, int maxLines = 0);
// A small rounded tag: text (and an optional icon) in `color` on a faint fill of it.
QWidget* tag(const QString& label, ColorRole color, QWidget* parent, const QString& icon = QString());
// A tag whose count is set bold before its label ("3 Correct"), with its icon, in `color` on a
// faint fill of it.
QWidget* countTag(qint64 count, const QString& label, ColorRole color, QWidget* parent, const QString& icon);
// A square tile with an icon in `color` on its soft tint.
QWidget* iconTile(const QString& icon, ColorRole color, int side, QWidget* parent);
// A thin rounded track filled to `fraction` (0..1) in the accent.
QWidget* progressTrack(double fraction, QWidget* parent);
// A horizontal row layout without margins.
QBoxLayout* row(QWidget* owner, int spacing);
QBoxLayout* column(QWidget* owner, int spacing, const QMargins& margins = {});
// A figure: `value` in `valueStyle` above a small muted `label`, both centred, added to `layout`.
void addValueOverLabel(QBoxLayout* layout, QWidget* owner, const QString& value, KitText::StyleFor valueStyle,
                       const QString& label);
// A colour role `color` at `opacity`.
ColorRole faded(ColorRole color, double opacity);
// The colour of a tone name: "danger", "warning", "success", "muted", else the accent.
ColorRole toneColor(const QString& tone);

}  // namespace hub_parts
