#pragma once
// The small pieces the MCQ analysis cards are built from: the tone colours, text and layout
// helpers, the card frame, tiles, notes and pills.
#include <QList>
#include <QMargins>
#include <QPair>
#include <QString>
#include <functional>

#include "app/helpers/spacing.h"
#include "app/modules/test_report/store/mcq_analysis_figures.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

class CustomButton;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class SectionCard;

namespace mcq_analysis_card_parts {

using mcq_analysis_figures::Tone;

// The pictures of the detail tiles, shipped with the app.
inline const QString kUpTrend = QStringLiteral("assets/image/up_trend.svg");
inline const QString kDownTrend = QStringLiteral("assets/image/down_trend.svg");
inline const QString kBadge = QStringLiteral("assets/image/badge.svg");
inline const QString kAccuracy = QStringLiteral("assets/image/accu_p.svg");
inline const QString kClock = QStringLiteral("assets/image/clock.svg");

// The colour a tone stands for in the current theme.
KitIconView::ColorFor tokenOf(Tone tone);
ColorRole roleOf(Tone tone);
// An icon in white on a filled tile.
KitIconView* whiteIcon(const QString& name, double size, QWidget* parent);
// `base` in `color`; in the muted colour; the bold small title.
KitText::StyleFor toned(KitText::StyleFor base, ColorRole color);
KitText::StyleFor muted(KitText::StyleFor base);
KitText::StyleFor bold();
// A text, named when `name` is given.
KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, const char* name = nullptr);
// A row without margins; a column on `w` with the given gap and margins.
QHBoxLayout* rowLayout(int spacing);
QVBoxLayout* columnOf(QWidget* w, int spacing, QMargins margins = {});
// The card frame: icon tile, bold title, then the children.
SectionCard* section(const QString& icon, const QString& title, const char* name, QWidget* parent);
// A small bordered tile: the label over the value, the picture (an asset path) at the right end.
QWidget* detailTile(const QString& label, const QString& icon, const QString& value, QWidget* parent);
// The widgets side by side, sharing the width.
QWidget* tiles(const QList<QWidget*>& items, QWidget* parent, int spacing = Space::s12);
// One bar split into the counts given, each in its colour.
QWidget* segmented(const QList<QPair<qint64, ColorRole>>& parts, QWidget* parent);
// A centred figure over its muted label.
QWidget* summaryStat(const QString& label, const QString& value, QWidget* parent);
// A 1-pixel upright divider.
QWidget* vline(QWidget* parent);
// A note on a tint of its tone: the icon, then the message.
QWidget* tintedNote(Tone tone, const QString& icon, const QString& message, const char* name, QWidget* parent);
QWidget* pill(const QString& value, Tone tone, QWidget* parent);
// A 32-high outlined accent button.
CustomButton* outlined(const QString& label, std::function<void()> onTap, QWidget* parent);
// "12s".
QString secs(qint64 s);
// Chips side by side, wrapping to a new line when the card's width runs out, 8 apart both ways.
QWidget* chipFlow(const QList<QWidget*>& chips, QWidget* parent);

}  // namespace mcq_analysis_card_parts
