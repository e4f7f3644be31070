#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/widgets/mcq_question_pallet.h"

class PalletCircleCell;

class KitText;
class QGridLayout;
class TestCategoryStore;

// The classic timed test's side palette on wide windows: the paper's name, the colour legend
// and a grid of numbered circles coloured by the attempt's palette, which it loads from the
// server on every `reload()` and writes into the questions' "statusColor" and "txtColor". The
// window's width sets the columns; a tap reports the question's position.
class QuestionPalletDrawer : public QWidget {
    Q_OBJECT
public:
    QuestionPalletDrawer(TestExamPaperListModel paper, QString userExamId, std::function<void(int position)> onTap,
                         QWidget* parent = nullptr);

    // Asks the store for the palette, then recolours the grid; until then the last colours stay.
    void reload();
    void setCurrent(int position);
    QList<PalletCircleCell*> cells() const { return cells_; }
    int columns() const { return columns_; }
    // The paper's questions with the colours last painted (tests).
    // Told the questions with the colours the load painted, so the screen writes them into the
    // paper every view of the attempt reads (a fresh panel starts from them).
    void setOnStatesPainted(std::function<void(const QList<test_data::TestData>&)> onPainted) { onPainted_ = std::move(onPainted); }
    QList<test_data::TestData> questions() const { return paper_.test.value_or(QList<test_data::TestData>()); }
    // The state each cell is drawn in (tests).
    QList<PalletStatus> states() const { return states_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<QuestionPalletDrawer> self, QPointer<TestCategoryStore> store, QString userExamId);
    void applyPalette();
    void rebuildGrid();
    void sizeCells();

    TestExamPaperListModel paper_;
    std::function<void(const QList<test_data::TestData>&)> onPainted_;
    QString userExamId_;
    std::function<void(int)> onTap_;
    QPointer<TestCategoryStore> store_;
    QWidget* gridHost_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<PalletCircleCell*> cells_;
    QList<PalletStatus> states_;
    int current_ = 0;
    int columns_ = 0;
};
