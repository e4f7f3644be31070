#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class QHBoxLayout;
class KitText;

// A full-width status strip of the update gate: a tinted background, a thin rule along its
// bottom, a round icon tile, the texts taking the free width, and trailing actions.
class APP_EXPORT StatusStrip : public QWidget {
    Q_OBJECT
public:
    StatusStrip(ColorRole background, ColorRole rule, ColorRole iconColor, QString icon, QWidget* parent = nullptr);
    QHBoxLayout* row() const { return row_; }
    // Adds the title (optional) and the body in the column next to the icon.
    void setTexts(KitText* title, KitText* body);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole background_;
    ColorRole rule_;
    QHBoxLayout* row_;
};

// A compact pill-shaped text button ("Restart") in a colour on a faint fill of the same colour.
// A press emits the button's `clicked`.
class APP_EXPORT PillButton : public Tappable {
    Q_OBJECT
public:
    PillButton(QString text, ColorRole color, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    QString text_;
    ColorRole color_;
};

// A small icon that acts as a button (the strip's close icon); a press emits `clicked`.
class APP_EXPORT IconButton : public Tappable {
    Q_OBJECT
public:
    IconButton(QString icon, ColorRole color, QString tooltip, QWidget* parent = nullptr);
    // A button whose meaning changes with a state (a microphone that becomes a stop) takes its
    // new icon, colour and tooltip here.
    void setIcon(QString icon, ColorRole color, const QString& tooltip);
    QString icon() const { return icon_; }
    // The small size, for a tight row (a card's close beside its one-line title): a 22 square
    // with a 14 glyph instead of 30 and 18.
    static constexpr int kSmallSide = 22;
    static constexpr int kSmallGlyph = 14;
    void setSmall();
    int glyphSize() const { return glyph_; }
    // A disc of `fill` behind the icon at all times, for a button that must read as one on its
    // own (a card's close beside a filled action button); none by default.
    void setFill(ColorRole fill);
    bool filled() const { return bool(fill_); }
    QColor fillColour() const { return fill_ ? fill_(this) : QColor(); }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    ColorRole color_;
    ColorRole fill_;
    int glyph_ = 18;
};
