#pragma once
#include <QList>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A rounded bar of one or more segments on a track: each segment a weight and a colour role.
class RecallBar : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        double share;  // 0..1 of the width
        ColorRole color;
    };
    RecallBar(int height, ColorRole track, QWidget* parent = nullptr);
    void setSegments(QList<Segment> segments);
    void setFraction(double fraction, ColorRole color);
    double filled() const;
    QSize sizeHint() const override { return {120, height_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int height_;
    ColorRole track_;
    QList<Segment> segments_;
};
