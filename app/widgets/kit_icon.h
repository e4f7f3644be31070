#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    double size_;
    ColorFor color_;
    QColor fixed_;
};
