#pragma once
#include <optional>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;
class QVariantAnimation;
class QHBoxLayout;
class QBoxLayout;

// The pieces the checkout's screens share: the gradient title band, texts in token styles,
// selectable cards with a radio mark, and the panel below the band.
namespace checkout_view {

KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name = {});

// The blue gradient band with a round back button and a white bold title; `trailing` (may be
// null) sits at its right end.
class GradientBand : public QWidget {
    Q_OBJECT
public:
    GradientBand(const QString& title, std::function<void()> onBack, QWidget* trailing, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A card that can be the chosen one: soft accent fill and a brand-blue outline when selected,
// surface fill and a thin border otherwise; a radio mark at its left (or right). Click, Enter or
// Space chooses it. Its content goes into `body()`. A change of state fades over 180 ms.
class SelectableCard : public Tappable {
    Q_OBJECT
public:
    // How the outline and shadow show the card's state.
    struct Look {
        double selectedBorder = 1.6;  // outline width when selected
        double restBorder = 1.0;      // border width otherwise
        bool accentOutline = false;   // the theme's accent rather than the brand blue when selected
        bool selectedGlow = false;    // a soft blue shadow under the selected card
        bool restShadow = false;      // a faint shadow under every card
        double aspect = 0;            // width / height the card keeps at least; 0: its content's height
    };
    static constexpr int kFadeMs = 180;
    // Room kept around the box of a card with a shadow (the blur's tail beyond it is too faint to see).
    static constexpr int kShadowRoom = 3;

    SelectableCard(std::function<void()> onTap, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    QHBoxLayout* row() const { return row_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // A card built anew for a state that changed: it fades in from how its predecessor looked.
    void fadeFrom(bool wasSelected);
    // True while the card fades between its looks.
    bool fading() const;
    void setLook(const Look& look);
    const Look& look() const { return look_; }
    // The room kept around the box for its shadow (0 without one).
    int shadowRoom() const { return shadowRoom_; }
    // Without a radio mark (a card that only highlights).
    void setRadioShown(bool shown);
    // The radio mark after the content instead of before it.
    void setRadioAtRight();
    // The radio mark at the end of one row of the content (a row of `body()`).
    void setRadioIn(QBoxLayout* row);
    // A mark that is on apart from the highlight (a card highlighted for another reason too);
    // by default the mark follows `setSelected`.
    void setRadioOn(bool on);
    bool radioOn() const { return radioOn_.value_or(selected_); }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startFade();

    std::function<void()> onTap_;
    QHBoxLayout* row_;
    QVBoxLayout* body_;
    QWidget* radioSpace_;
    bool selected_ = false;
    std::optional<bool> radioOn_;
    Look look_;
    int shadowRoom_ = 0;
    double selectedShare_ = 0;  // 0 at rest, 1 selected; in between while fading
    QVariantAnimation* fade_ = nullptr;
};

// A page that fills itself with the scaffold colour.
class ScaffoldPage : public QWidget {
    Q_OBJECT
public:
    explicit ScaffoldPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The danger-coloured bottom toast over `context`.
void errorToast(QWidget* context, const QString& message);

}  // namespace checkout_view
