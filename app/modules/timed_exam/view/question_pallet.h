#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"

class ChoiceChip;
class DismissButton;
class PaletteCellButton;
class PaletteStatsRow;
class QPropertyAnimation;
class TestCategoryStore;
namespace mcq_pallet {
class FlowBox;
}

// The classic timed test's slide-in palette drawer: over the whole screen, a panel slides in
// from the left with the paper's name and a close button, the attempt's counts, filter chips
// and one cell per question (its state, with flag and guess marks); the rest of the screen is
// dimmed, and a click there, Escape or the close button closes the drawer. It loads the
// attempt's palette from the server when it opens; until then every cell is not visited.
// A tap on a cell reports the question's position, then the drawer closes.
class QuestionPallet : public QWidget {
    Q_OBJECT
public:
    QuestionPallet(TestExamPaperListModel paper, QString userExamId, std::function<void(int position)> onJump,
                   QWidget* parent = nullptr);

    // Covers the parent, slides the panel in and loads the palette.
    void open();
    void close();

    QList<classic_test_view::QPaletteItem> items() const { return items_; }
    QList<PaletteCellButton*> cells() const { return cells_; }
    QList<ChoiceChip*> filterChips() const { return chips_; }
    PaletteStatsRow* summary() const { return summary_; }
    DismissButton* closeButton() const { return closeButton_; }
    QWidget* panel() const { return panel_; }
    QString filter() const { return filter_; }
    void setFilter(const QString& key);
    // Cells the filter leaves bright.
    QList<int> matchingPositions() const;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<QuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId);
    void applyPalette();
    void buildCells();
    void restyleCells();
    int panelWidth() const;

    TestExamPaperListModel paper_;
    QString userExamId_;
    std::function<void(int)> onJump_;
    QList<classic_test_view::QPaletteItem> items_;
    QString filter_ = QStringLiteral("all");

    QWidget* panel_ = nullptr;
    DismissButton* closeButton_ = nullptr;
    PaletteStatsRow* summary_ = nullptr;
    mcq_pallet::FlowBox* grid_ = nullptr;
    QList<ChoiceChip*> chips_;
    QList<PaletteCellButton*> cells_;
    QPropertyAnimation* slide_ = nullptr;
};
