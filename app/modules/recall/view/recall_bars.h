#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A row of vertical bars, each a height (0..1 of the drawing height), a colour and an optional
// label above it; marks may sit under the row.
class RecallBars : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        double height;
        ColorRole color;
        QString label;
    };
    RecallBars(QList<Bar> bars, int height, QStringList marks = {}, QWidget* parent = nullptr);
    int barCount() const { return int(bars_.size()); }
    QSize sizeHint() const override { return {240, height_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> bars_;
    int height_;
    QStringList marks_;
};
