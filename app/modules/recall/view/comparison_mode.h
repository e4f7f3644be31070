#pragma once
#include <QList>

#include "app/modules/recall/view/recall_mode_view.h"

class KitText;
class ComparisonCellField;

// A table to complete: one field per expected cell; "Check All" marks every cell and rates by
// the share of right cells (80 % good, 50 % hard, else again).
class ComparisonMode : public RecallModeView {
    Q_OBJECT
public:
    ComparisonMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void checkAll();
    // The cells' fields, row by row (gone once checked).
    const QList<ComparisonCellField*>& fields() const { return fields_; }

protected:
    bool event(QEvent* event) override;

private:
    // The row labels' column: 60 wide, wider when a label's longest word needs more at the text
    // size in force, so labels wrap between words and never inside one.
    void fitLabelColumn();

    bool checked_ = false;
    QWidget* corner_ = nullptr;
    QList<KitText*> labels_;
    QList<ComparisonCellField*> fields_;
    QList<QPair<QWidget*, QString>> cellSlots_;  // the cell's holder and its expected text
    QWidget* actions_;
};
