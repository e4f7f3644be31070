#pragma once
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "app/modules/timed_exam/store/question_status.h"
#include "app/widgets/exam_palette_colors.h"

// The key to the palette drawer's cells: one square per answer state, drawn as the drawer draws
// a cell in that state (the colours every palette and summary of the exam gives the state), and
// its name, in a wrapping row. Colour is never the only thing that tells the states apart.
class ExamPalletLegend : public QWidget {
    Q_OBJECT
public:
    explicit ExamPalletLegend(QWidget* parent = nullptr);
    static QList<ExamAnswerState> states();
    static QString caption(ExamAnswerState state);
    QStringList captions() const;
    // The counted state an answer state is shown as (a visited question with nothing recorded
    // as not visited).
    static AnswerCountState countState(ExamAnswerState state);
    // The colours of the swatch of `state`, in the theme in force here.
    PaletteCellColors swatchColours(ExamAnswerState state) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> itemRects(double width) const;
};
