#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class KitSpinner;
class QVariantAnimation;

// The standard action button: a filled or outlined box with an optional icon and a label, or a
// caller's own content; a spinner while loading. Without `onTap` it is drawn in the disabled
// colour and ignores clicks; while loading it ignores them too. Enter or Space activates it when
// it has the keyboard focus; hover and focus show as a light overlay and an accent ring.
class APP_EXPORT CustomButton : public Tappable {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onTap;
        QString text;
        bool outlined = false;
        bool isLoading = false;
        double height = 48;
        std::optional<double> width;
        std::optional<double> fontSize;
        double radius = 12;
        QString icon;
        std::optional<Qt::Alignment> textAlign;
        ColorRole backgroundColor;       // absent: no fill
        ColorRole backgroundGradientEnd;  // the kit's gradient buttons (top left → bottom right)
        ColorRole textColor;
        ColorRole borderColor;  // the outline's colour when `outlined` (absent: the border token)
        double borderWidth = 1;  // the outline's width: a heavier edge marks the chosen one of a pair
        ColorRole iconColor;    // absent: the label's colour
        // The fill of a filled button with nothing to do (absent: the muted grey). A closed
        // action that says why keeps a quiet fill of its own so its muted reason still reads.
        ColorRole inactiveFill;
        QWidget* child = nullptr;  // replaces the icon and label (ownership passes to the button)
    };

    explicit CustomButton(Props props, QWidget* parent = nullptr);

    // Rebuilds with new properties (a new child replaces the old one).
    void setProps(Props props);
    const Props& props() const { return props_; }
    void setLoading(bool loading);
    void setOnTap(std::function<void()> onTap);

    bool enabledForTaps() const { return props_.onTap && !props_.isLoading; }
    bool tappable() const override { return enabledForTaps(); }
    // Later property changes blend the fill, the label's and icon's colour and the outline from
    // what is shown into the new look over `ms` (0: at once, the default), as a chip or a send
    // button that changes state does; the loading ring swaps in at once.
    void setLookTransition(int ms);
    int lookTransition() const { return transitionMs_; }
    // Whether a blend into a new look is running.
    bool blending() const { return blend_ < 1.0; }
    // The colours of the current look (the target of a running blend) ...
    QColor fillColor() const;
    QColor foregroundColor() const;
    QColor outlineColor() const;
    // ... and the ones drawn now, mid-blend included.
    QColor shownFill() const;
    QColor shownForeground() const;
    QColor shownOutline() const;
    // The drawn box: `width` or the full width, centred, `height` high.
    QRectF boxRect() const;

    // The label as drawn at the present size (elided when the box is too narrow for it).
    QString shownLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Runs `onTap`.
    void tap() override;
    bool event(QEvent* event) override;
    // Only the drawn box is pressed.
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    QFont labelFont() const;
    // The width the label needs whole, icon and margins included (0 without a label).
    double labelWidth() const;
    // The box's height: the given one, or more where the label's line needs it.
    double boxHeight() const;
    int fittedHeight_ = -1;  // the fixed height last set from the props and the label

    void startBlend(const QColor& fill, const QColor& foreground, const QColor& outline);

    Props props_;
    KitSpinner* spinner_ = nullptr;
    int transitionMs_ = 0;
    double blend_ = 1.0;  // 0: the look it started from … 1: its own
    QColor fromFill_, fromForeground_, fromOutline_;
    QVariantAnimation* blendAnimation_ = nullptr;
};
