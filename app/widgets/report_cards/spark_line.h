#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A small line chart of a series: a dot at each value, the area under the line in a faint tint
// and the line itself, 80 high across the full width. The lowest value sits near the bottom,
// the highest near the top (the other way round with `invertY`, for ranks). Fewer than two
// values draw nothing; a constant series lies along the bottom.
class APP_EXPORT SparkLine : public QWidget {
    Q_OBJECT
public:
    SparkLine(QList<double> values, ColorRole color, bool invertY = false, QWidget* parent = nullptr);

    // The points in widget coordinates for a width (tests and painting).
    static QList<QPointF> points(const QList<double>& values, double width, bool invertY);
    QSize sizeHint() const override { return QSize(240, kHeight); }

    static constexpr int kHeight = 80;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> values_;
    ColorRole color_;
    bool invertY_;
};
