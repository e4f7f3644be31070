#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"
#include "app/widgets/attempt/palette_drawer.h"

class DismissButton;
class QAbstractButton;
class QScrollArea;
class TestCategoryStore;

// The classic timed test's slide-in palette drawer: over the whole screen, a panel slides in
// from the left with the paper's name and a close button over the shared question palette in
// its test-mode form (the attempt's counts, its filter chips and one cell per question, with
// flag and guess marks); the rest of the screen is dimmed, and a click there, Escape or the
// close button closes the drawer. It loads the attempt's palette from the server when it
// opens; until then every cell is not visited. A tap on a cell closes the drawer, then reports
// the question's position.
class QuestionPallet : public PaletteDrawer {
    Q_OBJECT
public:
    QuestionPallet(TestExamPaperListModel paper, QString userExamId, std::function<void(int position)> onJump,
                   QWidget* parent = nullptr);

    // Told the questions with the colours the load worked out, so the screen writes them into
    // the paper every view of the attempt reads.
    void setOnStatesPainted(std::function<void(const QList<test_data::TestData>&)> onPainted) { onPainted_ = std::move(onPainted); }

    QList<QPaletteItem> items() const { return items_; }
    // The shared palette the panel shows (made again on every load).
    QWidget* palette() const { return palette_; }
    // Its cells and filter chips, in order.
    QList<QAbstractButton*> cells() const;
    QList<QAbstractButton*> filterChips() const;
    DismissButton* closeButton() const { return closeButton_; }
    QPaletteFilter filter() const { return filter_; }

protected:
    int panelWidth() const override;
    void opened() override;
    void paintPanel(QPainter& painter, const QRect& panel) override;

private:
    static QCoro::Task<void> load(QPointer<QuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId);
    void applyPalette();
    void buildPalette();

    TestExamPaperListModel paper_;
    QString userExamId_;
    QList<QPaletteItem> items_;
    QPaletteFilter filter_ = QPaletteFilter::all;
    std::function<void(const QList<test_data::TestData>&)> onPainted_;

    QWidget* panel_ = nullptr;  // the drawer's panel, laid out here
    DismissButton* closeButton_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> palette_;
};
