#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"
#include "app/widgets/attempt/palette_drawer.h"

class ChoiceChip;
class DismissButton;
class PaletteCellButton;
class PaletteStatsRow;
class TestCategoryStore;
namespace mcq_pallet {
class FlowBox;
}

// The classic timed test's slide-in palette drawer: over the whole screen, a panel slides in
// from the left with the paper's name and a close button, the attempt's counts, filter chips
// and one cell per question (its state, with flag and guess marks); the rest of the screen is
// dimmed, and a click there, Escape or the close button closes the drawer. It loads the
// attempt's palette from the server when it opens; until then every cell is not visited.
// A tap on a cell closes the drawer, then reports the question's position.
class QuestionPallet : public PaletteDrawer {
    Q_OBJECT
public:
    QuestionPallet(TestExamPaperListModel paper, QString userExamId, std::function<void(int position)> onJump,
                   QWidget* parent = nullptr);

    QList<classic_test_view::QPaletteItem> items() const { return items_; }
    QList<PaletteCellButton*> cells() const { return cells_; }
    QList<ChoiceChip*> filterChips() const { return chips_; }
    PaletteStatsRow* summary() const { return summary_; }
    DismissButton* closeButton() const { return closeButton_; }
    QString filter() const { return filter_; }
    void setFilter(const QString& key);
    // Cells the filter leaves bright.
    QList<int> matchingPositions() const;

protected:
    int panelWidth() const override;
    void opened() override;
    void paintPanel(QPainter& painter, const QRect& panel) override;

private:
    static QCoro::Task<void> load(QPointer<QuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId);
    void applyPalette();
    void buildCells();
    void restyleCells();

    TestExamPaperListModel paper_;
    QString userExamId_;
    QList<classic_test_view::QPaletteItem> items_;
    QString filter_ = QStringLiteral("all");

    QWidget* panel_ = nullptr;  // the drawer's panel, laid out here
    DismissButton* closeButton_ = nullptr;
    PaletteStatsRow* summary_ = nullptr;
    mcq_pallet::FlowBox* grid_ = nullptr;
    QList<ChoiceChip*> chips_;
    QList<PaletteCellButton*> cells_;
};
