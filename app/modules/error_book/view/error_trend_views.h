#pragma once
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

// The 30-day sparkline of new errors: a 2-wide accent line over a fill that fades downwards.
class ErrorSparkline : public QWidget {
    Q_OBJECT
public:
    explicit ErrorSparkline(QList<qint64> series, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {240, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<qint64> series_;
};

// One hotspot's bar: a 6-high track with the filled share in the bar colour.
class ErrorHotspotBar : public QWidget {
    Q_OBJECT
public:
    ErrorHotspotBar(double fraction, ColorRole color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
    ColorRole color_;
};
