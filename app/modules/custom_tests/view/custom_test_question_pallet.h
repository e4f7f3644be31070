#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/models/my_custom_test_list_model.h"
#include "app/widgets/attempt/palette_drawer.h"

class QGridLayout;
class TestCategoryStore;
class Tappable;

// The side panel "Question Palette" of a custom-test attempt: a drawer whose panel slides in with
// the test's name, a round close button, the legend and one 44 × 44 cell per question, coloured
// by what the server holds for the attempt. It loads the attempt's palette when it opens and
// writes each question's colours into the host's record (the record belongs to the host, which
// outlives this child). A tap on a cell moves the host's running attempt; it never opens a
// second attempt page (whose countdown and session would run beside the first).
class CustomTestQuestionPallet : public PaletteDrawer {
    Q_OBJECT
public:
    using Record = my_custom_test_list_model::Data;
    // `record` may be null (no test): an empty title and no cells.
    CustomTestQuestionPallet(Record* record, QString userExamId, std::function<void(int position)> onJump, QWidget* parent);

    QString titleText() const;
    QList<Tappable*> cells() const { return cells_; }
    int columns() const { return columns_; }
    QWidget* closeButton() const { return close_; }

    // Made afresh on every opening over `host`, so it shows the palette as it is now; deletes
    // itself when closed.
    static CustomTestQuestionPallet* openOver(QWidget* host, Record* record, const QString& userExamId, std::function<void(int)> onJump);

signals:
    // The palette entries arrived and the cells were coloured (tests).
    void loaded();

protected:
    int panelWidth() const override;
    void opened() override;
    void paintPanel(QPainter& painter, const QRect& panel) override;

private:
    static QCoro::Task<void> load(QPointer<CustomTestQuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId);
    void buildCells();

    Record* record_;
    QString userExamId_;
    QWidget* close_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<Tappable*> cells_;
    int columns_ = 5;
};
