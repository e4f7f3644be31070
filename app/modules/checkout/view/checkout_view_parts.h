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
class QHBoxLayout;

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

// A card that can be the chosen one: soft accent fill and accent border 1.6 when selected,
// surface fill and thin border otherwise; a radio mark at its left (or right). Click, Enter or Space
// chooses it. Its content goes into `body()`.
class SelectableCard : public Tappable {
    Q_OBJECT
public:
    SelectableCard(std::function<void()> onTap, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    QHBoxLayout* row() const { return row_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // Without a radio mark (a card that only highlights).
    void setRadioShown(bool shown);
    // The radio mark after the content instead of before it.
    void setRadioAtRight();
    // A mark that is on apart from the highlight (a card highlighted for another reason too);
    // by default the mark follows `setSelected`.
    void setRadioOn(bool on);
    bool radioOn() const { return radioOn_.value_or(selected_); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    QHBoxLayout* row_;
    QVBoxLayout* body_;
    QWidget* radioSpace_;
    bool selected_ = false;
    std::optional<bool> radioOn_;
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
