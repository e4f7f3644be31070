#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// One rendition chip of the older player's download dialog. The chosen one is filled with the
// theme's `blueFinal` and carries its label in the large body style, white in the light theme
// and near black (#12141A) in the dark one, where that blue turns pale; the others are clear
// with a thin outline of the text colour at 28 % and their label in the small title style.
// Corner radius 4, label inset 15 across and 5 down.
class LegacyQualityChip : public Tappable {
    Q_OBJECT
public:
    static constexpr double kRadius = 4;
    static constexpr int kInsetAcross = 15;
    static constexpr int kInsetDown = 5;
    static constexpr double kOutlineOpacity = 0.28;

    LegacyQualityChip(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    QString label() const { return label_; }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // What it paints with now (the fill transparent and the outline invalid when it has none).
    QColor fillColour() const;
    QColor outlineColour() const;
    QColor labelColour() const;
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::function<void()> onTap_;
    bool selected_ = false;
};
