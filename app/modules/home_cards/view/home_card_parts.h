#pragma once
#include <QColor>
#include <QString>
#include <functional>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class QPainter;
class QRectF;

// Small pieces the home's cards share.
namespace home_card_parts {

// A small round button with one icon (the cards' minimise, close and hide controls); its tooltip
// is also its accessible name.
class CardDot : public Tappable {
    Q_OBJECT
public:
    CardDot(QString icon, QString tooltip, int diameter, ColorRole disc, ColorRole iconColor, std::function<void()> onTap,
            QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(diameter_, diameter_); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    int diameter_;
    ColorRole disc_, iconColor_;
    std::function<void()> onTap_;
};

// The widest a daily card may be: 1100 on a window at least 760 wide (as the home's column),
// else 720.
int dailyCardMaxWidth(const QWidget* context);
// Fills a rounded box with an optional hairline border.
void paintPanel(QPainter& p, const QRectF& box, const QColor& fill, const QColor& border, double radius, double borderWidth = 1);

}  // namespace home_card_parts
