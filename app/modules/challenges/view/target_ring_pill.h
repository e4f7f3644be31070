#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

// The Me card's pill of today's study target: a small ring filled with the share of the target
// studied, that share as a bare number inside it, then "Target: " and the target. A press opens
// the target sheet. The ring turns to the success colour once the target is reached.
class TargetRingPill : public Tappable {
    Q_OBJECT
public:
    // `fill` 0…1 (clamped), `target` as shown ("2h"), `onTap` what a press does.
    TargetRingPill(double fill, const QString& target, std::function<void()> onTap, QWidget* parent = nullptr);

    // The number inside the ring: the fill × 100, rounded ("5").
    QString ringText() const { return ringText_; }
    // The text beside the ring ("Target: 2h").
    QString label() const { return label_; }
    double fill() const { return fill_; }

    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    double fill_;
    QString ringText_;
    QString label_;
    std::function<void()> onTap_;
};
