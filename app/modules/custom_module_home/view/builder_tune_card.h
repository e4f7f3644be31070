#pragma once
#include <QHash>
#include <QPointer>

#include "app/widgets/rounded_box.h"

class CustomModuleBuilderStore;
class QVariantAnimation;
class QVBoxLayout;
class TurningChevron;

// The builder's "Tune your pool" card: a header with the filters' one-line summary, their count
// and a chevron, over (while open) the pool's filters and the run settings. A tap on the header
// turns the chevron (180 ms) and grows or shrinks the body (220 ms); other redraws show the card
// as it is.
class BuilderTuneCard : public RoundedBox {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 180;
    static constexpr int kBodyMs = 220;

    explicit BuilderTuneCard(CustomModuleBuilderStore* store, QWidget* parent = nullptr);

    // Draws the card again from the store.
    void refresh();
    // The chevron's angle (0 closed, 180 open) and the body while shown.
    double chevronAngle() const { return angle_; }
    QWidget* body() const { return body_; }

private:
    QWidget* buildHeader();
    void addFilters(QVBoxLayout* column);
    void turnChevron();
    void resizeBody(QWidget* body, int from, int to);

    CustomModuleBuilderStore* store_;
    QVBoxLayout* column_ = nullptr;
    bool open_ = false;
    bool toggled_ = false;
    double angle_ = 0;
    QPointer<TurningChevron> chevron_;
    QPointer<QWidget> body_;
    QVariantAnimation* turn_ = nullptr;
    // The value each picker showed, so its boxes blend from it on the next redraw.
    QHash<QString, QString> pickersShown_;
};
