#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/my_custom_test_list_model.h"

class QGridLayout;
class QPropertyAnimation;
class TestCategoryStore;
class Tappable;

// The side panel "Question Palette" of a custom-test attempt: over the whole host screen a panel
// slides in from the left with the test's name, a round close button, the legend and one 44 × 44
// cell per question, coloured by what the server holds for the attempt. It loads the attempt's
// palette when it opens and writes each question's colours into the host's record (the record
// belongs to the host, which outlives this child). A tap on a cell closes the panel and hands
// the host the question's position: the host moves its running attempt there, it never opens a
// second attempt page (whose countdown and session would run beside the first).
class CustomTestQuestionPallet : public QWidget {
    Q_OBJECT
public:
    using Record = my_custom_test_list_model::Data;
    // `record` may be null (no test): an empty title and no cells.
    CustomTestQuestionPallet(Record* record, QString userExamId, std::function<void(int position)> onJump, QWidget* parent);

    // Covers the parent, slides the panel in and loads the palette.
    void open();
    void close();

    QString titleText() const;
    QList<Tappable*> cells() const { return cells_; }
    int columns() const { return columns_; }
    QWidget* panel() const { return panel_; }
    QWidget* closeButton() const { return close_; }

    // Made afresh on every opening over `host`, so it shows the palette as it is now; deletes
    // itself when closed.
    static CustomTestQuestionPallet* openOver(QWidget* host, Record* record, const QString& userExamId, std::function<void(int)> onJump);

signals:
    void closed();
    // The palette entries arrived and the cells were coloured (tests).
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<CustomTestQuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId);
    void buildCells();
    int panelWidth() const;

    Record* record_;
    QString userExamId_;
    std::function<void(int)> onJump_;
    QWidget* panel_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<Tappable*> cells_;
    int columns_ = 5;
    QPropertyAnimation* slide_ = nullptr;
};
