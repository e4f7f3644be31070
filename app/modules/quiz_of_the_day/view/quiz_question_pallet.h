#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/quiz_of_the_day/store/quiz_attempt_launch.h"
#include "app/modules/quiz_of_the_day/store/quiz_palette_cells.h"

class PaletteCellButton;
class QGridLayout;
class TestCategoryStore;

// The quiz attempt's palette drawer: over the attempt a panel on the left with the quiz's name, a
// close button, the legend and one numbered cell per question (five to a row, numbered by
// position), coloured by the attempt's palette on the server, which it loads on every opening.
// Until the load lands the cells keep the colours of the last opening (`cells`, the host's). A tap
// on a cell closes the drawer and hands the host the question's position.
class QuizQuestionPallet : public QWidget {
    Q_OBJECT
public:
    using Cells = QHash<QString, quiz_palette_cells::CellState>;
    QuizQuestionPallet(const QuizAttemptLaunch& launch, Cells* cells, int current, std::function<void(int)> onJump, QWidget* parent);

    // Covers `host`, loads the palette; deletes itself when closed.
    static QuizQuestionPallet* openOver(QWidget* host, const QuizAttemptLaunch& launch, Cells* cells, int current,
                                        std::function<void(int)> onJump);
    void close();
    QList<PaletteCellButton*> cells() const { return buttons_; }
    QWidget* panel() const { return panel_; }

signals:
    void closed();
    // The palette arrived and the cells were recoloured (tests).
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<QuizQuestionPallet> self, QPointer<TestCategoryStore> store);
    void recolour();

    QuizAttemptLaunch launch_;
    Cells* cells_;
    int current_;
    std::function<void(int)> onJump_;
    QWidget* panel_ = nullptr;
    QList<PaletteCellButton*> buttons_;
};
