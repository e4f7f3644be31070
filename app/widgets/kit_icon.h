#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;
class QVariantAnimation;

// Icons of the Material icon font, named by their ligature ("bookmark_add", "wifi_off").
class APP_EXPORT KitIcon {
public:
    // Draws `name` centred in `rect` at `size` logical pixels in `color`.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size);
};

// A fixed-size view of one icon whose colour is read from a token at every paint.
class APP_EXPORT KitIconView : public QWidget {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    KitIconView(QString name, double size, ColorFor color, QWidget* parent = nullptr);
    void setName(const QString& name);
    void setColor(ColorFor color);
    void setFixedColor(const QColor& color);
    QString name() const { return name_; }
    // The colour it paints with now (it follows the theme unless fixed).
    QColor color() const;
    // The icon turned clockwise by `degrees` about its centre (a chevron that points the other way).
    void setTurn(double degrees);
    double turn() const { return turn_; }
    // Turns from where it stands to `degrees` over `ms`; a new call takes over from the last one.
    void turnTo(double degrees, int ms);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    double size_;
    ColorFor color_;
    QColor fixed_;
    double turn_ = 0;
    QVariantAnimation* turning_ = nullptr;
};
