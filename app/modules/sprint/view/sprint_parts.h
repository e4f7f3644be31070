#pragma once
// The drawing helpers the sprint's views share: the skin colour of a rule's tone, texts in the
// sprint's styles, tinted pills, a tappable rounded box (option tiles, number boxes, tabs, cards),
// the score ring, the segment bar and the option row of the solutions and revisions.
#include <QList>
#include <QWidget>
#include <functional>

#include "app/modules/sprint/store/sprint_models.h"
#include "app/modules/sprint/store/sprint_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QBoxLayout;
class SmartContent;
class QHBoxLayout;
class QVBoxLayout;

namespace sprint_parts {

QColor tone(SprintTone t, const QObject* context);
// `t`'s colour at `alpha` (0…1), read at every paint.
ColorRole tint(SprintTone t, double alpha);
ColorRole role(SprintTone t);

// A text in `style` with its accessible name; `name` becomes its object name.
KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name = {},
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Plain text in the ink colour that the reader can select and copy (a question's stem), at
// `size` with `lineHeight`; `name` becomes its object name.
SmartContent* selectableText(const QString& text, double size, double lineHeight, QWidget* parent, const QString& name);
// A text style: `base` at `weight` in `t`'s colour.
KitText::StyleFor styled(TextStyle (*base)(const QObject*), int weight, SprintTone t);
KitText::StyleFor sized(double size, int weight, SprintTone t, double height = 1.3);
KitText::StyleFor inkStyle(double size, int weight, double height = 1.3);

// A short text on a light fill of its own colour (summary pills, chips).
QWidget* pill(const QString& label, SprintTone t, QWidget* parent, const QString& name = {}, double fillAlpha = 0.12);

// A rounded box that a click, Enter or Space presses; its fill and outline follow the theme.
class TapBox : public Tappable {
    Q_OBJECT
public:
    TapBox(ColorRole fill, ColorRole outline, double outlineWidth, double radius, std::function<void()> onTap, QWidget* parent = nullptr);
    void setLook(ColorRole fill, ColorRole outline, double outlineWidth);
    void setEnabledTap(bool on) { enabled_ = on; update(); }
    bool tappable() const override { return enabled_ && bool(onTap_); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_, outline_;
    double outlineWidth_, radius_;
    std::function<void()> onTap_;
    bool enabled_ = true;
};

// A rounded card box with a column inside.
QWidget* card(QWidget* parent, QVBoxLayout** column, const QString& name, ColorRole fill = {}, ColorRole outline = {}, int padding = 16);

// The ring of a run's marks:
//   ╭──────╮  track in the border colour, the arc in the score colour from the top, clockwise,
//   │  m   │  over `ratio` of the circle; the marks and "of M" inside are children.
//   ╰──────╯
class ScoreRing : public QWidget {
    Q_OBJECT
public:
    ScoreRing(double ratio, SprintTone arc, QWidget* parent = nullptr);
    double ratio() const { return ratio_; }
    SprintTone arcTone() const { return arc_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double ratio_;
    SprintTone arc_;
};

// The run's segment bar: one rounded segment per question, 3 apart, coloured by its state.
class SegmentBar : public QWidget {
    Q_OBJECT
public:
    enum class Look { current, answered, open };
    explicit SegmentBar(QList<Look> looks, QWidget* parent = nullptr);
    const QList<Look>& looks() const { return looks_; }
    QSize sizeHint() const override { return {200, 4}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Look> looks_;
};

// One option of a solved question: letter badge, text (bold when correct), a check at the end of
// the correct one; correct on the soft success fill, a wrong pick on the soft danger fill.
QWidget* solOptionRow(const SprintOption& option, int index, const QString& correct, const QString& picked, QWidget* parent, const QString& name);

// A card that opens and closes under its header row: a border-coloured outline, rounded
// corners, no divider. The header is pressed by a click, Enter or Space; the open state stays
// with the card while it is on screen.
class ExpandCard : public QWidget {
    Q_OBJECT
public:
    ExpandCard(bool expanded, QWidget* parent = nullptr);
    QHBoxLayout* header() const { return header_; }
    QVBoxLayout* content() const { return content_; }
    TapBox* headerBox() const { return headerBox_; }
    QWidget* contentBox() const { return contentBox_; }
    bool expanded() const { return expanded_; }
    void setExpanded(bool on);

private:
    TapBox* headerBox_;
    QHBoxLayout* header_;
    QWidget* contentBox_;
    QVBoxLayout* content_;
    bool expanded_;
};

// The status badge of a graded question: its icon in the status colour on that colour at 18 %.
QWidget* statusBadge(SprintStatus status, QWidget* parent, const QString& name);

// The screen's tour steps, in their order, and the marking of a control as one of them.
enum class TourStep { metaBar, tabBar, rulesCard, startButton, leaderboard };
QStringList tourKeys();
void markTourTarget(TourStep step, QWidget* target);

// Removes and deletes everything in `layout`. Unlike the kit's `clearLayout`, the dropped
// widgets also leave the widget tree at once, so that a lookup by name right after a rebuild
// finds only the new view, while the widget whose tap started the rebuild outlives its handler.
void clear(QLayout* layout);

}  // namespace sprint_parts
