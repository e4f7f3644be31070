#pragma once
#include <QList>

#include "app/modules/recall/view/recall_mode_view.h"

class QLineEdit;

// A table to complete: one field per expected cell; "Check All" marks every cell and rates by
// the share of right cells (80 % good, 50 % hard, else again).
class ComparisonMode : public RecallModeView {
    Q_OBJECT
public:
    ComparisonMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void checkAll();
    // The cells' fields, row by row (gone once checked).
    const QList<QLineEdit*>& fields() const { return fields_; }

private:
    bool checked_ = false;
    QList<QLineEdit*> fields_;
    QList<QPair<QWidget*, QString>> cellSlots_;  // the cell's holder and its expected text
    QWidget* actions_;
};
