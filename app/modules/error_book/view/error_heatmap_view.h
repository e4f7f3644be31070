#pragma once
#include <QWidget>

#include "app/modules/error_book/store/error_heatmap.h"

// The 42 day squares of the activity heatmap, wrapping to the width, oldest first.
class ErrorHeatmapView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorHeatmapView(QList<HeatmapCell> cells, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {14 * 21 + 20, heightForWidth(14 * 21 + 20)}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<HeatmapCell> cells_;
};
