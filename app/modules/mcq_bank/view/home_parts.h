#pragma once
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/store/chapter_rules.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QPainter;
class QScrollArea;

// Small pieces the MCQ bank home's cards are made of.
namespace home_parts {

using ColorFor = QColor (*)(const QObject*);

// A token text style with a weight and, optionally, another colour.
KitText::StyleFor tokenText(TextStyle (*base)(const QObject*), int weight, ColorFor color = nullptr);
// A text that lets clicks through to the card under it.
KitText* textView(const QString& content, KitText::StyleFor style, QWidget* parent, int maxLines = 0);

// A square tile with an icon: `fill` behind, the icon in `color`.
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(QString icon, int side, double radius, double iconSize, ColorRole fill, ColorRole color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    double radius_;
    double iconSize_;
    ColorRole fill_;
    ColorRole color_;
};

// A rounded, clickable card drawn as the kit's card (or a plain surface with a border), with
// the focus ring; a press runs `onTap`.
class TapCard : public Tappable {
    Q_OBJECT
public:
    TapCard(double radius, std::function<void()> onTap, QWidget* parent = nullptr);
    void setColors(ColorRole fill, ColorRole outline);
    // Raised: the box sits over the light shadow, with room left for it beside and below.
    void setRaised(bool raised);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    std::function<void()> onTap_;
    ColorRole fill_;
    ColorRole outline_;
    bool raised_ = false;
};

// A scroll area and the content it holds let the card or page behind them show through.
void seeThrough(QScrollArea* area);

// The icon of a status segment (apps grid, timelapse, check circle, empty radio button).
QString filterIcon(mcq_bank_home::McqFilter filter);

// A rounded label (status chips, kind badges, counts): bold overline text in `color` on `soft`;
// `radius` 0 rounds it fully.
class SoftLabel : public QWidget {
    Q_OBJECT
public:
    SoftLabel(const QString& label, ColorFor color, ColorFor soft, double radius, const QMargins& margins, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorFor soft_;
    double radius_;
};

// A progress ring inside `widget`'s rect: the track in surface3, the arc from the top clockwise
// to `fraction` (0..1) in `arc`, both `stroke` wide.
void paintRing(QWidget* widget, QPainter& painter, double stroke, double fraction, const QColor& arc);

// The token colour of a tone of the chapter screen's rules.
ColorFor toneColor(chapter_rules::Tone tone);

// A colour at an opacity.
QColor faded(QColor color, double opacity);

}  // namespace home_parts
