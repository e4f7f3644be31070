#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

// The effort card's grade: a 64 × 64 circle with a ring in the grade's colour, the grade over
// the score inside.
class McqGradeRing : public QWidget {
    Q_OBJECT
public:
    McqGradeRing(QString grade, qint64 score, ColorRole tone, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole tone_;
};
