#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/widgets/mcq_question_pallet.h"

class KitText;
class QGridLayout;
class TestCategoryStore;

// The classic timed test's side palette on wide windows: the paper's name, the colour legend
// and a grid of the questions coloured by the attempt's palette, which it loads from the server
// on every `reload()`. A tap reports the question's position.
class QuestionPalletDrawer : public QWidget {
    Q_OBJECT
public:
    QuestionPalletDrawer(TestExamPaperListModel paper, QString userExamId, std::function<void(int position)> onTap,
                         QWidget* parent = nullptr);

    // Asks the store for the palette, then recolours the grid; until then the last colours stay.
    void reload();
    void setCurrent(int position);
    QList<mcq_pallet::PalletCell*> cells() const { return cells_; }
    // The state each cell is drawn in (tests).
    QList<PalletStatus> states() const { return states_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<QuestionPalletDrawer> self, QPointer<TestCategoryStore> store, QString userExamId);
    void applyPalette();
    void rebuildGrid();

    TestExamPaperListModel paper_;
    QString userExamId_;
    std::function<void(int)> onTap_;
    QPointer<TestCategoryStore> store_;
    QWidget* gridHost_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<mcq_pallet::PalletCell*> cells_;
    QList<PalletStatus> states_;
    int current_ = 0;
    int columns_ = 0;
};
