#pragma once
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class KitText;
class QBoxLayout;
class QVariantAnimation;

// The pieces the textbook screens share: the pulsing placeholder block, a card that is one tap
// target, the app bar, the error and empty views and short text helpers.
namespace textbook_view {

// A placeholder rectangle whose surface2 fill pulses between 55 % and 80 % opacity (1.1 s each way).
class SkeletonBlock : public QWidget {
public:
    SkeletonBlock(double height, double width, double radius, QWidget* parent = nullptr);
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double radius_;
    QVariantAnimation* pulse_;
};

// A rounded surface card with a border that is one tap target (Enter and Space too).
class TapCard : public Tappable {
public:
    TapCard(QString accessibleName, std::function<void()> onTap, double radius, QWidget* parent = nullptr);
    QBoxLayout* row() const { return row_; }
    // A card that shows a verdict (a quiz option once answered): its own fill and outline in
    // place of the surface and the border; empty roles return to those.
    void setTone(ColorRole fill, ColorRole outline);
    QColor fillColour() const;
    QColor outlineColour() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    double radius_;
    QBoxLayout* row_;
    ColorRole fill_, outline_;
};

// A header icon button whose icon, colour and tooltip follow the state (a filled bookmark).
class ActionIcon : public Tappable {
public:
    ActionIcon(QString icon, ColorRole color, QString tip, std::function<void()> onTap, QWidget* parent = nullptr);
    void setLook(QString icon, ColorRole color, QString tip);
    QString icon() const { return icon_; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    ColorRole color_;
    std::function<void()> onTap_;
};

// A plain rounded box (surface, border) holding a row or a column.
QWidget* card(QWidget* parent, ColorRole fill, ColorRole outline, double radius, QBoxLayout** layout, bool vertical);

KitText* text(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent, int maxLines = 0);
std::function<TextStyle(const QObject*)> styled(TextStyle (*base)(const QObject*), ColorRole color = {}, int weight = 0,
                                                double size = 0);

// The bar at the top: a back button, the title (and optional subtitle lines), then `actions`.
QWidget* appBar(QWidget* screen, QWidget* title, const QList<QWidget*>& actions = {});

// The failure view: a cloud-off icon in danger, the title, the error text and a "Try again" button.
QWidget* errorState(const QString& title, const QString& error, std::function<void()> retry, QWidget* parent);

// Leaves the screen on Escape (the pages' common key).
void popOf(QWidget* screen);

}  // namespace textbook_view
