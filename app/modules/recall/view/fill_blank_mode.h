#pragma once
#include "app/modules/recall/view/recall_mode_view.h"

class KitTextField;
class QHBoxLayout;

// A fact with a gap: the typed words are judged at once (good or again), then "Mark hard" or
// "Mark easy" may pass a second rating for the same item.
class FillBlankMode : public RecallModeView {
    Q_OBJECT
public:
    FillBlankMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool submitted() const { return submitted_; }
    bool correct() const { return correct_; }
    void submit();
    void override(VozazaRating rating);
    QString expected() const { return item_.back.isEmpty() ? item_.answer : item_.back; }
    // Whether the text holds a gap: a run of three or more underscores.
    static bool hasBlank(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool submitted_ = false, correct_ = false;
    KitTextField* field_;
    QVBoxLayout* cardColumn_;
    QWidget* actions_;
    QHBoxLayout* actionRow_;
};
