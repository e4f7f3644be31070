#pragma once
#include <QVBoxLayout>
#include <functional>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// A card that turns on a click, Enter or Space: a rounded box in its fill with a border, holding
// a column of children. Its children pass their clicks on to it.
class RecallTapCard : public Tappable {
    Q_OBJECT
public:
    RecallTapCard(std::function<void()> onTap, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }
    void setFill(ColorRole fill);
    // Fills the card with a diagonal gradient from its fill at the top left to `end` at the
    // bottom right.
    void setGradientEnd(ColorRole end);
    void setOutline(ColorRole outline);
    // Lifts the card on the theme's first shadow (the recall card of a session is one such).
    void setRaised(bool raised);
    bool raised() const { return raised_; }
    // `spacing` between the drawn box's edge and the column on every side (the box stands inside
    // the widget, clear of its shadow). Set after setRaised.
    void setInnerSpacing(int spacing);
    // The drawn box within the widget.
    QRectF boxRect() const;
    // The study page's card: 20 inside the box on every side, corners of 18 and one soft shadow
    // (black at 6 %, 4 down, blur 12) in either theme.
    void useStudyFrame();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    ColorRole fill_;
    ColorRole gradientEnd_;
    ColorRole outline_;
    QVBoxLayout* column_;
    bool raised_ = false;
    bool studyFrame_ = false;
};
