#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <functional>

#include "app/modules/quiz_of_the_day/store/quiz_attempt_launch.h"
#include "app/modules/quiz_of_the_day/store/quiz_palette_cells.h"
#include "app/widgets/attempt/palette_drawer.h"

class PaletteCellButton;
class QGridLayout;
class QScrollArea;
class TestCategoryStore;

// The quiz attempt's palette drawer: a panel, shown in place, with the quiz's name, a close
// button, the legend and one numbered cell per question (five to a row, numbered by position),
// coloured by the attempt's palette on the server, which it loads on every opening. Until the
// load lands the cells keep the colours of the last opening (`cells`, the host's).
class QuizQuestionPallet : public PaletteDrawer {
    Q_OBJECT
public:
    using Cells = QHash<QString, quiz_palette_cells::CellState>;
    QuizQuestionPallet(const QuizAttemptLaunch& launch, Cells* cells, std::function<void(int)> onJump, QWidget* parent);

    // Covers `host`, loads the palette; deletes itself when closed.
    static QuizQuestionPallet* openOver(QWidget* host, const QuizAttemptLaunch& launch, Cells* cells, std::function<void(int)> onJump);
    QList<PaletteCellButton*> cells() const { return buttons_; }
    // The scrolling grid of cells.
    QScrollArea* grid() const { return grid_; }

signals:
    // The palette arrived and the cells were recoloured (tests).
    void loaded();

protected:
    int panelWidth() const override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void opened() override;

private:
    static QCoro::Task<void> load(QPointer<QuizQuestionPallet> self, QPointer<TestCategoryStore> store);
    void recolour();

    QuizAttemptLaunch launch_;
    Cells* cells_;
    QScrollArea* grid_ = nullptr;
    QList<PaletteCellButton*> buttons_;
};
