#pragma once
#include "app/core/app_export.h"
#include <QColor>

#include "app/widgets/tappable.h"

// One round control of the annotation tool bars: a colour swatch (ringed while chosen) or an
// icon button (plain, active with the soft accent fill, or accent-styled). A disabled one fades
// its icon and ignores presses. The label is the tooltip and the accessible name.
class APP_EXPORT AnnotationToolButton : public Tappable {
    Q_OBJECT
public:
    // danger: the icon in the danger colour (a delete).
    enum class Look { plain, accent, danger };

    // An icon button 32 px wide with a 17 px icon.
    AnnotationToolButton(QString icon, QString label, Look look = Look::plain, QWidget* parent = nullptr);
    // A swatch of `diameter` px in `argb` at 85 % opacity.
    static AnnotationToolButton* swatch(quint32 argb, QString label, int diameter, QWidget* parent = nullptr);

    // A swatch that, while chosen, also glows in its own colour around its ring.
    void setGlowWhenActive(bool on);
    bool glowsWhenActive() const { return glow_; }
    void setActive(bool on);
    bool active() const { return active_; }
    Look look() const { return look_; }
    void setUsable(bool on);
    bool tappable() const override { return usable_; }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    Look look_ = Look::plain;
    std::optional<QColor> swatch_;
    bool active_ = false;
    bool usable_ = true;
    bool glow_ = false;
    int diameter_ = 0;
};
