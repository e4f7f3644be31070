#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/widgets/attempt/palette_stats.h"

class PaletteCellButton;
class KitText;
class QGridLayout;

// The side panel of wide timed-exam windows: the exam's name, a scrolling map of every
// question, the counters and a large "Submit" button.
class APP_EXPORT ExamDesktopRightPanel : public QWidget {
    Q_OBJECT
public:
    struct Counts {
        int answered = 0;
        int left = 0;
        int review = 0;
        int guess = 0;
        bool operator==(const Counts&) const = default;
    };
    static Counts countsOf(const QList<MiniPaletteCellState>& cells);
    // 7 columns at 400 or more, 5 at 320 or more, else 4.
    static int columnsFor(double gridWidth);

    ExamDesktopRightPanel(QString title, QList<MiniPaletteCellState> cells, std::function<void(int)> onJump,
                          std::function<void()> onSubmit, QWidget* parent = nullptr);

    void setCells(const QList<MiniPaletteCellState>& cells);
    QList<PaletteCellButton*> cellButtons() const { return buttons_; }
    // The counter labels shown, in order ("Answered", "Left", and "Review"/"Guess" when above 0).
    QStringList counterLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutGrid();
    void refreshCounters();

    QList<MiniPaletteCellState> cells_;
    std::function<void(int)> onJump_;
    QWidget* gridHost_;
    QGridLayout* grid_;
    QWidget* counters_;
    QList<PaletteCellButton*> buttons_;
    // The counters shown: label, the cell and its figure.
    struct CounterCell {
        QString label;
        QWidget* cell;
        KitText* value;
    };
    QList<CounterCell> counterCells_;
    int columns_ = 0;
};
