#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/sheet_parts.h"

class QVBoxLayout;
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
    QSize sizeHint() const override { return {320, 56}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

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

KitText* muted(const QString& text, QWidget* parent);
KitText* bold(const QString& text, QWidget* parent);
KitText* heading(const QString& text, QWidget* parent);

// A centred dialog: icon, title, text and two buttons; resolves true only for the yes button
// (a dismissal counts as no).
QCoro::Task<bool> confirm(QWidget* context, QString icon, QString title, QString text, QString noLabel, QString yesLabel,
                          sheet_parts::CtaButton::Kind yesKind);
// A one-button notice dialog ("All set").
QCoro::Task<void> notice(QWidget* context, QString icon, QString title, QString text, QString okLabel);

}  // namespace settings_parts
