#pragma once
#include <QList>

#include "app/modules/recall/view/recall_mode_view.h"

class KitTextField;

// A sequence to recall step by step: each field is judged against the step at its own place;
// "Check Chain" marks them and rates by the share of right steps.
class ChainMode : public RecallModeView {
    Q_OBJECT
public:
    ChainMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void check();
    const QList<KitTextField*>& fields() const { return fields_; }

private:
    bool checked_ = false;
    QList<KitTextField*> fields_;
    QList<QWidget*> holders_;
    QWidget* actions_;
};
