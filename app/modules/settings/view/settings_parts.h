#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

class QPainter;

#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/sheet_parts.h"

class QVBoxLayout;
class QVariantAnimation;
class KitSwitch;

// The pieces the settings pages are built from: the rounded card, the tappable row with its
// tinted icon tile, a titled section, and the two-button confirmation dialog.
namespace settings_parts {

using ColorFor = QColor (*)(const QObject*);

// A rounded card on the surface colour with a hairline border; `fill` and `border` change it.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent, ColorFor fill = nullptr, ColorFor border = nullptr, double borderWidth = 0.5);
    void setColors(ColorFor fill, ColorFor border, double borderWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorFor fill_, border_;
    double borderWidth_;
};

// A card that is pressed as a whole (a click, Enter or Space): the card's look, a faint veil
// while the pointer is over it, the focus ring from the keyboard. Its children only draw.
class TapCard : public Tappable {
public:
    TapCard(std::function<void()> onTap, QWidget* parent);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    std::function<void()> onTap_;
};

// How far a control has moved towards its selected look, 0 (plain) to 1 (selected): a change
// of selection glides there over `durationMs`, ease-out cubic, repainting the control at each
// step. A control not on screen takes the new look at once (a page's first build).
class SelectionFade : public QObject {
    Q_OBJECT
public:
    SelectionFade(QWidget* control, int durationMs, bool selected = false);
    void setSelected(bool selected);
    double value() const { return value_; }
    int durationMs() const { return durationMs_; }
    bool running() const;

private:
    QWidget* control_;
    int durationMs_;
    double value_;
    QVariantAnimation* animation_;
};

// A settings page under its app bar titled `title`: a scrolling column as wide as the content may
// be, centred, inside `margins`. Returns the content's own column, its rows `spacing` apart.
QVBoxLayout* centredPage(QWidget* screen, const QString& title, const QMargins& margins, int spacing);

// `from` blended towards `to` by `t` (0 gives `from`, 1 gives `to`), alpha included.
QColor mix(const QColor& from, const QColor& to, double t);

// A choice's card as its selection fades in (`t` from 0 to 1): fill and border move towards the
// accent and the border thickens. `radius` below 0 keeps the card's own. Returns the box drawn,
// for the focus ring.
QRectF paintChoiceFrame(QPainter& p, const QWidget* choice, double t, double radius = -1);
// The choice's radio ring in `ring`, its dot growing from the centre as the selection fades in.
void paintChoiceRing(QPainter& p, const QWidget* choice, const QRectF& ring, double t);

// One choice of the theme: the icon over the caption; the selected one sits on the accent
// colour at 14 % with a bold accent caption, reached over 180 ms.
class ThemeSegment : public Tappable {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 180;
    ThemeSegment(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    // Tall and wide enough for the icon over the bold caption at the text size in force: the
    // caption grows with it and is never cut.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    SelectionFade* fade() const { return fade_; }

protected:
    void tap() override { onTap_(); }
    // The page sets the selection from the theme; a tap alone does not turn it.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont boldCaption() const;
    QString icon_, label_;
    std::function<void()> onTap_;
    SelectionFade* fade_;
};

// [tile] Title                          value  ›
// The whole row is one button (Tab, Enter, Space); the chevron gives way to a switch in a
// toggle row.
class SettingsRow : public Tappable {
    Q_OBJECT
public:
    SettingsRow(QString icon, ColorFor tint, QString title, QString value, std::function<void()> onTap, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString value() const { return value_; }
    void setValue(const QString& value);
    // Tall enough for the title over the value at the text size in force, never under 56.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString icon_;
    ColorFor tint_;
    QString title_, value_;
    std::function<void()> onTap_;
};

// A section: the title in upper case over a card; `rows` go into the card with a thin line
// between them. Returns the card.
Card* addSection(QVBoxLayout* column, const QString& title, const QList<QWidget*>& rows, QWidget* parent);
// A hairline between two rows.
QWidget* divider(QWidget* parent);
// Shows or hides a row of a section's card with the line that parts it from its neighbour, so a
// hidden row leaves no double line or line at the card's edge.
void setRowShown(QWidget* row, bool shown);


// A centred dialog: icon, title, text and two buttons; resolves true only for the yes button
// (a dismissal counts as no). `details`, when given, sits between the title and the text (the
// dialog takes it over).
QCoro::Task<bool> confirm(QWidget* context, QString icon, QString title, QString text, QString noLabel, QString yesLabel,
                          sheet_parts::CtaButton::Kind yesKind, QWidget* details = nullptr);
// A one-button notice dialog ("All set").
QCoro::Task<void> notice(QWidget* context, QString icon, QString title, QString text, QString okLabel);

}  // namespace settings_parts
