#pragma once
#include <QList>
#include <QWidget>

// The trajectory card's line of recent mock percentages, 80 units high, with the target as a
// dashed line; the area under the line is tinted.
class ScoreSparkline : public QWidget {
    Q_OBJECT
public:
    ScoreSparkline(QList<double> points, double targetPct, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {240, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> points_;
    double targetPct_;
};
