#pragma once
#include <QList>

#include "app/modules/recall/view/recall_mode_view.h"

class KitTextField;

// An image to label: one field per label, "Check Labels" marks them and rates by the share of
// right labels; an item without labels is self-rated ("Missed" / "Got it") once its answer has
// been shown ("Show answer").
class ImageRecallMode : public RecallModeView {
    Q_OBJECT
public:
    ImageRecallMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void check();
    // Shows the answer of an item without labels, and its self-ratings.
    void reveal();
    bool revealed() const { return back_ && !back_->isHidden(); }
    const QList<KitTextField*>& fields() const { return fields_; }
    static QString labelText(const Json& label);

private:
    QWidget* imageArea();
    void selfRate(VozazaRating rating);
    bool checked_ = false, rated_ = false;
    QList<KitTextField*> fields_;
    QList<QWidget*> holders_;
    QWidget* actions_;
    QWidget* back_ = nullptr;    // the answer of an item without labels
    QWidget* reveal_ = nullptr;  // "Show answer"
    QList<QWidget*> ratings_;    // "Missed", "Got it"
};
