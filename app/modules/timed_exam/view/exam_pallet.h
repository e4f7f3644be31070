#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/widgets/exam_palette_colors.h"

class ExamStore;
class QAbstractButton;
class QGridLayout;
class KitText;

// The exam screen's question palette (its drawer): the exam's title with a close button, how far
// the attempt has got, a jump to the next unanswered question and one numbered cell per question
// outlined in its answer state's colour. Choosing a cell or the jump makes that question current
// in the store and asks the screen to close the drawer; Escape asks the same.
//
// The counts and colours are worked out when the palette is shown (and on `refresh`); the
// current cell follows the store by itself.
class ExamPallet : public QWidget {
    Q_OBJECT
public:
    ExamPallet(ExamStore& store, QString userExamId, QString title, QWidget* parent = nullptr);

    // Recomputes the counts, the cell colours and the jump from the store.
    void refresh();

    const exam_palette::Stats& stats() const { return stats_; }
    std::optional<int> jumpTarget() const { return jump_; }
    // The question cells in paper order.
    const QList<QAbstractButton*>& cells() const { return cells_; }
    // The colours cell `index` is drawn in.
    PaletteCellColors cellColours(int index) const;
    QAbstractButton* jumpButton() const;
    QAbstractButton* closeButton() const;

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildCells(int count);
    void followCurrent();
    void choose(int index);

    ExamStore& store_;
    QString userExamId_;
    exam_palette::Stats stats_;
    std::optional<int> jump_;
    QWidget* strip_ = nullptr;
    QAbstractButton* jumpButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<QAbstractButton*> cells_;
};
