#pragma once
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "app/modules/timed_exam/store/question_status.h"

// The key to the palette drawer's cells: one outlined square per answer state, in the colour the
// drawer outlines a cell in that state, and its name, in a wrapping row. Colour is never the only
// thing that tells the states apart.
class ExamPalletLegend : public QWidget {
    Q_OBJECT
public:
    explicit ExamPalletLegend(QWidget* parent = nullptr);
    static QList<ExamAnswerState> states();
    static QString caption(ExamAnswerState state);
    QStringList captions() const;
    // The outline colour of the swatch of `state`, in the theme in force here.
    QColor swatchColour(ExamAnswerState state) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> itemRects(double width) const;
};
