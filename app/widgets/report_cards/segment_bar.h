#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A fully rounded bar split into coloured segments, each as wide as its share of the sum
// (the correct / wrong / skipped split of a report). Segments with no positive count are not
// drawn; with none at all the bar is one track in the empty colour.
class APP_EXPORT SegmentBar : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        double count = 0;
        QColor color;
    };
    SegmentBar(double height, ColorRole empty, QWidget* parent = nullptr);

    void setSegments(QList<Segment> segments);
    const QList<Segment>& segments() const { return segments_; }
    // The drawn width of each segment for a bar `width` wide (tests and layouts).
    static QList<double> widthsFor(const QList<Segment>& segments, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole empty_;
    QList<Segment> segments_;
};

// A fully rounded progress track filled from the left to `value` (0 … 1; anything else, NaN
// included, is clamped or read as 0).
class APP_EXPORT RatioBar : public QWidget {
    Q_OBJECT
public:
    RatioBar(double height, ColorRole fill, ColorRole track, QWidget* parent = nullptr);
    void setValue(double value);
    double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    ColorRole track_;
    double value_ = 0;
};
