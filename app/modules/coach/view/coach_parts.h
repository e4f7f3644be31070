#pragma once
#include <QColor>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;
class QHBoxLayout;
class QScrollArea;
namespace sheet_parts { class CtaButton; }

// The small pieces the coach screens are built from: cards (tappable or not), texts in token
// styles, section headings, placeholders, retry tiles, chips, bars and the main button.
namespace coach_parts {

using Tone = QColor (*)(const QObject*);

// A rounded box with a fill and an outline read from tokens at every paint. With an action it is
// a button (Tab, Enter, Space, click); `onMenu` (right click, the menu key, Shift+F10) is the
// desktop's long press.
class Tile : public Tappable {
    Q_OBJECT
public:
    Tile(ColorRole fill, ColorRole outline, double radius, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    void setOnTap(std::function<void()> onTap);
    void setOnMenu(std::function<void()> onMenu) { onMenu_ = std::move(onMenu); }
    void setFill(ColorRole fill);
    void setOutline(ColorRole outline);
    // The outline's pen width in pixels (1 unless set): an adapted plan task is drawn a little
    // heavier, a hairline pill takes 0.5.
    void setOutlineWidth(double width);
    // Drawn with this opacity (a skipped task); its children are veiled to match.
    void setFade(double opacity);
    // A bar of `width` pixels along the left edge in `tone` (decision and nudge cards).
    void setEdge(ColorRole tone, int width);
    // Casts these token shadows around the box, outside its own bounds, so a raised card keeps
    // the width of the flat ones beside it (the tile needs its parent already).
    void setShadows(ShadowUnderlay::ShadowsFor shadows);
    // Starts the box in these colours and blends them into its own fill and outline over `ms`
    // (easing in): a row rebuilt in a new state changes its look gradually, not at once.
    void blendFrom(QColor fill, QColor outline, int ms);
    // The fill and outline it shows now (mid-blend included).
    QColor shownFill() const;
    QColor shownOutline() const;
    bool tappable() const override { return bool(onTap_); }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColorRole fill_, outline_, edge_;
    int edgeWidth_ = 0;
    double radius_;
    double fade_ = 1.0;
    double outlineWidth_ = 1.0;
    QColor fromFill_, fromOutline_;
    double blend_ = 1.0;  // 0: the colours it started from … 1: its own
    std::function<void()> onTap_, onMenu_;
    QVBoxLayout* body_;
    QPointer<ShadowUnderlay> shadow_;
};

// The standard card: surface fill, border, radius 16, 16 px inside.
Tile* card(QWidget* parent, int margin = 16);
// A flat card: surface2 fill, border, radius 12.
Tile* flatCard(QWidget* parent);

// A style with its colour and weight replaced.
TextStyle tone(TextStyle style, QColor color, int weight = 0);

QWidget* sectionHeader(const QString& heading, QWidget* parent);
QWidget* skeletonCard(int height, QWidget* parent);
QWidget* retryTile(const QString& message, std::function<void()> onRetry, QWidget* parent);
QWidget* emptyCard(const QString& message, QWidget* parent);
QWidget* metaChip(const QString& icon, const QString& value, QWidget* parent);
// A fully rounded chip: `fg` text on `bg`; a button when `onTap` is given.
Tile* chip(const QString& value, ColorRole fg, ColorRole bg, ColorRole outline, std::function<void()> onTap, QWidget* parent,
           const QString& trailingIcon = {});
// The 44-px accent button with a trailing arrow; faded and inert without an action.
sheet_parts::CtaButton* primaryButton(const QString& label, std::function<void()> onTap, QWidget* parent);
// A bar `height` high filled to `fraction` (0 … 1) in `fill` over a faint muted track.
QWidget* bar(double fraction, ColorRole fill, int height, QWidget* parent);
QHBoxLayout* row(int spacing);
QColor alpha(QColor color, double opacity);

// The page frame of a coach screen: the app bar with a back button and a title, a scrolling
// column capped at the content width under it. Children go into `column`. `icon` names the small
// picture on the soft accent tile beside the title.
struct Page {
    QWidget* bar = nullptr;
    QHBoxLayout* actions = nullptr;  // the app bar's trailing icons
    QWidget* body = nullptr;         // the scroll area's holder (for the stack)
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = nullptr;
};
Page page(QWidget* screen, const QString& title, const QString& subtitle, QVBoxLayout* outer,
          const QString& icon = QStringLiteral("psychology"));

}  // namespace coach_parts
