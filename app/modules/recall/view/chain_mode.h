#pragma once
#include <QList>

#include "app/modules/recall/view/recall_mode_view.h"

namespace sheet_parts {
class NoteField;
}

// A sequence to recall step by step: each field is judged against the step at its own place;
// "Check Chain" marks them and rates by the share of right steps.
class ChainMode : public RecallModeView {
    Q_OBJECT
public:
    ChainMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void check();
    const QList<sheet_parts::NoteField*>& fields() const { return fields_; }

protected:
    // A step holds one answer: Enter in its field types nothing (only "Check Chain" checks).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checked_ = false;
    QList<sheet_parts::NoteField*> fields_;
    QList<QWidget*> holders_;
    QWidget* actions_;
};
